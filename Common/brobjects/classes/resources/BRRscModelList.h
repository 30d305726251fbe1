// A member of a qualified team or of a tool requirement (M_RSCMODELLIST): one
// resource, or one resource model of which RequiredQty resources are asked
// for. Its owner writes it; its delete takes its setup responses with it.
#ifndef BRRSCMODELLIST_H
#define BRRSCMODELLIST_H

#include "BRKeyedRecord.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <ctime>

struct BRRscModelListStruct {
    SQLNullableLong RscModelListID;
    SQLNullableLong RscModelID;
    SQLNullableLong QualifiedTeamID;
    SQLNullableLong ResourceID;
    SQLNullableLong ToolReqId;
    std::int32_t RequiredQty = 0;
    std::int32_t FollowingRsc = 0;
    std::int32_t WorkType = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRRscModelList : public BRKeyedRecord<BRRscModelList, BRRscModelListStruct> {
public:
    static constexpr char OBJECT_NAME[] = "RscModelList";
    static constexpr const char* TABLE_NAME = "M_RSCMODELLIST";
    static constexpr int OBJECT_TYPE_ID = 77;
    static constexpr SQLNullableLong BRRscModelListStruct::*ID_FIELD = &BRRscModelListStruct::RscModelListID;
    static constexpr int TABLE_ID = 30;
    // The type's name in error hints.
    static constexpr int MSG_OBJECT_TYPE = 270024;

    static const BRColumns<BRRscModelList> COLUMNS;

    BRRscModelList();

    void BeforeDelete() override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    // The code of the model the member names, else of its resource; empty
    // when that object does not exist.
    MCString NamedCode();
};

#endif
