// A header's post and delete over lines that their own rules keep: a removed
// line whose delete is refused refuses the header's post with that refusal,
// a line that cannot go refuses the header's delete and the customer's, and
// nothing of the refused post or delete stays. A duplicate's lines are posted
// by their own rules too.
#include "BRCustomer.h"
#include "CustomerOrdersFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const TAKEN = "2026/03/01 08:00:00";
const char* const DUE = "2026/03/10 08:00:00";
// The refusal of a line whose MO is in process.
constexpr int MSG_MO_IN_PROCESS = 200007;

// Gives the tests an order with one line that may go and one that may not, so that they can see
// whether the permitted part of a refused operation is undone as well.
class COHeaderLinesTest : public CustomerOrdersTest {
protected:
    // The order A100: line 1 open, line 2 made to order by an MO in process.
    SQLNullableLong StoreOrder(std::int32_t prmCustomerID = SHOP)
    {
        const SQLNullableLong theHeaderID = StoreHeader("A100", 0, TAKEN, DUE, nullptr, prmCustomerID);
        itsOpenID = StoreLine(theHeaderID, {1, 0, TAKEN, DUE});
        itsInProcessID = StoreLine(theHeaderID, {2, 0, TAKEN, DUE});
        Rows("UPDATE M_MO SET MOSTATUS = 5 WHERE MOID = " + Text(StoreMadeToOrder(itsInProcessID, "A100-2")));
        return theHeaderID;
    }

    std::string LineNumbers() { return Rows("SELECT LINENUMBER FROM M_COLINEITEM ORDER BY LINENUMBER"); }

    // Takes the line out of the header's list; its refusal, if any, comes with the later Save. The
    // return type is void because ASSERT_TRUE returns from the function without a value.
    static void Remove(const MCEnvelope<BRCOHeader>& prmHeaderE, const SQLNullableLong& prmLineID)
    {
        BRVectorMgr<BRCOLineItem>& theList = prmHeaderE->LineItemsList();
        theList.Load(prmHeaderE.GetPtr());
        for (int theIndex = 0; theIndex < theList.GetElementCount(); ++theIndex) {
            if (theList.GetAt(theIndex)->GetID() == prmLineID) {
                ASSERT_TRUE(theList.DeleteElement(theIndex));
                // Stops at once, since the positions and the count may have changed with the
                // removal.
                return;
            }
        }
        // Without this a wrong ID would remove nothing, and a test that expects the lines to stay
        // could pass for the wrong reason.
        ADD_FAILURE() << "no line " << prmLineID.Value();
    }

    SQLNullableLong itsOpenID;
    SQLNullableLong itsInProcessID;
};

TEST_F(COHeaderLinesTest, ARemovedLineThatCannotGoRefusesThePost)
{
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(StoreOrder());
    Remove(theHeaderE, itsOpenID);
    Remove(theHeaderE, itsInProcessID);

    const std::string theError = Save(*theHeaderE.GetPtr());

    EXPECT_TRUE(HasMessage(theError.c_str(), MSG_MO_IN_PROCESS)) << theError;
    EXPECT_EQ(LineNumbers(), "1\n2\n");
    EXPECT_EQ(Rows("SELECT MOSTATUS FROM M_MO"), "5\n");
}

TEST_F(COHeaderLinesTest, ALineThatCannotGoRefusesTheHeadersDelete)
{
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(StoreOrder());

    EXPECT_FALSE(theHeaderE->Delete());

    // Delete returns only false; the reason is read from the header object, although it was a line
    // that refused.
    EXPECT_TRUE(HasMessage(*theHeaderE.GetPtr(), MSG_MO_IN_PROCESS)) << ErrorText(*theHeaderE.GetPtr());
    EXPECT_EQ(Rows("SELECT CODE FROM M_COHEADER"), "A100\n");
    EXPECT_EQ(LineNumbers(), "1\n2\n");
}

TEST_F(COHeaderLinesTest, AnOrderThatCannotGoRefusesTheCustomersDelete)
{
    // A customer of the test's own, with a cross reference as a second kind of dependent row. Both
    // it and the order must still be there after the refused delete, whichever of them is handled
    // first.
    Rows("INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (800002, 'GARAGE');"
         "INSERT INTO M_CROSSREFCUST (CROSSREFCUSTID, CROSSREFCODE, ITEMID, CUSTOMERID) VALUES (800001, 'g-1', 800001,"
         " 800002)");
    StoreOrder(800002);
    const MCEnvelope<BRCustomer> theCustomerE = BRCustomer::GetByID(SQLNullableLong(800002), Session());
    // Ends the test here, because the lines below dereference the envelope.
    ASSERT_FALSE(theCustomerE.IsNull());

    EXPECT_FALSE(theCustomerE->Delete());

    EXPECT_TRUE(HasMessage(*theCustomerE.GetPtr(), MSG_MO_IN_PROCESS)) << ErrorText(*theCustomerE.GetPtr());
    EXPECT_EQ(Rows("SELECT CODE FROM M_CUSTOMER ORDER BY CODE"), "GARAGE\nSHOP\n");
    EXPECT_EQ(Rows("SELECT CODE FROM M_COHEADER"), "A100\n");
    EXPECT_EQ(LineNumbers(), "1\n2\n");
    EXPECT_EQ(Rows("SELECT CROSSREFCODE FROM M_CROSSREFCUST"), "g-1\n");
}

TEST_F(COHeaderLinesTest, TheDuplicatesLinesStartOpenAndGiveTheCopyItsStatus)
{
    const SQLNullableLong theHeaderID = StoreHeader("A100", 1, TAKEN, DUE);
    StoreLine(theHeaderID, {1, 1, TAKEN, DUE});
    StoreLine(theHeaderID, {2, 2, TAKEN, DUE});
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(theHeaderID);

    // Starts as an invalid ID and is filled by Duplicate. The queries below filter by it, because
    // the source's rows are in the same tables.
    SQLNullableLong theCopyID(INV_ID);
    ASSERT_TRUE(Duplicate(*theHeaderE.GetPtr(), "B200", theCopyID)) << ErrorText(*theHeaderE.GetPtr());

    // Nothing counts as delivered in the copy, and the full 10 of each line is to be delivered.
    // The casts give whole numbers, so that the text compares as 10 and not as 10.0.
    EXPECT_EQ(Rows("SELECT LINENUMBER, COLINEITEMSTATUS, CAST(DELIVEREDQTY AS INTEGER), CAST(TODELIVERQTY AS INTEGER)"
                   " FROM M_COLINEITEM WHERE COHEADERID = "
                   + Text(theCopyID) + " ORDER BY LINENUMBER"),
              "1|0|0|10\n2|0|0|10\n");
    EXPECT_EQ(Rows("SELECT COHEADERSTATUS FROM M_COHEADER WHERE COHEADERID = " + Text(theCopyID)), "0\n");
    // One transaction of type 3 for each of the two copied lines.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_TRANSACTION WHERE TRANSACTIONTYPE = 3 AND COLINEITEMID IN (SELECT"
                   " COLINEITEMID FROM M_COLINEITEM WHERE COHEADERID = "
                   + Text(theCopyID) + ")"),
              "2\n");
}

TEST_F(COHeaderLinesTest, ADuplicateWhoseLineIsRefusedLeavesNothing)
{
    const SQLNullableLong theHeaderID = StoreHeader("A100", 0, TAKEN, DUE);
    StoreLine(theHeaderID, {1, 0, TAKEN, DUE});
    StoreLine(theHeaderID, {2, 0, TAKEN, DUE});
    Rows("UPDATE M_COLINEITEM SET TOTALQTY = 0 WHERE LINENUMBER = 2");
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(theHeaderID);

    SQLNullableLong theCopyID(INV_ID);
    EXPECT_FALSE(Duplicate(*theHeaderE.GetPtr(), "B200", theCopyID));

    // The refusal is reported on the source header, the object that was asked to duplicate.
    EXPECT_TRUE(HasMessage(*theHeaderE.GetPtr(), 200014)) << ErrorText(*theHeaderE.GetPtr());
    EXPECT_EQ(Rows("SELECT CODE FROM M_COHEADER"), "A100\n");
    // These two are the source's own lines; a copied line left behind would raise the count.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_COLINEITEM"), "2\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_TRANSACTION"), "0\n");
}

} // namespace
