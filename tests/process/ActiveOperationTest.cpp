// Which operation row a block performs at a date, on rows written in SQL for
// the block MIX: the lowest Priority whose period holds the date, else the
// lowest Priority; a single row whatever its period.
#include "BROprBlkOprList.h"
#include "MCOREdatetime.h"
#include "MCOREdouble.h"
#include "MCOREexception.h"
#include "ProcessFixture.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

constexpr char ACTIVE_DATE_PATTERN[] = "%Y-%m-%d %H:%M:%S";

// "" is date 0.
std::time_t ActiveDateOf(const std::string& prmText)
{
    // Date 0 is a value GetActive is asked about in its own right, so the empty text is not sent
    // through the parser.
    return prmText.empty() ? 0 : MCDateTime(prmText.c_str(), ACTIVE_DATE_PATTERN, true).Value();
}

class ActiveOperationTest : public ProcessTest {
protected:
    // Three operations numbered 700001 to 700003, so that the tests can name them by their last
    // digit. The removal of the block's rows and of the operations is registered before a test
    // writes anything.
    void SetUp() override
    {
        ProcessTest::SetUp();
        Rows("INSERT INTO M_OPERATION (OPERATIONID, CODE, CAPACITYUSED) VALUES (700001, 'AO-KNEAD', 1),"
             " (700002, 'AO-STIR', 1), (700003, 'AO-FOLD', 1)");
        RunAfterwards("DELETE FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID BETWEEN 700001 AND 700003");
        RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID BETWEEN 700001 AND 700003");
        // Reject values are snapped as in the started library.
        itsSnappedBefore = MCDouble::IsStarted();
        // The started flag is static and shared by the whole test program. Its earlier value is
        // kept in itsSnappedBefore, and TearDown puts it back so that later tests see what they
        // expect.
        MCDouble::SetStarted(true);
    }

    void TearDown() override
    {
        MCDouble::SetStarted(itsSnappedBefore);
        ProcessTest::TearDown();
    }

    // "operation:priority:start:end|..." for the block; an empty date is open.
    void WriteRows(std::int32_t prmBlockID, const std::string& prmRows)
    {
        // Splits first at | and then at the colons. "1:1:2026-03-01:2026-03-31" gives operation
        // 700001, priority 1 and both dates; "2:2::" gives operation 700002, priority 2 and two
        // empty dates, which are stored as NULL. The operation is a single digit, as it is
        // appended to 70000.
        std::istringstream theRows(prmRows);
        std::string theRow;
        std::string theSQL;
        while (std::getline(theRows, theRow, '|')) {
            std::istringstream theParts(theRow);
            std::string theOperation, thePriority, theStart, theEnd;
            std::getline(theParts, theOperation, ':');
            std::getline(theParts, thePriority, ':');
            std::getline(theParts, theStart, ':');
            std::getline(theParts, theEnd, ':');
            theSQL += "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, EFFECSTARTDATE, EFFECENDDATE,"
                      " REJECTMULTIPLIER, REJECTCONSTANT, USEOPRREJECTS, PRIORITY) VALUES (70000"
                      + theOperation + ", " + std::to_string(prmBlockID) + ", " + Timestamp(theStart) + ", "
                      + Timestamp(theEnd) + ", 1, 0, 1, " + thePriority + ");";
        }
        // The inserts are collected and sent as one text, in the order given, which lets a case
        // put the lower priority later in the list.
        Rows(theSQL);
    }

    // The day's midnight as the row's column holds it.
    static std::string Timestamp(const std::string& prmDay)
    {
        // The quotes are added here because NULL must stand in the statement without them.
        return prmDay.empty() ? "NULL" : "'" + prmDay + " 00:00:00'";
    }

    // Gives the operation's last digit, as the case table writes it: 700002 becomes 2. The flag
    // true demands a row, so an empty list throws instead of returning INV_ID.
    std::int32_t ActiveOperation(BROprBlkOprList& prmRows, std::time_t prmDate)
    {
        const MCEnvelope<BROprBlkOpr> theRowE = prmRows.GetActive(prmDate, true, false);
        return theRowE.IsNull() ? INV_ID : theRowE->GetOperationID().Value() - 700000;
    }

private:
    bool itsSnappedBefore = false;
};

// The rows use the notation of WriteRows, and the expected operation is the digit that
// ActiveOperation returns.
struct ActiveOperationCase {
    const char* itsNameP;
    const char* itsRowsP;
    const char* itsDayP; // "" is date 0
    std::int32_t itsOperation;
};

void PrintTo(const ActiveOperationCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class ActiveOperationAtDateTest : public ActiveOperationTest, public ::testing::WithParamInterface<ActiveOperationCase> {};

TEST_P(ActiveOperationAtDateTest, TheBlockPerformsTheChosenRow)
{
    const ActiveOperationCase& theCase = GetParam();
    WriteRows(MIX, theCase.itsRowsP);
    BROprBlkOprList theRows;
    theRows.ReadRows(ID(MIX), Session());
    const std::string theDay = theCase.itsDayP;
    // The day is asked for at midnight, the same time of day the stored periods have, so a period
    // that ends on 2026-03-31 is met exactly at its end.
    EXPECT_EQ(ActiveOperation(theRows, theDay.empty() ? 0 : ActiveDateOf(theDay + " 00:00:00")), theCase.itsOperation);
}

// Both ends of a period belong to it: with 2026-03-01 to 2026-03-31, operation 1 is chosen on
// either day and operation 2 the day before and the day after. When no period holds the date, the
// lowest priority wins, as on 2026-06-15. The priority counts, not the position: in
// "2:3::|3:2::|1:4::" operation 3 wins with priority 2. Date 0 lies before each given start, so
// only an open start can hold it.
const ActiveOperationCase theActiveOperationCases[] = {
    {"OneRowWhosePeriodEnded", "1:5:2025-01-01:2025-03-31", "2026-06-01", 1},
    {"FirstPriorityInItsPeriod", "1:1:2026-01-01:2026-03-31|2:2::", "2026-02-15", 1},
    {"OpenSecondPriorityAfterTheFirstsPeriod", "1:1:2026-01-01:2026-03-31|2:2::", "2026-05-01", 2},
    {"NoPeriodHoldsTheDate", "1:1:2026-01-01:2026-01-31|2:2:2026-03-01:2026-03-31", "2026-06-15", 1},
    {"StartEqualsTheDate", "1:1:2026-03-01:2026-03-31|2:2::", "2026-03-01", 1},
    {"EndEqualsTheDate", "1:1:2026-03-01:2026-03-31|2:2::", "2026-03-31", 1},
    {"DayAfterTheEnd", "1:1:2026-03-01:2026-03-31|2:2::", "2026-04-01", 2},
    {"DayBeforeTheStart", "1:1:2026-03-01:2026-03-31|2:2::", "2026-02-28", 2},
    {"LowerPriorityLaterInTheList", "1:2::|2:1::", "2026-06-01", 2},
    {"DateZeroHeldByAnOpenStart", "1:1:2026-01-01:|2:2::2026-12-31", "", 2},
    {"DateZeroHeldByNoRow", "1:2:2026-01-01:|2:1:2026-02-01:|3:3:2026-03-01:", "", 2},
    {"EqualPrioritiesTheOneThatHoldsTheDate", "1:1:2026-01-01:2026-01-31|2:1:2026-03-01:2026-03-31", "2026-03-15",
     2},
    {"EqualPrioritiesTheOtherHoldsTheDate", "1:1:2026-01-01:2026-01-31|2:1:2026-03-01:2026-03-31", "2026-01-15", 1},
    {"OpenEndsOnBothRowsLowestWins", "2:3::|3:2::|1:4::", "2026-06-01", 3},
};

INSTANTIATE_TEST_SUITE_P(Dates, ActiveOperationAtDateTest, ::testing::ValuesIn(theActiveOperationCases),
                         [](const ::testing::TestParamInfo<ActiveOperationCase>& prmInfo) { return prmInfo.param.itsNameP; });

TEST_F(ActiveOperationTest, TheRowsReadBackCarryTheirStoredDates)
{
    WriteRows(MIX, "1:1:2026-03-01:2026-03-31");
    BROprBlkOprList theRows;
    theRows.ReadRows(ID(MIX), Session());
    ASSERT_EQ(theRows.GetElementCount(), 1);
    const MCEnvelope<BROprBlkOpr> theRowE = theRows.GetAt(0);
    // Checks the dates as read back, on which the period cases rest: a shift in storing or reading
    // would move the edges of each period.
    EXPECT_EQ(theRowE->GetEffecStartDate(), ActiveDateOf("2026-03-01 00:00:00"));
    EXPECT_EQ(theRowE->GetEffecEndDate(), ActiveDateOf("2026-03-31 00:00:00"));
    EXPECT_EQ(theRowE->GetOperationBlockID(), ID(MIX));
    EXPECT_TRUE(theRowE->UsesOprRejects());
}

TEST_F(ActiveOperationTest, ASingleRowIsTheBlocksOwnSeveralGiveADetachedCopy)
{
    WriteRows(MIX, "1:1::");
    WriteRows(BAKE, "1:1:2026-01-01:|2:2::");
    BROprBlkOprList theSingle;
    theSingle.ReadRows(ID(MIX), Session());
    // The same pointer, so a change made through the result reaches the list's only row.
    EXPECT_EQ(theSingle.GetActive(0, true, false).GetPtr(), theSingle.GetAt(0).GetPtr());
    BROprBlkOprList theTwo;
    theTwo.ReadRows(ID(BAKE), Session());
    // Both periods hold this date, so the choice is a real one and falls on priority 1.
    const MCEnvelope<BROprBlkOpr> theChosenE = theTwo.GetActive(ActiveDateOf("2026-02-01 00:00:00"), true, false);
    ASSERT_FALSE(theChosenE.IsNull());
    EXPECT_NE(theChosenE.GetPtr(), theTwo.GetAt(0).GetPtr());
    EXPECT_NE(theChosenE.GetPtr(), theTwo.GetAt(1).GetPtr());
    // 9 is a priority that neither row has. If the result still shared data with the list, one of
    // the rows would show it.
    const std::int32_t thePriority = 9;
    ASSERT_TRUE(theChosenE->SetBRFieldValue("Priority", &thePriority));
    EXPECT_NE(theTwo.GetAt(0)->GetPriority(), 9);
    EXPECT_NE(theTwo.GetAt(1)->GetPriority(), 9) << "the copy stores nothing";
}

TEST_F(ActiveOperationTest, ABlockWithoutRowsHasNoActiveOperationUnlessOneMustExist)
{
    BROprBlkOprList theNone;
    theNone.ReadRows(ID(MIX), Session());
    // The second argument says whether a row must exist: with false an empty list gives a null
    // envelope, with true it throws an MCException whose text names the failed condition.
    EXPECT_TRUE(theNone.GetActive(ActiveDateOf("2026-02-01 00:00:00"), false, false).IsNull());
    const std::string theText =
        ThrownText<MCException>([&] { theNone.GetActive(ActiveDateOf("2026-02-01 00:00:00"), true, false); });
    EXPECT_NE(theText.find("nbOperation > 0"), std::string::npos) << theText;
}

TEST_F(ActiveOperationTest, TheRejectValuesOfTheActiveRowAreSnapped)
{
    // MIX gets two rows and BAKE one, to cover both ways of choosing. The dates are left out and
    // so open on both sides, which makes date 0 fit. For MIX priority 1 wins, giving 3 and 4 and
    // not the values of the row written first.
    Rows("INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, REJECTMULTIPLIER, REJECTCONSTANT, USEOPRREJECTS,"
         " PRIORITY) VALUES (700001, 700001, 1.25, 0.0000001, 0, 2), (700002, 700001, 3, 4, 0, 1),"
         " (700001, 700002, 1.25, 0.0000001, 0, 2)");
    BROprBlkOprList theTwo;
    theTwo.ReadRows(ID(MIX), Session());
    double theMultiplier = 0.0;
    // Starts at a value that no row holds, so the result must have been written by the call.
    double theConstant = -1.0;
    theTwo.GetActiveReject(0, true, false, theMultiplier, theConstant);
    EXPECT_DOUBLE_EQ(theMultiplier, 3.0);
    EXPECT_DOUBLE_EQ(theConstant, 4.0);
    BROprBlkOprList theOne;
    theOne.ReadRows(ID(BAKE), Session());
    // The constant still holds 4 from the call before, so the 0 below is written here and not left
    // over.
    theOne.GetActiveReject(0, true, false, theMultiplier, theConstant);
    EXPECT_DOUBLE_EQ(theMultiplier, 1.25);
    // Compared exactly: 0.0000001 must become a true zero, not just a small number, while 1.25
    // passes unchanged.
    EXPECT_EQ(theConstant, 0.0) << "below the tolerance";
}

TEST_F(ActiveOperationTest, SharedRowsNameTheBlockAndAnotherBlockOffersAnOperation)
{
    WriteRows(MIX, "1:1::|2:2::");
    WriteRows(BAKE, "2:1::");
    BROprBlkOprList theRows;
    theRows.ReadRows(ID(MIX), Session());
    BRVectorMgr<BROprBlkOpr> theOut;
    // The output starts with the first row already in it, and two elements are expected in the
    // end, so that row must not appear twice.
    theOut.AppendLoadedElement(MCEnvelope<BRAPIObj>(theRows.GetAt(0)));
    // The block is taken off the second row, so its return below proves that ShareRowsWith writes
    // the given block into the rows.
    theRows.GetAt(1)->SetOperationBlockID(ID(INV_ID));
    theRows.ShareRowsWith(theOut, ID(MIX));
    ASSERT_EQ(theOut.Elements().size(), 2U);
    EXPECT_EQ(theOut.GetAt(1).GetPtr(), theRows.GetAt(1).GetPtr()) << "the rows themselves";
    EXPECT_EQ(theOut.GetAt(1)->GetOperationBlockID(), ID(MIX));
    EXPECT_FALSE(theOut.HasDeletedElements());
    // BAKE has one row, for operation 700002. MIX offers 700001, which must not count for BAKE.
    EXPECT_TRUE(BROprBlkOpr::IsOfferedBy(ID(BAKE), ID(700002), Session()));
    EXPECT_FALSE(BROprBlkOpr::IsOfferedBy(ID(BAKE), ID(700001), Session()));
}

} // namespace
