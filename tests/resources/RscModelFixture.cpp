/*
 * Gives the resource model tests their session, their cleanup and short ways to build rows. Models
 * are made, posted and deleted through the library's objects, while members, resources and
 * sequences are written directly with SQL, so a test can set up surroundings without relying on
 * the code it checks. SetUp registers the removals by code prefix and fixed IDs, and the helpers
 * have to stay within both.
 */
#include "RscModelFixture.h"

#include <cstring>

namespace {
// Used as a subquery, so it finds models whatever ID they were given; their codes must begin with
// TRM.
const std::string OWN_MODELS = "SELECT RSCMODELID FROM M_RSCMODEL WHERE CODE LIKE 'TRM%'";
// Built from OWN_MODELS and therefore defined after it: strings at namespace scope are initialised
// from top to bottom.
const std::string OWN_MODEL_MEMBERS =
    "SELECT RSCMODELLISTID FROM M_RSCMODELLIST WHERE RSCMODELID IN (" + OWN_MODELS + ")";
} // namespace

// Goes from dependent rows to the rows they name. The conditions for members and their setup rows
// look up the models, so they match only while the models still exist.
void RscModelTest::SetUp()
{
    RemoveAfterwards("M_RSCSEQUENCE", "RSCMODELID", "RSCMODELID IN (" + OWN_MODELS + ")");
    RemoveAfterwards("M_RSCMODELSETUPRSP", "RSCMODELLISTID", "RSCMODELLISTID IN (" + OWN_MODEL_MEMBERS + ")");
    RemoveAfterwards("M_RSCMODELLIST", "RSCMODELLISTID", "RSCMODELLISTID IN (" + OWN_MODEL_MEMBERS + ")");
    // Team, tool requirement and operation share one ID, each in its own table. Members added
    // under another ID are not covered here.
    const std::string theOwner = " = " + std::to_string(MEMBER_ID);
    RemoveAfterwards("M_QUALIFIEDTEAM", "QUALIFIEDTEAMID", "QUALIFIEDTEAMID" + theOwner);
    RemoveAfterwards("M_TOOLREQ", "TOOLREQID", "TOOLREQID" + theOwner);
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID" + theOwner);
    RemoveAfterwards("M_SETUPCLASS", "SETUPCLASSID", "SETUPCLASSID = " + std::to_string(SETUP_CLASS_ID));
    RemoveAfterwards("M_RESOURCE", "RESOURCEID",
                     "RESOURCEID BETWEEN " + std::to_string(MACHINE_ID) + " AND " + std::to_string(SECOND_TOOL_ID));
    RemoveAfterwards("M_RSCMODEL", "RSCMODELID", "RSCMODELID IN (" + OWN_MODELS + ")", true);
    SessionTest::SetUp();
}

// The model is not saved yet. The code must fit the record's field with its terminator, as it is
// copied without a length check.
MCEnvelope<BRRscModel> RscModelTest::NewModel(const char* prmCodeP, std::int32_t prmType)
{
    MCEnvelope<BRRscModel> theModelE(BRRscModel::Create(Session()));
    std::strcpy(theModelE->Record().Code, prmCodeP);
    theModelE->Record().RscModelType = prmType;
    return theModelE;
}

// Reports a failed post with its messages and also returns the result, so the caller can stop on
// it.
bool RscModelTest::Saved(BRRscModel& prmModel)
{
    const bool thePosted = prmModel.Post(0);
    EXPECT_TRUE(thePosted) << ErrorText(prmModel);
    Session()->Commit();
    return thePosted;
}

// Unlike Saved it expects nothing, so it also suits tests in which the deletion has to be refused.
bool RscModelTest::Deleted(BRRscModel& prmModel)
{
    const bool theDeleted = prmModel.Delete();
    Session()->Commit();
    return theDeleted;
}

// Builds a member with its owner and a setup row. The owner column is TOOLREQID or the column for
// a qualified team.
void RscModelTest::AddMember(std::int32_t prmMemberID, const SQLNullableLong& prmModelID, const char* prmOwnerColumnP)
{
    const std::string theMember = std::to_string(prmMemberID);
    // Inserts the class only if it is not there, so several members can be added in one test.
    Rows("INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE) SELECT " + std::to_string(SETUP_CLASS_ID)
         + ", 'TRMCLASS' WHERE NOT EXISTS (SELECT 1 FROM M_SETUPCLASS WHERE SETUPCLASSID = "
         + std::to_string(SETUP_CLASS_ID) + ")");
    // A tool requirement names an operation, so the operation is inserted first.
    if (std::strcmp(prmOwnerColumnP, "TOOLREQID") == 0)
        Rows("INSERT INTO M_OPERATION (OPERATIONID, CODE, CAPACITYUSED) VALUES (" + theMember
             + ", 'TRMOPR', 1); INSERT INTO M_TOOLREQ (TOOLREQID, OPERATIONID, NUMBERTOOLSREQ) VALUES (" + theMember
             + ", " + theMember + ", 1)");
    else
        Rows("INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE) VALUES (" + theMember + ", 'TRMTEAM')");
    Rows("INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, RSCMODELID, " + std::string(prmOwnerColumnP)
         + ", REQUIREDQTY, FOLLOWINGRSC, WORKTYPE) VALUES (" + theMember + ", "
         + std::to_string(prmModelID.Value()) + ", " + theMember + ", 1, 0, 0)");
    Rows("INSERT INTO M_RSCMODELSETUPRSP (SETUPCLASSID, RSCMODELLISTID, STATE, USED) VALUES ("
         + std::to_string(SETUP_CLASS_ID) + ", " + theMember + ", 0, 1)");
}

std::string RscModelTest::Count(const std::string& prmTable, const std::string& prmWhere)
{
    return Rows("SELECT COUNT(*) FROM " + prmTable + " WHERE " + prmWhere);
}

// A null model ID is written as NULL, giving a resource without a model.
void RscModelTest::AddResource(std::int32_t prmResourceID, std::int32_t prmType, const SQLNullableLong& prmModelID)
{
    Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE, RSCMODELID, DYNAMICBUFFER) VALUES ("
         + std::to_string(prmResourceID) + ", 'TRMRSC" + std::to_string(prmResourceID) + "', "
         + std::to_string(prmType) + ", " + (prmModelID.IsNull() ? "NULL" : std::to_string(prmModelID.Value()))
         + ", 7)");
}

void RscModelTest::AddSequence(const SQLNullableLong& prmModelID, std::int32_t prmResourceID, std::int32_t prmNumber)
{
    Rows("INSERT INTO M_RSCSEQUENCE (RESOURCEID, RSCMODELID, SEQUENCENUMBER) VALUES (" + std::to_string(prmResourceID)
         + ", " + std::to_string(prmModelID.Value()) + ", " + std::to_string(prmNumber) + ")");
}

// Ordered by number, so the returned text can be compared as a whole.
std::string RscModelTest::Sequence(const SQLNullableLong& prmModelID)
{
    return Rows("SELECT RESOURCEID, SEQUENCENUMBER FROM M_RSCSEQUENCE WHERE RSCMODELID = "
                + std::to_string(prmModelID.Value()) + " ORDER BY SEQUENCENUMBER");
}
