// A tool requirement checks its operation, writes its members one by one with
// its own ID, deletes the members a client removed and takes every member
// with it when it is deleted.
#include "ToolReqFixture.h"

#include "ClientContextScope.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST_F(ToolReqTest, ANewRequirementReadsNoMembersAndWritesTheAddedOnesWithItsNewID)
{
    // The resource must exist under its fixed ID before a member names it; the model and the
    // operation get their IDs from their own posts.
    AddResource(TOOL_ID, 2);
    const SQLNullableLong theModelID = SavedModel("TTQMODEL1", 2);
    const MCEnvelope<BROperation> theOperationE = SavedOperation("TTQOPR1");
    MCEnvelope<BRToolReq> theToolReqE = NewToolReq(3);
    // Starts at -1, so that a call which leaves the count untouched cannot pass for an empty list.
    int theCount = -1;
    ASSERT_TRUE(theToolReqE->BRVectorGetElementCount("RscModelList", theCount));
    EXPECT_EQ(theCount, 0);
    theToolReqE->Record().OperationId = theOperationE->GetID();
    // Neither member is given a requirement ID here. Only the requirement's post can supply it, as
    // the ID does not exist yet.
    ASSERT_TRUE(theToolReqE->BRVectorAddElement("RscModelList", NewResourceMember(TOOL_ID)));
    ASSERT_TRUE(theToolReqE->BRVectorAddElement("RscModelList", NewModelMember(theModelID, 2)));
    ASSERT_TRUE(Saved(*theToolReqE.GetPtr()));
    ASSERT_FALSE(theToolReqE->GetID().IsNull());
    EXPECT_EQ(Rows("SELECT OPERATIONID, NUMBERTOOLSREQ FROM M_TOOLREQ WHERE TOOLREQID" + Is(theToolReqE->GetID())),
              std::to_string(theOperationE->GetID().Value()) + "|3\n");
    // The model's member comes first because its missing resource reads as -1, which sorts before
    // 900421.
    EXPECT_EQ(Members(theToolReqE->GetID()),
              "-1|" + std::to_string(theModelID.Value()) + "|2\n" + std::to_string(TOOL_ID) + "|-1|1\n");
}

TEST_F(ToolReqTest, ARemovedMemberIsDeletedAndAnUnchangedOneIsNotWritten)
{
    AddResource(TOOL_ID, 2);
    AddResource(SECOND_TOOL_ID, 2);
    const MCEnvelope<BROperation> theOperationE = SavedOperation("TTQOPR2");
    MCEnvelope<BRToolReq> theToolReqE = NewToolReq(1);
    theToolReqE->Record().OperationId = theOperationE->GetID();
    ASSERT_TRUE(theToolReqE->BRVectorAddElement("RscModelList", NewResourceMember(TOOL_ID)));
    ASSERT_TRUE(theToolReqE->BRVectorAddElement("RscModelList", NewResourceMember(SECOND_TOOL_ID)));
    ASSERT_TRUE(Saved(*theToolReqE.GetPtr()));
    int theCount = -1;
    ASSERT_TRUE(theToolReqE->BRVectorGetElementCount("RscModelList", theCount));
    ASSERT_EQ(theCount, 2);
    // Index 0 is the member added first, the one with TOOL_ID; the row is expected to go with the
    // next post, leaving SECOND_TOOL_ID alone.
    ASSERT_TRUE(theToolReqE->BRVectorDeleteElement("RscModelList", 0));
    ASSERT_TRUE(Saved(*theToolReqE.GetPtr()));
    EXPECT_EQ(Members(theToolReqE->GetID()), std::to_string(SECOND_TOOL_ID) + "|-1|1\n");
    // A member that is written again would put its quantity back.
    Rows("UPDATE M_RSCMODELLIST SET REQUIREDQTY = 5 WHERE TOOLREQID" + Is(theToolReqE->GetID()));
    ASSERT_TRUE(theToolReqE->BRVectorGetElementCount("RscModelList", theCount));
    EXPECT_EQ(theCount, 1);
    // Changes the requirement but not its member. The object was posted with quantity 1 and the
    // row now holds 5, so a 5 after this post shows that the member was skipped, and a 1 would
    // show that it was written.
    theToolReqE->Record().NumberToolsReq = 2;
    ASSERT_TRUE(Saved(*theToolReqE.GetPtr()));
    EXPECT_EQ(Members(theToolReqE->GetID()), std::to_string(SECOND_TOOL_ID) + "|-1|5\n");
}

TEST_F(ToolReqTest, ADeletedRequirementTakesEveryMemberWithIt)
{
    AddResource(TOOL_ID, 2);
    AddResource(SECOND_TOOL_ID, 2);
    const MCEnvelope<BROperation> theOperationE = SavedOperation("TTQOPR3");
    MCEnvelope<BRToolReq> theToolReqE = NewToolReq(2);
    theToolReqE->Record().OperationId = theOperationE->GetID();
    ASSERT_TRUE(theToolReqE->BRVectorAddElement("RscModelList", NewResourceMember(TOOL_ID)));
    ASSERT_TRUE(theToolReqE->BRVectorAddElement("RscModelList", NewResourceMember(SECOND_TOOL_ID)));
    ASSERT_TRUE(Saved(*theToolReqE.GetPtr()));
    // Copied before the delete, so that the counts below do not depend on what the object holds
    // afterwards.
    const SQLNullableLong theID = theToolReqE->GetID();
    // EXPECT rather than ASSERT lets the commit and the counts run even when the delete fails.
    // Saved commits for a post, but a delete has to be committed here.
    EXPECT_TRUE(theToolReqE->Delete()) << ErrorText(*theToolReqE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Count("M_RSCMODELLIST", "TOOLREQID" + Is(theID)), "0\n");
    EXPECT_EQ(Count("M_TOOLREQ", "TOOLREQID" + Is(theID)), "0\n");
}

TEST_F(ToolReqTest, ARequirementOfAMissingOperationIsRefusedWithItsIDInTheHint)
{
    const MCEnvelope<BROperation> theOperationE = SavedOperation("TTQOPR4");
    MCEnvelope<BRToolReq> theToolReqE = NewToolReq(1);
    // Starts from a real ID and adds 1000000 to reach one that no operation is expected to have.
    theToolReqE->Record().OperationId = SQLNullableLong(theOperationE->GetID().Value() + 1000000);
    // Posted directly, because Saved would report the wanted refusal as a test failure.
    EXPECT_FALSE(theToolReqE->Post(0));
    Session()->Commit();
    EXPECT_TRUE(HasMessage(*theToolReqE.GetPtr(), BRToolReq::MSG_OPERATION_MISSING)) << ErrorText(*theToolReqE.GetPtr());
    // The requirement was never stored, so its missing ID appears as -1 in the hint, just as in
    // the log text of a new one.
    EXPECT_NE(ErrorText(*theToolReqE.GetPtr()).find("Tool requirement: -1"), std::string::npos)
        << ErrorText(*theToolReqE.GetPtr());
    EXPECT_EQ(Count("M_TOOLREQ", "OPERATIONID" + Is(theOperationE->GetID())), "0\n");
}

TEST_F(ToolReqTest, TheLogTextIsTheIDInDecimal)
{
    MCEnvelope<BRToolReq> theToolReqE = NewToolReq(1);
    MCString theText;
    theToolReqE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText, "-1");
    // Setting the ID is enough to change the text; nothing is posted, so no row 1234 is needed.
    theToolReqE->SetID(SQLNullableLong(1234));
    theToolReqE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText, "1234");
}

// The ZQV client's delete of a tool model.

TEST_F(ToolReqTest, AToolModelDeletedByZQVTakesTheToolRequirementsOfItsMembersAndATeamsMemberAlone)
{
    AddResource(TOOL_ID, 2);
    const SQLNullableLong theModelID = SavedModel("TTQMODEL6", 2);
    const MCEnvelope<BROperation> theOperationE = SavedOperation("TTQOPR6");
    MCEnvelope<BRToolReq> theToolReqE = NewToolReq(2);
    theToolReqE->Record().OperationId = theOperationE->GetID();
    // Only this member names the model. The second one names a tool, and shows that the whole
    // requirement goes and not just the member that used the model.
    ASSERT_TRUE(theToolReqE->BRVectorAddElement("RscModelList", NewModelMember(theModelID, 2)));
    ASSERT_TRUE(theToolReqE->BRVectorAddElement("RscModelList", NewResourceMember(TOOL_ID)));
    ASSERT_TRUE(Saved(*theToolReqE.GetPtr()));
    // One number serves as the ID of both the team and its member row; the test makes no resource
    // with it, so MACHINE_ID is free for this.
    const std::string theTeam = std::to_string(MACHINE_ID);
    Rows("INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE) VALUES (" + theTeam + ", 'TTQTEAM6')");
    // This member has the model and a team but no TOOLREQID, so no requirement's delete can reach
    // it. It has to go through the model's own delete.
    Rows("INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, RSCMODELID, QUALIFIEDTEAMID, REQUIREDQTY, FOLLOWINGRSC, WORKTYPE)"
         " VALUES (" + theTeam + ", " + std::to_string(theModelID.Value()) + ", " + theTeam + ", 1, 0, 0)");
    MCEnvelope<BRRscModel> theModelE = BRRscModel::GetByID(theModelID, Session());
    ASSERT_FALSE(theModelE.IsNull());
    // Set only now, so that the posts above ran outside context 4; it stays in force for the
    // delete.
    const ClientContextScope theContext(4);
    EXPECT_TRUE(theModelE->Delete()) << ErrorText(*theModelE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Count("M_RSCMODEL", "RSCMODELID" + Is(theModelID)), "0\n");
    EXPECT_EQ(Count("M_TOOLREQ", "TOOLREQID" + Is(theToolReqE->GetID())), "0\n");
    // Counts both members, including the one that names the tool and not the model.
    EXPECT_EQ(Count("M_RSCMODELLIST", "TOOLREQID" + Is(theToolReqE->GetID())), "0\n");
    EXPECT_EQ(Count("M_RSCMODELLIST", "QUALIFIEDTEAMID = " + theTeam), "0\n");
    // The team loses its member but stays, and so does the operation whose requirement was
    // removed.
    EXPECT_EQ(Count("M_QUALIFIEDTEAM", "QUALIFIEDTEAMID = " + theTeam), "1\n");
    EXPECT_EQ(Count("M_OPERATION", "OPERATIONID" + Is(theOperationE->GetID())), "1\n");
}

} // namespace
