// The refusals of a customer-order line's post, one case each, with the
// message number; then the numbering of lines, the unit conversion and the
// delivery tolerance.
#include "BRCOLineItem.h"
#include "BRTransaction.h"
#include "ClientContextScope.h"
#include "COLineFixture.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Checks which lines a post turns away and what it fills in by itself. The refusal table runs an
// optional set-up, builds a line, posts it first where the case needs a stored one, makes one
// change and expects the post to fail with a given message number. The tests after it use the
// plain fixture for the wording of refusals, line numbers, derived fields, units and customer
// references. A second table sets two system parameters and posts a delivered quantity as the
// deliveries' counting does. Line numbers come from a cache shared by the whole process, so the
// numbering tests start from a given number or from whatever the first line received.
class COLineRefusalTest;

struct LineRefusalCase {
    const char* itsNameP;
    // Run on the test before the line's first post; null: none.
    std::function<void(COLineRefusalTest&)> itsSetupF;
    // Changes the new line; with itsStoredFirst the line is posted first and
    // the change made to the stored line.
    std::function<void(BRCOLineItem&)> itsChangeF;
    // True for the four fields that a client may not change on a stored line: delivered quantity,
    // status, MO and status date.
    bool itsStoredFirst;
    int itsMessageNumber;
};

// Prints the case's name in failures; GoogleTest looks for it in the namespace of the case type.
void PrintTo(const LineRefusalCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class COLineRefusalTest : public COLineTest, public ::testing::WithParamInterface<LineRefusalCase> {
public:
    // Lets the table's lambdas, which are outside the class, run SQL on the fixture's session.
    void Run(const std::string& prmSQL) { Rows(prmSQL); }
};

// Each case breaks one rule and leaves the rest of the line valid, so that the expected number can
// be traced to that rule. The ID 851999 belongs to no row in the cases that use it for an order, a
// unit or an item.
const LineRefusalCase theLineRefusals[] = {
    {"ClientChangesDelivered", nullptr, [](BRCOLineItem& prmLine) { prmLine.Record().DeliveredQty = 1.0; }, true,
     200003},
    {"ClientChangesStatus", nullptr, [](BRCOLineItem& prmLine) { prmLine.Record().COLineItemStatus = 1; }, true,
     100010},
    {"MOIDChanged", nullptr, [](BRCOLineItem& prmLine) { prmLine.Record().MOID = 851999; }, true, 200006},
    {"StatusDateChanged", nullptr, [](BRCOLineItem& prmLine) { prmLine.Record().StatusDate += 60; }, true, 100011},
    {"NoHeader", nullptr, [](BRCOLineItem& prmLine) { prmLine.Record().COHeaderID = 851999; }, false,
     BRCOLineItem::MSG_NO_HEADER_LOADED},
    {"NoUnit", nullptr, [](BRCOLineItem& prmLine) { prmLine.Record().UOMID = 851999; }, false, 100032},
    {"NoItem", nullptr, [](BRCOLineItem& prmLine) { prmLine.Record().ItemID = 851999; }, false, 100031},
    {"LineNumberOfAnotherLine",
     [](COLineRefusalTest& prmTest) {
         // A second line of the same order that already holds number 4, the number the change then
         // asks for.
         prmTest.Run("INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY,"
                      " DELIVEREDQTY, TODELIVERQTY, COLINEITEMSTATUS, MTO) VALUES (851900, 851001, 851001, 851001, 4,"
                      " 1, 0, 1, 0, 0)");
     },
     [](BRCOLineItem& prmLine) { prmLine.Record().LineNumber = 4; }, false, 200011},
    {"LineNumberBeyondTheLast", nullptr, [](BRCOLineItem& prmLine) { prmLine.Record().LineNumber = 100000; }, false,
     200012},
    {"TotalNotPositive", nullptr, [](BRCOLineItem& prmLine) { prmLine.Record().TotalQty = 0.0; }, false, 200014},
    {"ToDeliverNegative", nullptr, [](BRCOLineItem& prmLine) { prmLine.Record().ToDeliverQty = -2.0; }, false,
     200016},
    {"UnitOfNoClassOfTheItem",
     [](COLineRefusalTest& prmTest) {
         // The rows go in from class to system to unit, each naming the one before. KG thus
         // belongs to a class other than that of the item's pieces, and no conversion leads from
         // one to the other.
         prmTest.Run("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (851002, 'MASS');"
                      "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (851002, 851002,"
                      " 'METRIC', 1);"
                      "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (851003, 851002, 'KG', 1)");
     },
     [](BRCOLineItem& prmLine) { prmLine.Record().UOMID = 851003; }, false, 200010},
    {"MadeToOrderBoughtItem", nullptr,
     [](BRCOLineItem& prmLine) {
         // WASHER is bought, so there is nothing an MO could make.
         prmLine.Record().ItemID = COLineTest::WASHER;
         prmLine.Record().MTO = 1;
     },
     false, 200009},
    {"MadeToOrderWithoutProcess", nullptr,
     [](BRCOLineItem& prmLine) {
         // SPRING is a made item but has no process, so it passes the rule for bought items and
         // fails on the next one.
         prmLine.Record().ItemID = COLineTest::SPRING;
         prmLine.Record().MTO = 1;
     },
     false, 200015},
    {"StatusOutOfRange", nullptr, [](BRCOLineItem& prmLine) { prmLine.Record().COLineItemStatus = 3; }, false,
     200019},
    {"CrossReferencesForOtherItemsOnly",
     [](COLineRefusalTest& prmTest) {
         // Parameter 102 at 2 makes the references binding. The customer has one for SPRING only,
         // so a line for GEAR is refused; with no reference at all it would pass, as a later test
         // shows.
         prmTest.Run("UPDATE M_SYSPARAM SET PARAMVALUE = '2' WHERE PARAMNUMBER = 102;"
                      "INSERT INTO M_CROSSREFCUST (CROSSREFCUSTID, CROSSREFCODE, ITEMID, CUSTOMERID) VALUES"
                      " (851001, 'THEIR-SPRING', 851003, 851001)");
     },
     nullptr, false, 200022},
};

TEST_P(COLineRefusalTest, RefusesThePost)
{
    const LineRefusalCase& theCase = GetParam();
    // Runs before the line is built and posted, so that even a first post sees the prepared rows.
    if (theCase.itsSetupF)
        theCase.itsSetupF(*this);
    const MCEnvelope<BRCOLineItem> theLineE = NewLine(10.0);
    BRCOLineItem& theLine = *theLineE.GetPtr();
    // The first post has to succeed; otherwise the refusal below could come from the new line and
    // not from the change.
    if (theCase.itsStoredFirst) {
        ASSERT_TRUE(Posted(theLine)) << ErrorText(theLine);
    }
    // Null in the cross-reference case, where the line is refused as it stands.
    if (theCase.itsChangeF)
        theCase.itsChangeF(theLine);

    EXPECT_FALSE(Posted(theLine));
    // A false result alone would not tell which rule refused the line, so the message number is
    // checked as well.
    EXPECT_TRUE(HasMessage(theLine, theCase.itsMessageNumber)) << ErrorText(theLine);
}

// Each case runs as a test of its own, named after its table entry.
INSTANTIATE_TEST_SUITE_P(Refusals, COLineRefusalTest, ::testing::ValuesIn(theLineRefusals),
                         [](const ::testing::TestParamInfo<LineRefusalCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

using COLineRulesTest = COLineTest;

TEST_F(COLineRulesTest, ARefusedLineNamesTheOrderAndTheLine)
{
    // A total of 0 is refused; the number 7 is given by hand so that the line part of the text is
    // known.
    const MCEnvelope<BRCOLineItem> theLineE = NewLine(0.0);
    theLineE->Record().LineNumber = 7;
    ASSERT_FALSE(Posted(*theLineE.GetPtr()));
    // The hint uses the same form as an MO code: order, dash, line number.
    EXPECT_NE(ErrorText(*theLineE.GetPtr()).find("A17-7"), std::string::npos) << ErrorText(*theLineE.GetPtr());
}

// The interface client's refusals name no order, but the order is still
// loaded for the hint: a line without one is refused as not found there.
TEST_F(COLineRulesTest, FromTheInterfaceClientALineWithoutOrderIsRefusedAsNotFound)
{
    // Declared first, so that the interface client is in force while the line is built, posted and
    // checked.
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    const MCEnvelope<BRCOLineItem> theLineE = NewLine(1.0);
    theLineE->Record().COHeaderID = 851999;
    EXPECT_FALSE(Posted(*theLineE.GetPtr()));
    EXPECT_TRUE(HasMessage(*theLineE.GetPtr(), BRCOLineItem::MSG_NO_HEADER_LOADED)) << ErrorText(*theLineE.GetPtr());
    // The two messages are told apart on purpose: the one from loading the order must be there,
    // and the general one for a line without order must not be added.
    EXPECT_FALSE(HasMessage(*theLineE.GetPtr(), BRCOLineItem::MSG_NO_HEADER)) << ErrorText(*theLineE.GetPtr());
}

// The counterpart of the refusal that names A17-7: same total, same number, another client. The
// message itself must still be there; only the order's name is missing from the text.
TEST_F(COLineRulesTest, FromTheInterfaceClientARefusedLineNamesNoOrder)
{
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    const MCEnvelope<BRCOLineItem> theLineE = NewLine(0.0);
    theLineE->Record().LineNumber = 7;
    ASSERT_FALSE(Posted(*theLineE.GetPtr()));
    EXPECT_TRUE(HasMessage(*theLineE.GetPtr(), BRCOLineItem::MSG_TOTAL_NOT_POSITIVE)) << ErrorText(*theLineE.GetPtr());
    EXPECT_EQ(ErrorText(*theLineE.GetPtr()).find("A17-7"), std::string::npos) << ErrorText(*theLineE.GetPtr());
}

TEST_F(COLineRulesTest, AutomaticNumbersFollowTheHighestAndAreAskedAgainAfterAGivenOne)
{
    // A line with number 4, written directly, so that the highest number of the order is one the
    // cache has not handed out.
    Rows("INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, DELIVEREDQTY,"
         " TODELIVERQTY, COLINEITEMSTATUS, MTO) VALUES (851900, 851001, 851001, 851001, 4, 1, 0, 1, 0, 0)");
    std::string theNumbers;
    // A given number first: the numbers that an earlier test of the process
    // handed out for the same header ID are asked of the header again.
    for (const std::int32_t theGiven : {2, 0, 0, 9, 0, 0}) {
        // A 0 in the list asks for an automatic number; the others are given numbers.
        const MCEnvelope<BRCOLineItem> theLineE = NewLine(1.0);
        theLineE->Record().LineNumber = theGiven;
        ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
        theNumbers += std::to_string(theLineE->Record().LineNumber) + " ";
    }
    // After the given 2, the highest in the order is 4, so the next two are 5 and 6. The given 9
    // makes the post ask the header again, and 10 and 11 follow. Without that, the number after 9
    // would have been 7.
    EXPECT_EQ(theNumbers, "2 5 6 9 10 11 ");
}

// The process-wide cache says 6, but another session has taken 6 since: the
// number is asked of the header again.
TEST_F(COLineRulesTest, AnAutomaticNumberHeldByAnotherLineIsAskedOfTheHeaderAgain)
{
    const MCEnvelope<BRCOLineItem> theFirstE = NewLine(1.0);
    ASSERT_TRUE(Posted(*theFirstE.GetPtr())) << ErrorText(*theFirstE.GetPtr());
    // Taken from the line and not assumed, since earlier tests in the same process may have moved
    // the cache.
    const std::int32_t theFirst = theFirstE->Record().LineNumber;
    Rows("INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, DELIVEREDQTY,"
         " TODELIVERQTY, COLINEITEMSTATUS, MTO) VALUES (851900, 851001, 851001, 851001, "
         + std::to_string(theFirst + 1) + ", 1, 0, 1, 0, 0)");

    const MCEnvelope<BRCOLineItem> theNextE = NewLine(1.0);
    ASSERT_TRUE(Posted(*theNextE.GetPtr())) << ErrorText(*theNextE.GetPtr());
    // If the first line got 5, the inserted row holds 6, so the cached 6 is taken and the header's
    // highest leads to 7.
    EXPECT_EQ(theNextE->Record().LineNumber, theFirst + 2);
}

// The search for another line with the same number must leave out the line itself; otherwise every
// second post of a stored line would be refused. The new price gives that second post something to
// save.
TEST_F(COLineRulesTest, AStoredLineKeepsItsOwnNumber)
{
    const MCEnvelope<BRCOLineItem> theLineE = NewLine(1.0);
    theLineE->Record().LineNumber = 3;
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    theLineE->Record().SalesPrice = 2.5;
    EXPECT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    EXPECT_EQ(theLineE->Record().LineNumber, 3);
}

TEST_F(COLineRulesTest, ANewLineDerivesWhatIsLeftItsStatusAndItsRequestedDate)
{
    const MCEnvelope<BRCOLineItem> theLineE = NewLine(10.0);
    BRCOLineItemStruct& theLine = theLineE->Record();
    // 0 means no requested date, and the post then takes the order's own date.
    theLine.RequestedDate = 0;
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    // What is left is the total less the delivered, 10 - 0, and a line with nothing delivered has
    // status 0.
    EXPECT_EQ(Rows("SELECT CAST(ROUND(TODELIVERQTY * 1000) AS INTEGER), COLINEITEMSTATUS FROM M_COLINEITEM WHERE"
                   " COLINEITEMID = "
                   + std::to_string(theLineE->GetID().Value())),
              "10000|0\n");
    EXPECT_EQ(theLine.RequestedDate, Date("2026/03/01 08:00:00")) << "the header's";
    // The test does not fix the status date; it only requires one later than the order's date.
    EXPECT_GT(theLine.StatusDate, Date("2026/03/01 08:00:00"));
}

// A client's save in a unit of a thousandth of a piece divides the quantity
// once: saving it again without a new quantity or unit keeps it; ConvertUOM 0
// takes the quantity as given.
TEST_F(COLineRulesTest, AClientSaveConvertsTheQuantityItGaveOnce)
{
    const MCEnvelope<BRCOLineItem> theLineE = NewLine(0.0);
    BRCOLineItem& theLine = *theLineE.GetPtr();
    // The value goes in as an untyped pointer, so its type must match the field: SQLNullableLong
    // for the unit, double for quantities and price, int32 for ConvertUOM. A failed ASSERT leaves
    // only the lambda.
    const auto theSet = [&](const char* prmNameP, const void* prmValueP) {
        ASSERT_TRUE(theLine.SetBRFieldValue(prmNameP, prmValueP));
    };
    const SQLNullableLong theUnit(MILLI);
    // 5000 thousandths of a piece are 5 pieces. The 5000 in the demand row below is the same 5
    // pieces written in thousandths, not the number entered.
    const double theTotal = 5000.0;
    theSet("UOMID", &theUnit);
    theSet("TotalQty", &theTotal);
    // Marks the save as a client's, which is when the quantity is converted. The mark is set again
    // for each of the three saves.
    theLine.SetSetByAPI();
    ASSERT_TRUE(Posted(theLine)) << ErrorText(theLine);
    EXPECT_EQ(Demands(theLine), "3|5000\n");

    theLine.SetSetByAPI();
    const double thePrice = 3.0;
    theSet("SalesPrice", &thePrice);
    ASSERT_TRUE(Posted(theLine)) << ErrorText(theLine);
    // Only the price was given this time. Had the stored total been converted again, it would read
    // 0.005.
    EXPECT_DOUBLE_EQ(theLine.Record().TotalQty, 5.0);

    // With conversion off, 8 means 8 pieces although the unit given earlier was MILLI; converted,
    // it would be 0.008.
    const std::int32_t theNoConversion = 0;
    const double theNewTotal = 8.0;
    theLine.SetSetByAPI();
    theSet("ConvertUOM", &theNoConversion);
    theSet("TotalQty", &theNewTotal);
    ASSERT_TRUE(Posted(theLine)) << ErrorText(theLine);
    EXPECT_DOUBLE_EQ(theLine.Record().TotalQty, 8.0);
    EXPECT_EQ(Demands(theLine), "3|8000\n");
}

TEST_F(COLineRulesTest, AStoredTotalBelowTheDeliveredIsRefused)
{
    const MCEnvelope<BRCOLineItem> theLineE = NewLine(10.0);
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    // Written as deliveries would leave the line: 4 delivered and 6 left of 10, with status 1. The
    // line is then read afresh, because the object posted above still has 0 delivered.
    Rows("UPDATE M_COLINEITEM SET DELIVEREDQTY = 4, TODELIVERQTY = 6, COLINEITEMSTATUS = 1 WHERE COLINEITEMID = "
         + std::to_string(theLineE->GetID().Value()));
    const MCEnvelope<BRCOLineItem> theStoredE = BRCOLineItem::GetByID(theLineE->GetID(), Reader());
    ASSERT_FALSE(theStoredE.IsNull());
    // 3 is less than the 4 already delivered, so what is left would be -1.
    theStoredE->Record().TotalQty = 3.0;
    EXPECT_FALSE(Posted(*theStoredE.GetPtr()));
    EXPECT_TRUE(HasMessage(*theStoredE.GetPtr(), BRCOLineItem::MSG_TOTAL_BELOW_DELIVERED))
        << ErrorText(*theStoredE.GetPtr());
}

TEST_F(COLineRulesTest, ACustomerWithoutCrossReferencesOrdersAnyItem)
{
    // The same binding setting as in the refusal table, but the customer has no references yet, so
    // nothing limits the items.
    SetSysParam(SysParamNumber("MOD_CrossRefBinding"), "2");
    const MCEnvelope<BRCOLineItem> theLineE = NewLine(10.0);
    EXPECT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    Rows("INSERT INTO M_CROSSREFCUST (CROSSREFCUSTID, CROSSREFCODE, ITEMID, CUSTOMERID) VALUES"
         " (851001, 'THEIR-GEAR', 851001, 851001)");
    // Once a reference exists the check applies, and GEAR passes because the reference is for
    // GEAR.
    const MCEnvelope<BRCOLineItem> theCoveredE = NewLine(10.0);
    EXPECT_TRUE(Posted(*theCoveredE.GetPtr())) << ErrorText(*theCoveredE.GetPtr());
}

// The tolerance of parameter 113 around what was to deliver (100): 85 is a
// warning under parameter 112 = 1 and a refusal under 2; 95 and 110 pass, 111
// does not.
struct DeliveryToleranceCase {
    const char* itsNameP;
    // Value of the check parameter as text: 0 for no check, 1 for a warning, 2 for a refusal.
    const char* itsCheckP;
    // Pieces delivered out of the 100 ordered.
    double itsDelivered;
    bool itsPosted;
    bool itsWarned;
};

// Shows the case by name when a test fails.
void PrintTo(const DeliveryToleranceCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class COLineToleranceTest : public COLineTest, public ::testing::WithParamInterface<DeliveryToleranceCase> {};

// A tolerance of 0.1 on 100 allows 90 to 110. So 85 lies below and 111 above, while 110 itself
// still passes. The unchecked case delivers only 50, far outside the range, and gets neither
// refusal nor warning.
const DeliveryToleranceCase theToleranceCases[] = {
    {"BelowWarned", "1", 85.0, true, true},   {"BelowRefused", "2", 85.0, false, false},
    {"Within", "2", 95.0, true, false},       {"AtTheUpperEdge", "2", 110.0, true, false},
    {"AboveRefused", "2", 111.0, false, false}, {"Unchecked", "0", 50.0, true, false},
};

TEST_P(COLineToleranceTest, DeliveredQuantityAroundWhatWasToDeliver)
{
    const DeliveryToleranceCase& theCase = GetParam();
    // Both parameters are set before the line is posted, so one setting holds for both posts of
    // the test.
    SetSysParam(SysParamNumber("MOD_CODeliveryCheck"), theCase.itsCheckP);
    SetSysParam(SysParamNumber("MOD_CODeliveryTolerance"), "0.1");
    const MCEnvelope<BRCOLineItem> theLineE = NewLine(100.0);
    BRCOLineItem& theLine = *theLineE.GetPtr();
    ASSERT_TRUE(Posted(theLine)) << ErrorText(theLine);

    // As the deliveries' counting posts it: with its own rules only.
    theLine.Record().DeliveredQty = theCase.itsDelivered;
    // A normal post would refuse the change of the delivered quantity as a client's; skipping the
    // external validation leaves the tolerance as the rule under test.
    EXPECT_EQ(theLine.Post(BRBaseObj::SKIP_EXTERNAL_VALIDATION), theCase.itsPosted) << ErrorText(theLine);
    std::string theWarnings;
    for (DBMessage* theWarningP : theLine.GetWarnings())
        theWarnings += theWarningP->GetText();
    // Compares both ways: the warning must appear when it is expected and must be absent when the
    // delivery passes or is refused.
    EXPECT_EQ(theWarnings.find("[200021]") != std::string::npos, theCase.itsWarned) << theWarnings;
}

// The suite runs once for each entry, and the parameters are set anew each time.
INSTANTIATE_TEST_SUITE_P(Tolerance, COLineToleranceTest, ::testing::ValuesIn(theToleranceCases),
                         [](const ::testing::TestParamInfo<DeliveryToleranceCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

} // namespace
