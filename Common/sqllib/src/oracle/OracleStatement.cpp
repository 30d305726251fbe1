// The Oracle half of the statement operations. The Oracle client cannot be
// loaded in this build yet: a statement of the Oracle kind cannot open its
// cursor, and every operation that needs one fails with a clear error.
#include "OracleClient.h"
#include "SQLStatementOperations.h"

namespace {

template <class... Arguments>
[[noreturn]] void Refuse(Arguments&...)
{
    throw OracleNotAvailable();
}

SQLException LastError(const SQLStatement&, const char*) { return OracleNotAvailable(); }

int GetNativeError(const SQLStatement&) { return 0; }

// Nothing was opened: the open failed.
void CloseCursor(SQLStatement&) {}

// Oracle numbers its placeholders.
MCString Placeholder(const SQLStatement&, std::size_t prmNumber)
{
    return MCFormatString(":%zu", prmNumber);
}

void CloseResult(SQLStatement&) {}

bool FetchRows(SQLSelectStatement&, int&) { throw OracleNotAvailable(); }

bool Fetch(SQLSelectStatement&) { throw OracleNotAvailable(); }

MCString OuterJoin(const SQLSelectStatement&, const char*, const char*, const char*, const char*)
{
    throw OracleNotAvailable();
}

std::int32_t ExecuteMany(SQLStatement&, std::int32_t) { throw OracleNotAvailable(); }

MCString NowExpression(const SQLModifyStatement&) { return ORACLE_NOW; }

MCString TimeLiteral(const SQLModifyStatement&, std::time_t) { throw OracleNotAvailable(); }

} // namespace

const SQLStatementOperations theOracleStatementOperations = {
    LastError,
    GetNativeError,
    Refuse<SQLStatement>,
    CloseCursor,
    Refuse<SQLStatement>,
    Refuse<SQLStatement>,
    Placeholder,
    CloseResult,
    Refuse<SQLStatement>,
    Refuse<SQLSelectStatement>,
    Refuse<SQLSubSelectStatement>,
    Refuse<SQLInsertStatement>,
    Refuse<SQLUpdateStatement>,
    Refuse<SQLDeleteStatement>,
    Fetch,
    FetchRows,
    Refuse<SQLSelectStatement>,
    Refuse<SQLSelectStatement, std::vector<SQLColumnArray>>,
    OuterJoin,
    NowExpression,
    TimeLiteral,
    Refuse<SQLStatement, std::vector<SQLColumnArray>>,
    ExecuteMany,
};
