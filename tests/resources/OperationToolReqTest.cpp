// An operation reads its tool requirements and team links, writes them with
// its post (the requirements one by one, the links as a whole) and takes them
// with its delete; a batching operation's teams must have a machine.
#include "ToolReqFixture.h"

#include "QualTeamListLink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

// Plain TEST without a fixture: the operation is built with its default constructor, so these
// defaults come from the object and not from a session or a row.
TEST(OperationRecordTest, ANewOperationHoldsItsDefaults)
{
    const BROperation theOperation;
    const BROperationStruct& theRecord = theOperation.Record();
    EXPECT_TRUE(theOperation.GetID().IsNull());
    EXPECT_STREQ(theRecord.Code, "");
    EXPECT_DOUBLE_EQ(theRecord.RejectMultiplier, 1.0);
    EXPECT_DOUBLE_EQ(theRecord.RejectConstant, 0.0);
    EXPECT_EQ(theRecord.NumberOfLots, 1);
    EXPECT_EQ(theRecord.WorkTeamLotSize, 1);
    EXPECT_EQ(theRecord.WorkTeamMinQty, 1);
    EXPECT_EQ(theRecord.MaxPrllWorkTeam, 1);
    EXPECT_EQ(theRecord.CapacityUsed, 1);
    EXPECT_EQ(theRecord.SaveSetup, 1);
    EXPECT_EQ(theRecord.ERPRates, 1);
    EXPECT_EQ(theRecord.OprType, BROperation::OPR_STANDARD);
    EXPECT_EQ(theRecord.QtyEachLot, 0);
}

TEST(OperationRecordTest, TheLogTextIsTheCodeAndTheDescriptionWhenThereIsOne)
{
    BROperation theOperation;
    std::strcpy(theOperation.Record().Code, "PRESS");
    MCString theText;
    theOperation.GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "PRESS");
    std::strcpy(theOperation.Record().Description, "Pressing");
    // The same MCString is passed again while it still holds PRESS. The expected text has the code
    // once, so the call must replace the content and not append to it.
    theOperation.GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "PRESS | Pressing");
}

class OperationToolReqTest : public ToolReqTest {
protected:
    // A saved operation with one tool requirement of two members.
    MCEnvelope<BROperation> SavedOperationWithToolReq(const char* prmCodeP)
    {
        // Both members need a stored resource to refer to. The second argument is the resource
        // type, 2 being a tool in the team cases further down.
        AddResource(TOOL_ID, 2);
        AddResource(SECOND_TOOL_ID, 2);
        MCEnvelope<BROperation> theOperationE(BROperation::Create(Session()));
        std::strcpy(theOperationE->Record().Code, prmCodeP);
        theOperationE->Record().StdRateQty = 1;
        theOperationE->Record().StdRateDuration = 60;
        // The 2 is the number of tools required, which ToolReqsOf later reads back as "2". It is
        // separate from the number of members, which also happens to be two here.
        MCEnvelope<BRToolReq> theToolReqE = NewToolReq(2);
        // Members hang on the requirement and the requirement on the operation, so the single save
        // at the end has to write all three levels.
        EXPECT_TRUE(theToolReqE->BRVectorAddElement("RscModelList", NewResourceMember(TOOL_ID)));
        EXPECT_TRUE(theToolReqE->BRVectorAddElement("RscModelList", NewResourceMember(SECOND_TOOL_ID)));
        EXPECT_TRUE(theOperationE->BRVectorAddElement("ToolReqList", MCEnvelope<BRAPIObj>(theToolReqE)));
        // EXPECT is used throughout this helper because the ASSERT macros return without a value
        // and do not compile in a function that returns one. A failure is therefore recorded, and
        // the test goes on with the operation as it is.
        EXPECT_TRUE(Saved(*theOperationE.GetPtr()));
        return theOperationE;
    }

    // Gives one line for each requirement, in no set order. It suits operations with a single
    // requirement; with two or more the query needs its own ORDER BY, as in the next test but one.
    std::string ToolReqsOf(const BROperation& prmOperation)
    {
        return Rows("SELECT NUMBERTOOLSREQ FROM M_TOOLREQ WHERE OPERATIONID" + Is(prmOperation.GetID()));
    }
};

TEST_F(OperationToolReqTest, ANewOperationWritesItsToolRequirementsWithTheirMembers)
{
    const MCEnvelope<BROperation> theOperationE = SavedOperationWithToolReq("TTQOPR11");
    EXPECT_EQ(ToolReqsOf(*theOperationE.GetPtr()), "2\n");
    EXPECT_EQ(Count("M_RSCMODELLIST", "TOOLREQID IN (SELECT TOOLREQID FROM M_TOOLREQ WHERE OPERATIONID"
                                          + Is(theOperationE->GetID()) + ")"),
              "2\n");
    // The rows are right at this point; this part checks that the object in memory still holds its
    // requirement and both members after the save.
    MCEnvelope<BRAPIObj> theToolReqE;
    ASSERT_TRUE(theOperationE->BRVectorGetElement(theToolReqE, "ToolReqList", 0));
    int theCount = -1;
    ASSERT_TRUE(theToolReqE->BRVectorGetElementCount("RscModelList", theCount));
    EXPECT_EQ(theCount, 2);
}

TEST_F(OperationToolReqTest, AChangedRequirementIsWrittenAndARemovedOneDeletedWithItsMembers)
{
    MCEnvelope<BROperation> theOperationE = SavedOperationWithToolReq("TTQOPR12");
    MCEnvelope<BRAPIObj> theFirstE;
    ASSERT_TRUE(theOperationE->BRVectorGetElement(theFirstE, "ToolReqList", 0));
    // The ID is kept because the position in the list is not relied on after the next save; the
    // requirement is looked up again by this ID.
    const SQLNullableLong theFirstID = theFirstE->GetID();
    // The temporary envelope gives typed access to the same requirement that the operation's list
    // holds, so the change reaches the row through the operation's save.
    MCEnvelope<BRToolReq>(theFirstE)->Record().NumberToolsReq = 1;
    // The number was written straight into the record, so the flag is set by hand to mark the
    // requirement as changed before the operation is posted.
    theFirstE->SetModifiedFlag(true);
    MCEnvelope<BRToolReq> theSecondE = NewToolReq(4);
    ASSERT_TRUE(theSecondE->BRVectorAddElement("RscModelList", NewResourceMember(TOOL_ID)));
    ASSERT_TRUE(theOperationE->BRVectorAddElement("ToolReqList", MCEnvelope<BRAPIObj>(theSecondE)));
    ASSERT_TRUE(Saved(*theOperationE.GetPtr()));
    EXPECT_EQ(Rows("SELECT NUMBERTOOLSREQ FROM M_TOOLREQ WHERE OPERATIONID" + Is(theOperationE->GetID())
                   + " ORDER BY NUMBERTOOLSREQ"),
              "1\n4\n");
    // Starting from -1 makes a call that never sets the count fail the comparison, instead of
    // passing for an empty list.
    int theCount = -1;
    ASSERT_TRUE(theOperationE->BRVectorGetElementCount("ToolReqList", theCount));
    ASSERT_EQ(theCount, 2);
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        MCEnvelope<BRAPIObj> theToolReqE;
        ASSERT_TRUE(theOperationE->BRVectorGetElement(theToolReqE, "ToolReqList", theIndex));
        if (theToolReqE->GetID() == theFirstID) {
            // The loop must end after the removal, since theCount was read before it and the later
            // elements may have moved.
            ASSERT_TRUE(theOperationE->BRVectorDeleteElement("ToolReqList", theIndex));
            break;
        }
    }
    ASSERT_TRUE(Saved(*theOperationE.GetPtr()));
    EXPECT_EQ(ToolReqsOf(*theOperationE.GetPtr()), "4\n");
    // The members are counted by the remembered ID. A subquery through M_TOOLREQ would find
    // nothing once the requirement is gone, and so could not show members left behind.
    EXPECT_EQ(Count("M_RSCMODELLIST", "TOOLREQID" + Is(theFirstID)), "0\n");
}

TEST_F(OperationToolReqTest, ADeletedOperationTakesItsToolRequirementsMembersAndTeamLinks)
{
    MCEnvelope<BROperation> theOperationE = SavedOperationWithToolReq("TTQOPR13");
    // The team borrows the number of MACHINE_ID as its own ID. It lives in another table, so no
    // machine is meant by it.
    const std::string theTeam = std::to_string(MACHINE_ID);
    Rows("INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE) VALUES (" + theTeam + ", 'TTQTEAM13')");
    const MCEnvelope<BRAPIObj> theLinkE = QualTeamListLink::Create(Session());
    // Create hands back a general BRAPIObj envelope, so the cast is needed to reach the setter for
    // the team.
    static_cast<QualTeamListLink&>(*theLinkE.GetPtr()).SetQualifiedTeamId(SQLNullableLong(MACHINE_ID));
    ASSERT_TRUE(theLinkE->SetFieldValueAsString("ProdRateQty", "1"));
    ASSERT_TRUE(theLinkE->SetFieldValueAsString("ProdRateDuration", "60"));
    ASSERT_TRUE(theOperationE->BRVectorAddElement("QualTeamList", theLinkE));
    // The operation is already stored, so this save has to add the team link to an existing row.
    ASSERT_TRUE(Saved(*theOperationE.GetPtr()));
    const std::string theOperation = "OPERATIONID" + Is(theOperationE->GetID());
    EXPECT_EQ(Rows("SELECT QUALIFIEDTEAMID FROM M_QUALTEAMLIST WHERE " + theOperation), theTeam + "\n");
    // This condition finds members through their requirement, so it works only while the
    // requirement still exists.
    const std::string theMembers = "TOOLREQID IN (SELECT TOOLREQID FROM M_TOOLREQ WHERE " + theOperation + ")";
    ASSERT_EQ(Count("M_RSCMODELLIST", theMembers), "2\n");
    // The member IDs are read before the delete, because afterwards no requirement is left to find
    // them by. With two members, the lowest and highest ID name both.
    const std::string theMemberIDs =
        Rows("SELECT MIN(RSCMODELLISTID), MAX(RSCMODELLISTID) FROM M_RSCMODELLIST WHERE " + theMembers);
    EXPECT_TRUE(theOperationE->Delete()) << ErrorText(*theOperationE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Count("M_OPERATION", theOperation), "0\n");
    EXPECT_EQ(Count("M_TOOLREQ", theOperation), "0\n");
    EXPECT_EQ(Count("M_QUALTEAMLIST", theOperation), "0\n");
    // Rows separates columns with a bar and ends each row with a line break. For example,
    // "101|102\n" is first cut to "101|102", then split into the bounds 101 and 102.
    const std::string theBounds = theMemberIDs.substr(0, theMemberIDs.find('\n'));
    const std::string theLow = theBounds.substr(0, theBounds.find('|'));
    const std::string theHigh = theBounds.substr(theBounds.find('|') + 1);
    EXPECT_EQ(Count("M_RSCMODELLIST", "RSCMODELLISTID BETWEEN " + theLow + " AND " + theHigh), "0\n");
}

// Duplication.

TEST_F(OperationToolReqTest, ADuplicateCopiesTheRecordTheTeamLinksAndTheNumbersOfToolsOnly)
{
    MCEnvelope<BROperation> theOperationE = SavedOperationWithToolReq("TTQOPR31");
    const std::string theTeam = std::to_string(MACHINE_ID);
    Rows("INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE) VALUES (" + theTeam + ", 'TTQTEAM31')");
    const MCEnvelope<BRAPIObj> theLinkE = QualTeamListLink::Create(Session());
    static_cast<QualTeamListLink&>(*theLinkE.GetPtr()).SetQualifiedTeamId(SQLNullableLong(MACHINE_ID));
    ASSERT_TRUE(theLinkE->SetFieldValueAsString("ProdRateQty", "7"));
    ASSERT_TRUE(theLinkE->SetFieldValueAsString("ProdRateDuration", "60"));
    ASSERT_TRUE(theOperationE->BRVectorAddElement("QualTeamList", theLinkE));
    // This is a reference into the operation's own record, so the assignments below change the
    // operation itself.
    BROperationStruct& theRecord = theOperationE->Record();
    std::strcpy(theRecord.Description, "Stamping");
    // The values differ from those the helper saved, 1 and 60, so the copy can match only if it
    // takes the source's current record.
    theRecord.StdRateQty = 12;
    theRecord.StdRateDuration = 600;
    // This field and the next are given values that the copy must not show: its row is expected to
    // hold 1 here and a null MfgProcTypeID.
    theRecord.WholeQtyLot = 5;
    theRecord.MfgProcTypeID = SQLNullableLong(3);
    theOperationE->Note().SetText("Press 4 only", Session());
    theOperationE->SetModifiedFlag(true);
    ASSERT_TRUE(Saved(*theOperationE.GetPtr()));

    SQLNullableLong theCopyID;
    // The duplicate writes its own row under the given code and hands the new ID back through
    // theCopyID, so no post follows, only the commit.
    ASSERT_TRUE(theOperationE->DatabaseDuplicate("TTQOPR31-COPY", theCopyID)) << ErrorText(*theOperationE.GetPtr());
    Session()->Commit();
    const std::string theCopy = "OPERATIONID" + Is(theCopyID);
    // COALESCE turns a null MFGPROCTYPEID into -1 to give it a visible value in the expected text.
    // The join on M_NOTE gives a row only if the copy has a note.
    EXPECT_EQ(Rows("SELECT o.CODE, o.DESCRIPTION, o.STDRATEQTY, o.STDRATEDURATION, o.WHOLEQTYLOT,"
                   " COALESCE(o.MFGPROCTYPEID, -1), n.NOTE FROM M_OPERATION o JOIN M_NOTE n ON n.NOTEID = o.NOTEID"
                   " WHERE o."
                   + theCopy),
              "TTQOPR31-COPY|Stamping|12|600|1|-1|Press 4 only\n");
    EXPECT_EQ(Rows("SELECT QUALIFIEDTEAMID, PRODRATEQTY FROM M_QUALTEAMLIST WHERE " + theCopy), theTeam + "|7\n");
    // The copy is loaded afresh by its ID. The temporary envelope lives until the whole expression
    // ends, so the pointer taken from it stays valid during the call.
    EXPECT_EQ(ToolReqsOf(*BROperation::GetByID(theCopyID, Session()).GetPtr()), "2\n");
    // The copied requirement keeps its number, 2, but has no members. The count on the source that
    // follows shows that they were not moved to the copy either.
    EXPECT_EQ(Count("M_RSCMODELLIST", "TOOLREQID IN (SELECT TOOLREQID FROM M_TOOLREQ WHERE " + theCopy + ")"), "0\n");
    EXPECT_EQ(Count("M_RSCMODELLIST", "TOOLREQID IN (SELECT TOOLREQID FROM M_TOOLREQ WHERE OPERATIONID"
                                          + Is(theOperationE->GetID()) + ")"),
              "2\n")
        << "the source keeps its members";
}

TEST_F(OperationToolReqTest, ARefusedDuplicateLeavesNoCopyAndItsErrorOnTheSource)
{
    const std::string theTeam = std::to_string(MACHINE_ID);
    // Type 1 is an employee in the team cases below, so a team with this one member has no
    // machine.
    AddResource(TOOL_ID, 1);
    Rows("INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE, NUMBEREMPREQ, NUMBERTOOLSREQ) VALUES (" + theTeam
         + ", 'TTQTEAM32', 0, 0)");
    // The member's row and its team both use the number of MACHINE_ID. The IDs belong to different
    // tables and do not clash.
    Rows("INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, RESOURCEID, QUALIFIEDTEAMID, REQUIREDQTY, FOLLOWINGRSC, WORKTYPE)"
         " VALUES (" + theTeam + ", " + std::to_string(TOOL_ID) + ", " + theTeam + ", 1, 0, 0)");
    MCEnvelope<BROperation> theOperationE = SavedOperation("TTQOPR32");
    // The type and the team link are written by SQL, past the check that the operation's own post
    // makes. That gives a stored source whose duplicate has to be refused.
    Rows("UPDATE M_OPERATION SET OPRTYPE = 2 WHERE OPERATIONID" + Is(theOperationE->GetID()));
    Rows("INSERT INTO M_QUALTEAMLIST (OPERATIONID, QUALIFIEDTEAMID, PRODRATEQTY, PRODRATEDURATION, FIXEDDURATION,"
         " SETUPDURATION, CAPACITYUSED) VALUES (" + std::to_string(theOperationE->GetID().Value()) + ", " + theTeam
         + ", 1, 60, 0, 0, 1)");
    // The SQL changed the row behind the object's back, so its record in memory is given the
    // batching type as well.
    theOperationE->Record().OprType = BROperation::OPR_SYNCH_BATCHING;
    SQLNullableLong theCopyID;
    EXPECT_FALSE(theOperationE->DatabaseDuplicate("TTQOPR32-COPY", theCopyID));
    // Committing after the refusal makes anything the failed duplicate left in the transaction
    // visible to the count at the end.
    Session()->Commit();
    // The error is looked for on the source because the caller gets only an ID from the duplicate,
    // and no copy that could be asked for its messages.
    EXPECT_TRUE(HasMessage(*theOperationE.GetPtr(), BROperation::MSG_TEAM_WITHOUT_MACHINE))
        << ErrorText(*theOperationE.GetPtr());
    EXPECT_EQ(Count("M_OPERATION", "CODE = 'TTQOPR32-COPY'"), "0\n");
}

// Which teams a batching operation accepts.

struct OperationTeamCase {
    // Ends up in the test's name, so it must be unique among the rows and hold only letters,
    // digits and underscores.
    const char* itsNameP;
    // Decides whether the rule applies at all: the same employee-only team is refused for a
    // batching operation and accepted for a standard or a duration one.
    std::int32_t itsOprType;
    // The resource type of the team's one member; -1: the team does not exist.
    std::int32_t itsMemberType;
    int itsMessage; // 0: saved
};

void PrintTo(const OperationTeamCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class OperationTeamRuleTest : public ToolReqTest, public ::testing::WithParamInterface<OperationTeamCase> {};

TEST_P(OperationTeamRuleTest, AnOperationIsSavedOrRefusedForItsTeam)
{
    const OperationTeamCase& theCase = GetParam();
    const std::string theTeam = std::to_string(MACHINE_ID);
    // With -1 neither the team nor its member is inserted, while the link below still names the
    // team's ID. That is how the missing-team case comes about.
    if (theCase.itsMemberType >= 0) {
        AddResource(TOOL_ID, theCase.itsMemberType);
        Rows("INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE, NUMBEREMPREQ, NUMBERTOOLSREQ) VALUES (" + theTeam
             + ", 'TTQTEAM21', 0, 0)");
        Rows("INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, RESOURCEID, QUALIFIEDTEAMID, REQUIREDQTY, FOLLOWINGRSC,"
             " WORKTYPE) VALUES (" + theTeam + ", " + std::to_string(TOOL_ID) + ", " + theTeam + ", 1, 0, 0)");
    }
    MCEnvelope<BROperation> theOperationE(BROperation::Create(Session()));
    std::strcpy(theOperationE->Record().Code, "TTQOPR21");
    theOperationE->Record().OprType = theCase.itsOprType;
    // A batching operation saves no setups.
    theOperationE->Record().SaveSetup = theCase.itsOprType == BROperation::OPR_SYNCH_BATCHING ? 0 : 1;
    const MCEnvelope<BRAPIObj> theLinkE = QualTeamListLink::Create(Session());
    static_cast<QualTeamListLink&>(*theLinkE.GetPtr()).SetQualifiedTeamId(SQLNullableLong(MACHINE_ID));
    // The rate pair and the fixed duration are filled whatever the type, so the cases differ in
    // the operation's type and its team and not in their times.
    for (const char* theTimeP : {"ProdRateQty", "ProdRateDuration", "FixedDuration"})
        ASSERT_TRUE(theLinkE->SetFieldValueAsString(theTimeP, "60"));
    ASSERT_TRUE(theOperationE->BRVectorAddElement("QualTeamList", theLinkE));
    // A direct Post, since Saved would record a failure for the cases in which a refusal is the
    // right result.
    const bool thePosted = theOperationE->Post(0);
    Session()->Commit();
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(*theOperationE.GetPtr());
        // The link's row is checked as well, so a post that succeeds but drops the team does not
        // pass.
        EXPECT_EQ(Count("M_QUALTEAMLIST", "QUALIFIEDTEAMID = " + theTeam), "1\n");
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(*theOperationE.GetPtr(), theCase.itsMessage)) << ErrorText(*theOperationE.GetPtr());
    // A bad team must refuse the whole operation: even after the commit, no operation row may
    // exist without its link.
    EXPECT_EQ(Count("M_OPERATION", "CODE = 'TTQOPR21'"), "0\n");
    // Only this message is checked for its wording, which names both codes. In the missing-team
    // case there is no team row from which a code could be read.
    if (theCase.itsMessage == BROperation::MSG_TEAM_WITHOUT_MACHINE) {
        EXPECT_NE(ErrorText(*theOperationE.GetPtr()).find("TTQTEAM21 has no machine, but the operation TTQOPR21"),
                  std::string::npos)
            << ErrorText(*theOperationE.GetPtr());
    }
}

// Member types here are 0 for a machine, 1 for an employee and 2 for a tool. Of the batching rows
// only the one with type 0 is saved. A new row needs nothing else, as the test builds its data
// from these four values.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperationTeamRuleTest,
    ::testing::Values(OperationTeamCase{"BatchingWithAMachine", BROperation::OPR_SYNCH_BATCHING, 0, 0},
                      OperationTeamCase{"BatchingWithAnEmployeeOnly", BROperation::OPR_SYNCH_BATCHING, 1,
                                        BROperation::MSG_TEAM_WITHOUT_MACHINE},
                      OperationTeamCase{"BatchingWithAToolOnly", BROperation::OPR_SYNCH_BATCHING, 2,
                                        BROperation::MSG_TEAM_WITHOUT_MACHINE},
                      OperationTeamCase{"BatchingWithAMissingTeam", BROperation::OPR_SYNCH_BATCHING, -1,
                                        BROperation::MSG_TEAM_NOT_FOUND},
                      OperationTeamCase{"StandardWithAnEmployeeOnly", BROperation::OPR_STANDARD, 1, 0},
                      OperationTeamCase{"DurationWithAnEmployeeOnly", BROperation::OPR_DURATION, 1, 0}),
    [](const ::testing::TestParamInfo<OperationTeamCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

} // namespace
