// The cursor of an ODBC statement: its statement handle, and the lengths that
// the driver reads beside binary parameters.
#ifndef ODBCCURSOR_H
#define ODBCCURSOR_H

#include "SQLStatementOperations.h"

#include <sql.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// "YYYY-MM-DD HH:MM:SS" and its terminator.
constexpr std::size_t ODBC_DATE_TEXT_WIDTH = 20;

// A date parameter sent as text "YYYY-MM-DD HH:MM:SS": SQLite keeps dates as
// text, and its driver would add a fraction that no literal of the library
// has, so that equal dates would compare unequal.
struct ODBCDateText {
    const SQLDateTime* itsDateP;
    char itsText[ODBC_DATE_TEXT_WIDTH] = {};
    SQLLEN itsIndicator = SQL_NULL_DATA;
};

// The same for the rows of a date parameter array.
struct ODBCDateTextArray {
    static constexpr std::size_t TEXT_WIDTH = ODBC_DATE_TEXT_WIDTH;
    const SQLColumnArray* itsDatesP;
    std::vector<char> itsTexts;
    std::vector<SQLLEN> itsIndicators;
};

struct ODBCBinding;

// A parameter array as bound: where its rows lie, so that each row's element
// can be bound as a parameter of its own.
struct ODBCArrayParameter {
    const ODBCBinding* itsBindingP;
    SQLPOINTER itsValuesP;
    SQLLEN itsElementWidth;
    SQLLEN* itsBesideP;
};

class ODBCCursor : public DBCursor {
public:
    explicit ODBCCursor(SQLHSTMT prmHandle) : itsHandle(prmHandle) {}

    SQLHSTMT itsHandle;
    // Unset until the first build.
    std::optional<SQLCursorKind> itsKind;
    // The error of a step whose diagnostics would not outlive it.
    std::optional<DBDiagnostic> itsKeptError;
    std::vector<SQLLEN> itsParameterLengths;
    // A deque: the driver keeps the addresses.
    std::deque<ODBCDateText> itsDateTexts;
    std::deque<ODBCDateTextArray> itsDateTextArrays;
    // The parameter arrays in parameter order, and the rows of the arrays
    // that the prepared text takes as parameters: from the first one, as
    // many (1: the statement's own text, the arrays bound whole).
    std::vector<ODBCArrayParameter> itsArrayParameters;
    std::int32_t itsFirstRowInText = 0;
    std::int32_t itsRowsInText = 1;
};

// The statement's handle; SQL_NULL_HSTMT when it has none.
SQLHSTMT ODBCHandleOf(const SQLStatement& prmStatement);
// SQL Server: the cursor that holds update locks on the rows it reads.
void ODBCUseLockingCursor(SQLHSTMT prmHandle);

#endif
