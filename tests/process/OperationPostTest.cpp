// What an operation's save writes beside its row (team links and default
// setups as a whole, reject values of the block rows that use them), what it
// clears by the operation type, and which changes the blocks that use the
// operation refuse.
#include "OperationFixture.h"

#include "BRClientContext.h"
#include "BRObjectMgr.h"
#include "ClientContextScope.h"
#include "DefaultSetups.h"
#include "QualTeamListLink.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Shared by the plain tests here and, as a base, by the two parameterized ones.
class OperationPostTest : public OperationTest {
protected:
    // The condition that picks an operation's rows, in M_OPERATION as well as in the tables that
    // link to it.
    std::string Of(const BROperation& prmOperation) { return "OPERATIONID = " + IdText(prmOperation.GetID()); }
    // Takes the operation out of the session's cache before asking for it by id. Without that step
    // GetByID could hand back the object the test has just saved, and the lists would show what
    // was in memory instead of what was stored.
    MCEnvelope<BROperation> Reread(const SQLNullableLong& prmID)
    {
        Session()->Commit();
        BRBaseObj::GetCacheMgr(Session())->RemoveObject(BRObjectType(BROperation::OBJECT_NAME), prmID.Value());
        return BROperation::GetByID(prmID, Session());
    }
};

TEST_F(OperationPostTest, ANewOperationWritesItsTeamLinksAndDefaultSetups)
{
    MCEnvelope<BROperation> theOperationE = NewOperation("OPTPOST1", BROperation::OPR_STANDARD);
    // The last argument is the capacity, 0 here, which the query below expects to find stored as
    // 1.
    ASSERT_TRUE(theOperationE->BRVectorAddElement("QualTeamList", NewTeamLink(HANDS, 5, 60, 0, 0)));
    ASSERT_TRUE(theOperationE->BRVectorAddElement("DefaultSetupsList", NewDefaultSetup(RED)));
    ASSERT_TRUE(theOperationE->BRVectorAddElement("DefaultSetupsList", NewDefaultSetup(LARGE)));
    ASSERT_TRUE(Posted(*theOperationE.GetPtr())) << ErrorText(*theOperationE.GetPtr());
    EXPECT_EQ(Rows("SELECT QUALIFIEDTEAMID, PRODRATEQTY, PRODRATEDURATION, CAPACITYUSED FROM M_QUALTEAMLIST WHERE "
                   + Of(*theOperationE.GetPtr())),
              "743002|5|60|1\n")
        << "a capacity of 0 is stored as 1";
    EXPECT_EQ(Rows("SELECT SETUPID FROM M_DEFAULTSETUPS WHERE " + Of(*theOperationE.GetPtr()) + " ORDER BY SETUPID"),
              "743001\n743003\n");

    const MCEnvelope<BROperation> theReadE = Reread(theOperationE->GetID());
    // Starts at -1, so a count that was not written cannot pass for a result.
    int theCount = -1;
    ASSERT_TRUE(theReadE->BRVectorGetElementCount("DefaultSetupsList", theCount));
    EXPECT_EQ(theCount, 2);
    ASSERT_TRUE(theReadE->BRVectorGetElementCount("QualTeamList", theCount));
    EXPECT_EQ(theCount, 1);
    MCEnvelope<BRAPIObj> theLinkE;
    ASSERT_TRUE(theReadE->BRVectorGetElement(theLinkE, "QualTeamList", 0));
    char theText[32] = {};
    ASSERT_TRUE(theLinkE->GetFieldValueAsString("OperationId", theText, sizeof theText));
    // The link was built without an operation id, so the id read back here was filled in by the
    // save.
    EXPECT_EQ(std::string(theText), IdText(theOperationE->GetID()));
}

// Covers both states of the lists: empty on an operation not yet saved, and loaded from the rows
// on a stored one. The second save must then leave just the lists as they stand in memory, with
// removed elements gone and untouched ones kept.
TEST_F(OperationPostTest, ANewOperationReadsNoListsAndAStoredOneRewritesThemAsAWhole)
{
    MCEnvelope<BROperation> theNewE = NewOperation("OPTPOST2", BROperation::OPR_STANDARD);
    int theCount = -1;
    ASSERT_TRUE(theNewE->BRVectorGetElementCount("DefaultSetupsList", theCount));
    EXPECT_EQ(theCount, 0);
    ASSERT_TRUE(theNewE->BRVectorAddElement("DefaultSetupsList", NewDefaultSetup(RED)));
    ASSERT_TRUE(theNewE->BRVectorAddElement("QualTeamList", NewTeamLink(HANDS, 5, 60)));
    ASSERT_TRUE(Posted(*theNewE.GetPtr())) << ErrorText(*theNewE.GetPtr());

    MCEnvelope<BROperation> theOperationE = Reread(theNewE->GetID());
    // Element 0 is RED, the sole default setup stored. BLUE is of the same class, so the save
    // passes just because RED is gone from the list first.
    ASSERT_TRUE(theOperationE->BRVectorDeleteElement("DefaultSetupsList", 0));
    ASSERT_TRUE(theOperationE->BRVectorAddElement("DefaultSetupsList", NewDefaultSetup(BLUE)));
    // The HANDS link is not touched on the reread operation. That it is still there after the
    // save, next to PRESSERS, shows that adding an element does not replace the stored links.
    ASSERT_TRUE(theOperationE->BRVectorAddElement("QualTeamList", NewTeamLink(PRESSERS, 7, 30)));
    ASSERT_TRUE(Posted(*theOperationE.GetPtr())) << ErrorText(*theOperationE.GetPtr());
    EXPECT_EQ(Rows("SELECT SETUPID FROM M_DEFAULTSETUPS WHERE " + Of(*theOperationE.GetPtr())), "743002\n");
    EXPECT_EQ(Rows("SELECT QUALIFIEDTEAMID FROM M_QUALTEAMLIST WHERE " + Of(*theOperationE.GetPtr())
                   + " ORDER BY QUALIFIEDTEAMID"),
              "743001\n743002\n");
}

// Values the type leaves without meaning.

struct TypeSwitchCase {
    // Also becomes the last part of the test's name, so it must be unique in the list and made of
    // letters, digits or underscores.
    const char* itsNameP;
    std::int32_t itsFrom;
    std::int32_t itsTo;
    // Written as Rows returns a row, with the columns parted by a bar; the test adds the line end.
    const char* itsStored; // STDRATEQTY|STDRATEDURATION|FIXEDDURATION|TRANSFERLOTQTY
    const char* itsLink;   // PRODRATEQTY|PRODRATEDURATION|FIXEDDURATION|SETUPDURATION
};

// GoogleTest finds this overload by the argument's type and prints the name; otherwise it would
// dump the bytes of the struct.
void PrintTo(const TypeSwitchCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class OperationTypeSwitchTest : public OperationPostTest, public ::testing::WithParamInterface<TypeSwitchCase> {};

// Saves the operation under its first type with every value filled in, then changes the type, adds
// a team link and saves again. From duration to standard, the rate of 10 in 3600 seconds stays
// while the fixed duration of 300 and the transfer lot of 1 become 0.
TEST_P(OperationTypeSwitchTest, TheNewTypeClearsWhatItDoesNotUse)
{
    const TypeSwitchCase& theCase = GetParam();
    MCEnvelope<BROperation> theOperationE = NewOperation("OPTTYPE", theCase.itsFrom);
    BROperationStruct& theRecord = theOperationE->Record();
    // NewOperation fills in just what the type needs. Setting all of them makes sure that a 0
    // found later was cleared by the save and was not there from the start.
    theRecord.StdRateQty = 10;
    theRecord.StdRateDuration = 3600;
    theRecord.FixedDuration = 300;
    theRecord.TransferLotQty = 1;
    ASSERT_TRUE(Posted(*theOperationE.GetPtr())) << ErrorText(*theOperationE.GetPtr());
    theOperationE->Record().OprType = theCase.itsTo;
    // The link has a rate of 5 in 60 seconds and a fixed duration of 90, so whichever part the new
    // type has no use for is there to be cleared.
    ASSERT_TRUE(theOperationE->BRVectorAddElement("QualTeamList", NewTeamLink(HANDS, 5, 60, 90)));
    ASSERT_TRUE(Posted(*theOperationE.GetPtr())) << ErrorText(*theOperationE.GetPtr());
    EXPECT_EQ(Rows("SELECT STDRATEQTY, STDRATEDURATION, FIXEDDURATION, TRANSFERLOTQTY FROM M_OPERATION WHERE "
                   + Of(*theOperationE.GetPtr())),
              std::string(theCase.itsStored) + "\n");
    EXPECT_EQ(Rows("SELECT PRODRATEQTY, PRODRATEDURATION, FIXEDDURATION, SETUPDURATION FROM M_QUALTEAMLIST WHERE "
                   + Of(*theOperationE.GetPtr())),
              std::string(theCase.itsLink) + "\n");
}

// The last case keeps the type: the operation's own fixed duration of 300 and transfer lot of 1
// survive, so those are cleared on a change of type, not on each save. The link's 90 still becomes
// 0, so links are cleared by the current type even when it has not changed. SETUPDURATION is 0
// throughout, as NewTeamLink does not set it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperationTypeSwitchTest,
    ::testing::Values(TypeSwitchCase{"DurationToStandard", BROperation::OPR_DURATION, BROperation::OPR_STANDARD,
                                     "10|3600|0|0", "5|60|0|0"},
                      TypeSwitchCase{"StandardToDuration", BROperation::OPR_STANDARD, BROperation::OPR_DURATION,
                                     "0|0|300|0", "0|0|90|0"},
                      TypeSwitchCase{"StandardStaysStandard", BROperation::OPR_STANDARD, BROperation::OPR_STANDARD,
                                     "10|3600|300|1", "5|60|0|0"}),
    [](const ::testing::TestParamInfo<TypeSwitchCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

// Both blocks get the same row except for the flag USEOPRREJECTS. After the save the row of MIX
// has the operation's 1.25 and 3, and the row of BAKE keeps 1.5 and 2.
TEST_F(OperationPostTest, ChangedRejectValuesReachOnlyTheBlockRowsThatUseThem)
{
    MCEnvelope<BROperation> theOperationE = NewOperation("OPTREJECT", BROperation::OPR_STANDARD);
    ASSERT_TRUE(Posted(*theOperationE.GetPtr())) << ErrorText(*theOperationE.GetPtr());
    OfferOnBlock(*theOperationE.GetPtr(), MIX, true);
    OfferOnBlock(*theOperationE.GetPtr(), BAKE, false);
    theOperationE->Record().RejectMultiplier = 1.25;
    theOperationE->Record().RejectConstant = 3;
    ASSERT_TRUE(Posted(*theOperationE.GetPtr())) << ErrorText(*theOperationE.GetPtr());
    // The values are multiplied by 100 and cast to integers, so 1.25 reads as 125 and the
    // comparison does not depend on how the database prints fractions.
    EXPECT_EQ(Rows("SELECT OPERATIONBLOCKID, CAST(REJECTMULTIPLIER * 100 AS INTEGER), CAST(REJECTCONSTANT * 100 AS"
                   " INTEGER) FROM M_OPRBLKOPR WHERE " + Of(*theOperationE.GetPtr()) + " ORDER BY OPERATIONBLOCKID"),
              "700001|125|300\n700002|150|200\n");
}

TEST_F(OperationPostTest, TheImportToolGivesABatchingOperationTheCapacityOfItsLastTeam)
{
    // Must stay in scope until the post, which is where the client context makes the difference.
    const ClientContextScope theImport(BRClientContext::IMPORT_TOOL);
    MCEnvelope<BROperation> theOperationE = NewOperation("OPTCAPACITY", BROperation::OPR_SYNCH_BATCHING);
    // The added team has the same times as the PRESSERS link, 4 in 600 seconds, since other times
    // would be refused while MOD_TeamCapacity is 0. The capacities are 1 for PRESSERS and 6 for
    // OVENS, so the stored 6 comes from the link added last.
    ASSERT_TRUE(theOperationE->BRVectorAddElement("QualTeamList", NewTeamLink(OVENS, 4, 600, 0, 6)));
    ASSERT_TRUE(Posted(*theOperationE.GetPtr())) << ErrorText(*theOperationE.GetPtr());
    EXPECT_EQ(Rows("SELECT CAPACITYUSED FROM M_OPERATION WHERE " + Of(*theOperationE.GetPtr())), "6\n");
}

// The same operation as in the test before, but with MOD_TeamCapacity at 1. The capacity of 6 then
// stays with the team link, and the operation keeps the 1 it was created with.
TEST_F(OperationPostTest, WithItsOwnTeamCapacitiesTheImportToolKeepsTheOperationsCapacity)
{
    SetSysParam(SysParamNumber("MOD_TeamCapacity"), 1);
    const ClientContextScope theImport(BRClientContext::IMPORT_TOOL);
    MCEnvelope<BROperation> theOperationE = NewOperation("OPTCAPACITY", BROperation::OPR_SYNCH_BATCHING);
    ASSERT_TRUE(theOperationE->BRVectorAddElement("QualTeamList", NewTeamLink(OVENS, 4, 600, 0, 6)));
    ASSERT_TRUE(Posted(*theOperationE.GetPtr())) << ErrorText(*theOperationE.GetPtr());
    EXPECT_EQ(Rows("SELECT CAPACITYUSED FROM M_OPERATION WHERE " + Of(*theOperationE.GetPtr())), "1\n");
}

// Changes that the blocks using the operation refuse.

enum class BlockPlace { ALTERNATIVE_ROUTE, INDIVISIBLE_GROUP };

// One change to a saved operation, together with the place of the block that uses it.
struct BlockChangeCase {
    const char* itsNameP;
    BlockPlace itsPlace;
    // A plain function pointer, so the lambdas in the list must not capture anything.
    void (*itsChangeP)(BROperationStruct& prmRecord);
    int itsMessage; // 0: saved
};

void PrintTo(const BlockChangeCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class OperationBlockChangeTest : public OperationPostTest, public ::testing::WithParamInterface<BlockChangeCase> {};

// The operation is saved and put on the block MIX first, and the block is then moved into a route
// or a group by SQL. Just the second save, with the change, meets the rule under test.
TEST_P(OperationBlockChangeTest, AChangeIsRefusedWhereTheBlockLies)
{
    const BlockChangeCase& theCase = GetParam();
    MCEnvelope<BROperation> theOperationE = NewOperation("OPTBLOCK", BROperation::OPR_STANDARD);
    // With a machine team and no saved setup the operation already meets the rules for batching. A
    // change to that type can then be refused just because of the block.
    ASSERT_TRUE(theOperationE->BRVectorAddElement("QualTeamList", NewTeamLink(PRESSERS, 4, 600)));
    theOperationE->Record().SaveSetup = 0;
    ASSERT_TRUE(Posted(*theOperationE.GetPtr())) << ErrorText(*theOperationE.GetPtr());
    OfferOnBlock(*theOperationE.GetPtr(), MIX, true);
    // Block 700001 is MIX, the one the operation was offered on. The group comes before the route
    // and the route before the update, as each refers to the row before it.
    if (theCase.itsPlace == BlockPlace::ALTERNATIVE_ROUTE)
        Rows("INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES (743001, 700001, 'A', 0);"
             "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE)"
             " VALUES (743001, 743001, 1, 1);"
             "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 743001 WHERE OPERATIONBLOCKID = 700001");
    else
        Rows("INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (743001, 700001);"
             "UPDATE M_OPERATIONBLOCK SET INDVISOPRBLKID = 743001 WHERE OPERATIONBLOCKID = 700001");
    theCase.itsChangeP(theOperationE->Record());
    const bool thePosted = Posted(*theOperationE.GetPtr());
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(*theOperationE.GetPtr());
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(*theOperationE.GetPtr(), theCase.itsMessage)) << ErrorText(*theOperationE.GetPtr());
    // BAKING is in neither the operation's code nor the changed values, so the message must have
    // taken it from the process side.
    EXPECT_NE(ErrorText(*theOperationE.GetPtr()).find("BAKING"), std::string::npos) << ErrorText(*theOperationE.GetPtr());
    // The stored row must still have the standard type, 0, and one lot, although the record in
    // memory keeps the refused change.
    EXPECT_EQ(Rows("SELECT OPRTYPE, NUMBEROFLOTS FROM M_OPERATION WHERE " + Of(*theOperationE.GetPtr())), "0|1\n");
}

// The place decides as much as the change: batching is refused with 213029 on an alternative route
// but saved in an indivisible group. Splitting into lots is refused in both, by number of lots on
// the route and by quantity for each lot in the group. A new description is saved even on a route,
// so being used by such a block does not lock the operation as a whole.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperationBlockChangeTest,
    ::testing::Values(
        BlockChangeCase{"BatchingOnAnAlternativeRoute", BlockPlace::ALTERNATIVE_ROUTE,
                        [](BROperationStruct& prmRecord) { prmRecord.OprType = BROperation::OPR_SYNCH_BATCHING; },
                        213029},
        BlockChangeCase{"LotsOnAnAlternativeRoute", BlockPlace::ALTERNATIVE_ROUTE,
                        [](BROperationStruct& prmRecord) { prmRecord.NumberOfLots = 2; }, 213030},
        BlockChangeCase{"LotsInAnIndivisibleGroup", BlockPlace::INDIVISIBLE_GROUP,
                        [](BROperationStruct& prmRecord) { prmRecord.QtyEachLot = 5; }, 213045},
        BlockChangeCase{"BatchingInAnIndivisibleGroup", BlockPlace::INDIVISIBLE_GROUP,
                        [](BROperationStruct& prmRecord) { prmRecord.OprType = BROperation::OPR_SYNCH_BATCHING; }, 0},
        BlockChangeCase{"DescriptionOnAnAlternativeRoute", BlockPlace::ALTERNATIVE_ROUTE,
                        [](BROperationStruct& prmRecord) { prmRecord.Description[0] = 'x'; }, 0}),
    [](const ::testing::TestParamInfo<BlockChangeCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

} // namespace
