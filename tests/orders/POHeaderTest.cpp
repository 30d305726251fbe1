// Purchase-order headers: the refusals of their rules, one case each, with
// the message number; what a client may set; generated codes; the lines
// removed from the list; the duplicate with its lines; a line's dates
// evaluated into the header.
#include "BRClientContext.h"
#include "BRItem.h"
#include "BRPOHeader.h"
#include "BRPOLineItem.h"
#include "DBTransaction.h"
#include "POLineFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

namespace {

// One change to a stored header that its post must refuse. The test loads the header, applies the
// change to the record in memory, posts it, and looks for the message number and an untouched
// table.
struct POHeaderRefusalCase {
    // Used in the test's name, so it must be unique in the table and made of letters, digits and
    // underscores.
    const char* itsNameP;
    // Whether the header has a line when the change is posted.
    bool itsWithLine;
    // Gets the record of the loaded header and breaks one rule, so that the message found can be
    // traced to that one change.
    std::function<void(BRPOHeaderStruct&)> itsChangeF;
    int itsMessageNumber;
};

// Lets GoogleTest print the case by name in a failure instead of as raw bytes.
void PrintTo(const POHeaderRefusalCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class POHeaderRefusalTest : public POLineTest, public ::testing::WithParamInterface<POHeaderRefusalCase> {};

// A missing requested date is tried with and without a line, because a line that has a date must
// not fill the gap: both give 203001. An empty code, a code in use and a bad character are three
// separate refusals, 100019 to 100021.
const POHeaderRefusalCase thePOHeaderRefusals[] = {
    {"NoRequestedDateWithoutLines", false, [](BRPOHeaderStruct& prmHeader) { prmHeader.RequestedDate = 0; }, 203001},
    {"NoRequestedDateWithALine", true, [](BRPOHeaderStruct& prmHeader) { prmHeader.RequestedDate = 0; }, 203001},
    {"NegativeConfirmedDate", false, [](BRPOHeaderStruct& prmHeader) { prmHeader.ConfirmedDate = -5; }, 203002},
    {"NoSupplier", false, [](BRPOHeaderStruct& prmHeader) { prmHeader.SupplierID = 800999; }, 233001},
    {"StatusOutOfRange", false, [](BRPOHeaderStruct& prmHeader) { prmHeader.POHeaderStatus = 3; }, 227001},
    {"NoCode", false, [](BRPOHeaderStruct& prmHeader) { prmHeader.Code[0] = '\0'; }, 100019},
    {"CodeOfAnotherOrder", false, [](BRPOHeaderStruct& prmHeader) { std::strcpy(prmHeader.Code, "PO-B"); }, 100020},
    {"CodeWithAComma", false, [](BRPOHeaderStruct& prmHeader) { std::strcpy(prmHeader.Code, "PO,A"); }, 100021},
};

TEST_P(POHeaderRefusalTest, RefusesThePost)
{
    const POHeaderRefusalCase& theCase = GetParam();
    // The other order for the case CodeOfAnotherOrder. It is there in every case, and the
    // comparison at the end covers its row too.
    Rows("INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE, POHEADERSTATUS) VALUES (800002, 800001,"
         " 'PO-B', '2026-03-01 08:00:00', 0)");
    if (theCase.itsWithLine) {
        const MCEnvelope<BRPOLineItem> theLineE = NewLine(1.0);
        Repost(*theLineE.GetPtr());
    }
    // Loaded after the line is posted, so that the header is read with whatever that post did to
    // it.
    const MCEnvelope<BRPOHeader> theHeaderE = BRPOHeader::GetByID(SQLNullableLong(ORDER), Session());
    ASSERT_FALSE(theHeaderE.IsNull());
    // Taken before the change and after the line's post, since a line's post may change the
    // header's row. The sort order is fixed so that both texts can be compared as they are.
    const std::string theBefore = Rows("SELECT * FROM M_POHEADER ORDER BY POHEADERID");
    theCase.itsChangeF(theHeaderE->Record());

    EXPECT_FALSE(Posted(*theHeaderE.GetPtr()));
    EXPECT_TRUE(HasMessage(*theHeaderE.GetPtr(), theCase.itsMessageNumber)) << ErrorText(*theHeaderE.GetPtr());
    // Compares every column of both orders, so a post that is refused but has already written
    // something would be noticed.
    EXPECT_EQ(Rows("SELECT * FROM M_POHEADER ORDER BY POHEADERID"), theBefore);
}

INSTANTIATE_TEST_SUITE_P(Refusals, POHeaderRefusalTest, ::testing::ValuesIn(thePOHeaderRefusals),
                         [](const ::testing::TestParamInfo<POHeaderRefusalCase>& prmInfo) {
                             // Names each test after its case, for example
                             // RefusesThePost/NoSupplier.
                             return std::string(prmInfo.param.itsNameP);
                         });

class POHeaderTest : public POLineTest {
protected:
    // The fixture's order, read through the session the tests post with. Tests that want the
    // stored state apart from that session's objects use Reader() instead.
    MCEnvelope<BRPOHeader> Header() { return BRPOHeader::GetByID(SQLNullableLong(ORDER), Session()); }

    // Posts a line of 10 with the given number and hands back its ID alone. A test that needs the
    // line again fetches it by that ID.
    SQLNullableLong StoreLine(std::int32_t prmNumber)
    {
        const MCEnvelope<BRPOLineItem> theLineE = NewLine(10.0);
        theLineE->Record().LineNumber = prmNumber;
        EXPECT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
        return theLineE->GetID();
    }

    // Takes the line out of the header's list; its row stays until the header is posted. It
    // returns void because ASSERT_TRUE needs that, and a failure in here ends this helper but not
    // the calling test.
    static void Remove(BRPOHeader& prmHeader, const SQLNullableLong& prmLineID)
    {
        BRVectorMgr<BRPOLineItem>& theList = prmHeader.LineItemsList();
        // The list has to be loaded before it is counted, or the stored lines would not be found.
        // Calling Remove again on the same header runs the load again.
        theList.Load(&prmHeader);
        for (int theIndex = 0; theIndex < theList.GetElementCount(); ++theIndex) {
            if (theList.GetAt(theIndex)->GetID() == prmLineID) {
                ASSERT_TRUE(theList.DeleteElement(theIndex));
                // Leaves at once, because the deletion has changed the list that the loop is
                // counting through.
                return;
            }
        }
        ADD_FAILURE() << "no line " << prmLineID.Value();
    }

    // Sets supplier and code and leaves the dates as Create made them. Tests call it when they
    // need a further order beside the fixture's.
    MCEnvelope<BRPOHeader> StoreHeader(const char* prmCodeP)
    {
        MCEnvelope<BRPOHeader> theHeaderE(BRPOHeader::Create(Session()));
        theHeaderE->Record().SupplierID = ACME;
        std::strcpy(theHeaderE->Record().Code, prmCodeP);
        EXPECT_TRUE(Posted(*theHeaderE.GetPtr())) << ErrorText(*theHeaderE.GetPtr());
        return theHeaderE;
    }

    std::string LineNumbers() { return Rows("SELECT LINENUMBER FROM M_POLINEITEM ORDER BY LINENUMBER"); }
};

// A client may set the status and the status date; a line's delete then
// evaluates the status from the lines left.
TEST_F(POHeaderTest, AClientsStatusStandsUntilTheLinesChangeIt)
{
    StoreLine(1);
    const SQLNullableLong theGoneID = StoreLine(2);
    const MCEnvelope<BRPOHeader> theHeaderE = Header();
    // Both lines are still open, so 2 is not what an evaluation of them would give. The post must
    // store it all the same.
    theHeaderE->Record().POHeaderStatus = 2;
    theHeaderE->Record().StatusDate = Date("2026/02/15 08:00:00");
    ASSERT_TRUE(Posted(*theHeaderE.GetPtr())) << ErrorText(*theHeaderE.GetPtr());
    EXPECT_EQ(Rows("SELECT POHEADERSTATUS FROM M_POHEADER WHERE POHEADERID = 800001"), "2\n");

    const MCEnvelope<BRPOLineItem> theGoneE = BRPOLineItem::GetByID(theGoneID, Session());
    ASSERT_TRUE(theGoneE->Delete()) << ErrorText(*theGoneE.GetPtr());
    EXPECT_EQ(Rows("SELECT POHEADERSTATUS FROM M_POHEADER WHERE POHEADERID = 800001"), "0\n");
}

TEST_F(POHeaderTest, AStoredHeaderMayChangeItsSupplier)
{
    MCEnvelope<BRSupplier> theSupplierE(BRSupplier::Create(Session()));
    std::strcpy(theSupplierE->Record().Code, "BOLTS4U");
    ASSERT_TRUE(Posted(*theSupplierE.GetPtr())) << ErrorText(*theSupplierE.GetPtr());
    const MCEnvelope<BRPOHeader> theHeaderE = Header();
    theHeaderE->Record().SupplierID = theSupplierE->GetID();
    EXPECT_TRUE(Posted(*theHeaderE.GetPtr())) << ErrorText(*theHeaderE.GetPtr());
}

// The ID zero-padded to the width of parameter 56, the next one while that
// code is taken.
TEST_F(POHeaderTest, AGeneratedCodeIsTheIDOrTheNextFreeOne)
{
    // The width is a minimum: with 3, ID 7 would give "007", while a longer ID such as 800005 is
    // not cut. The lambda below builds the expected code by the same rule.
    SetSysParam(56, "3");
    const auto thePadded = [](long prmNumber) {
        char theText[32];
        std::snprintf(theText, sizeof(theText), "%03ld", prmNumber);
        return std::string(theText);
    };
    // Both orders need some code to be stored at all, and they get their IDs with that first post.
    // The generated code can be worked out only once the ID is known.
    const MCEnvelope<BRPOHeader> theTakenE = StoreHeader("__POH_AUTO_CODE_TMP__");
    const MCEnvelope<BRPOHeader> theFreeE = StoreHeader("__POH_AUTO_CODE_TMP2__");
    // Another order holds the code of the first one's ID.
    StoreHeader(thePadded(theTakenE->GetID().Value()).c_str());

    // With ID n, the code for n belongs to the third order, so n + 1 is expected. The result is
    // not posted, so it takes no code away from theFreeE, even if that order's ID is n + 1.
    theTakenE->GenerateAutoCode();
    EXPECT_EQ(theTakenE->Record().Code, thePadded(theTakenE->GetID().Value() + 1));
    theFreeE->GenerateAutoCode();
    EXPECT_EQ(theFreeE->Record().Code, thePadded(theFreeE->GetID().Value()));
    EXPECT_TRUE(Posted(*theFreeE.GetPtr())) << ErrorText(*theFreeE.GetPtr());
}

TEST_F(POHeaderTest, ALineRemovedFromTheListIsDeletedWithThePost)
{
    const SQLNullableLong theGoneID = StoreLine(1);
    StoreLine(2);
    const MCEnvelope<BRPOHeader> theHeaderE = Header();
    Remove(*theHeaderE.GetPtr(), theGoneID);
    ASSERT_TRUE(Posted(*theHeaderE.GetPtr())) << ErrorText(*theHeaderE.GetPtr());
    EXPECT_EQ(LineNumbers(), "2\n");
    // Both lines were stored with 10, so a counter that still held the removed one would read
    // 20000. The line's planned quantity goes with its row.
    EXPECT_EQ(ItemCounter("TORECEIVEQTY"), "10000\n");
}

TEST_F(POHeaderTest, ALaterPostInTheSameTransactionDeletesTheLinesRemovedSince)
{
    const SQLNullableLong theFirstID = StoreLine(1);
    const SQLNullableLong theSecondID = StoreLine(2);
    StoreLine(3);
    const MCEnvelope<BRPOHeader> theHeaderE = Header();
    // Holds both posts in one transaction; without it each post would stand alone and the case
    // would not be tested.
    DBTransaction theScope(Session());
    Remove(*theHeaderE.GetPtr(), theFirstID);
    ASSERT_TRUE(Posted(*theHeaderE.GetPtr())) << ErrorText(*theHeaderE.GetPtr());
    Remove(*theHeaderE.GetPtr(), theSecondID);
    ASSERT_TRUE(Posted(*theHeaderE.GetPtr())) << ErrorText(*theHeaderE.GetPtr());
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(LineNumbers(), "3\n");
}

// The removed line's planned receipt cannot go (a firm allocation takes from
// it): the header's post fails whole and the line stays.
TEST_F(POHeaderTest, ARemovedLineThatCannotGoRefusesThePost)
{
    const SQLNullableLong theGoneID = StoreLine(1);
    std::string thePlannedID =
        Rows("SELECT TRANSACTIONID FROM M_TRANSACTION WHERE POLINEITEMID = " + std::to_string(theGoneID.Value()));
    // Guards the next step: pop_back on an empty string is undefined behaviour.
    ASSERT_FALSE(thePlannedID.empty());
    // Rows ends the row with a newline, which has to go before the ID is put into the INSERT.
    thePlannedID.pop_back();
    Rows("INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, TRANSACTIONTYPE, QTY, MULQTYUOM, FIRMALLOCATIONQTY,"
         " TEMPALLOCATIONQTY, INVFIRMALLOCQTY, INVTEMPALLOCQTY, TRANSACTIONDATE) VALUES (800900, 800001, 800001, 5, 5,"
         " 1, 0, 0, 0, 0, '2026-03-12 08:00:00');"
         "INSERT INTO M_FIRMALLOCATION (FIRMALLOCID, PRODUCTIONID, CONSUMPTIONID, FIRMALLOCTYPE, QTY) VALUES (800900, "
         + thePlannedID + ", 800900, 0, 5)");
    // Registered before the post is tried, so the allocation that holds the planned receipt in
    // place does not outlive the test, however the checks turn out.
    RunAfterwards("DELETE FROM M_FIRMALLOCATION WHERE FIRMALLOCID = 800900");
    const MCEnvelope<BRPOHeader> theHeaderE = Header();
    Remove(*theHeaderE.GetPtr(), theGoneID);

    EXPECT_FALSE(Posted(*theHeaderE.GetPtr()));
    EXPECT_EQ(LineNumbers(), "1\n");
}

// A line added to the list and never stored cannot be removed by clearing
// the list: the post fails; clearing stored lines deletes them all.
TEST_F(POHeaderTest, ClearingTheListWithANeverStoredLineFailsThePost)
{
    StoreLine(1);
    const MCEnvelope<BRPOHeader> theHeaderE = Header();
    BRVectorMgr<BRPOLineItem>& theList = theHeaderE->LineItemsList();
    theList.Load(theHeaderE.GetPtr());
    const MCEnvelope<BRPOLineItem> theNewE = NewLine(1.0);
    theNewE->Record().LineNumber = 2;
    // The list takes envelopes of the base type BRAPIObj, hence the conversion. The line is in the
    // list now but has no row, since it was not posted.
    ASSERT_TRUE(theList.AddElement(MCEnvelope<BRAPIObj>(theNewE)));
    ASSERT_TRUE(theList.ClearAll());
    EXPECT_FALSE(Posted(*theHeaderE.GetPtr()));
    EXPECT_EQ(LineNumbers(), "1\n");

    // Read through the other session, to start from a header object whose list has not been
    // cleared. Its list holds the stored line alone, so clearing and posting work.
    const MCEnvelope<BRPOHeader> theStoredE = BRPOHeader::GetByID(SQLNullableLong(ORDER), Reader());
    theStoredE->LineItemsList().Load(theStoredE.GetPtr());
    ASSERT_TRUE(theStoredE->LineItemsList().ClearAll());
    ASSERT_TRUE(Posted(*theStoredE.GetPtr())) << ErrorText(*theStoredE.GetPtr());
    EXPECT_EQ(LineNumbers(), "");
}

// A line at the header's status whose requested date alone changes gives the
// header the earlier of the two status dates.
TEST_F(POHeaderTest, ALinesDateChangeTakesItsEarlierStatusDateOfTheSameStatus)
{
    const SQLNullableLong theLineID = StoreLine(1);
    // Changed by SQL behind the objects' backs, so the line is then read through Reader() and not
    // from the session that stored it.
    Rows("UPDATE M_POLINEITEM SET STATUSDATE = '2026-01-15 08:00:00' WHERE POLINEITEMID = "
         + std::to_string(theLineID.Value()));
    const MCEnvelope<BRPOLineItem> theLineE = BRPOLineItem::GetByID(theLineID, Reader());
    ASSERT_FALSE(theLineE.IsNull());
    // Neither the status nor the status date is touched here, so the header's new status date can
    // only come from evaluating the line after a change of its requested date.
    theLineE->Record().RequestedDate = Date("2026/03/04 08:00:00");
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());

    const MCEnvelope<BRPOHeader> theHeaderE = BRPOHeader::GetByID(SQLNullableLong(ORDER), Reader());
    EXPECT_EQ(theHeaderE->Record().POHeaderStatus, 0);
    EXPECT_EQ(theHeaderE->Record().StatusDate, Date("2026/01/15 08:00:00"));
}

TEST_F(POHeaderTest, ADuplicateCopiesTheLinesWithNothingReceived)
{
    StoreLine(1);
    // Numbers 1 and 3 leave a gap, which shows that the copies keep their numbers and are not
    // counted anew.
    MCEnvelope<BRPOLineItem> theReceivedE = BRPOLineItem::GetByID(StoreLine(3), Session());
    Receive(theReceivedE, 4.0, "2026/03/08 08:00:00");
    // A failed ASSERT inside Receive returns from Receive alone, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    const MCEnvelope<BRPOHeader> theHeaderE = Header();

    // Starts as an invalid ID and is filled in by DatabaseDuplicate; the checks below use it to
    // find the copy.
    SQLNullableLong theCopyID(INV_ID);
    DBTransaction theScope(Session());
    ASSERT_TRUE(theHeaderE->DatabaseDuplicate("po-z", theCopyID)) << ErrorText(*theHeaderE.GetPtr());
    ASSERT_TRUE(theScope.Commit());

    const std::string theCopy = std::to_string(theCopyID.Value());
    // The code was passed as "po-z" and is stored in capitals, as other codes are when posted.
    EXPECT_EQ(Rows("SELECT CODE, SUPPLIERID, POHEADERSTATUS FROM M_POHEADER WHERE POHEADERID = " + theCopy),
              "PO-Z|800001|0\n");
    EXPECT_EQ(Rows("SELECT LINENUMBER, CAST(TOTALQTY AS INTEGER), CAST(RECEIVEDQTY AS INTEGER), CAST(TORECEIVEQTY AS"
                   " INTEGER), POLINEITEMSTATUS FROM M_POLINEITEM WHERE POHEADERID = "
                   + theCopy + " ORDER BY LINENUMBER"),
              "1|10|0|10|0\n3|10|0|10|0\n");
    // One planned receipt for each of the two copied lines. The receipt of 4 is of another type
    // and is not counted here.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_TRANSACTION T JOIN M_POLINEITEM L ON L.POLINEITEMID = T.POLINEITEMID"
                   " WHERE T.TRANSACTIONTYPE = 1 AND L.POHEADERID = "
                   + theCopy),
              "2\n");
}

// In client context 4 an item's delete takes its purchase-order lines, and
// the headers that held only them; a header with a line of another item stays.
TEST_F(POHeaderTest, AnItemsDeleteInContext4TakesItsLinesAndTheHeadersLeftEmpty)
{
    StoreLine(1);
    const MCEnvelope<BRPOLineItem> theOtherItemsE = NewLine(2.0);
    // This line keeps the fixture's order PO-A from becoming empty. PO-B gets a line of the
    // deleted item and nothing else, so it is the one that must go.
    theOtherItemsE->Record().ItemID = OTHER_ITEM;
    theOtherItemsE->Record().LineNumber = 2;
    Repost(*theOtherItemsE.GetPtr());
    const MCEnvelope<BRPOHeader> theOnlyBoltsE = StoreHeader("PO-B");
    const MCEnvelope<BRPOLineItem> theBoltsE = NewLine(3.0);
    theBoltsE->Record().POHeaderID = theOnlyBoltsE->GetID();
    Repost(*theBoltsE.GetPtr());
    BRClientContext::Set(BRClientContext::ZQV_CLIENT);

    const MCEnvelope<BRItem> theItemE = BRItem::GetByID(SQLNullableLong(BOLT), Session());
    ASSERT_FALSE(theItemE.IsNull());
    ASSERT_TRUE(theItemE->Delete()) << ErrorText(*theItemE.GetPtr());

    EXPECT_EQ(Rows("SELECT CODE FROM M_POHEADER WHERE SUPPLIERID = 800001"), "PO-A\n");
    EXPECT_EQ(Rows("SELECT ITEMID FROM M_POLINEITEM"), "800002\n");
    // The planned receipts of the deleted lines must be gone as well, not just cut loose from
    // them.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_TRANSACTION WHERE ITEMID = 800001"), "0\n");
}

// In one transaction, as a batch of an import: the header's post removes
// line 1 (its delete evaluates the header while new line 3 of 15 March waits
// in the list) and adds line 3; line 3 is then deleted on its own. Line 2
// keeps its 13 March and the header asks for it again.
TEST_F(POHeaderTest, ALineDeletedInTheBatchOfItsOrdersPostLeavesTheOtherLinesDates)
{
    const SQLNullableLong theRemovedID = StoreLine(1);
    const MCEnvelope<BRPOLineItem> theKeptE = NewLine(10.0);
    theKeptE->Record().LineNumber = 2;
    theKeptE->Record().RequestedDate = Date("2026/03/13 08:00:00");
    ASSERT_TRUE(Posted(*theKeptE.GetPtr())) << ErrorText(*theKeptE.GetPtr());
    DBTransaction theScope(Session());
    const MCEnvelope<BRPOHeader> theHeaderE = Header();
    Remove(*theHeaderE.GetPtr(), theRemovedID);
    const MCEnvelope<BRPOLineItem> theAddedE = NewLine(10.0);
    theAddedE->Record().LineNumber = 3;
    theAddedE->Record().RequestedDate = Date("2026/03/15 08:00:00");
    ASSERT_TRUE(theHeaderE->LineItemsList().AddElement(MCEnvelope<BRAPIObj>(theAddedE)));
    ASSERT_TRUE(Posted(*theHeaderE.GetPtr())) << ErrorText(*theHeaderE.GetPtr());
    ASSERT_TRUE(theAddedE->Delete()) << ErrorText(*theAddedE.GetPtr());
    ASSERT_TRUE(theScope.Commit());

    EXPECT_EQ(Rows("SELECT LINENUMBER, CAST(REQUESTEDDATE AS VARCHAR(30)) FROM M_POLINEITEM ORDER BY 1"),
              "2|2026-03-13 08:00:00\n");
    EXPECT_EQ(Rows("SELECT CAST(REQUESTEDDATE AS VARCHAR(30)) FROM M_POHEADER WHERE POHEADERID = "
                   + std::to_string(ORDER)),
              "2026-03-13 08:00:00\n");
}

// A receipt booked in the transaction that saved the line with its new
// order counts on the line; a client's change of the received quantity is
// still refused.
TEST_F(POHeaderTest, AReceiptInTheTransactionOfItsOrdersPostIsCounted)
{
    // Opened before the order exists, so that the order, its line and the receipt all fall into
    // one transaction.
    DBTransaction theScope(Session());
    const MCEnvelope<BRPOHeader> theHeaderE(BRPOHeader::Create(Session()));
    theHeaderE->Record().SupplierID = ACME;
    std::strcpy(theHeaderE->Record().Code, "PO-C");
    MCEnvelope<BRPOLineItem> theLineE = NewLine(10.0);
    // Set as a client sets it: the line stays changed until the transaction ends.
    ASSERT_TRUE(theLineE->SetFieldValueAsString("Description", "PO-C-1"));
    ASSERT_TRUE(theHeaderE->LineItemsList().AddElement(MCEnvelope<BRAPIObj>(theLineE)));
    ASSERT_TRUE(Posted(*theHeaderE.GetPtr())) << ErrorText(*theHeaderE.GetPtr());
    // The line was stored by the header's post and not by one of its own. The receipt of 4 must
    // still reach it, leaving 10 - 4 = 6 to receive.
    Receive(theLineE, 4.0, "2026/03/05 10:00:00");
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(LineRow(theLineE->GetID(), "CAST(RECEIVEDQTY AS INTEGER), CAST(TORECEIVEQTY AS INTEGER)"), "4|6\n");

    // The same field that the receipt was able to raise is refused with 204001 when it is set on
    // the record and posted. The row keeps the 4 that were booked.
    theLineE->Record().ReceivedQty = 9.0;
    EXPECT_FALSE(Posted(*theLineE.GetPtr()));
    EXPECT_TRUE(HasMessage(*theLineE.GetPtr(), 204001)) << ErrorText(*theLineE.GetPtr());
    EXPECT_EQ(LineRow(theLineE->GetID(), "CAST(RECEIVEDQTY AS INTEGER)"), "4\n");
}

} // namespace
