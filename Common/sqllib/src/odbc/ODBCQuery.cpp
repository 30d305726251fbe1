#include "ODBCQuery.h"

#include "ODBCDiagnostics.h"
#include "ODBCBinding.h"
#include "ODBCCursor.h"
#include "ODBCHandles.h"
#include "SQLException.h"

#include <string>

namespace {

// A statement handle, freed on every path.
class ODBCStatementHandle {
public:
    ODBCStatementHandle(SQLHDBC prmConnection, const DBQuery& prmQuery, int prmVendor)
    {
        if (!ODBCSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, prmConnection, &itsHandle)))
            ODBCThrowError(SQL_HANDLE_DBC, prmConnection, prmQuery.itsText, prmVendor);
    }
    ~ODBCStatementHandle() { SQLFreeHandle(SQL_HANDLE_STMT, itsHandle); }
    ODBCStatementHandle(const ODBCStatementHandle&) = delete;
    ODBCStatementHandle& operator=(const ODBCStatementHandle&) = delete;

    SQLHSTMT Get() const { return itsHandle; }

private:
    SQLHSTMT itsHandle = SQL_NULL_HSTMT;
};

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

// One prepared statement of the library with its bound parameters.
class ODBCPreparedQuery {
public:
    ODBCPreparedQuery(DatabaseConnection& prmConnection, const DBQuery& prmQuery, bool prmLocking = false)
        : itsQuery(prmQuery), itsVendor(prmConnection.GetVendor()),
          itsHandle(ODBCHandlesOf(prmConnection).itsConnection, prmQuery, itsVendor),
          itsStatement(itsHandle.Get()), itsIntegers(prmQuery.itsParameters.size())
    {
        if (prmLocking)
            ODBCUseLockingCursor(itsStatement);
        Check(SQLPrepare(itsStatement, ODBCText(itsQuery.itsText), SQL_NTS));
        for (std::size_t i = 0; i < itsQuery.itsParameters.size(); ++i)
            Bind(i);
    }

    // False when an update or delete matched no row.
    bool Execute()
    {
        const SQLRETURN theResult = SQLExecute(itsStatement);
        if (theResult == SQL_NO_DATA)
            return false;
        Check(theResult);
        return true;
    }

    std::int64_t RowCount()
    {
        SQLLEN theCount = 0;
        Check(SQLRowCount(itsStatement, &theCount));
        return theCount;
    }

    std::optional<DBRow> FetchRow()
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

private:
    void Check(SQLRETURN prmResult)
    {
        if (!ODBCSucceeded(prmResult))
            ODBCThrowError(SQL_HANDLE_STMT, itsStatement, itsQuery.itsText, itsVendor, DetailedText(itsQuery));
    }

    // Through the bindings of the library's int and text values.
    void Bind(std::size_t prmIndex)
    {
        const auto theNumber = static_cast<SQLUSMALLINT>(prmIndex + 1);
        const auto& theValue = itsQuery.itsParameters[prmIndex];
        if (const auto* theIntegerP = std::get_if<std::int32_t>(&theValue)) {
            itsIntegers[prmIndex] = *theIntegerP;
            BindValue(theNumber, *ODBCBindingOf(SQLBOUND_INT), &itsIntegers[prmIndex], 0);
            return;
        }
        const MCString& theText = std::get<MCString>(theValue);
        BindValue(theNumber, *ODBCBindingOf(SQLBOUND_TEXT), ODBCText(theText), static_cast<SQLLEN>(theText.Len() + 1));
    }

    void BindValue(SQLUSMALLINT prmNumber, const ODBCBinding& prmBinding, SQLPOINTER prmDataP, SQLLEN prmLength)
    {
        Check(SQLBindParameter(itsStatement, prmNumber, SQL_PARAM_INPUT, prmBinding.itsCType, prmBinding.itsSQLType,
                               ODBCColumnSize(prmBinding, prmLength), 0, prmDataP,
                               ODBCBufferLength(prmBinding, prmLength), nullptr));
    }

    // The column as text, read in pieces; nullopt for NULL.
    std::optional<MCString> ColumnText(SQLUSMALLINT prmColumn)
    {
        std::string theText;
        char thePiece[256];
        for (;;) {
            SQLLEN theLength = 0;
            const SQLRETURN theResult =
                SQLGetData(itsStatement, prmColumn, ODBCBindingOf(SQLBOUND_TEXT)->itsCType, thePiece, sizeof thePiece,
                           &theLength);
            if (theResult == SQL_NO_DATA)
                break;
            Check(theResult);
            if (theLength == SQL_NULL_DATA)
                return std::nullopt;
            const bool theIsLastPiece =
                theResult == SQL_SUCCESS || (theLength != SQL_NO_TOTAL && theLength < SQLLEN(sizeof thePiece));
            theText += thePiece;
            if (theIsLastPiece)
                break;
        }
        return MCString(theText.c_str());
    }

    const DBQuery& itsQuery;
    int itsVendor;
    ODBCStatementHandle itsHandle;
    SQLHSTMT itsStatement;
    std::vector<SQLINTEGER> itsIntegers;
};

} // namespace

std::optional<DBRow> ODBCQueryRow(DatabaseConnection& prmConnection, const DBQuery& prmQuery)
{
    ODBCPreparedQuery theQuery(prmConnection, prmQuery);
    theQuery.Execute();
    return theQuery.FetchRow();
}

std::vector<DBRow> ODBCQueryRows(DatabaseConnection& prmConnection, const DBQuery& prmQuery)
{
    ODBCPreparedQuery theQuery(prmConnection, prmQuery);
    theQuery.Execute();
    std::vector<DBRow> theRows;
    while (std::optional<DBRow> theRow = theQuery.FetchRow())
        theRows.push_back(std::move(*theRow));
    return theRows;
}

void ODBCExecuteLocking(DatabaseConnection& prmConnection, const DBQuery& prmQuery)
{
    ODBCPreparedQuery theQuery(prmConnection, prmQuery, true);
    theQuery.Execute();
}

std::int64_t ODBCExecute(DatabaseConnection& prmConnection, const DBQuery& prmQuery)
{
    ODBCPreparedQuery theQuery(prmConnection, prmQuery);
    return theQuery.Execute() ? theQuery.RowCount() : 0;
}
