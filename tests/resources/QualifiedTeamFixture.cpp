/*
 * Writes a fixed set of setup classes, models and resources straight into the tables, then lets
 * tests build qualified teams and members over them through the business objects. Set-up registers
 * the clean-up before it inserts anything, and runs the base set-up last. The builders return
 * objects that are not yet posted; the posting helpers commit, and the query helpers read the
 * stored rows back as text. Clean-up finds a test's rows by the TQT code prefix and the fixed ID
 * ranges, so new rows must keep to both.
 */
#include "QualifiedTeamFixture.h"

#include "BRClientContext.h"
#include "SQLSysParam.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {
// Kept as query text and evaluated when the clean-up runs, so it also finds teams a test makes
// later. It must be defined before the next constant, which is built from it.
const std::string OWN_TEAMS = "SELECT QUALIFIEDTEAMID FROM M_QUALIFIEDTEAM WHERE CODE LIKE 'TQT%'";
// Looks at the team, the resource and the model, so a member posted without a team is found as
// well.
const std::string OWN_TEAM_MEMBERS = "SELECT RSCMODELLISTID FROM M_RSCMODELLIST WHERE QUALIFIEDTEAMID IN (" + OWN_TEAMS
                                     + ") OR RESOURCEID BETWEEN 900711 AND 900717 OR RSCMODELID BETWEEN 900721 AND 900723";

std::string QualTeamIDText(std::int32_t prmID)
{
    return std::to_string(prmID);
}
} // namespace

void QualTeamTest::SetUp()
{
    // Taken before a test can change the context; TearDown puts this value back.
    itsContextBefore = BRClientContext::Get();
    RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 125");
    // Listed from children to parents. The conditions on links, members and responses select
    // through the teams, so they would match nothing by team once the teams were gone.
    RemoveAfterwards("M_QUALTEAMLIST", "QUALIFIEDTEAMID", "QUALIFIEDTEAMID IN (" + OWN_TEAMS + ")");
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID = " + QualTeamIDText(OPERATION));
    RemoveAfterwards("M_RSCMODELSETUPRSP", "RSCMODELLISTID", "RSCMODELLISTID IN (" + OWN_TEAM_MEMBERS + ")");
    RemoveAfterwards("M_RSCMODELLIST", "RSCMODELLISTID", "RSCMODELLISTID IN (" + OWN_TEAM_MEMBERS + ")");
    RemoveAfterwards("M_QUALIFIEDTEAM", "QUALIFIEDTEAMID", "QUALIFIEDTEAMID IN (" + OWN_TEAMS + ")", true);
    RemoveAfterwards("M_RSCSEQUENCE", "RSCMODELID", "RSCMODELID BETWEEN 900721 AND 900723");
    RemoveAfterwards("M_RESOURCE", "RESOURCEID", "RESOURCEID BETWEEN 900711 AND 900717");
    RemoveAfterwards("M_RSCMODEL", "RSCMODELID", "RSCMODELID BETWEEN 900721 AND 900723");
    RemoveAfterwards("M_SETUPCLASS", "SETUPCLASSID", "SETUPCLASSID IN (900701, 900702)");
    std::string theRows;
    // The text supplies five columns in order, MCHUSED, MCHSTATE, TOOLUSED, TOOLSTATE and EMPUSED.
    // "1, 1, 1, 0, 0" thus sets both machine columns and TOOLUSED, and "0, 0, 0, 0, 1" sets
    // EMPUSED alone.
    for (const auto& [theClassID, theDefaults] : {std::pair{CLASS_A, "1, 1, 1, 0, 0"}, {CLASS_B, "0, 0, 0, 0, 1"}})
        theRows += "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, STATECOUNT, MCHUSED, MCHSTATE,"
                   " TOOLUSED, TOOLSTATE, EMPUSED, SCHSETUP, SEQUENCENUMBER) VALUES ("
                   + QualTeamIDText(theClassID) + ", 'TQTCLASS" + QualTeamIDText(theClassID) + "', 0, 0, "
                   + theDefaults + ", 0, 0);";
    // The numbers are the resource types 0 machine, 1 employee and 2 tool, the same as in the
    // resource list below.
    for (const auto& [theModelID, theType] : {std::pair{MACHINE_MODEL, 0}, {EMPLOYEE_MODEL, 1}, {TOOL_MODEL, 2}})
        theRows += "INSERT INTO M_RSCMODEL (RSCMODELID, CODE, RSCMODELTYPE, LOSSWEIGHT, GRADATIONWEIGHT, SETUPWEIGHT,"
                   " DYNAMICBUFFER, TOOLSCHCONSTRAINT) VALUES (" + QualTeamIDText(theModelID) + ", 'TQTMODEL"
                   + QualTeamIDText(theModelID) + "', " + std::to_string(theType) + ", 1, 1, 1, 0, 1);";
    struct Resource {
        std::int32_t itsID;
        int itsType;
        std::int32_t itsModelID;
    };
    for (const Resource& theResource :
         {Resource{MACHINE_1, 0, MACHINE_MODEL}, {MACHINE_2, 0, MACHINE_MODEL}, {EMPLOYEE_1, 1, EMPLOYEE_MODEL},
          {EMPLOYEE_2, 1, EMPLOYEE_MODEL}, {EMPLOYEE_3, 1, NONE}, {TOOL_1, 2, TOOL_MODEL}, {TOOL_2, 2, TOOL_MODEL}}) {
        theRows += "INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE, DYNAMICBUFFER) VALUES ("
                   + QualTeamIDText(theResource.itsID) + ", 'TQTRSC" + QualTeamIDText(theResource.itsID) + "', "
                   + std::to_string(theResource.itsType) + ", 0);";
        // EMPLOYEE_3 gets no row here and so belongs to no model. For the others an odd ID gives
        // sequence 2 and an even one 1: MACHINE_2 (900712) comes before MACHINE_1 (900711), but
        // TOOL_1 (900716) before TOOL_2.
        if (theResource.itsModelID != NONE)
            theRows += "INSERT INTO M_RSCSEQUENCE (RESOURCEID, RSCMODELID, SEQUENCENUMBER) VALUES ("
                       + QualTeamIDText(theResource.itsID) + ", " + QualTeamIDText(theResource.itsModelID) + ", "
                       + std::to_string(theResource.itsID % 2 + 1) + ");";
    }
    // The inserts go out as one batch, models and resources ahead of the sequence rows that name
    // them.
    Rows(theRows);
    SessionTest::SetUp();
}

void QualTeamTest::TearDown()
{
    BRClientContext::Set(itsContextBefore);
    SessionTest::TearDown();
}

// Builds the team without posting it. The code must fit the record's field and begin with TQT, or
// the clean-up will not find the team.
MCEnvelope<BRQualifiedTeam> QualTeamTest::NewTeam(const char* prmCodeP, std::int32_t prmEmployees,
                                                  std::int32_t prmTools)
{
    MCEnvelope<BRQualifiedTeam> theTeamE(BRQualifiedTeam::Create(Session()));
    std::strcpy(theTeamE->Record().Code, prmCodeP);
    theTeamE->Record().NumberEmpReq = prmEmployees;
    theTeamE->Record().NumberToolsReq = prmTools;
    return theTeamE;
}

// The member belongs to no team until With adds it, so it can also be posted alone.
MCEnvelope<BRRscModelList> QualTeamTest::NewMember(std::int32_t prmResourceID, std::int32_t prmModelID,
                                                   std::int32_t prmRequiredQty, std::int32_t prmWorkType)
{
    MCEnvelope<BRRscModelList> theMemberE(BRRscModelList::Create(Session()));
    BRRscModelListStruct& theRecord = theMemberE->Record();
    theRecord.ResourceID = SQLNullableLong(prmResourceID);
    theRecord.RscModelID = SQLNullableLong(prmModelID);
    theRecord.RequiredQty = prmRequiredQty;
    theRecord.WorkType = prmWorkType;
    return theMemberE;
}

// Takes and returns the envelope so that calls can be nested: With(With(NewTeam("TQT1"),
// theFirst), theSecond) gives a team with two members.
MCEnvelope<BRQualifiedTeam> QualTeamTest::With(MCEnvelope<BRQualifiedTeam> prmTeamE,
                                               const MCEnvelope<BRRscModelList>& prmMemberE)
{
    EXPECT_TRUE(prmTeamE->BRVectorAddElement("RscModelList", MCEnvelope<BRAPIObj>(prmMemberE)));
    return prmTeamE;
}

RscModelSetupRsp& QualTeamTest::ResponseOf(BRRscModelList& prmMember, std::int32_t prmClassID)
{
    BRVectorMgr<RscModelSetupRsp>& theResponses = prmMember.SetupRsps();
    for (int theIndex = 0; theIndex < theResponses.GetElementCount(); ++theIndex) {
        RscModelSetupRsp& theResponse = *theResponses.GetAt(theIndex).GetPtr();
        if (theResponse.GetSetupClassID().Value() == prmClassID)
            return theResponse;
    }
    // Reports which class is missing, then throws, because a reference must be returned and there
    // is no response to refer to.
    ADD_FAILURE() << "no response for class " << prmClassID;
    throw std::logic_error("no response");
}

// Returns 0 when saved and -1 when refused without a bracketed number in the text, so a test can
// tell the two apart.
int QualTeamTest::Refusal(BRBaseObj& prmObject)
{
    const bool thePosted = prmObject.Post(0);
    Session()->Commit();
    if (thePosted)
        return 0;
    // The number as the text carries it: "[number]".
    const std::string theText = ErrorText(prmObject);
    const std::size_t theStart = theText.find('[');
    // atoi stops at the closing bracket: "[123] text" gives 123. With several messages, the first
    // bracket in the text decides.
    return theStart == std::string::npos ? -1 : std::atoi(theText.c_str() + theStart + 1);
}

// For steps that a test depends on: a refusal is reported as a failure here, while Refusal leaves
// the judgement to the caller.
bool QualTeamTest::Saved(BRBaseObj& prmObject)
{
    const bool thePosted = prmObject.Post(0);
    EXPECT_TRUE(thePosted) << ErrorText(prmObject);
    Session()->Commit();
    return thePosted;
}

// Returns the query's text, so two rows compare as "2" followed by a newline.
std::string QualTeamTest::Count(const std::string& prmTable, const std::string& prmWhere)
{
    return Rows("SELECT COUNT(*) FROM " + prmTable + " WHERE " + prmWhere);
}

std::string QualTeamTest::StoredResponses(const std::string& prmMemberWhere)
{
    // Ordered by member first and by class within a member. Responses for classes outside the
    // fixture are left out, so other setup classes in the database do not change the result.
    return Rows("SELECT SETUPCLASSID, STATE, USED FROM M_RSCMODELSETUPRSP WHERE SETUPCLASSID IN (900701, 900702)"
                " AND RSCMODELLISTID IN (SELECT RSCMODELLISTID FROM M_RSCMODELLIST WHERE " + prmMemberWhere
                + ") ORDER BY RSCMODELLISTID, SETUPCLASSID");
}

// A condition for StoredResponses or Count, covering the members of one team.
std::string QualTeamTest::MembersOf(const SQLNullableLong& prmTeamID)
{
    return "QUALIFIEDTEAMID = " + std::to_string(prmTeamID.Value());
}

void QualTeamTest::LinkOperation(const SQLNullableLong& prmTeamID, std::int32_t prmOprType)
{
    // The operation is inserted before the link that names it. Its ID is the same fixed one on
    // each call, which is also what the clean-up deletes by.
    Rows("INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, CAPACITYUSED) VALUES (" + QualTeamIDText(OPERATION)
         + ", 'TQTOPR', " + std::to_string(prmOprType) + ", 1);"
         "INSERT INTO M_QUALTEAMLIST (OPERATIONID, QUALIFIEDTEAMID, PRODRATEQTY, PRODRATEDURATION, FIXEDDURATION,"
         " SETUPDURATION) VALUES (" + QualTeamIDText(OPERATION) + ", " + std::to_string(prmTeamID.Value())
         + ", 1, 1, 0, 0)");
}

void QualTeamTest::SetParameter125(int prmValue)
{
    // Looked up by name here but reset by the number 125 in SetUp; the two must mean the same
    // parameter for the clean-up to undo this.
    SetSysParamInt(SysParamNumber("MOD_ZQVInterface"), prmValue);
    Session()->Commit();
}
