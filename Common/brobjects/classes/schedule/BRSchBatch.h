// A scheduling batch (M_SCHBATCH): scheduled work teams that the scheduling
// engine processes together, with their quantity, dates and counts. The engine
// alone writes and removes batches: in the library a batch is read only, and
// every post and delete of one is refused, those of the library's own
// cascades included.
#ifndef BRSCHBATCH_H
#define BRSCHBATCH_H

#include "BRKeyedRecord.h"
#include "BRVectorMgr.h"

#include <cstdint>
#include <ctime>

class BRSchWorkTeam;

struct BRSchBatchStruct {
    SQLNullableLong SchBatchID;
    double Qty = 0.0;
    std::time_t StartDate = 0;
    std::time_t EndDate = 0;
    std::int32_t NumberOfWorkteams = 0;
    std::int32_t NumberOfBatches = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRSchBatch : public BRKeyedRecord<BRSchBatch, BRSchBatchStruct> {
public:
    static constexpr char OBJECT_NAME[] = "SchBatch";
    static constexpr const char* TABLE_NAME = "M_SCHBATCH";
    static constexpr int OBJECT_TYPE_ID = 111;
    static constexpr SQLNullableLong BRSchBatchStruct::*ID_FIELD = &BRSchBatchStruct::SchBatchID;
    static constexpr int TABLE_ID = 44;
    // The type registers under its table id; no message names it.
    static constexpr int MSG_OBJECT_TYPE = 44;
    static constexpr int MSG_REFUSED_POST = 100023;
    static constexpr int MSG_KEPT_BY_ENGINE = 101003;

    BRSchBatch();

    static const BRColumns<BRSchBatch> COLUMNS;
    void InternalPostValidation() override;
    void BeforePost() override;
    void ExternalDeleteValidation() override;
    void BeforeDelete() override;
    // SchWorkTeamList: the teams whose SchBatchID is the batch, once.
    // "SchBatch: ID: " and the batch's ID, in every client context.
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    [[noreturn]] void Refuse(int prmMessageNumber);

    BRVectorMgr<BRSchWorkTeam> itsSchWorkTeamList;
};

#endif
