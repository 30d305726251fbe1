#include "SQLArrayCursor.h"
#include "SQLException.h"
#include "StatementTestTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Row n of T_STMT: ID n, TXT "t<n>", NUM n, DBL n/2, TS a day per n, REF 10n;
// every third row holds NULLs in all but its ID.
class ArrayCursorTest : public StatementTest {
protected:
    void FillRows(int prmCount)
    {
        std::string theSQL = "BEGIN;";
        for (int n = 1; n <= prmCount; ++n) {
            const std::string theID = std::to_string(n);
            theSQL += n % 3 == 0 ? "INSERT INTO T_STMT (ID) VALUES (" + theID + ");"
                                 : "INSERT INTO T_STMT (ID, TXT, NUM, DBL, TS, REF) VALUES (" + theID + ", 't" + theID
                                       + "', " + theID + ", " + theID + " / 2.0, '2024-01-01 10:00:00', "
                                       + std::to_string(10 * n) + ");";
        }
        Database().RunClient(theSQL + "COMMIT;");
        // The connection's next transaction sees the rows.
        itsConnectionP->Commit();
        itsDate = std::make_unique<SQLDateTime>(itsConnectionP.get());
    }

    void BindColumns(SQLArrayCursor& prmCursor)
    {
        prmCursor.AddTable("T_STMT");
        prmCursor.BindInt("ID", &itsID, &NO_VALUE);
        prmCursor.BindString("TXT", itsText, sizeof itsText);
        prmCursor.BindInt("NUM", &itsNumber, &NO_VALUE);
        prmCursor.BindDoubleDefault("DBL", &itsDouble, -1.0);
        prmCursor.BindDate("TS", itsDate.get());
        prmCursor.BindNullableLong("REF", &itsRef);
        prmCursor.AppendOrderBy(" ORDER BY ID");
    }

    // Fetches every row and checks each against its number; returns the count.
    int FetchAll(SQLArrayCursor& prmCursor)
    {
        int theRows = 0;
        while (prmCursor.Fetch()) {
            const int n = ++theRows;
            EXPECT_EQ(itsID, n);
            if (n % 3 == 0)
                ExpectNulls(n);
            else
                ExpectValues(n);
        }
        return theRows;
    }

    void ExpectValues(int n)
    {
        EXPECT_EQ(std::string(itsText), "t" + std::to_string(n)) << "row " << n;
        EXPECT_EQ(itsNumber, n);
        EXPECT_DOUBLE_EQ(itsDouble, n / 2.0);
        EXPECT_STREQ(itsDate->Format("%Y-%m-%d %H:%M:%S"), "2024-01-01 10:00:00");
        EXPECT_EQ(itsRef.Value(), 10 * n);
    }

    void ExpectNulls(int n)
    {
        EXPECT_STREQ(itsText, "") << "row " << n;
        EXPECT_EQ(itsNumber, NO_VALUE);
        EXPECT_EQ(itsDouble, -1.0);
        EXPECT_TRUE(itsDate->IsNull());
        EXPECT_TRUE(itsRef.IsNull());
        EXPECT_EQ(itsRef.Value(), -1);
    }

    static constexpr std::int32_t NO_VALUE = -7;
    std::int32_t itsID = 0, itsNumber = 0;
    char itsText[41] = {};
    double itsDouble = 0;
    std::unique_ptr<SQLDateTime> itsDate;
    SQLNullableLong itsRef;
};

// Blocks of 25: a part block, a full one, full ones with an empty one after
// them, and full ones with a part block after them.
TEST_F(ArrayCursorTest, EveryRowIsFetchedAcrossBlockBoundaries)
{
    for (const int theCount : {0, 1, 25, 50, 60}) {
        SCOPED_TRACE(theCount);
        Database().RunClient("DELETE FROM T_STMT;");
        FillRows(theCount);
        SQLArrayCursor theCursor(itsConnectionP.get());
        BindColumns(theCursor);
        theCursor.Execute(25);
        EXPECT_EQ(FetchAll(theCursor), theCount);
        EXPECT_FALSE(theCursor.Fetch());
    }
}

// Once the last row is handed out, the outputs keep it.
TEST_F(ArrayCursorTest, AFetchPastTheEndLeavesTheOutputsAsTheyAre)
{
    FillRows(2);
    SQLArrayCursor theCursor(itsConnectionP.get());
    BindColumns(theCursor);
    theCursor.Execute(25);
    EXPECT_EQ(FetchAll(theCursor), 2);
    EXPECT_FALSE(theCursor.Fetch());
    EXPECT_EQ(itsID, 2);
    EXPECT_STREQ(itsText, "t2");
}

TEST_F(ArrayCursorTest, ExecutingAgainRereadsAndAnotherBlockSizeNeedsAClear)
{
    FillRows(30);
    SQLArrayCursor theCursor(itsConnectionP.get());
    BindColumns(theCursor);
    theCursor.Execute(10);
    ASSERT_TRUE(theCursor.Fetch());
    ASSERT_TRUE(theCursor.Fetch());
    theCursor.Execute(10);
    EXPECT_EQ(FetchAll(theCursor), 30);
    try {
        theCursor.Execute(20);
        FAIL() << "the block size changed without a clear";
    } catch (const SQLException& prmError) {
        EXPECT_STREQ(prmError.GetMessage(), SQLMessageText(226008));
    }
    theCursor.Clear();
    BindColumns(theCursor);
    theCursor.Execute(20);
    EXPECT_EQ(FetchAll(theCursor), 30);
}

// A parameter of the WHERE text is read at each execution.
TEST_F(ArrayCursorTest, TheWhereTextsParametersAreBound)
{
    FillRows(40);
    SQLArrayCursor theCursor(itsConnectionP.get());
    std::int32_t theLimit = 12;
    BindColumns(theCursor);
    theCursor.GetWhereText() += "ID <= " + theCursor.AddBoundVariable(&theLimit, SQLBOUND_INT, -1);
    theCursor.Execute(5);
    EXPECT_EQ(FetchAll(theCursor), 12);
    theLimit = 33;
    theCursor.Execute(5);
    EXPECT_EQ(FetchAll(theCursor), 33);
}

} // namespace
