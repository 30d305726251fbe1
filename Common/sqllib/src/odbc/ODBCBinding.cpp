/*
 * Looks up how a bound type is described to ODBC and works out the sizes to declare for it.
 * Callers fetch a binding by type code, then pass it with the value's length to the two size
 * functions.
 */
#include "ODBCBinding.h"

#include "SQLDateTime.h"

#include <algorithm>

namespace {

// "YYYY-MM-DD HH:MM:SS"
constexpr SQLULEN TIMESTAMP_COLUMN_SIZE = 19;
constexpr SQLLEN TIMESTAMP_LENGTH = SQLDateTime::ODBC_BUFFER_LENGTH;

// Indexed by the bound-type code.
constexpr ODBCBinding theBindings[] = {
    {SQL_C_CHAR, SQL_VARCHAR, true, 0, 0, ODBCBeside::Nothing},
    {SQL_C_SLONG, SQL_INTEGER, false, 0, 0, ODBCBeside::Nothing},
    {SQL_C_ULONG, SQL_INTEGER, false, 0, 0, ODBCBeside::Nothing},
    {SQL_C_DOUBLE, SQL_DOUBLE, false, 0, 0, ODBCBeside::Nothing},
    {SQL_C_TIMESTAMP, SQL_TIMESTAMP, false, TIMESTAMP_COLUMN_SIZE, TIMESTAMP_LENGTH, ODBCBeside::NullIndicator},
    {SQL_C_SLONG, SQL_INTEGER, false, 0, 0, ODBCBeside::NullIndicator},
    {SQL_C_SLONG, SQL_INTEGER, false, 0, 0, ODBCBeside::NullIndicator},
    {SQL_C_BINARY, SQL_LONGVARBINARY, true, 0, 0, ODBCBeside::Length},
    {SQL_C_TIMESTAMP, SQL_TIMESTAMP, false, TIMESTAMP_COLUMN_SIZE, TIMESTAMP_LENGTH, ODBCBeside::NullIndicator},
    {SQL_C_SLONG, SQL_FLOAT, false, 0, 0, ODBCBeside::Nothing},
};

// Checks only the number of rows, not their order: a new type needs its row at the index equal to
// its code.
static_assert(std::size(theBindings) == SQLBOUND_LONG + 1, "one binding per bound type");

// The buffer is 20 bytes: 19 characters and the terminator.
constexpr ODBCBinding theDateTextBinding = {SQL_C_CHAR, SQL_VARCHAR, false, TIMESTAMP_COLUMN_SIZE,
                                            TIMESTAMP_COLUMN_SIZE + 1, ODBCBeside::NullIndicator};

} // namespace

const ODBCBinding* ODBCBindingOf(SQLBoundType prmType)
{
    // A negative code would turn into a huge index, so the one comparison below rejects it too.
    const auto theCode = static_cast<std::size_t>(prmType);
    return theCode < std::size(theBindings) ? &theBindings[theCode] : nullptr;
}

const ODBCBinding& ODBCDateTextBinding() { return theDateTextBinding; }

SQLULEN ODBCColumnSize(const ODBCBinding& prmBinding, SQLLEN prmLength)
{
    // An empty text is declared 1 wide, since drivers may refuse a column size of 0.
    return prmBinding.itsSizedByValue ? static_cast<SQLULEN>(std::max<SQLLEN>(prmLength, 1)) : prmBinding.itsColumnSize;
}

SQLLEN ODBCBufferLength(const ODBCBinding& prmBinding, SQLLEN prmLength)
{
    return prmBinding.itsSizedByValue ? prmLength : prmBinding.itsBufferLength;
}
