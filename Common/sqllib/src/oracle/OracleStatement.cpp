// The Oracle half of the statement operations. The Oracle client cannot be
// loaded in this build yet: a statement of the Oracle kind cannot open its
// cursor, and every operation that needs one fails with a clear error.
#include "OracleClient.h"
#include "SQLStatementOperations.h"

namespace {

template <class Result, class... Arguments>
[[noreturn]] Result Refuse(Arguments...)
{
    throw OracleNotAvailable();
}

DBDiagnostic LastError(const SQLStatement&, const char* prmMessageP)
{
    const SQLException theError = OracleNotAvailable();
    return DBDiagnostic{prmMessageP != nullptr ? MCString(prmMessageP) : theError.GetMessage(), 0, MCString()};
}

int GetNativeError(const SQLStatement&) { return 0; }

// Nothing was opened: the open failed.
void CloseCursor(SQLStatement&) {}

void CloseResult(SQLStatement&) {}

// Oracle numbers its placeholders.
MCString Placeholder(const SQLStatement&, std::size_t prmNumber) { return MCFormatString(":%zu", prmNumber); }

MCString NowExpression(const SQLModifyStatement&) { return ORACLE_NOW; }

} // namespace

const SQLStatementOperations theOracleStatementOperations = {
    .OpenCursor = Refuse<void, SQLStatement&>,
    .CloseCursor = CloseCursor,
    .CloseResult = CloseResult,
    .LastError = LastError,
    .GetNativeError = GetNativeError,
    .Placeholder = Placeholder,
    .PlainText = Refuse<MCString, const SQLStatement&>,
    .SelectText = Refuse<MCString, const SQLSelectStatement&>,
    .SubSelectText = Refuse<MCString, const SQLSelectStatement&>,
    .InsertText = Refuse<MCString, const SQLInsertStatement&>,
    .UpdateText = Refuse<MCString, const SQLUpdateStatement&>,
    .DeleteText = Refuse<MCString, const SQLDeleteStatement&>,
    .OuterJoin = Refuse<MCString, const SQLSelectStatement&, const char*, const char*, const char*, const char*>,
    .NowExpression = NowExpression,
    .TimeLiteral = Refuse<MCString, const SQLModifyStatement&, std::time_t>,
    .UseCursor = Refuse<void, SQLStatement&, SQLCursorKind>,
    .Prepare = Refuse<bool, SQLStatement&>,
    .BindParameters = Refuse<bool, SQLStatement&>,
    .BindParameterArrays = Refuse<bool, SQLStatement&, std::vector<SQLColumnArray>&>,
    .BindColumns = Refuse<bool, SQLSelectStatement&>,
    .BindColumnArrays = Refuse<bool, SQLSelectStatement&, std::vector<SQLColumnArray>&>,
    .ExecuteDirect = Refuse<DBStep, SQLStatement&>,
    .ExecutePrepared = Refuse<DBStep, SQLStatement&>,
    .ExecuteMany = Refuse<DBStep, SQLStatement&, std::int32_t, std::int32_t&>,
    .Fetch = Refuse<DBStep, SQLSelectStatement&>,
    .FetchRows = Refuse<DBStep, SQLSelectStatement&, int&>,
};
