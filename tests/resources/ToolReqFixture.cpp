/*
 * Seeds and reads the tables behind the tool requirement tests. SetUp registers the clean-up of
 * the test rows first and then hands over to the base class. The Saved helpers post and commit an
 * object at once, while the New helpers return it unposted, so that a test can finish it and a
 * requirement can write its members itself. AddResource, Count and Members go to the tables by
 * SQL, so their results do not depend on what an object holds in memory.
 */
#include "ToolReqFixture.h"

#include <cstring>

namespace {
const std::string TOOL_REQ_OPERATIONS = "SELECT OPERATIONID FROM M_OPERATION WHERE CODE LIKE 'TTQ%'";
// Embeds the query above it; the strings are initialised from top to bottom, so each may use only
// those declared before it.
const std::string TOOL_REQ_ROWS = "SELECT TOOLREQID FROM M_TOOLREQ WHERE OPERATIONID IN (" + TOOL_REQ_OPERATIONS + ")";
const std::string TOOL_REQ_MODELS = "SELECT RSCMODELID FROM M_RSCMODEL WHERE CODE LIKE 'TTQ%'";
const std::string TOOL_REQ_TEAMS = "SELECT QUALIFIEDTEAMID FROM M_QUALIFIEDTEAM WHERE CODE LIKE 'TTQ%'";
// A member can hang on a requirement, a model or a team, and a team's member may have no TOOLREQID
// at all, so all three routes are needed to find every row.
const std::string TOOL_REQ_MEMBERS = "SELECT RSCMODELLISTID FROM M_RSCMODELLIST WHERE TOOLREQID IN (" + TOOL_REQ_ROWS
                                     + ") OR RSCMODELID IN (" + TOOL_REQ_MODELS + ") OR QUALIFIEDTEAMID IN ("
                                     + TOOL_REQ_TEAMS + ")";
} // namespace

void ToolReqTest::SetUp()
{
    // Members are found through their requirement, model or team, and requirements through their
    // operation. Once a parent is gone its children no longer match, so the children have to come
    // first.
    RemoveAfterwards("M_RSCMODELSETUPRSP", "RSCMODELLISTID", "RSCMODELLISTID IN (" + TOOL_REQ_MEMBERS + ")");
    RemoveAfterwards("M_RSCMODELLIST", "RSCMODELLISTID", "RSCMODELLISTID IN (" + TOOL_REQ_MEMBERS + ")");
    RemoveAfterwards("M_TOOLREQ", "TOOLREQID", "TOOLREQID IN (" + TOOL_REQ_ROWS + ")");
    RunAfterwards("DELETE FROM M_QUALTEAMLIST WHERE OPERATIONID IN (" + TOOL_REQ_OPERATIONS
                  + ") OR QUALIFIEDTEAMID IN (" + TOOL_REQ_TEAMS + ")");
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID IN (" + TOOL_REQ_OPERATIONS + ")", true);
    RemoveAfterwards("M_QUALIFIEDTEAM", "QUALIFIEDTEAMID", "QUALIFIEDTEAMID IN (" + TOOL_REQ_TEAMS + ")", true);
    // Resources are chosen by ID, not by code: the range 900421 to 900423 holds as long as TOOL_ID
    // is the lowest and MACHINE_ID the highest of the constants.
    RemoveAfterwards("M_RESOURCE", "RESOURCEID",
                     "RESOURCEID BETWEEN " + std::to_string(TOOL_ID) + " AND " + std::to_string(MACHINE_ID));
    RemoveAfterwards("M_RSCMODEL", "RSCMODELID", "RSCMODELID IN (" + TOOL_REQ_MODELS + ")", true);
    SessionTest::SetUp();
}

// The code must begin with TTQ, or the clean-up misses the row, and must fit into Code with its
// terminator, as strcpy checks no length.
MCEnvelope<BROperation> ToolReqTest::SavedOperation(const char* prmCodeP)
{
    MCEnvelope<BROperation> theOperationE(BROperation::Create(Session()));
    std::strcpy(theOperationE->Record().Code, prmCodeP);
    theOperationE->Record().StdRateQty = 1;
    theOperationE->Record().StdRateDuration = 60;
    // EXPECT, because ASSERT cannot be used in a function that returns a value; after a failure
    // the caller still gets the object.
    EXPECT_TRUE(Saved(*theOperationE.GetPtr()));
    return theOperationE;
}

MCEnvelope<BRToolReq> ToolReqTest::NewToolReq(std::int32_t prmNumberToolsReq)
{
    MCEnvelope<BRToolReq> theToolReqE(BRToolReq::Create(Session()));
    theToolReqE->Record().NumberToolsReq = prmNumberToolsReq;
    return theToolReqE;
}

MCEnvelope<BRRscModelList> ToolReqTest::NewResourceMember(std::int32_t prmResourceID)
{
    MCEnvelope<BRRscModelList> theMemberE(BRRscModelList::Create(Session()));
    theMemberE->Record().ResourceID = SQLNullableLong(prmResourceID);
    theMemberE->Record().RequiredQty = 1;
    return theMemberE;
}

MCEnvelope<BRRscModelList> ToolReqTest::NewModelMember(const SQLNullableLong& prmModelID, std::int32_t prmRequiredQty)
{
    MCEnvelope<BRRscModelList> theMemberE(BRRscModelList::Create(Session()));
    theMemberE->Record().RscModelID = prmModelID;
    theMemberE->Record().RequiredQty = prmRequiredQty;
    return theMemberE;
}

SQLNullableLong ToolReqTest::SavedModel(const char* prmCodeP, std::int32_t prmType)
{
    MCEnvelope<BRRscModel> theModelE(BRRscModel::Create(Session()));
    std::strcpy(theModelE->Record().Code, prmCodeP);
    theModelE->Record().RscModelType = prmType;
    EXPECT_TRUE(Saved(*theModelE.GetPtr()));
    return theModelE->GetID();
}

void ToolReqTest::AddResource(std::int32_t prmResourceID, std::int32_t prmType)
{
    Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (" + std::to_string(prmResourceID) + ", 'TTQRSC"
         + std::to_string(prmResourceID) + "', " + std::to_string(prmType) + ")");
}

std::string ToolReqTest::Count(const std::string& prmTable, const std::string& prmWhere)
{
    return Rows("SELECT COUNT(*) FROM " + prmTable + " WHERE " + prmWhere);
}

std::string ToolReqTest::Members(const SQLNullableLong& prmToolReqID)
{
    // A null ID reads as -1, and the sort uses that value, so members of a model come before
    // members with a resource.
    return Rows("SELECT COALESCE(RESOURCEID, -1), COALESCE(RSCMODELID, -1), REQUIREDQTY FROM M_RSCMODELLIST"
                " WHERE TOOLREQID"
                + Is(prmToolReqID) + " ORDER BY 1, 2");
}
