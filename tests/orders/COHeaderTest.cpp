// Customer-order headers: the refusals of their posts, in client context 4
// too; a new header's dates; the status and dates that the lines give the
// header; the line numbers it hands out; a client's date change carried down
// to the lines; the lines removed from LineItemsList deleted with the post;
// the header's delete and its duplicate with its lines.
#include "ClientContextScope.h"
#include "CustomerOrdersFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every constant has the same hour, so two of them differ by whole days only, and the number in
// the name is all one needs to compare the dates in the tables below.
const char* const ON_MARCH_1 = "2026/03/01 08:00:00";
const char* const ON_MARCH_2 = "2026/03/02 08:00:00";
const char* const ON_MARCH_4 = "2026/03/04 08:00:00";
const char* const ON_MARCH_5 = "2026/03/05 08:00:00";
const char* const ON_MARCH_6 = "2026/03/06 08:00:00";
const char* const ON_MARCH_7 = "2026/03/07 08:00:00";
const char* const ON_MARCH_9 = "2026/03/09 08:00:00";
const char* const ON_MARCH_10 = "2026/03/10 08:00:00";
const char* const ON_MARCH_11 = "2026/03/11 08:00:00";
const char* const ON_MARCH_12 = "2026/03/12 08:00:00";
const char* const ON_MARCH_15 = "2026/03/15 08:00:00";
const char* const ON_MARCH_16 = "2026/03/16 08:00:00";
const char* const ON_MARCH_20 = "2026/03/20 08:00:00";

// Refusals.

enum class Subject { NEW, STORED_WITH_LINE, STORED_WITHOUT_LINE };

// One row is one test: it picks a header, changes its record in memory and names the message that
// the post must then give.
struct HeaderRefusal {
    const char* itsNameP;
    Subject itsSubject;
    // A plain function pointer, so the lambdas in the table must capture nothing. It edits the
    // record only; the post is made by the test body.
    void (*itsChangeP)(BRCOHeaderStruct&);
    int itsContext;
    // 0: the post passes.
    int itsMessage;
};

// GoogleTest finds this by argument lookup and prints the case by its name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const HeaderRefusal& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

void SetCode(BRCOHeaderStruct& prmHeader, const char* prmCodeP)
{
    // The limit is one less than the field, which leaves room for the closing zero. It relies on
    // Code being an array, since sizeof of a pointer would give the wrong length.
    MCStrNCopy(prmHeader.Code, prmCodeP, sizeof(prmHeader.Code) - 1);
}

// A new header of SHOP under the code, as a client gives it.
template <const char* CODE>
void NewOfShop(BRCOHeaderStruct& prmHeader)
{
    // The same customer ID that the stored orders carry, as the row check after a refusal shows.
    prmHeader.CustomerID = 800001;
    SetCode(prmHeader, CODE);
}

// The codes are named arrays because a template argument of type const char* must point to an
// object with static storage; a string literal is not allowed there.
constexpr char NEW_CODE[] = "CO-9";
// Blanks only: the table expects this to be refused as an empty code with 100019, not taken as a
// code of two characters.
constexpr char EMPTY_CODE[] = "  ";
constexpr char COMMA_CODE[] = "CO,9";
constexpr char QUOTE_CODE[] = "CO\"9";
constexpr char APOSTROPHE_CODE[] = "CO'9";
// The code of the stored order CO-1 in small letters, so the comparison with codes in use has to
// ignore case.
constexpr char TAKEN_CODE[] = "co-1";

// Each row has a single cause of refusal, so the message can come from that cause alone. The comma
// and the code in use appear twice: refused with 100021 and 100020 in the normal context, accepted
// in ZQV_CONTEXT, while an apostrophe is still refused there. The rows on stored orders show that
// a cleared requested date is refused with 203001 when the order has a line and passes when it has
// none.
const HeaderRefusal theHeaderRefusals[] = {
    {"NewOfShop", Subject::NEW, &NewOfShop<NEW_CODE>, NORMAL_CONTEXT, 0},
    {"NoCustomer", Subject::NEW, [](BRCOHeaderStruct& prmHeader) { SetCode(prmHeader, "CO-9"); }, NORMAL_CONTEXT, 100055},
    {"MissingCustomer",
     Subject::NEW,
     [](BRCOHeaderStruct& prmHeader) {
         // Fills in a valid customer and code first, so that the next line leaves the customer as
         // the only thing wrong.
         NewOfShop<NEW_CODE>(prmHeader);
         // An ID without a customer behind it; it must give the same message as a header with no
         // customer at all.
         prmHeader.CustomerID = 799999;
     },
     NORMAL_CONTEXT,
     100055},
    {"StatusOutOfRange",
     Subject::NEW,
     [](BRCOHeaderStruct& prmHeader) {
         NewOfShop<NEW_CODE>(prmHeader);
         // The lines and headers of these tests use the statuses 0 to 2, so 3 is the first value
         // past the range.
         prmHeader.COHeaderStatus = 3;
     },
     NORMAL_CONTEXT,
     203003},
    {"EmptyCode", Subject::NEW, &NewOfShop<EMPTY_CODE>, NORMAL_CONTEXT, 100019},
    {"CommaInCode", Subject::NEW, &NewOfShop<COMMA_CODE>, NORMAL_CONTEXT, 100021},
    {"QuoteInCode", Subject::NEW, &NewOfShop<QUOTE_CODE>, NORMAL_CONTEXT, 100021},
    {"CodeOfAnotherInSmallLetters", Subject::NEW, &NewOfShop<TAKEN_CODE>, NORMAL_CONTEXT, 100020},
    {"CommaInCodeInContext4", Subject::NEW, &NewOfShop<COMMA_CODE>, ZQV_CONTEXT, 0},
    {"ApostropheInCodeInContext4", Subject::NEW, &NewOfShop<APOSTROPHE_CODE>, ZQV_CONTEXT, 100021},
    {"CodeOfAnotherInContext4", Subject::NEW, &NewOfShop<TAKEN_CODE>, ZQV_CONTEXT, 0},
    {"StatusChanged",
     Subject::STORED_WITH_LINE,
     [](BRCOHeaderStruct& prmHeader) { prmHeader.COHeaderStatus = 2; },
     NORMAL_CONTEXT,
     100010},
    {"StatusDateChanged",
     Subject::STORED_WITH_LINE,
     [](BRCOHeaderStruct& prmHeader) { prmHeader.StatusDate = Date(ON_MARCH_20); },
     NORMAL_CONTEXT,
     100011},
    {"CustomerChanged",
     Subject::STORED_WITH_LINE,
     [](BRCOHeaderStruct& prmHeader) { prmHeader.CustomerID = 799999; },
     NORMAL_CONTEXT,
     100056},
    {"NoRequestedDateWithALine",
     Subject::STORED_WITH_LINE,
     [](BRCOHeaderStruct& prmHeader) { prmHeader.RequestedDate = 0; },
     NORMAL_CONTEXT,
     203001},
    {"NegativeConfirmedDateWithALine",
     Subject::STORED_WITH_LINE,
     [](BRCOHeaderStruct& prmHeader) { prmHeader.ConfirmedDate = -5; },
     NORMAL_CONTEXT,
     203002},
    {"NoRequestedDateWithoutLines",
     Subject::STORED_WITHOUT_LINE,
     [](BRCOHeaderStruct& prmHeader) { prmHeader.RequestedDate = 0; },
     NORMAL_CONTEXT,
     0},
    {"CodeChangedToAnothers",
     Subject::STORED_WITHOUT_LINE,
     [](BRCOHeaderStruct& prmHeader) { SetCode(prmHeader, "CO-1"); },
     NORMAL_CONTEXT,
     100020},
};

// The parameter comes in through WithParamInterface because CustomerOrdersTest already brings the
// ::testing::Test base that TEST_P needs; TestWithParam would add a second one.
class COHeaderRefusalTest : public CustomerOrdersTest, public ::testing::WithParamInterface<HeaderRefusal> {};

// Outside client context 4 the refusal names the order behind its text.
TEST_P(COHeaderRefusalTest, ThePostPassesOrIsRefusedWithItsMessage)
{
    const HeaderRefusal& theCase = GetParam();
    // Both orders are stored for every case, even one about a new header: CO-1 provides the code
    // in use, and the row check at the end counts on exactly these two.
    const SQLNullableLong theWithLineID = StoreHeader("CO-1", 0, ON_MARCH_1, ON_MARCH_10);
    // Only CO-1 gets a line. This is the one difference between the two stored subjects, and the
    // rules on dates depend on it.
    StoreLine(theWithLineID, {1, 0, ON_MARCH_1, ON_MARCH_10});
    const SQLNullableLong theWithoutLineID = StoreHeader("CO-2", 0, ON_MARCH_1, ON_MARCH_10);
    MCEnvelope<BRCOHeader> theHeaderE;
    if (theCase.itsSubject == Subject::NEW)
        theHeaderE = MCEnvelope<BRCOHeader>(BRCOHeader::Create(Session()));
    else
        theHeaderE = LoadHeader(theCase.itsSubject == Subject::STORED_WITH_LINE ? theWithLineID : theWithoutLineID);
    ASSERT_FALSE(theHeaderE.IsNull());
    // Entered after the orders are stored and loaded, and held in a local so that it lasts through
    // the change and the post.
    const ClientContextScope theContext(theCase.itsContext);
    theCase.itsChangeP(theHeaderE->Record());

    const std::string theError = Save(*theHeaderE.GetPtr());

    // A post that passes ends the test here, because it may have added CO-9 or changed a header,
    // and the rows compared below are those of a refused post.
    if (theCase.itsMessage == 0) {
        EXPECT_EQ(theError, "");
        return;
    }
    EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theError;
    // Compares two booleans, so the prefix must be there in the normal context and must be absent
    // in context 4. CommaInCode needs it; ApostropheInCodeInContext4 fails if it appears.
    EXPECT_EQ(theError.find("Customer order: ") != std::string::npos, theCase.itsContext != ZQV_CONTEXT) << theError;
    // A refused post must leave the stored headers as they were. Had CustomerChanged been written,
    // the first row would read CO-1|799999|0; a new header would add a third row.
    EXPECT_EQ(Rows("SELECT CODE, CUSTOMERID, COHEADERSTATUS FROM M_COHEADER ORDER BY CODE"),
              "CO-1|800001|0\nCO-2|800001|0\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, COHeaderRefusalTest, ::testing::ValuesIn(theHeaderRefusals),
                         [](const ::testing::TestParamInfo<HeaderRefusal>& prmInfo) {
                             // The name becomes part of the test's name, so each itsNameP must be
                             // unique in its table and hold only letters, digits and underscores.
                             return std::string(prmInfo.param.itsNameP);
                         });

// Status and dates from the lines.

struct LineChange {
    std::int32_t itsStatus;
    const char* itsStatusDateP;
    const char* itsRequestedP;
    // Null sets the line's confirmed date to 0. The two dates above have no such branch: a case
    // that changes a line must give both.
    const char* itsConfirmedP;
};

// The first half describes what is stored, the middle what changes in memory and the rest what
// EvalStatusAndDates must leave in the header's record.
struct StatusCase {
    const char* itsNameP;
    std::int32_t itsHeaderStatus;
    const char* itsHeaderStatusDateP;
    // Null: the header has none.
    const char* itsHeaderConfirmedP;
    // Stored in this order, so itsChangedLine counts positions in this vector from 0 and is not a
    // line number.
    std::vector<LineRow> itsLines;
    // The line that changed, -1 for an evaluation of all lines.
    int itsChangedLine;
    LineChange itsChange;
    // Clear: the change touches the line's dates only.
    bool itsEvalStatus;
    // The header afterwards; a null date: the current date. A message: the
    // evaluation is refused with it.
    std::int32_t itsStatus;
    const char* itsStatusDateP;
    // Read only when itsStatusDateP is set; otherwise the requested date must equal the header's
    // new status date.
    const char* itsRequestedP;
    // Null: the header must end with a confirmed date of 0.
    const char* itsConfirmedP;
    // Rows may stop before this field and then expect no refusal. With a message the test ends
    // once it has been checked, so the status and dates above it are not compared.
    int itsMessage = 0;
};

void PrintTo(const StatusCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// A filler for the cases that evaluate all lines; the test skips the change for them, so its null
// dates never reach Date.
constexpr LineChange NO_CHANGE = {0, nullptr, nullptr, nullptr};
// Negative, so it cannot be mistaken for a position in itsLines. It makes the test pass a null
// line to the evaluation.
constexpr int ALL_LINES = -1;

// Full evaluations first. Lines of one status give the header that status and their earliest
// status date: March 4, 2 and 5 give March 2. The latest requested date wins: 10, 12 and 11 give
// 12. Open and delivered lines together give status 1 with the earliest delivered date, 5 out of 6
// and 5, but a partly delivered line's date goes before it: 7, though another line was delivered
// on 4. A header's confirmed date stays if no line has one, and is cleared when there are no
// lines.
const StatusCase theStatusCases[] = {
    {"AllLinesOpen", 0, ON_MARCH_1, nullptr,
     {{1, 0, ON_MARCH_4, ON_MARCH_10}, {2, 0, ON_MARCH_2, ON_MARCH_12, ON_MARCH_15}, {3, 0, ON_MARCH_5, ON_MARCH_11}},
     ALL_LINES, NO_CHANGE, true, 0, ON_MARCH_2, ON_MARCH_12, ON_MARCH_15},
    {"AllLinesDelivered", 1, ON_MARCH_1, nullptr,
     {{1, 2, ON_MARCH_5, ON_MARCH_10}, {2, 2, ON_MARCH_4, ON_MARCH_10}, {3, 2, ON_MARCH_6, ON_MARCH_10}},
     ALL_LINES, NO_CHANGE, true, 2, ON_MARCH_4, ON_MARCH_10, nullptr},
    {"OpenAndDeliveredLinesWithoutConfirmation", 0, ON_MARCH_1, ON_MARCH_16,
     {{1, 0, ON_MARCH_2, ON_MARCH_10}, {2, 2, ON_MARCH_6, ON_MARCH_11}, {3, 2, ON_MARCH_5, ON_MARCH_10}},
     ALL_LINES, NO_CHANGE, true, 1, ON_MARCH_5, ON_MARCH_11, ON_MARCH_16},
    {"APartlyDeliveredLine", 0, ON_MARCH_1, nullptr,
     {{1, 0, ON_MARCH_2, ON_MARCH_10}, {2, 1, ON_MARCH_7, ON_MARCH_10}, {3, 2, ON_MARCH_4, ON_MARCH_10}},
     ALL_LINES, NO_CHANGE, true, 1, ON_MARCH_7, ON_MARCH_10, nullptr},
    {"NoLines", 2, ON_MARCH_1, ON_MARCH_16, {}, ALL_LINES, NO_CHANGE, true, 0, nullptr, nullptr, nullptr},
    {"ALineStatusOutOfRange", 0, ON_MARCH_1, nullptr, {{1, 0, ON_MARCH_2, ON_MARCH_10}, {2, 3, ON_MARCH_2, ON_MARCH_10}},
     ALL_LINES, NO_CHANGE, true, 0, ON_MARCH_1, ON_MARCH_10, nullptr, 100034},
    {"OneOfThreeOpenLinesDelivered", 0, ON_MARCH_1, nullptr,
     {{1, 0, ON_MARCH_1, ON_MARCH_10}, {2, 0, ON_MARCH_1, ON_MARCH_10}, {3, 0, ON_MARCH_1, ON_MARCH_10}},
     0, {2, ON_MARCH_9, ON_MARCH_10, nullptr}, true, 1, ON_MARCH_9, ON_MARCH_10, nullptr},
    {"TheLastOpenLineDelivered", 1, ON_MARCH_5, nullptr,
     {{1, 2, ON_MARCH_5, ON_MARCH_10}, {2, 2, ON_MARCH_6, ON_MARCH_10}, {3, 0, ON_MARCH_1, ON_MARCH_10}},
     2, {2, ON_MARCH_9, ON_MARCH_10, nullptr}, true, 2, ON_MARCH_9, ON_MARCH_10, nullptr},
    {"ALineDeliveredWhileAnotherStaysOpen", 1, ON_MARCH_5, nullptr,
     {{1, 0, ON_MARCH_1, ON_MARCH_10}, {2, 2, ON_MARCH_5, ON_MARCH_10}, {3, 0, ON_MARCH_1, ON_MARCH_10}},
     2, {2, ON_MARCH_9, ON_MARCH_10, nullptr}, true, 1, ON_MARCH_5, ON_MARCH_10, nullptr},
    {"AnOpenOrderPartlyDelivered", 0, ON_MARCH_1, nullptr, {{1, 0, ON_MARCH_1, ON_MARCH_10}, {2, 0, ON_MARCH_1, ON_MARCH_10}},
     0, {1, ON_MARCH_7, ON_MARCH_10, nullptr}, true, 1, ON_MARCH_7, ON_MARCH_10, nullptr},
    {"ADeliveredLineOpenAgain", 2, ON_MARCH_5, nullptr, {{1, 2, ON_MARCH_5, ON_MARCH_10}, {2, 2, ON_MARCH_5, ON_MARCH_10}},
     0, {0, ON_MARCH_9, ON_MARCH_10, nullptr}, true, 1, ON_MARCH_9, ON_MARCH_10, nullptr},
    {"TheOnlyLineOpenAgain", 2, ON_MARCH_5, nullptr, {{1, 2, ON_MARCH_5, ON_MARCH_10}},
     0, {0, ON_MARCH_9, ON_MARCH_10, nullptr}, true, 0, ON_MARCH_9, ON_MARCH_10, nullptr},
    {"ThePartlyDeliveredLineOpenAgain", 1, ON_MARCH_5, nullptr, {{1, 1, ON_MARCH_5, ON_MARCH_10}, {2, 0, ON_MARCH_1, ON_MARCH_10}},
     0, {0, ON_MARCH_9, ON_MARCH_10, nullptr}, true, 0, ON_MARCH_9, ON_MARCH_10, nullptr},
    {"AnEarlierStatusDateAtTheSameStatus", 0, ON_MARCH_4, nullptr,
     {{1, 0, ON_MARCH_4, ON_MARCH_10}, {2, 0, ON_MARCH_6, ON_MARCH_10}},
     1, {0, ON_MARCH_2, ON_MARCH_10, nullptr}, true, 0, ON_MARCH_2, ON_MARCH_10, nullptr},
    {"ALaterStatusDateOfALineAtAnotherStatus", 1, ON_MARCH_4, nullptr,
     {{1, 0, ON_MARCH_4, ON_MARCH_10}, {2, 2, ON_MARCH_4, ON_MARCH_10}, {3, 1, ON_MARCH_4, ON_MARCH_10}},
     2, {1, ON_MARCH_9, ON_MARCH_10, nullptr}, true, 1, ON_MARCH_4, ON_MARCH_10, nullptr},
    {"DatesOnly", 0, ON_MARCH_4, nullptr, {{1, 0, ON_MARCH_4, ON_MARCH_10}, {2, 0, ON_MARCH_6, ON_MARCH_11}},
     1, {0, ON_MARCH_2, ON_MARCH_15, ON_MARCH_16}, false, 0, ON_MARCH_4, ON_MARCH_15, ON_MARCH_16},
    {"HeaderStatusOutOfRange", 5, ON_MARCH_4, nullptr, {{1, 0, ON_MARCH_4, ON_MARCH_10}},
     0, {2, ON_MARCH_9, ON_MARCH_10, nullptr}, true, 5, ON_MARCH_4, ON_MARCH_10, nullptr, 100034},
};

class COHeaderStatusTest : public CustomerOrdersTest, public ::testing::WithParamInterface<StatusCase> {};

// In memory, as the lines ask for it after their post or delete.
TEST_P(COHeaderStatusTest, TheLinesGiveTheHeaderItsStatusAndDates)
{
    const StatusCase& theCase = GetParam();
    // The requested date is March 10 in every case, so an expected March 11, 12 or 15 can only
    // have come from the lines.
    const SQLNullableLong theHeaderID =
        StoreHeader("CO-1", theCase.itsHeaderStatus, theCase.itsHeaderStatusDateP, ON_MARCH_10, theCase.itsHeaderConfirmedP);
    std::vector<SQLNullableLong> theLineIDs;
    // Keeps the IDs in the order of itsLines, so that itsChangedLine picks the right one below.
    for (const LineRow& theLine : theCase.itsLines)
        theLineIDs.push_back(StoreLine(theHeaderID, theLine));
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(theHeaderID);
    ASSERT_FALSE(theHeaderE.IsNull());
    MCEnvelope<BRCOLineItem> theLineE;
    if (theCase.itsChangedLine != ALL_LINES) {
        // The at() throws on a position outside the case's lines, which fails the test instead of
        // reading past the vector.
        theLineE = BRCOLineItem::GetByID(theLineIDs.at(theCase.itsChangedLine), Session());
        ASSERT_FALSE(theLineE.IsNull());
        BRCOLineItemStruct& theLine = theLineE->Record();
        // The changed line is never posted: its new values reach the evaluation only through the
        // object passed to it.
        theLine.COLineItemStatus = theCase.itsChange.itsStatus;
        theLine.StatusDate = Date(theCase.itsChange.itsStatusDateP);
        theLine.RequestedDate = Date(theCase.itsChange.itsRequestedP);
        theLine.ConfirmedDate = theCase.itsChange.itsConfirmedP != nullptr ? Date(theCase.itsChange.itsConfirmedP) : 0;
    }
    // A day back rather than the present moment, so a current date that is off by some hours still
    // passes, while the March dates of a past year would not.
    const std::time_t theBefore = std::time(nullptr) - 24 * 3600;

    bool theRefused = false;
    try {
        // With a line given, the header moves on from its present status. One of three open lines
        // delivered on March 9 gives 1 and March 9; the last open one gives 2 and March 9. If the
        // header is at 1 and stays there, its date of March 5 stays too. A line at the header's
        // own status can pull the date back, from March 4 to 2, yet a later date, such as 9 on a
        // line at 1, leaves it at 4. DatesOnly passes false, so the line's March 2 must not touch
        // the status date.
        theHeaderE->EvalStatusAndDates(theLineE.IsNull() ? nullptr : theLineE.GetPtr(), theCase.itsEvalStatus);
    } catch (const BRErrObj& prmError) {
        // Other exception types are not caught and fail the test. An unexpected BRErrObj is
        // caught, but the comparison after the block reports it.
        theRefused = true;
        EXPECT_TRUE(HasMessage(prmError.GetText(), theCase.itsMessage)) << prmError.GetText();
    }

    EXPECT_EQ(theRefused, theCase.itsMessage != 0);
    if (theRefused)
        return;
    const BRCOHeaderStruct& theHeader = theHeaderE->Record();
    EXPECT_EQ(theHeader.COHeaderStatus, theCase.itsStatus);
    if (theCase.itsStatusDateP == nullptr) {
        EXPECT_GT(theHeader.StatusDate, theBefore);
        // Both dates must be the same moment, not merely two readings of the clock close to each
        // other.
        EXPECT_EQ(theHeader.RequestedDate, theHeader.StatusDate);
    } else {
        EXPECT_EQ(theHeader.StatusDate, Date(theCase.itsStatusDateP));
        EXPECT_EQ(theHeader.RequestedDate, Date(theCase.itsRequestedP));
    }
    EXPECT_EQ(theHeader.ConfirmedDate, theCase.itsConfirmedP != nullptr ? Date(theCase.itsConfirmedP) : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, COHeaderStatusTest, ::testing::ValuesIn(theStatusCases),
                         [](const ::testing::TestParamInfo<StatusCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

// The header's own post and delete.

class COHeaderTest : public CustomerOrdersTest {
protected:
    // Returns a header that is not yet posted, with customer and code only. The dates stay as
    // Create left them, which the tests on default dates depend on.
    MCEnvelope<BRCOHeader> NewHeader(const char* prmCodeP)
    {
        MCEnvelope<BRCOHeader> theHeaderE(BRCOHeader::Create(Session()));
        theHeaderE->Record().CustomerID = SHOP;
        SetCode(theHeaderE->Record(), prmCodeP);
        return theHeaderE;
    }

    // Each line's number, requested and confirmed day as a new session reads them.
    std::string LineDates(const std::vector<SQLNullableLong>& prmLineIDs)
    {
        // Held for the whole loop, because the lines are read through this session; the smart
        // pointer releases it on return.
        const auto theReaderP = Database().Connect(false);
        std::string theText;
        for (const SQLNullableLong& theID : prmLineIDs) {
            const MCEnvelope<BRCOLineItem> theLineE = BRCOLineItem::GetByID(theID, theReaderP.get());
            EXPECT_FALSE(theLineE.IsNull());
            // ASSERT cannot be used in a function that returns a value, so the null line is
            // skipped by hand. Its row is then missing from the text, and the caller's comparison
            // fails as well.
            if (theLineE.IsNull())
                continue;
            const BRCOLineItemStruct& theLine = theLineE->Record();
            theText += std::to_string(theLine.LineNumber) + "|" + Day(theLine.RequestedDate) + "|"
                       + Day(theLine.ConfirmedDate) + "\n";
        }
        return theText;
    }

    static std::string Day(std::time_t prmDate)
    {
        // The cast to 32 bits holds for dates up to January 2038.
        return MCDateTime(static_cast<std::int32_t>(prmDate)).Format("%m/%d");
    }

    // The index of the line in the header's LineItemsList.
    static int IndexOf(const MCEnvelope<BRCOHeader>& prmHeaderE, const SQLNullableLong& prmLineID)
    {
        // Searches by ID because the order of the list is not the order in which the test stored
        // the lines by any promise. Positions can shift after a removal, so look up each line just
        // before using its index.
        BRVectorMgr<BRCOLineItem>& theList = prmHeaderE->LineItemsList();
        theList.Load(prmHeaderE.GetPtr());
        for (int theIndex = 0; theIndex < theList.GetElementCount(); ++theIndex) {
            if (theList.GetAt(theIndex)->GetID() == prmLineID)
                return theIndex;
        }
        return -1;
    }
};

TEST_F(COHeaderTest, ANewHeaderTakesItsRequestedDateFromTheConfirmedOne)
{
    const MCEnvelope<BRCOHeader> theHeaderE = NewHeader("CO-9");
    // The requested date is left unset on purpose: the post has to fill it from this one.
    theHeaderE->Record().ConfirmedDate = Date(ON_MARCH_12);
    ASSERT_EQ(Save(*theHeaderE.GetPtr()), "");
    const MCEnvelope<BRCOHeader> theStoredE = BRCOHeader::GetByID(theHeaderE->GetID(), Reader());
    ASSERT_FALSE(theStoredE.IsNull());
    EXPECT_EQ(theStoredE->Record().RequestedDate, Date(ON_MARCH_12));
    EXPECT_EQ(theStoredE->Record().ConfirmedDate, Date(ON_MARCH_12));
}

TEST_F(COHeaderTest, ANewHeaderWithoutDatesIsRequestedForNow)
{
    const std::time_t theBefore = std::time(nullptr) - 24 * 3600;
    const MCEnvelope<BRCOHeader> theHeaderE = NewHeader("CO-9");
    ASSERT_EQ(Save(*theHeaderE.GetPtr()), "");
    const MCEnvelope<BRCOHeader> theStoredE = BRCOHeader::GetByID(theHeaderE->GetID(), Reader());
    ASSERT_FALSE(theStoredE.IsNull());
    EXPECT_GT(theStoredE->Record().RequestedDate, theBefore);
    // The present date fills the requested date only. A confirmed date must not be made up, so it
    // stays 0.
    EXPECT_EQ(theStoredE->Record().ConfirmedDate, 0);
    EXPECT_EQ(theStoredE->Record().COHeaderStatus, 0);
    EXPECT_GT(theStoredE->Record().StatusDate, theBefore);
}

TEST_F(COHeaderTest, ANewLineNumberFollowsTheHighest)
{
    const SQLNullableLong theHeaderID = StoreHeader("CO-1", 0, ON_MARCH_1, ON_MARCH_10);
    // The gap tells the rules apart: counting the lines would give 4 and filling the first gap 3,
    // while the highest number plus one gives 8.
    for (const std::int32_t theNumber : {1, 2, 7})
        StoreLine(theHeaderID, {theNumber, 0, ON_MARCH_1, ON_MARCH_10});
    const SQLNullableLong theOtherID = StoreHeader("CO-2", 0, ON_MARCH_1, ON_MARCH_10);
    // A higher number in another order: if the search were not limited to the header's own lines,
    // the first check would give 13.
    StoreLine(theOtherID, {12, 0, ON_MARCH_1, ON_MARCH_10});
    const SQLNullableLong theEmptyID = StoreHeader("CO-3", 0, ON_MARCH_1, ON_MARCH_10);
    EXPECT_EQ(LoadHeader(theHeaderID)->GetNewLineNumber(), 8);
    EXPECT_EQ(LoadHeader(theEmptyID)->GetNewLineNumber(), 1);
}

TEST_F(COHeaderTest, AClientsDateChangeReachesTheLinesThatFollowedIt)
{
    const SQLNullableLong theHeaderID = StoreHeader("CO-1", 0, ON_MARCH_1, ON_MARCH_15, ON_MARCH_10);
    const std::vector<SQLNullableLong> theLineIDs = {StoreLine(theHeaderID, {1, 0, ON_MARCH_1, ON_MARCH_15, ON_MARCH_10}),
                                                     StoreLine(theHeaderID, {2, 0, ON_MARCH_1, ON_MARCH_12, ON_MARCH_9}),
                                                     StoreLine(theHeaderID, {3, 0, ON_MARCH_1, ON_MARCH_11, ON_MARCH_11})};
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(theHeaderID);

    // Later: the lines confirmed for the old date follow.
    theHeaderE->Record().ConfirmedDate = Date(ON_MARCH_15);
    ASSERT_EQ(Save(*theHeaderE.GetPtr()), "");
    EXPECT_EQ(LineDates(theLineIDs), "1|03/15|03/15\n2|03/12|03/09\n3|03/11|03/11\n");

    // Earlier: every line after the new date follows.
    const MCEnvelope<BRCOHeader> theAgainE = LoadHeader(theHeaderID);
    theAgainE->Record().ConfirmedDate = Date(ON_MARCH_10);
    theAgainE->Record().RequestedDate = Date(ON_MARCH_11);
    ASSERT_EQ(Save(*theAgainE.GetPtr()), "");
    EXPECT_EQ(LineDates(theLineIDs), "1|03/11|03/10\n2|03/11|03/09\n3|03/11|03/10\n");
}

TEST_F(COHeaderTest, TheLinesAddedToTheListArePostedUnderTheHeader)
{
    const MCEnvelope<BRCOHeader> theHeaderE = NewHeader("CO-9");
    for (const std::int32_t theItem : {BOLT, NUT}) {
        // No COHeaderID is set, since the new header is not stored yet. The header's post has to
        // give the lines its ID, or the query below finds none.
        MCEnvelope<BRCOLineItem> theLineE(BRCOLineItem::Create(Session()));
        BRCOLineItemStruct& theLine = theLineE->Record();
        theLine.ItemID = theItem;
        theLine.UOMID = PIECE;
        theLine.TotalQty = 5.0;
        theLine.RequestedDate = Date(ON_MARCH_10);
        ASSERT_TRUE(theHeaderE->LineItemsList().AddElement(MCEnvelope<BRAPIObj>(theLineE)));
    }

    ASSERT_EQ(Save(*theHeaderE.GetPtr()), "");

    EXPECT_EQ(Rows("SELECT ITEMID FROM M_COLINEITEM WHERE COHEADERID = " + Text(theHeaderE->GetID()) + " ORDER BY ITEMID"),
              "800001\n800002\n");
}

// The header's lines were read before the new line was made: the line's
// post still counts it.
TEST_F(COHeaderTest, ALinePostedOnItsOwnCountsInAHeaderWhoseLinesWereRead)
{
    const SQLNullableLong theHeaderID = StoreHeader("CO-1", 0, ON_MARCH_1, ON_MARCH_10);
    StoreLine(theHeaderID, {1, 0, ON_MARCH_1, ON_MARCH_10});
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(theHeaderID);
    // This count is also what makes the header read its lines before the new one exists, so it
    // must stay ahead of the line's post.
    ASSERT_EQ(theHeaderE->LineItemsList().GetElementCount(), 1);

    MCEnvelope<BRCOLineItem> theLineE(BRCOLineItem::Create(Session()));
    BRCOLineItemStruct& theLine = theLineE->Record();
    theLine.COHeaderID = theHeaderID;
    theLine.ItemID = BOLT;
    theLine.UOMID = PIECE;
    theLine.TotalQty = 5.0;
    // Later than the order's March 10. If the new line were left out of the evaluation, the header
    // would keep March 10.
    theLine.RequestedDate = Date(ON_MARCH_20);
    ASSERT_EQ(Save(*theLineE.GetPtr()), "");

    // Reads the record again, since the header was loaded before the line's post and would
    // otherwise be compared with its old date.
    theHeaderE->ReloadStruct(true);
    EXPECT_EQ(theHeaderE->Record().RequestedDate, Date(ON_MARCH_20));
}

TEST_F(COHeaderTest, ALineRemovedFromTheListIsDeletedWithThePost)
{
    const SQLNullableLong theHeaderID = StoreHeader("CO-1", 0, ON_MARCH_1, ON_MARCH_10);
    const SQLNullableLong theGoneID = StoreLine(theHeaderID, {1, 0, ON_MARCH_1, ON_MARCH_10});
    const SQLNullableLong theKeptID = StoreLine(theHeaderID, {2, 0, ON_MARCH_1, ON_MARCH_10});
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(theHeaderID);
    // Takes the line off the list in memory; its row is expected to go with the post below.
    ASSERT_TRUE(theHeaderE->LineItemsList().DeleteElement(IndexOf(theHeaderE, theGoneID)));

    ASSERT_EQ(Save(*theHeaderE.GetPtr()), "");

    EXPECT_EQ(Rows("SELECT COLINEITEMID FROM M_COLINEITEM"), Text(theKeptID) + "\n");
}

TEST_F(COHeaderTest, ALaterPostInTheSameTransactionDeletesTheLinesRemovedSince)
{
    const SQLNullableLong theHeaderID = StoreHeader("CO-1", 0, ON_MARCH_1, ON_MARCH_10);
    const SQLNullableLong theFirstID = StoreLine(theHeaderID, {1, 0, ON_MARCH_1, ON_MARCH_10});
    const SQLNullableLong theSecondID = StoreLine(theHeaderID, {2, 0, ON_MARCH_1, ON_MARCH_10});
    const SQLNullableLong theKeptID = StoreLine(theHeaderID, {3, 0, ON_MARCH_1, ON_MARCH_10});
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(theHeaderID);
    // One transaction spans both posts, and the same header object makes them. What the first post
    // did must not keep the second from seeing the line removed in between.
    DBTransaction theScope(Session());
    ASSERT_TRUE(theHeaderE->LineItemsList().DeleteElement(IndexOf(theHeaderE, theFirstID)));
    ASSERT_TRUE(theHeaderE->Post(0)) << ErrorText(*theHeaderE.GetPtr());
    // The index is looked up again, because the first removal may have moved the remaining lines.
    ASSERT_TRUE(theHeaderE->LineItemsList().DeleteElement(IndexOf(theHeaderE, theSecondID)));
    ASSERT_TRUE(theHeaderE->Post(0)) << ErrorText(*theHeaderE.GetPtr());
    ASSERT_TRUE(theScope.Commit());

    EXPECT_EQ(Rows("SELECT COLINEITEMID FROM M_COLINEITEM"), Text(theKeptID) + "\n");
}

TEST_F(COHeaderTest, TheDeleteTakesTheLinesAlong)
{
    const SQLNullableLong theHeaderID = StoreHeader("CO-1", 0, ON_MARCH_1, ON_MARCH_10);
    StoreLine(theHeaderID, {1, 0, ON_MARCH_1, ON_MARCH_10});
    // A delivered line: it must not hold up the delete of the order or stay behind.
    StoreLine(theHeaderID, {2, 2, ON_MARCH_1, ON_MARCH_10});
    const SQLNullableLong theOtherID = StoreHeader("CO-2", 0, ON_MARCH_1, ON_MARCH_10);
    // A line of another order, which shows that the delete is limited to the header's own lines.
    StoreLine(theOtherID, {1, 0, ON_MARCH_1, ON_MARCH_10});
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(theHeaderID);

    ASSERT_TRUE(theHeaderE->Delete()) << ErrorText(*theHeaderE.GetPtr());

    EXPECT_EQ(Rows("SELECT CODE FROM M_COHEADER"), "CO-2\n");
    EXPECT_EQ(Rows("SELECT COHEADERID FROM M_COLINEITEM"), Text(theOtherID) + "\n");
}

TEST_F(COHeaderTest, TheLogTextNamesTheOrderAndItsCustomer)
{
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(StoreHeader("CO-1", 0, ON_MARCH_1, ON_MARCH_10));
    MCString theText;
    theHeaderE->GetObjectInfoToLog(theText);
    // The header's record holds only the customer's ID, so the text needs the customer's code
    // looked up.
    EXPECT_STREQ(theText.CStr(), "CO-1 | SHOP");
}

TEST_F(COHeaderTest, ADuplicateCopiesTheHeaderAndEachLineWithNothingDelivered)
{
    const SQLNullableLong theHeaderID = StoreHeader("CO-1", 1, ON_MARCH_1, ON_MARCH_10, ON_MARCH_11);
    // A line that is partly delivered, under an order at status 1, so the copy has something to
    // reset.
    StoreLine(theHeaderID, {1, 1, ON_MARCH_2, ON_MARCH_10, ON_MARCH_11});
    // Number 3 leaves a gap: the copy must keep the numbers 1 and 3 and not count the lines anew.
    StoreLine(theHeaderID, {3, 0, ON_MARCH_1, ON_MARCH_9});
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(theHeaderID);
    theHeaderE->Note().SetText("Deliver to gate 2", Session());
    ASSERT_EQ(Save(*theHeaderE.GetPtr()), "");

    SQLNullableLong theCopyID(INV_ID);
    // Copies from a header loaded again after the post, so the note comes from what was stored.
    // The code is given in small letters, and the copy must have it in capitals.
    ASSERT_TRUE(Duplicate(*LoadHeader(theHeaderID).GetPtr(), "co-9", theCopyID))
        << ErrorText(*LoadHeader(theHeaderID).GetPtr());

    const std::string theCopy = Text(theCopyID);
    // The inner join makes the note part of the check: a copy without one would return no row at
    // all.
    EXPECT_EQ(Rows("SELECT H.CODE, H.CUSTOMERID, N.NOTE FROM M_COHEADER H JOIN M_NOTE N ON N.NOTEID = H.NOTEID"
                   " WHERE H.COHEADERID = "
                   + theCopy),
              "CO-9|800001|Deliver to gate 2\n");
    // Nothing delivered means that the whole quantity is open again: 10 in total, 0 delivered, 10
    // to deliver. The casts keep decimals out of the compared text.
    EXPECT_EQ(Rows("SELECT LINENUMBER, ITEMID, CAST(TOTALQTY AS INTEGER), CAST(DELIVEREDQTY AS INTEGER),"
                   " CAST(TODELIVERQTY AS INTEGER) FROM M_COLINEITEM WHERE COHEADERID = "
                   + theCopy + " ORDER BY LINENUMBER"),
              "1|800001|10|0|10\n3|800001|10|0|10\n");
    // The source must still have its own two lines, so they were copied and not moved.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_COLINEITEM WHERE COHEADERID = " + Text(theHeaderID)), "2\n");
}

TEST_F(COHeaderTest, ADuplicateUnderACodeInUseLeavesNothing)
{
    const SQLNullableLong theHeaderID = StoreHeader("CO-1", 0, ON_MARCH_1, ON_MARCH_10);
    StoreLine(theHeaderID, {1, 0, ON_MARCH_1, ON_MARCH_10});
    StoreHeader("CO-2", 0, ON_MARCH_1, ON_MARCH_10);
    const MCEnvelope<BRCOHeader> theHeaderE = LoadHeader(theHeaderID);

    SQLNullableLong theCopyID(INV_ID);
    EXPECT_FALSE(Duplicate(*theHeaderE.GetPtr(), "CO-2", theCopyID));

    // The message is read from the source header, as the caller has no copy to ask.
    EXPECT_TRUE(HasMessage(*theHeaderE.GetPtr(), 100020)) << ErrorText(*theHeaderE.GetPtr());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_COHEADER"), "2\n");
    // Still the one line of CO-1, so neither a header nor lines of the failed copy stay behind.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_COLINEITEM"), "1\n");
}

} // namespace
