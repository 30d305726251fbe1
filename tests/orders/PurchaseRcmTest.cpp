// Purchase recommendations: what their post refuses, the planned receipt
// each one owns, and their confirmation into a purchase-order line of a new
// or a given order, which takes the receipt over; a confirmation that fails
// leaves nothing behind.
#include "BRBaseObj.h"
#include "BRPOHeader.h"
#include "BRPurchaseRcm.h"
#include "BRTransaction.h"
#include "OrdersFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Both dates use slashes, the same layout the tests later ask Format for, so a stored date can be
// compared with these constants as plain text.
const char* const RCM_APRIL_1 = "2026/04/01 08:00:00";
const char* const RCM_APRIL_20 = "2026/04/20 08:00:00";

// NUT takes a day to arrive by its own lead time, two from ACME, its default
// supplier, and three from NUTS4U.
class PurchaseRcmTest : public OrdersTest {
protected:
    // The base SetUp comes first, because the statements after it change or refer to rows it
    // provides, such as NUT and ACME.
    void SetUp() override
    {
        OrdersTest::SetUp();
        // The NoSupplierByLeadTime case sets parameter 110 to 1. Registering the reset here,
        // before a test body runs, covers a test that stops early at an ASSERT.
        RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 110");
        // Lead times are in seconds: 86400 is one day, 172800 two, 259200 three. Counted from the
        // release on April 1 they give April 2, 3 and 4, so a date in a result tells which lead
        // time was used. NUTS4U is cheaper but not the default, so an order to ACME shows that the
        // default flag decides, not the cost.
        Rows("UPDATE M_ITEM SET LEADTIME = 86400 WHERE ITEMID = 800002;"
             "INSERT INTO M_SUPPLIER (SUPPLIERID, CODE) VALUES (800002, 'NUTS4U');"
             "INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, ITEMID, SUPPLIERID, LEADTIME, COST, DEFAULTSUPPLIER) VALUES"
             " (800001, 800002, 800001, 172800, 2, 1), (800002, 800002, 800002, 259200, 1, 0)");
    }

    // Ten NUT wanted by April 20, to be ordered on April 1.
    MCEnvelope<BRPurchaseRcm> NewRcm()
    {
        // The record is only filled in memory here. A test that needs the row and its receipt goes
        // through StoredRcm.
        MCEnvelope<BRPurchaseRcm> theRcmE(BRPurchaseRcm::Create(Session()));
        BRPurchaseRcmStruct& theRecord = theRcmE->Record();
        theRecord.ItemID = NUT;
        theRecord.Qty = 10.0;
        theRecord.RequestedDate = Date(RCM_APRIL_20);
        theRecord.OrderReleaseDate = Date(RCM_APRIL_1);
        return theRcmE;
    }

    MCEnvelope<BRPurchaseRcm> StoredRcm()
    {
        MCEnvelope<BRPurchaseRcm> theRcmE = NewRcm();
        // ASSERT cannot be used in a function that returns a value, so a failed save is reported
        // and the test still goes on with the unsaved object.
        EXPECT_EQ(Save(*theRcmE.GetPtr()), "");
        return theRcmE;
    }

    // What the item's planned receipts are: type, line, recommendation (-1 for none), quantity.
    std::string Receipts()
    {
        // Rows puts | between columns and a line break after each row, so a fresh recommendation
        // with ID 5 reads "1|-1|5|10". The cast keeps the quantity free of decimals, and the item
        // filter keeps BOLT's transactions out.
        return Rows("SELECT TRANSACTIONTYPE, COALESCE(POLINEITEMID, -1), COALESCE(PURCHASERCMID, -1),"
                    " CAST(QTY AS INTEGER) FROM M_TRANSACTION WHERE ITEMID = 800002 ORDER BY TRANSACTIONID");
    }

    // Everything a confirmation may write.
    std::string Orders()
    {
        // Four lists joined by slashes: orders, lines, NUT's receipts, recommendations. With no
        // rows at all the text is "///", which the delete tests compare with. The last list has no
        // ORDER BY, which is enough as long as a test stores a single recommendation.
        return Rows("SELECT POHEADERID, CODE FROM M_POHEADER ORDER BY 1") + "/"
               + Rows("SELECT POLINEITEMID FROM M_POLINEITEM ORDER BY 1") + "/" + Receipts() + "/"
               + Rows("SELECT APPLIED, COALESCE(POLINEITEMID, -1) FROM M_PURCHASERCM");
    }

    // Wraps a record's time so that it can be formatted. The cast to 32 bits holds the dates used
    // here; it would overflow for dates after January 2038.
    static MCDateTime At(std::time_t prmDate) { return MCDateTime(static_cast<std::int32_t>(prmDate)); }
};

// One post to try: the change is made to a new or an already stored recommendation, which is then
// posted and must give the message.
struct PurchaseRcmRefusal {
    const char* itsNameP;
    // True applies the change to a recommendation that has been posted once, where the rules for a
    // second post come in.
    bool itsStored;
    std::function<void(BRPurchaseRcm&)> itsChange;
    // 0: the post passes.
    int itsMessage;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure; without it the
// struct would be shown as raw bytes.
void PrintTo(const PurchaseRcmRefusal& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// A stored recommendation can be posted again only to apply it: with Applied still 0 the post
// gives 206004, even when no field has changed. Applying does not switch off the other checks, so
// Applied 1 with quantity 0 still gives 206003. Zero and negative quantities share that message.
const PurchaseRcmRefusal thePurchaseRcmRefusals[] = {
    {"NoQty", false, [](BRPurchaseRcm& prmRcm) { prmRcm.Record().Qty = 0.0; }, 206003},
    {"NegativeQty", false, [](BRPurchaseRcm& prmRcm) { prmRcm.Record().Qty = -1.0; }, 206003},
    {"NoSuchItem", false, [](BRPurchaseRcm& prmRcm) { prmRcm.Record().ItemID = 799999; }, 211034},
    {"AppliedNeither0Nor1", false, [](BRPurchaseRcm& prmRcm) { prmRcm.Record().Applied = 2; }, 206006},
    {"StoredQtyChanged", true, [](BRPurchaseRcm& prmRcm) { prmRcm.Record().Qty = 12.0; }, 206004},
    {"StoredPostedUnchanged", true, [](BRPurchaseRcm&) {}, 206004},
    {"StoredApplied", true, [](BRPurchaseRcm& prmRcm) { prmRcm.Record().Applied = 1; }, 0},
    {"StoredAppliedWithNoQty", true,
     [](BRPurchaseRcm& prmRcm) {
         prmRcm.Record().Applied = 1;
         prmRcm.Record().Qty = 0.0;
     },
     206003},
};

// TEST_P needs a fixture with the parameter interface, and a GoogleTest suite has one fixture
// class, so these cases get a class of their own on top of the shared setup.
class PurchaseRcmRefusalTest : public PurchaseRcmTest, public ::testing::WithParamInterface<PurchaseRcmRefusal> {};

TEST_P(PurchaseRcmRefusalTest, ThePostPassesOrIsRefusedWithItsMessage)
{
    const PurchaseRcmRefusal& theCase = GetParam();
    MCEnvelope<BRPurchaseRcm> theRcmE = theCase.itsStored ? StoredRcm() : NewRcm();
    // For a stored case this already holds the recommendation and its receipt; for a new one it is
    // "///". A refused post must bring back exactly this text.
    const std::string theBefore = Orders();
    theCase.itsChange(*theRcmE.GetPtr());
    const std::string theError = Save(*theRcmE.GetPtr());
    // StoredApplied is the one case that passes, so the accepted branch can expect the flag 1 in
    // the table.
    if (theCase.itsMessage == 0) {
        EXPECT_EQ(theError, "");
        EXPECT_EQ(Rows("SELECT APPLIED FROM M_PURCHASERCM"), "1\n");
        return;
    }
    EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theError;
    // The hint names the recommendation by its item's code and requested date. With message 211034
    // the item does not exist and has no code to show, so the hint is left unchecked there.
    if (theCase.itsMessage != 211034) {
        EXPECT_NE(theError.find("Purchase recommendation: NUT 2026/04/20 08:00:00"), std::string::npos) << theError;
    }
    // Covers the receipt as well as the recommendation, so a refused post may not leave a receipt
    // behind or alter the stored one.
    EXPECT_EQ(Orders(), theBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, PurchaseRcmRefusalTest, ::testing::ValuesIn(thePurchaseRcmRefusals),
                         [](const ::testing::TestParamInfo<PurchaseRcmRefusal>& prmInfo) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be unique, which also binds new entries of
                             // the table.
                             return std::string(prmInfo.param.itsNameP);
                         });

// Due a day after the release, in the item's main unit, by the login user.
TEST_F(PurchaseRcmTest, ANewRcmOwnsOnePlannedReceipt)
{
    const MCEnvelope<BRPurchaseRcm> theRcmE = StoredRcm();
    // Type 1, no order line, the recommendation's ID and the quantity 10. The exact text also
    // proves that there is one receipt and not two.
    EXPECT_EQ(Receipts(), "1|-1|" + Text(theRcmE->GetID()) + "|10\n");
    const MCEnvelope<BRTransaction> theReceiptE = BRTransaction::GetByID(theRcmE->GetToBeReceivedID(), Reader());
    ASSERT_FALSE(theReceiptE.IsNull());
    const BRTransactionStruct& theReceipt = theReceiptE->Record();
    // April 1 plus NUT's own 86400 seconds is April 2. ACME's two days would give April 3, and the
    // requested date April 20 plays no part.
    EXPECT_STREQ(At(theReceipt.TransactionDate).Format("%Y/%m/%d %H:%M:%S"), "2026/04/02 08:00:00");
    EXPECT_EQ(theReceipt.UOMID.Value(), PIECE);
    EXPECT_DOUBLE_EQ(theReceipt.MulQtyUOM, 1.0);
    EXPECT_STREQ(theReceipt.UserInfo, BRBaseObj::GetLoginUserName());
}

TEST_F(PurchaseRcmTest, DeletingAnOpenRcmDeletesItsReceipt)
{
    const MCEnvelope<BRPurchaseRcm> theRcmE = StoredRcm();
    ASSERT_TRUE(theRcmE->Delete()) << ErrorText(*theRcmE.GetPtr());
    // Four empty lists: the receipt went together with the recommendation, and no order or line
    // was made on the way.
    EXPECT_EQ(Orders(), "///");
}

// Applied by a plain post, no line took the receipt: it goes as for an open one.
TEST_F(PurchaseRcmTest, DeletingAnRcmAppliedByAPostDeletesTheReceiptStillNamingIt)
{
    const MCEnvelope<BRPurchaseRcm> theRcmE = StoredRcm();
    // Only the flag is set. Unlike ConfirmRcm, a post creates no line, so the receipt keeps naming
    // the recommendation and the delete can still find it.
    theRcmE->Record().Applied = 1;
    ASSERT_EQ(Save(*theRcmE.GetPtr()), "");
    ASSERT_TRUE(theRcmE->Delete()) << ErrorText(*theRcmE.GetPtr());
    EXPECT_EQ(Orders(), "///");
}

// The supplier of the default cross reference, whose lead time dates the line.
TEST_F(PurchaseRcmTest, ConfirmingIntoANewOrder)
{
    const MCEnvelope<BRPurchaseRcm> theRcmE = StoredRcm();
    // Read before the confirmation, because afterwards the receipt names the line and no longer
    // the recommendation.
    const SQLNullableLong theReceiptID = theRcmE->GetToBeReceivedID();
    // INV_ID in place of an order's ID asks for a new order.
    ASSERT_TRUE(theRcmE->ConfirmRcm(SQLNullableLong(INV_ID))) << ErrorText(*theRcmE.GetPtr());

    // The text ends in a line break. It is therefore appended as it is where the ID closes a row,
    // cut by one character where the ID stands inside a row, and std::stoi stops at the break by
    // itself.
    const std::string theLine = Rows("SELECT POLINEITEMID FROM M_POLINEITEM");
    ASSERT_NE(theLine, "");
    EXPECT_EQ(Rows("SELECT APPLIED, POLINEITEMID FROM M_PURCHASERCM"), "1|" + theLine);
    EXPECT_EQ(Receipts(), "1|" + theLine.substr(0, theLine.size() - 1) + "|-1|10\n");
    // The same transaction ID as before: the receipt is handed over in place, not deleted and
    // written anew.
    EXPECT_EQ(Rows("SELECT TRANSACTIONID FROM M_TRANSACTION WHERE ITEMID = 800002"), Text(theReceiptID) + "\n");
    // One order to the default supplier ACME, and its code must be a real one, not the
    // placeholder.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_POHEADER WHERE SUPPLIERID = 800001 AND CODE <> '"
                   + std::string(BRPurchaseRcm::AUTO_CODE_PLACEHOLDER) + "'"),
              "1\n");

    const MCEnvelope<BRPOLineItem> theLineE =
        BRPOLineItem::GetByID(SQLNullableLong(std::stoi(theLine)), Reader());
    ASSERT_FALSE(theLineE.IsNull());
    const BRPOLineItemStruct& theRecord = theLineE->Record();
    EXPECT_EQ(theRecord.ItemID.Value(), NUT);
    EXPECT_EQ(theRecord.UOMID.Value(), PIECE);
    EXPECT_EQ(theRecord.LineNumber, 1);
    EXPECT_DOUBLE_EQ(theRecord.TotalQty, 10.0);
    EXPECT_DOUBLE_EQ(theRecord.ToReceiveQty, 10.0);
    EXPECT_EQ(theRecord.POLineItemStatus, 0);
    EXPECT_STREQ(At(theRecord.RequestedDate).Format("%Y/%m/%d %H:%M:%S"), RCM_APRIL_20);
    // April 1 plus ACME's 172800 seconds is April 3. The receipt stood at April 2 by the item's
    // own lead time, so the line's date is worked out again for the supplier.
    EXPECT_STREQ(At(theRecord.ConfirmedDate).Format("%Y/%m/%d %H:%M:%S"), "2026/04/03 08:00:00");
    const MCEnvelope<BRPOHeader> theHeaderE = BRPOHeader::GetByID(theRecord.POHeaderID, Reader());
    ASSERT_FALSE(theHeaderE.IsNull());
    EXPECT_STREQ(At(theHeaderE->Record().RequestedDate).Format("%Y/%m/%d %H:%M:%S"), RCM_APRIL_20);
}

// The item's own lead time dates the line; the line takes the next number.
TEST_F(PurchaseRcmTest, ConfirmingIntoAGivenOrder)
{
    Rows("INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE, STATUSDATE, POHEADERSTATUS) VALUES"
         " (800001, 800002, 'PO-7', '2026-04-10 08:00:00', '2026-03-01 08:00:00', 0);"
         "INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, ITEMID, UOMID, LINENUMBER, MULQTYUOM, TOTALQTY,"
         " RECEIVEDQTY, TORECEIVEQTY, REQUESTEDDATE, STATUSDATE, POLINEITEMSTATUS) VALUES"
         " (800001, 800001, 800001, 800001, 1, 1, 5, 0, 5, '2026-04-10 08:00:00', '2026-03-01 08:00:00', 0);"
         "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, POLINEITEMID, QTY, MULQTYUOM, TRANSACTIONDATE,"
         " TRANSACTIONTYPE) VALUES (800001, 800001, 800001, 800001, 5, 1, '2026-04-10 08:00:00', 1)");
    const MCEnvelope<BRPurchaseRcm> theRcmE = StoredRcm();
    ASSERT_TRUE(theRcmE->ConfirmRcm(SQLNullableLong(800001))) << ErrorText(*theRcmE.GetPtr());

    EXPECT_EQ(Rows("SELECT POHEADERID, CODE FROM M_POHEADER"), "800001|PO-7\n");
    // The filter skips the BOLT line that was there from the start.
    const std::string theLine = Rows("SELECT POLINEITEMID FROM M_POLINEITEM WHERE ITEMID = 800002");
    ASSERT_NE(theLine, "");
    EXPECT_EQ(Rows("SELECT APPLIED, POLINEITEMID FROM M_PURCHASERCM"), "1|" + theLine);
    EXPECT_EQ(Receipts(), "1|" + theLine.substr(0, theLine.size() - 1) + "|-1|10\n");
    const MCEnvelope<BRPOLineItem> theLineE =
        BRPOLineItem::GetByID(SQLNullableLong(std::stoi(theLine)), Reader());
    ASSERT_FALSE(theLineE.IsNull());
    EXPECT_EQ(theLineE->Record().POHeaderID.Value(), 800001);
    // BOLT's line has number 1, so the added line gets 2.
    EXPECT_EQ(theLineE->Record().LineNumber, 2);
    EXPECT_STREQ(At(theLineE->Record().ConfirmedDate).Format("%Y/%m/%d %H:%M:%S"), "2026/04/02 08:00:00");
}

TEST_F(PurchaseRcmTest, ConfirmingAnAppliedRcmChangesNothing)
{
    const MCEnvelope<BRPurchaseRcm> theRcmE = StoredRcm();
    ASSERT_TRUE(theRcmE->ConfirmRcm(SQLNullableLong(INV_ID))) << ErrorText(*theRcmE.GetPtr());
    // Taken after the first confirmation. The second one returns true but must not add another
    // order or line to this text.
    const std::string theBefore = Orders();
    EXPECT_TRUE(theRcmE->ConfirmRcm(SQLNullableLong(INV_ID)));
    EXPECT_EQ(Orders(), theBefore);
}

// A confirmed recommendation's receipt is the line's now and stays with it.
TEST_F(PurchaseRcmTest, DeletingAConfirmedRcmLeavesTheLinesReceipt)
{
    const MCEnvelope<BRPurchaseRcm> theRcmE = StoredRcm();
    ASSERT_TRUE(theRcmE->ConfirmRcm(SQLNullableLong(INV_ID))) << ErrorText(*theRcmE.GetPtr());
    // At this point the receipt names the line instead of the recommendation, which is why the
    // delete below does not reach it, unlike the delete of an open recommendation.
    const std::string theReceipts = Receipts();
    ASSERT_TRUE(theRcmE->Delete()) << ErrorText(*theRcmE.GetPtr());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_PURCHASERCM"), "0\n");
    EXPECT_EQ(Receipts(), theReceipts);
}

// A recommendation never saved has no planned receipt, not another's.
TEST_F(PurchaseRcmTest, ConfirmingAnUnsavedRcmFindsNoReceipt)
{
    // A transaction of the same item with neither line nor recommendation. The unsaved object has
    // no stored row to look for, and the empty reference here must not count as a match.
    Rows("INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, QTY, MULQTYUOM, TRANSACTIONDATE, TRANSACTIONTYPE)"
         " VALUES (800001, 800002, 800001, 3, 1, '2026-04-10 08:00:00', 2)");
    const MCEnvelope<BRPurchaseRcm> theRcmE = NewRcm();
    EXPECT_TRUE(theRcmE->GetToBeReceivedID().IsNull());
    const std::string theBefore = Orders();
    EXPECT_FALSE(theRcmE->ConfirmRcm(SQLNullableLong(INV_ID)));
    EXPECT_TRUE(HasMessage(*theRcmE.GetPtr(), 100087)) << ErrorText(*theRcmE.GetPtr());
    EXPECT_EQ(Orders(), theBefore);
}

// One way to make a confirmation fail: by changing rows, by changing the object in memory, or by
// both.
struct ConfirmFailure {
    const char* itsNameP;
    // Run on the stored, open recommendation's rows; "" for none.
    const char* itsSQLP;
    // Points the object, not its row, at an item that does not exist.
    bool itsItemGone;
    int itsMessage;
};

void PrintTo(const ConfirmFailure& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// With parameter 110 at 0 the supplier comes from the default cross reference, so clearing the
// flags gives 235005 although both references remain. With 1 it is chosen by lead time, and
// without references for NUT that gives 235006. A missing receipt and a missing item share 100087.
const ConfirmFailure theConfirmFailures[] = {
    {"ReceiptGone", "DELETE FROM M_TRANSACTION WHERE ITEMID = 800002", false, 100087},
    {"ItemGone", "", true, 100087},
    {"NoDefaultSupplier", "UPDATE M_CROSSREFSUP SET DEFAULTSUPPLIER = 0", false, 235005},
    {"NoSupplierByLeadTime",
     "DELETE FROM M_CROSSREFSUP WHERE ITEMID = 800002; UPDATE M_SYSPARAM SET PARAMVALUE = '1' WHERE PARAMNUMBER = 110",
     false, 235006},
};

class PurchaseRcmFailureTest : public PurchaseRcmTest, public ::testing::WithParamInterface<ConfirmFailure> {};

// False, the error in the recommendation, and nothing written: no order, no
// line, the receipt and the recommendation as they were.
TEST_P(PurchaseRcmFailureTest, ConfirmingFailsAndLeavesNothingBehind)
{
    const ConfirmFailure& theCase = GetParam();
    const MCEnvelope<BRPurchaseRcm> theRcmE = StoredRcm();
    if (*theCase.itsSQLP != '\0')
        Rows(theCase.itsSQLP);
    // Changed in memory only: a post of a stored recommendation that is still open would be
    // refused with 206004.
    if (theCase.itsItemGone)
        theRcmE->Record().ItemID = 799999;
    // Taken after the case's own changes, so that the receipt deleted by ReceiptGone is not
    // counted against the confirmation.
    const std::string theBefore = Orders();
    EXPECT_FALSE(theRcmE->ConfirmRcm(SQLNullableLong(INV_ID)));
    EXPECT_TRUE(HasMessage(*theRcmE.GetPtr(), theCase.itsMessage)) << ErrorText(*theRcmE.GetPtr());
    EXPECT_EQ(Orders(), theBefore);
    // The object must agree with its row: after a failure it is still open in memory too.
    EXPECT_EQ(theRcmE->Record().Applied, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PurchaseRcmFailureTest, ::testing::ValuesIn(theConfirmFailures),
                         [](const ::testing::TestParamInfo<ConfirmFailure>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

} // namespace
