// How each bound type of the library travels through ODBC: the one table
// behind parameters, parameter arrays, result columns, column arrays and the
// library's own queries.
#ifndef ODBCBINDING_H
#define ODBCBINDING_H

#include "SQLBoundValues.h"

#include <sql.h>
#include <sqlext.h>

// What the driver reads beside a parameter: nothing (a number, or a text up to
// its terminator), the value's own null indicator, or its length (a binary
// value is never read up to a terminator).
enum class ODBCBeside { Nothing, NullIndicator, Length };

struct ODBCBinding {
    SQLSMALLINT itsCType;
    SQLSMALLINT itsSQLType;
    // Text and binary: the value's length gives the column size and the buffer length.
    bool itsSizedByValue;
    SQLULEN itsColumnSize;
    SQLLEN itsBufferLength;
    ODBCBeside itsBeside;
};

// Null for a code outside the library's types.
const ODBCBinding* ODBCBindingOf(SQLBoundType prmType);
// A date sent as the text "YYYY-MM-DD HH:MM:SS" (SQLite keeps dates as text).
const ODBCBinding& ODBCDateTextBinding();

// The parameter's column size and buffer length, for a value of prmLength bytes.
SQLULEN ODBCColumnSize(const ODBCBinding& prmBinding, SQLLEN prmLength);
SQLLEN ODBCBufferLength(const ODBCBinding& prmBinding, SQLLEN prmLength);

#endif
