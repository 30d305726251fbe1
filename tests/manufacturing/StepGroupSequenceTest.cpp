// The order that linked step groups state, held against the routing, and the
// loops of group links; groups and links over the steps of two MOs.
#include "StepGroupFixture.h"

#include <cstdint>
#include <string>

namespace {

constexpr std::int32_t G1 = 760001;
constexpr std::int32_t G2 = 760002;
constexpr std::int32_t G3 = 760003;

// B and C lie on parallel branches of the routing: no order of the routing
// stands in the way of the links.
TEST_F(StepGroupTest, ALinkThatClosesALoopAcrossTwoMOsIsRefused)
{
    StoreGroup(G1, {STEP_B});
    StoreGroup(G2, {StepID(OTHER_MO, C)});
    StoreGroup(G3, {StepID(OTHER_MO, B)});
    StoreGroupLink(760001, G1, G2);
    StoreGroupLink(760002, G2, G3);
    const MCEnvelope<BRMOStepGroup> theGroupE = LoadGroup(G3);
    AddGroupLink(*theGroupE.GetPtr(), G3, G1);
    std::string theError = Save(*theGroupE.GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRMOStepGroup::MSG_LOOP)) << theError;
    EXPECT_EQ(Count("M_MOSTEPGROUPSP", "MOSTEPGROUPPREDID = 760003"), "0\n");
}

TEST_F(StepGroupTest, ALinkOfAGroupToItselfIsALoop)
{
    StoreGroup(G1, {STEP_A});
    const MCEnvelope<BRMOStepGroup> theGroupE = LoadGroup(G1);
    AddGroupLink(*theGroupE.GetPtr(), G1, G1);
    const std::string theError = Save(*theGroupE.GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRMOStepGroup::MSG_LOOP)) << theError;
}

TEST_F(StepGroupTest, ALinkThatClosesNoLoopIsSavedWithItsGroup)
{
    StoreGroup(G1, {STEP_A});
    StoreGroup(G2, {StepID(OTHER_MO, B)});
    StoreGroup(G3, {STEP_E});
    StoreGroupLink(760001, G1, G2);
    const MCEnvelope<BRMOStepGroup> theGroupE = LoadGroup(G3);
    AddGroupLink(*theGroupE.GetPtr(), G1, G3);
    ASSERT_EQ(Save(*theGroupE.GetPtr()), "");
    EXPECT_EQ(Count("M_MOSTEPGROUPSP", "MOSTEPGROUPPREDID = 760001 AND MOSTEPGROUPSUCCID = 760003"), "1\n");
}

// A stored link that the group's list changes is written with the group.
TEST_F(StepGroupTest, AStoredLinkChangedThroughItsGroupIsWritten)
{
    StoreGroup(G1, {STEP_A});
    StoreGroup(G2, {StepID(OTHER_MO, B)});
    StoreGroup(G3, {STEP_E});
    StoreGroupLink(760001, G1, G2);
    const MCEnvelope<BRMOStepGroup> theGroupE = LoadGroup(G1);
    MCEnvelope<BRAPIObj> theLinkE;
    ASSERT_TRUE(theGroupE->BRVectorFindElement(theLinkE, BRMOStepGroup::LINK_LIST, "MOStepGroupSPID", "760001"));
    ASSERT_TRUE(theLinkE->SetFieldValueAsString("MOStepGroupSuccID", Text(G3).c_str()));
    ASSERT_EQ(Save(*theGroupE.GetPtr()), "");
    EXPECT_EQ(Count("M_MOSTEPGROUPSP", "MOSTEPGROUPSPID = 760001 AND MOSTEPGROUPPREDID = 760001"
                                      " AND MOSTEPGROUPSUCCID = 760003"),
              "1\n");
}

// G1 holds B of the MO and precedes G2, which holds A, upstream of B.
TEST_F(StepGroupTest, LinkedGroupsAgainstTheRoutingAreRefusedFromEitherSide)
{
    StoreGroup(G1, {STEP_B});
    StoreGroup(G2, {STEP_A});
    StoreGroupLink(760001, G1, G2);
    const std::string theFromPredecessor = Save(*LoadGroup(G1).GetPtr());
    EXPECT_TRUE(HasMessage(theFromPredecessor.c_str(), BRMOStepGroup::MSG_LINKED_GROUP_AGAINST_ROUTING))
        << theFromPredecessor;
    EXPECT_NE(theFromPredecessor.find("MO-1-20 of group SG-760001"), std::string::npos) << theFromPredecessor;
    EXPECT_NE(theFromPredecessor.find("linked group SG-760002"), std::string::npos) << theFromPredecessor;
    const std::string theFromSuccessor = Save(*LoadGroup(G2).GetPtr());
    EXPECT_TRUE(HasMessage(theFromSuccessor.c_str(), BRMOStepGroup::MSG_LINKED_GROUP_AGAINST_ROUTING))
        << theFromSuccessor;
    EXPECT_NE(theFromSuccessor.find("MO-1-10 of group SG-760002"), std::string::npos) << theFromSuccessor;
    EXPECT_NE(theFromSuccessor.find("linked group SG-760001"), std::string::npos) << theFromSuccessor;
}

// A successor group is not held against its own steps: E and A of one MO in
// one group of no order of its own are no contradiction.
TEST_F(StepGroupTest, AGroupIsNeverHeldAgainstItsOwnSteps)
{
    StoreGroup(G1, {StepID(OTHER_MO, A)});
    StoreGroup(G2, {STEP_E, STEP_A});
    StoreGroupLink(760001, G1, G2);
    EXPECT_EQ(Save(*LoadGroup(G2).GetPtr()), "");
    EXPECT_EQ(Save(*LoadGroup(G1).GetPtr()), "");
}

// B of the MO consumes OIL that C of the other MO makes under a firm
// allocation: C cannot follow B in a sequence, nor in a successor group; the
// allocation the other way is no contradiction.
TEST_F(StepGroupTest, AFirmAllocationAgainstTheOrderOfTheGroupIsRefused)
{
    const std::string theOtherC = Text(StepID(OTHER_MO, C));
    Rows("INSERT INTO M_TRANSACTION (TRANSACTIONID, MOID, MOSTEPID, ITEMID, QTY, TRANSACTIONTYPE, TRANSACTIONDATE)"
         " VALUES (760901, 760001, 760102, 760003, 5, 5, '2026-02-03 08:00:00'),"
         " (760902, 760002, " + theOtherC + ", 760003, 5, 7, '2026-02-02 16:30:00');"
         "INSERT INTO M_FIRMALLOCATION (FIRMALLOCID, PRODUCTIONID, CONSUMPTIONID, QTY, FIRMALLOCTYPE) VALUES"
         " (760901, 760902, 760901, 5, 0)");
    StoreGroup(G1, {STEP_B, StepID(OTHER_MO, C)}, BRMOStepGroup::TYPE_SEQUENCE);
    const std::string theError = Save(*LoadGroup(G1).GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRMOStepGroup::MSG_SEQUENCE_AGAINST_ALLOCATION)) << theError;
    EXPECT_NE(theError.find("To consume of 2026/02/03 08:00:00, item OIL"), std::string::npos) << theError;
    EXPECT_NE(theError.find("To produce of 2026/02/02 16:30:00, item OIL"), std::string::npos) << theError;

    StoreGroup(G2, {StepID(OTHER_MO, C)}, BRMOStepGroup::TYPE_SEQUENCE);
    StoreGroup(G3, {STEP_B}, BRMOStepGroup::TYPE_SEQUENCE);
    StoreGroupLink(760001, G3, G2);
    const std::string theLinked = Save(*LoadGroup(G3).GetPtr());
    EXPECT_TRUE(HasMessage(theLinked.c_str(), BRMOStepGroup::MSG_SEQUENCE_AGAINST_ALLOCATION)) << theLinked;

    const MCEnvelope<BRMOStepGroup> theReversedE = LoadGroup(G1);
    SetMembers(*theReversedE.GetPtr(), {StepID(OTHER_MO, C), STEP_B});
    EXPECT_EQ(Save(*theReversedE.GetPtr()), "");
}

// A loop in the stored routing ends the walk over it.
TEST_F(StepGroupTest, ALoopInTheStoredRoutingEndsTheWalk)
{
    Rows("INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
         " (760099, 760001, 760005, 760001)");
    StoreGroup(G1, {STEP_B, STEP_C});
    EXPECT_EQ(Save(*LoadGroup(G1).GetPtr()), "");
}

} // namespace
