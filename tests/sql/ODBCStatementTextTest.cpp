// The texts of the ODBC statements in each vendor's form, SQL Server's
// included: the texts depend on the statement and the vendor flag alone.
#include "MCStringText.h"
#include "ODBCStatementText.h"
#include "SQLTextBuilders.h"
#include "SQLTransaction.h"
#include "StatementTestTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ODBCStatementTextTest : public StatementTest {
protected:
    // SELECT M_ITEM.ITEMID,M_ITEM.CODE FROM M_ITEM WHERE M_ITEM.ITEMID = 5
    void FillItemSelect(SQLSelectStatement& prmSelect)
    {
        // The order of the columns matters: M_ITEM.CODE is second, which is why the ORDER BY test
        // expects position 2.
        prmSelect.AddTable("M_ITEM");
        prmSelect.AddColumn("M_ITEM.ITEMID");
        prmSelect.AddColumn("M_ITEM.CODE");
        prmSelect.GetWhereText() += "M_ITEM.ITEMID = 5";
    }
};

TEST_F(ODBCStatementTextTest, SQLServerLocksOnlyBySelectsOwnFlag)
{
    SQLSelectStatement theSelect(itsConnectionP.get());
    FillItemSelect(theSelect);
    SQLTransaction theTransaction(itsConnectionP.get());
    // This setting leaves the SQL Server text without a hint, while the same setting makes
    // PostgreSQL lock in the next test.
    theTransaction.SetLockRows(true);
    EXPECT_EQ(Text(ODBCSelectText(theSelect, SQLVENDOR_SQLSERVER)),
              "SELECT M_ITEM.ITEMID,M_ITEM.CODE FROM M_ITEM WHERE M_ITEM.ITEMID = 5");
    // The hint goes after the table name, and DISTINCT does not suppress it as it does the
    // PostgreSQL lock. The two spaces before WHERE belong to the exact text.
    theSelect.SetForUpdate();
    theSelect.SetDistinct();
    EXPECT_EQ(Text(ODBCSelectText(theSelect, SQLVENDOR_SQLSERVER)),
              "SELECT DISTINCT M_ITEM.ITEMID,M_ITEM.CODE FROM M_ITEM (UPDLOCK)  WHERE M_ITEM.ITEMID = 5");
}

TEST_F(ODBCStatementTextTest, PostgreSQLLocksUnderTheRulesOfTheSelectAndTheTransactions)
{
    SQLSelectStatement theSelect(itsConnectionP.get());
    FillItemSelect(theSelect);
    const std::string theBase = "SELECT M_ITEM.ITEMID,M_ITEM.CODE FROM M_ITEM WHERE M_ITEM.ITEMID = 5";
    EXPECT_EQ(Text(ODBCSelectText(theSelect, SQLVENDOR_POSTGRESQL)), theBase);
    // NOWAIT appears without a call to SetNoWait, so not waiting is the default of a select marked
    // for update.
    theSelect.SetForUpdate();
    EXPECT_EQ(Text(ODBCSelectText(theSelect, SQLVENDOR_POSTGRESQL)), theBase + " FOR UPDATE NOWAIT");
    EXPECT_EQ(Text(ODBCSelectText(theSelect, SQLVENDOR_SQLITE)), theBase) << "SQLite locks the whole database";
    theSelect.SetNoWait(false);
    EXPECT_EQ(Text(ODBCSelectText(theSelect, SQLVENDOR_POSTGRESQL)), theBase + " FOR UPDATE");
    {
        // The select now says to wait, but the open transaction says not to, and the transaction
        // wins. The block ends this transaction before the next one is opened on the same
        // connection.
        SQLTransaction theTransaction(itsConnectionP.get());
        theTransaction.SetNoWait(true);
        EXPECT_EQ(Text(ODBCSelectText(theSelect, SQLVENDOR_POSTGRESQL)), theBase + " FOR UPDATE NOWAIT");
        theTransaction.Rollback();
    }
    // This select is never marked for update. Its lock comes from the transaction's SetLockRows
    // alone, again with NOWAIT by default.
    SQLSelectStatement theUnmarked(itsConnectionP.get());
    FillItemSelect(theUnmarked);
    SQLTransaction theTransaction(itsConnectionP.get());
    theTransaction.SetLockRows(true);
    EXPECT_EQ(Text(ODBCSelectText(theUnmarked, SQLVENDOR_POSTGRESQL)), theBase + " FOR UPDATE NOWAIT");
    theTransaction.Rollback();
}

// Decided from the column list, the DISTINCT flag and the words of the text,
// never from what a name or a literal happens to contain.
TEST_F(ODBCStatementTextTest, ASelectThatCannotLockRowsIsWrittenWithoutTheLock)
{
    struct Case {
        const char* itsColumnP;
        const char* itsWhereP;
        const char* itsOrderByP;
        bool itsDistinct;
        bool itsLocks;
    };
    // An aggregate is recognised in lower case and with a space before its parenthesis, as in "max
    // (T.QTY)". MAXQTY, COUNTER and MINIMUM merely begin with such a word and still lock, and so
    // does the literal holding GROUP BY. A UNION inside a subquery is enough to drop the lock.
    const Case theCases[] = {
        {"COUNT(*)", "", "", false, false},
        {"max (T.QTY)", "", "", false, false},
        {"T.MAXQTY", "", "", false, true},
        {"T.QTY", "", "", true, false},
        {"T.QTY", "", " GROUP BY T.QTY", false, false},
        {"T.QTY", "T.ID IN (SELECT ID FROM U UNION SELECT ID FROM V)", "", false, false},
        {"T.QTY", "T.CODE = 'GROUP BY SUM(1)'", "", false, true},
        {"T.COUNTER", "T.MINIMUM = 1", " ORDER BY T.COUNTER", false, true},
    };
    for (const Case& theCase : theCases) {
        SQLSelectStatement theSelect(itsConnectionP.get());
        theSelect.AddTable("T");
        theSelect.AddColumn(theCase.itsColumnP);
        theSelect.GetWhereText() += theCase.itsWhereP;
        // One case passes a GROUP BY here, so the lock decision has to look at this text as well
        // as at the columns and the condition.
        theSelect.AppendOrderBy(theCase.itsOrderByP);
        if (theCase.itsDistinct)
            theSelect.SetDistinct();
        theSelect.SetForUpdate();
        EXPECT_EQ(ODBCSelectLocksRows(theSelect, SQLVENDOR_POSTGRESQL), theCase.itsLocks)
            << theCase.itsColumnP << " " << theCase.itsWhereP << theCase.itsOrderByP;
        // SQL Server's answer is true even for COUNT(*) and DISTINCT, because its lock is a table
        // hint and not a clause at the end of the select.
        EXPECT_TRUE(ODBCSelectLocksRows(theSelect, SQLVENDOR_SQLSERVER)) << "the hint is written whatever the select";
    }
}

TEST_F(ODBCStatementTextTest, TheConcatenationIsRewrittenOnSQLServerOutsideLiterals)
{
    SQLSelectStatement theSelect(itsConnectionP.get());
    theSelect.AddTable("T");
    theSelect.AddColumn("A||B");
    // The literal '''||' holds an apostrophe followed by "||". The doubled apostrophe must not be
    // taken for its end, or the "||" inside it would be rewritten too.
    theSelect.GetWhereText() += "C = 'x||y' AND D||'''||' = E";
    // The operator becomes a plus and a space, two characters for two, so the text keeps its
    // length: "A||B" turns into "A+ B".
    EXPECT_EQ(Text(ODBCSelectText(theSelect, SQLVENDOR_SQLSERVER)), "SELECT A+ B FROM T WHERE C = 'x||y' AND D+ '''||' = E");
    EXPECT_EQ(Text(ODBCSelectText(theSelect, SQLVENDOR_POSTGRESQL)), "SELECT A||B FROM T WHERE C = 'x||y' AND D||'''||' = E");
    EXPECT_EQ(Text(ODBCVendorText("UPDATE T SET A = B||'||'", SQLVENDOR_SQLSERVER)), "UPDATE T SET A = B+ '||'");
}

// A quoted name is skipped whole, like a literal: an apostrophe inside it opens
// no literal, and "||" inside it is part of the name.
TEST_F(ODBCStatementTextTest, TheConcatenationRewriteSkipsQuotedNames)
{
    // Were the apostrophe in "a'b" to open a literal, that literal would end at the quote before
    // x. The operator between name and literal would then stay, and the one inside 'x||y' would be
    // changed: the reverse of what is expected.
    EXPECT_EQ(Text(ODBCVendorText("SELECT \"a'b\"||'x||y' FROM T", SQLVENDOR_SQLSERVER)),
              "SELECT \"a'b\"+ 'x||y' FROM T");
    // The doubled quote in "a""b" does not upset the scan: the "||" after the name is still found
    // and rewritten, while the one inside the first name stays.
    EXPECT_EQ(Text(ODBCVendorText("SELECT \"x||y\"||\"a\"\"b\"||C FROM T", SQLVENDOR_SQLSERVER)),
              "SELECT \"x||y\"+ \"a\"\"b\"+ C FROM T");
}

TEST_F(ODBCStatementTextTest, TheOrderByBecomesPositionsBeforeTheLock)
{
    SQLSelectStatement theSelect(itsConnectionP.get());
    FillItemSelect(theSelect);
    // The leading space of this text is kept after the one the builder adds, hence the two spaces
    // before ORDER BY below. M_ITEM.CODE is the second selected column, so it becomes 2 and DESC
    // stays.
    theSelect.AppendOrderBy(" ORDER BY M_ITEM.CODE DESC");
    theSelect.SetForUpdate();
    const std::string theBase = "SELECT M_ITEM.ITEMID,M_ITEM.CODE FROM M_ITEM";
    EXPECT_EQ(Text(ODBCSelectText(theSelect, SQLVENDOR_SQLSERVER)),
              theBase + " (UPDLOCK)  WHERE M_ITEM.ITEMID = 5  ORDER BY 2 DESC");
    EXPECT_EQ(Text(ODBCSelectText(theSelect, SQLVENDOR_POSTGRESQL)),
              theBase + " WHERE M_ITEM.ITEMID = 5  ORDER BY 2 DESC FOR UPDATE NOWAIT");
    // With parsing off the column name stays as given. The select is still marked for update, yet
    // the SQLite text carries no lock.
    theSelect.SetParseOrderBy(false);
    EXPECT_EQ(Text(ODBCSelectText(theSelect, SQLVENDOR_SQLITE)),
              theBase + " WHERE M_ITEM.ITEMID = 5  ORDER BY M_ITEM.CODE DESC");
}

TEST_F(ODBCStatementTextTest, TheOuterJoinIsTheEscapeOnSQLServerAndThePlainJoinElsewhere)
{
    // An empty last argument means that both tables use the same column name, here UNITID. The
    // space after the closing brace is part of the text.
    EXPECT_EQ(Text(ODBCOuterJoinText(SQLVENDOR_SQLSERVER, "M_ITEM", "M_UNIT", "UNITID", "")),
              "{oj M_ITEM LEFT OUTER JOIN M_UNIT ON M_ITEM.UNITID = M_UNIT.UNITID} ");
    // A left column that already names its table is taken as it is, while the right one gets its
    // table's name in front.
    EXPECT_EQ(Text(ODBCOuterJoinText(SQLVENDOR_POSTGRESQL, "M_ITEM", "M_UNIT", "M_ITEM.UNIT", "ID")),
              "M_ITEM LEFT OUTER JOIN M_UNIT ON M_ITEM.UNIT = M_UNIT.ID");

    // Row 1 refers to the 'two' row and row 2 refers to nothing, so an inner join would return one
    // row where the outer join has to return two.
    Database().RunClient("DROP TABLE IF EXISTS T_JOIN; CREATE TABLE T_JOIN (JOINID INTEGER, NAME VARCHAR(10));"
                         "INSERT INTO T_JOIN VALUES (2, 'two');"
                         "INSERT INTO T_STMT (ID, REF) VALUES (1, 2), (2, NULL);");
    SQLSelectStatement theSelect(itsConnectionP.get());
    std::int32_t theID = 0;
    const std::int32_t theNone = -1;
    // Ten characters of the VARCHAR(10) column and the terminator.
    char theName[11];
    theSelect.AddOuterJoin("T_STMT", "T_JOIN", "REF", "JOINID");
    theSelect.BindInt("T_STMT.ID", &theID, &theNone);
    theSelect.BindString("T_JOIN.NAME", theName, sizeof theName);
    // The two fetches below expect the rows in this order, which a select without ORDER BY does
    // not promise.
    theSelect.AppendOrderBy(" ORDER BY T_STMT.ID");
    theSelect.Execute();
    ASSERT_TRUE(theSelect.Fetch());
    EXPECT_EQ(std::to_string(theID) + theName, "1two");
    ASSERT_TRUE(theSelect.Fetch());
    // The missing name is read as an empty text and leaves nothing of the "two" fetched before it.
    EXPECT_EQ(std::to_string(theID) + theName, "2");
}

TEST_F(ODBCStatementTextTest, AssignedColumnsAreQualifiedOnlyOnSQLServer)
{
    SQLInsertStatement theInsert(itsConnectionP.get());
    theInsert.AddTable("T");
    theInsert.SetInt("T.A", 1);
    theInsert.SetString("T.B", "x");
    EXPECT_EQ(Text(ODBCInsertText(theInsert, SQLVENDOR_SQLSERVER)), "INSERT INTO T (T.A,T.B) VALUES (1,'x')");
    EXPECT_EQ(Text(ODBCInsertText(theInsert, SQLVENDOR_POSTGRESQL)), "INSERT INTO T (A,B) VALUES (1,'x')");
    SQLUpdateStatement theUpdate(itsConnectionP.get());
    theUpdate.AddTable("T");
    theUpdate.SetInt("T.A", 1);
    // Just the assigned name loses its table. The T.A inside the expression stays qualified for
    // both vendors, and its "||" is rewritten for SQL Server alone.
    theUpdate.SetExpression("T.B", "T.A||'.'");
    theUpdate.GetWhereText() += "T.ID = 3";
    EXPECT_EQ(Text(ODBCUpdateText(theUpdate, SQLVENDOR_SQLSERVER)), "UPDATE T SET T.A=1,T.B=T.A+ '.' WHERE T.ID = 3");
    EXPECT_EQ(Text(ODBCUpdateText(theUpdate, SQLVENDOR_SQLITE)), "UPDATE T SET A=1,B=T.A||'.' WHERE T.ID = 3");
    SQLDeleteStatement theDelete(itsConnectionP.get());
    theDelete.AddTable("T");
    // With no condition given, the word WHERE is left out as well.
    EXPECT_EQ(Text(ODBCDeleteText(theDelete, SQLVENDOR_SQLSERVER)), "DELETE FROM T");
}

TEST_F(ODBCStatementTextTest, ASubSelectWithoutTablesReadsTheDummyTableAndKeepsItsOrderBy)
{
    SQLSubSelectStatement theMax;
    // No table is added, so the FROM clause takes the dummy table's name passed as the last
    // argument.
    theMax.AddColumn("MAX(X)");
    EXPECT_EQ(Text(ODBCSubSelectText(theMax, SQLVENDOR_SQLSERVER, "m_dummy")), "SELECT MAX(X) FROM m_dummy");
    SQLSubSelectStatement theOrdered;
    theOrdered.AddColumn("A");
    theOrdered.AddTable("T");
    theOrdered.AppendOrderBy("ORDER BY A DESC");
    // The mark has no effect in a subselect: the PostgreSQL text below ends with the ORDER BY and
    // carries no lock.
    theOrdered.SetForUpdate();
    EXPECT_EQ(Text(ODBCSubSelectText(theOrdered, SQLVENDOR_POSTGRESQL, "m_dummy")), "SELECT A FROM T ORDER BY A DESC");

    Database().RunClient("INSERT INTO T_STMT (ID, NUM) VALUES (1, 10), (2, 20);");
    SQLSubSelectStatement theLargest;
    theLargest.AddColumn("MAX(NUM)");
    theLargest.AddTable("T_STMT");
    StatementIDSelect theSelect(itsConnectionP.get());
    // The += yields the WHERE text itself, to which the subquery is then appended in parentheses.
    // The largest NUM is 20, which belongs to the row with ID 2.
    SQLAppendSubquery(theSelect.itsSelect.GetWhereText() += "NUM = ", theLargest);
    EXPECT_STREQ(theSelect.itsSelect.GetWhereText(), "NUM = (SELECT MAX(NUM) FROM T_STMT)");
    EXPECT_EQ(theSelect.FirstID(), 2);
}

} // namespace
