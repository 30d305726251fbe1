/*
 * Checks connections against a live database: logging in and the refusals, the default connection
 * and the child connection, transactions, isolation levels and the errors a driver reports. The
 * tests run on whichever back end the fixture offers and skip those that do not apply. Many of
 * them look at the result through RunClient, a session apart from the connection under test, which
 * therefore sees only what was committed. The list of open connections and the default are shared
 * by the whole process, so each test lets go of its connections before it ends.
 */
#include "DatabaseFixture.h"
#include "SQLException.h"
#include "SQLTestQueries.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

class ConnectionTest : public DatabaseTest {
protected:
    // Starts as an Oracle connection on purpose: the arguments have to switch it to the kind they
    // name, which the test checks through GetDBMSIndex.
    std::unique_ptr<DatabaseConnection> ConnectFromArguments(const std::vector<std::string>& prmArguments)
    {
        // Holds pointers into prmArguments, which has to stay unchanged until ConnectFromArgs
        // returns.
        std::vector<const char*> theArgv;
        for (const std::string& theArgument : prmArguments)
            theArgv.push_back(theArgument.c_str());
        auto theConnectionP = std::make_unique<DatabaseConnection>(true, SQLDBMS_ORACLE, false);
        theConnectionP->ConnectFromArgs(static_cast<int>(theArgv.size()), theArgv.data());
        return theConnectionP;
    }

    // Tries a login that has to fail and checks that no text of the exception holds the password.
    // A login that succeeds is reported as a failure twice, by ADD_FAILURE and by the check at the
    // end.
    void ExpectRefusedWithoutThePassword(const char* prmUserP, const char* prmDataSourceP, const char* prmDatabaseP)
    {
        // The password holds ';' and braces, so it is quoted when it travels in a connection
        // string. The search is for "Pr1vate", the part before the ';', so a text that shows only
        // the start of the password is found too.
        const char* const thePasswordP = "Pr1vate;Pass{word}";
        DatabaseConnection theConnection(false, SQLDBMS_ODBC, true);
        try {
            theConnection.Connect(prmUserP, thePasswordP, prmDataSourceP, prmDatabaseP);
            ADD_FAILURE() << "connected as " << prmUserP;
        } catch (const SQLException& prmError) {
            for (const MCString& theText : {prmError.GetText(), prmError.GetMessage(), prmError.GetStatementText(),
                                            prmError.GetExtraText()})
                EXPECT_EQ(std::string(theText.CStr()).find("Pr1vate"), std::string::npos) << theText;
        }
        EXPECT_FALSE(theConnection.IsConnected());
    }

    // The sessions the server holds on the test database, the client's own left
    // out, once they are prmExpected or after ten seconds: a server process ends
    // a little after its client disconnected.
    int ServerSessions(int prmExpected)
    {
        const auto theDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            // The client prints the count followed by a line end, which stoi ignores. The count is
            // read before the deadline is checked, so there is at least one reading, and after the
            // time-out the caller gets the real count for its failure message.
            const int theSessions = std::stoi(Database().RunClient(
                "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid();"));
            if (theSessions == prmExpected || std::chrono::steady_clock::now() > theDeadline)
                return theSessions;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
};

TEST_F(ConnectionTest, ConnectsAndDisconnects)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "checks the ODBC vendor and dummy table (Oracle's: OracleKindTest)";
    auto theConnectionP = Database().Connect();
    EXPECT_TRUE(theConnectionP->IsConnected());
    EXPECT_EQ(DatabaseConnection::GetDefault(), theConnectionP.get());
    EXPECT_STREQ(theConnectionP->GetLoginUserName(), Database().User().c_str());
    EXPECT_STREQ(theConnectionP->GetDummyTableName(), "m_dummy");
    EXPECT_FALSE(theConnectionP->GeneratesKeys());
    EXPECT_EQ(QueryText(*theConnectionP, "SELECT VERSION FROM M_KXVVERSION"), "KXV_633");
    EXPECT_EQ(DatabaseConnection::GetOpenConnectionCount(), 1u);
    EXPECT_EQ(DatabaseConnection::GetOpenConnection(0), theConnectionP.get());
    // Destroying the object is what disconnects. It also has to leave the list and the default, or
    // both would keep a pointer to a deleted connection.
    theConnectionP.reset();
    EXPECT_EQ(DatabaseConnection::GetOpenConnectionCount(), 0u);
    EXPECT_EQ(DatabaseConnection::GetDefault(), nullptr);
}

TEST_F(ConnectionTest, PostgreSQLIsItsOwnVendor)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "checks psqlODBC";
    // The temporary connection lives until the end of this statement, long enough for GetVendor.
    EXPECT_EQ(Database().Connect()->GetVendor(), SQLVENDOR_POSTGRESQL);
}

TEST_F(ConnectionTest, SQLiteIsItsOwnVendor)
{
    if (Database().IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "checks the SQLite driver";
    EXPECT_EQ(Database().Connect()->GetVendor(), SQLVENDOR_SQLITE);
}

TEST_F(ConnectionTest, ConnectsFromArgumentsWithTheUserInAnyCase)
{
    std::vector<std::string> theArguments = Database().LoginArguments();
    // The user has to be the third of the login arguments. It goes in upper case, and the login
    // name is expected back as User() spells it.
    theArguments[2] = "/user:" + std::string(MCToUpperCopy(Database().User().c_str()).CStr());
    auto theConnectionP = ConnectFromArguments(theArguments);
    EXPECT_EQ(theConnectionP->GetDBMSIndex(), Database().DBMSIndex());
    EXPECT_TRUE(theConnectionP->IsConnected());
    EXPECT_STREQ(theConnectionP->GetLoginUserName(), Database().User().c_str());
}

TEST_F(ConnectionTest, RefusesAnEmptyLoginValueInOrder)
{
    struct Case {
        const char* itsUserP;
        const char* itsPasswordP;
        const char* itsDataSourceP;
        const char* itsMessageP;
    };
    // The checks run in the order user, password, data source, and the first empty value is the
    // one reported: the first row has three empty values and names only the user, the third has
    // two and names the password. Null counts as empty.
    const Case theCases[] = {
        {"", "", "", "Invalid USERNAME: length must be greater than 0"},
        {nullptr, "pw", "dsn", "Invalid USERNAME: length must be greater than 0"},
        {"user", "", "", "Invalid PASSWORD: length must be greater than 0"},
        {"user", "pw", nullptr, "Invalid DATASOURCE: length must be greater than 0"},
    };
    for (const Case& theCase : theCases) {
        DatabaseConnection theConnection(false, SQLDBMS_ODBC, true);
        EXPECT_EQ(ThrownText<SQLException>([&] {
                      theConnection.Connect(theCase.itsUserP, theCase.itsPasswordP, theCase.itsDataSourceP, nullptr);
                  }),
                  theCase.itsMessageP);
        EXPECT_FALSE(theConnection.IsConnected());
    }
}

// The stand-in client refuses a data source whose file cannot be opened.
TEST_F(ConnectionTest, TheOracleKindReportsARefusedLogon)
{
    DatabaseConnection theConnection(false, SQLDBMS_ORACLE, true);
    // The name is known from the kind alone, before any connect.
    EXPECT_STREQ(theConnection.GetDummyTableName(), "Dual");
    const std::string theText = ThrownText<SQLException>(
        [&] { theConnection.Connect("scott", "tiger", "/no/such/folder/orcl.db", nullptr); });
    // The refusal holds more than this message, so it is searched for and not compared whole.
    EXPECT_NE(theText.find(SQLMessageText(226007).CStr()), std::string::npos) << theText;
    EXPECT_FALSE(theConnection.IsConnected());
}

// SQLite's driver would make an empty file and the session would fail on the
// first table it reads: a database file that does not exist, named by the data
// source or given, is refused by name before the driver opens it, and is not made.
TEST_F(ConnectionTest, AMissingSQLiteFileIsRefusedByNameAndNotMade)
{
    if (Database().IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "checks the SQLite driver (the stand-in Oracle client: TheOracleKindMakesNoMissingFile)";
    const std::string theFile = Database().Folder() + "/missing.db";
    // Adds a data source whose file does not exist. The temporary stream is closed at the end of
    // the statement, so the entry is on disk before the driver manager reads it.
    std::ofstream(Database().Folder() + "/odbc.ini", std::ios::app) << "\n[missing]\nDriver=SQLite3\nDatabase=" << theFile
                                                                    << "\n";
    // The exact text expected: the message with the file's name, then the general message in the
    // place of the SQL statement.
    const std::string theRefusal = std::string(SQLMessageText(226014, theFile.c_str()).CStr()) +
                                   "\nSQLStatement: " + SQLMessageText(226007).CStr();
    // The two ways to name the file: by the data source with no database given, and by the
    // database argument over a data source that does work.
    for (const auto& [theDataSource, theDatabase] :
         {std::pair<std::string, std::string>{"missing", ""}, {Database().DataSource(), theFile}}) {
        DatabaseConnection theConnection(false, SQLDBMS_ODBC, true);
        EXPECT_EQ(ThrownText<SQLException>([&] {
                      theConnection.Connect("planner", "planner", theDataSource.c_str(), theDatabase.c_str());
                  }),
                  theRefusal)
            << theDataSource;
        EXPECT_FALSE(theConnection.IsConnected());
        // Checked in each round, as a file made by the first would let the second connect.
        EXPECT_FALSE(std::filesystem::exists(theFile)) << theDataSource;
    }
    EXPECT_NE(theRefusal.find("scripts/createdb"), std::string::npos) << theRefusal;
}

// The stand-in client opens only a file that exists.
TEST_F(ConnectionTest, TheOracleKindMakesNoMissingFile)
{
    const std::string theFile = Database().Folder() + "/absent.db";
    DatabaseConnection theConnection(false, SQLDBMS_ORACLE, true);
    // Only the fact of a refusal is checked here, not its wording.
    EXPECT_NE(ThrownText<SQLException>([&] { theConnection.Connect("scott", "tiger", theFile.c_str(), nullptr); }), "");
    EXPECT_FALSE(theConnection.IsConnected());
    EXPECT_FALSE(std::filesystem::exists(theFile));
}

// With a database given, the login travels as a connection string: a password
// holding ";DATABASE=..." stays in its braces, so the server sees the whole
// text and refuses it exactly as any wrong password, instead of reading the
// right password followed by an attribute of the caller's choice.
TEST_F(ConnectionTest, AValueCannotAddAConnectionAttribute)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "the SQLite driver reads no braces: such a value is refused (SQLiteDriver tests)";
    // Tries one password and returns the text of the refusal, which is empty when the login
    // succeeds.
    auto theRefusal = [&](const std::string& prmPassword) {
        DatabaseConnection theConnection(false, SQLDBMS_ODBC, true);
        const std::string theText = FromThrown<SQLException>(
            [&] {
                theConnection.Connect(Database().User().c_str(), prmPassword.c_str(), Database().DataSource().c_str(),
                                      Database().Database().c_str());
            },
            [](const SQLException& prmError) { return std::string(prmError.GetText().CStr()); });
        EXPECT_FALSE(theConnection.IsConnected());
        return theText;
    };
    // The refusal of a plain wrong password is the yardstick for the one that holds an attribute.
    const std::string theWrong = theRefusal(Database().Password() + "x");
    // On a server that asks for no password both texts would be empty and equal, and the
    // comparison below would prove nothing, so the test stops here.
    ASSERT_NE(theWrong, "") << "the server accepts any password";
    EXPECT_EQ(theRefusal(Database().Password() + ";DATABASE=postgres"), theWrong);
}

TEST_F(ConnectionTest, ADataSourceWithSeparatorsStaysOneValue)
{
    // If the data source were split at its ';', the SQLite driver would take the second part as
    // its database and make this file. The connect has to fail and the file must not appear.
    const std::string theEvilFile = Database().Folder() + "/evil.db";
    const std::string theDataSource = Database().DataSource() + ";DATABASE=" + theEvilFile;
    DatabaseConnection theConnection(false, SQLDBMS_ODBC, true);
    EXPECT_THROW(theConnection.Connect(Database().User().c_str(), Database().Password().c_str(),
                                       theDataSource.c_str(), nullptr),
                 SQLException);
    EXPECT_FALSE(theConnection.IsConnected());
    EXPECT_FALSE(std::filesystem::exists(theEvilFile));
}

TEST_F(ConnectionTest, AFailedLoginNeverShowsThePassword)
{
    // Both ways of logging in are tried: without a database, and with one, when the login travels
    // as a connection string that holds the password.
    ExpectRefusedWithoutThePassword(Database().User().c_str(), "nosuchdatasource", nullptr);
    ExpectRefusedWithoutThePassword(Database().User().c_str(), "nosuchdatasource", "nosuchdatabase");
}

TEST_F(ConnectionTest, PostgreSQLRefusesAnUnknownLoginWithoutShowingThePassword)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "SQLite has no login to refuse";
    // The data source exists here, so the refusal comes from the server and not from the driver
    // manager.
    ExpectRefusedWithoutThePassword("nosuchuser", Database().DataSource().c_str(), nullptr);
    ExpectRefusedWithoutThePassword("nosuchuser", Database().DataSource().c_str(), Database().Database().c_str());
}

TEST_F(ConnectionTest, ClosingTheDefaultHandsItToAnOpenConnection)
{
    // The first connection is the default while it is open. When it closes, the default has to
    // move to the one still open and not go on pointing to a deleted object.
    auto theFirstP = Database().Connect(true, true);
    auto theSecondP = Database().Connect(false, true);
    EXPECT_EQ(DatabaseConnection::GetDefault(), theFirstP.get());
    theFirstP.reset();
    EXPECT_EQ(DatabaseConnection::GetDefault(), theSecondP.get());
    EXPECT_EQ(DatabaseConnection::GetOpenConnectionCount(), 1u);
}

// SQLite has one writer at a time: no child, IDs come from the connection itself.
TEST_F(ConnectionTest, SQLiteConnectionHasNoChild)
{
    if (Database().IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "checks the SQLite back end";
    // The output is captured because the library prints "Connected" for each connection it makes,
    // which shows whether a child was made as well.
    testing::internal::CaptureStdout();
    auto theConnectionP = Database().Connect();
    const std::string theOutput = testing::internal::GetCapturedStdout();
    EXPECT_EQ(theConnectionP->GetChild(), nullptr);
    EXPECT_EQ(theConnectionP->GetSequenceConnection(), theConnectionP.get());
    // The first and the last find are at the same place, so the word was not printed twice.
    EXPECT_EQ(theOutput.find("Connected"), theOutput.rfind("Connected")) << theOutput;
}

TEST_F(ConnectionTest, ConnectionsOfOneLoginShareOneChildOnPostgreSQL)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "SQLite connections have no child (SQLiteConnectionHasNoChild)";
    // Each connect is captured on its own, so the output tells which of the two made the child.
    testing::internal::CaptureStdout();
    auto theFirstP = Database().Connect(true);
    const std::string theFirstOutput = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    auto theSecondP = Database().Connect(false);
    const std::string theSecondOutput = testing::internal::GetCapturedStdout();

    // The first connects itself and its child; the second only itself.
    EXPECT_NE(theFirstOutput.find("Connected"), theFirstOutput.rfind("Connected")) << theFirstOutput;
    EXPECT_EQ(theSecondOutput.find("Connected"), theSecondOutput.rfind("Connected")) << theSecondOutput;
    ASSERT_NE(theFirstP->GetChild(), nullptr);
    EXPECT_TRUE(theFirstP->GetChild()->IsChild());
    EXPECT_EQ(theFirstP->GetChild(), theSecondP->GetChild());
    EXPECT_EQ(theFirstP->GetSequenceConnection(), theFirstP->GetChild());
    // The three sessions are the first connection, the second and the child they share.
    EXPECT_EQ(ServerSessions(3), 3);

    // The child belongs to both connections: it has to outlive the first, which made it, and to
    // end with the last. The sessions go from 3 to 2 and then to 0.
    theFirstP.reset();
    EXPECT_EQ(ServerSessions(2), 2);
    EXPECT_TRUE(theSecondP->GetChild()->IsConnected());
    theSecondP.reset();
    EXPECT_EQ(ServerSessions(0), 0);
}

TEST_F(ConnectionTest, CommitKeepsAndRollbackUndoes)
{
    auto theConnectionP = Database().Connect();
    // The tests that write notes use different numbers, 901 to 903, so a row kept by one does not
    // get in the way of another.
    ExecuteText(*theConnectionP, "INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (901, 1, 'a')");
    EXPECT_TRUE(theConnectionP->Rollback());
    // The client has its own session and would not see an uncommitted row either; what matters is
    // that the connection has rolled back before the count.
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM M_NOTE WHERE NOTEID = 901;"), "0\n");

    ExecuteText(*theConnectionP, "INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (902, 1, 'b')");
    EXPECT_TRUE(theConnectionP->Commit());
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM M_NOTE WHERE NOTEID = 902;"), "1\n");
}

TEST_F(ConnectionTest, AutoCommitWritesAtOnceAndLeavesNothingToCommit)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "Oracle's commit and roll-back report true in auto-commit mode, without calling the client (OracleKindTest)";
    auto theConnectionP = Database().Connect();
    theConnectionP->SetAutoCommit(true);
    EXPECT_TRUE(theConnectionP->IsAutoCommit());
    ExecuteText(*theConnectionP, "INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (903, 1, 'c')");
    // False here means that there was no transaction to end. The row is still counted below, so
    // the roll-back did not undo it.
    EXPECT_FALSE(theConnectionP->Rollback());
    EXPECT_FALSE(theConnectionP->Commit());
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM M_NOTE WHERE NOTEID = 903;"), "1\n");
    theConnectionP->SetAutoCommit(false);
    // Back in manual mode a commit succeeds again, although no statement has run since the switch.
    EXPECT_TRUE(theConnectionP->Commit());
}

// Both drivers keep cursors open across a commit: the connection then stays
// in manual commit.
TEST_F(ConnectionTest, CommitClosesCursorsAsTheDriverSays)
{
    auto theConnectionP = Database().Connect();
    EXPECT_FALSE(theConnectionP->CommitClosesCursors());
    // False says that the mode was not changed, which the next line confirms.
    EXPECT_FALSE(theConnectionP->AutoCommitIfCursorsClose());
    EXPECT_FALSE(theConnectionP->IsAutoCommit());
    EXPECT_TRUE(theConnectionP->Commit()) << "a commit is still sent";
}

TEST_F(ConnectionTest, TheUnnamedOperationAnswersTrueOnEveryKind)
{
    auto theConnectionP = Database().Connect();
    EXPECT_TRUE(DBBackEndAccess::Operations(*theConnectionP).Unnamed(*theConnectionP));
    // This connection is never opened, so the operation has to answer without a session.
    DatabaseConnection theOracle(false, SQLDBMS_ORACLE, true);
    EXPECT_TRUE(DBBackEndAccess::Operations(theOracle).Unnamed(theOracle));
}

TEST_F(ConnectionTest, PostgreSQLIsolationLevelIsSetAndReadBack)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "checks psqlODBC";
    auto theConnectionP = Database().Connect();
    EXPECT_EQ(theConnectionP->GetIsolationLevel(), 2);
    // The session starts at level 2 and each step asks for a different one, so a level read back
    // cannot be left over from the step before. Level 5 is out of range and refused.
    for (const int theLevel : {4, 3, 2}) {
        EXPECT_TRUE(theConnectionP->SetIsolationLevel(theLevel));
        EXPECT_EQ(theConnectionP->GetIsolationLevel(), theLevel);
    }
    EXPECT_FALSE(theConnectionP->SetIsolationLevel(5));
}

// SQLite stays serializable and answers other requests with information.
TEST_F(ConnectionTest, SQLiteStaysSerializableWhateverLevelIsAsked)
{
    if (Database().IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "checks the SQLite driver";
    auto theConnectionP = Database().Connect();
    EXPECT_EQ(theConnectionP->GetIsolationLevel(), 4);
    for (const int theLevel : {4, 3, 2}) {
        // The request counts as granted although the level stays 4, serializable; only a level out
        // of range, such as 5, returns false.
        EXPECT_TRUE(theConnectionP->SetIsolationLevel(theLevel));
        EXPECT_EQ(theConnectionP->GetIsolationLevel(), 4);
    }
    EXPECT_FALSE(theConnectionP->SetIsolationLevel(5));
}

TEST_F(ConnectionTest, ColumnNameComesFromTheCatalog)
{
    auto theConnectionP = Database().Connect();
    // Columns are counted from 1. The names are compared in upper case because the databases store
    // them differently.
    EXPECT_STREQ(MCToUpperCopy(theConnectionP->GetColumnName("M_SEQUENCE", 1)), "TABLENAME");
    EXPECT_STREQ(MCToUpperCopy(theConnectionP->GetColumnName("M_SEQUENCE", 2)), "CURVAL");
    // M_SEQUENCE has two columns, so the third gives an empty name, as does a table that does not
    // exist; neither raises an error.
    EXPECT_STREQ(theConnectionP->GetColumnName("M_SEQUENCE", 3), "");
    EXPECT_STREQ(theConnectionP->GetColumnName("M_NOSUCHTABLE", 1), "");
}

} // namespace

namespace {

// The tests compare the whole message, so a change of its wording in the library has to be made
// here too.
constexpr const char* theBracesRefusal =
    "The driver of this data source cannot take a login value that holds ';', '{' or '}' or starts or ends with a blank.";

class BracedValueTest : public DatabaseTest {
protected:
    // The files of the program's folder whose names start with prmPrefix.
    std::vector<std::string> FilesStartingWith(const std::string& prmPrefix)
    {
        std::vector<std::string> theFiles;
        // Looks for a prefix and not for one exact name, because a misread value may leave a file
        // with extra characters at its end.
        for (const auto& theEntry : std::filesystem::directory_iterator(Database().Folder())) {
            const std::string theName = theEntry.path().filename().string();
            if (theName.starts_with(prmPrefix))
                theFiles.push_back(theName);
        }
        return theFiles;
    }

    // Tries one login with the test user and returns the text of the refusal, after checking that
    // the connection stayed closed.
    std::string ConnectRefusal(const char* prmDataSourceP, const std::string& prmPassword, const std::string& prmDatabase)
    {
        DatabaseConnection theConnection(false, SQLDBMS_ODBC, true);
        const std::string theText = ThrownText<SQLException>([&] {
            theConnection.Connect(Database().User().c_str(), prmPassword.c_str(), prmDataSourceP, prmDatabase.c_str());
        });
        EXPECT_FALSE(theConnection.IsConnected());
        return theText;
    }
};

// The SQLite driver reads no braces: it would end a braced value at its first
// ';' and read what follows as an attribute (here a database file of the
// caller's choice). Such a value is refused, whatever the driver is called.
TEST_F(BracedValueTest, SQLiteDriverRefusesAValueThatNeedsBraces)
{
    if (Database().IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "checks the SQLite driver";
    const std::string theFile = Database().Folder() + "/orvane.db";
    const std::string theEvil = Database().Folder() + "/evil.db";
    // The same driver under a name that does not say SQLite.
    const std::string theLibrary = Database().Folder() + "/libplainodbc.so";
    // A link gives the real driver a file name that does not show what it is, so the connect
    // cannot recognise it as SQLite's and treats it as a driver with a login.
    std::filesystem::create_symlink("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", theLibrary);
    {
        // The inner block closes the stream, so the new entry is on disk before the first connect
        // reads it.
        std::ofstream theIni(Database().Folder() + "/odbc.ini", std::ios::app);
        theIni << "\n[plain]\nDriver=" << theLibrary << "\nDatabase=" << theFile << "\n";
    }
    // As the driver is not recognised, the password would go into the connection string. It needs
    // braces for its ';', and in the next case for its leading blank.
    EXPECT_EQ(ConnectRefusal("plain", Database().Password() + ";DATABASE=" + theEvil, theFile), theBracesRefusal);
    EXPECT_EQ(ConnectRefusal("plain", " " + Database().Password(), theFile), theBracesRefusal);
    // The database file is part of the connection string under either name, so a ';' in it is
    // refused for the recognised driver as well.
    for (const char* theDataSourceP : {Database().DataSource().c_str(), "plain"}) {
        EXPECT_EQ(ConnectRefusal(theDataSourceP, Database().Password(), theFile + ";DATABASE=" + theEvil),
                  theBracesRefusal)
            << theDataSourceP;
    }
    // A driver that stops at the first ';' of a braced value would go on to read a file name with
    // the closing brace attached, "evil.db}". The search by prefix finds that one too.
    EXPECT_EQ(FilesStartingWith("evil"), std::vector<std::string>{});
}

// SQLite has no login: a driver known as SQLite's gets neither user nor
// password, so any value of theirs connects, with or without a database
// file, and none reaches the connection string.
TEST_F(BracedValueTest, SQLiteLoginValuesStayOutOfItsConnectionString)
{
    if (Database().IsPostgreSQL() || Database().IsOracle())
        GTEST_SKIP() << "checks the SQLite driver";
    const std::string theFile = Database().Folder() + "/orvane.db";
    const std::string theEvil = Database().Folder() + "/evil.db";
    // Covers the login by data source alone and the one that names a database file.
    for (const std::string& theDatabase : {std::string(), theFile}) {
        // One value serves as both user and password. Each would need braces in a connection
        // string, so a successful connect shows that neither was checked or sent.
        for (const std::string& theValue : {"se;cret;DATABASE=" + theEvil, std::string(" padded "), std::string("a}b{c")}) {
            DatabaseConnection theConnection(false, SQLDBMS_ODBC, true);
            theConnection.Connect(theValue.c_str(), theValue.c_str(), Database().DataSource().c_str(),
                                  theDatabase.c_str());
            EXPECT_TRUE(theConnection.IsConnected()) << theValue << " / " << theDatabase;
        }
    }
    EXPECT_EQ(FilesStartingWith("evil"), std::vector<std::string>{});
}

// psqlODBC reads braces: a database name holding ";DATABASE=postgres" names one
// database, which does not exist, and never reaches "postgres".
TEST_F(BracedValueTest, PostgreSQLDriverReadsABracedDatabaseAsOneName)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "checks psqlODBC";
    const std::string theText =
        ConnectRefusal(Database().DataSource().c_str(), Database().Password(), "nosuch;DATABASE=postgres");
    EXPECT_NE(theText, "");
    // The refusal must not be the library's own: the value has to pass its check and be turned
    // down further on, as a database that does not exist.
    EXPECT_EQ(theText.find(theBracesRefusal), std::string::npos) << theText;
}

// A password that holds every character that needs braces reaches the server
// whole. Needs a role of its own: skipped where the test login may not make one.
TEST_F(BracedValueTest, PostgreSQLDriverTakesAPasswordThatNeedsBraces)
{
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "checks psqlODBC";
    // Roles belong to the whole PostgreSQL server and not to one database, so the process ID keeps
    // test runs at the same time apart.
    const std::string theRole = "orvane_braced_" + std::to_string(::getpid());
    // Has a blank at both ends, a ';' and both braces. It holds no single quote, so it can stand
    // as it is in the SQL text below.
    const std::string thePassword = " p;DATABASE=postgres}{x ";
    try {
        Database().RunClient("CREATE ROLE " + theRole + " LOGIN PASSWORD '" + thePassword + "';");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "the test login cannot create a role";
    }
    {
        // The inner block ends the session before the role is dropped.
        DatabaseConnection theConnection(false, SQLDBMS_ODBC, true);
        // A failed login is recorded and the test goes on, so that the role is still dropped at
        // the end.
        EXPECT_NO_THROW(theConnection.Connect(theRole.c_str(), thePassword.c_str(), Database().DataSource().c_str(),
                                              Database().Database().c_str()));
        EXPECT_TRUE(theConnection.IsConnected());
        if (theConnection.IsConnected()) {
            // The session has to be in the database asked for; "postgres" here would mean that the
            // password had been split at its ';'.
            EXPECT_EQ(QueryText(theConnection, "SELECT current_database()"), Database().Database());
        }
    }
    Database().RunClient("DROP ROLE " + theRole + ";");
}

class DriverErrorTest : public DatabaseTest {};

TEST_F(DriverErrorTest, ADuplicateKeyIsAUniqueViolation)
{
    auto theConnectionP = Database().Connect();
    try {
        // M_SEQUENCE already holds a row for M_NOTE and allows one for each table name, so this
        // insert is a duplicate.
        ExecuteText(*theConnectionP, "INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES ('M_NOTE', 5)");
        ADD_FAILURE() << "a second M_NOTE row was inserted";
    } catch (const SQLException& prmError) {
        EXPECT_TRUE(prmError.IsUniqueViolation()) << prmError.what();
        // The kinds of error exclude each other, so a caller can choose what to do by asking for
        // one of them.
        EXPECT_FALSE(prmError.IsLockTimeout());
        EXPECT_FALSE(prmError.IsForeignKeyViolation());
    }
}

// A write that waits on another session's write gives up after the lock time-out
// of the connect (2000 ms), with the database's lock time-out error.
TEST_F(DriverErrorTest, AWaitForALockEndsAfterTheTimeOut)
{
    auto theHolderP = Database().Connect(true, true);
    auto theWaiterP = Database().Connect(false, true);
    const char* const theUpdateP = "UPDATE M_SEQUENCE SET CURVAL = CURVAL + 1 WHERE TABLENAME = 'M_NOTE'";
    // Not committed, so the row stays locked until the holder is destroyed at the end of the test.
    ExecuteText(*theHolderP, theUpdateP);
    // The clock starts after the holder's update, so only the second writer's wait is measured.
    const auto theStart = std::chrono::steady_clock::now();
    try {
        ExecuteText(*theWaiterP, theUpdateP);
        ADD_FAILURE() << "the second writer did not wait";
    } catch (const SQLException& prmError) {
        EXPECT_TRUE(prmError.IsLockTimeout()) << prmError.what() << " / " << prmError.GetNativeCode() << " / "
                                              << prmError.GetSQLState();
        EXPECT_FALSE(prmError.IsUniqueViolation());
    }
    const auto theWait = std::chrono::steady_clock::now() - theStart;
    // The lower limit shows that the writer did wait and was not refused at once; it is under 2000
    // ms to allow for coarse timers. The upper limit leaves room for a slow machine and still
    // catches a wait that does not end.
    EXPECT_GE(theWait, std::chrono::milliseconds(1500));
    EXPECT_LT(theWait, std::chrono::milliseconds(10000));
}

// A transaction that has read writes after another session committed a write
// of its own: on SQLite the reads' snapshot is let go first, else the write
// would be refused as locked until the transaction ended.
TEST_F(DriverErrorTest, AWriteAfterAReadFollowsAnotherSessionsCommit)
{
    auto theFirstP = Database().Connect(true, true);
    auto theSecondP = Database().Connect(false, true);
    const char* const theCurValP = "SELECT CURVAL FROM M_SEQUENCE WHERE TABLENAME = 'M_NOTE'";
    const char* const theUpdateP = "UPDATE M_SEQUENCE SET CURVAL = CURVAL + 1 WHERE TABLENAME = 'M_NOTE'";
    // This read opens the second session's transaction, before the first session changes the same
    // row.
    const int theBefore = std::stoi(QueryText(*theSecondP, theCurValP));
    ExecuteText(*theFirstP, theUpdateP);
    theFirstP->Commit();
    // One row has to be changed, and the change has to build on the committed value: from 5, the
    // first session writes 6 and this one 7, which is theBefore + 2. An update based on the
    // earlier read would end at 6.
    EXPECT_EQ(ExecuteText(*theSecondP, theUpdateP), 1);
    theSecondP->Commit();
    EXPECT_EQ(QueryText(*theFirstP, theCurValP), std::to_string(theBefore + 2));
}

} // namespace
