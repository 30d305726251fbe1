// The vocabulary that the SQL library and its back ends share.
#ifndef SQLTYPES_H
#define SQLTYPES_H

#include <cstdint>

// A null indicator or a length handed to the database beside a value. It has
// the width of the ODBC driver manager's SQLLEN (8 bytes here), so drivers
// write it directly; the ODBC back end checks that the two agree.
using SQLIndicator = std::int64_t;

// The database kind of a connection, statement or value: the index of its
// entries in the operation tables.
constexpr int SQLDBMS_ORACLE = 0;
constexpr int SQLDBMS_ODBC = 1;

// The vendor behind a connection, set by the back end's connect.
constexpr int SQLVENDOR_ORACLE = 0;
constexpr int SQLVENDOR_SQLSERVER = 1;
constexpr int SQLVENDOR_INFORMIX = 2;
constexpr int SQLVENDOR_POSTGRESQL = 3;
constexpr int SQLVENDOR_SQLITE = 4;
constexpr int SQLVENDOR_UNKNOWN = -1;

#endif
