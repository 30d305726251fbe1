// Deleting purchase-order lines and headers: a line's delete evaluates its
// header again from the lines left and posts it, or, in client context 4,
// deletes a header left without lines; a header's delete takes its lines, a
// supplier's its headers and cross references.
// A header that its own rules refuse to post refuses the line's delete.
#include "BRClientContext.h"
#include "BRPOHeader.h"
#include "BRPOLineItem.h"
#include "BRSupplier.h"
#include "MCOREdatetime.h"
#include "OrdersFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Tests here delete a line, header or supplier through an object and then judge the tables. Setup
// and deletes go through Session(), while Rows and StoredHeader read back what was stored. Rows
// gives text with '|' between columns and a newline after each row, which is the form the expected
// strings use.
class PODeleteTest : public OrdersTest {
protected:
    // Gives the header dates that the tests' lines do not use: requested 1 March, confirmed 2
    // March, status 1 February. A test can then tell a date the header kept from one it took from
    // a line. The supplier is ACME, so a test that needs another one has to change it afterwards.
    MCEnvelope<BRPOHeader> SaveHeader(const char* prmCodeP)
    {
        MCEnvelope<BRPOHeader> theHeaderE(BRPOHeader::Create(Session()));
        BRPOHeaderStruct& theHeader = theHeaderE->Record();
        theHeader.SupplierID = ACME;
        std::strcpy(theHeader.Code, prmCodeP);
        theHeader.RequestedDate = Date("2026/03/01 08:00:00");
        theHeader.ConfirmedDate = Date("2026/03/02 08:00:00");
        theHeader.StatusDate = Date("2026/02/01 08:00:00");
        // EXPECT and not ASSERT, because ASSERT macros return without a value and do not compile
        // in a function that returns the envelope. A refused post is reported, and the test goes
        // on with the unsaved header.
        EXPECT_TRUE(theHeaderE->Post(0)) << ErrorText(*theHeaderE.GetPtr());
        return theHeaderE;
    }

    // A line as its receipts and the header's evaluation leave it: posted
    // open, then given the status, what is left to receive and the status
    // date, in its row and in memory alike.
    MCEnvelope<BRPOLineItem> SaveLine(const MCEnvelope<BRPOHeader>& prmHeaderE, std::int32_t prmStatus,
                                      const char* prmStatusDateP, const char* prmRequestedP,
                                      const char* prmConfirmedP)
    {
        // The header must be posted first, because the line takes its ID. The record is held by
        // reference, so the assignments after the post still change this same line in memory.
        MCEnvelope<BRPOLineItem> theLineE(BRPOLineItem::Create(Session()));
        BRPOLineItemStruct& theLine = theLineE->Record();
        theLine.POHeaderID = prmHeaderE->GetID();
        theLine.ItemID = BOLT;
        theLine.UOMID = PIECE;
        // Counts up across headers, so a test's first line is number 1 whatever its header. The
        // receipts test relies on this in the text "PO-1:1".
        theLine.LineNumber = ++itsLastLineNumber;
        theLine.TotalQty = 10.0;
        // A null pointer becomes 0, the value the tests use for a missing date. A line can thus be
        // saved without a confirmed date to show that the header passes over it.
        theLine.RequestedDate = prmRequestedP != nullptr ? Date(prmRequestedP) : 0;
        theLine.ConfirmedDate = prmConfirmedP != nullptr ? Date(prmConfirmedP) : 0;
        EXPECT_TRUE(theLineE->Post(0)) << ErrorText(*theLineE.GetPtr());
        // Status 2 leaves nothing to receive; 0 and 1 both leave the full 10. These values are set
        // after the post and match those the UPDATE below writes.
        theLine.ToReceiveQty = prmStatus == 2 ? 0.0 : 10.0;
        theLine.POLineItemStatus = prmStatus;
        theLine.StatusDate = Date(prmStatusDateP);
        std::string theStatusDate = prmStatusDateP;
        // Date() is given slashes and the SQL literal dashes, so "2026/03/04 08:00:00" is stored
        // as '2026-03-04 08:00:00'. The work is done on a copy, and the caller's text stays as it
        // is.
        std::replace(theStatusDate.begin(), theStatusDate.end(), '/', '-');
        // Written by SQL and not by a second Post, so the line's own rules and the header's
        // evaluation do not run on these values. The header keeps the dates from SaveHeader until
        // the test's delete.
        Rows("UPDATE M_POLINEITEM SET POLINEITEMSTATUS = " + std::to_string(prmStatus) + ", TORECEIVEQTY = "
             + (prmStatus == 2 ? "0" : "10") + ", STATUSDATE = '" + theStatusDate
             + "' WHERE POLINEITEMID = " + std::to_string(theLineE->GetID().Value()));
        return theLineE;
    }

    // The header's row as another session reads it; empty when it is gone.
    MCEnvelope<BRPOHeader> StoredHeader(const MCEnvelope<BRPOHeader>& prmHeaderE)
    {
        return BRPOHeader::GetByID(prmHeaderE->GetID(), Reader());
    }

    // Sorted by ID so that the result can be compared with IDText strings joined in the order the
    // lines were saved. This counts on later lines getting higher IDs.
    std::string LineIDs() { return Rows("SELECT POLINEITEMID FROM M_POLINEITEM ORDER BY 1"); }

    // Ends in a newline to match one row of LineIDs.
    static std::string IDText(const MCEnvelope<BRPOLineItem>& prmLineE)
    {
        return std::to_string(prmLineE->GetID().Value()) + "\n";
    }

    // GoogleTest builds a new fixture object for each test, so numbering starts again at 1 every
    // time.
    std::int32_t itsLastLineNumber = 0;
};

// The open line has the latest requested and confirmed dates, 20 and 22 March, and the earliest
// status date, 3 March. If it still counted after its delete, each of the three date checks would
// show it.
TEST_F(PODeleteTest, TheHeaderTakesItsStatusAndDatesFromTheLinesLeft)
{
    const MCEnvelope<BRPOHeader> theHeaderE = SaveHeader("PO-1");
    const MCEnvelope<BRPOLineItem> theOpenE =
        SaveLine(theHeaderE, 0, "2026/03/03 08:00:00", "2026/03/20 08:00:00", "2026/03/22 08:00:00");
    const MCEnvelope<BRPOLineItem> theReceivedE =
        SaveLine(theHeaderE, 2, "2026/03/05 08:00:00", "2026/03/11 08:00:00", nullptr);
    const MCEnvelope<BRPOLineItem> theOtherReceivedE =
        SaveLine(theHeaderE, 2, "2026/03/04 08:00:00", "2026/03/12 08:00:00", "2026/03/15 08:00:00");

    ASSERT_TRUE(theOpenE->Delete()) << ErrorText(*theOpenE.GetPtr());

    const MCEnvelope<BRPOHeader> theStoredE = StoredHeader(theHeaderE);
    ASSERT_FALSE(theStoredE.IsNull());
    // Both lines left are at 2, so the header is at 2 as well.
    EXPECT_EQ(theStoredE->Record().POHeaderStatus, 2);
    // The earliest status date of the lines at the header's status.
    EXPECT_EQ(theStoredE->Record().StatusDate, Date("2026/03/04 08:00:00"));
    // The later of 11 and 12 March. The confirmed date below comes from the one line left that has
    // such a date, 15 March.
    EXPECT_EQ(theStoredE->Record().RequestedDate, Date("2026/03/12 08:00:00"));
    EXPECT_EQ(theStoredE->Record().ConfirmedDate, Date("2026/03/15 08:00:00"));
    EXPECT_EQ(LineIDs(), IDText(theReceivedE) + IDText(theOtherReceivedE));
}

// The deleted line is at 2 with the earliest status date, 3 March. What is left is one line at 0
// and one at 2, a mix that puts the header at 1.
TEST_F(PODeleteTest, LinesAtDifferentStatusesLeaveTheHeaderPartlyReceived)
{
    const MCEnvelope<BRPOHeader> theHeaderE = SaveHeader("PO-1");
    const MCEnvelope<BRPOLineItem> theGoneE =
        SaveLine(theHeaderE, 2, "2026/03/03 08:00:00", "2026/03/10 08:00:00", nullptr);
    SaveLine(theHeaderE, 0, "2026/03/06 08:00:00", "2026/03/10 08:00:00", nullptr);
    SaveLine(theHeaderE, 2, "2026/03/08 08:00:00", "2026/03/10 08:00:00", nullptr);

    ASSERT_TRUE(theGoneE->Delete()) << ErrorText(*theGoneE.GetPtr());

    const MCEnvelope<BRPOHeader> theStoredE = StoredHeader(theHeaderE);
    ASSERT_FALSE(theStoredE.IsNull());
    EXPECT_EQ(theStoredE->Record().POHeaderStatus, 1);
    // No line at 1: the earliest status date of the lines at 2.
    EXPECT_EQ(theStoredE->Record().StatusDate, Date("2026/03/08 08:00:00"));
    // No line has a confirmed date: the header keeps its own.
    EXPECT_EQ(theStoredE->Record().ConfirmedDate, Date("2026/03/02 08:00:00"));
}

// The header falls back to status 0 without a confirmed date, and keeps neither its own dates nor
// those of the line that went.
TEST_F(PODeleteTest, TheLastLineGoneResetsTheHeader)
{
    const MCEnvelope<BRPOHeader> theHeaderE = SaveHeader("PO-1");
    const MCEnvelope<BRPOLineItem> theLineE =
        SaveLine(theHeaderE, 2, "2026/03/03 08:00:00", "2026/03/10 08:00:00", "2026/03/12 08:00:00");

    ASSERT_TRUE(theLineE->Delete()) << ErrorText(*theLineE.GetPtr());

    const MCEnvelope<BRPOHeader> theStoredE = StoredHeader(theHeaderE);
    ASSERT_FALSE(theStoredE.IsNull());
    EXPECT_EQ(theStoredE->Record().POHeaderStatus, 0);
    EXPECT_EQ(theStoredE->Record().ConfirmedDate, 0);
    // Only a lower bound is checked: the new requested date lies after 12 March, so it is neither
    // the header's 1 March nor the line's 10 March. The status date must be equal to it.
    EXPECT_GT(theStoredE->Record().RequestedDate, Date("2026/03/12 08:00:00"));
    EXPECT_EQ(theStoredE->Record().StatusDate, theStoredE->Record().RequestedDate);
    EXPECT_EQ(LineIDs(), "");
}

TEST_F(PODeleteTest, InClientContext4TheLastLineTakesItsHeaderAlong)
{
    const MCEnvelope<BRPOHeader> theHeaderE = SaveHeader("PO-1");
    const MCEnvelope<BRPOLineItem> theFirstE =
        SaveLine(theHeaderE, 0, "2026/03/03 08:00:00", "2026/03/10 08:00:00", nullptr);
    const MCEnvelope<BRPOLineItem> theSecondE =
        SaveLine(theHeaderE, 0, "2026/03/03 08:00:00", "2026/03/11 08:00:00", nullptr);
    // Set after the header and lines are saved, so that of the steps here only the two deletes run
    // in this context. The first leaves a line and must spare the header; the second leaves none.
    BRClientContext::Set(BRClientContext::ZQV_CLIENT);

    ASSERT_TRUE(theFirstE->Delete()) << ErrorText(*theFirstE.GetPtr());
    EXPECT_EQ(Rows("SELECT CODE FROM M_POHEADER"), "PO-1\n") << "a line is left";
    ASSERT_TRUE(theSecondE->Delete()) << ErrorText(*theSecondE.GetPtr());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_POHEADER"), "0\n");
    EXPECT_EQ(LineIDs(), "");
}

// The quantities add up to the line's 10: a planned receipt (type 1) of 6 still to come and two
// receipts (type 2) of 3 and 1. The delete must treat the two types differently.
TEST_F(PODeleteTest, TheReceiptsStayNamedByHeaderAndLineAndThePlannedReceiptGoes)
{
    const MCEnvelope<BRPOHeader> theHeaderE = SaveHeader("PO-1");
    const MCEnvelope<BRPOLineItem> theLineE =
        SaveLine(theHeaderE, 1, "2026/03/03 08:00:00", "2026/03/10 08:00:00", nullptr);
    const std::string theLine = std::to_string(theLineE->GetID().Value());
    // The item's counters hold what the transactions booked: 6 to receive, 4 received.
    Database().RunClient("UPDATE M_ITEM SET TORECEIVEQTY = 6, ONHANDQTY = 4 WHERE ITEMID = 800001;"
                         "UPDATE M_TRANSACTION SET QTY = 6 WHERE TRANSACTIONTYPE = 1 AND POLINEITEMID = " + theLine + ";"
                         "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, POLINEITEMID, QTY, TRANSACTIONTYPE,"
                         " MULQTYUOM, TRANSACTIONDATE) VALUES (800002, 800001, 800001, " + theLine + ", 3, 2, 1,"
                         " '2026-03-04 08:00:00');"
                         "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, POLINEITEMID, QTY, TRANSACTIONTYPE,"
                         " MULQTYUOM, TRANSACTIONDATE) VALUES (800003, 800001, 800001, " + theLine + ", 1, 2, 1,"
                         " '2026-03-04 08:00:00');");

    ASSERT_TRUE(theLineE->Delete()) << ErrorText(*theLineE.GetPtr());

    // The receipts lose their link to the line, shown as -1 for NULL, and get header code, colon
    // and line number as text instead. The planned receipt is missing from the result because it
    // was deleted.
    EXPECT_EQ(Rows("SELECT TRANSACTIONID, COALESCE(POLINEITEMID, -1), SOURCEREFCODE FROM M_TRANSACTION ORDER BY 1"),
              "800002|-1|PO-1:1\n800003|-1|PO-1:1\n");
    // The planned 6 is taken off the counter, 6 - 6 = 0, while the 4 on hand stay, since their
    // receipts stay.
    EXPECT_EQ(Rows("SELECT CAST(TORECEIVEQTY AS INTEGER), CAST(ONHANDQTY AS INTEGER) FROM M_ITEM"
                   " WHERE ITEMID = 800001"),
              "0|4\n");
    EXPECT_EQ(LineIDs(), "");
}

// A second header with its own line shows that the delete stops at the lines of the header it was
// called on.
TEST_F(PODeleteTest, AHeadersDeleteTakesAllItsLines)
{
    const MCEnvelope<BRPOHeader> theHeaderE = SaveHeader("PO-1");
    const MCEnvelope<BRPOHeader> theOtherHeaderE = SaveHeader("PO-2");
    SaveLine(theHeaderE, 0, "2026/03/03 08:00:00", "2026/03/10 08:00:00", nullptr);
    SaveLine(theHeaderE, 2, "2026/03/03 08:00:00", "2026/03/11 08:00:00", nullptr);
    const MCEnvelope<BRPOLineItem> theOtherLineE =
        SaveLine(theOtherHeaderE, 0, "2026/03/03 08:00:00", "2026/03/10 08:00:00", nullptr);

    ASSERT_TRUE(theHeaderE->Delete()) << ErrorText(*theHeaderE.GetPtr());

    EXPECT_EQ(LineIDs(), IDText(theOtherLineE));
    EXPECT_EQ(Rows("SELECT CODE FROM M_POHEADER"), "PO-2\n");
}

TEST_F(PODeleteTest, ASuppliersDeleteTakesItsOrdersWithTheirLinesAndItsCrossReferences)
{
    MCEnvelope<BRSupplier> theSupplierE(BRSupplier::Create(Session()));
    // Blanks around the code and small letters are put in on purpose: the post trims and
    // capitalises it, as the check below the post shows.
    std::strcpy(theSupplierE->Record().Code, " nuts4u ");
    ASSERT_TRUE(theSupplierE->Post(0)) << ErrorText(*theSupplierE.GetPtr());
    EXPECT_STREQ(theSupplierE->Record().Code, "NUTS4U");
    const MCEnvelope<BRPOHeader> theOwnHeaderE = SaveHeader("PO-1");
    // SaveHeader gives every header to ACME, so this one is fetched again and posted with the new
    // supplier. PO-2 stays with ACME and must outlive the delete.
    const MCEnvelope<BRPOHeader> theHeaderE(BRPOHeader::GetByID(theOwnHeaderE->GetID(), Session()));
    theHeaderE->Record().SupplierID = theSupplierE->GetID();
    ASSERT_TRUE(theHeaderE->Post(0)) << ErrorText(*theHeaderE.GetPtr());
    SaveLine(theHeaderE, 0, "2026/03/03 08:00:00", "2026/03/10 08:00:00", nullptr);
    const MCEnvelope<BRPOHeader> theOtherHeaderE = SaveHeader("PO-2");
    const std::string theSupplier = std::to_string(theSupplierE->GetID().Value());
    Database().RunClient("INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, ITEMID, SUPPLIERID, DEFAULTSUPPLIER) VALUES"
                         " (800001, 800001, " + theSupplier + ", 1);"
                         "INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, ITEMID, SUPPLIERID, DEFAULTSUPPLIER) VALUES"
                         " (800002, 800001, 800001, 0);");

    ASSERT_TRUE(theSupplierE->Delete()) << ErrorText(*theSupplierE.GetPtr());

    EXPECT_EQ(Rows("SELECT CODE FROM M_SUPPLIER"), "ACME\n");
    EXPECT_EQ(Rows("SELECT CODE FROM M_POHEADER"), "PO-2\n");
    EXPECT_EQ(LineIDs(), "");
    // The item had a cross reference to both suppliers. The one to supplier 800001 stays, so the
    // delete goes by supplier and not by item.
    EXPECT_EQ(Rows("SELECT CROSSREFSUPID FROM M_CROSSREFSUP"), "800002\n");
}

// A line's delete whose header cannot be posted afterwards: the whole delete
// is refused with the header's message, and the line and header stay.
struct RefusalCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* itsNameP;
    // Looked for on the line whose delete was called, although it is the header that refuses.
    int itsMessageNumber;
    // Spoils the header or its other line in memory after both were saved.
    std::function<void(BRPOHeader&, BRPOLineItem&)> itsSpoilP;
};

// GoogleTest finds this by argument type and prints the case's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const RefusalCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// Two cases spoil the line that stays and two the header itself. In the second case the line left
// is the only one that could give a requested date, so setting it to 0 leaves the evaluation with
// none.
const RefusalCase theRefusalCases[] = {
    {"LineStatusOutOfRange", BRPOHeader::MSG_STATUS_OF_LINES,
     [](BRPOHeader&, BRPOLineItem& prmOther) { prmOther.Record().POLineItemStatus = 3; }},
    {"NoRequestedDateLeft", BRPOHeader::MSG_NO_REQUESTED_DATE,
     [](BRPOHeader&, BRPOLineItem& prmOther) { prmOther.Record().RequestedDate = 0; }},
    {"NegativeConfirmedDate", BRPOHeader::MSG_NEGATIVE_CONFIRMED_DATE,
     [](BRPOHeader& prmHeader, BRPOLineItem&) { prmHeader.Record().ConfirmedDate = -5; }},
    {"CodeWithAComma", BRDBBaseObj::MSG_CODE_BAD_CHARACTER,
     [](BRPOHeader& prmHeader, BRPOLineItem&) { std::strcpy(prmHeader.Record().Code, "PO,1"); }},
};

class PODeleteRefusalTest : public PODeleteTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PODeleteRefusalTest, TheLineAndItsHeaderStay)
{
    const RefusalCase& theCase = GetParam();
    const MCEnvelope<BRPOHeader> theHeaderE = SaveHeader("PO-1");
    const MCEnvelope<BRPOLineItem> theLineE =
        SaveLine(theHeaderE, 0, "2026/03/03 08:00:00", "2026/03/10 08:00:00", nullptr);
    const MCEnvelope<BRPOLineItem> theOtherE =
        SaveLine(theHeaderE, 0, "2026/03/03 08:00:00", "2026/03/11 08:00:00", nullptr);
    const std::string theLinesBefore = LineIDs();
    const std::string theHeaderBefore = Rows("SELECT CODE, POHEADERSTATUS FROM M_POHEADER");
    // Fetched through Session(), where the delete also runs, and not posted afterwards: the
    // spoiled value is in memory alone, and the test counts on the delete meeting these same
    // objects. The temporary envelopes live until the call ends, so the references stay valid
    // inside it.
    theCase.itsSpoilP(*BRPOHeader::GetByID(theHeaderE->GetID(), Session()).GetPtr(),
                      *BRPOLineItem::GetByID(theOtherE->GetID(), Session()).GetPtr());

    EXPECT_FALSE(theLineE->Delete());
    EXPECT_TRUE(HasMessage(*theLineE.GetPtr(), theCase.itsMessageNumber)) << ErrorText(*theLineE.GetPtr());
    // The row of the line must still be there even though the refusal comes from the header's
    // post, so the delete is undone as a whole.
    EXPECT_EQ(LineIDs(), theLinesBefore);
    EXPECT_EQ(Rows("SELECT CODE, POHEADERSTATUS FROM M_POHEADER"), theHeaderBefore);
}

INSTANTIATE_TEST_SUITE_P(Refusals, PODeleteRefusalTest, ::testing::ValuesIn(theRefusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& prmInfo) {
                             // Gives names such as
                             // Refusals/PODeleteRefusalTest.TheLineAndItsHeaderStay/NegativeConfirmedDate
                             // in place of a running index.
                             return std::string(prmInfo.param.itsNameP);
                         });

} // namespace
