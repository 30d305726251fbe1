#include "DatabaseFixture.h"
#include "SQLException.h"
#include "SQLTestQueries.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

class ConnectionTest : public DatabaseTest {
protected:
    std::unique_ptr<DatabaseConnection> ConnectFromArguments(const std::vector<std::string>& prmArguments)
    {
        std::vector<const char*> theArgv;
        for (const std::string& theArgument : prmArguments)
            theArgv.push_back(theArgument.c_str());
        auto theConnectionP = std::make_unique<DatabaseConnection>(true, SQLDBMS_ORACLE, false);
        theConnectionP->ConnectFromArgs(static_cast<int>(theArgv.size()), theArgv.data());
        return theConnectionP;
    }

    // The sessions the server holds on the test database, the client's own left out.
    int ServerSessions()
    {
        return std::stoi(Database().RunClient(
            "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid();"));
    }
};

TEST_F(ConnectionTest, ConnectsAndDisconnects)
{
    auto theConnectionP = Database().Connect();
    EXPECT_TRUE(theConnectionP->IsConnected());
    EXPECT_EQ(DatabaseConnection::GetDefault(), theConnectionP.get());
    EXPECT_EQ(theConnectionP->GetVendor(), Database().IsPostgreSQL() ? SQLVENDOR_POSTGRESQL : SQLVENDOR_SQLITE);
    EXPECT_STREQ(theConnectionP->GetLoginUserName(), Database().User().c_str());
    EXPECT_STREQ(theConnectionP->GetDummyTableName(), "m_dummy");
    EXPECT_FALSE(theConnectionP->GeneratesKeys());
    EXPECT_EQ(QueryText(*theConnectionP, "SELECT VERSION FROM M_KXVVERSION"), "KXV_633");
    EXPECT_EQ(DatabaseConnection::GetOpenConnectionCount(), 1u);
    EXPECT_EQ(DatabaseConnection::GetOpenConnection(0), theConnectionP.get());
    theConnectionP.reset();
    EXPECT_EQ(DatabaseConnection::GetOpenConnectionCount(), 0u);
    EXPECT_EQ(DatabaseConnection::GetDefault(), nullptr);
}

TEST_F(ConnectionTest, ConnectsFromArgumentsWithTheUserInAnyCase)
{
    std::vector<std::string> theArguments = Database().LoginArguments();
    theArguments[2] = "/user:" + std::string(MCToUpperCopy(Database().User().c_str()).CStr());
    auto theConnectionP = ConnectFromArguments(theArguments);
    EXPECT_EQ(theConnectionP->GetDBMSIndex(), SQLDBMS_ODBC);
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

TEST_F(ConnectionTest, TheOracleKindFailsClearlyUntilItsClientExists)
{
    DatabaseConnection theConnection(false, SQLDBMS_ORACLE, true);
    EXPECT_STREQ(theConnection.GetDummyTableName(), "Dual");
    const std::string theText = ThrownText<SQLException>([&] { theConnection.Connect("scott", "tiger", "orcl", nullptr); });
    EXPECT_NE(theText.find("Oracle database client is not available"), std::string::npos) << theText;
    EXPECT_FALSE(theConnection.IsConnected());
}

// A value holding ';', '{' or '}' stays one value: it can neither add an
// attribute nor leave its place.
TEST_F(ConnectionTest, AValueCannotAddAConnectionAttribute)
{
    const std::string theEvilFile = Database().Folder() + "/evil.db";
    const std::string thePassword = Database().Password() + ";DATABASE=" + (Database().IsPostgreSQL() ? "postgres" : theEvilFile);
    DatabaseConnection theConnection(false, SQLDBMS_ODBC, true);
    theConnection.Connect(Database().User().c_str(), thePassword.c_str(), Database().DataSource().c_str(), nullptr);
    ASSERT_TRUE(theConnection.IsConnected());
    EXPECT_EQ(QueryText(theConnection, "SELECT VERSION FROM M_KXVVERSION"), "KXV_633");
    EXPECT_FALSE(std::filesystem::exists(theEvilFile));
    if (Database().IsPostgreSQL()) {
        EXPECT_NE(QueryText(theConnection, "SELECT current_database()"), "postgres");
    }
}

TEST_F(ConnectionTest, ADataSourceOrDatabaseWithSeparatorsStaysOneValue)
{
    const std::string theEvilFile = Database().Folder() + "/evil.db";
    const std::string theDataSource = Database().DataSource() + ";DATABASE=" + theEvilFile;
    DatabaseConnection theFirst(false, SQLDBMS_ODBC, true);
    EXPECT_THROW(theFirst.Connect(Database().User().c_str(), Database().Password().c_str(), theDataSource.c_str(), nullptr),
                 SQLException);
    EXPECT_FALSE(theFirst.IsConnected());

    // psqlODBC reads the braces: the whole text names a database, which does not
    // exist. The SQLite driver does not read them: such a value is refused.
    const std::string theDatabase = Database().IsPostgreSQL() ? "nosuch;DATABASE=postgres"
                                                              : Database().Folder() + "/odd;DATABASE=" + theEvilFile;
    DatabaseConnection theSecond(false, SQLDBMS_ODBC, true);
    const std::string theText = ThrownText<SQLException>([&] {
        theSecond.Connect(Database().User().c_str(), Database().Password().c_str(), Database().DataSource().c_str(),
                          theDatabase.c_str());
    });
    EXPECT_FALSE(theSecond.IsConnected());
    if (!Database().IsPostgreSQL()) {
        EXPECT_EQ(theText, "The driver of this data source cannot take a login value that holds ';'.");
    }
    EXPECT_FALSE(std::filesystem::exists(theEvilFile));
}

TEST_F(ConnectionTest, AFailedLoginNeverShowsThePassword)
{
    const char* const thePasswordP = "Pr1vate;Pass{word}";
    struct Case {
        const char* itsUserP;
        std::string itsDataSource;
    };
    const Case theCases[] = {
        {"nosuchuser", Database().DataSource()},
        {Database().User().c_str(), "nosuchdatasource"},
    };
    for (const Case& theCase : theCases) {
        if (!Database().IsPostgreSQL() && theCase.itsDataSource == Database().DataSource())
            continue; // SQLite has no login to refuse
        DatabaseConnection theConnection(false, SQLDBMS_ODBC, true);
        try {
            theConnection.Connect(theCase.itsUserP, thePasswordP, theCase.itsDataSource.c_str(), nullptr);
            ADD_FAILURE() << "connected as " << theCase.itsUserP;
        } catch (const SQLException& prmError) {
            EXPECT_NE(std::string(prmError.what()).find("Unable to connect to the database"), std::string::npos)
                << prmError.what();
            for (const MCString& theText : {prmError.GetText(), prmError.GetMessage(), prmError.GetStatementText(),
                                            prmError.GetExtraText()})
                EXPECT_EQ(std::string(theText.CStr()).find("Pr1vate"), std::string::npos) << theText;
        }
        EXPECT_FALSE(theConnection.IsConnected());
    }
}

TEST_F(ConnectionTest, ClosingTheDefaultHandsItToAnOpenConnection)
{
    auto theFirstP = Database().Connect(true, true);
    auto theSecondP = Database().Connect(false, true);
    EXPECT_EQ(DatabaseConnection::GetDefault(), theFirstP.get());
    theFirstP.reset();
    EXPECT_EQ(DatabaseConnection::GetDefault(), theSecondP.get());
    EXPECT_EQ(DatabaseConnection::GetOpenConnectionCount(), 1u);
}

TEST_F(ConnectionTest, ConnectionsOfOneLoginShareOneChildOnPostgreSQL)
{
    if (!Database().IsPostgreSQL()) {
        // SQLite has one writer at a time: no child, IDs come from the connection itself.
        testing::internal::CaptureStdout();
        auto theConnectionP = Database().Connect();
        const std::string theOutput = testing::internal::GetCapturedStdout();
        EXPECT_EQ(theConnectionP->GetChild(), nullptr);
        EXPECT_EQ(theConnectionP->GetSequenceConnection(), theConnectionP.get());
        EXPECT_EQ(theOutput.find("Connected"), theOutput.rfind("Connected")) << theOutput;
        return;
    }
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
    EXPECT_EQ(ServerSessions(), 3);

    theFirstP.reset();
    EXPECT_EQ(ServerSessions(), 2);
    EXPECT_TRUE(theSecondP->GetChild()->IsConnected());
    theSecondP.reset();
    EXPECT_EQ(ServerSessions(), 0);
}

TEST_F(ConnectionTest, CommitKeepsAndRollbackUndoes)
{
    auto theConnectionP = Database().Connect();
    ExecuteText(*theConnectionP, "INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (901, 1, 'a')");
    EXPECT_TRUE(theConnectionP->Rollback());
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM M_NOTE WHERE NOTEID = 901;"), "0\n");

    ExecuteText(*theConnectionP, "INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (902, 1, 'b')");
    EXPECT_TRUE(theConnectionP->Commit());
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM M_NOTE WHERE NOTEID = 902;"), "1\n");
}

TEST_F(ConnectionTest, AutoCommitWritesAtOnceAndLeavesNothingToCommit)
{
    auto theConnectionP = Database().Connect();
    theConnectionP->SetAutoCommit(true);
    EXPECT_TRUE(theConnectionP->IsAutoCommit());
    ExecuteText(*theConnectionP, "INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (903, 1, 'c')");
    EXPECT_FALSE(theConnectionP->Rollback());
    EXPECT_FALSE(theConnectionP->Commit());
    EXPECT_EQ(Database().RunClient("SELECT count(*) FROM M_NOTE WHERE NOTEID = 903;"), "1\n");
    theConnectionP->SetAutoCommit(false);
    EXPECT_TRUE(theConnectionP->Commit());
}

// Both drivers keep cursors open across a commit: the connection then stays
// in manual commit.
TEST_F(ConnectionTest, CommitClosesCursorsAsTheDriverSays)
{
    auto theConnectionP = Database().Connect();
    EXPECT_FALSE(theConnectionP->CommitClosesCursors());
    EXPECT_FALSE(theConnectionP->AutoCommitIfCursorsClose());
    EXPECT_FALSE(theConnectionP->IsAutoCommit());
    EXPECT_TRUE(theConnectionP->Commit()) << "a commit is still sent";
}

TEST_F(ConnectionTest, TheUnnamedOperationAnswersTrueOnEveryKind)
{
    auto theConnectionP = Database().Connect();
    EXPECT_TRUE(DBBackEndAccess::Operations(*theConnectionP).Unnamed(*theConnectionP));
    DatabaseConnection theOracle(false, SQLDBMS_ORACLE, true);
    EXPECT_TRUE(DBBackEndAccess::Operations(theOracle).Unnamed(theOracle));
}

// SQLite stays serializable and answers other requests with information.
TEST_F(ConnectionTest, IsolationLevelIsSetAndReadBack)
{
    auto theConnectionP = Database().Connect();
    const bool theIsPostgreSQL = Database().IsPostgreSQL();
    EXPECT_EQ(theConnectionP->GetIsolationLevel(), theIsPostgreSQL ? 2 : 4);
    for (const int theLevel : {4, 3, 2}) {
        EXPECT_TRUE(theConnectionP->SetIsolationLevel(theLevel));
        EXPECT_EQ(theConnectionP->GetIsolationLevel(), theIsPostgreSQL ? theLevel : 4);
    }
    EXPECT_FALSE(theConnectionP->SetIsolationLevel(5));
}

TEST_F(ConnectionTest, ColumnNameComesFromTheCatalog)
{
    auto theConnectionP = Database().Connect();
    EXPECT_STREQ(MCToUpperCopy(theConnectionP->GetColumnName("M_SEQUENCE", 1)), "TABLENAME");
    EXPECT_STREQ(MCToUpperCopy(theConnectionP->GetColumnName("M_SEQUENCE", 2)), "CURVAL");
    EXPECT_STREQ(theConnectionP->GetColumnName("M_SEQUENCE", 3), "");
    EXPECT_STREQ(theConnectionP->GetColumnName("M_NOSUCHTABLE", 1), "");
}

} // namespace

namespace {

class DriverErrorTest : public DatabaseTest {};

TEST_F(DriverErrorTest, ADuplicateKeyIsAUniqueViolation)
{
    auto theConnectionP = Database().Connect();
    try {
        ExecuteText(*theConnectionP, "INSERT INTO M_SEQUENCE (TABLENAME, CURVAL) VALUES ('M_NOTE', 5)");
        ADD_FAILURE() << "a second M_NOTE row was inserted";
    } catch (const SQLException& prmError) {
        EXPECT_TRUE(prmError.IsUniqueViolation()) << prmError.what();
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
    ExecuteText(*theHolderP, theUpdateP);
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
    EXPECT_GE(theWait, std::chrono::milliseconds(1500));
    EXPECT_LT(theWait, std::chrono::milliseconds(10000));
}

} // namespace
