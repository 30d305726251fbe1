// PO change recommendations: what their post refuses, what an applied one
// does to its line, and what becomes of them when the line is deleted, in
// client context 4 too.
#include "BRPOChangeRcm.h"
#include "BRPOLineItem.h"
#include "ClientContextScope.h"
#include "OrdersFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// The first is the date the order's lines were requested for, the second the later date that the
// recommendations ask for. The lines are confirmed for March 12, so a changed confirmed date is
// told from both an untouched one and the initial one.
const char* const PCR_MARCH_10 = "2026/03/10 08:00:00";
const char* const PCR_MARCH_20 = "2026/03/20 08:00:00";

// The order PCR-17 of ACME: line 3 (800001) of ten BOLT, four received, six
// to receive; line 4 (800002) of ten, nothing received. Each with its planned
// receipt, line 3 with its receipt.
class POChangeRcmTest : public OrdersTest {
protected:
    static constexpr std::int32_t PARTLY_RECEIVED = 800001;
    static constexpr std::int32_t NOTHING_RECEIVED = 800002;

    void SetUp() override
    {
        OrdersTest::SetUp();
        // The item's counters hold what the transactions booked.
        Rows("UPDATE M_ITEM SET TORECEIVEQTY = 16, ONHANDQTY = 4 WHERE ITEMID = 800001;"
             "INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE, CONFIRMEDDATE, STATUSDATE,"
             " POHEADERSTATUS) VALUES (800001, 800001, 'PCR-17', '2026-03-10 08:00:00', '2026-03-12 08:00:00',"
             " '2026-03-01 08:00:00', 1);"
             "INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, ITEMID, UOMID, LINENUMBER, MULQTYUOM, TOTALQTY,"
             " RECEIVEDQTY, TORECEIVEQTY, REQUESTEDDATE, CONFIRMEDDATE, STATUSDATE, POLINEITEMSTATUS) VALUES"
             " (800001, 800001, 800001, 800001, 3, 1, 10, 4, 6, '2026-03-10 08:00:00', '2026-03-12 08:00:00',"
             " '2026-03-01 08:00:00', 1),"
             " (800002, 800001, 800001, 800001, 4, 1, 10, 0, 10, '2026-03-10 08:00:00', '2026-03-12 08:00:00',"
             " '2026-02-01 08:00:00', 0);"
             "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, POLINEITEMID, QTY, MULQTYUOM, TRANSACTIONDATE,"
             " TRANSACTIONTYPE) VALUES (800001, 800001, 800001, 800001, 6, 1, '2026-03-12 08:00:00', 1),"
             " (800002, 800001, 800001, 800001, 4, 1, '2026-03-01 08:00:00', 2),"
             " (800003, 800001, 800001, 800002, 10, 1, '2026-03-12 08:00:00', 1)");
    }

    // Unapplied: line 3 from six to receive by March 10 to ten by March 20.
    MCEnvelope<BRPOChangeRcm> NewRcm(std::int32_t prmLineID = PARTLY_RECEIVED, double prmInitialQty = 6.0,
                                     double prmRcmQty = 10.0)
    {
        MCEnvelope<BRPOChangeRcm> theRcmE(BRPOChangeRcm::Create(Session()));
        BRPOChangeRcmStruct& theRecord = theRcmE->Record();
        theRecord.POLineItemID = prmLineID;
        theRecord.InitialQty = prmInitialQty;
        theRecord.RcmQty = prmRcmQty;
        // The post accepts this although the line is confirmed for March 12, so the initial date
        // need not match the confirmed one.
        theRecord.InitialDate = Date(PCR_MARCH_10);
        theRecord.RcmDate = Date(PCR_MARCH_20);
        return theRcmE;
    }

    // Posted and committed. With prmApplied 1 the post changes the line as well, so a
    // recommendation stored for the same line afterwards has to start from the new quantities.
    MCEnvelope<BRPOChangeRcm> StoredRcm(std::int32_t prmLineID, double prmInitialQty, double prmRcmQty,
                                        std::int32_t prmApplied = 0)
    {
        MCEnvelope<BRPOChangeRcm> theRcmE = NewRcm(prmLineID, prmInitialQty, prmRcmQty);
        theRcmE->Record().Applied = prmApplied;
        EXPECT_EQ(Save(*theRcmE.GetPtr()), "");
        return theRcmE;
    }

    // The line's total and confirmed date as another session reads them; "" when it is gone.
    std::string Line(std::int32_t prmLineID)
    {
        // Read on the other session, so it shows what was committed and not what an object of the
        // test still holds in memory.
        const MCEnvelope<BRPOLineItem> theLineE = BRPOLineItem::GetByID(SQLNullableLong(prmLineID), Reader());
        if (theLineE.IsNull())
            return "";
        const MCDateTime theConfirmed(static_cast<std::int32_t>(theLineE->Record().ConfirmedDate));
        return std::to_string(static_cast<int>(theLineE->Record().TotalQty)) + "|"
               + theConfirmed.Format("%Y/%m/%d %H:%M:%S");
    }

    std::string RcmRow(const MCEnvelope<BRPOChangeRcm>& prmRcmE)
    {
        // A null line ID shows as -1. An open recommendation reads "0|800001|\n", with no label
        // while its line exists; one whose line is gone reads "1|-1|PCR-17.4\n".
        return Rows("SELECT APPLIED, COALESCE(POLINEITEMID, -1), DELETEDPOLITEM FROM M_POCHANGERCM WHERE"
                    " POCHANGERCMID = "
                    + Text(prmRcmE->GetID()));
    }

};

// One change to a recommendation and the message its post must give, 0 when it must pass.
struct POChangeRcmRefusal {
    const char* itsNameP;
    // Stored first, applied or not.
    bool itsStored;
    // Counts only together with itsStored; a recommendation not stored first comes from NewRcm as
    // it is.
    bool itsApplied;
    std::function<void(BRPOChangeRcm&)> itsChange;
    int itsMessage;
};

void PrintTo(const POChangeRcmRefusal& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

const POChangeRcmRefusal thePOChangeRcmRefusals[] = {
    {"NoSuchLine", false, false, [](BRPOChangeRcm& prmRcm) { prmRcm.Record().POLineItemID = 799999; }, 208007},
    {"InitialQtyNotTheQtyToReceive", false, false, [](BRPOChangeRcm& prmRcm) { prmRcm.Record().InitialQty = 5.0; },
     208001},
    {"NoInitialDate", false, false, [](BRPOChangeRcm& prmRcm) { prmRcm.Record().InitialDate = 0; }, 208002},
    {"NegativeInitialDate", false, false, [](BRPOChangeRcm& prmRcm) { prmRcm.Record().InitialDate = -1; }, 208002},
    {"NoRcmDate", false, false, [](BRPOChangeRcm& prmRcm) { prmRcm.Record().RcmDate = 0; }, 208005},
    {"NegativeRcmQty", false, false, [](BRPOChangeRcm& prmRcm) { prmRcm.Record().RcmQty = -1.0; }, 208004},
    {"AppliedNeither0Nor1", false, false, [](BRPOChangeRcm& prmRcm) { prmRcm.Record().Applied = 2; }, 100034},
    {"NothingChanged", false, false,
     [](BRPOChangeRcm& prmRcm) {
         // Quantity and date both have to equal their initial values; with the date left at March
         // 20 the post passes, as the next case shows.
         prmRcm.Record().RcmQty = 6.0;
         prmRcm.Record().RcmDate = prmRcm.Record().InitialDate;
     },
     208008},
    {"OnlyTheDateChanged", false, false, [](BRPOChangeRcm& prmRcm) { prmRcm.Record().RcmQty = 6.0; }, 0},
    {"NoRcmQty", false, false, [](BRPOChangeRcm& prmRcm) { prmRcm.Record().RcmQty = 0.0; }, 0},
    {"StoredChangedWithoutApplying", true, false, [](BRPOChangeRcm& prmRcm) { prmRcm.Record().RcmQty = 12.0; },
     208003},
    {"AppliedPostedAgain", true, true, [](BRPOChangeRcm& prmRcm) { prmRcm.Record().RcmQty = 12.0; }, 208003},
    {"StoredMovedToAnotherLine", true, false,
     [](BRPOChangeRcm& prmRcm) {
         // Applied is set along with the line because a stored recommendation changed without
         // applying is refused with 208003, which would hide the message wanted here.
         prmRcm.Record().POLineItemID = 800002;
         prmRcm.Record().Applied = 1;
     },
     100049},
    {"AppliedOnceTheQtyToReceiveMoved", true, false,
     [](BRPOChangeRcm& prmRcm) {
         // The line is read on the recommendation's own connection and its new quantity is not
         // posted. The refusal thus depends on the rule meeting this line in memory, with 5 to
         // receive against an initial 6, and not the stored row.
         const MCEnvelope<BRPOLineItem> theLineE = BRPOLineItem::GetByID(prmRcm.Record().POLineItemID,
                                                                         prmRcm.GetDBConnect());
         theLineE->Record().ToReceiveQty = 5.0;
         prmRcm.Record().Applied = 1;
     },
     208001},
};

class POChangeRcmRefusalTest : public POChangeRcmTest, public ::testing::WithParamInterface<POChangeRcmRefusal> {};

// The refusal names the order and the line; nothing is written.
TEST_P(POChangeRcmRefusalTest, ThePostPassesOrIsRefusedWithItsMessage)
{
    const POChangeRcmRefusal& theCase = GetParam();
    const MCEnvelope<BRPOChangeRcm> theRcmE =
        theCase.itsStored ? StoredRcm(PARTLY_RECEIVED, 6.0, 10.0, theCase.itsApplied ? 1 : 0) : NewRcm();
    // Taken after a stored case has been written, so that row is part of the state that must not
    // change. The cast gives plain whole numbers to compare, such as 10.
    const std::string theRowsBefore = Rows("SELECT POCHANGERCMID, APPLIED, CAST(RCMQTY AS INTEGER) FROM M_POCHANGERCM");
    // Both lines, since one case moves the recommendation from the first to the second.
    const std::string theLinesBefore = Line(PARTLY_RECEIVED) + Line(NOTHING_RECEIVED);
    // The change is made in memory only; the Save that follows is the post under test.
    theCase.itsChange(*theRcmE.GetPtr());
    const std::string theError = Save(*theRcmE.GetPtr());
    // Nothing was stored first in the passing cases, so one row is expected. The count covers the
    // whole table, which therefore has to be empty when the test starts.
    if (theCase.itsMessage == 0) {
        EXPECT_EQ(theError, "");
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_POCHANGERCM"), "1\n");
        return;
    }
    EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theError;
    // With 208007 the line does not exist, so there is no order whose code the text could name.
    if (theCase.itsMessage != 208007) {
        EXPECT_NE(theError.find("PO change recommendation: PCR-17-"), std::string::npos) << theError;
    }
    EXPECT_EQ(Rows("SELECT POCHANGERCMID, APPLIED, CAST(RCMQTY AS INTEGER) FROM M_POCHANGERCM"), theRowsBefore);
    EXPECT_EQ(Line(PARTLY_RECEIVED) + Line(NOTHING_RECEIVED), theLinesBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, POChangeRcmRefusalTest, ::testing::ValuesIn(thePOChangeRcmRefusals),
                         [](const ::testing::TestParamInfo<POChangeRcmRefusal>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

TEST_F(POChangeRcmTest, AnUnappliedRcmLeavesTheLineAlone)
{
    const MCEnvelope<BRPOChangeRcm> theRcmE = StoredRcm(PARTLY_RECEIVED, 6.0, 10.0);
    // Still the ten pieces and the date that SetUp wrote, although the recommendation asks for
    // other values.
    EXPECT_EQ(Line(PARTLY_RECEIVED), std::string("10|2026/03/12 08:00:00"));
    EXPECT_EQ(RcmRow(theRcmE), "0|800001|\n");
}

// Deleting a recommendation, applied or not, leaves its line as it is.
TEST_F(POChangeRcmTest, DeletingAnRcmLeavesTheLineAlone)
{
    const MCEnvelope<BRPOChangeRcm> theOpenE = StoredRcm(NOTHING_RECEIVED, 10.0, 0.0);
    // On the other line than the open one, so each line shows the effect of its own
    // recommendation.
    const MCEnvelope<BRPOChangeRcm> theAppliedE = StoredRcm(PARTLY_RECEIVED, 6.0, 10.0, 1);
    for (const MCEnvelope<BRPOChangeRcm>& theRcmE : {theOpenE, theAppliedE}) {
        DBTransaction theScope(Session());
        ASSERT_TRUE(theRcmE->Delete()) << ErrorText(*theRcmE.GetPtr());
        ASSERT_TRUE(theScope.Commit());
    }
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_POCHANGERCM"), "0\n");
    EXPECT_EQ(Line(NOTHING_RECEIVED), std::string("10|2026/03/12 08:00:00"));
    // What was applied is not undone: 4 received and 10 recommended stay 14, by the recommended
    // date.
    EXPECT_EQ(Line(PARTLY_RECEIVED), std::string("14|") + PCR_MARCH_20);
}

// Four received and ten more recommended: fourteen in all, by the new date.
TEST_F(POChangeRcmTest, ApplyingSetsTheLinesTotalAndConfirmedDate)
{
    const MCEnvelope<BRPOChangeRcm> theRcmE = StoredRcm(PARTLY_RECEIVED, 6.0, 10.0);
    // The same object is posted a second time with nothing but this flag changed; a changed
    // quantity would be a different case, see AppliedPostedAgain for one already applied.
    theRcmE->Record().Applied = 1;
    ASSERT_EQ(Save(*theRcmE.GetPtr()), "");
    EXPECT_EQ(Line(PARTLY_RECEIVED), std::string("14|") + PCR_MARCH_20);
    EXPECT_EQ(RcmRow(theRcmE), "1|800001|\n");
}

// Recommends the 6 pieces the line already expects: 4 received and 6 to come give the same total
// of 10, so only the confirmed date moves.
TEST_F(POChangeRcmTest, ACreatedAppliedRcmChangesOnlyWhatItChanges)
{
    MCEnvelope<BRPOChangeRcm> theRcmE = NewRcm(PARTLY_RECEIVED, 6.0, 6.0);
    theRcmE->Record().Applied = 1;
    ASSERT_EQ(Save(*theRcmE.GetPtr()), "");
    EXPECT_EQ(Line(PARTLY_RECEIVED), std::string("10|") + PCR_MARCH_20);
}

// With something received the line stays, down to what it received.
TEST_F(POChangeRcmTest, NoQtyForAPartlyReceivedLineLeavesWhatWasReceived)
{
    // The total becomes 4 received plus 0 recommended, which is 4.
    MCEnvelope<BRPOChangeRcm> theRcmE = NewRcm(PARTLY_RECEIVED, 6.0, 0.0);
    theRcmE->Record().Applied = 1;
    ASSERT_EQ(Save(*theRcmE.GetPtr()), "");
    EXPECT_EQ(Line(PARTLY_RECEIVED), std::string("4|") + PCR_MARCH_20);
    EXPECT_EQ(RcmRow(theRcmE), "1|800001|\n");
}

// With nothing received and nothing recommended, no quantity is left for the line, so applying
// deletes it.
TEST_F(POChangeRcmTest, NoQtyForALineWithNothingReceivedDeletesIt)
{
    MCEnvelope<BRPOChangeRcm> theRcmE = NewRcm(NOTHING_RECEIVED, 10.0, 0.0);
    theRcmE->Record().Applied = 1;
    ASSERT_EQ(Save(*theRcmE.GetPtr()), "");
    EXPECT_EQ(Line(NOTHING_RECEIVED), "");
    // The label is the header's code, a dot and the line number, 4 and not the ID 800002. As the
    // line ID is now null, the fixture finds this row by its label, which is why the orders here
    // have codes beginning with PCR-.
    EXPECT_EQ(RcmRow(theRcmE), "1|-1|PCR-17.4\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_TRANSACTION WHERE TRANSACTIONID = 800003"), "0\n");
}

// The label keeps the line number whole; the header's code gives way.
TEST_F(POChangeRcmTest, TheLabelOfALongCodeKeepsTheLineNumber)
{
    // A code of 250 characters, 4 and 246. The label expected below has 250 too: the first 248 of
    // the code and the two characters ".4". Cutting the finished text at its end would have lost
    // the line number.
    const std::string theCode = "PCR-" + std::string(246, 'X');
    Rows("UPDATE M_POHEADER SET CODE = '" + theCode + "' WHERE POHEADERID = 800001");
    MCEnvelope<BRPOChangeRcm> theRcmE = NewRcm(NOTHING_RECEIVED, 10.0, 0.0);
    theRcmE->Record().Applied = 1;
    ASSERT_EQ(Save(*theRcmE.GetPtr()), "");
    EXPECT_EQ(RcmRow(theRcmE), "1|-1|" + theCode.substr(0, 248) + ".4\n");
}

TEST_F(POChangeRcmTest, TheLogTextNamesOrderAndSupplierWhileTheLineIsThere)
{
    MCEnvelope<BRPOChangeRcm> theRcmE = StoredRcm(NOTHING_RECEIVED, 10.0, 0.0);
    MCString theText;
    theRcmE->GetObjectInfoToLog(theText);
    // Order code, supplier code and the recommended quantity of zero.
    EXPECT_STREQ(theText.CStr(), "PCR-17 | ACME | 0.000000");
    theRcmE->Record().Applied = 1;
    ASSERT_EQ(Save(*theRcmE.GetPtr()), "");
    // The post above has deleted the line. The text still holds the first result, so the check
    // below also shows that the call empties it and does not merely leave it untouched.
    theRcmE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "");
}

// The parameter is the client context in which the line is deleted.
class POChangeRcmLineDeleteTest : public POChangeRcmTest, public ::testing::WithParamInterface<int> {};

// The line's delete applies its open recommendation to cancel it, even one
// made for another quantity, and keeps it with the line's label; its other
// recommendations go.
TEST_P(POChangeRcmLineDeleteTest, TheCancelRcmStaysAppliedAndTheOthersGo)
{
    // Stored with 6 because the post would refuse any other initial quantity; the SQL below then
    // makes it 5, as if the line had moved on since.
    const MCEnvelope<BRPOChangeRcm> theStaleCancelE = StoredRcm(PARTLY_RECEIVED, 6.0, 0.0);
    Rows("UPDATE M_POCHANGERCM SET INITIALQTY = 5 WHERE POCHANGERCMID = " + Text(theStaleCancelE->GetID()));
    StoredRcm(PARTLY_RECEIVED, 6.0, 10.0);
    StoredRcm(PARTLY_RECEIVED, 6.0, 8.0, 1);
    // For the other line, so it has to come through the delete untouched and still open.
    const MCEnvelope<BRPOChangeRcm> theOtherLinesE = StoredRcm(NOTHING_RECEIVED, 10.0, 12.0);
    // Set only now, so the recommendations are prepared in the same context for both parameters
    // and only what follows differs.
    const ClientContextScope theContext(GetParam());
    const MCEnvelope<BRPOLineItem> theLineE = BRPOLineItem::GetByID(SQLNullableLong(PARTLY_RECEIVED), Session());
    ASSERT_FALSE(theLineE.IsNull());
    {
        // The block ends the transaction before the checks, which read what was committed.
        DBTransaction theScope(Session());
        ASSERT_TRUE(theLineE->Delete()) << ErrorText(*theLineE.GetPtr());
        ASSERT_TRUE(theScope.Commit());
    }
    EXPECT_EQ(Rows("SELECT POCHANGERCMID, APPLIED, COALESCE(POLINEITEMID, -1), DELETEDPOLITEM FROM M_POCHANGERCM"
                   " ORDER BY POCHANGERCMID"),
              Text(theStaleCancelE->GetID()) + "|1|-1|PCR-17.3\n" + Text(theOtherLinesE->GetID()) + "|0|800002|\n");
}

// The contexts are plain integers, so they are given names here to make the test names readable.
INSTANTIATE_TEST_SUITE_P(Contexts, POChangeRcmLineDeleteTest, ::testing::Values(NORMAL_CONTEXT, ZQV_CONTEXT),
                         [](const ::testing::TestParamInfo<int>& prmInfo) {
                             return prmInfo.param == ZQV_CONTEXT ? std::string("Context4")
                                                                 : std::string("NormalContext");
                         });

} // namespace
