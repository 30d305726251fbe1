// One logon of the stand-in client: a connection to the SQLite file that the
// data source names, with Oracle's transaction behaviour on top of it.
//
// Transactions: with auto-commit off (the default after logon, as ocof leaves
// it), the first change, FOR UPDATE or LOCK TABLE takes the database's write lock
// (BEGIN IMMEDIATE) and holds it until commit or roll-back; a query before that
// reads committed data. SQLite has one writer at a time, so a second session
// that wants to write waits for the busy time-out, 2000 ms (NOWAIT: not at all),
// and then fails with 30006 (54 with NOWAIT). A definition (DDL) commits the
// open work first, as on Oracle; so does the log-off.
#ifndef STANDINSESSION_H
#define STANDINSESSION_H

#include "StandInError.h"

#include <sqlite3.h>

#include <memory>
#include <string>

class StandInSession {
public:
    // The data source is a path when it holds a '/'; otherwise the Database key
    // of its section in the odbc.ini that ODBCINI names (or ./odbc.ini).
    static std::unique_ptr<StandInSession> LogOn(const std::string& prmDataSource, StandInError& prmError);
    ~StandInSession();
    StandInSession(const StandInSession&) = delete;
    StandInSession& operator=(const StandInSession&) = delete;

    sqlite3* Database() const { return itsDatabaseP; }

    // Oracle's NLS_DATE_FORMAT: texts where a date is expected, dates as texts.
    const std::string& DateFormat() const { return itsDateFormat; }
    void SetDateFormat(const std::string& prmFormat) { itsDateFormat = prmFormat; }

    void SetAutoCommit(bool prmOn) { itsAutoCommit = prmOn; }
    StandInError Commit();
    StandInError Rollback();

    // Before a change or a lock: the write lock, waiting for it or not.
    StandInError BeginWrite(bool prmNoWait);
    // After a statement: its work is committed when auto-commit is on.
    StandInError EndStatement();
    // Before a definition: the open work is committed.
    StandInError BeforeDefinition();
    StandInError SetConstraintStatus(const std::string& prmTable, const std::string& prmConstraint, bool prmEnable);

    // Runs a text without parameters or rows.
    StandInError Run(const std::string& prmSQL, StandInWork prmWork = StandInWork::Other);

    // The last error, whose full text oerhms gives for its code.
    void RecordError(const StandInError& prmError) { itsLastError = prmError; }
    const StandInError& LastError() const { return itsLastError; }

private:
    explicit StandInSession(sqlite3* prmDatabaseP) : itsDatabaseP(prmDatabaseP) {}
    StandInError Start();
    bool InTransaction() const { return sqlite3_get_autocommit(itsDatabaseP) == 0; }

    sqlite3* itsDatabaseP;
    std::string itsDateFormat = "DD-MON-RR";
    bool itsAutoCommit = false;
    StandInError itsLastError;
};

#endif
