// A member of a qualified team or of a tool requirement (M_RSCMODELLIST): one
// resource, or one resource model of which RequiredQty resources are asked
// for. Its setup responses are the vector field SetupRspList, one per setup
// class: the stored ones where a row exists, the class's defaults for the
// member's resource type elsewhere; only what differs from the defaults is
// stored, unless its qualified team asks for every response. Its owner writes
// it; its delete takes its setup responses with it.
#ifndef BRRSCMODELLIST_H
#define BRRSCMODELLIST_H

#include "BRKeyedRecord.h"
#include "BRVectorMgr.h"
#include "RscModelSetupRsp.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <ctime>

class BRSetupClass;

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
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_OWNER_MISSING = 100059;
    static constexpr int MSG_RESOURCE_MORE_THAN_ONE = 218006;
    static constexpr int MSG_MODEL_OR_RESOURCE = 218003;
    static constexpr int MSG_RESOURCE_MISSING = 219038;
    static constexpr int MSG_MODEL_MISSING = 219014;
    static constexpr int MSG_LONE_EMPLOYEE = 218015;
    static constexpr int MSG_CLASS_TWICE = 218004;
    static constexpr int MSG_EMPLOYEE_STATE = 218005;
    static constexpr int MSG_STATE_NOT_BOOLEAN = 218012;
    static constexpr int MSG_USED_NOT_BOOLEAN = 218013;
    static constexpr int MSG_STATE_WITHOUT_USE = 218010;
    static constexpr int MSG_WORK_TYPE_RANGE = 218014;
    static constexpr int MSG_NAMES_NEITHER = 218017;
    static constexpr int MSG_NAMES_BOTH = 218018;
    // Resource types, as resources and models give them.
    static constexpr int MACHINE = 0;
    static constexpr int EMPLOYEE = 1;
    static constexpr int TOOL = 2;
    // The work type of a member that qualified teams do not count as their
    // machine.
    static constexpr int WORK_TYPE_2 = 2;

    static const BRColumns<BRRscModelList> COLUMNS;

    BRRscModelList();

    void InitAttributes() override;
    // One computed response for every setup class, overlaid by the stored ones.
    void OnReadVector(const char* prmVectorNameP) override;
    // The responses are copied once the copy names what they are read for.
    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override;

    void InternalPostValidation() override;
    void AfterPost() override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

    // The resource type of the member that the two IDs describe (the
    // resource's or the model's); 218017 or 218018 when this member names
    // neither or both, 100087 when the object named does not exist.
    int GetResourceType(const SQLNullableLong& prmModelID, const SQLNullableLong& prmResourceID);
    int GetResourceType() { return GetResourceType(Record().RscModelID, Record().ResourceID); }
    // Whether the response is of the class and at its defaults for the type.
    static bool IsDefaultSetupRsp(int prmResourceType, const BRSetupClass& prmClass,
                                  const RscModelSetupRsp& prmResponse);
    // Whether every setup response of the member is at its class's defaults.
    bool HasDefaultSetupRsps();
    bool IsModelMember() const { return !Record().RscModelID.IsNull(); }
    // The setup responses, read when not read yet.
    BRVectorMgr<RscModelSetupRsp>& SetupRsps()
    {
        itsSetupRspList.Load(this);
        return itsSetupRspList;
    }

private:
    // The code of the model the member names, else of its resource; empty
    // when that object does not exist.
    MCString NamedCode();
    void ValidateOwner();
    // An employee member of work type 2 wants a machine or tool member of
    // work type 0 or 2 beside it in its team.
    void WarnOfLoneEmployee();
    void ValidateSetupRsps(int prmResourceType);
    void DeleteRemovedSetupRsps();
    void WriteSetupRsps();
    void DeleteSetupRspRows(const SQLNullableLong& prmSetupClassID);
    MCEnvelope<BRSetupClass> SetupClassOf(const RscModelSetupRsp& prmResponse);
    // The copy's response of each class takes this member's State and Used.
    void CopySetupRspsInto(BRRscModelList& prmCopy);

    BRVectorMgr<RscModelSetupRsp> itsSetupRspList;
};

#endif
