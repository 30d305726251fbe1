/*
 * Reads tables, columns and foreign keys from a database's ODBC catalog over one connection,
 * opened by the constructor and closed by the destructor. Each read allocates its own statement,
 * calls one catalog function and walks the rows, picking values by the column numbers that ODBC
 * fixes for that function. Column and ForeignKeys try the table name as given and then in lower
 * case. A failed catalog call gives the same empty result as a table with nothing to report, so
 * callers check IsConnected first.
 */
#include "ODBCCatalogConnection.h"

#include "ODBCConnectionString.h"

#include <algorithm>
#include <cctype>

namespace {

// ODBC declares its input texts as non-const. The pointer is borrowed from the string, which must
// outlive the call it is passed to.
SQLCHAR* Text(const std::string& prmText)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(prmText.c_str()));
}

std::string TextColumn(SQLHSTMT prmStatement, SQLUSMALLINT prmColumn)
{
    // Zeroed, so that a read that fails gives an empty text; a longer value is cut to 255
    // characters.
    char theText[256] = {};
    SQLLEN theIndicator = 0;
    SQLGetData(prmStatement, prmColumn, SQL_C_CHAR, theText, sizeof(theText), &theIndicator);
    return theIndicator == SQL_NULL_DATA ? std::string() : std::string(theText);
}

// A statement handle for one catalog call.
class CatalogStatement {
public:
    // Freed at the end of the reading method, before the connection can be closed under it.
    explicit CatalogStatement(SQLHDBC prmConnection) { SQLAllocHandle(SQL_HANDLE_STMT, prmConnection, &itsHandle); }
    ~CatalogStatement() { SQLFreeHandle(SQL_HANDLE_STMT, itsHandle); }
    CatalogStatement(const CatalogStatement&) = delete;
    CatalogStatement& operator=(const CatalogStatement&) = delete;

    SQLHSTMT Handle() const { return itsHandle; }

private:
    SQLHSTMT itsHandle = SQL_NULL_HSTMT;
};

} // namespace

std::string Lower(std::string prmText)
{
    // The characters pass as unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(prmText.begin(), prmText.end(), prmText.begin(),
                   [](unsigned char prmChar) { return static_cast<char>(std::tolower(prmChar)); });
    return prmText;
}

std::string Upper(std::string prmText)
{
    std::transform(prmText.begin(), prmText.end(), prmText.begin(),
                   [](unsigned char prmChar) { return static_cast<char>(std::toupper(prmChar)); });
    return prmText;
}

ODBCCatalogConnection::ODBCCatalogConnection(const TestDatabase& prmDatabase)
{
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &itsEnvironment);
    // The ODBC version has to be set before a connection handle can be allocated from the
    // environment.
    SQLSetEnvAttr(itsEnvironment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, itsEnvironment, &itsConnection);
    itsConnected = SQL_SUCCEEDED(Connect(prmDatabase));
}

ODBCCatalogConnection::~ODBCCatalogConnection()
{
    // ODBC wants this order: disconnect, free the connection, then free the environment it came
    // from.
    if (itsConnected)
        SQLDisconnect(itsConnection);
    SQLFreeHandle(SQL_HANDLE_DBC, itsConnection);
    SQLFreeHandle(SQL_HANDLE_ENV, itsEnvironment);
}

std::optional<CatalogColumn> ODBCCatalogConnection::Column(const std::string& prmTable, const std::string& prmColumn)
{
    for (const std::string& theTable : {prmTable, Lower(prmTable)}) {
        if (std::optional<CatalogColumn> theColumn = ReadColumn(theTable, prmColumn))
            return theColumn;
    }
    return std::nullopt;
}

std::vector<std::string> ODBCCatalogConnection::Tables()
{
    std::vector<std::string> theTables;
    const CatalogStatement theStatement(itsConnection);
    if (!SQL_SUCCEEDED(SQLTables(theStatement.Handle(), nullptr, 0, nullptr, 0, nullptr, 0, Text("TABLE"), SQL_NTS)))
        return theTables;
    while (SQL_SUCCEEDED(SQLFetch(theStatement.Handle()))) {
        const std::string theTable = Upper(TextColumn(theStatement.Handle(), 3));
        // The name is already upper case here, so "sqlite_sequence" is dropped too.
        if (theTable.rfind("SQLITE_", 0) != 0)
            theTables.push_back(theTable);
    }
    return theTables;
}

std::vector<CatalogKey> ODBCCatalogConnection::ForeignKeys(const std::string& prmTable)
{
    // An empty first answer may only mean that the name is stored in lower case; a table without
    // keys is therefore asked for twice.
    std::vector<CatalogKey> theKeys = ReadForeignKeys(prmTable);
    return theKeys.empty() ? ReadForeignKeys(Lower(prmTable)) : theKeys;
}

// As the library connects: the values as separate arguments, or with a
// database, in a connection string of braced values.
SQLRETURN ODBCCatalogConnection::Connect(const TestDatabase& prmDatabase)
{
    if (prmDatabase.Database().empty())
        return SQLConnect(itsConnection, Text(prmDatabase.DataSource()), SQL_NTS, Text(prmDatabase.User()), SQL_NTS,
                          Text(prmDatabase.Password()), SQL_NTS);
    // Copied into a string of its own, since the temporary behind CStr() is gone after this
    // statement.
    const std::string theText(ODBCConnectionString(prmDatabase.DataSource().c_str(), prmDatabase.User().c_str(),
                                                   prmDatabase.Password().c_str(), prmDatabase.Database().c_str())
                                  .CStr());
    return SQLDriverConnect(itsConnection, nullptr, Text(theText), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
}

std::optional<CatalogColumn> ODBCCatalogConnection::ReadColumn(const std::string& prmTable,
                                                               const std::string& prmColumn)
{
    const CatalogStatement theStatement(itsConnection);
    const SQLHSTMT theHandle = theStatement.Handle();
    // No column name is passed: all the table's columns are listed and the wanted one is found
    // below, whatever its case.
    if (!SQL_SUCCEEDED(SQLColumns(theHandle, nullptr, 0, nullptr, 0, Text(prmTable), SQL_NTS, nullptr, 0)))
        return std::nullopt;
    while (SQL_SUCCEEDED(SQLFetch(theHandle))) {
        CatalogColumn theColumn;
        SQLSMALLINT theNullable = SQL_NULLABLE_UNKNOWN;
        SQLLEN theIndicator = 0;
        const std::string theTable = TextColumn(theHandle, 3);
        const std::string theName = TextColumn(theHandle, 4);
        // The columns are fetched in ascending order, as drivers need not support any other for
        // SQLGetData.
        SQLGetData(theHandle, 5, SQL_C_SSHORT, &theColumn.itsDataType, 0, &theIndicator);
        SQLGetData(theHandle, 7, SQL_C_SLONG, &theColumn.itsSize, 0, &theIndicator);
        SQLGetData(theHandle, 11, SQL_C_SSHORT, &theNullable, 0, &theIndicator);
        // A column whose nullability the driver does not know counts as nullable.
        theColumn.itsNotNull = theNullable == SQL_NO_NULLS;
        // The names given are patterns, in which "_" matches any character.
        if (Lower(theTable) == Lower(prmTable) && Lower(theName) == Lower(prmColumn))
            return theColumn;
    }
    return std::nullopt;
}

std::vector<CatalogKey> ODBCCatalogConnection::ReadForeignKeys(const std::string& prmTable)
{
    std::vector<CatalogKey> theKeys;
    const CatalogStatement theStatement(itsConnection);
    const SQLHSTMT theHandle = theStatement.Handle();
    // Only the referencing table is given, so the rows are its own keys, not those pointing at it;
    // a key of two columns gives two rows.
    if (!SQL_SUCCEEDED(SQLForeignKeys(theHandle, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                      Text(prmTable), SQL_NTS)))
        return theKeys;
    while (SQL_SUCCEEDED(SQLFetch(theHandle))) {
        const std::string theParent = TextColumn(theHandle, 3);
        const std::string theTable = TextColumn(theHandle, 7);
        const std::string theColumn = TextColumn(theHandle, 8);
        if (Lower(theTable) == Lower(prmTable))
            theKeys.push_back({Upper(theColumn), Upper(theParent)});
    }
    return theKeys;
}
