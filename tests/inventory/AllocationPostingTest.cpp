// What the posts and deletes of firm and temporary allocations carry into
// their transactions: the pegged quantity on both sides, a release kept for
// the consumption when it is a follow-up, the temporary allocations a growing
// firm peg supersedes, and a temporary allocation cut down to what is free.
#include "AllocationFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <type_traits>

namespace {

using namespace AllocationTypes;

using FirmAllocationTest = AllocationTest;

TEST_F(FirmAllocationTest, APegMustFitWhatTheProductionHasFreeAndMovesBothCounters)
{
    const MCEnvelope<BRTransaction> theProductionE = Planned(TO_RECEIVE, 10);
    const MCEnvelope<BRTransaction> theFirstE = Planned(TO_DELIVER, 8);
    const MCEnvelope<BRTransaction> theSecondE = Planned(TO_DELIVER, 10);
    PostAllocation(NewFirm(theProductionE, theFirstE, 8));
    // The first peg has taken 8 of the 10, so 2 are free and 5 must be refused.
    const MCEnvelope<BRFirmAllocation> thePegE = NewFirm(theProductionE, theSecondE, 5);
    EXPECT_FALSE(thePegE->Post(0));
    EXPECT_TRUE(HasMessage(*thePegE.GetPtr(), BRFirmAllocation::MSG_MORE_THAN_FREE)) << ErrorText(*thePegE.GetPtr());

    // Raised through the object that GetByID gives, because the first peg has changed the stored
    // transaction since theProductionE was posted. The new quantity is 8 + 5, exactly what both
    // pegs need, so the limit itself is allowed.
    const MCEnvelope<BRTransaction> theRaisedE = BRTransaction::GetByID(theProductionE->GetID(), Session());
    theRaisedE->Record().Qty = 13;
    Post(theRaisedE);
    // The same object that was refused is posted again: a failed post leaves it usable.
    PostAllocation(thePegE);
    // The production adds up both pegs, while each consumption counts only its own.
    EXPECT_DOUBLE_EQ(StoredTrnQty(theProductionE, "FIRMALLOCATIONQTY"), 13);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theSecondE, "FIRMALLOCATIONQTY"), 5);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theFirstE, "FIRMALLOCATIONQTY"), 8);
}

// A changed allocation counts its own stored share as free: a firm one is
// checked so (from 4 to 6 on transactions of 6 passes), a temporary one cut so
// (from 5 to 9 when each side has 2 more free stores 7); the difference
// reaches both transactions.
class ChangedAllocationTest : public AllocationTest {
protected:
    // Posts one allocation with the first quantity and then the same object with the second, so
    // the second post is a change and not a new row. It is the only allocation of both
    // transactions, which is why the row and the two counters must end at one value. The counter
    // column has to be the one that belongs to A.
    template <class A>
    void Change(double prmTransactionQty, double prmFrom, double prmTo, double prmStored, const char* prmCounterP)
    {
        const MCEnvelope<BRTransaction> theProductionE = Planned(TO_RECEIVE, prmTransactionQty);
        const MCEnvelope<BRTransaction> theConsumptionE = Planned(TO_DELIVER, prmTransactionQty);
        const MCEnvelope<A> theAllocationE = NewAllocation<A>(theProductionE, theConsumptionE, prmFrom);
        PostAllocation(theAllocationE);
        theAllocationE->SetQty(prmTo);
        // Adding the whole new quantity to the counters instead of the difference would show at
        // once: going from 4 to 6 would leave 10 there.
        PostAllocation(theAllocationE);
        EXPECT_DOUBLE_EQ(StoredQty(theAllocationE), prmStored);
        EXPECT_DOUBLE_EQ(StoredTrnQty(theProductionE, prmCounterP), prmStored);
        EXPECT_DOUBLE_EQ(StoredTrnQty(theConsumptionE, prmCounterP), prmStored);
    }
};

TEST_F(ChangedAllocationTest, AFirmAllocationIsCheckedWithItsOwnShareFree)
{
    // Were its own 4 not counted as free, only 2 of the 6 would be left and the change would be
    // refused.
    Change<BRFirmAllocation>(6, 4, 6, 6, "FIRMALLOCATIONQTY");
}

TEST_F(ChangedAllocationTest, ATemporaryAllocationIsCutToItsOwnShareAndWhatIsFree)
{
    Change<BRTempAllocation>(7, 5, 9, 7, "TEMPALLOCATIONQTY");
}

struct ReleaseCase {
    const char* itsNameP;
    bool itsFollowUp;
    // What the consumption holds against stock on hand afterwards.
    double itsInvAllocQty;
};

void PrintTo(const ReleaseCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// Both cases delete an allocation of 5. As a follow-up its quantity moves to the consumption's
// counter against stock; otherwise it is dropped and that counter stays 0.
const ReleaseCase theReleaseCases[] = {
    {"AsFollowUpKeptForTheConsumption", true, 5},
    {"OtherwiseReleased", false, 0},
};

// AllocationTest is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class AllocationReleaseTest : public AllocationTest, public ::testing::WithParamInterface<ReleaseCase> {
protected:
    // The first column is read on both transactions, the second on the consumption alone. Both
    // must be the firm or the temporary ones to suit A.
    template <class A> void Release(const ReleaseCase& prmCase, const char* prmCounterP, const char* prmInvCounterP)
    {
        const MCEnvelope<BRTransaction> theProductionE = Planned(TO_RECEIVE, 10);
        const MCEnvelope<BRTransaction> theConsumptionE = Planned(TO_DELIVER, 10);
        const MCEnvelope<A> theAllocationE = NewAllocation<A>(theProductionE, theConsumptionE, 5);
        PostAllocation(theAllocationE);
        theAllocationE->SetFollowUp(prmCase.itsFollowUp);
        // The delete stays uncommitted within this scope, so the mark can be looked at in between;
        // the stored quantities are read only after the commit.
        DBTransaction theScope(Session());
        theAllocationE->InternalDelete(false);
        // The mark lasts while the consumption is held in the session.
        const bool theMarked = prmCase.itsFollowUp && std::is_same_v<A, BRFirmAllocation>;
        // Only a firm allocation released as a follow-up is expected to leave the mark. A
        // temporary one hands its quantity over without it.
        EXPECT_EQ(BRTransaction::GetByID(theConsumptionE->GetID(), Session())->IsAllocationUpdate(), theMarked);
        // A failure here ends just this helper: the checks below are skipped, and control returns
        // to the test that called it.
        ASSERT_TRUE(theScope.Commit());
        EXPECT_DOUBLE_EQ(StoredQty(theAllocationE), GONE);
        EXPECT_DOUBLE_EQ(StoredTrnQty(theProductionE, prmCounterP), 0);
        EXPECT_DOUBLE_EQ(StoredTrnQty(theConsumptionE, prmCounterP), 0);
        EXPECT_DOUBLE_EQ(StoredTrnQty(theConsumptionE, prmInvCounterP), prmCase.itsInvAllocQty);
    }
};

TEST_P(AllocationReleaseTest, AFirmAllocationDeleted)
{
    Release<BRFirmAllocation>(GetParam(), "FIRMALLOCATIONQTY", "INVFIRMALLOCQTY");
}

TEST_P(AllocationReleaseTest, ATemporaryAllocationDeleted)
{
    Release<BRTempAllocation>(GetParam(), "TEMPALLOCATIONQTY", "INVTEMPALLOCQTY");
}

INSTANTIATE_TEST_SUITE_P(Cases, AllocationReleaseTest, ::testing::ValuesIn(theReleaseCases),
                         [](const ::testing::TestParamInfo<ReleaseCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

// A new firm peg of 10 where a temporary allocation of 12 joins the same
// pair: that one is cut to 2, the production's other one stays.
TEST_F(FirmAllocationTest, APegTakesTheTemporaryAllocationOfTheSamePairFirst)
{
    const MCEnvelope<BRTransaction> theProductionE = Planned(TO_RECEIVE, 20);
    const MCEnvelope<BRTransaction> theConsumptionE = Planned(TO_DELIVER, 12);
    const MCEnvelope<BRTransaction> theOtherE = Planned(TO_DELIVER, 5);
    const MCEnvelope<BRTempAllocation> theSamePairE = NewTemp(theProductionE, theConsumptionE, 12);
    const MCEnvelope<BRTempAllocation> theOtherTempE = NewTemp(theProductionE, theOtherE, 3);
    PostAllocation(theSamePairE);
    PostAllocation(theOtherTempE);
    // Of the production's 20, 15 are held by temporary allocations, which leaves 5, yet the peg of
    // 10 passes: temporary allocations do not count against a firm one but give way to it.
    PostAllocation(NewFirm(theProductionE, theConsumptionE, 10));
    EXPECT_DOUBLE_EQ(StoredQty(theSamePairE), 2);
    EXPECT_DOUBLE_EQ(StoredQty(theOtherTempE), 3);
    // Down from 15 by the 10 that the peg took: 2 of the same pair and the untouched 3.
    EXPECT_DOUBLE_EQ(StoredTrnQty(theProductionE, "TEMPALLOCATIONQTY"), 5);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theConsumptionE, "TEMPALLOCATIONQTY"), 2);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theProductionE, "FIRMALLOCATIONQTY"), 10);
}

// Without one between the pair, the peg of 10 takes it from the production's
// temporary allocations (3 and 5), then, again, from the consumption's (8),
// and what is left from the consumption's InvTempAllocQty (4).
TEST_F(FirmAllocationTest, APegTakesTheTemporaryAllocationsOfBothSides)
{
    const MCEnvelope<BRTransaction> theProductionE = Planned(TO_RECEIVE, 20);
    // Not made with Planned, which posts at once: the quantity against stock has to be in the
    // record before the post, and so the order line is set here as well.
    MCEnvelope<BRTransaction> theConsumptionE = NewTransaction(TO_DELIVER, 20);
    theConsumptionE->Record().COLineItemID = 800001;
    theConsumptionE->Record().InvTempAllocQty = 4;
    Post(theConsumptionE);
    const MCEnvelope<BRTransaction> theOtherSupplyE = Planned(TO_RECEIVE, 10);
    const MCEnvelope<BRTransaction> theOtherDemandE = Planned(TO_DELIVER, 10);
    // None of these joins the production to the consumption: two hang on the production and one on
    // the consumption, each with a transaction outside the peg at its other end.
    const MCEnvelope<BRTempAllocation> theTemps[] = {NewTemp(theProductionE, theOtherDemandE, 3),
                                                     NewTemp(theProductionE, theOtherDemandE, 5),
                                                     NewTemp(theOtherSupplyE, theConsumptionE, 8)};
    for (const MCEnvelope<BRTempAllocation>& theTempE : theTemps)
        PostAllocation(theTempE);
    PostAllocation(NewFirm(theProductionE, theConsumptionE, 10));
    for (const MCEnvelope<BRTempAllocation>& theTempE : theTemps)
        EXPECT_DOUBLE_EQ(StoredQty(theTempE), GONE);
    // Each side is relieved of up to the full 10 by itself. On the production 3 + 5 are used up;
    // on the consumption the 8 go first, and the missing 2 come off the 4 against stock, leaving
    // 2.
    EXPECT_DOUBLE_EQ(StoredTrnQty(theConsumptionE, "INVTEMPALLOCQTY"), 2);
    // The transactions at the other ends have no part in the peg, but their counters must fall
    // with the allocations they lose.
    EXPECT_DOUBLE_EQ(StoredTrnQty(theOtherDemandE, "TEMPALLOCATIONQTY"), 0);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theOtherSupplyE, "TEMPALLOCATIONQTY"), 0);
}

TEST_F(FirmAllocationTest, ALinkedMOPegMarksItsProductionAsALinkedSubAssembly)
{
    for (const std::int32_t theType : {BRFirmAllocation::MADE_TO_ORDER, BRFirmAllocation::LINKED_MO}) {
        // A new production for each type, so that a mark set by one round cannot be seen in the
        // other.
        const MCEnvelope<BRTransaction> theProductionE = Planned(TO_RECEIVE, 10);
        PostAllocation(NewFirm(theProductionE, Planned(TO_DELIVER, 10), 4, theType));
        EXPECT_DOUBLE_EQ(StoredTrnQty(theProductionE, "LINKEDSUBASSEMBLY"),
                         theType == BRFirmAllocation::LINKED_MO ? 1 : 0)
            << "type " << theType;
    }
}

// A temporary allocation larger than a side has free is cut down silently.
struct ClampCase {
    const char* itsNameP;
    double itsConsumptionQty;
    // Already held by the consumption against stock.
    double itsConsumptionInvAlloc;
    // The quantity asked for, and below it the one expected in the row and in the counters of both
    // sides.
    double itsQty;
    double itsStored;
};

void PrintTo(const ClampCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// The production of 20 is large enough not to matter, so the consumption decides: 10 leaves the 8
// alone, 5 cuts it to 5, and 10 with 10 already held against stock leaves 0. In the last case the
// row still exists with a quantity of 0; it is neither refused nor removed.
const ClampCase theClampCases[] = {
    {"FitsAsGiven", 10, 0, 8, 8},
    {"CutToTheConsumptionsFreeFive", 5, 0, 8, 5},
    {"NothingFreeStoresZero", 10, 10, 8, 0},
};

class TempAllocationClampTest : public AllocationTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(TempAllocationClampTest, IsStoredWithWhatBothSidesHaveFree)
{
    const ClampCase& theCase = GetParam();
    const MCEnvelope<BRTransaction> theProductionE = Planned(TO_RECEIVE, 20);
    MCEnvelope<BRTransaction> theConsumptionE = NewTransaction(TO_DELIVER, theCase.itsConsumptionQty);
    theConsumptionE->Record().COLineItemID = 800001;
    // Firm stock held by the consumption also reduces what a temporary allocation may take. It
    // must be set before the post, which rules out Planned here.
    theConsumptionE->Record().InvFirmAllocQty = theCase.itsConsumptionInvAlloc;
    Post(theConsumptionE);
    const MCEnvelope<BRTempAllocation> theTempE = NewTemp(theProductionE, theConsumptionE, theCase.itsQty);
    // The post must succeed even when the quantity is cut, so a caller learns of the cut only from
    // the stored quantity.
    PostAllocation(theTempE);
    EXPECT_DOUBLE_EQ(StoredQty(theTempE), theCase.itsStored);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theProductionE, "TEMPALLOCATIONQTY"), theCase.itsStored);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theConsumptionE, "TEMPALLOCATIONQTY"), theCase.itsStored);
}

INSTANTIATE_TEST_SUITE_P(Cases, TempAllocationClampTest, ::testing::ValuesIn(theClampCases),
                         [](const ::testing::TestParamInfo<ClampCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

// A deleted planned transaction takes its allocations along; the other side
// gives them up, into its stock allocation when the delete is allocation
// bookkeeping.
struct GoneCase {
    const char* itsNameP;
    // Selects the transaction to delete; the quantities below are then read from the one that is
    // kept.
    bool itsDeleteTheProduction;
    bool itsAllocationUpdate;
    // What the consumption then holds against stock, firm and temporary.
    double itsInvFirmAllocQty;
    double itsInvTempAllocQty;
};

void PrintTo(const GoneCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// A firm allocation of 4 and a temporary one of 3 join the same pair. Just the last case turns
// them into holdings against stock, 4 and 3. In the first case the production is the one kept, and
// its own stock counters must stay 0.
const GoneCase theGoneCases[] = {
    {"TheConsumption", false, false, 0, 0},
    {"TheProduction", true, false, 0, 0},
    {"TheProductionAsBookkeeping", true, true, 4, 3},
};

class AllocationsGoneTest : public AllocationTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(AllocationsGoneTest, AllocationsGoWithTheirTransaction)
{
    const GoneCase& theCase = GetParam();
    const MCEnvelope<BRTransaction> theProductionE = Planned(TO_RECEIVE, 10);
    const MCEnvelope<BRTransaction> theConsumptionE = Planned(TO_DELIVER, 10);
    const MCEnvelope<BRFirmAllocation> theFirmE = NewFirm(theProductionE, theConsumptionE, 4);
    const MCEnvelope<BRTempAllocation> theTempE = NewTemp(theProductionE, theConsumptionE, 3);
    PostAllocation(theFirmE);
    PostAllocation(theTempE);
    const MCEnvelope<BRTransaction>& theDeletedE = theCase.itsDeleteTheProduction ? theProductionE : theConsumptionE;
    const MCEnvelope<BRTransaction>& theKeptE = theCase.itsDeleteTheProduction ? theConsumptionE : theProductionE;
    // Deleted through the object of GetByID, since the two posts above have raised the counters
    // stored for this transaction after theDeletedE was posted.
    const MCEnvelope<BRTransaction> theStoredE = BRTransaction::GetByID(theDeletedE->GetID(), Session());
    // Has to be set before the delete, which decides by it what the kept side receives.
    theStoredE->SetAllocationUpdate(theCase.itsAllocationUpdate);
    Delete(theStoredE);
    // The count finds an allocation through either of its sides, so a row left behind would still
    // show up by way of the kept transaction.
    EXPECT_EQ(AllocationCount("M_FIRMALLOCATION"), 0);
    EXPECT_EQ(AllocationCount("M_TEMPALLOCATION"), 0);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theKeptE, "FIRMALLOCATIONQTY"), 0);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theKeptE, "TEMPALLOCATIONQTY"), 0);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theKeptE, "INVFIRMALLOCQTY"), theCase.itsInvFirmAllocQty);
    EXPECT_DOUBLE_EQ(StoredTrnQty(theKeptE, "INVTEMPALLOCQTY"), theCase.itsInvTempAllocQty);
}

INSTANTIATE_TEST_SUITE_P(Cases, AllocationsGoneTest, ::testing::ValuesIn(theGoneCases),
                         [](const ::testing::TestParamInfo<GoneCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

// A planned consumption of a step that realises an alternative step: a firm
// peg fixes the route of the alternative step group (type 2); a temporary one
// leaves it open.
class AlternativeStepPegTest : public AllocationTest {
protected:
    void SetUp() override
    {
        // Comes first because the order below is made for the base fixture's item and unit.
        AllocationTest::SetUp();
        // The rows form the chain that leads from a step to the type of its group: the step names
        // the alternative step, that one its route, and the route its group. The group starts with
        // type 0, so a change to 2 can be noticed.
        Database().RunClient(
            "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE) VALUES (800011, 800001, 800001, 'MO-ALT');"
            "INSERT INTO M_ALTMOSTEPGROUP (ALTMOSTEPGROUPID, MOID, ALTMOSTYPE) VALUES (800011, 800011, 0);"
            "INSERT INTO M_ALTMOSTEPROUTE (ALTMOSTEPROUTEID, ALTMOSTEPGROUPID, ACTIVEROUTE) VALUES (800011, 800011, 1);"
            "INSERT INTO M_ALTMOSTEP (ALTMOSTEPID, MOID, ALTMOSTEPROUTEID, STEPNUMBER, MOCODE) VALUES (800011, 800011,"
            " 800011, 1, 'MO-ALT');"
            "INSERT INTO M_MOSTEP (MOSTEPID, MOID, ALTMOSTEPID, STEPNUMBER, MOCODE) VALUES (800011, 800011, 800011, 1,"
            " 'MO-ALT');");
        // The MO goes with the fixture's transactions, its steps and groups after them.
        RunAfterwards("UPDATE M_MOSTEP SET MOID = NULL WHERE MOSTEPID = 800011;"
                      "UPDATE M_ALTMOSTEP SET MOID = NULL WHERE ALTMOSTEPID = 800011;"
                      "UPDATE M_ALTMOSTEPGROUP SET MOID = NULL WHERE ALTMOSTEPGROUPID = 800011");
        // From here the rows go in the order in which they refer to each other, the step first and
        // the group last, so that none is left pointing to a row already removed.
        RemoveAfterwards("M_MOSTEP", "MOSTEPID", "MOSTEPID = 800011");
        RemoveAfterwards("M_ALTMOSTEP", "ALTMOSTEPID", "ALTMOSTEPID = 800011");
        RemoveAfterwards("M_ALTMOSTEPROUTE", "ALTMOSTEPROUTEID", "ALTMOSTEPROUTEID = 800011");
        RemoveAfterwards("M_ALTMOSTEPGROUP", "ALTMOSTEPGROUPID", "ALTMOSTEPGROUPID = 800011");
    }

    MCEnvelope<BRTransaction> StepConsumption()
    {
        MCEnvelope<BRTransaction> theConsumptionE = NewTransaction(BRTransaction::TRN_TO_CONSUME, 10);
        BRTransactionStruct& theRecord = theConsumptionE->Record();
        // The step is the link to the alternative step and so to the group; without it a peg would
        // have no route to fix.
        theRecord.MOStepID = 800011;
        theRecord.MOID = 800011;
        theRecord.PctRequired = 100;
        theRecord.ConsumptionType.itsValue = 0;
        Post(theConsumptionE);
        return theConsumptionE;
    }

    // The text is the whole row with its line break, hence the "0\n" and "2\n" it is compared
    // with.
    std::string GroupType() { return Rows("SELECT ALTMOSTYPE FROM M_ALTMOSTEPGROUP WHERE ALTMOSTEPGROUPID = 800011"); }
};

TEST_F(AlternativeStepPegTest, AFirmPegFixesTheRouteOfItsAlternativeStep)
{
    const MCEnvelope<BRTransaction> theConsumptionE = StepConsumption();
    const MCEnvelope<BRTransaction> theProductionE = Planned(TO_RECEIVE, 10);
    // The temporary allocation must be tried first: once the firm one has set the type to 2, the
    // check for an open route could no longer tell anything.
    PostAllocation(NewTemp(theProductionE, theConsumptionE, 3));
    EXPECT_EQ(GroupType(), "0\n");
    PostAllocation(NewFirm(theProductionE, theConsumptionE, 4));
    EXPECT_EQ(GroupType(), "2\n");
    EXPECT_DOUBLE_EQ(StoredTrnQty(theConsumptionE, "FIRMALLOCATIONQTY"), 4);
}

} // namespace
