// The ODBC half of the statement operations: prepare, bind, execute and fetch
// on a statement handle of the connection, over the unixODBC driver manager.
#include "DatabaseConnection.h"
#include "ODBCCursor.h"
#include "ODBCDiagnostics.h"
#include "ODBCHandles.h"
#include "ODBCStatementText.h"
#include "ODBCVendor.h"

#include <sqlext.h>

#include <algorithm>

namespace {

int VendorOf(const SQLStatement& prmStatement) { return prmStatement.GetConnection()->GetVendor(); }

ODBCCursor& CursorOf(const SQLStatement& prmStatement)
{
    return static_cast<ODBCCursor&>(*SQLStatementBackEnd::Cursor(prmStatement));
}

// The message: the driver's text followed by its native code; the statement's
// detailed text goes to the SQL debug log.
SQLException LastError(const SQLStatement& prmStatement, const char* prmMessageP)
{
    const std::vector<ODBCDiagnostic> theRecords = ODBCReadDiagnostics(SQL_HANDLE_STMT, ODBCHandleOf(prmStatement));
    const ODBCDiagnostic theRecord = theRecords.empty() ? ODBCDiagnostic{} : theRecords.front();
    const MCString theMessage = prmMessageP != nullptr
                                    ? MCString(prmMessageP)
                                    : theRecord.itsMessage + MCFormatString("(Error: %d)", theRecord.itsNativeCode);
    MCString theDetailedText;
    prmStatement.GetText(theDetailedText, false);
    return SQLException(theMessage, theRecord.itsNativeCode, prmStatement.GetSQLText(), theDetailedText,
                        theRecord.itsState, VendorOf(prmStatement));
}

void Check(const SQLStatement& prmStatement, SQLRETURN prmResult)
{
    if (!ODBCSucceeded(prmResult))
        throw LastError(prmStatement, nullptr);
}

int GetNativeError(const SQLStatement& prmStatement)
{
    const std::vector<ODBCDiagnostic> theRecords = ODBCReadDiagnostics(SQL_HANDLE_STMT, ODBCHandleOf(prmStatement));
    return theRecords.empty() ? 0 : theRecords.front().itsNativeCode;
}

void SetAttribute(SQLHSTMT prmHandle, SQLINTEGER prmAttribute, SQLULEN prmValue)
{
    SQLSetStmtAttr(prmHandle, prmAttribute, reinterpret_cast<SQLPOINTER>(prmValue), SQL_IS_UINTEGER);
}

void OpenCursor(SQLStatement& prmStatement)
{
    DatabaseConnection& theConnection = *prmStatement.GetConnection();
    const SQLHDBC theConnectionHandle = ODBCHandlesOf(theConnection).itsConnection;
    SQLHSTMT theHandle = SQL_NULL_HSTMT;
    if (!ODBCSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, theConnectionHandle, &theHandle)))
        ODBCThrowError(SQL_HANDLE_DBC, theConnectionHandle, MCString(), theConnection.GetVendor());
    SQLStatementBackEnd::SetCursor(prmStatement, std::make_unique<ODBCCursor>(theHandle));
    SetAttribute(theHandle, SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_STATIC);
    SetAttribute(theHandle, SQL_ATTR_CONCURRENCY, SQL_CONCUR_READ_ONLY);
}

// The connection may have closed before the statement, taking its handles
// with it: the handle is freed only while the connection is still open.
bool IsConnectionOpen(const DatabaseConnection* prmConnectionP)
{
    for (std::size_t i = 0; i < DatabaseConnection::GetOpenConnectionCount(); ++i) {
        if (DatabaseConnection::GetOpenConnection(i) == prmConnectionP)
            return prmConnectionP->IsConnected();
    }
    return false;
}

void CloseCursor(SQLStatement& prmStatement)
{
    const SQLHSTMT theHandle = ODBCHandleOf(prmStatement);
    if (theHandle != SQL_NULL_HSTMT && IsConnectionOpen(prmStatement.GetConnection()))
        SQLFreeHandle(SQL_HANDLE_STMT, theHandle);
    SQLStatementBackEnd::SetCursor(prmStatement, nullptr);
}

void CloseResult(SQLStatement& prmStatement) { SQLFreeStmt(ODBCHandleOf(prmStatement), SQL_CLOSE); }

MCString Placeholder(const SQLStatement&, std::size_t) { return "?"; }

struct ODBCParameterTypes {
    SQLSMALLINT itsCType;
    SQLSMALLINT itsSQLType;
};

ODBCParameterTypes ParameterTypes(SQLBoundType prmType)
{
    switch (prmType) {
    case SQLBOUND_TEXT:
        return {SQL_C_CHAR, SQL_CHAR};
    case SQLBOUND_INT:
    case SQLBOUND_INTINDICATOR:
        return {SQL_C_SLONG, SQL_INTEGER};
    case SQLBOUND_ULONG:
        return {SQL_C_ULONG, SQL_INTEGER};
    case SQLBOUND_DOUBLE:
        return {SQL_C_DOUBLE, SQL_DOUBLE};
    case SQLBOUND_DATETIME:
    case SQLBOUND_TIME:
        return {SQL_C_TIMESTAMP, SQL_TIMESTAMP};
    case SQLBOUND_NULLABLELONG:
        return {SQL_C_LONG, SQL_INTEGER};
    case SQLBOUND_BINARY:
        return {SQL_C_BINARY, SQL_LONGVARBINARY};
    case SQLBOUND_LONG:
        return {SQL_C_LONG, SQL_FLOAT};
    }
    return {0, 0};
}

// Where the driver reads one parameter: its data, buffer length, column size
// and length or indicator.
struct ODBCParameterData {
    SQLPOINTER itsDataP;
    SQLLEN itsBufferLength = 0;
    SQLULEN itsColumnSize = 0;
    SQLLEN* itsIndicatorP = nullptr;
};

SQLDateTime* DateOf(const SQLBindVariable& prmParameter)
{
    return prmParameter.Type() == SQLBOUND_TIME ? prmParameter.TimeValue()
                                                : static_cast<SQLDateTime*>(prmParameter.Data());
}

ODBCParameterData ParameterData(const SQLBindVariable& prmParameter, SQLLEN& prmLength)
{
    switch (prmParameter.Type()) {
    case SQLBOUND_TEXT:
        return {prmParameter.Data(), prmParameter.Length(), static_cast<SQLULEN>(std::max(prmParameter.Length(), 1)),
                nullptr};
    case SQLBOUND_DATETIME:
    case SQLBOUND_TIME: {
        SQLDateTime* theDateP = DateOf(prmParameter);
        return {theDateP->Buffer(), SQLDateTime::ODBC_BUFFER_LENGTH, 19, theDateP->IndicatorP()};
    }
    case SQLBOUND_NULLABLELONG: {
        auto* theIDP = static_cast<SQLNullableLong*>(prmParameter.Data());
        return {theIDP->ValueP(), 0, 0, theIDP->IndicatorP()};
    }
    case SQLBOUND_INTINDICATOR: {
        auto* thePairP = static_cast<SQLIntWithIndicator*>(prmParameter.Data());
        return {&thePairP->itsValue, 0, 0, &thePairP->itsIndicator};
    }
    case SQLBOUND_BINARY:
        // A binary value is never read up to a terminator: its length travels beside it.
        prmLength = prmParameter.Length();
        return {prmParameter.Data(), prmParameter.Length(), static_cast<SQLULEN>(std::max(prmParameter.Length(), 1)),
                &prmLength};
    default:
        return {prmParameter.Data(), 0, 0, nullptr};
    }
}

bool IsDate(SQLBoundType prmType) { return prmType == SQLBOUND_DATETIME || prmType == SQLBOUND_TIME; }

void BindDateText(SQLStatement& prmStatement, const SQLBindVariable& prmParameter, SQLUSMALLINT prmNumber)
{
    ODBCDateText& theText = CursorOf(prmStatement).itsDateTexts.emplace_back();
    theText.itsDateP = DateOf(prmParameter);
    Check(prmStatement, SQLBindParameter(ODBCHandleOf(prmStatement), prmNumber, SQL_PARAM_INPUT, SQL_C_CHAR,
                                         SQL_VARCHAR, sizeof theText.itsText - 1, 0, theText.itsText,
                                         sizeof theText.itsText, &theText.itsIndicator));
}

void WriteDateText(const SQLDateTime& prmDate, char* prmTextP, SQLLEN& prmIndicator)
{
    MCStrNCopy(prmTextP, prmDate.Format("%Y-%m-%d %H:%M:%S"), ODBC_DATE_TEXT_WIDTH - 1);
    prmIndicator = prmDate.IsNull() ? SQL_NULL_DATA : SQL_NTS;
}

// Before each execution, as the dates themselves are refreshed.
void RefreshDateTexts(SQLStatement& prmStatement)
{
    for (ODBCDateText& theText : CursorOf(prmStatement).itsDateTexts)
        WriteDateText(*theText.itsDateP, theText.itsText, theText.itsIndicator);
}

void BindParameter(SQLStatement& prmStatement, const SQLBindVariable& prmParameter, SQLUSMALLINT prmNumber,
                   SQLLEN& prmLength)
{
    if (IsDate(prmParameter.Type()) && VendorOf(prmStatement) == SQLVENDOR_SQLITE) {
        BindDateText(prmStatement, prmParameter, prmNumber);
        return;
    }
    const SQLHSTMT theHandle = ODBCHandleOf(prmStatement);
    const ODBCParameterTypes theTypes = ParameterTypes(prmParameter.Type());
    if (theTypes.itsCType == 0)
        throw LastError(prmStatement, "Unknown type of a bound parameter.");
    const ODBCParameterData theData = ParameterData(prmParameter, prmLength);
    SQLRETURN theResult =
        SQLBindParameter(theHandle, prmNumber, SQL_PARAM_INPUT, theTypes.itsCType, theTypes.itsSQLType,
                         theData.itsColumnSize, 0, theData.itsDataP, theData.itsBufferLength, theData.itsIndicatorP);
    if (theResult != SQL_SUCCESS && prmParameter.Type() == SQLBOUND_ULONG)
        theResult = SQLBindParameter(theHandle, prmNumber, SQL_PARAM_INPUT, SQL_C_LONG, theTypes.itsSQLType, 0, 0,
                                     theData.itsDataP, 0, nullptr);
    if (theResult != SQL_SUCCESS)
        throw LastError(prmStatement, nullptr);
}

void BindDateTextArray(SQLStatement& prmStatement, const SQLColumnArray& prmArray, SQLUSMALLINT prmNumber)
{
    ODBCDateTextArray& theTexts = CursorOf(prmStatement).itsDateTextArrays.emplace_back();
    theTexts.itsDatesP = &prmArray;
    theTexts.itsTexts.assign(ODBCDateTextArray::TEXT_WIDTH * static_cast<std::size_t>(prmArray.Rows()), '\0');
    theTexts.itsIndicators.assign(static_cast<std::size_t>(prmArray.Rows()), SQL_NULL_DATA);
    Check(prmStatement, SQLBindParameter(ODBCHandleOf(prmStatement), prmNumber, SQL_PARAM_INPUT, SQL_C_CHAR,
                                         SQL_VARCHAR, ODBCDateTextArray::TEXT_WIDTH - 1, 0, theTexts.itsTexts.data(),
                                         ODBCDateTextArray::TEXT_WIDTH, theTexts.itsIndicators.data()));
}

// Before each execution of the first prmRows rows.
void RefreshDateTextArrays(SQLStatement& prmStatement, std::int32_t prmRows)
{
    for (ODBCDateTextArray& theTexts : CursorOf(prmStatement).itsDateTextArrays) {
        for (std::int32_t r = 0; r < prmRows; ++r)
            WriteDateText(theTexts.itsDatesP->DateAt(r), &theTexts.itsTexts[r * ODBCDateTextArray::TEXT_WIDTH],
                          theTexts.itsIndicators[r]);
    }
}

// The rows of one parameter: fixed-width elements, the indicators beside
// them where the value carries one (a binary value: its length).
void BindParameterArray(SQLStatement& prmStatement, SQLColumnArray& prmArray, SQLUSMALLINT prmNumber)
{
    const SQLBoundType theType = prmArray.Type();
    if (IsDate(theType) && VendorOf(prmStatement) == SQLVENDOR_SQLITE) {
        BindDateTextArray(prmStatement, prmArray, prmNumber);
        return;
    }
    const ODBCParameterTypes theTypes = ParameterTypes(theType);
    if (theTypes.itsCType == 0)
        throw LastError(prmStatement, "Unknown type of a bound parameter.");
    const bool theVariableWidth = theType == SQLBOUND_TEXT || theType == SQLBOUND_BINARY;
    const SQLULEN theColumnSize = theVariableWidth ? std::max(prmArray.ElementWidth(), 1) : IsDate(theType) ? 19 : 0;
    const SQLLEN theBufferLength = theVariableWidth || IsDate(theType) ? prmArray.ElementWidth() : 0;
    const bool theIndicated = theType != SQLBOUND_TEXT && theType != SQLBOUND_INT && theType != SQLBOUND_ULONG
                              && theType != SQLBOUND_DOUBLE && theType != SQLBOUND_LONG;
    Check(prmStatement, SQLBindParameter(ODBCHandleOf(prmStatement), prmNumber, SQL_PARAM_INPUT, theTypes.itsCType,
                                         theTypes.itsSQLType, theColumnSize, 0, prmArray.Values(), theBufferLength,
                                         theIndicated ? prmArray.Indicators() : nullptr));
}

void BindParameterArrays(SQLStatement& prmStatement, std::vector<SQLColumnArray>& prmArrays)
{
    CursorOf(prmStatement).itsDateTextArrays.clear();
    SQLUSMALLINT theNumber = 0;
    for (const std::size_t theIndex : prmStatement.GetParameterOrder())
        BindParameterArray(prmStatement, prmArrays.at(theIndex), ++theNumber);
}

// The parameter-set attributes of one many-row execution, back to a single
// row when it ends (after the diagnostics of a failure have been read).
class ODBCParameterSet {
public:
    ODBCParameterSet(SQLHSTMT prmHandle, std::int32_t prmRows)
        : itsHandle(prmHandle), itsStatuses(static_cast<std::size_t>(prmRows), SQL_PARAM_UNUSED)
    {
        SetAttribute(itsHandle, SQL_ATTR_PARAM_BIND_TYPE, SQL_PARAM_BIND_BY_COLUMN);
        SetAttribute(itsHandle, SQL_ATTR_PARAMSET_SIZE, static_cast<SQLULEN>(prmRows));
        SQLSetStmtAttr(itsHandle, SQL_ATTR_PARAM_STATUS_PTR, itsStatuses.data(), 0);
        SQLSetStmtAttr(itsHandle, SQL_ATTR_PARAMS_PROCESSED_PTR, &itsProcessed, 0);
    }
    ~ODBCParameterSet()
    {
        SQLSetStmtAttr(itsHandle, SQL_ATTR_PARAMS_PROCESSED_PTR, nullptr, 0);
        SQLSetStmtAttr(itsHandle, SQL_ATTR_PARAM_STATUS_PTR, nullptr, 0);
        SetAttribute(itsHandle, SQL_ATTR_PARAMSET_SIZE, 1);
    }
    ODBCParameterSet(const ODBCParameterSet&) = delete;
    ODBCParameterSet& operator=(const ODBCParameterSet&) = delete;

    bool AnyRowFailed() const
    {
        return std::any_of(itsStatuses.begin(), itsStatuses.end(),
                           [](SQLUSMALLINT prmStatus) { return prmStatus == SQL_PARAM_ERROR; });
    }
    // SQLite's driver leaves the statuses unset and counts the rows it processed.
    std::int32_t RowsDone() const
    {
        if (std::all_of(itsStatuses.begin(), itsStatuses.end(),
                        [](SQLUSMALLINT prmStatus) { return prmStatus == SQL_PARAM_UNUSED; }))
            return static_cast<std::int32_t>(itsProcessed);
        return static_cast<std::int32_t>(std::count_if(itsStatuses.begin(), itsStatuses.end(), [](SQLUSMALLINT prmStatus) {
            return prmStatus == SQL_PARAM_SUCCESS || prmStatus == SQL_PARAM_SUCCESS_WITH_INFO;
        }));
    }

private:
    SQLHSTMT itsHandle;
    std::vector<SQLUSMALLINT> itsStatuses;
    SQLULEN itsProcessed = 0;
};

// One execution for prmRows rows of the bound arrays. A row that the driver
// refuses raises, even when the others went in; the result is the rows the
// driver reports done.
std::int32_t ExecuteMany(SQLStatement& prmStatement, std::int32_t prmRows)
{
    if (!prmStatement.IsBuilt())
        prmStatement.BuildText();
    const SQLHSTMT theHandle = ODBCHandleOf(prmStatement);
    SQLFreeStmt(theHandle, SQL_CLOSE);
    RefreshDateTextArrays(prmStatement, prmRows);
    const ODBCParameterSet theSet(theHandle, prmRows);
    const SQLRETURN theResult = SQLExecute(theHandle);
    if (theResult != SQL_NO_DATA)
        Check(prmStatement, theResult);
    if (theSet.AnyRowFailed())
        throw LastError(prmStatement, nullptr);
    return theSet.RowsDone();
}

void Bind(SQLStatement& prmStatement)
{
    const std::vector<SQLBindVariable>& theParameters = prmStatement.GetParameters();
    std::vector<SQLLEN>& theLengths = CursorOf(prmStatement).itsParameterLengths;
    theLengths.assign(theParameters.size(), 0);
    CursorOf(prmStatement).itsDateTexts.clear();
    SQLUSMALLINT theNumber = 0;
    for (const std::size_t theIndex : prmStatement.GetParameterOrder())
        BindParameter(prmStatement, theParameters[theIndex], ++theNumber, theLengths[theIndex]);
}

void PrepareAndBind(SQLStatement& prmStatement)
{
    if (prmStatement.GetParameters().empty())
        return;
    const SQLHSTMT theHandle = ODBCHandleOf(prmStatement);
    SQLFreeStmt(theHandle, SQL_CLOSE);
    Check(prmStatement, SQLPrepare(theHandle, ODBCText(prmStatement.GetSQLText()), SQL_NTS));
    prmStatement.Bind();
}

// The text of the statement's kind becomes its SQL text; a statement with
// parameters is prepared and bound.
void SetBuiltText(SQLStatement& prmStatement, const MCString& prmText)
{
    SQLStatementBackEnd::SQLText(prmStatement) = prmText;
    SQLStatementBackEnd::SetBuilt(prmStatement, true);
    PrepareAndBind(prmStatement);
}

void BuildPlainText(SQLStatement& prmStatement)
{
    SetBuiltText(prmStatement, ODBCVendorText(prmStatement.GetSQLText(), VendorOf(prmStatement)));
}

void BuildSelectText(SQLSelectStatement& prmSelect)
{
    const int theVendor = VendorOf(prmSelect);
    if (theVendor == SQLVENDOR_SQLSERVER && ODBCSelectLocksRows(prmSelect, theVendor))
        ODBCUseLockingCursor(ODBCHandleOf(prmSelect));
    SetBuiltText(prmSelect, ODBCSelectText(prmSelect, theVendor));
    prmSelect.BindColumns();
}

void BuildSubSelectText(SQLSubSelectStatement& prmSubSelect)
{
    SQLStatementBackEnd::SQLText(prmSubSelect) = ODBCSubSelectText(
        prmSubSelect, VendorOf(prmSubSelect), prmSubSelect.GetConnection()->GetDummyTableName());
    SQLStatementBackEnd::SetBuilt(prmSubSelect, true);
}

void BuildInsertText(SQLInsertStatement& prmInsert)
{
    SetBuiltText(prmInsert, ODBCInsertText(prmInsert, VendorOf(prmInsert)));
}

void BuildUpdateText(SQLUpdateStatement& prmUpdate)
{
    SetBuiltText(prmUpdate, ODBCUpdateText(prmUpdate, VendorOf(prmUpdate)));
}

void BuildDeleteText(SQLDeleteStatement& prmDelete)
{
    SetBuiltText(prmDelete, ODBCDeleteText(prmDelete, VendorOf(prmDelete)));
}

void Execute(SQLStatement& prmStatement)
{
    if (!prmStatement.IsBuilt())
        prmStatement.BuildText();
    const SQLHSTMT theHandle = ODBCHandleOf(prmStatement);
    // A result still open from an earlier execution would refuse the new one.
    SQLFreeStmt(theHandle, SQL_CLOSE);
    SQLRETURN theResult = SQL_SUCCESS;
    if (prmStatement.GetParameters().empty()) {
        const MCString& theText = prmStatement.GetSQLText();
        theResult = SQLExecDirect(theHandle, ODBCText(theText), static_cast<SQLINTEGER>(theText.Len()));
    } else {
        SQLRefreshTimeParameters(SQLStatementBackEnd::Parameters(prmStatement));
        RefreshDateTexts(prmStatement);
        theResult = SQLExecute(theHandle);
    }
    if (theResult != SQL_NO_DATA)
        Check(prmStatement, theResult);
}

struct ODBCColumnData {
    SQLSMALLINT itsCType;
    SQLPOINTER itsDataP;
    SQLLEN itsBufferLength;
};

ODBCColumnData ColumnData(const SQLBoundColumn& prmColumn)
{
    switch (prmColumn.Type()) {
    case SQLBOUND_TEXT:
        return {SQL_C_CHAR, prmColumn.Output(), prmColumn.Size()};
    case SQLBOUND_INT:
        return {SQL_C_SLONG, prmColumn.Output(), 0};
    case SQLBOUND_INTINDICATOR:
        return {SQL_C_SLONG, &static_cast<SQLIntWithIndicator*>(prmColumn.Output())->itsValue, 0};
    case SQLBOUND_ULONG:
        return {SQL_C_ULONG, prmColumn.Output(), 0};
    case SQLBOUND_DOUBLE:
        return {SQL_C_DOUBLE, prmColumn.Output(), 0};
    case SQLBOUND_DATETIME:
        return {SQL_C_TIMESTAMP, static_cast<SQLDateTime*>(prmColumn.Output())->Buffer(),
                SQLDateTime::ODBC_BUFFER_LENGTH};
    case SQLBOUND_NULLABLELONG:
        return {SQL_C_LONG, static_cast<SQLNullableLong*>(prmColumn.Output())->ValueP(), 0};
    case SQLBOUND_LONG:
        return {SQL_C_LONG, prmColumn.Output(), 0};
    case SQLBOUND_BINARY:
        return {SQL_C_BINARY, prmColumn.Output(), prmColumn.Size()};
    default:
        return {0, nullptr, 0};
    }
}

void BindColumns(SQLSelectStatement& prmSelect)
{
    const SQLHSTMT theHandle = ODBCHandleOf(prmSelect);
    SQLUSMALLINT theNumber = 0;
    for (SQLBoundColumn& theColumn : SQLStatementBackEnd::ResultColumns(prmSelect)) {
        const ODBCColumnData theData = ColumnData(theColumn);
        if (theData.itsCType == 0)
            throw LastError(prmSelect, "Unknown type of a bound column.");
        Check(prmSelect, SQLBindCol(theHandle, ++theNumber, theData.itsCType, theData.itsDataP,
                                    theData.itsBufferLength, theColumn.IndicatorP()));
    }
}

// Each column into its array; a binary column has none and stays unbound.
void BindColumnArrays(SQLSelectStatement& prmSelect, std::vector<SQLColumnArray>& prmArrays)
{
    const std::vector<SQLBoundColumn>& theColumns = prmSelect.GetResultColumns();
    for (std::size_t i = 0; i < theColumns.size(); ++i) {
        SQLColumnArray& theArray = prmArrays.at(i);
        if (theArray.ElementWidth() == 0)
            continue;
        const ODBCColumnData theData = ColumnData(theColumns[i]);
        if (theData.itsCType == 0)
            throw LastError(prmSelect, "Unknown type of a bound column.");
        Check(prmSelect, SQLBindCol(ODBCHandleOf(prmSelect), static_cast<SQLUSMALLINT>(i + 1), theData.itsCType,
                                    theArray.Values(), theArray.ElementWidth(), theArray.Indicators()));
    }
}

bool Fetch(SQLSelectStatement& prmSelect)
{
    const SQLRETURN theResult = SQLFetch(ODBCHandleOf(prmSelect));
    if (theResult != SQL_NO_DATA)
        Check(prmSelect, theResult);
    const bool theRowFetched = theResult != SQL_NO_DATA;
    SQLConvertFetchedColumns(SQLStatementBackEnd::ResultColumns(prmSelect), theRowFetched);
    return theRowFetched;
}

// prmCount rows into the column arrays bound by the array cursor; no
// conversion (the array cursor copies the rows).
bool FetchRows(SQLSelectStatement& prmSelect, int& prmCount)
{
    const SQLHSTMT theHandle = ODBCHandleOf(prmSelect);
    SQLULEN theFetched = 0;
    SetAttribute(theHandle, SQL_ATTR_ROW_BIND_TYPE, SQL_BIND_BY_COLUMN);
    SetAttribute(theHandle, SQL_ATTR_ROW_ARRAY_SIZE, static_cast<SQLULEN>(prmCount));
    SQLSetStmtAttr(theHandle, SQL_ATTR_ROWS_FETCHED_PTR, &theFetched, 0);
    const SQLRETURN theResult = SQLFetchScroll(theHandle, SQL_FETCH_NEXT, 0);
    SQLSetStmtAttr(theHandle, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    if (theResult == SQL_NO_DATA) {
        prmCount = 0;
        return false;
    }
    Check(prmSelect, theResult);
    prmCount = static_cast<int>(theFetched);
    return true;
}

MCString OuterJoin(const SQLSelectStatement& prmSelect, const char* prmTable1P, const char* prmTable2P,
                   const char* prmColumn1P, const char* prmColumn2P)
{
    return ODBCOuterJoinText(VendorOf(prmSelect), prmTable1P, prmTable2P, prmColumn1P, prmColumn2P);
}

MCString NowExpression(const SQLModifyStatement& prmStatement)
{
    return ODBCCurrentTimeExpression(VendorOf(prmStatement));
}

MCString TimeLiteral(const SQLModifyStatement&, std::time_t prmTime)
{
    SQLDateTime theDate;
    theDate.SetTime(prmTime);
    return theDate.GetLiteral();
}

} // namespace

SQLHSTMT ODBCHandleOf(const SQLStatement& prmStatement)
{
    const auto* theCursorP = static_cast<const ODBCCursor*>(SQLStatementBackEnd::Cursor(prmStatement));
    return theCursorP != nullptr ? theCursorP->itsHandle : SQL_NULL_HSTMT;
}

void ODBCUseLockingCursor(SQLHSTMT prmHandle)
{
    SetAttribute(prmHandle, SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_KEYSET_DRIVEN);
    SetAttribute(prmHandle, SQL_ATTR_CONCURRENCY, SQL_CONCUR_LOCK);
}

const SQLStatementOperations theODBCStatementOperations = {
    LastError,
    GetNativeError,
    OpenCursor,
    CloseCursor,
    Execute,
    Bind,
    Placeholder,
    CloseResult,
    BuildPlainText,
    BuildSelectText,
    BuildSubSelectText,
    BuildInsertText,
    BuildUpdateText,
    BuildDeleteText,
    Fetch,
    FetchRows,
    BindColumns,
    BindColumnArrays,
    OuterJoin,
    NowExpression,
    TimeLiteral,
    BindParameterArrays,
    ExecuteMany,
};
