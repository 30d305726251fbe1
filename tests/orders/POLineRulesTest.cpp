// The refusals of a purchase-order line's post, one case each, with the
// message number; the rules that parameter 125 and client context 4 relax;
// the numbering of lines, the received quantity's tolerance and the copy of a
// line.
#include "BRClientContext.h"
#include "BRPOHeader.h"
#include "BRPOLineItem.h"
#include "POLineFixture.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// One refusal: how to bring a line into the forbidden state and the message its post must then
// give. POLineRelaxedTest uses some of these cases again with the opposite outcome.
struct POLineRefusalCase {
    const char* itsNameP;
    // Run on the test before the line's first post; null: none.
    std::function<void(POLineTest&)> itsSetupF;
    // Changes the new line; with itsStoredFirst the line is posted first and
    // the change made to the stored line.
    std::function<void(POLineTest&, MCEnvelope<BRPOLineItem>&)> itsChangeF;
    // True for rules that compare with the stored line, or that need a receipt booked against it
    // first.
    bool itsStoredFirst;
    // Checked on the line's own error object, so a post that fails for another reason does not
    // pass the test.
    int itsMessageNumber;
};

// Lets GoogleTest show the case's name rather than the raw bytes of the struct.
void PrintTo(const POLineRefusalCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class POLineRefusalTest : public POLineTest, public ::testing::WithParamInterface<POLineRefusalCase> {};

// Each case breaks one rule and leaves the rest of the line as NewLine made it, so that the
// expected message is the one that comes up.
const POLineRefusalCase thePOLineRefusals[] = {
    {"ClientChangesReceived", nullptr,
     [](POLineTest&, MCEnvelope<BRPOLineItem>& prmLineE) { prmLineE->Record().ReceivedQty = 1.0; }, true,
     204001},
    {"ClientChangesStatus", nullptr,
     [](POLineTest&, MCEnvelope<BRPOLineItem>& prmLineE) { prmLineE->Record().POLineItemStatus = 1; }, true,
     100010},
    {"StatusDateChanged", nullptr,
     [](POLineTest&, MCEnvelope<BRPOLineItem>& prmLineE) { prmLineE->Record().StatusDate += 60; }, true,
     100011},
    {"ItemChangedAfterAReceipt", nullptr,
     [](POLineTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) {
         // Receive reloads the line, so the change of item has to follow it.
         prmTest.Receive(prmLineE, 2.0, "2026/03/08 08:00:00");
         prmLineE->Record().ItemID = POLineTest::OTHER_ITEM;
     },
     true, 200005},
    {"NoHeader", nullptr,
     [](POLineTest&, MCEnvelope<BRPOLineItem>& prmLineE) { prmLineE->Record().POHeaderID = 800999; }, false,
     204004},
    {"NoItem", nullptr,
     [](POLineTest&, MCEnvelope<BRPOLineItem>& prmLineE) { prmLineE->Record().ItemID = 800999; }, false,
     100031},
    {"LineNumberOfAnotherLine",
     [](POLineTest& prmTest) {
         // Another line of the same order is posted under number 4 before the tested line claims
         // that number.
         const MCEnvelope<BRPOLineItem> theOtherE = prmTest.NewLine(1.0);
         theOtherE->Record().LineNumber = 4;
         prmTest.Repost(*theOtherE.GetPtr());
     },
     [](POLineTest&, MCEnvelope<BRPOLineItem>& prmLineE) { prmLineE->Record().LineNumber = 4; }, false,
     200011},
    {"LineNumberBeyondTheLast", nullptr,
     [](POLineTest&, MCEnvelope<BRPOLineItem>& prmLineE) { prmLineE->Record().LineNumber = 100000; }, false,
     200012},
    {"TotalNotPositive", nullptr,
     [](POLineTest&, MCEnvelope<BRPOLineItem>& prmLineE) { prmLineE->Record().TotalQty = 0.0; }, true, 200014},
    {"ToReceiveNegative", nullptr,
     [](POLineTest&, MCEnvelope<BRPOLineItem>& prmLineE) { prmLineE->Record().ToReceiveQty = -2.0; }, false,
     204005},
    {"TotalBelowTheReceived", nullptr,
     [](POLineTest& prmTest, MCEnvelope<BRPOLineItem>& prmLineE) {
         // After 4 are received a total of 3 would leave 3 - 4 = -1 to receive.
         prmTest.Receive(prmLineE, 4.0, "2026/03/08 08:00:00");
         prmLineE->Record().TotalQty = 3.0;
     },
     true, 204002},
    {"UnitOfNoClassOfTheItem", [](POLineTest& prmTest) { prmTest.AddUnitOfAnotherClass(); },
     [](POLineTest&, MCEnvelope<BRPOLineItem>& prmLineE) { prmLineE->Record().UOMID = POLineTest::KG; },
     false, 200010},
    {"StatusOutOfRange", nullptr,
     [](POLineTest&, MCEnvelope<BRPOLineItem>& prmLineE) { prmLineE->Record().POLineItemStatus = 3; }, false,
     204006},
    {"CrossReferencesForOtherItemsOnly",
     [](POLineTest& prmTest) {
         // The supplier gets one cross reference, for NUT. With the parameter at 2 that is enough
         // to refuse BOLT, so the line itself needs no change. A supplier with no cross references
         // at all is not bound; ASupplierWithoutCrossReferencesSellsAnyItem shows that side.
         prmTest.SetSysParam(SysParamNumber("MOD_CrossRefBinding"), "2");
         prmTest.Run("INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, CROSSREFCODE, ITEMID, SUPPLIERID, DEFAULTSUPPLIER)"
                      " VALUES (800001, 'THEIR-NUT', 800002, 800001, 1)");
     },
     nullptr, false, 204008},
};

TEST_P(POLineRefusalTest, RefusesThePost)
{
    const POLineRefusalCase& theCase = GetParam();
    if (theCase.itsSetupF)
        theCase.itsSetupF(*this);
    MCEnvelope<BRPOLineItem> theLineE = NewLine(10.0);
    if (theCase.itsStoredFirst) {
        ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    }
    if (theCase.itsChangeF)
        theCase.itsChangeF(*this, theLineE);
    // Stops here if the set-up, a Repost or a Receive failed, as the refusal would then prove
    // nothing.
    ASSERT_FALSE(HasFatalFailure());
    // Taken after set-up and change, so it holds the other line or the stored line where the case
    // has one. The same text after the refused post shows that no row was added and no total
    // altered.
    const std::string theRowsBefore = Rows("SELECT POLINEITEMID, CAST(TOTALQTY AS INTEGER) FROM M_POLINEITEM");

    EXPECT_FALSE(Posted(*theLineE.GetPtr()));
    EXPECT_TRUE(HasMessage(*theLineE.GetPtr(), theCase.itsMessageNumber)) << ErrorText(*theLineE.GetPtr());
    EXPECT_EQ(Rows("SELECT POLINEITEMID, CAST(TOTALQTY AS INTEGER) FROM M_POLINEITEM"), theRowsBefore);
}

INSTANTIATE_TEST_SUITE_P(Refusals, POLineRefusalTest, ::testing::ValuesIn(thePOLineRefusals),
                         [](const ::testing::TestParamInfo<POLineRefusalCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

// The quantity rules that parameter 125 and client context 4 leave to
// another system: each relaxation lets the post pass.
struct POLineRelaxationCase {
    const char* itsNameP;
    // True relaxes the rule by client context 4, false by the system parameter; each rule is tried
    // both ways.
    bool itsByContext;
    // Points into thePOLineRefusals, which stands earlier in this file and is therefore filled
    // before the table below looks up its entries.
    const POLineRefusalCase* itsRefusalP;
};

void PrintTo(const POLineRelaxationCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// Finds a refusal by its name. A name that matches none gives the first entry, so the names in the
// relaxation table have to be spelled exactly as above.
const POLineRefusalCase& RefusalNamed(const std::string& prmName)
{
    for (const POLineRefusalCase& theCase : thePOLineRefusals)
        if (prmName == theCase.itsNameP)
            return theCase;
    return thePOLineRefusals[0];
}

class POLineRelaxedTest : public POLineTest, public ::testing::WithParamInterface<POLineRelaxationCase> {};

// The three quantity rules, twice each. They have a change step and no set-up, which the test
// relies on: it calls the change without a null check and runs no set-up.
const POLineRelaxationCase thePOLineRelaxations[] = {
    {"TotalNotPositiveUnderParameter125", false, &RefusalNamed("TotalNotPositive")},
    {"TotalNotPositiveInContext4", true, &RefusalNamed("TotalNotPositive")},
    {"ToReceiveNegativeUnderParameter125", false, &RefusalNamed("ToReceiveNegative")},
    {"ToReceiveNegativeInContext4", true, &RefusalNamed("ToReceiveNegative")},
    {"TotalBelowTheReceivedUnderParameter125", false, &RefusalNamed("TotalBelowTheReceived")},
    {"TotalBelowTheReceivedInContext4", true, &RefusalNamed("TotalBelowTheReceived")},
};

TEST_P(POLineRelaxedTest, PassesThePost)
{
    const POLineRelaxationCase& theCase = GetParam();
    MCEnvelope<BRPOLineItem> theLineE = NewLine(10.0);
    if (theCase.itsRefusalP->itsStoredFirst) {
        ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    }
    // The first post and any receipt are made under the normal rules; the relaxation comes only
    // afterwards, so it decides the last post alone.
    theCase.itsRefusalP->itsChangeF(*this, theLineE);
    ASSERT_FALSE(HasFatalFailure());
    if (theCase.itsByContext)
        BRClientContext::Set(BRClientContext::ZQV_CLIENT);
    else
        SetSysParam(SysParamNumber("MOD_ZQVInterface"), "1");

    EXPECT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
}

INSTANTIATE_TEST_SUITE_P(Relaxations, POLineRelaxedTest, ::testing::ValuesIn(thePOLineRelaxations),
                         [](const ::testing::TestParamInfo<POLineRelaxationCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

using POLineRulesTest = POLineTest;

// A total lowered below the received keeps a negative rest to receive where
// the rules are relaxed, and nothing otherwise.
TEST_F(POLineRulesTest, ARelaxedLineKeepsANegativeRestToReceive)
{
    MCEnvelope<BRPOLineItem> theLineE = NewLine(10.0);
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    Receive(theLineE, 4.0, "2026/03/08 08:00:00");
    ASSERT_FALSE(HasFatalFailure());
    SetSysParam(SysParamNumber("MOD_ZQVInterface"), "1");
    theLineE->Record().TotalQty = 3.0;
    Repost(*theLineE.GetPtr());
    // 3 ordered less 4 received is kept as -1, shown as -1000, and the status stays at 1 although
    // more than the total has come in.
    EXPECT_EQ(LineRow(theLineE->GetID(), "CAST(ROUND(TORECEIVEQTY * 1000) AS INTEGER), POLINEITEMSTATUS"), "-1000|1\n");
}

TEST_F(POLineRulesTest, ARefusedLineNamesTheOrderAndTheLineExceptInContext4)
{
    // A total of 0 on a new line is refused, which gives a message to look into.
    const MCEnvelope<BRPOLineItem> theLineE = NewLine(0.0);
    theLineE->Record().LineNumber = 7;
    ASSERT_FALSE(Posted(*theLineE.GetPtr()));
    // The line is named by the order's code, a dash and its number.
    EXPECT_NE(ErrorText(*theLineE.GetPtr()).find("PO-A-7"), std::string::npos) << ErrorText(*theLineE.GetPtr());

    BRClientContext::Set(BRClientContext::ZQV_CLIENT);
    // Context 4 lets the total of 0 pass, so an unknown item is needed to get a refusal there.
    theLineE->Record().ItemID = 800999;
    ASSERT_FALSE(Posted(*theLineE.GetPtr()));
    EXPECT_TRUE(HasMessage(*theLineE.GetPtr(), 100031)) << ErrorText(*theLineE.GetPtr());
    EXPECT_EQ(ErrorText(*theLineE.GetPtr()).find("PO-A-7"), std::string::npos) << ErrorText(*theLineE.GetPtr());
}

// Automatic numbers follow the header's highest; a given number sends the
// next automatic one to the header again; a number held by another line is
// asked of the header again.
TEST_F(POLineRulesTest, LineNumbersAutomaticGivenAndHeldByAnotherLine)
{
    // Posts a line with the given number, 0 asking for an automatic one, and returns it so that
    // the number assigned can be read. It uses EXPECT because ASSERT needs a function without a
    // return value.
    const auto thePost = [&](std::int32_t prmNumber) {
        const MCEnvelope<BRPOLineItem> theLineE = NewLine(1.0);
        theLineE->Record().LineNumber = prmNumber;
        EXPECT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
        return theLineE;
    };
    thePost(3);
    // The highest number on the order is 3, so this gives 4 and the next call 5.
    EXPECT_EQ(thePost(0)->Record().LineNumber, 4);
    EXPECT_EQ(thePost(0)->Record().LineNumber, 5);
    thePost(7);
    // The given 7 left a gap at 6, which is not filled: the next number follows the highest.
    EXPECT_EQ(thePost(0)->Record().LineNumber, 8);
    // Another session takes 9 beside this one's cache.
    Rows("INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, RECEIVEDQTY,"
         " TORECEIVEQTY, POLINEITEMSTATUS, MULQTYUOM) VALUES (800900, 800001, 800001, 800001, 9, 1, 0, 1, 0, 1)");
    // After 8 the next number would be 9, but the row inserted by SQL holds it, so the header is
    // asked again and gives 10.
    EXPECT_EQ(thePost(0)->Record().LineNumber, 10);
    // A stored line keeps its own number.
    const MCEnvelope<BRPOLineItem> theStoredE = thePost(12);
    // Posting again under 12 must not count the line itself as another holder of that number.
    theStoredE->Record().PurchasePrice = 2.0;
    EXPECT_TRUE(Posted(*theStoredE.GetPtr())) << ErrorText(*theStoredE.GetPtr());
}

// The tolerance of parameter 115 around what was to receive (100): 85 is a
// warning under parameter 114 = 1 and a refusal under 2; 110 passes, 111 does
// not.
struct ReceiptToleranceCase {
    const char* itsNameP;
    // The value of the check parameter, as text: "0" checks nothing, "1" warns and "2" refuses.
    const char* itsCheckP;
    double itsReceived;
    bool itsPosted;
    // Stands for a warning on a post that passed; a refusal has the same message number among the
    // errors instead.
    bool itsWarned;
};

void PrintTo(const ReceiptToleranceCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class POLineToleranceTest : public POLineTest, public ::testing::WithParamInterface<ReceiptToleranceCase> {};

// A tolerance of 0.1 on the 100 to receive allows 10 either way. 111 is past it and 110 just
// inside; 85 falls 15 short; 50 passes without a warning because nothing is checked.
const ReceiptToleranceCase theReceiptToleranceCases[] = {
    {"AboveWarned", "1", 111.0, true, true},     {"AboveRefused", "2", 111.0, false, false},
    {"AtTheUpperEdge", "2", 110.0, true, false}, {"BelowRefused", "2", 85.0, false, false},
    {"Unchecked", "0", 50.0, true, false},
};

TEST_P(POLineToleranceTest, ReceivedQuantityAroundWhatWasToReceive)
{
    const ReceiptToleranceCase& theCase = GetParam();
    // Both parameters are set before the first post; that post passes because nothing is received
    // yet.
    SetSysParam(SysParamNumber("MOD_POReceiptCheck"), theCase.itsCheckP);
    SetSysParam(SysParamNumber("MOD_POReceiptTolerance"), "0.1");
    const MCEnvelope<BRPOLineItem> theLineE = NewLine(100.0);
    BRPOLineItem& theLine = *theLineE.GetPtr();
    ASSERT_TRUE(Posted(theLine)) << ErrorText(theLine);

    // As the receipts' counting posts it: with its own rules only.
    theLine.Record().ReceivedQty = theCase.itsReceived;
    // Under a plain Post(0) a changed received quantity is refused with 204001, as
    // ClientChangesReceived shows. This flag leaves that rule out, so that the tolerance decides.
    EXPECT_EQ(theLine.Post(BRBaseObj::SKIP_EXTERNAL_VALIDATION), theCase.itsPosted) << ErrorText(theLine);
    std::string theWarnings;
    // Warnings are kept apart from the errors, so their texts are joined and searched for the
    // number in brackets.
    for (DBMessage* theWarningP : theLine.GetWarnings())
        theWarnings += theWarningP->GetText();
    EXPECT_EQ(theWarnings.find("[204007]") != std::string::npos, theCase.itsWarned) << theWarnings;
    if (!theCase.itsPosted) {
        // The refused cases have to fail for the tolerance and not for some other rule.
        EXPECT_TRUE(HasMessage(theLine, 204007)) << ErrorText(theLine);
    }
}

INSTANTIATE_TEST_SUITE_P(Tolerance, POLineToleranceTest, ::testing::ValuesIn(theReceiptToleranceCases),
                         [](const ::testing::TestParamInfo<ReceiptToleranceCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

TEST_F(POLineRulesTest, ASupplierWithoutCrossReferencesSellsAnyItem)
{
    // The same setting refuses BOLT once the supplier has cross references for other items only.
    // Here there are none at the first post, and one for BOLT itself at the second.
    SetSysParam(SysParamNumber("MOD_CrossRefBinding"), "2");
    const MCEnvelope<BRPOLineItem> theLineE = NewLine(10.0);
    EXPECT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    Rows("INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, CROSSREFCODE, ITEMID, SUPPLIERID, DEFAULTSUPPLIER) VALUES"
         " (800001, 'THEIR-BOLT', 800001, 800001, 1)");
    const MCEnvelope<BRPOLineItem> theCoveredE = NewLine(10.0);
    // Number 1 belongs to the line posted above.
    theCoveredE->Record().LineNumber = 2;
    EXPECT_TRUE(Posted(*theCoveredE.GetPtr())) << ErrorText(*theCoveredE.GetPtr());
}

// The copy of a received line: the same order data under a number of its own,
// nothing received and a planned receipt of the whole quantity.
TEST_F(POLineRulesTest, ADuplicatedLineStartsOpen)
{
    MCEnvelope<BRPOLineItem> theLineE = NewLine(10.0);
    theLineE->Record().PurchasePrice = 2.5;
    theLineE->Record().ConfirmedDate = Date("2026/03/12 08:00:00");
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    // With 4 received the original differs from a fresh line, so a received quantity or status
    // copied along would show below.
    Receive(theLineE, 4.0, "2026/03/08 08:00:00");
    ASSERT_FALSE(HasFatalFailure());

    SQLNullableLong theCopyID;
    // The ID of the new line comes back through the second argument.
    ASSERT_TRUE(theLineE->DatabaseDuplicate(nullptr, theCopyID)) << ErrorText(*theLineE.GetPtr());

    // The copy takes number 2, the next after the original's 1, and starts with 0 received, 10 to
    // receive and status 0. The price is read times ten, so that 2.5 shows as 25 and is not cut to
    // 2.
    EXPECT_EQ(LineRow(theCopyID, "POHEADERID, ITEMID, LINENUMBER, CAST(TOTALQTY AS INTEGER), CAST(RECEIVEDQTY AS"
                                 " INTEGER), CAST(TORECEIVEQTY AS INTEGER), CAST(PURCHASEPRICE * 10 AS INTEGER),"
                                 " POLINEITEMSTATUS"),
              "800001|800001|2|10|0|10|25|0\n");
    const MCEnvelope<BRPOLineItem> theCopyE = BRPOLineItem::GetByID(theCopyID, Reader());
    ASSERT_FALSE(theCopyE.IsNull());
    EXPECT_EQ(PlannedReceipts(*theCopyE.GetPtr()), "10000|800001\n");
    // 6 still to come on the original and 10 on the copy make 16.
    EXPECT_EQ(ItemCounter("TORECEIVEQTY"), "16000\n");
}

} // namespace
