/*
 * Answers questions about tables, columns, constraints and indexes with SELECTs put together from
 * constant pieces. Each public function hands a set of pieces and its names to ReadCatalog, which
 * picks the vendor's form, binds the names and returns the rows as text. The function then reduces
 * the rows to a name, a list or a yes or no. Database errors and unsupported reads are left to the
 * caller as exceptions.
 */
#include "ODBCCatalog.h"

#include "ODBCQuery.h"
#include "SQLException.h"
#include "SQLTextBuilders.h"

namespace {

// One read: the columns (each read as text), the FROM list and the condition,
// in which each "?" is bound to the next of the names given.
struct ODBCCatalogRead {
    std::vector<const char*> itsColumns;
    // Null in an entry written as {}, which is how ReadCatalog recognises a vendor without a form.
    const char* itsTablesP = nullptr;
    const char* itsConditionP = nullptr;
};

// A read in the form of each vendor; a vendor without a form has no tables.
struct ODBCVendorReads {
    ODBCCatalogRead itsSQLServer;
    ODBCCatalogRead itsPostgreSQL;
    ODBCCatalogRead itsSQLite;
};

// SQL Server compares the name as given, so its collation decides about case; the other two fold
// both sides.
const ODBCVendorReads theTableNameReads = {
    {{"TABLE_NAME"}, "INFORMATION_SCHEMA.TABLES", "TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME = ?"},
    {{"table_name"},
     "information_schema.tables",
     "table_schema = current_schema() AND table_type = 'BASE TABLE' AND lower(table_name) = lower(?)"},
    {{"name"}, "sqlite_master", "type = 'table' AND lower(name) = lower(?)"},
};

// The ESCAPE makes the underscore literal: sqlite_sequence is left out, while a table named
// sqlite2 stays in.
const ODBCVendorReads theUserTableReads = {
    {{"table_name"},
     "INFORMATION_SCHEMA.TABLES",
     " table_type = 'BASE TABLE' "
     " AND "
     " table_schema != 'INFORMATION_SCHEMA' "
     " AND "
     " table_name != 'dtproperties' "},
    {{"table_name"}, "information_schema.tables", "table_schema = current_schema() AND table_type = 'BASE TABLE'"},
    {{"name"}, "sqlite_master", "type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"},
};

// The table name is compared exactly here, without folding case, so it must be spelled as the
// catalog holds it.
const ODBCVendorReads theForeignKeyReads = {
    {},
    {{"c.conname", "pg_get_constraintdef(c.oid)"},
     "pg_constraint c JOIN pg_class t ON t.oid = c.conrelid",
     "c.contype = 'f' AND t.relnamespace = to_regnamespace(current_schema()) AND t.relname = ?"},
    {},
};

// There is no filter on the constraint's type, so a check or primary key of that name counts as
// well as a foreign key.
const ODBCVendorReads theConstraintReads = {
    {},
    {{"c.conname"},
     "pg_constraint c JOIN pg_class t ON t.oid = c.conrelid",
     "t.relnamespace = to_regnamespace(current_schema()) AND t.relname = ? AND c.conname = ?"},
    {},
};

// SQLite keeps no SQL text for the indexes it makes itself for UNIQUE and PRIMARY KEY, so the NULL
// test leaves out those that could not be re-created.
const ODBCVendorReads theDroppableIndexReads = {
    {},
    {{"i.indexname", "i.indexdef"},
     "pg_indexes i JOIN pg_class c ON c.relname = i.indexname AND c.relnamespace = to_regnamespace(i.schemaname) "
     "JOIN pg_index x ON x.indexrelid = c.oid",
     "i.schemaname = current_schema() AND lower(i.indexname) = lower(?) AND lower(i.tablename) = lower(?) "
     "AND NOT x.indisunique AND NOT x.indisprimary"},
    {{"m.name", "m.sql"},
     "sqlite_master m JOIN pragma_index_list(m.tbl_name) l ON l.name = m.name",
     "m.type = 'index' AND m.sql IS NOT NULL AND lower(m.name) = lower(?) AND lower(m.tbl_name) = lower(?) "
     "AND l.\"unique\" = 0"},
};

// The table is not part of the condition: an index of this name on another table also matches.
const ODBCVendorReads theIndexReads = {
    {{"name"}, "sysindexes", "name = ?"},
    {{"indexname"}, "pg_indexes", "schemaname = current_schema() AND lower(indexname) = lower(?)"},
    {{"name"}, "sqlite_master", "type = 'index' AND lower(name) = lower(?)"},
};

// COUNT(*) gives a row even when nothing matches, so the answer lies in the value and not in the
// presence of a row.
const ODBCVendorReads theColumnCountReads = {
    {{"COUNT(*)"}, "syscolumns", "id=object_id(upper(?)) AND name=upper(?)"},
    {{"COUNT(*)"},
     "information_schema.columns",
     "table_schema = current_schema() AND lower(table_name) = lower(?) AND lower(column_name) = lower(?)"},
    {{"COUNT(*)"},
     "sqlite_master m, pragma_table_info(m.name) p",
     "m.type = 'table' AND lower(m.name) = lower(?) AND lower(p.name) = lower(?)"},
};

const ODBCCatalogRead& ReadOfVendor(const ODBCVendorReads& prmReads, int prmVendor)
{
    switch (prmVendor) {
    case SQLVENDOR_SQLSERVER:
        return prmReads.itsSQLServer;
    case SQLVENDOR_POSTGRESQL:
        return prmReads.itsPostgreSQL;
    // Any other vendor code is read as SQLite.
    default:
        return prmReads.itsSQLite;
    }
}

using ODBCCatalogRow = std::vector<MCString>;

// A NULL reads as the empty text.
ODBCCatalogRow CatalogRow(const DBRow& prmRow)
{
    ODBCCatalogRow theRow;
    for (const std::optional<MCString>& theValue : prmRow)
        theRow.push_back(theValue.value_or(MCString()));
    return theRow;
}

std::vector<ODBCCatalogRow> ReadCatalog(DatabaseConnection& prmConnection, const ODBCVendorReads& prmReads,
                                        const std::vector<MCString>& prmNames)
{
    const ODBCCatalogRead& theRead = ReadOfVendor(prmReads, prmConnection.GetVendor());
    // Must come before the text is built, which would otherwise use null pieces. Asking for
    // foreign keys on SQL Server ends here.
    if (theRead.itsTablesP == nullptr)
        throw SQLException("This catalog read is not offered on this database.", 0, MCString(), "",
                           prmConnection.GetVendor());
    DBQuery theQuery;
    for (const char* theColumnP : theRead.itsColumns)
        SQLAppendListItemText(theQuery.itsText, theColumnP);
    // Until this line itsText holds only the column list. For a table name on SQLite the result is
    // SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?).
    theQuery.itsText = "SELECT " + theQuery.itsText + " FROM " + theRead.itsTablesP + " WHERE " + theRead.itsConditionP;
    // Binding goes by position, so the names must match the condition's question marks in number
    // and order.
    theQuery.itsParameters.assign(prmNames.begin(), prmNames.end());
    std::vector<ODBCCatalogRow> theRows;
    for (const DBRow& theRow : ODBCQueryRows(prmConnection, theQuery))
        theRows.push_back(CatalogRow(theRow));
    return theRows;
}

std::optional<MCString> FirstValue(const std::vector<ODBCCatalogRow>& prmRows)
{
    // No row gives nullopt, whereas a NULL in the first row gives an empty text.
    return prmRows.empty() ? std::nullopt : std::optional<MCString>(prmRows.front().front());
}

} // namespace

std::optional<MCString> ODBCTableName(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    return FirstValue(ReadCatalog(prmConnection, theTableNameReads, {prmTable}));
}

std::vector<MCString> ODBCUserTables(DatabaseConnection& prmConnection)
{
    std::vector<MCString> theTables;
    // No names are passed because none of these conditions has a question mark.
    for (const ODBCCatalogRow& theRow : ReadCatalog(prmConnection, theUserTableReads, {}))
        theTables.push_back(theRow.front());
    return theTables;
}

std::vector<ODBCForeignKey> ODBCForeignKeys(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    std::vector<ODBCForeignKey> theKeys;
    for (const ODBCCatalogRow& theRow : ReadCatalog(prmConnection, theForeignKeyReads, {prmTable}))
        theKeys.push_back(ODBCForeignKey{theRow[0], theRow[1]});
    return theKeys;
}

// Throws on SQL Server and SQLite instead of answering false, as only PostgreSQL has a form for
// this read.
bool ODBCConstraintExists(DatabaseConnection& prmConnection, const MCString& prmTable, const MCString& prmName)
{
    return !ReadCatalog(prmConnection, theConstraintReads, {prmTable, prmName}).empty();
}

std::optional<ODBCIndexDefinition> ODBCDroppableIndex(DatabaseConnection& prmConnection, const MCString& prmIndex,
                                                      const MCString& prmTable)
{
    // The index comes before the table here, as in the condition. No rows can mean a missing
    // index, one on another table or a unique one.
    const std::vector<ODBCCatalogRow> theRows = ReadCatalog(prmConnection, theDroppableIndexReads, {prmIndex, prmTable});
    if (theRows.empty())
        return std::nullopt;
    return ODBCIndexDefinition{theRows[0][0], theRows[0][1]};
}

bool ODBCIndexExists(DatabaseConnection& prmConnection, const MCString& prmIndex)
{
    return !ReadCatalog(prmConnection, theIndexReads, {prmIndex}).empty();
}

bool ODBCColumnExists(DatabaseConnection& prmConnection, const MCString& prmTable, const MCString& prmColumn)
{
    const std::optional<MCString> theCount =
        FirstValue(ReadCatalog(prmConnection, theColumnCountReads, {prmTable, prmColumn}));
    // The count arrives as text: "0" means no such column, "1" means it exists.
    return theCount && !(*theCount == "0");
}
