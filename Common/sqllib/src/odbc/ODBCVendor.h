// What differs between the databases behind the ODBC back end: which DBMS names
// it accepts, and the forms of the library's own SQL on each.
#ifndef ODBCVENDOR_H
#define ODBCVENDOR_H

#include "DBConnectionOperations.h"
#include "MCOREstring.h"

#include <cstdint>
#include <vector>

// The vendor flag of a DBMS name as the driver reports it (any case); raises
// SQLException "DBMS Vendor not supported." for every other name.
int ODBCVendorOfDBMSName(const char* prmDBMSNameP);

MCString ODBCCurrentTimeExpression(int prmVendor);
MCString ODBCSelectForUpdate(int prmVendor, const char* prmColumnsP, const char* prmTableP, const char* prmWhereP);
// Parameters: the table name, then the 1-based position.
MCString ODBCColumnNameQuery(int prmVendor);
// Parameters: the count, the table name; the result: the new CURVAL. "" where
// the vendor has no such statement.
MCString ODBCReserveQuery(int prmVendor);
// Parameter: the table name. Columns: the table's own name, its key column.
MCString ODBCKeyColumnQuery(int prmVendor);

// The statements of a session's locks on names: the lock waits up to the
// session's lock time-out, its parameters the name's scope and the name, its
// one column negative when the lock was not granted; the release takes the
// same parameters, or none when one statement lets go of every name. No lock
// (null) where one writer at a time orders the sessions. Where the schema gives
// the database a function that takes the locks and then reads the rows that
// hold the name (parameters: scope, name, 1 to lock the whole scope instead of
// the name, else 0, table, ID column, text column; columns: ID, text): the read
// under the lock, and a query that finds a row when the database has that
// function. Where a scope has a lock of its own (parameter: the scope): taken
// shared before each name's lock, and, once the session has locked
// itsNamesPerScope names of the scope, exclusively in place of the names'
// locks, so that a session holds a bounded number of locks however many names
// it locks.
struct ODBCNameLockForms {
    const char* itsLockP = nullptr;
    const char* itsReleaseP = nullptr;
    bool itsReleaseEachName = false;
    const char* itsRowsUnderLockP = nullptr;
    const char* itsHasRowsUnderLockP = nullptr;
    const char* itsScopeSharedP = nullptr;
    const char* itsWholeScopeP = nullptr;
    std::int32_t itsNamesPerScope = 0;
};
ODBCNameLockForms ODBCNameLocks(int prmVendor);
// One setting a session gets at connect, and what to run instead when the
// server refuses it (an empty text: nothing, the error stands).
struct ODBCSessionSetting {
    DBQuery itsQuery;
    DBQuery itsFallback;
};

// A lock time-out of 2000 ms and, on PostgreSQL, the host's local time zone (by
// name; by its current offset where the server does not know the name) and,
// for the child that reserves IDs, commits that do not wait for the disk.
std::vector<ODBCSessionSetting> ODBCSessionSettings(int prmVendor, bool prmIsChild);

#endif
