// The Oracle back end through the stand-in Oracle client, on the SQLite file of
// the test database: the texts it writes in Oracle's forms, and what only the
// Oracle kind does (its dummy table, commit in auto-commit mode, the client's
// errors, long values in pieces). Runs wherever the test database is SQLite.
#include "DatabaseFixture.h"
#include "SQLDateTime.h"
#include "SQLDeleteStatement.h"
#include "SQLException.h"
#include "SQLInsertStatement.h"
#include "SQLSelectStatement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OracleKindTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp before a connection is made. GoogleTest then leaves out the
        // test body, so no test uses the null pointer.
        if (Database().IsPostgreSQL())
            GTEST_SKIP() << "the stand-in Oracle client runs on the SQLite test database only";
        // The table outlives the test, so it is created just once and emptied each time. Tests can
        // therefore count on seeing their own rows alone.
        Database().RunClient("CREATE TABLE IF NOT EXISTS T_ORA (ID INTEGER, TXT VARCHAR(20), LNG TEXT);"
                             "DELETE FROM T_ORA;");
        itsConnectionP = std::make_unique<DatabaseConnection>(false, SQLDBMS_ORACLE, true);
        itsConnectionP->Connect(Database().User().c_str(), Database().Password().c_str(),
                                Database().DataSource().c_str(), nullptr);
    }

    std::string BuiltText(SQLStatement& prmStatement)
    {
        // The text exists only after BuildText. Nothing is executed, so the tests may name tables
        // and columns that the database does not have. The result is copied into a std::string and
        // does not depend on the statement's buffer.
        prmStatement.BuildText();
        return prmStatement.GetSQLText().CStr();
    }

    void InsertRow(std::int32_t prmID, const char* prmTextP)
    {
        SQLInsertStatement theInsert(itsConnectionP.get());
        theInsert.AddTable("T_ORA");
        // Binds the address of the parameter, which stays valid because Execute runs before this
        // method returns.
        theInsert.BindInt("ID", &prmID);
        theInsert.SetString("TXT", prmTextP);
        theInsert.Execute();
    }

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

TEST_F(OracleKindTest, ConnectsWithTheOracleVendorAndLogsOff)
{
    EXPECT_TRUE(itsConnectionP->IsConnected());
    EXPECT_EQ(itsConnectionP->GetVendor(), SQLVENDOR_ORACLE);
    EXPECT_STREQ(itsConnectionP->GetDummyTableName(), "Dual");
    EXPECT_STREQ(itsConnectionP->GetLoginUserName(), Database().User().c_str());
    // Columns count from 1. T_ORA has three, so number 4 gives an empty name and not an error. The
    // table's name may be given in lower case.
    EXPECT_STREQ(itsConnectionP->GetColumnName("t_ora", 2), "TXT");
    EXPECT_STREQ(itsConnectionP->GetColumnName("t_ora", 4), "");
    // Destroying the connection logs it off. The client then reads the same database file to show
    // that it is still usable.
    itsConnectionP.reset();
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM T_ORA;"), "0\n");
}

TEST_F(OracleKindTest, TheConnectWritesItsProgressToStandardOutput)
{
    const std::string theUser = Database().User();
    const std::string theSource = Database().DataSource();
    // SetUp's connection was opened before the capture starts, so its messages are missed. A
    // second connection is needed.
    DatabaseConnection theConnection(false, SQLDBMS_ORACLE, true);
    testing::internal::CaptureStdout();
    theConnection.Connect(theUser.c_str(), Database().Password().c_str(), theSource.c_str(), nullptr);
    const std::string theOutput = testing::internal::GetCapturedStdout();
    const std::string theConnecting = SQLMessageText(226002, theSource.c_str(), theUser.c_str()).CStr();
    const std::string theConnected = std::string(SQLMessageText(226001).CStr()) + "\n";
    // The connecting message must be followed directly by the outcome. Searching for the joined
    // text, instead of comparing the whole output, allows other output around it.
    EXPECT_NE(theOutput.find(theConnecting + theConnected), std::string::npos) << theOutput;
    EXPECT_EQ(theOutput.find(SQLMessageText(226003).CStr()), std::string::npos) << theOutput;
}

TEST_F(OracleKindTest, ARefusedLogonWritesItsFailureToStandardOutput)
{
    DatabaseConnection theConnection(false, SQLDBMS_ORACLE, true);
    testing::internal::CaptureStdout();
    // The exception is caught within this line, so the capture started above is always ended by
    // the next one.
    EXPECT_THROW(theConnection.Connect("scott", "tiger", "/no/such/folder/orcl.db", nullptr), SQLException);
    const std::string theOutput = testing::internal::GetCapturedStdout();
    const std::string theConnecting = SQLMessageText(226002, "/no/such/folder/orcl.db", "scott").CStr();
    const std::string theRefused = std::string(SQLMessageText(226003).CStr()) + "\n";
    EXPECT_NE(theOutput.find(theConnecting + theRefused), std::string::npos) << theOutput;
    EXPECT_EQ(theOutput.find(SQLMessageText(226001).CStr()), std::string::npos) << theOutput;
}

struct OracleLockCase {
    const char* itsColumnsP;
    const char* itsOrderByP;
    bool itsNoWait;
    const char* itsTextP;
};

TEST_F(OracleKindTest, TheSelectTextsAreOraclesOwn)
{
    // The lock comes last, after any ORDER BY, and CODE stays a name where the ODBC text would use
    // a position. COUNT(*) loses the lock despite SetForUpdate, whereas MINQTY, which merely
    // begins like an aggregate, keeps it.
    const OracleLockCase theCases[] = {
        {"ITEMID", "", true, "SELECT ITEMID FROM M_ITEM WHERE ITEMID = 1 FOR UPDATE NOWAIT"},
        {"ITEMID", "", false, "SELECT ITEMID FROM M_ITEM WHERE ITEMID = 1 FOR UPDATE"},
        {"ITEMID", "ORDER BY CODE", true, "SELECT ITEMID FROM M_ITEM WHERE ITEMID = 1 ORDER BY CODE FOR UPDATE NOWAIT"},
        {"COUNT(*)", "", true, "SELECT COUNT(*) FROM M_ITEM WHERE ITEMID = 1"},
        {"MINQTY", "", true, "SELECT MINQTY FROM M_ITEM WHERE ITEMID = 1 FOR UPDATE NOWAIT"},
    };
    for (const OracleLockCase& theCase : theCases) {
        SQLSelectStatement theSelect(itsConnectionP.get());
        theSelect.AddColumn(theCase.itsColumnsP);
        theSelect.AddTable("M_ITEM");
        theSelect.GetWhereText() = "ITEMID = 1";
        theSelect.AppendOrderBy(theCase.itsOrderByP);
        theSelect.SetForUpdate();
        theSelect.SetNoWait(theCase.itsNoWait);
        EXPECT_EQ(BuiltText(theSelect), theCase.itsTextP) << theCase.itsColumnsP;
    }
    // No table is added, so the select reads from the connection's dummy table.
    SQLSelectStatement theNow(itsConnectionP.get());
    theNow.AddColumn("SYSDATE");
    EXPECT_EQ(BuiltText(theNow), "SELECT SYSDATE FROM Dual");
}

TEST_F(OracleKindTest, AnOuterJoinMarksTheOptionalSide)
{
    SQLSelectStatement theSelect(itsConnectionP.get());
    theSelect.AddColumn("M_MO.MOID");
    theSelect.AddTable("M_MOSTEP");
    // The empty last argument means the same column name on both sides. M_ITEM is the optional
    // table and gets the (+) mark. Both tables are appended after the M_MOSTEP already listed.
    theSelect.AddOuterJoin("M_MO", "M_ITEM", "ITEMID", "");
    EXPECT_STREQ(theSelect.GetTableList(), "M_MOSTEP,M_MO,M_ITEM");
    EXPECT_STREQ(theSelect.GetWhereText(), "M_MO.ITEMID = M_ITEM.ITEMID(+)");
    // The tables are already in the list and are not added twice. The condition is appended with
    // AND even though it equals the first one.
    theSelect.AddOuterJoin("M_MO", "M_ITEM", "M_MO.ITEMID", "ITEMID");
    EXPECT_STREQ(theSelect.GetTableList(), "M_MOSTEP,M_MO,M_ITEM");
    EXPECT_STREQ(theSelect.GetWhereText(), "M_MO.ITEMID = M_ITEM.ITEMID(+) AND M_MO.ITEMID = M_ITEM.ITEMID(+)");
}

TEST_F(OracleKindTest, ADateLiteralIsInTheSessionsDateFormat)
{
    const SQLDateTime theDate(itsConnectionP.get());
    SQLDateTime theLast = theDate;
    // One second before the year 2000 in UTC. The literal shows the same clock time, so no time
    // zone shift is applied, and the day comes before the month.
    theLast.SetTime(946684799);
    EXPECT_STREQ(theLast.GetLiteral(), "'31/12/1999 23:59:59'");
}

TEST_F(OracleKindTest, TheThirdParameterIsNumberThree)
{
    std::int32_t theValue = 0;
    SQLDeleteStatement theDelete(itsConnectionP.get());
    // Parameters are numbered by call and not by variable: binding the same variable three times
    // gives three parameters.
    theDelete.AddBoundVariable(&theValue, SQLBOUND_INT, 4);
    theDelete.AddBoundVariable(&theValue, SQLBOUND_INT, 4);
    EXPECT_STREQ(theDelete.AddBoundVariable(&theValue, SQLBOUND_INT, 4), ":3");
}

TEST_F(OracleKindTest, CommitAndRollbackEndTheWork)
{
    InsertRow(1, "kept");
    EXPECT_TRUE(itsConnectionP->Commit());
    // This row is rolled back, so the client, a separate session, should find just the committed
    // row 1.
    InsertRow(2, "dropped");
    EXPECT_TRUE(itsConnectionP->Rollback());
    EXPECT_EQ(Database().RunClient("SELECT ID, TXT FROM T_ORA;"), "1|kept\n");
    itsConnectionP->SetAutoCommit(true);
    // No Commit follows, yet the client counts two rows, 1 and 3: in auto-commit mode the insert
    // is kept at once.
    InsertRow(3, "at once");
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM T_ORA;"), "2\n");
    EXPECT_TRUE(itsConnectionP->Rollback()) << "nothing to end, and no call";
    EXPECT_TRUE(itsConnectionP->Commit());
}

TEST_F(OracleKindTest, AFailingStatementCarriesTheClientsMessageAndCode)
{
    SQLSelectStatement theSelect(itsConnectionP.get());
    theSelect.AddColumn("A");
    theSelect.AddTable("T_NO_SUCH_TABLE");
    try {
        theSelect.Execute();
        // Without this line the test would pass silently if the statement did not fail.
        FAIL() << "no exception";
    } catch (const SQLException& prmError) {
        EXPECT_EQ(prmError.GetNativeCode(), 942);
        // Searching backwards from position 0 tests for a prefix: the message must begin with this
        // text but may go on after it.
        EXPECT_EQ(std::string(prmError.GetMessage()).rfind("ORA-00942: table or view does not exist", 0), 0u)
            << prmError.GetMessage();
        EXPECT_STREQ(prmError.GetStatementText(), "SELECT A FROM T_NO_SUCH_TABLE");
    }
}

// 150000 bytes go in pieces of 64000, 64000 and 22000.
TEST_F(OracleKindTest, ALongValueIsWrittenInPiecesAndReadWhole)
{
    std::vector<char> theValue(150000, 'x');
    // A last byte that differs from the rest shows a lost or misplaced final piece, which a value
    // made up of x alone would hide.
    theValue.back() = 'y';
    std::int32_t theID = 9;
    SQLInsertStatement theInsert(itsConnectionP.get());
    theInsert.AddTable("T_ORA");
    theInsert.BindInt("ID", &theID);
    theInsert.BindBinary("LNG", theValue.data(), static_cast<std::int32_t>(theValue.size()));
    theInsert.Execute();
    // The client is a separate session and sees the row only once it is committed. SUBSTR from
    // 149999 then returns the last two bytes, "xy".
    itsConnectionP->Commit();
    EXPECT_EQ(Database().RunClient("SELECT LENGTH(LNG), SUBSTR(LNG, 149999) FROM T_ORA;"), "150000|xy\n");
    // One byte more than the value and filled with zeros, so that the text built from data() below
    // ends after 150000 bytes.
    std::vector<char> theRead(150001, '\0');
    SQLSelectStatement theSelect(itsConnectionP.get());
    theSelect.BindBinary("LNG", theRead.data(), static_cast<std::int32_t>(theRead.size()));
    theSelect.AddTable("T_ORA");
    theSelect.Execute();
    ASSERT_TRUE(theSelect.Fetch());
    EXPECT_EQ(std::string(theRead.data()), std::string(theValue.begin(), theValue.end()));
}

// A long value goes to the client in pieces, which Oracle takes only for a
// write into a LONG column, never for a condition.
TEST_F(OracleKindTest, ALongValueInAConditionIsRefusedWithTheClientsCode)
{
    char theValue[] = "abc";
    std::int32_t theID = 0;
    const std::int32_t theNone = -1;
    SQLSelectStatement theSelect(itsConnectionP.get());
    theSelect.AddTable("T_ORA");
    theSelect.BindInt("ID", &theID, &theNone);
    theSelect.GetWhereText() += "LNG = ";
    // AddBoundVariable returns the parameter's name, which completes the condition. The ID bound
    // above is a result column and takes no number, so this is :1.
    theSelect.GetWhereText() += theSelect.AddBoundVariable(theValue, SQLBOUND_BINARY, sizeof theValue);
    try {
        theSelect.Execute();
        FAIL() << "no exception";
    } catch (const SQLException& prmError) {
        // The refusal comes when the statement is executed. The exception carries the client's own
        // code along with the text that was sent.
        EXPECT_EQ(prmError.GetNativeCode(), 1461);
        EXPECT_STREQ(prmError.GetStatementText(), "SELECT ID FROM T_ORA WHERE LNG = :1");
    }
}

} // namespace
