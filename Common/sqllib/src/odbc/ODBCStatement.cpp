// The ODBC half of the statement operations: prepare, bind, execute and fetch
// on a statement handle of the connection, over the unixODBC driver manager.
#include "DatabaseConnection.h"
#include "ODBCBinding.h"
#include "ODBCCursor.h"
#include "ODBCDiagnostics.h"
#include "ODBCHandles.h"
#include "ODBCStatementText.h"
#include "ODBCVendor.h"
#include "ODBCWriteLock.h"
#include "SQLInsertStatement.h"
#include "SQLValueSlot.h"

#include <sqlext.h>

#include <algorithm>

namespace {

int VendorOf(const SQLStatement& prmStatement) { return prmStatement.GetConnection()->GetVendor(); }

// The parameters of one insert of many rows on SQLite: the limit of its
// releases before 3.32. The driver grows its parameter table one parameter
// at a time, which costs the square of their number beyond a few thousand.
constexpr std::size_t ODBC_SQLITE_MAX_PARAMETERS = 999;

ODBCCursor& CursorOf(const SQLStatement& prmStatement)
{
    return static_cast<ODBCCursor&>(*SQLStatementBackEnd::Cursor(prmStatement));
}

void BeforeExecute(const SQLStatement& prmStatement)
{
    ODBCBeforeStatement(*prmStatement.GetConnection(), prmStatement.GetSQLText(),
                        CursorOf(prmStatement).itsKind == SQLCursorKind::LockedRows);
}

// The driver's first diagnostic record, its text followed by its native code.
DBDiagnostic ReadError(const SQLStatement& prmStatement)
{
    const std::vector<ODBCDiagnostic> theRecords = ODBCReadDiagnostics(SQL_HANDLE_STMT, ODBCHandleOf(prmStatement));
    const ODBCDiagnostic theRecord = theRecords.empty() ? ODBCDiagnostic{} : theRecords.front();
    return DBDiagnostic{theRecord.itsMessage + MCFormatString("(Error: %d)", theRecord.itsNativeCode),
                        theRecord.itsNativeCode, theRecord.itsState};
}

// The error a step kept, or the one still on the handle.
DBDiagnostic LastError(const SQLStatement& prmStatement, const char* prmMessageP)
{
    std::optional<DBDiagnostic>& theKeptP = CursorOf(prmStatement).itsKeptError;
    DBDiagnostic theError = theKeptP ? *theKeptP : ReadError(prmStatement);
    theKeptP.reset();
    if (prmMessageP != nullptr)
        theError.itsMessage = prmMessageP;
    return theError;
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
}

// Set before the text is prepared or sent, and only when it changes.
void UseCursor(SQLStatement& prmStatement, SQLCursorKind prmKind)
{
    ODBCCursor& theCursor = CursorOf(prmStatement);
    if (theCursor.itsKind == prmKind)
        return;
    theCursor.itsKind = prmKind;
    if (prmKind == SQLCursorKind::LockedRows && VendorOf(prmStatement) == SQLVENDOR_SQLSERVER) {
        ODBCUseLockingCursor(theCursor.itsHandle);
        return;
    }
    SetAttribute(theCursor.itsHandle, SQL_ATTR_CURSOR_TYPE,
                 prmKind == SQLCursorKind::NoRows ? SQL_CURSOR_FORWARD_ONLY : SQL_CURSOR_STATIC);
    SetAttribute(theCursor.itsHandle, SQL_ATTR_CONCURRENCY, SQL_CONCUR_READ_ONLY);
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

bool IsDate(SQLBoundType prmType) { return prmType == SQLBOUND_DATETIME || prmType == SQLBOUND_TIME; }

bool SendsDatesAsText(const SQLStatement& prmStatement) { return VendorOf(prmStatement) == SQLVENDOR_SQLITE; }

SQLLEN* BesideOf(const ODBCBinding& prmBinding, SQLLEN* prmIndicatorP, SQLLEN* prmLengthP)
{
    switch (prmBinding.itsBeside) {
    case ODBCBeside::NullIndicator:
        return prmIndicatorP;
    case ODBCBeside::Length:
        return prmLengthP;
    default:
        return nullptr;
    }
}

SQLRETURN BindOne(SQLStatement& prmStatement, SQLUSMALLINT prmNumber, const ODBCBinding& prmBinding,
                  SQLSMALLINT prmCType, SQLPOINTER prmDataP, SQLLEN prmLength, SQLLEN* prmBesideP)
{
    return SQLBindParameter(ODBCHandleOf(prmStatement), prmNumber, SQL_PARAM_INPUT, prmCType, prmBinding.itsSQLType,
                            ODBCColumnSize(prmBinding, prmLength), 0, prmDataP,
                            ODBCBufferLength(prmBinding, prmLength), prmBesideP);
}

bool BindDateText(SQLStatement& prmStatement, const SQLBindVariable& prmParameter, SQLUSMALLINT prmNumber)
{
    ODBCDateText& theText = CursorOf(prmStatement).itsDateTexts.emplace_back();
    theText.itsDateP = prmParameter.Type() == SQLBOUND_TIME ? prmParameter.TimeValue()
                                                            : static_cast<SQLDateTime*>(prmParameter.Data());
    const ODBCBinding& theBinding = ODBCDateTextBinding();
    return ODBCSucceeded(BindOne(prmStatement, prmNumber, theBinding, theBinding.itsCType, theText.itsText, 0,
                                 &theText.itsIndicator));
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

// An unsigned value that the driver refuses as such goes as a signed one.
bool BindParameter(SQLStatement& prmStatement, const SQLBindVariable& prmParameter, SQLUSMALLINT prmNumber,
                   SQLLEN& prmLength)
{
    if (IsDate(prmParameter.Type()) && SendsDatesAsText(prmStatement))
        return BindDateText(prmStatement, prmParameter, prmNumber);
    const ODBCBinding* theBindingP = ODBCBindingOf(prmParameter.Type());
    if (theBindingP == nullptr)
        return false;
    const SQLValueSlot theSlot = SQLSlotOfParameter(prmParameter);
    prmLength = prmParameter.Length();
    SQLLEN* theBesideP = BesideOf(*theBindingP, theSlot.itsIndicatorP, &prmLength);
    SQLRETURN theResult =
        BindOne(prmStatement, prmNumber, *theBindingP, theBindingP->itsCType, theSlot.itsDataP, prmLength, theBesideP);
    if (!ODBCSucceeded(theResult) && prmParameter.Type() == SQLBOUND_ULONG)
        theResult = BindOne(prmStatement, prmNumber, *theBindingP, SQL_C_SLONG, theSlot.itsDataP, prmLength, theBesideP);
    return ODBCSucceeded(theResult);
}

// The element of row prmRow of the array as one parameter; row 0 binds the
// whole array, for an execution of many rows.
bool BindArrayRow(SQLStatement& prmStatement, const ODBCArrayParameter& prmArray, std::int32_t prmRow,
                  SQLUSMALLINT prmNumber)
{
    auto* const theValuesP = static_cast<char*>(prmArray.itsValuesP) + prmRow * prmArray.itsElementWidth;
    SQLLEN* const theBesideP = prmArray.itsBesideP != nullptr ? prmArray.itsBesideP + prmRow : nullptr;
    const ODBCBinding& theBinding = *prmArray.itsBindingP;
    return ODBCSucceeded(BindOne(prmStatement, prmNumber, theBinding, theBinding.itsCType, theValuesP,
                                 prmArray.itsElementWidth, theBesideP));
}

bool BindArray(SQLStatement& prmStatement, const ODBCArrayParameter& prmArray, SQLUSMALLINT prmNumber)
{
    CursorOf(prmStatement).itsArrayParameters.push_back(prmArray);
    return BindArrayRow(prmStatement, prmArray, 0, prmNumber);
}

bool BindDateTextArray(SQLStatement& prmStatement, const SQLColumnArray& prmArray, SQLUSMALLINT prmNumber)
{
    ODBCDateTextArray& theTexts = CursorOf(prmStatement).itsDateTextArrays.emplace_back();
    theTexts.itsDatesP = &prmArray;
    theTexts.itsTexts.assign(ODBCDateTextArray::TEXT_WIDTH * static_cast<std::size_t>(prmArray.Rows()), '\0');
    theTexts.itsIndicators.assign(static_cast<std::size_t>(prmArray.Rows()), SQL_NULL_DATA);
    return BindArray(prmStatement,
                     ODBCArrayParameter{&ODBCDateTextBinding(), theTexts.itsTexts.data(), ODBCDateTextArray::TEXT_WIDTH,
                                        theTexts.itsIndicators.data()},
                     prmNumber);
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

// The rows of one parameter: fixed-width elements, the indicators beside them
// where the value carries one (a binary value: its lengths).
bool BindParameterArray(SQLStatement& prmStatement, SQLColumnArray& prmArray, SQLUSMALLINT prmNumber)
{
    if (IsDate(prmArray.Type()) && SendsDatesAsText(prmStatement))
        return BindDateTextArray(prmStatement, prmArray, prmNumber);
    const ODBCBinding* theBindingP = ODBCBindingOf(prmArray.Type());
    if (theBindingP == nullptr)
        return false;
    return BindArray(prmStatement,
                     ODBCArrayParameter{theBindingP, prmArray.Values(), prmArray.ElementWidth(),
                                        BesideOf(*theBindingP, prmArray.Indicators(), prmArray.Indicators())},
                     prmNumber);
}

bool BindParameterArrays(SQLStatement& prmStatement, std::vector<SQLColumnArray>& prmArrays)
{
    ODBCCursor& theCursor = CursorOf(prmStatement);
    theCursor.itsDateTextArrays.clear();
    theCursor.itsArrayParameters.clear();
    theCursor.itsFirstRowInText = 0;
    theCursor.itsRowsInText = 1;
    SQLUSMALLINT theNumber = 0;
    for (const std::size_t theIndex : prmStatement.GetParameterOrder()) {
        if (!BindParameterArray(prmStatement, prmArrays.at(theIndex), ++theNumber))
            return false;
    }
    return true;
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
    // The row the driver marks as refused; SQLite's driver marks none, stops
    // at it and counts the rows before it as processed. psqlODBC marks every
    // row of the execution, which says nothing: the count of rows then.
    std::int32_t RefusedRow() const
    {
        const auto theRefused = std::count(itsStatuses.begin(), itsStatuses.end(), SQL_PARAM_ERROR);
        if (theRefused > 1)
            return static_cast<std::int32_t>(itsStatuses.size());
        if (theRefused == 1)
            return static_cast<std::int32_t>(std::find(itsStatuses.begin(), itsStatuses.end(), SQL_PARAM_ERROR) -
                                             itsStatuses.begin());
        return static_cast<std::int32_t>(itsProcessed);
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

DBStep StepOf(SQLRETURN prmResult)
{
    if (prmResult == SQL_NO_DATA)
        return DBStep::NoData;
    return ODBCSucceeded(prmResult) ? DBStep::Done : DBStep::Failed;
}

// SQLite's driver prepares an insert again at every execution, and the rows
// of a parameter array one execution each: there an insert of values writes
// its rows as one insert of many rows instead.
bool InsertsRowsInOneText(const SQLStatement& prmStatement)
{
    if (VendorOf(prmStatement) != SQLVENDOR_SQLITE)
        return false;
    const auto* theInsertP = dynamic_cast<const SQLInsertStatement*>(&prmStatement);
    return theInsertP != nullptr && theInsertP->GetSelectText().Len() == 0;
}

// The text for rows [prmFirstRow, prmFirstRow + prmRows) of the arrays, with
// each row's elements bound as its parameters; prepared again only when the
// rows change.
bool PrepareRows(SQLStatement& prmStatement, std::int32_t prmFirstRow, std::int32_t prmRows)
{
    ODBCCursor& theCursor = CursorOf(prmStatement);
    if (theCursor.itsFirstRowInText == prmFirstRow && theCursor.itsRowsInText == prmRows)
        return true;
    theCursor.itsRowsInText = 0;
    SQLFreeStmt(theCursor.itsHandle, SQL_RESET_PARAMS);
    const MCString theText = ODBCInsertRowsText(static_cast<const SQLInsertStatement&>(prmStatement),
                                                VendorOf(prmStatement), prmRows);
    if (!ODBCSucceeded(SQLPrepare(theCursor.itsHandle, ODBCText(theText), static_cast<SQLINTEGER>(theText.Len()))))
        return false;
    SQLUSMALLINT theNumber = 0;
    for (std::int32_t r = prmFirstRow; r < prmFirstRow + prmRows; ++r) {
        for (const ODBCArrayParameter& theArray : theCursor.itsArrayParameters) {
            if (!BindArrayRow(prmStatement, theArray, r, ++theNumber))
                return false;
        }
    }
    theCursor.itsFirstRowInText = prmFirstRow;
    theCursor.itsRowsInText = prmRows;
    return true;
}

// After a text of many rows failed, its rows one at a time up to the one that
// the database refuses, which the driver's own parameter arrays would also
// have stopped at: the rows before it stay, as they would there. prmProcessed
// becomes the refused row; Done when every row went in alone.
DBStep ExecuteRowsAlone(SQLStatement& prmStatement, std::int32_t prmFirstRow, std::int32_t prmRows,
                        std::int32_t& prmProcessed)
{
    for (prmProcessed = prmFirstRow; prmProcessed < prmFirstRow + prmRows; ++prmProcessed) {
        if (!PrepareRows(prmStatement, prmProcessed, 1)
            || StepOf(SQLExecute(CursorOf(prmStatement).itsHandle)) == DBStep::Failed)
            return DBStep::Failed;
    }
    return DBStep::Done;
}

// As many rows in one text as SQLite takes parameters in one statement; a
// text that fails is tried again row by row to find the refused row.
DBStep ExecuteInOneText(SQLStatement& prmStatement, std::int32_t prmRows, std::int32_t& prmProcessed)
{
    const std::size_t theParameters = std::max<std::size_t>(CursorOf(prmStatement).itsArrayParameters.size(), 1);
    const auto theRowsPerText = static_cast<std::int32_t>(
        std::max<std::size_t>(ODBC_SQLITE_MAX_PARAMETERS / theParameters, 1));
    for (std::int32_t theFirst = 0; theFirst < prmRows; theFirst += theRowsPerText) {
        const std::int32_t theRows = std::min(theRowsPerText, prmRows - theFirst);
        prmProcessed = prmRows;
        if (!PrepareRows(prmStatement, theFirst, theRows))
            return DBStep::Failed;
        if (StepOf(SQLExecute(CursorOf(prmStatement).itsHandle)) != DBStep::Failed)
            continue;
        prmProcessed = theFirst;
        if (theRows == 1 || ExecuteRowsAlone(prmStatement, theFirst, theRows, prmProcessed) == DBStep::Failed)
            return DBStep::Failed;
    }
    prmProcessed = prmRows;
    return DBStep::Done;
}

// One execution for prmRows rows of the bound arrays. A row that the driver
// refuses fails the step, even when the others went in.
DBStep ExecuteMany(SQLStatement& prmStatement, std::int32_t prmRows, std::int32_t& prmProcessed)
{
    BeforeExecute(prmStatement);
    const SQLHSTMT theHandle = ODBCHandleOf(prmStatement);
    SQLFreeStmt(theHandle, SQL_CLOSE);
    RefreshDateTextArrays(prmStatement, prmRows);
    if (InsertsRowsInOneText(prmStatement))
        return ExecuteInOneText(prmStatement, prmRows, prmProcessed);
    const ODBCParameterSet theSet(theHandle, prmRows);
    DBStep theStep = StepOf(SQLExecute(theHandle));
    prmProcessed = theSet.RowsDone();
    if (theSet.AnyRowFailed())
        theStep = DBStep::Failed;
    // Restoring the single-row attributes clears the handle's diagnostics.
    if (theStep == DBStep::Failed) {
        prmProcessed = theSet.RefusedRow();
        CursorOf(prmStatement).itsKeptError = ReadError(prmStatement);
    }
    return theStep;
}

bool BindParameters(SQLStatement& prmStatement)
{
    const std::vector<SQLBindVariable>& theParameters = prmStatement.GetParameters();
    std::vector<SQLLEN>& theLengths = CursorOf(prmStatement).itsParameterLengths;
    theLengths.assign(theParameters.size(), 0);
    CursorOf(prmStatement).itsDateTexts.clear();
    SQLUSMALLINT theNumber = 0;
    for (const std::size_t theIndex : prmStatement.GetParameterOrder()) {
        if (!BindParameter(prmStatement, theParameters[theIndex], ++theNumber, theLengths[theIndex]))
            return false;
    }
    return true;
}

bool Prepare(SQLStatement& prmStatement)
{
    const SQLHSTMT theHandle = ODBCHandleOf(prmStatement);
    SQLFreeStmt(theHandle, SQL_CLOSE);
    return ODBCSucceeded(SQLPrepare(theHandle, ODBCText(prmStatement.GetSQLText()), SQL_NTS));
}

MCString PlainText(const SQLStatement& prmStatement)
{
    return ODBCVendorText(prmStatement.GetSQLText(), VendorOf(prmStatement));
}

MCString SelectText(const SQLSelectStatement& prmSelect) { return ODBCSelectText(prmSelect, VendorOf(prmSelect)); }

MCString SubSelectText(const SQLSelectStatement& prmSubSelect)
{
    return ODBCSubSelectText(prmSubSelect, VendorOf(prmSubSelect), prmSubSelect.GetConnection()->GetDummyTableName());
}

MCString InsertText(const SQLInsertStatement& prmInsert) { return ODBCInsertText(prmInsert, VendorOf(prmInsert)); }

MCString UpdateText(const SQLUpdateStatement& prmUpdate) { return ODBCUpdateText(prmUpdate, VendorOf(prmUpdate)); }

MCString DeleteText(const SQLDeleteStatement& prmDelete) { return ODBCDeleteText(prmDelete, VendorOf(prmDelete)); }

// A result still open from an earlier execution would refuse the new one.
DBStep ExecuteDirect(SQLStatement& prmStatement)
{
    BeforeExecute(prmStatement);
    const SQLHSTMT theHandle = ODBCHandleOf(prmStatement);
    SQLFreeStmt(theHandle, SQL_CLOSE);
    const MCString& theText = prmStatement.GetSQLText();
    return StepOf(SQLExecDirect(theHandle, ODBCText(theText), static_cast<SQLINTEGER>(theText.Len())));
}

DBStep ExecutePrepared(SQLStatement& prmStatement)
{
    BeforeExecute(prmStatement);
    const SQLHSTMT theHandle = ODBCHandleOf(prmStatement);
    SQLFreeStmt(theHandle, SQL_CLOSE);
    RefreshDateTexts(prmStatement);
    return StepOf(SQLExecute(theHandle));
}

// A result column: its C type, into its output (or its array), with the
// column's own indicator.
bool BindColumn(SQLSelectStatement& prmSelect, SQLUSMALLINT prmNumber, SQLBoundType prmType, SQLPOINTER prmDataP,
                SQLLEN prmBufferLength, SQLLEN* prmIndicatorP)
{
    const ODBCBinding* theBindingP = ODBCBindingOf(prmType);
    return theBindingP != nullptr
           && ODBCSucceeded(SQLBindCol(ODBCHandleOf(prmSelect), prmNumber, theBindingP->itsCType, prmDataP,
                                       ODBCBufferLength(*theBindingP, prmBufferLength), prmIndicatorP));
}

bool BindColumns(SQLSelectStatement& prmSelect)
{
    SQLUSMALLINT theNumber = 0;
    for (SQLBoundColumn& theColumn : SQLStatementBackEnd::ResultColumns(prmSelect)) {
        const SQLValueSlot theSlot = SQLSlotOf(theColumn.Type(), theColumn.Output(), theColumn.Size());
        if (!BindColumn(prmSelect, ++theNumber, theColumn.Type(), theSlot.itsDataP, theSlot.itsWidth,
                        theColumn.IndicatorP()))
            return false;
    }
    return true;
}

// Each column into its array; a binary column has none and stays unbound.
bool BindColumnArrays(SQLSelectStatement& prmSelect, std::vector<SQLColumnArray>& prmArrays)
{
    for (std::size_t i = 0; i < prmArrays.size(); ++i) {
        SQLColumnArray& theArray = prmArrays[i];
        if (theArray.ElementWidth() > 0
            && !BindColumn(prmSelect, static_cast<SQLUSMALLINT>(i + 1), theArray.Type(), theArray.Values(),
                           theArray.ElementWidth(), theArray.Indicators()))
            return false;
    }
    return true;
}

DBStep Fetch(SQLSelectStatement& prmSelect) { return StepOf(SQLFetch(ODBCHandleOf(prmSelect))); }

// prmCount rows into the column arrays bound by the array cursor.
DBStep FetchRows(SQLSelectStatement& prmSelect, int& prmCount)
{
    const SQLHSTMT theHandle = ODBCHandleOf(prmSelect);
    SQLULEN theFetched = 0;
    SetAttribute(theHandle, SQL_ATTR_ROW_BIND_TYPE, SQL_BIND_BY_COLUMN);
    SetAttribute(theHandle, SQL_ATTR_ROW_ARRAY_SIZE, static_cast<SQLULEN>(prmCount));
    SQLSetStmtAttr(theHandle, SQL_ATTR_ROWS_FETCHED_PTR, &theFetched, 0);
    const DBStep theStep = StepOf(SQLFetchScroll(theHandle, SQL_FETCH_NEXT, 0));
    SQLSetStmtAttr(theHandle, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    prmCount = theStep == DBStep::Done ? static_cast<int>(theFetched) : 0;
    return theStep;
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
    .OpenCursor = OpenCursor,
    .CloseCursor = CloseCursor,
    .CloseResult = CloseResult,
    .LastError = LastError,
    .GetNativeError = GetNativeError,
    .Placeholder = Placeholder,
    .PlainText = PlainText,
    .SelectText = SelectText,
    .SubSelectText = SubSelectText,
    .InsertText = InsertText,
    .UpdateText = UpdateText,
    .DeleteText = DeleteText,
    .OuterJoin = OuterJoin,
    .NowExpression = NowExpression,
    .TimeLiteral = TimeLiteral,
    .UseCursor = UseCursor,
    .Prepare = Prepare,
    .BindParameters = BindParameters,
    .BindParameterArrays = BindParameterArrays,
    .BindColumns = BindColumns,
    .BindColumnArrays = BindColumnArrays,
    .ExecuteDirect = ExecuteDirect,
    .ExecutePrepared = ExecutePrepared,
    .ExecuteMany = ExecuteMany,
    .Fetch = Fetch,
    .FetchRows = FetchRows,
};
