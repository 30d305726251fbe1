// The ODBC environment and connection handles of one connection.
#ifndef ODBCHANDLES_H
#define ODBCHANDLES_H

#include "DBConnectionOperations.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

static_assert(std::is_same_v<SQLLEN, SQLIndicator>, "indicators must have the driver manager's width");

class ODBCPreparedQuery;

class ODBCHandleBlock : public DBHandleBlock {
public:
    ODBCHandleBlock();
    ~ODBCHandleBlock() override;
    ODBCHandleBlock(const ODBCHandleBlock&) = delete;
    ODBCHandleBlock& operator=(const ODBCHandleBlock&) = delete;

    SQLHENV itsEnvironment = SQL_NULL_HENV;
    SQLHDBC itsConnection = SQL_NULL_HDBC;
    // The driver's connection is open (it may be, before the connect is done).
    bool itsDriverConnected = false;
    // SQLite: the open transaction has written, and so holds the write lock.
    bool itsWriting = false;
    // The database has the function that locks a name and reads its rows in
    // one call; asked once, at the first such read.
    std::optional<bool> itsHasRowsUnderNameLock;
    // The names locked each on its own since the names were last released, by scope.
    std::map<std::string, std::int32_t> itsNameLocksByScope;
    // The library's statements prepared once for the connection, by text.
    std::map<std::string, std::unique_ptr<ODBCPreparedQuery>> itsKeptQueries;
};

// A text as the driver manager takes it; the driver only reads it.
inline SQLCHAR* ODBCText(const char* prmTextP) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(prmTextP)); }

// The handles of a connection; a block without handles when none was made.
ODBCHandleBlock& ODBCHandlesOf(DatabaseConnection& prmConnection);

#endif
