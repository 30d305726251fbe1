// The checks of a new session, each on a database that fails one of them,
// called as a client calls the library: through orvane.h.
#include "ApiTestSession.h"

#include <string>

namespace {
// Each test first edits the stored tables through RunClient, then connects through the C functions
// and judges the session number, the last error text or the rows that the connect left behind. The
// edit has to come first, because the checks and upgrades run inside the connect. A session of 0
// is a refusal, yet a valid session can still come with an error text. The database kind and the
// context are set without naming a session, so they are in place before the connect and outlast
// it.
class ConnectSequenceTest : public DatabaseTest {
protected:
    // Runs before each test, so a kind chosen by an earlier test in the same process does not
    // carry over.
    void SetUp() override { BRSetDBMSType(BR_DBMS_ODBC); }

    int Connect() { return ConnectTestSession(Database()); }

    static std::string LastError() { return LastAPIError(); }

    // The decimal precision stored as given, beside the library, then a connect.
    void ExpectTheToleranceKeptAtConnectWith(const std::string& prmStored)
    {
        // The text goes between the quotes unchanged, so prmStored must not hold a quote itself.
        Database().RunClient("UPDATE M_SYSPARAM SET PARAMVALUE = '" + prmStored + "' WHERE PARAMNUMBER = 118;");
        const int theSession = Connect();
        ASSERT_NE(theSession, 0) << LastError();
        // The two quantities bracket the tolerance of 1e-06: 0.0004 lies above it and is kept,
        // 0.0000004 lies below it and becomes 0. A tolerance of 1 would fail the first check, none
        // at all the second.
        EXPECT_EQ(KeptQuantity(theSession, 0.0004), 0.0004);
        EXPECT_EQ(KeptQuantity(theSession, 0.0000004), 0.0);
        BRDBDisconnect(theSession);
    }
};

TEST_F(ConnectSequenceTest, AFreshDatabaseConnectsWithoutAnErrorText)
{
    BRGetLastError(0);
    const int theSession = Connect();
    ASSERT_NE(theSession, 0) << LastError();
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(BRIsSessionValid(theSession), 1);
    EXPECT_EQ(BRDBDisconnect(theSession), BR_OK);
    // The same number is asked again: a disconnect ends its validity.
    EXPECT_EQ(BRIsSessionValid(theSession), 0);
}

TEST_F(ConnectSequenceTest, AWrongSchemaVersionIsRefusedWithBothVersions)
{
    Database().RunClient("UPDATE M_KXVVERSION SET VERSION = 'KXV_500';");
    EXPECT_EQ(Connect(), 0);
    EXPECT_EQ(LastError(),
              "This database does not have the expected schema version: KXV_633 is expected, KXV_500 was found.");
}

TEST_F(ConnectSequenceTest, TheVersionIsComparedWithoutRegardToCase)
{
    Database().RunClient("UPDATE M_KXVVERSION SET VERSION = 'kxv_633';");
    const int theSession = Connect();
    ASSERT_NE(theSession, 0) << LastError();
    BRDBDisconnect(theSession);
}

TEST_F(ConnectSequenceTest, AMissingSystemParameterIsReportedButOnlyContextFourIsRefused)
{
    // Row 9 of M_ONESHOT stays, so the connect does not put parameter 159 back, as it does where
    // that row is deleted too.
    Database().RunClient("DELETE FROM M_SYSPARAM WHERE PARAMNUMBER IN (0, 159);");
    const int theSession = Connect();
    ASSERT_NE(theSession, 0) << LastError();
    // The list has 159 before 0, and the whole text is compared, so the order counts.
    EXPECT_EQ(LastError(), "System or interface parameters are missing: \n159\n0 Check the system parameter table and "
                           "the interface parameter table.");
    BRDBDisconnect(theSession);
    BRSetContext(BR_CONTEXT_ZQV);
    EXPECT_EQ(Connect(), 0);
    EXPECT_NE(LastError().find("\n159\n0"), std::string::npos);
    // The context belongs to no session; left as it is, it would apply to later connects in this
    // process.
    BRSetContext(BR_CONTEXT_DEFAULT);
}

TEST_F(ConnectSequenceTest, AMissingInterParameterIsListedAfterTheTablesText)
{
    Database().RunClient("DELETE FROM M_INTERPARAM WHERE PARAMNUMBER = 10;");
    BRSetContext(BR_CONTEXT_IMPORT_TOOL);
    const int theSession = Connect();
    ASSERT_NE(theSession, 0) << LastError();
    // No system parameter is missing here, so nothing stands between the colon and the advice.
    EXPECT_EQ(LastError(), "System or interface parameters are missing: Check the system parameter table and the "
                           "interface parameter table. \n10");
    BRDBDisconnect(theSession);
    BRSetContext(BR_CONTEXT_DEFAULT);
}

TEST_F(ConnectSequenceTest, ContextFourIsRefusedOnADefaultDatabase)
{
    BRSetContext(BR_CONTEXT_ZQV);
    EXPECT_EQ(Connect(), 0);
    EXPECT_EQ(LastError(), "This client needs system parameter 125 or 149 to be switched on in the database.");
    BRSetContext(BR_CONTEXT_DEFAULT);
}

TEST_F(ConnectSequenceTest, ContextFourConnectsWhenOneSwitchIsOn)
{
    Database().RunClient("UPDATE M_SYSPARAM SET PARAMVALUE = '1' WHERE PARAMNUMBER = 149;");
    BRSetContext(BR_CONTEXT_ZQV);
    const int theSession = Connect();
    // A check that lets the test go on, so that the context is reset even when the connect fails.
    EXPECT_NE(theSession, 0) << LastError();
    BRSetContext(BR_CONTEXT_DEFAULT);
    BRDBDisconnect(theSession);
}

TEST_F(ConnectSequenceTest, TheOneShotUpgradesRunOnADatabaseThatLacksThem)
{
    Database().RunClient("DELETE FROM M_ONESHOT WHERE ONESHOTNUMBER = 9; DELETE FROM M_SYSPARAM WHERE PARAMNUMBER = 159;"
                         "DELETE FROM M_SYSPARAMTYPE WHERE TYPENUMBER = 159;");
    const int theSession = Connect();
    ASSERT_NE(theSession, 0) << LastError();
    // The rows come back as text, each ended by a line break, so "1\n" also shows that there is
    // exactly one row.
    EXPECT_EQ(Database().RunClient("SELECT APPLIED FROM M_ONESHOT WHERE ONESHOTNUMBER = 9;"), "1\n");
    EXPECT_EQ(Database().RunClient("SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = 159;"), "1\n");
    BRDBDisconnect(theSession);
}

TEST_F(ConnectSequenceTest, TheDecimalPrecisionOfTheDatabaseSetsTheQuantityTolerance)
{
    Database().RunClient("UPDATE M_SYSPARAM SET PARAMVALUE = '3' WHERE PARAMNUMBER = 118;");
    const int theSession = Connect();
    ASSERT_NE(theSession, 0) << LastError();
    // Three decimals give a tolerance of 0.001: 0.0004 is below it and counts as zero, 0.004 is
    // above it and stays.
    EXPECT_EQ(KeptQuantity(theSession, 0.0004), 0.0);
    EXPECT_DOUBLE_EQ(KeptQuantity(theSession, 0.004), 0.004);
    BRDBDisconnect(theSession);
}

// A stored precision that is none leaves the tolerance of 1e-06. Each case
// is a test of its own: the parameters are read once a process.
TEST_F(ConnectSequenceTest, AStoredDecimalPrecisionThatNoDoubleHoldsLeavesTheQuantityTolerance)
{
    // Read as decimals, this would ask for a tolerance of 10 to the power 2147483648, while a
    // double ends near 1.8e308.
    ExpectTheToleranceKeptAtConnectWith("-2147483648");
}

// A text without a number would read as 0 decimals: a tolerance of 1, below
// which every quantity would count as zero.
TEST_F(ConnectSequenceTest, AStoredDecimalPrecisionWithoutANumberLeavesTheQuantityTolerance)
{
    ExpectTheToleranceKeptAtConnectWith("abc");
}

TEST_F(ConnectSequenceTest, AWrongPasswordGivesNoSessionAndATextWithoutThePassword)
{
    const TestDatabase& theDatabase = Database();
    if (!theDatabase.IsPostgreSQL())
        GTEST_SKIP() << "SQLite does not check passwords";
    // Calls the library directly, since Connect takes no password.
    EXPECT_EQ(BRDBConnectEx(theDatabase.User().c_str(), "Wrong-Secret-9", theDatabase.DataSource().c_str(),
                            theDatabase.Database().c_str()),
              0);
    const std::string theText = LastError();
    EXPECT_FALSE(theText.empty());
    EXPECT_EQ(theText.find("Wrong-Secret-9"), std::string::npos);
}

TEST_F(ConnectSequenceTest, TheConnectConfiguresTheObjectLogOfEveryBusinessTable)
{
    // Covers both directions: a business table without its row, and a row whose table does not
    // exist.
    Database().RunClient("DELETE FROM M_LOGTABLECFG WHERE TABLENAME = 'T_TESTPARENT';"
                         "INSERT INTO M_LOGTABLECFG (TABLENAME, TABLEACTION) VALUES ('T_GONE', 7);");
    const int theSession = Connect();
    ASSERT_NE(theSession, 0) << LastError();
    EXPECT_EQ(Database().RunClient("SELECT TABLEACTION FROM M_LOGTABLECFG WHERE TABLENAME = 'T_TESTPARENT';"), "0\n");
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM M_LOGTABLECFG WHERE TABLENAME = 'T_GONE';"), "0\n");
    BRDBDisconnect(theSession);
}

TEST_F(ConnectSequenceTest, TheCommandLineChoosesTheDatabaseKind)
{
    // Differs from the kind in the arguments, so the connect shows that the command line takes
    // precedence.
    BRSetDBMSType(BR_DBMS_ORACLE);
    std::vector<std::string> theArguments = Database().LoginArguments();
    for (std::string& theArgument : theArguments) {
        if (theArgument.rfind("/DBTYPE:", 0) == 0)
            theArgument = "/dbtype:sqlserver";
    }
    // The pointers lead into the strings of theArguments, so they are taken only after the
    // replacement, which may move a string's buffer.
    std::vector<char*> theArgv;
    for (std::string& theArgument : theArguments)
        theArgv.push_back(theArgument.data());
    const int theSession = BRDBConnectFromCmdLineArg(static_cast<int>(theArgv.size()), theArgv.data());
    ASSERT_NE(theSession, 0) << LastError();
    BRDBDisconnect(theSession);
}
} // namespace
