// The library's own statements (IDs, database time, catalog reads) on an
// Oracle connection, each on a cursor of its own, with "?" for its parameters.
#ifndef ORACLEQUERY_H
#define ORACLEQUERY_H

#include "DBConnectionOperations.h"

// The text with each "?" outside quoted literals and names as ":1", ":2", ...
MCString OracleNumberedPlaceholders(const MCString& prmText);
// The number of columns of a select text: its top-level select list.
std::size_t OracleSelectListWidth(const MCString& prmText);

std::optional<DBRow> OracleQueryRow(DatabaseConnection& prmConnection, const DBQuery& prmQuery);
// The rows the statement changed.
std::int64_t OracleRunQuery(DatabaseConnection& prmConnection, const DBQuery& prmQuery);

#endif
