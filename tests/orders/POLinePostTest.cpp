// A purchase-order line keeps exactly one planned receipt (type 1) of what is
// left to receive, dated at its confirmed date, else its requested date, and
// the item's TORECEIVEQTY follows it; the header's status follows the line:
// lines posted, received, changed and deleted, one case each. Then the unit
// conversion of a client's save.
#include "BRClientContext.h"
#include "BRPOHeader.h"
#include "BRPOLineItem.h"
#include "BRTransaction.h"
#include "POLineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Declared ahead because the case's step takes the fixture by reference, while the fixture needs
// the complete case type as its parameter.
class POLinePostTest;

// One row of the table: a step on a line that is already posted, and the state expected of plan,
// counters, receipts, line and header afterwards. The texts are compared whole, so each expected
// row ends in a newline and "" means no row.
struct POLinePostCase {
    const char* itsNameP;
    // What happens to the posted line (10 BOLT asked for 2026/03/10).
    std::function<void(POLinePostTest&, MCEnvelope<BRPOLineItem>&)> itsStepF;
    // The line's planned receipts, "thousandths|item" rows, and their date (null: none).
    const char* itsPlannedP;
    // Null goes with an empty itsPlannedP; the test then expects PlannedDate to give 0.
    const char* itsDateP;
    // TORECEIVEQTY of BOLT and NUT, in thousandths.
    const char* itsBoltToReceiveP;
    // Both items are checked in each case, so a change of item has to take the quantity off one
    // counter as well as add it to the other.
    const char* itsNutToReceiveP;
    // The receipts of BOLT as "thousandths|still linked|reference" rows.
    const char* itsReceiptsP;
    // The line's status afterwards; -1: the line is gone.
    std::int32_t itsStatus;
    // In the cases below 0 goes with nothing received, 1 with a part and 2 with the whole. A
    // header whose only line is deleted is back at 0.
    std::int32_t itsHeaderStatus;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const POLinePostCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class POLinePostTest : public POLineTest, public ::testing::WithParamInterface<POLinePostCase> {
public:
    // Public, like PlannedDate, because the steps are lambdas outside the class. A failed
    // assertion here returns from this helper only, so the test checks HasFatalFailure after the
    // step.
    void DeleteLine(BRPOLineItem& prmLine) { ASSERT_TRUE(prmLine.Delete()) << ErrorText(prmLine); }

    // Finds the planned receipt by SQL and then loads it as an object, so that its date comes back
    // as a time value to compare with Date. With several planned receipts it would take the first
    // row; PlannedReceipts is what proves there is only one.
    std::time_t PlannedDate(const BRPOLineItem& prmLine)
    {
        // The result ends in a newline, at which std::stol stops reading.
        const std::string theID = Rows("SELECT TRANSACTIONID FROM M_TRANSACTION WHERE TRANSACTIONTYPE = 1 AND"
                                       " POLINEITEMID = "
                                       + std::to_string(prmLine.GetID().Value()));
        if (theID.empty())
            return 0;
        const MCEnvelope<BRTransaction> thePlannedE = BRTransaction::GetByID(std::stol(theID), Reader());
        return thePlannedE.IsNull() ? 0 : thePlannedE->GetTransactionDate();
    }
};

// Each line starts with 10 BOLT. The planned quantity is the total less the received, and the
// counter of the line's item shows the same figure.
const POLinePostCase thePOLinePostCases[] = {
    {"NewLine", nullptr, "10000|800001\n", "2026/03/10 08:00:00", "10000\n", "0\n", "", 0, 0},
    {"ConfirmedDateMovesThePlannedReceipt",
     [](POLinePostTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) {
         // The confirmed date takes the place of the requested one, so the same planned receipt
         // moves from 03/10 to 03/15 with its quantity unchanged.
         prmLineE->Record().ConfirmedDate = POLineTest::Date("2026/03/15 08:00:00");
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "10000|800001\n", "2026/03/15 08:00:00", "10000\n", "0\n", "", 0, 0},
    {"RequestedDateAloneDoesNotMoveIt",
     [](POLinePostTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) {
         // The planned receipt was dated 03/10 by the first post; a later change of the requested
         // date alone leaves it there.
         prmLineE->Record().RequestedDate = POLineTest::Date("2026/03/20 08:00:00");
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "10000|800001\n", "2026/03/10 08:00:00", "10000\n", "0\n", "", 0, 0},
    {"RaisedTotal",
     [](POLinePostTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) {
         prmLineE->Record().TotalQty = 12.0;
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "12000|800001\n", "2026/03/10 08:00:00", "12000\n", "0\n", "", 0, 0},
    {"LoweredTotal",
     [](POLinePostTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) {
         prmLineE->Record().TotalQty = 7.0;
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "7000|800001\n", "2026/03/10 08:00:00", "7000\n", "0\n", "", 0, 0},
    {"PartReceived",
     [](POLinePostTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) {
         // 10 ordered less 4 received leaves 6 planned. The receipt keeps its link to the line,
         // and line and header both go to status 1.
         prmTest.Receive(prmLineE, 4.0, "2026/03/08 08:00:00");
     },
     "6000|800001\n", "2026/03/10 08:00:00", "6000\n", "0\n", "4000|1|\n", 1, 1},
    {"ReceivedWhole",
     [](POLinePostTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) {
         // 10 less 10 leaves nothing, so the planned receipt is removed rather than kept with
         // quantity 0.
         prmTest.Receive(prmLineE, 10.0, "2026/03/08 08:00:00");
     },
     "", nullptr, "0\n", "0\n", "10000|1|\n", 2, 2},
    {"TotalDownToTheReceivedEndsThePlanInOnePost",
     [](POLinePostTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) {
         // The receipt comes first, because Receive replaces the envelope and a total set before
         // it would be lost. Then 4 ordered less 4 received completes the line without another
         // receipt.
         prmTest.Receive(prmLineE, 4.0, "2026/03/08 08:00:00");
         prmLineE->Record().TotalQty = 4.0;
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "", nullptr, "0\n", "0\n", "4000|1|\n", 2, 2},
    {"ACompletedLineRaisedAgainHasANewPlannedReceipt",
     [](POLinePostTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) {
         prmTest.Receive(prmLineE, 4.0, "2026/03/08 08:00:00");
         prmLineE->Record().TotalQty = 4.0;
         prmTest.Repost(*prmLineE.GetPtr());
         // The post before this one ended the plan. Raising the total to 6 with 4 received leaves
         // 2, which needs a new planned receipt, and the status goes back from 2 to 1.
         prmLineE->Record().TotalQty = 6.0;
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "2000|800001\n", "2026/03/10 08:00:00", "2000\n", "0\n", "4000|1|\n", 1, 1},
    {"ChangedItem",
     [](POLinePostTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) {
         // With nothing received the item may change: the whole 10 leave BOLT's counter and appear
         // on NUT's, and the one planned receipt now names NUT.
         prmLineE->Record().ItemID = POLineTest::OTHER_ITEM;
         prmTest.Repost(*prmLineE.GetPtr());
     },
     "10000|800002\n", "2026/03/10 08:00:00", "0\n", "10000\n", "", 0, 0},
    {"Deleted",
     [](POLinePostTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) { prmTest.DeleteLine(*prmLineE.GetPtr()); },
     "", nullptr, "0\n", "0\n", "", -1, 0},
    {"DeletedAfterAReceiptKeepsIt",
     [](POLinePostTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) {
         // The receipt of 3 outlives its line. Its link is cleared, hence the 0, and its reference
         // text "PO-A:1" keeps the order's code and the line number instead.
         prmTest.Receive(prmLineE, 3.0, "2026/03/08 08:00:00");
         prmTest.DeleteLine(*prmLineE.GetPtr());
     },
     "", nullptr, "0\n", "0\n", "3000|0|PO-A:1\n", -1, 0},
};

TEST_P(POLinePostTest, KeepsOnePlannedReceiptOfWhatIsLeft)
{
    const POLinePostCase& theCase = GetParam();
    MCEnvelope<BRPOLineItem> theLineE = NewLine(10.0);
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    // Taken before the step, so that the row can be looked up after a delete too.
    const SQLNullableLong theID = theLineE->GetID();
    if (theCase.itsStepF)
        theCase.itsStepF(*this, theLineE);
    // An assertion that fails inside a step leaves only that step; without this check the
    // expectations below would run on a half-changed line.
    if (HasFatalFailure())
        return;
    // Bound after the step, since Receive puts another object into the envelope and an earlier
    // reference would dangle.
    const BRPOLineItem& theLine = *theLineE.GetPtr();

    EXPECT_EQ(PlannedReceipts(theLine), theCase.itsPlannedP);
    EXPECT_EQ(PlannedDate(theLine), theCase.itsDateP != nullptr ? Date(theCase.itsDateP) : 0);
    EXPECT_EQ(ItemCounter("TORECEIVEQTY", BOLT), theCase.itsBoltToReceiveP);
    EXPECT_EQ(ItemCounter("TORECEIVEQTY", NUT), theCase.itsNutToReceiveP);
    // Type 2 rows are the real receipts, as against the planned ones of type 1. COALESCE turns a
    // null reference into empty text, which gives rows like "4000|1|".
    EXPECT_EQ(Rows("SELECT CAST(ROUND(QTY * 1000) AS INTEGER), CASE WHEN POLINEITEMID IS NULL THEN 0 ELSE 1 END,"
                   " COALESCE(SOURCEREFCODE, '') FROM M_TRANSACTION WHERE TRANSACTIONTYPE = 2 AND ITEMID = 800001"),
              theCase.itsReceiptsP);
    EXPECT_EQ(LineRow(theID, "POLINEITEMSTATUS"),
              theCase.itsStatus < 0 ? "" : std::to_string(theCase.itsStatus) + "\n");
    // Loaded from the database after the step, so it shows what the line's posts stored on the
    // header.
    const MCEnvelope<BRPOHeader> theHeaderE = BRPOHeader::GetByID(SQLNullableLong(ORDER), Reader());
    ASSERT_FALSE(theHeaderE.IsNull());
    EXPECT_EQ(theHeaderE->Record().POHeaderStatus, theCase.itsHeaderStatus);
}

INSTANTIATE_TEST_SUITE_P(Lines, POLinePostTest, ::testing::ValuesIn(thePOLinePostCases),
                         [](const ::testing::TestParamInfo<POLinePostCase>& prmInfo) {
                             // Becomes part of the test's name, so GoogleTest needs it unique and
                             // made of letters, digits and underscores only.
                             return std::string(prmInfo.param.itsNameP);
                         });

using POLineReceiptTest = POLineTest;

// The status date of a received line is its latest receipt's, and the
// header shows it.
TEST_F(POLineReceiptTest, AReceiptMovesTheStatusDateOfLineAndHeader)
{
    MCEnvelope<BRPOLineItem> theLineE = NewLine(10.0);
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    // An old date is written past the object, so that the date found at the end can only come from
    // the receipt.
    Rows("UPDATE M_POLINEITEM SET STATUSDATE = '2026-01-01 08:00:00' WHERE POLINEITEMID = "
         + std::to_string(theLineE->GetID().Value()));
    // The object in memory does not know of the SQL update and has to be loaded again.
    theLineE = BRPOLineItem::GetByID(theLineE->GetID(), Reader());
    ASSERT_FALSE(theLineE.IsNull());

    Receive(theLineE, 10.0, "2026/03/08 08:00:00");
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(theLineE->Record().StatusDate, Date("2026/03/08 08:00:00"));
    const MCEnvelope<BRPOHeader> theHeaderE = BRPOHeader::GetByID(SQLNullableLong(ORDER), Reader());
    ASSERT_FALSE(theHeaderE.IsNull());
    EXPECT_EQ(theHeaderE->Record().POHeaderStatus, 2);
    EXPECT_EQ(theHeaderE->Record().StatusDate, Date("2026/03/08 08:00:00"));
}

// The old item's planned receipt cannot go (a firm allocation takes from it):
// the line's post fails whole, and the line keeps its one planned receipt.
TEST_F(POLineReceiptTest, AFailedDeleteOfTheOldPlannedReceiptFailsTheItemChange)
{
    MCEnvelope<BRPOLineItem> theLineE = NewLine(10.0);
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    // At this point the planned receipt is the only transaction of the line, so no filter on the
    // type is needed.
    std::string thePlannedID = Rows("SELECT TRANSACTIONID FROM M_TRANSACTION WHERE POLINEITEMID = "
                                    + std::to_string(theLineE->GetID().Value()));
    ASSERT_FALSE(thePlannedID.empty());
    // Drops the newline that ends the row, as the ID goes into the next statement.
    thePlannedID.pop_back();
    // The transaction goes in before the allocation that names it: 5 of the planned 10 are firmly
    // taken by transaction 800900, which is what keeps the planned receipt from being deleted.
    Rows("INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, TRANSACTIONTYPE, QTY, MULQTYUOM, FIRMALLOCATIONQTY,"
         " TEMPALLOCATIONQTY, INVFIRMALLOCQTY, INVTEMPALLOCQTY, TRANSACTIONDATE) VALUES (800900, 800001, 800001, 5, 5,"
         " 1, 0, 0, 0, 0, '2026-03-12 08:00:00');"
         "INSERT INTO M_FIRMALLOCATION (FIRMALLOCID, PRODUCTIONID, CONSUMPTIONID, FIRMALLOCTYPE, QTY) VALUES (800900, "
         + thePlannedID + ", 800900, 0, 5)");
    // The transaction itself needs no line here, as SetUp already has the transactions of this
    // item removed.
    RunAfterwards("DELETE FROM M_FIRMALLOCATION WHERE FIRMALLOCID = 800900");

    // A new item means deleting BOLT's planned receipt and adding one for NUT; the first half
    // cannot succeed here.
    theLineE->Record().ItemID = NUT;
    EXPECT_FALSE(Posted(*theLineE.GetPtr()));

    // A second row, or NUT in the first, would show that the failed post had left part of its work
    // behind.
    EXPECT_EQ(Rows("SELECT ITEMID, TRANSACTIONTYPE FROM M_TRANSACTION WHERE POLINEITEMID = "
                   + std::to_string(theLineE->GetID().Value())),
              "800001|1\n");
    EXPECT_EQ(ItemCounter("TORECEIVEQTY", NUT), "0\n");
}

// A line's delete applies its open recommendation to cancel it, whatever
// quantity that recommendation started from, and deletes the others, in
// client context 4 as well.
class POLineRecommendationTest : public POLineTest, public ::testing::WithParamInterface<int> {};

TEST_P(POLineRecommendationTest, TheDeleteSettlesTheLinesChangeRecommendations)
{
    const MCEnvelope<BRPOLineItem> theLineE = NewLine(10.0);
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    const std::string theLine = std::to_string(theLineE->GetID().Value());
    // Three recommendations of one line: 800001 is open and asks for quantity 0, a cancel, though
    // it started from 5 and the line has 10; 800002 is open but asks for 3; 800003 asks for 0 but
    // is applied already.
    Rows("INSERT INTO M_POCHANGERCM (POCHANGERCMID, POLINEITEMID, APPLIED, INITIALDATE, RCMDATE, INITIALQTY, RCMQTY)"
         " VALUES (800001, " + theLine + ", 0, '2026-03-10 08:00:00', '2026-03-10 08:00:00', 5, 0),"
         " (800002, " + theLine + ", 0, '2026-03-10 08:00:00', '2026-03-12 08:00:00', 10, 3),"
         " (800003, " + theLine + ", 1, '2026-03-10 08:00:00', '2026-03-12 08:00:00', 10, 0)");
    // Set after the first post, so that only the delete runs in the context under test.
    BRClientContext::Set(GetParam());

    ASSERT_TRUE(theLineE->Delete()) << ErrorText(*theLineE.GetPtr());

    // Only 800001 is left, now applied. Its link to the line is null, which COALESCE shows as -1.
    EXPECT_EQ(Rows("SELECT POCHANGERCMID, APPLIED, COALESCE(POLINEITEMID, -1) FROM M_POCHANGERCM"
                   " WHERE POCHANGERCMID BETWEEN 800001 AND 800009"),
              "800001|1|-1\n");
    EXPECT_EQ(LineRow(theLineE->GetID(), "POLINEITEMID"), "");
}

// Without a name function the two runs are told apart by index: 0 is the plain context, 1 is
// context 4.
INSTANTIATE_TEST_SUITE_P(Contexts, POLineRecommendationTest, ::testing::Values(0, BRClientContext::ZQV_CLIENT));

using POLineConversionTest = POLineTest;

// A client's save in pairs divides the quantity once by the pair's factor
// (0.5): saving it again without a new quantity or unit keeps it; ConvertUOM
// 0 takes the quantity as given.
TEST_F(POLineConversionTest, AClientSaveConvertsTheQuantityItGaveOnce)
{
    // The total starts at 0 so that the quantity saved is the one given by field name below.
    const MCEnvelope<BRPOLineItem> theLineE = NewLine(0.0);
    BRPOLineItem& theLine = *theLineE.GetPtr();
    // The value travels as an untyped pointer, so each variable passed has to have the type its
    // field expects: the unit a nullable long, quantities and price a double, the switch a 32-bit
    // integer.
    const auto theSet = [&](const char* prmNameP, const void* prmValueP) {
        ASSERT_TRUE(theLine.SetBRFieldValue(prmNameP, prmValueP));
    };
    const SQLNullableLong theUnit(PAIR);
    const double theTotal = 10.0;
    theSet("UOMID", &theUnit);
    theSet("TotalQty", &theTotal);
    // Marks the record as set by a client; the test repeats it before each of its three saves.
    theLine.SetSetByAPI();
    ASSERT_TRUE(Posted(theLine)) << ErrorText(theLine);
    // 10 pairs divided by 0.5 are 20 pieces, stored with the factor beside them; the whole 20 are
    // left to receive.
    EXPECT_EQ(LineRow(theLine.GetID(), "CAST(ROUND(TOTALQTY * 1000) AS INTEGER), CAST(ROUND(MULQTYUOM * 1000) AS"
                                       " INTEGER), CAST(ROUND(TORECEIVEQTY * 1000) AS INTEGER)"),
              "20000|500|20000\n");
    EXPECT_EQ(PlannedReceipts(theLine), "20000|800001\n");

    theLine.SetSetByAPI();
    const double thePrice = 3.0;
    theSet("PurchasePrice", &thePrice);
    ASSERT_TRUE(Posted(theLine)) << ErrorText(theLine);
    // Only the price was given. A second conversion would have made 20 / 0.5 = 40.
    EXPECT_DOUBLE_EQ(theLine.Record().TotalQty, 20.0);

    const std::int32_t theNoConversion = 0;
    const double theNewTotal = 8.0;
    theLine.SetSetByAPI();
    // With the switch at 0 the 8 is stored as 8, where a conversion would have made 16. The unit's
    // factor stays at 0.5.
    theSet("ConvertUOM", &theNoConversion);
    theSet("TotalQty", &theNewTotal);
    ASSERT_TRUE(Posted(theLine)) << ErrorText(theLine);
    EXPECT_DOUBLE_EQ(theLine.Record().TotalQty, 8.0);
    EXPECT_DOUBLE_EQ(theLine.Record().MulQtyUOM, 0.5);
    EXPECT_EQ(PlannedReceipts(theLine), "8000|800001\n");
}

} // namespace
