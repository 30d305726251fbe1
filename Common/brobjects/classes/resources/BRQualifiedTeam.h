// A qualified team (M_QUALIFIEDTEAM): resources and resource models that
// together can carry out an operation, and how many employees and tools it
// needs. Its members are the vector field RscModelList, written member by
// member after the team's row; operations name the teams qualified for them
// (M_QUALTEAMLIST), and a team so named is never deleted.
#ifndef BRQUALIFIEDTEAM_H
#define BRQUALIFIEDTEAM_H

#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "BRRscModelList.h"
#include "BRVectorMgr.h"

#include <cstdint>
#include <ctime>

struct BRQualifiedTeamStruct {
    SQLNullableLong QualifiedTeamID;
    char Description[251] = {};
    char Code[251] = {};
    std::int32_t NumberEmpReq = 0;
    std::int32_t NumberToolsReq = 0;
    std::time_t CreationDate = 0;
    std::time_t ModificationDate = 0;
};

class BRQualifiedTeam : public BRNotedRecord<BRQualifiedTeam, BRKeyedRecord<BRQualifiedTeam, BRQualifiedTeamStruct>> {
public:
    static constexpr char OBJECT_NAME[] = "QualifiedTeam";
    static constexpr const char* TABLE_NAME = "M_QUALIFIEDTEAM";
    static constexpr int OBJECT_TYPE_ID = 70;
    static constexpr SQLNullableLong BRQualifiedTeamStruct::*ID_FIELD = &BRQualifiedTeamStruct::QualifiedTeamID;
    static constexpr int TABLE_ID = 29;
    // The type's name in error hints.
    static constexpr int MSG_OBJECT_TYPE = 270021;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_EMPLOYEES_SHORT = 214002;
    static constexpr int MSG_TOOLS_SHORT = 214003;
    static constexpr int MSG_MEMBERS_DIFFER = 214004;
    static constexpr int MSG_NO_MACHINE_FOR_OPERATION = 214009;
    static constexpr int MSG_TOOLS_NOT_ALLOWED = 214011;
    static constexpr int MSG_NOTHING_REQUIRED = 218001;
    static constexpr int MSG_MEMBER_TYPE_UNKNOWN = 212010;
    static constexpr int MSG_MODEL_TWICE = 219034;
    static constexpr int MSG_RESOURCE_TWICE = 221004;
    // The operation type whose teams need a machine.
    static constexpr int OPR_TYPE_NEEDS_MACHINE = 2;

    static const BRColumns<BRQualifiedTeam> COLUMNS;

    BRQualifiedTeam();

    void InitAttributes() override;

    void InternalPostValidation() override;
    void AfterPost() override;
    // A copy under the new code with copies of every member.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override;
    void SetErrorHint() override;
    void GetObjectInfoToLog(MCString& prmText) override;

    // Whether a member, other than one of work type 2, is a machine or a
    // machine model (whose resources are not looked at).
    bool HasMachine();
    // Set by the post when some member's setup responses are not all at
    // their classes' defaults: its members then store every response.
    bool HasSetupRspMismatch() const { return itsSetupRspMismatch; }

private:
    // The members, read when not read yet.
    BRVectorMgr<BRRscModelList>& Members()
    {
        itsRscModelList.Load(this);
        return itsRscModelList;
    }
    // What the members can supply against what the team and its required
    // members ask for.
    void ValidateSupply();
    // Members compared two by two.
    void ValidateMemberPairs();
    void ValidatePair(BRRscModelList& prmFirst, int prmFirstType, BRRscModelList& prmSecond);
    // Two members of one resource type that are not required serve alike.
    static bool AreAlike(BRRscModelList& prmFirst, BRRscModelList& prmSecond);
    void RefuseOperationsNeedingMachine();
    void DeleteRemovedMembers();
    void MarkSetupRspMismatch();
    void PostMembers();

    BRVectorMgr<BRRscModelList> itsRscModelList;
    bool itsSetupRspMismatch = false;
};

#endif
