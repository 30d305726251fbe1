#include "SQLNullIndicator.h"

namespace {

// Set by the select statements as they bind; single host thread.
int theIndicatorKind = SQLDBMS_ORACLE;

bool IsKnownKind() { return theIndicatorKind == SQLDBMS_ORACLE || theIndicatorKind == SQLDBMS_ODBC; }

} // namespace

void SQLSetNullIndicator(SQLIndicator& prmIndicator)
{
    if (IsKnownKind())
        prmIndicator = -1;
}

void SQLSetNotNullIndicator(SQLIndicator& prmIndicator)
{
    if (IsKnownKind())
        prmIndicator = 0;
}

bool SQLIsNullIndicator(const SQLIndicator& prmIndicator)
{
    switch (theIndicatorKind) {
    case SQLDBMS_ORACLE:
        // Oracle writes a 16-bit indicator into the low half of the word.
        return static_cast<std::int16_t>(prmIndicator & 0xFFFF) < 0 || prmIndicator < 0;
    case SQLDBMS_ODBC:
        return prmIndicator == -1;
    default:
        return false;
    }
}

void SQLSetIndicatorKind(int prmDBMSIndex) { theIndicatorKind = prmDBMSIndex; }
