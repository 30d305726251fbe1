// A customer-order line keeps exactly one planned delivery (type 3) of what
// is left to deliver, dated at its confirmed date, else its requested date,
// and the item's TODELIVERQTY follows it: lines posted, changed, delivered
// and deleted, one case each.
#include "BRCOLineItem.h"
#include "BRTransaction.h"
#include "COLineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Posts a line for 10 GEAR, lets the case's step change, deliver or delete it, and compares the
// planned delivery, its date, the counters of two items and the line's status with the case table.
// The step takes the test by reference while the test takes the case as its parameter, so the test
// class is declared ahead of both. Steps work through the helpers Repost, DeleteLine and Deliver;
// Deliver also hands back the line with the delivery counted, so that a later change in the same
// step starts from the right quantities. Two single tests on the same fixture cover what outlives
// a deleted line and a change of item that fails halfway.
class COLinePostTest;

struct LinePostCase {
    const char* itsNameP;
    // What happens to the posted line (10 GEAR asked for 2026/03/10).
    std::function<void(COLinePostTest&, MCEnvelope<BRCOLineItem>&)> itsStepF;
    // The line's planned deliveries, "type|thousandths" rows.
    const char* itsDemandsP;
    // Their date; 0: none.
    const char* itsDateP;
    // TODELIVERQTY of GEAR and SPRING, in thousandths.
    const char* itsGearToDeliverP;
    // Stays 0 except in ChangedItem, where all 10 pieces move here from GEAR.
    const char* itsSpringToDeliverP;
    // The line's status afterwards; -1: the line is gone.
    std::int32_t itsStatus;
};

// Has to stay in the namespace of the case type for GoogleTest to find it.
void PrintTo(const LinePostCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// The helpers are public because the steps in the table are lambdas outside the class.
class COLinePostTest : public COLineTest, public ::testing::WithParamInterface<LinePostCase> {
public:
    void Repost(BRCOLineItem& prmLine)
    {
        // A failed ASSERT leaves only this helper, and the step that called it goes on. The test
        // body therefore asks HasFatalFailure once the step has returned.
        ASSERT_TRUE(Posted(prmLine)) << ErrorText(prmLine);
    }

    void DeleteLine(BRCOLineItem& prmLine)
    {
        ASSERT_TRUE(prmLine.Delete()) << ErrorText(prmLine);
    }

    // A delivery of the line's item, from stock, booked against the line on
    // the line's session; the line is then taken as its session holds it.
    void Deliver(MCEnvelope<BRCOLineItem>& prmLineE, double prmQty, const char* prmDateP)
    {
        // Line ID and session are taken first, because the envelope they come from is assigned
        // anew at the end.
        const SQLNullableLong theLineID = prmLineE->GetID();
        DatabaseConnection* const theSessionP = prmLineE->GetDBConnect();
        // Puts 100 on hand, well above the 3 or 4 pieces the tests deliver, so stock cannot be
        // what stops the delivery.
        Rows("UPDATE M_ITEM SET ONHANDQTY = 100 WHERE ITEMID = " + std::to_string(prmLineE->Record().ItemID.Value()));
        MCEnvelope<BRTransaction> theDeliveryE(BRTransaction::Create(theSessionP));
        BRTransactionStruct& theDelivery = theDeliveryE->Record();
        theDelivery.ItemID = prmLineE->Record().ItemID;
        theDelivery.UOMID = PC;
        // This ties the delivery to the line. Posting it is what raises the line's delivered
        // quantity; the helper never touches the line's record.
        theDelivery.COLineItemID = theLineID;
        theDelivery.TransactionType = BRTransaction::TRN_DELIVERY;
        theDelivery.TransactionDate = Date(prmDateP);
        theDelivery.Qty = prmQty;
        ASSERT_TRUE(theDeliveryE->Post(0)) << ErrorText(*theDeliveryE.GetPtr());
        // Take references to the line after Deliver and not before, since the envelope may then
        // hold a different object.
        prmLineE = BRCOLineItem::GetByID(theLineID, theSessionP);
        ASSERT_FALSE(prmLineE.IsNull());
    }
};

// Each row gives the state after the step, not the change. A null date goes with an empty demand
// list: no planned delivery, so no date.
const LinePostCase theLinePostCases[] = {
    {"NewLine", nullptr, "3|10000\n", "2026/03/10 08:00:00", "10000\n", "0\n", 0},
    {"ConfirmedDateMovesTheDemand",
     [](COLinePostTest& prmTest, MCEnvelope<BRCOLineItem>& prmLineE) {
         // The confirmed date takes precedence over the requested one, so the demand moves from 10
         // to 15 March.
         prmLineE->Record().ConfirmedDate = COLineTest::Date("2026/03/15 08:00:00");
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "3|10000\n", "2026/03/15 08:00:00", "10000\n", "0\n", 0},
    {"RequestedDateAloneDoesNotMoveIt",
     [](COLinePostTest& prmTest, MCEnvelope<BRCOLineItem>& prmLineE) {
         // The demand of a stored line stays at 10 March, although the line is now asked for the
         // 20th.
         prmLineE->Record().RequestedDate = COLineTest::Date("2026/03/20 08:00:00");
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "3|10000\n", "2026/03/10 08:00:00", "10000\n", "0\n", 0},
    {"RaisedTotal",
     [](COLinePostTest& prmTest, MCEnvelope<BRCOLineItem>& prmLineE) {
         prmLineE->Record().TotalQty = 12.0;
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "3|12000\n", "2026/03/10 08:00:00", "12000\n", "0\n", 0},
    {"LoweredTotal",
     [](COLinePostTest& prmTest, MCEnvelope<BRCOLineItem>& prmLineE) {
         prmLineE->Record().TotalQty = 7.0;
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "3|7000\n", "2026/03/10 08:00:00", "7000\n", "0\n", 0},
    {"PartDelivered",
     [](COLinePostTest& prmTest, MCEnvelope<BRCOLineItem>& prmLineE) { prmTest.Deliver(prmLineE, 4.0, "2026/03/08 08:00:00"); },
     "3|6000\n", "2026/03/10 08:00:00", "6000\n", "0\n", 1},
    {"TotalDownToTheDeliveredEndsTheDemand",
     [](COLinePostTest& prmTest, MCEnvelope<BRCOLineItem>& prmLineE) {
         prmTest.Deliver(prmLineE, 4.0, "2026/03/08 08:00:00");
         // With 4 delivered, a total of 4 leaves 4 - 4 = 0. The demand is removed instead of being
         // kept at zero, and the status becomes 2.
         prmLineE->Record().TotalQty = 4.0;
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "", nullptr, "0\n", "0\n", 2},
    {"ACompletedLineRaisedAgainHasANewDemand",
     [](COLinePostTest& prmTest, MCEnvelope<BRCOLineItem>& prmLineE) {
         prmTest.Deliver(prmLineE, 4.0, "2026/03/08 08:00:00");
         prmLineE->Record().TotalQty = 4.0;
         prmTest.Repost(*prmLineE.GetPtr());
         // Raising the total to 6 leaves 6 - 4 = 2 pieces. The demand was deleted by the post
         // before, so a new one is made at the old date, and the status goes back from 2 to 1.
         prmLineE->Record().TotalQty = 6.0;
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "3|2000\n", "2026/03/10 08:00:00", "2000\n", "0\n", 1},
    {"ChangedItem",
     [](COLinePostTest& prmTest, MCEnvelope<BRCOLineItem>& prmLineE) {
         // Allowed here because nothing is delivered yet and the line has no MO.
         prmLineE->Record().ItemID = COLineTest::SPRING;
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "3|10000\n", "2026/03/10 08:00:00", "0\n", "10000\n", 0},
    {"Deleted",
     [](COLinePostTest& prmTest, MCEnvelope<BRCOLineItem>& prmLineE) { prmTest.DeleteLine(*prmLineE.GetPtr()); },
     "", nullptr, "0\n", "0\n", -1},
};

TEST_P(COLinePostTest, KeepsOnePlannedDeliveryOfWhatIsLeft)
{
    const LinePostCase& theCase = GetParam();
    MCEnvelope<BRCOLineItem> theLineE = NewLine(10.0);
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    // Saved before the step, because the Deleted case removes the line and its row is still looked
    // up afterwards.
    const SQLNullableLong theID = theLineE->GetID();
    // NewLine has a null step; an empty std::function tests as false, and calling it would throw.
    if (theCase.itsStepF)
        theCase.itsStepF(*this, theLineE);
    // Stops after a failed helper, so that the checks below do not report follow-on errors.
    if (HasFatalFailure())
        return;
    const BRCOLineItem& theLine = *theLineE.GetPtr();

    EXPECT_EQ(Demands(theLine), theCase.itsDemandsP);
    // Without a date the expected value is 0, which DemandDate returns when there is no demand;
    // Date is not called with a null pointer.
    EXPECT_EQ(DemandDate(theLine), theCase.itsDateP != nullptr ? Date(theCase.itsDateP) : 0);
    EXPECT_EQ(ItemCounter("TODELIVERQTY", GEAR), theCase.itsGearToDeliverP);
    EXPECT_EQ(ItemCounter("TODELIVERQTY", SPRING), theCase.itsSpringToDeliverP);
    const std::string theStatus =
        Rows("SELECT COLINEITEMSTATUS FROM M_COLINEITEM WHERE COLINEITEMID = " + std::to_string(theID.Value()));
    // A status below 0 means that no row may be left, and Rows then gives an empty string without
    // a line break.
    EXPECT_EQ(theStatus, theCase.itsStatus < 0 ? "" : std::to_string(theCase.itsStatus) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Lines, COLinePostTest, ::testing::ValuesIn(theLinePostCases),
                         [](const ::testing::TestParamInfo<LinePostCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

using COLineDeliveryTest = COLinePostTest;

// The deliveries outlive the deleted line, named by the order's code and the
// line number; the status date of a delivered line is its latest delivery's.
TEST_F(COLineDeliveryTest, ADeletedLineLeavesItsDeliveriesNamedByOrderAndLine)
{
    // A plain TEST_F on a fixture that takes parameters: no case is set here, so GetParam must not
    // be called. Only the Deliver helper is used.
    const MCEnvelope<BRCOLineItem> thePostedE = NewLine(10.0);
    ASSERT_TRUE(Posted(*thePostedE.GetPtr())) << ErrorText(*thePostedE.GetPtr());
    const std::string theID = std::to_string(thePostedE->GetID().Value());
    // Set back to January, so that the delivery of 8 March is later than the stored date and has
    // to move it.
    Rows("UPDATE M_COLINEITEM SET STATUSDATE = '2026-01-01 08:00:00' WHERE COLINEITEMID = " + theID);
    // Read afresh, with the status date as it now stands.
    MCEnvelope<BRCOLineItem> theLineE = BRCOLineItem::GetByID(thePostedE->GetID(), Reader());
    ASSERT_FALSE(theLineE.IsNull());
    Deliver(theLineE, 3.0, "2026/03/08 08:00:00");
    ASSERT_FALSE(HasFatalFailure());
    BRCOLineItem& theLine = *theLineE.GetPtr();
    EXPECT_EQ(theLine.Record().StatusDate, Date("2026/03/08 08:00:00"));
    // Read before the delete, as the reference on the remaining delivery is built from it.
    const std::string theNumber = std::to_string(theLine.Record().LineNumber);

    ASSERT_TRUE(theLine.Delete()) << ErrorText(theLine);

    // Asking by item shows all that is left: one delivery of type 4 and no planned one. Its
    // reference joins order and line with a colon, unlike the dash in MO codes, and its link to
    // the line is empty.
    EXPECT_EQ(Rows("SELECT TRANSACTIONTYPE, SOURCEREFCODE, COLINEITEMID FROM M_TRANSACTION WHERE ITEMID = 851001"),
              "4|A17:" + theNumber + "|\n");
    EXPECT_EQ(ItemCounter("TODELIVERQTY"), "0\n");
}

// The old item's demand cannot go (its peg names a supply that has nothing
// pegged): the line's post fails whole, and the line keeps its one demand.
TEST_F(COLineDeliveryTest, AFailedDeleteOfTheOldDemandFailsTheItemChange)
{
    MCEnvelope<BRCOLineItem> theLineE = NewLine(10.0);
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    const std::string theDemandID = Rows("SELECT TRANSACTIONID FROM M_TRANSACTION WHERE COLINEITEMID = "
                                         + std::to_string(theLineE->GetID().Value()));
    ASSERT_FALSE(theDemandID.empty());
    // The peg claims 5 pieces of a supply whose FIRMALLOCATIONQTY is 0, so giving the peg back
    // cannot work out. The demand's ID is inserted without its last character, the line break that
    // Rows adds.
    Rows("INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, TRANSACTIONTYPE, QTY, MULQTYUOM, FIRMALLOCATIONQTY,"
         " TEMPALLOCATIONQTY, INVFIRMALLOCQTY, INVTEMPALLOCQTY, TRANSACTIONDATE) VALUES (851900, 851001, 851001, 7, 5,"
         " 1, 0, 0, 0, 0, '2026-03-01 08:00:00');"
         "INSERT INTO M_FIRMALLOCATION (FIRMALLOCID, PRODUCTIONID, CONSUMPTIONID, FIRMALLOCTYPE, QTY) VALUES (851900,"
         " 851900, "
         + theDemandID.substr(0, theDemandID.size() - 1) + ", 0, 5)");

    theLineE->Record().ItemID = SPRING;
    EXPECT_FALSE(Posted(*theLineE.GetPtr()));
    // The field's name in the text shows that the post failed at the old demand and not on a rule
    // about the item.
    EXPECT_NE(ErrorText(*theLineE.GetPtr()).find("FirmAllocationQty"), std::string::npos) << "the demand's delete";

    // The one demand is still GEAR's, and SPRING's counter has not moved, so nothing of the change
    // was kept.
    EXPECT_EQ(Rows("SELECT ITEMID, TRANSACTIONTYPE FROM M_TRANSACTION WHERE COLINEITEMID = "
                   + std::to_string(theLineE->GetID().Value())),
              "851001|3\n");
    EXPECT_EQ(ItemCounter("TODELIVERQTY", SPRING), "0\n");
}

} // namespace
