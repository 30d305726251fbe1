/*
 * Runs one SQL statement on its own ODBC handle, which the constructor allocates and prepares and
 * the destructor frees. Execute binds the values of a query and runs the statement; after it,
 * RowCount or repeated FetchRow calls read the outcome until CloseResult ends it. Driver return
 * codes that matter to the outcome pass through Check, which throws with the text and values of
 * the current query.
 */
#include "ODBCPreparedQuery.h"

#include "ODBCCursor.h"
#include "ODBCDiagnostics.h"
#include "SQLException.h"

#include <string>

namespace {

// The query text with its values, as the SQL debug log shows a failing statement.
MCString DetailedText(const DBQuery& prmQuery)
{
    MCString theText = prmQuery.itsText;
    for (const auto& theValue : prmQuery.itsParameters) {
        theText += "\n  ? = ";
        if (const auto* theIntegerP = std::get_if<std::int32_t>(&theValue))
            theText += std::to_string(*theIntegerP).c_str();
        else
            theText += "'" + std::get<MCString>(theValue) + "'";
    }
    return theText;
}

} // namespace

ODBCPreparedQuery::ODBCPreparedQuery(DatabaseConnection& prmConnection, const DBQuery& prmQuery, bool prmLocking)
    : itsQueryP(&prmQuery), itsVendor(prmConnection.GetVendor())
{
    const SQLHDBC theConnection = ODBCHandlesOf(prmConnection).itsConnection;
    if (!ODBCSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, theConnection, &itsStatement)))
        ODBCThrowError(SQL_HANDLE_DBC, theConnection, prmQuery.itsText, itsVendor);
    // The destructor does not run for an object whose constructor throws, so the handle is freed
    // here. Check has read its diagnostics by then.
    try {
        if (prmLocking)
            ODBCUseLockingCursor(itsStatement);
        else if (prmQuery.itsReadWhole)
            SQLSetStmtAttr(itsStatement, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC),
                           SQL_IS_UINTEGER);
        Check(SQLPrepare(itsStatement, ODBCText(prmQuery.itsText), SQL_NTS));
    } catch (...) {
        SQLFreeHandle(SQL_HANDLE_STMT, itsStatement);
        throw;
    }
}

ODBCPreparedQuery::~ODBCPreparedQuery() { SQLFreeHandle(SQL_HANDLE_STMT, itsStatement); }

bool ODBCPreparedQuery::Execute(const DBQuery& prmQuery)
{
    // The query is borrowed, not copied: Bind takes addresses inside it and Check reads it for
    // errors, so it must outlive the execution and the fetches after it.
    itsQueryP = &prmQuery;
    CloseResult();
    // Sized once before the loop because the driver keeps the address of each element until
    // SQLExecute; growing it while binding could move elements already bound.
    itsIntegers.assign(prmQuery.itsParameters.size(), 0);
    for (std::size_t i = 0; i < prmQuery.itsParameters.size(); ++i)
        Bind(i);
    const SQLRETURN theResult = SQLExecute(itsStatement);
    // SQL_NO_DATA is not a success code, so it is sorted out before Check could throw on it.
    if (theResult == SQL_NO_DATA)
        return false;
    Check(theResult);
    return true;
}

void ODBCPreparedQuery::CloseResult() { SQLFreeStmt(itsStatement, SQL_CLOSE); }

std::int64_t ODBCPreparedQuery::RowCount()
{
    SQLLEN theCount = 0;
    Check(SQLRowCount(itsStatement, &theCount));
    return theCount;
}

std::optional<DBRow> ODBCPreparedQuery::FetchRow()
{
    SQLSMALLINT theColumns = 0;
    Check(SQLNumResultCols(itsStatement, &theColumns));
    const SQLRETURN theResult = SQLFetch(itsStatement);
    if (theResult == SQL_NO_DATA)
        return std::nullopt;
    Check(theResult);
    DBRow theRow;
    for (SQLUSMALLINT theColumn = 1; theColumn <= theColumns; ++theColumn)
        theRow.push_back(ColumnText(theColumn));
    return theRow;
}

void ODBCPreparedQuery::Check(SQLRETURN prmResult)
{
    if (!ODBCSucceeded(prmResult))
        ODBCThrowError(SQL_HANDLE_STMT, itsStatement, itsQueryP->itsText, itsVendor, DetailedText(*itsQueryP));
}

// Through the bindings of the library's int and text values.
void ODBCPreparedQuery::Bind(std::size_t prmIndex)
{
    // ODBC counts parameters from 1, so the value at index 0 goes to the first placeholder.
    const auto theNumber = static_cast<SQLUSMALLINT>(prmIndex + 1);
    const auto& theValue = itsQueryP->itsParameters[prmIndex];
    if (const auto* theIntegerP = std::get_if<std::int32_t>(&theValue)) {
        itsIntegers[prmIndex] = *theIntegerP;
        BindValue(theNumber, *ODBCBindingOf(SQLBOUND_INT), &itsIntegers[prmIndex], 0);
        return;
    }
    const MCString& theText = std::get<MCString>(theValue);
    // The length includes the terminating null: "abc" is bound with 4.
    BindValue(theNumber, *ODBCBindingOf(SQLBOUND_TEXT), ODBCText(theText), static_cast<SQLLEN>(theText.Len() + 1));
}

void ODBCPreparedQuery::BindValue(SQLUSMALLINT prmNumber, const ODBCBinding& prmBinding, SQLPOINTER prmDataP,
                                  SQLLEN prmLength)
{
    // With no indicator beside it, the driver takes the value as not NULL and a text as ending at
    // its null character.
    Check(SQLBindParameter(itsStatement, prmNumber, SQL_PARAM_INPUT, prmBinding.itsCType, prmBinding.itsSQLType,
                           ODBCColumnSize(prmBinding, prmLength), 0, prmDataP, ODBCBufferLength(prmBinding, prmLength),
                           nullptr));
}

// The column as text, read in pieces; nullopt for NULL.
std::optional<MCString> ODBCPreparedQuery::ColumnText(SQLUSMALLINT prmColumn)
{
    std::string theText;
    char thePiece[256];
    for (;;) {
        SQLLEN theLength = 0;
        const SQLRETURN theResult = SQLGetData(itsStatement, prmColumn, ODBCBindingOf(SQLBOUND_TEXT)->itsCType,
                                               thePiece, sizeof thePiece, &theLength);
        if (theResult == SQL_NO_DATA)
            break;
        Check(theResult);
        // Tested before appending, since for NULL the driver writes nothing useful into thePiece.
        if (theLength == SQL_NULL_DATA)
            return std::nullopt;
        // A 600-character text arrives as 255, 255 and 90 characters, with theLength reporting
        // 600, 345 and 90 left before each read. A warning with a length below 256 is therefore
        // also the end, because the rest fitted with its null.
        const bool theIsLastPiece =
            theResult == SQL_SUCCESS || (theLength != SQL_NO_TOTAL && theLength < SQLLEN(sizeof thePiece));
        theText += thePiece;
        if (theIsLastPiece)
            break;
    }
    return MCString(theText.c_str());
}
