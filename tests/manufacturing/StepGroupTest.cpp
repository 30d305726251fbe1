// MO step groups: codes made from the ID, members kept, released, renumbered
// and checked, and the refusals of a group's save.
#include "BRAltMOStepGroup.h"
#include "DBTransaction.h"
#include "StepGroupFixture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Number of the system parameter that sets how wide a generated group code is: the group's ID is
// padded on the left with zeros to that many digits.
constexpr int CODE_WIDTH_PARAM = 56;

// The two members belong to different MOs, so the test also shows that one group can span MOs and
// that the numbering 1, 2 follows the list, not the MO.
TEST_F(StepGroupTest, ANewGroupKeepsItsMembersAndTakesItsCodeFromItsID)
{
    SetSysParam(CODE_WIDTH_PARAM, 7);
    const MCEnvelope<BRMOStepGroup> theGroupE = NewGroup(BRMOStepGroup::TYPE_SEQUENCE, {STEP_A, StepID(OTHER_MO, B)});
    ASSERT_EQ(Save(*theGroupE.GetPtr()), "");
    const std::int32_t theID = theGroupE->GetID().Value();
    ASSERT_NE(theID, INV_ID);
    char theCode[16];
    // With width 7 an ID of six digits gets one leading zero. The same text has to be in the
    // record in memory and in the stored row, since the code can only be made once the ID is
    // known.
    std::snprintf(theCode, sizeof theCode, "%07d", theID);
    EXPECT_STREQ(theGroupE->Record().Code, theCode);
    EXPECT_EQ(Rows("SELECT CODE FROM M_MOSTEPGROUP WHERE MOSTEPGROUPID = " + Text(theID)), std::string(theCode) + "\n");
    EXPECT_EQ(Membership(STEP_A), Text(theID) + "|1\n");
    EXPECT_EQ(Membership(StepID(OTHER_MO, B)), Text(theID) + "|2\n");
}

// The member rules hold from the save after the first on; the refusal
// carries the group's hint.
TEST_F(StepGroupTest, ANewGroupIsSavedAgainstTheRoutingAndRefusedOnItsNextSave)
{
    const MCEnvelope<BRMOStepGroup> theGroupE = NewGroup(BRMOStepGroup::TYPE_SEQUENCE, {STEP_B, STEP_A}, "SG-LATE");
    ASSERT_EQ(Save(*theGroupE.GetPtr()), "");
    // Nothing is changed between the two saves. The same list, B before A although A lies upstream
    // of B, is refused now only because the group is already stored.
    const std::string theError = Save(*theGroupE.GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRMOStepGroup::MSG_SEQUENCE_AGAINST_ROUTING)) << theError;
    EXPECT_NE(theError.find("MO step group: SG-LATE"), std::string::npos) << theError;
}

TEST_F(StepGroupTest, AStoredGroupReadsItsMembersInTheirOrderAndABlankCodeIsGeneratedBeforeTheWrite)
{
    SetSysParam(CODE_WIDTH_PARAM, 8);
    // The sequence numbers 3, 1, 2 run against the order of the step IDs and of the updates, so a
    // list sorted by anything but GROUPSEQNUMBER would fail: 760205 has 1, 760103 has 2 and 760101
    // has 3.
    Rows("INSERT INTO M_MOSTEPGROUP (MOSTEPGROUPID, CODE, DESCRIPTION, MOSTEPGROUPTYPE, INDIVISIBLE, EXCLUSIVEGROUP)"
         " VALUES (760001, 'SG-1', 'STEP GROUP TEST', 1, 0, 0);"
         "UPDATE M_MOSTEP SET MOSTEPGROUPID = 760001, GROUPSEQNUMBER = 3 WHERE MOSTEPID = 760101;"
         "UPDATE M_MOSTEP SET MOSTEPGROUPID = 760001, GROUPSEQNUMBER = 1 WHERE MOSTEPID = 760205;"
         "UPDATE M_MOSTEP SET MOSTEPGROUPID = 760001, GROUPSEQNUMBER = 2 WHERE MOSTEPID = 760103");
    const MCEnvelope<BRMOStepGroup> theGroupE = BRMOStepGroup::GetByID(ID(760001), Session());
    ASSERT_FALSE(theGroupE.IsNull());
    int theCount = 0;
    ASSERT_TRUE(theGroupE->BRVectorGetElementCount(BRMOStepGroup::MOSTEP_LIST, theCount));
    ASSERT_EQ(theCount, 3);
    std::vector<std::int32_t> theIDs;
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        MCEnvelope<BRAPIObj> theStepE;
        ASSERT_TRUE(theGroupE->BRVectorGetElement(theStepE, BRMOStepGroup::MOSTEP_LIST, theIndex));
        theIDs.push_back(theStepE->GetID().Value());
    }
    EXPECT_EQ(theIDs, (std::vector<std::int32_t>{760205, 760103, 760101}));
    // The code is blanked only in memory while the row still holds SG-1. The save has to fill it
    // again from the ID: 760001 at width 8 becomes 00760001.
    theGroupE->Record().Code[0] = '\0';
    ASSERT_EQ(Save(*theGroupE.GetPtr()), "");
    EXPECT_EQ(Rows("SELECT CODE FROM M_MOSTEPGROUP WHERE MOSTEPGROUPID = 760001"), "00760001\n");
}

TEST_F(StepGroupTest, RemovedMembersLeaveTheGroupAndTheOthersAreNumberedInListOrder)
{
    const MCEnvelope<BRMOStepGroup> theGroupE =
        NewGroup(1, {STEP_A, STEP_B, StepID(OTHER_MO, E)}, "SG-ORDER");
    ASSERT_EQ(Save(*theGroupE.GetPtr()), "");
    const std::string theID = Text(theGroupE->GetID().Value());
    // The new list replaces the old one as a whole: E moves from 3 to 1, A from 1 to 2, and B, no
    // longer listed, is released. A step without a group reads as -1|0.
    SetMembers(*theGroupE.GetPtr(), {StepID(OTHER_MO, E), STEP_A});
    ASSERT_EQ(Save(*theGroupE.GetPtr()), "");
    EXPECT_EQ(Membership(StepID(OTHER_MO, E)), theID + "|1\n");
    EXPECT_EQ(Membership(STEP_A), theID + "|2\n");
    EXPECT_EQ(Membership(STEP_B), "-1|0\n");
    // Listing twice a step that the group holds already is no new member.
    SetMembers(*theGroupE.GetPtr(), {STEP_A, StepID(OTHER_MO, E), STEP_A});
    ASSERT_EQ(Save(*theGroupE.GetPtr()), "");
    // A stands at places 1 and 3 of the list, and the later place decides its number. A step that
    // is new to the group is refused in the same situation, see the case "new step listed twice"
    // below.
    EXPECT_EQ(Membership(STEP_A), theID + "|3\n");
    EXPECT_FALSE(theGroupE->CheckIfShouldBeRemoved());
}

TEST_F(StepGroupTest, ANewGroupWithAStepOfAnAlternativeRouteFixesThatRoute)
{
    // Puts STEP_D on an alternative route. The first save accepts the step and marks the route as
    // fixed in M_ALTMOSTEPGROUP, and only the next save applies the rule against such members.
    StoreAltRoute(100.0);
    const MCEnvelope<BRMOStepGroup> theGroupE = NewGroup(1, {STEP_D}, "SG-ALT");
    ASSERT_EQ(Save(*theGroupE.GetPtr()), "");
    EXPECT_EQ(Rows("SELECT ALTMOSTYPE FROM M_ALTMOSTEPGROUP WHERE ALTMOSTEPGROUPID = 760001"),
              Text(BRAltMOStepGroup::ROUTE_FIXED) + "\n");
    // Once saved, the group refuses it.
    const std::string theError = Save(*theGroupE.GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRMOStepGroup::MSG_ALTERNATIVE_MEMBER)) << theError;
}

TEST_F(StepGroupTest, ADeletedGroupReleasesItsMembersAndTakesItsLinksAlong)
{
    StoreGroup(760001, {STEP_A, StepID(OTHER_MO, B)});
    StoreGroup(760002, {STEP_C});
    StoreGroup(760003, {STEP_E});
    // The links cover both directions: the group to be deleted is the predecessor in link 760001
    // and the successor in link 760002. Link 760003 joins the two other groups and must survive.
    // Together they form a loop, which is possible here because they are written as rows and not
    // through a group's save.
    StoreGroupLink(760001, 760001, 760002);
    StoreGroupLink(760002, 760003, 760001);
    StoreGroupLink(760003, 760002, 760003);
    {
        const MCEnvelope<BRMOStepGroup> theGroupE = LoadGroup(760001);
        // The delete runs in a transaction scope of its own, which is committed before the block
        // ends, so the queries below look at the final rows.
        DBTransaction theScope(Session());
        ASSERT_TRUE(theGroupE->Delete()) << ErrorText(*theGroupE.GetPtr());
        ASSERT_TRUE(theScope.Commit());
    }
    EXPECT_EQ(Count("M_MOSTEPGROUP", "MOSTEPGROUPID = 760001"), "0\n");
    EXPECT_EQ(Membership(STEP_A), "-1|0\n");
    EXPECT_EQ(Membership(StepID(OTHER_MO, B)), "-1|0\n");
    EXPECT_EQ(Rows("SELECT MOSTEPGROUPSPID FROM M_MOSTEPGROUPSP WHERE MOSTEPGROUPSPID BETWEEN 760001 AND 760003"),
              "760003\n");
    // The group at the other end of a deleted link keeps its member and its number.
    EXPECT_EQ(Membership(STEP_C), "760002|1\n");
}

TEST_F(StepGroupTest, AGroupWithoutMembersRemovesItselfWhenAskedAndOneWithMembersStays)
{
    StoreGroup(760001, {});
    StoreGroup(760002, {STEP_C});
    // CheckIfShouldBeRemoved is more than a question: for an empty group it also deletes the row.
    // It is therefore called within a transaction scope, and the commit must come before the
    // count.
    DBTransaction theScope(Session());
    EXPECT_TRUE(LoadGroup(760001)->CheckIfShouldBeRemoved());
    EXPECT_FALSE(LoadGroup(760002)->CheckIfShouldBeRemoved());
    ASSERT_TRUE(theScope.Commit());
    // One row is left of the two. Which one follows from the two results above: true for the empty
    // group 760001, false for 760002.
    EXPECT_EQ(Count("M_MOSTEPGROUP", "MOSTEPGROUPID IN (760001, 760002)"), "1\n");
}

// Steps taken from other groups are one warning, however many there are.
TEST_F(StepGroupTest, MembersTakenFromOtherGroupsAreOneWarning)
{
    StoreGroup(760001, {STEP_A, STEP_B});
    StoreGroup(760002, {STEP_C});
    const MCEnvelope<BRMOStepGroup> theGroupE = LoadGroup(760002);
    // C was a member already, while A and B come from group 760001. Two steps change their group,
    // yet one warning is expected.
    SetMembers(*theGroupE.GetPtr(), {STEP_C, STEP_A, STEP_B});
    // The warnings last until the commit lets the objects go.
    DBTransaction theScope(Session());
    ASSERT_TRUE(theGroupE->Post(0)) << ErrorText(*theGroupE.GetPtr());
    const std::vector<DBMessage*> theWarnings = theGroupE->GetWarnings();
    ASSERT_EQ(theWarnings.size(), 1U);
    EXPECT_TRUE(HasMessage(theWarnings.front()->GetText(), BRMOStepGroup::MSG_FROM_OTHER_GROUP))
        << theWarnings.front()->GetText();
    ASSERT_TRUE(theScope.Commit());
    // B was number 2 in its old group and takes number 3, its place in the new list.
    EXPECT_EQ(Membership(STEP_B), "760002|3\n");
}

// A group saved first as it is given (the rules of a first save), then, when
// it passes, saved again with the members (the member rules).
struct RefusalCase {
    // Names the case in the failure text, as all cases run through one loop.
    const char* itsNameP;
    std::int32_t itsType;
    std::int32_t itsResourceID;
    std::int32_t itsOperationID;
    // Set only after the first save has passed. The cases with an empty list are those that the
    // first save has to refuse by the group's machine or operation alone.
    std::vector<std::int32_t> itsMembers;
    int itsMessage;
};

TEST_F(StepGroupTest, TheRulesOfAGroupRefuseItsSaveWithTheirMessages)
{
    constexpr std::int32_t NONE = INV_ID;
    const std::int32_t OTHER_A = StepID(OTHER_MO, A);
    const std::int32_t OTHER_D = StepID(OTHER_MO, D);
    const std::int32_t OTHER_E = StepID(OTHER_MO, E);
    // Prepares the last case of the table: E of the other MO counts as completed, so it may not
    // become a member. No other case lists this step.
    Rows("UPDATE M_MOSTEP SET MOSTEPSTATUS = 6 WHERE MOSTEPID = " + Text(OTHER_E));
    // Each case is meant to break one rule. In the batch of steps that follow one another, B and C
    // are on parallel branches and do no harm; it is A and D of the other MO that are ordered. In
    // the sequence across a branch, A before E is right, but C comes after E, which lies
    // downstream of it.
    const RefusalCase theCases[] = {
        {"machine that is an employee", 1, WORKER, NONE, {}, BRMOStepGroup::MSG_NOT_A_MACHINE},
        {"fixed batch without operation", 3, NONE, NONE, {}, BRMOStepGroup::MSG_NO_OPERATION},
        {"fixed batch of a standard operation", 3, NONE, STANDARD, {}, BRMOStepGroup::MSG_NOT_FIXED_BATCH_OPERATION},
        {"sequence against the routing", 0, NONE, NONE, {STEP_B, STEP_A}, BRMOStepGroup::MSG_SEQUENCE_AGAINST_ROUTING},
        {"sequence against the routing across a branch", 0, NONE, NONE, {STEP_A, STEP_E, STEP_C},
         BRMOStepGroup::MSG_SEQUENCE_AGAINST_ROUTING},
        {"batch of steps that follow one another", 3, NONE, BATCH, {STEP_B, STEP_C, OTHER_A, OTHER_D},
         BRMOStepGroup::MSG_BATCH_ORDERED},
        {"batch of operations that do not batch", 2, NONE, NONE, {STEP_B, STEP_C},
         BRMOStepGroup::MSG_NOT_BATCH_OPERATION},
        {"machine not qualified", 1, PRESS, NONE, {STEP_A, STEP_B}, BRMOStepGroup::MSG_MACHINE_NOT_QUALIFIED},
        {"new step listed twice", 1, NONE, NONE, {STEP_A, STEP_B, STEP_A}, BRMOStepGroup::MSG_LISTED_TWICE},
        {"completed step", 1, NONE, NONE, {OTHER_E}, BRMOStepGroup::MSG_COMPLETED_MEMBER},
    };
    for (const RefusalCase& theCase : theCases) {
        // The group starts without members, so a refusal of the first save can only come from its
        // own fields. Passing the members here would hide the member rules, which a first save
        // does not apply.
        const MCEnvelope<BRMOStepGroup> theGroupE = NewGroup(theCase.itsType, {});
        theGroupE->Record().ResourceID = theCase.itsResourceID;
        theGroupE->Record().OperationID = theCase.itsOperationID;
        std::string theError = Save(*theGroupE.GetPtr());
        // An error of the first save is kept and compared as it is; the second save would
        // otherwise overwrite it.
        if (theError.empty()) {
            SetMembers(*theGroupE.GetPtr(), theCase.itsMembers);
            theError = Save(*theGroupE.GetPtr());
        }
        EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theCase.itsNameP << ": " << theError;
    }
    // The refused saves changed no step.
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPGROUPID IS NOT NULL AND MOID IN (760001, 760002)"), "0\n");
}

TEST_F(StepGroupTest, GroupsWithinTheRulesAreSaved)
{
    // Makes the operations batch operations. Without it the batch of B and C below would be
    // refused, as in the case "batch of operations that do not batch" above.
    Rows("UPDATE M_OPERATION SET OPRTYPE = 2 WHERE OPERATIONID IN (760002, 760003)");
    // C before B is allowed in the sequence because they lie on parallel branches, so the routing
    // sets no order between them. For the same reason B and C may share a batch.
    const std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> theGroups = {
        {BRMOStepGroup::TYPE_SEQUENCE, {STEP_A, STEP_C, STEP_B, STEP_E}},
        {BRMOStepGroup::TYPE_BATCH, {StepID(OTHER_MO, B), StepID(OTHER_MO, C)}},
    };
    for (const auto& [theType, theMembers] : theGroups) {
        // Saved empty first, because the member rules apply only from the second save on; a single
        // save with the members would prove nothing about them.
        const MCEnvelope<BRMOStepGroup> theGroupE = NewGroup(theType, {});
        ASSERT_EQ(Save(*theGroupE.GetPtr()), "");
        SetMembers(*theGroupE.GetPtr(), theMembers);
        EXPECT_EQ(Save(*theGroupE.GetPtr()), "") << theType;
    }
    const MCEnvelope<BRMOStepGroup> theMachineE = NewGroup(1, {});
    theMachineE->Record().ResourceID = PRESS;
    ASSERT_EQ(Save(*theMachineE.GetPtr()), "");
    // A and D of the other MO pass on the same machine that is refused for A and B in the table
    // above: every member's operation has to be one the machine is qualified for.
    SetMembers(*theMachineE.GetPtr(), {StepID(OTHER_MO, A), StepID(OTHER_MO, D)});
    EXPECT_EQ(Save(*theMachineE.GetPtr()), "");
}

} // namespace
