// A tool requirement (M_TOOLREQ): an operation needs NumberToolsReq tools,
// taken from the tools or tool models its members (RscModelList) list. Its
// operation creates, reads and deletes it; it writes its members one by one
// and deletes them before its own row.
#ifndef BRTOOLREQ_H
#define BRTOOLREQ_H

#include "BRKeyedRecord.h"
#include "BRRscModelList.h"
#include "BRVectorMgr.h"

#include <cstdint>
#include <ctime>

struct BRToolReqStruct {
    SQLNullableLong ToolReqId{INV_ID};
    SQLNullableLong OperationId{INV_ID};
    std::int32_t NumberToolsReq = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRToolReq : public BRKeyedRecord<BRToolReq, BRToolReqStruct> {
public:
    static constexpr char OBJECT_NAME[] = "ToolReq";
    static constexpr const char* TABLE_NAME = "M_TOOLREQ";
    static constexpr int OBJECT_TYPE_ID = 97;
    static constexpr SQLNullableLong BRToolReqStruct::*ID_FIELD = &BRToolReqStruct::ToolReqId;
    static constexpr int TABLE_ID = 42;
    // The type's name in error hints; the type is registered without one.
    static constexpr int MSG_OBJECT_TYPE = 270043;
    static constexpr int MSG_OPERATION_MISSING = 210032;

    static const BRColumns<BRToolReq> COLUMNS;

    BRToolReq();

    void InitAttributes() override;

    void InternalPostValidation() override;
    // Removed members are deleted, added and changed ones written.
    void AfterPost() override;
    void SetErrorHint() override;
    // The ID in decimal.
    void GetObjectInfoToLog(MCString& prmText) override;

private:
    BRVectorMgr<BRRscModelList> itsRscModelList;
};

#endif
