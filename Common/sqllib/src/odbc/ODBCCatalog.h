// Reads of the database catalog behind the ODBC back end, in each vendor's
// form: INFORMATION_SCHEMA and the system tables on SQL Server,
// information_schema and pg_catalog on PostgreSQL (names compared in lower
// case, as unquoted names are stored), sqlite_master and its pragmas on SQLite.
// Every name a caller gives travels as a bound parameter.
#ifndef ODBCCATALOG_H
#define ODBCCATALOG_H

#include "DatabaseConnection.h"
#include "MCOREstring.h"

#include <optional>
#include <vector>

struct ODBCForeignKey {
    MCString itsName;
    // The text after "ADD CONSTRAINT name" that re-creates it.
    MCString itsDefinition;
};

struct ODBCIndexDefinition {
    MCString itsName;
    MCString itsCreationText;
};

// The base table's name as the catalog holds it; nullopt when there is none.
std::optional<MCString> ODBCTableName(DatabaseConnection& prmConnection, const MCString& prmTable);
// The user's base tables.
std::vector<MCString> ODBCUserTables(DatabaseConnection& prmConnection);
// PostgreSQL: the table's foreign keys, by the table's catalog name.
std::vector<ODBCForeignKey> ODBCForeignKeys(DatabaseConnection& prmConnection, const MCString& prmTable);
bool ODBCConstraintExists(DatabaseConnection& prmConnection, const MCString& prmTable, const MCString& prmName);
// PostgreSQL and SQLite: the saved text of an index of the table that is
// neither unique nor a primary key's.
std::optional<ODBCIndexDefinition> ODBCDroppableIndex(DatabaseConnection& prmConnection, const MCString& prmIndex,
                                                      const MCString& prmTable);
bool ODBCIndexExists(DatabaseConnection& prmConnection, const MCString& prmIndex);
bool ODBCColumnExists(DatabaseConnection& prmConnection, const MCString& prmTable, const MCString& prmColumn);

#endif
