#include "DatabaseFixture.h"

#include "MessageLib.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace {

std::string Quoted(const std::string& prmText)
{
    std::string theQuoted = "'";
    for (const char theChar : prmText) {
        if (theChar == '\'')
            theQuoted += "'\\''";
        else
            theQuoted += theChar;
    }
    return theQuoted + "'";
}

void Run(const std::string& prmCommand)
{
    if (std::system(prmCommand.c_str()) != 0)
        throw std::runtime_error("test database: command failed: " + prmCommand);
}

std::string Output(const std::string& prmCommand)
{
    std::string theOutput;
    FILE* thePipeP = ::popen(prmCommand.c_str(), "r");
    if (thePipeP == nullptr)
        throw std::runtime_error("test database: cannot run " + prmCommand);
    std::array<char, 512> theBuffer{};
    while (std::fgets(theBuffer.data(), theBuffer.size(), thePipeP) != nullptr)
        theOutput += theBuffer.data();
    if (::pclose(thePipeP) != 0)
        throw std::runtime_error("test database: command failed: " + prmCommand);
    return theOutput;
}

std::string Environment(const char* prmNameP)
{
    const char* theValueP = std::getenv(prmNameP);
    return theValueP != nullptr ? theValueP : "";
}

} // namespace

TestDatabase& TestDatabase::Get()
{
    static TestDatabase theDatabase;
    return theDatabase;
}

TestDatabase::TestDatabase()
{
    std::string theTemplate = (std::filesystem::temp_directory_path() / "orvane-db.XXXXXX").string();
    if (::mkdtemp(theTemplate.data()) == nullptr)
        throw std::runtime_error("test database: no temporary folder");
    itsFolder = theTemplate;
    MessageLib::StartDefault("enu", "");
    const std::string theDataSource = Environment("ORVANE_TEST_DSN");
    if (Environment("ORVANE_TEST_DBTYPE") == "ORACLE") {
        itsDBMSIndex = SQLDBMS_ORACLE;
        CreateSQLite();
    } else if (theDataSource.empty())
        CreateSQLite();
    else
        CreatePostgreSQL(theDataSource.c_str());
    ApplyTestTables(itsClientCommand);
}

void TestDatabase::ApplyTestTables(const std::string& prmClientCommand) const
{
    std::vector<std::filesystem::path> theScripts;
    for (const auto& theEntry : std::filesystem::directory_iterator(ORVANE_TEST_TABLES_DIR)) {
        if (theEntry.path().extension() == ".sql")
            theScripts.push_back(theEntry.path());
    }
    std::sort(theScripts.begin(), theScripts.end());
    for (const auto& theScript : theScripts) {
        std::ifstream theFile(theScript);
        std::stringstream theText;
        theText << theFile.rdbuf();
        RunClientCommand(prmClientCommand, theText.str());
    }
}

const std::string& TestDatabase::SecondDatabase()
{
    if (!itsSecondDatabase.empty())
        return itsSecondDatabase;
    if (!itsPostgreSQL) {
        // The driver takes the file named at connect over the data source's own.
        const std::string theFile = itsFolder + "/second.db";
        Run(std::string(ORVANE_CREATEDB) + " sqlite orvanesecond " + Quoted(theFile));
        ApplyTestTables("sqlite3 -bail -batch " + Quoted(theFile));
        itsSecondDatabase = theFile;
        return itsSecondDatabase;
    }
    const std::string theDatabase = itsDatabase + "_second";
    Run(std::string(ORVANE_CREATEDB) + " postgresql " + Quoted(itsDataSource) + " " + theDatabase);
    itsSecondDatabase = theDatabase;
    ApplyTestTables(std::string(ORVANE_CREATEDB) + " --client postgresql " + Quoted(itsDataSource) + " "
                    + theDatabase);
    return itsSecondDatabase;
}

TestDatabase::~TestDatabase()
{
    if (itsPostgreSQL && !itsSecondDatabase.empty()) {
        std::system((std::string(ORVANE_CREATEDB) + " --drop postgresql " + Quoted(itsDataSource) + " "
                     + Quoted(itsSecondDatabase) + " >/dev/null 2>&1")
                        .c_str());
    }
    if (itsPostgreSQL) {
        std::system((std::string(ORVANE_CREATEDB) + " --drop postgresql " + Quoted(itsDataSource) + " "
                     + Quoted(itsDatabase) + " >/dev/null 2>&1")
                        .c_str());
    }
    std::error_code theIgnored;
    std::filesystem::remove_all(itsFolder, theIgnored);
}

void TestDatabase::CreateSQLite()
{
    // The program's own odbc.ini, read by the driver manager from the first connect on.
    const std::string theIni = itsFolder + "/odbc.ini";
    ::setenv("ODBCINI", theIni.c_str(), 1);
    const std::string theFile = itsFolder + "/orvane.db";
    itsDataSource = "orvanetest";
    itsUser = "orvane";
    itsPassword = "orvane";
    Run(std::string(ORVANE_CREATEDB) + " sqlite " + itsDataSource + " " + Quoted(theFile));
    itsClientCommand = "sqlite3 -bail -batch " + Quoted(theFile);
}

void TestDatabase::CreatePostgreSQL(const char* prmDataSourceP)
{
    itsPostgreSQL = true;
    itsDataSource = prmDataSourceP;
    itsUser = Environment("ORVANE_TEST_USER");
    itsPassword = Environment("ORVANE_TEST_PSW");
    // The database's own client logs in as the test login too, unless told otherwise.
    ::setenv("PGPASSWORD", itsPassword.c_str(), 0);
    itsDatabase = "orvane_test_" + std::to_string(::getpid());
    Run(std::string(ORVANE_CREATEDB) + " postgresql " + Quoted(itsDataSource) + " " + itsDatabase);
    itsClientCommand = std::string(ORVANE_CREATEDB) + " --client postgresql " + Quoted(itsDataSource) + " "
                       + itsDatabase;
}

std::unique_ptr<DatabaseConnection> TestDatabase::Connect(bool prmMakeDefault, bool prmNoChild) const
{
    auto theConnectionP = std::make_unique<DatabaseConnection>(prmMakeDefault, itsDBMSIndex, prmNoChild);
    theConnectionP->Connect(itsUser.c_str(), itsPassword.c_str(), itsDataSource.c_str(),
                            itsDatabase.empty() ? nullptr : itsDatabase.c_str());
    return theConnectionP;
}

std::string TestDatabase::Placeholders(const std::string& prmText) const
{
    return IsOracle() ? prmText : std::regex_replace(prmText, std::regex(":[0-9]+"), "?");
}

std::vector<std::string> TestDatabase::LoginArguments() const
{
    std::vector<std::string> theArguments{"test", IsOracle() ? "/DBTYPE:ORACLE" : "/DBTYPE:ODBC", "/USER:" + itsUser, "/PSW:" + itsPassword,
                                          "/DSN:" + itsDataSource};
    if (!itsDatabase.empty())
        theArguments.push_back("/DB:" + itsDatabase);
    return theArguments;
}

std::string TestDatabase::RunClient(const std::string& prmSQL) const
{
    return RunClientCommand(itsClientCommand, prmSQL);
}

std::string TestDatabase::RunClientCommand(const std::string& prmClientCommand, const std::string& prmSQL) const
{
    const std::string theScript = itsFolder + "/client.sql";
    FILE* theFileP = std::fopen(theScript.c_str(), "w");
    if (theFileP == nullptr)
        throw std::runtime_error("test database: cannot write " + theScript);
    std::fputs(prmSQL.c_str(), theFileP);
    std::fclose(theFileP);
    return Output(prmClientCommand + " < " + Quoted(theScript));
}
