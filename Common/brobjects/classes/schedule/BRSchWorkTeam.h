// A scheduled work team (M_SCHWORKTEAM): a quantity of an MO step that the
// scheduling engine put on a set of resources (M_SCHRSC) for a span of time,
// possibly as part of a scheduling batch. The engine writes the rows; a
// client may post a new team once, and a stored team is never posted again.
// A client's delete is refused: only the library's own cascades, which skip
// the external validation, remove a team, with its setups and resource rows.
#ifndef BRSCHWORKTEAM_H
#define BRSCHWORKTEAM_H

#include "BRKeyedRecord.h"
#include "BRVectorMgr.h"

#include <cstdint>
#include <ctime>

class BRResource;

struct BRSchWorkTeamStruct {
    SQLNullableLong SchWorkTeamID;
    SQLNullableLong MOStepID;
    SQLNullableLong SchBatchID;
    double Qty = 0.0;
    std::time_t StartDate = 0;
    std::time_t EndDate = 0;
    std::int32_t Duration = 0;
    std::int32_t TeamStatus = -1;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRSchWorkTeam : public BRKeyedRecord<BRSchWorkTeam, BRSchWorkTeamStruct> {
public:
    static constexpr char OBJECT_NAME[] = "SchWorkTeam";
    static constexpr const char* TABLE_NAME = "M_SCHWORKTEAM";
    static constexpr int OBJECT_TYPE_ID = 89;
    static constexpr SQLNullableLong BRSchWorkTeamStruct::*ID_FIELD = &BRSchWorkTeamStruct::SchWorkTeamID;
    static constexpr int TABLE_ID = 6;
    // The type's name in error hints and the object log.
    static constexpr int MSG_OBJECT_TYPE = 270027;
    static constexpr int MSG_POSTED_AGAIN = 100009;
    static constexpr int MSG_REFUSED_POST = 100023;
    static constexpr int MSG_NO_MO_STEP = 100040;
    static constexpr int MSG_NO_START_DATE = 100053;
    static constexpr int MSG_NEGATIVE_END_DATE = 100068;
    static constexpr int MSG_NOT_FOUND = 100087;
    static constexpr int MSG_KEPT_BY_ENGINE = 101003;
    static constexpr int MSG_NEGATIVE_QTY = 216001;
    static constexpr int MSG_NO_DURATION = 216002;
    static constexpr int MSG_NO_BATCH = 216003;
    static constexpr int MSG_BAD_STATUS = 216004;

    BRSchWorkTeam();

    static const BRColumns<BRSchWorkTeam> COLUMNS;
    void InternalPostValidation() override;
    // A stored team is refused here too, for a post that skips the validation.
    void BeforePost() override;
    void ExternalDeleteValidation() override;
    // ResourceList: the resources of the team's M_SCHRSC rows, once: the
    // elements are the resources the link rows name.
    void OnReadVector(const char* prmVectorNameP) override;
    // The step's MO code and number; none when the MO step cannot be loaded.
    void SetErrorHint() override;
    // The step's MO code and number, then the quantity.
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    void ValidateStatus();

    // Kept in memory only: nothing writes M_SCHRSC rows from it.
    BRVectorMgr<BRResource> itsResourceList;
};

#endif
