/*
 * Opens the SQLite file behind a data source and gives it Oracle's transaction behaviour. LogOn
 * finds and opens the file and hands the session out only after Start has set up the connection.
 * The other methods send their statements through Run, which turns SQLite failures into Oracle
 * errors. Whether a transaction is open is asked of SQLite each time, not kept in a flag that
 * could drift.
 */
#include "StandInSession.h"

#include "StandInCatalog.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace {

constexpr int theBusyTimeoutMs = 2000;

std::string Trimmed(const std::string& prmText)
{
    // Trimming the carriage return lets an ini file with CRLF line ends read the same.
    const auto theFirst = prmText.find_first_not_of(" \t\r");
    const auto theLast = prmText.find_last_not_of(" \t\r");
    return theFirst == std::string::npos ? std::string() : prmText.substr(theFirst, theLast - theFirst + 1);
}

std::string Lower(std::string prmText)
{
    for (char& theChar : prmText)
        theChar = static_cast<char>(std::tolower(static_cast<unsigned char>(theChar)));
    return prmText;
}

// The Database key of the data source's section in the odbc.ini.
std::string DatabaseOfDataSource(const std::string& prmDataSource)
{
    const char* theIniP = std::getenv("ODBCINI");
    std::ifstream theIni(theIniP != nullptr ? theIniP : "odbc.ini");
    const std::string theSection = "[" + Lower(prmDataSource) + "]";
    bool theInside = false;
    for (std::string theLine; std::getline(theIni, theLine);) {
        theLine = Trimmed(theLine);
        if (!theLine.empty() && theLine[0] == '[') {
            // Each section header sets this anew, so keys after the next header no longer count.
            theInside = Lower(theLine) == theSection;
            continue;
        }
        const auto theEquals = theLine.find('=');
        if (theInside && theEquals != std::string::npos && Lower(Trimmed(theLine.substr(0, theEquals))) == "database")
            return Trimmed(theLine.substr(theEquals + 1));
    }
    // A missing file, section or key ends here; LogOn reports the empty name as 12154.
    return std::string();
}

} // namespace

std::unique_ptr<StandInSession> StandInSession::LogOn(const std::string& prmDataSource, StandInError& prmError)
{
    const std::string theFile =
        prmDataSource.find('/') != std::string::npos ? prmDataSource : DatabaseOfDataSource(prmDataSource);
    if (theFile.empty()) {
        prmError = StandInError::Of(12154, " (" + prmDataSource + ")");
        return nullptr;
    }
    sqlite3* theDatabaseP = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error, 1034, and not a new empty database.
    const int theResult = sqlite3_open_v2(theFile.c_str(), &theDatabaseP, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite can hand back a handle even when the open fails, so the session owns it before the
    // result is looked at and its destructor closes it.
    std::unique_ptr<StandInSession> theSessionP(new StandInSession(theDatabaseP));
    prmError = theResult == SQLITE_OK ? theSessionP->Start() : StandInError::Of(1034, " (" + theFile + ")");
    return prmError.IsError() ? nullptr : std::move(theSessionP);
}

StandInSession::~StandInSession() { sqlite3_close_v2(itsDatabaseP); }

StandInError StandInSession::Start()
{
    // StandInError needs the extended codes to tell constraint violations apart. The time-out is
    // set before the first statement, as changing the journal mode can itself meet a lock.
    sqlite3_extended_result_codes(itsDatabaseP, 1);
    sqlite3_busy_timeout(itsDatabaseP, theBusyTimeoutMs);
    for (const char* theSettingP : {"PRAGMA journal_mode = WAL", "PRAGMA foreign_keys = ON"}) {
        const StandInError theError = Run(theSettingP);
        if (theError.IsError())
            return theError;
    }
    return StandInCatalog::Install(*this);
}

StandInError StandInSession::Run(const std::string& prmSQL, StandInWork prmWork)
{
    const int theResult = sqlite3_exec(itsDatabaseP, prmSQL.c_str(), nullptr, nullptr, nullptr);
    return theResult == SQLITE_OK ? StandInError() : StandInError::FromSQLite(itsDatabaseP, theResult, prmWork);
}

// SQLite refuses a COMMIT or ROLLBACK outside a transaction, so without one both succeed and do
// nothing.
StandInError StandInSession::Commit() { return InTransaction() ? Run("COMMIT") : StandInError(); }

StandInError StandInSession::Rollback() { return InTransaction() ? Run("ROLLBACK") : StandInError(); }

StandInError StandInSession::BeginWrite(bool prmNoWait)
{
    // SQLite does not nest BEGIN; a second one would fail.
    if (InTransaction())
        return StandInError();
    // The time-out belongs to the connection, so it is 0 for this one BEGIN only and is put back
    // whether that succeeds or fails.
    sqlite3_busy_timeout(itsDatabaseP, prmNoWait ? 0 : theBusyTimeoutMs);
    const StandInError theError = Run("BEGIN IMMEDIATE", prmNoWait ? StandInWork::LockNoWait : StandInWork::Lock);
    sqlite3_busy_timeout(itsDatabaseP, theBusyTimeoutMs);
    return theError;
}

StandInError StandInSession::EndStatement() { return itsAutoCommit ? Commit() : StandInError(); }

StandInError StandInSession::BeforeDefinition() { return Commit(); }

StandInError StandInSession::SetConstraintStatus(const std::string& prmTable, const std::string& prmConstraint,
                                                 bool prmEnable)
{
    std::string theType;
    // Looked up before the commit below, so an unknown constraint leaves the open work
    // uncommitted.
    if (!StandInCatalog::ConstraintType(*this, prmTable, prmConstraint, theType))
        return StandInError::Of(prmEnable ? 2430 : 2431, " (" + prmConstraint + ")");
    StandInError theError = BeforeDefinition();
    if (theError.IsError())
        return theError;
    // Tested before the status is recorded, so a refused constraint keeps its old status; the
    // earlier work is committed all the same.
    if (prmEnable && theType == "R" && StandInCatalog::HasOrphans(*this, prmTable))
        return StandInError::Of(2298, " (" + prmConstraint + ")");
    theError = StandInCatalog::RecordStatus(*this, prmTable, prmConstraint, prmEnable);
    if (theError.IsError())
        return theError;
    // SQLite checks all foreign keys of a connection or none.
    return Run(StandInCatalog::AnyForeignKeyDisabled(*this) ? "PRAGMA foreign_keys = OFF" : "PRAGMA foreign_keys = ON");
}
