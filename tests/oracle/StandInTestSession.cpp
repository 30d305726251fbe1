/*
 * Calls an Oracle client through a table of function pointers, against a database copied for each
 * test. The fixture's SetUp makes the copy and its ODBC data source before a session logs on.
 * LogOn then sends the session settings through Run, which opens a short-lived cursor for each
 * statement. A cursor is opened on its session's logon area, so it should be closed before that
 * session ends. Client return codes are passed back unchanged, with 0 for success.
 */
#include "StandInTestSession.h"

#include "TestLogFiles.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr const char* theSessionSettings[] = {
    "ALTER SESSION SET NLS_NUMERIC_CHARACTERS='.,'",
    "ALTER SESSION SET NLS_DATE_FORMAT='DD/MM/YYYY HH24:MI:SS'",
    "ALTER SESSION SET NLS_SORT=BINARY",
};

} // namespace

OracleClientTable& StandInTestSession::Client()
{
    // Load runs on each access, so no caller has to load the table first.
    OracleClientTable& theTable = OracleClientTable::Process();
    theTable.Load();
    return theTable;
}

StandInTestSession::~StandInTestSession()
{
    if (itsLoggedOn)
        LogOff();
}

int StandInTestSession::LogOn(const std::string& prmDataSource)
{
    // The host area lies directly behind the LDA in the same buffer. A length of -1 marks a
    // null-terminated string.
    const int theResult = Client().itsOlog(&LDA(), itsAreas.data() + sizeof(OracleLDA), "scott", -1, "secret", -1,
                                           prmDataSource.c_str(), -1, ORACLE_LOGON_BLOCKING);
    if (theResult != 0)
        return theResult;
    // Set before the settings are sent, so that the destructor still logs off when one of them
    // fails.
    itsLoggedOn = true;
    Client().itsOcof(&LDA());
    for (const char* theSettingP : theSessionSettings) {
        const int theSettingResult = Run(theSettingP);
        if (theSettingResult != 0)
            return theSettingResult;
    }
    return 0;
}

int StandInTestSession::LogOff()
{
    const int theResult = Client().itsOlogof(&LDA());
    // A refused logoff leaves the flag set, and the destructor then tries again.
    itsLoggedOn = theResult != 0;
    return theResult;
}

int StandInTestSession::Run(const std::string& prmSQL)
{
    StandInTestCursor theCursor(*this);
    // The parse is deferred, so an error in the SQL may show only in the result of Execute.
    const int theResult = theCursor.Parse(prmSQL);
    return theResult != 0 ? theResult : theCursor.Execute();
}

std::string StandInTestSession::ErrorText(int prmCode)
{
    char theText[ORACLE_ERROR_TEXT_SIZE] = {};
    Client().itsOerhms(&LDA(), prmCode, theText, sizeof theText);
    return theText;
}

StandInTestCursor::StandInTestCursor(StandInTestSession& prmSession)
{
    // A constructor has no return code to give, so a failed open is recorded as a test failure and
    // the test goes on.
    EXPECT_EQ(StandInTestSession::Client().itsOopen(&itsCDA, &prmSession.LDA(), nullptr, -1, -1, nullptr, -1), 0);
}

StandInTestCursor::~StandInTestCursor() { StandInTestSession::Client().itsOclose(&itsCDA); }

int StandInTestCursor::Parse(const std::string& prmSQL)
{
    return StandInTestSession::Client().itsOparse(&itsCDA, prmSQL.c_str(), -1, ORACLE_PARSE_DEFERRED,
                                                  ORACLE_LANGUAGE_V7);
}

// The client keeps the buffer's address, so the buffer and the indicator must live until the
// statement has been executed.
int StandInTestCursor::Bind(int prmNumber, void* prmBufferP, int prmLength, int prmType, OracleIndicator* prmIndicatorP)
{
    return StandInTestSession::Client().itsObndrn(&itsCDA, prmNumber, prmBufferP, prmLength, prmType, -1,
                                                  prmIndicatorP, nullptr, -1, -1);
}

int StandInTestCursor::Define(int prmPosition, void* prmBufferP, int prmLength, int prmType,
                              OracleIndicator* prmIndicatorP)
{
    return StandInTestSession::Client().itsOdefin(&itsCDA, prmPosition, prmBufferP, prmLength, prmType, -1,
                                                  prmIndicatorP, nullptr, -1, -1, nullptr, nullptr);
}

int StandInTestCursor::Execute() { return StandInTestSession::Client().itsOexec(&itsCDA); }

int StandInTestCursor::Fetch(int prmRows) { return StandInTestSession::Client().itsOfen(&itsCDA, prmRows); }

int StandInTestCursor::ExecuteArray(int prmRows, int prmRowOffset)
{
    return StandInTestSession::Client().itsOexn(&itsCDA, prmRows, prmRowOffset);
}

void StandInClientTest::SetUp()
{
    const std::string theFolder = CurrentTestLogFolder();
    const std::string theOdbcIni = theFolder + "/odbc.ini";
    itsDatabaseFile = theFolder + "/standin.db";
    // Overwriting replaces a copy left in the folder by an earlier run, which would otherwise make
    // copy_file fail.
    std::filesystem::copy_file(ORVANE_STANDIN_DATABASE, itsDatabaseFile, std::filesystem::copy_options::overwrite_existing);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ODBCINI names it.
    std::ofstream(theOdbcIni) << "[" << theDataSourceP << "]\nDriver=SQLite3\nDatabase=" << itsDatabaseFile << "\n";
    itsOdbcIniP = std::make_unique<ScopedEnvironment>("ODBCINI", theOdbcIni.c_str());
}

std::unique_ptr<StandInTestSession> StandInClientTest::LogOn()
{
    auto theSessionP = std::make_unique<StandInTestSession>();
    EXPECT_EQ(theSessionP->LogOn(theDataSourceP), 0);
    return theSessionP;
}
