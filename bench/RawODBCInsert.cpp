/*
 * Inserts rows into B_ITEM with bare ODBC calls, sending a whole batch in one execution through
 * arrays of parameters. The constructor connects and turns autocommit off; Prepare sizes the
 * column arrays and binds them, SetRow fills one position in each, Execute sends the first rows
 * and Commit makes them lasting. The calls must come in that order, and SetRow and Execute may
 * repeat for further batches. The statement keeps the addresses of the arrays, so nothing but
 * Prepare, which binds anew, may resize them.
 */
#include "RawODBCInsert.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace {

// The widths of the text columns count the closing zero: a code has room for 30 characters, a
// description for 80, a date text for 19.
constexpr SQLLEN CODE_WIDTH = 31;
constexpr SQLLEN DESCRIPTION_WIDTH = 81;
constexpr SQLLEN DATE_TEXT_WIDTH = 20;
// The length of a timestamp written as 2024-05-06 12:53:20, without fractions of a second.
constexpr SQLULEN TIMESTAMP_COLUMN_SIZE = 19;

// ODBC takes its input texts as non-const pointers, hence the cast. The result points into the
// string and is good only while that lives; a temporary made from a literal lasts to the end of
// the full call, which is enough for SQLPrepare.
SQLCHAR* Text(const std::string& prmText) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(prmText.c_str())); }

// ODBC passes an integer attribute in the pointer argument itself, not as an address to read from.
void SetAttribute(SQLHSTMT prmStatement, SQLINTEGER prmAttribute, SQLULEN prmValue)
{
    SQLSetStmtAttr(prmStatement, prmAttribute, reinterpret_cast<SQLPOINTER>(prmValue), SQL_IS_UINTEGER);
}

} // namespace

RawODBCInsert::RawODBCInsert(const std::string& prmDataSource, const std::string& prmUser,
                             const std::string& prmPassword, const std::string& prmDatabase, bool prmDatesAsText)
    : itsDatesAsText(prmDatesAsText)
{
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &itsEnvironment);
    // The version has to be declared before a connection handle can be allocated from the
    // environment.
    SQLSetEnvAttr(itsEnvironment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), SQL_IS_UINTEGER);
    SQLAllocHandle(SQL_HANDLE_DBC, itsEnvironment, &itsConnection);
    // The benchmark's own login values: no quoting needed.
    std::string theConnectionString = "DSN=" + prmDataSource + ";UID=" + prmUser + ";PWD=" + prmPassword;
    if (!prmDatabase.empty())
        theConnectionString += ";DATABASE=" + prmDatabase;
    SQLCHAR theOutput[512];
    SQLSMALLINT theLength = 0;
    // With SQL_DRIVER_NOPROMPT missing details make the call fail instead of opening a dialogue,
    // and Check turns that into an exception.
    Check(SQLDriverConnect(itsConnection, nullptr, Text(theConnectionString), SQL_NTS, theOutput, sizeof theOutput,
                           &theLength, SQL_DRIVER_NOPROMPT),
          SQL_HANDLE_DBC, itsConnection, "connect");
    // Batches then collect in one transaction until Commit, instead of each execution being
    // committed on its own.
    SQLSetConnectAttr(itsConnection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                      SQL_IS_UINTEGER);
}

RawODBCInsert::~RawODBCInsert()
{
    if (itsStatement != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, itsStatement);
    // In manual-commit mode a connection with an open transaction refuses to disconnect, so
    // whatever was executed but not committed is dropped first. The handles then go from the
    // inside out: statement, connection, environment.
    SQLEndTran(SQL_HANDLE_DBC, itsConnection, SQL_ROLLBACK);
    SQLDisconnect(itsConnection);
    SQLFreeHandle(SQL_HANDLE_DBC, itsConnection);
    SQLFreeHandle(SQL_HANDLE_ENV, itsEnvironment);
}

// Passes on success, with or without information. Otherwise it throws with the first diagnostic
// record of the handle, whose type must match prmHandleType; the zeroed buffer leaves the message
// empty if there is no record.
void RawODBCInsert::Check(SQLRETURN prmResult, SQLSMALLINT prmHandleType, SQLHANDLE prmHandle,
                          const char* prmWhatP) const
{
    if (SQL_SUCCEEDED(prmResult))
        return;
    SQLCHAR theState[6] = {};
    SQLCHAR theMessage[512] = {};
    SQLINTEGER theNative = 0;
    SQLSMALLINT theLength = 0;
    SQLGetDiagRec(prmHandleType, prmHandle, 1, theState, &theNative, theMessage, sizeof theMessage, &theLength);
    throw std::runtime_error(std::string("raw ODBC ") + prmWhatP + ": " + reinterpret_cast<const char*>(theMessage));
}

// prmWidth is the distance from one row's text to the next. For numbers it is 0, as the driver
// steps by the size of the C type. The values are read at execution, not here, so the array must
// still be in place then.
void RawODBCInsert::BindArray(SQLUSMALLINT prmNumber, SQLSMALLINT prmCType, SQLSMALLINT prmSQLType,
                              SQLULEN prmColumnSize, void* prmValuesP, SQLLEN prmWidth, SQLLEN* prmIndicatorsP)
{
    Check(SQLBindParameter(itsStatement, prmNumber, SQL_PARAM_INPUT, prmCType, prmSQLType, prmColumnSize, 0,
                           prmValuesP, prmWidth, prmIndicatorsP),
          SQL_HANDLE_STMT, itsStatement, "bind");
}

// The columns in the library's order: the assignments, then the identity column.
void RawODBCInsert::Prepare(std::int32_t prmRowsPerBatch)
{
    // Lets Prepare be called again with another batch size: the old statement goes, and with it
    // the bindings to arrays that are about to be resized.
    if (itsStatement != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, itsStatement);
    SQLAllocHandle(SQL_HANDLE_STMT, itsConnection, &itsStatement);
    const auto theRows = static_cast<std::size_t>(prmRowsPerBatch);
    // Each text column is one block of fixed-width slots, so the code of row 2 starts at byte 2 *
    // 31 = 62. All the arrays get their final size before the first binding below.
    itsCodes.assign(theRows * CODE_WIDTH, '\0');
    itsDescriptions.assign(theRows * DESCRIPTION_WIDTH, '\0');
    itsQuantities.assign(theRows, 0);
    itsDueDates.assign(theRows, SQL_TIMESTAMP_STRUCT{});
    itsDueDateTexts.assign(theRows * DATE_TEXT_WIDTH, '\0');
    itsDueDateIndicators.assign(theRows, SQL_NTS);
    itsGroups.assign(theRows, 0);
    itsGroupIndicators.assign(theRows, 0);
    itsIDs.assign(theRows, 0);
    itsIDIndicators.assign(theRows, 0);
    Check(SQLPrepare(itsStatement,
                     Text("INSERT INTO B_ITEM (CODE,DESCRIPTION,QUANTITY,DUEDATE,GROUPID,ID) VALUES (?,?,?,?,?,?)"),
                     SQL_NTS),
          SQL_HANDLE_STMT, itsStatement, "prepare");
    // Without an indicator array ODBC takes each text as ended by a zero and no value as NULL,
    // which is how SetRow fills these columns.
    BindArray(1, SQL_C_CHAR, SQL_VARCHAR, CODE_WIDTH, itsCodes.data(), CODE_WIDTH, nullptr);
    BindArray(2, SQL_C_CHAR, SQL_VARCHAR, DESCRIPTION_WIDTH, itsDescriptions.data(), DESCRIPTION_WIDTH, nullptr);
    BindArray(3, SQL_C_DOUBLE, SQL_DOUBLE, 0, itsQuantities.data(), 0, nullptr);
    // The date is bound in one of two forms; SetRow fills both arrays, but the driver reads only
    // the one bound here.
    if (itsDatesAsText)
        BindArray(4, SQL_C_CHAR, SQL_VARCHAR, TIMESTAMP_COLUMN_SIZE, itsDueDateTexts.data(), DATE_TEXT_WIDTH,
                  itsDueDateIndicators.data());
    else
        BindArray(4, SQL_C_TIMESTAMP, SQL_TIMESTAMP, TIMESTAMP_COLUMN_SIZE, itsDueDates.data(),
                  sizeof(SQL_TIMESTAMP_STRUCT), itsDueDateIndicators.data());
    BindArray(5, SQL_C_SLONG, SQL_INTEGER, 0, itsGroups.data(), 0, itsGroupIndicators.data());
    BindArray(6, SQL_C_SLONG, SQL_INTEGER, 0, itsIDs.data(), 0, itsIDIndicators.data());
}

// prmRow counts from 0 and must be below the number given to Prepare; it is not checked. Texts too
// long for their slot are cut, still with a closing zero.
void RawODBCInsert::SetRow(std::int32_t prmRow, std::int32_t prmID, const char* prmCodeP,
                           const char* prmDescriptionP, double prmQuantity, std::time_t prmDueDate,
                           std::int32_t prmGroup)
{
    const auto theRow = static_cast<std::size_t>(prmRow);
    std::snprintf(&itsCodes[theRow * CODE_WIDTH], CODE_WIDTH, "%s", prmCodeP);
    std::snprintf(&itsDescriptions[theRow * DESCRIPTION_WIDTH], DESCRIPTION_WIDTH, "%s", prmDescriptionP);
    itsQuantities[theRow] = prmQuantity;
    std::tm theFields{};
    // The date is split as UTC, so the result does not depend on the machine's time zone:
    // 1715000000 gives 2024-05-06 12:53:20. tm_year holds 124 and tm_mon 4 here, hence the 1900
    // and the 1 added below.
    gmtime_r(&prmDueDate, &theFields);
    itsDueDates[theRow] = SQL_TIMESTAMP_STRUCT{static_cast<SQLSMALLINT>(theFields.tm_year + 1900),
                                               static_cast<SQLUSMALLINT>(theFields.tm_mon + 1),
                                               static_cast<SQLUSMALLINT>(theFields.tm_mday),
                                               static_cast<SQLUSMALLINT>(theFields.tm_hour),
                                               static_cast<SQLUSMALLINT>(theFields.tm_min),
                                               static_cast<SQLUSMALLINT>(theFields.tm_sec),
                                               0};
    std::strftime(&itsDueDateTexts[theRow * DATE_TEXT_WIDTH], DATE_TEXT_WIDTH, "%Y-%m-%d %H:%M:%S", &theFields);
    itsDueDateIndicators[theRow] = itsDatesAsText ? SQL_NTS : 0;
    itsGroups[theRow] = prmGroup;
    // A group of -1 is stored as NULL. The -1 stays in the value array, but the driver ignores a
    // value whose indicator says NULL.
    itsGroupIndicators[theRow] = prmGroup == -1 ? SQL_NULL_DATA : 0;
    itsIDs[theRow] = prmID;
}

// Sends rows 0 to prmRows - 1, which may be fewer than Prepare allowed for: 2,500 rows in batches
// of 1,000 end with a call for 500, and the old rows behind them are not sent.
void RawODBCInsert::Execute(std::int32_t prmRows)
{
    SetAttribute(itsStatement, SQL_ATTR_PARAM_BIND_TYPE, SQL_PARAM_BIND_BY_COLUMN);
    SetAttribute(itsStatement, SQL_ATTR_PARAMSET_SIZE, static_cast<SQLULEN>(prmRows));
    Check(SQLExecute(itsStatement), SQL_HANDLE_STMT, itsStatement, "execute");
    // Closes only the result of this execution; the prepared text and the bindings remain, so the
    // next batch needs just SetRow and Execute.
    SQLFreeStmt(itsStatement, SQL_CLOSE);
}

void RawODBCInsert::Commit()
{
    Check(SQLEndTran(SQL_HANDLE_DBC, itsConnection, SQL_COMMIT), SQL_HANDLE_DBC, itsConnection, "commit");
}
