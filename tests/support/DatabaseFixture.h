// A fresh database for each test process (CTest runs each GoogleTest suite in a
// process of its own, so its tests share one): a SQLite file in a temporary folder
// by default; a new database on the PostgreSQL server of the data source that
// ORVANE_TEST_DSN names (with ORVANE_TEST_USER and ORVANE_TEST_PSW). Both are
// copies of a template made once from db/ by scripts/createdb and given the
// tables of the test business types, and are removed when the program ends.
// With ORVANE_TEST_DBTYPE=ORACLE the SQLite file is reached through the Oracle
// back end and the stand-in Oracle client instead of the ODBC driver.
#ifndef DATABASEFIXTURE_H
#define DATABASEFIXTURE_H

#include "DatabaseConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class TestSubprocess;

class TestDatabase {
public:
    // Made at the first call; the message library is started with it.
    static TestDatabase& Get();

    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    bool IsPostgreSQL() const { return itsPostgreSQL; }
    // The Oracle kind: the Oracle back end over the stand-in client.
    bool IsOracle() const { return itsDBMSIndex == SQLDBMS_ORACLE; }
    int DBMSIndex() const { return itsDBMSIndex; }
    const std::string& DataSource() const { return itsDataSource; }
    const std::string& User() const { return itsUser; }
    const std::string& Password() const { return itsPassword; }
    // The database to name at connect: the PostgreSQL database; empty on SQLite,
    // whose data source names its file.
    const std::string& Database() const { return itsDatabase; }
    // The program's temporary folder.
    const std::string& Folder() const { return itsFolder; }

    // A statement text with its placeholders written as Oracle numbers them
    // (":1", ":2", ... in the order the parameters were added), in the form of
    // the kind under test: unchanged on Oracle, each one "?" on ODBC.
    std::string Placeholders(const std::string& prmText) const;

    // A connected session of the test login.
    std::unique_ptr<DatabaseConnection> Connect(bool prmMakeDefault = true, bool prmNoChild = false) const;
    // The login as command-line arguments.
    std::vector<std::string> LoginArguments() const;

    // Another database of the same kind with the same tables, empty of rows
    // written since: what to name as the database at connect, beside the same
    // data source and login. Made once; removed with the first.
    const std::string& SecondDatabase();

    // Runs SQL through the database's own client, beside the library: to set up
    // rows and to see what the library wrote. Returns the client's output.
    std::string RunClient(const std::string& prmSQL) const;

private:
    TestDatabase();
    void CreateSQLite();
    void CreatePostgreSQL(const char* prmDataSourceP);
    // The tables of the test business types (tests/support/*.sql), beside db/.
    void ApplyTestTables(const std::string& prmClientCommand) const;
    // The database that every fresh one copies, made once for what db/ and the
    // test tables now hold: a file in the build tree, or a database on the server.
    std::string SQLiteTemplate() const;
    std::string PostgreSQLTemplate() const;
    void CopyPostgreSQLTemplate(const std::string& prmDatabase) const;
    // Runs statements on the server's maintenance database; their output.
    std::string OnServer(const std::string& prmSQL) const;
    // Runs SQL in the client session kept in prmClientP, started at need with
    // prmArguments; their output.
    std::string InSession(std::unique_ptr<TestSubprocess>& prmClientP, const std::vector<std::string>& prmArguments,
                          const std::string& prmSQL) const;
    std::string RunClientCommand(const std::string& prmClientCommand, const std::string& prmSQL) const;

    bool itsPostgreSQL = false;
    int itsDBMSIndex = SQLDBMS_ODBC;
    std::string itsFolder;
    std::string itsDataSource;
    std::string itsUser;
    std::string itsPassword;
    std::string itsDatabase;
    std::string itsSecondDatabase;
    // The database's own client (psql, sqlite3) with its arguments, the
    // command by which it prints a line, and the client itself, kept running
    // from the first RunClient on.
    std::string itsClientProgram;
    std::vector<std::string> itsClientArguments;
    std::vector<std::string> itsServerArguments;
    std::string itsClientPrint;
    mutable std::mutex itsClientMutex;
    mutable std::unique_ptr<TestSubprocess> itsClientP;
    // The client's session on the server's maintenance database (PostgreSQL).
    mutable std::unique_ptr<TestSubprocess> itsServerP;
    mutable std::string itsTemplate;
};

// Base of the tests that use the program's database.
class DatabaseTest : public ::testing::Test {
protected:
    TestDatabase& Database() { return TestDatabase::Get(); }
};

#endif
