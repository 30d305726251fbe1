// An Oracle error as the stand-in client reports it: the Oracle error number and
// the text that oerhms gives for it.
#ifndef STANDINERROR_H
#define STANDINERROR_H

#include <sqlite3.h>

#include <string>

// What a statement was doing when SQLite failed: it decides between Oracle codes
// that SQLite does not tell apart.
enum class StandInWork { Query, Insert, Update, Delete, Lock, LockNoWait, Other };

struct StandInError {
    int itsCode = 0;
    std::string itsText; // without the "ORA-nnnnn: " prefix

    bool IsError() const { return itsCode != 0; }

    // The error of a failed SQLite call on the connection.
    static StandInError FromSQLite(sqlite3* prmDatabaseP, int prmResult, StandInWork prmWork);
    // An error of the stand-in itself with Oracle's own text for the code.
    static StandInError Of(int prmCode, const std::string& prmDetail = std::string());
    // Oracle's text for a code, for oerhms when the code is not the last error.
    static std::string TextOf(int prmCode);
};

#endif
