// Every column that a registered type declares is in the database's catalog,
// of the kind and, for a text, the length that the type binds it with: a
// column table that disagrees with db/schema.sql fails here, naming the type,
// the field and the column, rather than in a bind on some later read.
#include "BRAPIObj.h"
#include "BRObjectTypeRegistry.h"
#include "DatabaseFixture.h"
#include "ODBCConnectionString.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CatalogColumn {
    SQLSMALLINT itsDataType = 0;
    SQLINTEGER itsSize = 0;
};

std::string Lower(std::string prmText)
{
    std::transform(prmText.begin(), prmText.end(), prmText.begin(),
                   [](unsigned char prmChar) { return static_cast<char>(std::tolower(prmChar)); });
    return prmText;
}

// A connection of its own through the driver manager to the database under
// test, for the catalog functions (on the Oracle kind: the SQLite file that
// the stand-in client serves).
class ODBCCatalogConnection {
public:
    explicit ODBCCatalogConnection(const TestDatabase& prmDatabase)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &itsEnvironment);
        SQLSetEnvAttr(itsEnvironment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, itsEnvironment, &itsConnection);
        itsConnected = SQL_SUCCEEDED(Connect(prmDatabase));
    }
    ~ODBCCatalogConnection()
    {
        if (itsConnected)
            SQLDisconnect(itsConnection);
        SQLFreeHandle(SQL_HANDLE_DBC, itsConnection);
        SQLFreeHandle(SQL_HANDLE_ENV, itsEnvironment);
    }
    ODBCCatalogConnection(const ODBCCatalogConnection&) = delete;
    ODBCCatalogConnection& operator=(const ODBCCatalogConnection&) = delete;

    bool IsConnected() const { return itsConnected; }

    // The column as the catalog describes it; names compared without regard
    // to case, as PostgreSQL keeps unquoted names in lower case.
    std::optional<CatalogColumn> Column(const std::string& prmTable, const std::string& prmColumn)
    {
        for (const std::string& theTable : {prmTable, Lower(prmTable)}) {
            if (std::optional<CatalogColumn> theColumn = ReadColumn(theTable, prmColumn))
                return theColumn;
        }
        return std::nullopt;
    }

private:
    // As the library connects: the values as separate arguments, or with a
    // database, in a connection string of braced values.
    SQLRETURN Connect(const TestDatabase& prmDatabase)
    {
        if (prmDatabase.Database().empty())
            return SQLConnect(itsConnection, Text(prmDatabase.DataSource()), SQL_NTS, Text(prmDatabase.User()),
                              SQL_NTS, Text(prmDatabase.Password()), SQL_NTS);
        const std::string theText(ODBCConnectionString(prmDatabase.DataSource().c_str(), prmDatabase.User().c_str(),
                                                       prmDatabase.Password().c_str(), prmDatabase.Database().c_str())
                                      .CStr());
        return SQLDriverConnect(itsConnection, nullptr, Text(theText), SQL_NTS, nullptr, 0, nullptr,
                                SQL_DRIVER_NOPROMPT);
    }
    static SQLCHAR* Text(const std::string& prmText)
    {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(prmText.c_str()));
    }

    std::optional<CatalogColumn> ReadColumn(const std::string& prmTable, const std::string& prmColumn)
    {
        SQLHSTMT theStatement = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, itsConnection, &theStatement);
        std::optional<CatalogColumn> theFound;
        if (SQL_SUCCEEDED(SQLColumns(theStatement, nullptr, 0, nullptr, 0, Text(prmTable), SQL_NTS, nullptr, 0))) {
            while (!theFound && SQL_SUCCEEDED(SQLFetch(theStatement))) {
                char theTable[256] = {};
                char theName[256] = {};
                CatalogColumn theColumn;
                SQLLEN theIndicator = 0;
                SQLGetData(theStatement, 3, SQL_C_CHAR, theTable, sizeof(theTable), &theIndicator);
                SQLGetData(theStatement, 4, SQL_C_CHAR, theName, sizeof(theName), &theIndicator);
                SQLGetData(theStatement, 5, SQL_C_SSHORT, &theColumn.itsDataType, 0, &theIndicator);
                SQLGetData(theStatement, 7, SQL_C_SLONG, &theColumn.itsSize, 0, &theIndicator);
                // The names given are patterns, in which "_" matches any character.
                if (Lower(theTable) == Lower(prmTable) && Lower(theName) == Lower(prmColumn))
                    theFound = theColumn;
            }
        }
        SQLFreeHandle(SQL_HANDLE_STMT, theStatement);
        return theFound;
    }

    SQLHENV itsEnvironment = SQL_NULL_HENV;
    SQLHDBC itsConnection = SQL_NULL_HDBC;
    bool itsConnected = false;
};

// The SQL types that hold a field of the kind.
std::set<SQLSMALLINT> TypesOfKind(int prmKind)
{
    switch (prmKind) {
    case BRField::BR_STRING:
        // SQLite's driver gives the long ones as SQL_LONGVARCHAR, of the declared size.
        return {SQL_VARCHAR, SQL_CHAR, SQL_WVARCHAR, SQL_WCHAR, SQL_LONGVARCHAR, SQL_WLONGVARCHAR};
    case BRField::BR_DOUBLE:
    case BRField::BR_QTY:
        return {SQL_DOUBLE, SQL_FLOAT};
    case BRField::BR_DATETIME:
        return {SQL_TYPE_TIMESTAMP, SQL_TIMESTAMP};
    // An unsigned 32-bit number needs more than an INTEGER.
    case BRField::BR_ULONG:
        return {SQL_BIGINT};
    default:
        return {SQL_INTEGER};
    }
}

struct DeclaredColumn {
    std::string itsType;
    std::string itsField;
    std::string itsTable;
    std::string itsColumn;
    int itsKind = 0;
    // Characters of a text, without the terminator.
    int itsLength = 0;
};

// Every field with a column of every registered type with a table, as the
// type's field map binds it.
std::vector<DeclaredColumn> DeclaredColumns()
{
    std::vector<DeclaredColumn> theColumns;
    for (const auto& [theKey, theEntry] : GetObjectTypeMap()) {
        if (theEntry.itsTableName[0] == '\0' || theEntry.itsFactoryP == nullptr)
            continue;
        MCEnvelope<BRAPIObj> theObjectE = theEntry.itsFactoryP(nullptr);
        for (const BRFieldEntry* theFieldP : theObjectE->GetFieldMap()) {
            const BRField& theField = theFieldP->GetField();
            if (!theField.HasColumn())
                continue;
            const std::string theReference = theField.GetColumn();
            const std::size_t thePoint = theReference.find('.');
            theColumns.push_back({theEntry.itsName, theField.GetName(), theReference.substr(0, thePoint),
                                  theReference.substr(thePoint + 1), theField.GetType(),
                                  theField.GetType() == BRField::BR_STRING ? theField.GetBufLen() - 1 : 0});
        }
    }
    return theColumns;
}

const char* KindName(int prmKind)
{
    static constexpr const char* theNames[] = {"",     "STRING", "INT",  "ID",       "LONG", "ULONG", "DOUBLE",
                                               "QTY",  "VECTOR", "DATE", "DATETIME", "MEMO", "BOOL",  "NULLABLELONG"};
    return BRField::IsValidType(prmKind) ? theNames[prmKind] : "?";
}

std::string Described(const DeclaredColumn& prmColumn)
{
    std::ostringstream theText;
    theText << prmColumn.itsType << "." << prmColumn.itsField << " (" << prmColumn.itsTable << "."
            << prmColumn.itsColumn << ", " << KindName(prmColumn.itsKind);
    if (prmColumn.itsKind == BRField::BR_STRING)
        theText << ", " << prmColumn.itsLength << " characters";
    return theText.str() + ")";
}

// A batch's quantity is an integer column, as the schema upgrade that makes
// the table gives it; the field reads it through the driver's conversion.
bool IsIntegerByUpgrade(const DeclaredColumn& prmColumn, SQLSMALLINT prmDataType)
{
    return prmColumn.itsTable == "M_SCHBATCH" && prmColumn.itsColumn == "QTY" && prmDataType == SQL_INTEGER;
}

class ColumnCatalogTest : public DatabaseTest {};

TEST_F(ColumnCatalogTest, EveryDeclaredColumnIsInTheCatalogOfItsKindAndLength)
{
    const std::unique_ptr<DatabaseConnection> theSessionP = Database().Connect();
    ODBCCatalogConnection theCatalog(Database());
    ASSERT_TRUE(theCatalog.IsConnected()) << "no ODBC connection to " << Database().DataSource();
    const std::vector<DeclaredColumn> theColumns = DeclaredColumns();
    ASSERT_FALSE(theColumns.empty());
    for (const DeclaredColumn& theDeclared : theColumns) {
        const std::optional<CatalogColumn> theFound = theCatalog.Column(theDeclared.itsTable, theDeclared.itsColumn);
        if (!theFound) {
            ADD_FAILURE() << Described(theDeclared) << ": no such column in the catalog";
            continue;
        }
        EXPECT_TRUE(TypesOfKind(theDeclared.itsKind).contains(theFound->itsDataType)
                    || IsIntegerByUpgrade(theDeclared, theFound->itsDataType))
            << Described(theDeclared) << ": the catalog's SQL type is " << theFound->itsDataType;
        if (theDeclared.itsKind == BRField::BR_STRING) {
            EXPECT_EQ(theFound->itsSize, theDeclared.itsLength)
                << Described(theDeclared) << ": the catalog's length is " << theFound->itsSize;
        }
    }
}

} // namespace
