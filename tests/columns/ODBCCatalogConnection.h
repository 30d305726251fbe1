// A connection of its own through the driver manager to the database under
// test, for the catalog functions (on the Oracle kind: the SQLite file that
// the stand-in client serves). Names are compared without regard to case, as
// PostgreSQL keeps unquoted names in lower case; what it reads is upper case.
#ifndef ODBCCATALOGCONNECTION_H
#define ODBCCATALOGCONNECTION_H

#include "DatabaseFixture.h"

#include <sql.h>
#include <sqlext.h>

#include <optional>
#include <string>
#include <vector>

struct CatalogColumn {
    SQLSMALLINT itsDataType = 0;
    SQLINTEGER itsSize = 0;
    bool itsNotNull = false;
};

// One column of a foreign key of a table: the column and the table it references.
struct CatalogKey {
    std::string itsColumn;
    std::string itsParentTable;
};

class ODBCCatalogConnection {
public:
    explicit ODBCCatalogConnection(const TestDatabase& prmDatabase);
    ~ODBCCatalogConnection();
    ODBCCatalogConnection(const ODBCCatalogConnection&) = delete;
    ODBCCatalogConnection& operator=(const ODBCCatalogConnection&) = delete;

    bool IsConnected() const { return itsConnected; }

    // The column as the catalog describes it.
    std::optional<CatalogColumn> Column(const std::string& prmTable, const std::string& prmColumn);
    // The tables of the database, without the database's own.
    std::vector<std::string> Tables();
    // The columns of the table's foreign keys.
    std::vector<CatalogKey> ForeignKeys(const std::string& prmTable);

private:
    SQLRETURN Connect(const TestDatabase& prmDatabase);
    std::optional<CatalogColumn> ReadColumn(const std::string& prmTable, const std::string& prmColumn);
    std::vector<CatalogKey> ReadForeignKeys(const std::string& prmTable);

    SQLHENV itsEnvironment = SQL_NULL_HENV;
    SQLHDBC itsConnection = SQL_NULL_HDBC;
    bool itsConnected = false;
};

std::string Lower(std::string prmText);
std::string Upper(std::string prmText);

#endif
