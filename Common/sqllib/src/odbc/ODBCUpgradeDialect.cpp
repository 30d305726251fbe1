/*
 * Keeps one constant set of type-name replacements and SQL fragments per database, and hands out
 * the set that fits a vendor flag. The sets live as long as the program, so the returned reference
 * stays valid and callers share it. A null pointer in a set means that it offers no text for that
 * step, so it has to be tested before use.
 */
#include "ODBCUpgradeDialect.h"

#include "OneShotUpgrade.h"
#include "SQLTypes.h"

namespace {

// In this order: " float" must not meet the " float(126)" already replaced.
constexpr DBTypeName theSQLServerTypeNames[] = {
    {" number(10)", " integer"}, {" float(126)", " double precision"}, {" float", " double precision"},
    {" date", " datetime"},      {" varchar2", " varchar"},
};

// PostgreSQL and SQLite: the types of the portable schema.
constexpr DBTypeName thePortableTypeNames[] = {
    {" number(10)", " integer"}, {" float(126)", " double precision"}, {" float", " double precision"},
    {" date", " timestamp"},     {" varchar2", " varchar"},
};

// The key text also closes the column list and places the table, so it must end its CREATE TABLE.
// SQL Server restates the type when it changes nullability, hence "double precision" in the
// suffix. A column default is a constraint with its own name there, and must be dropped before the
// column; the query finds that name from the table, without "dbo.", and then the column.
const DBUpgradeDialect theSQLServerDialect = {
    .itsTypeNames = theSQLServerTypeNames,
    .itsDropTableSuffixP = "",
    .itsScheduleBatchKeyP = "constraint SCHBATCH_P primary key nonclustered (SCHBATCHID) on kxv_index) on KXV_DATA",
    .itsKeysComeWithColumns = false,
    .itsNullablePrefixP = "alter column ",
    .itsNullableSuffixP = " double precision null",
    .itsDefaultConstraintQueryP =
        "SELECT sysobjects.name FROM sysobjects JOIN sysconstraints ON sysobjects.id = sysconstraints.constid "
        "WHERE sysobjects.parent_obj = object_id('dbo.' + ?) AND sysobjects.xtype = 'D' AND sysconstraints.colid = "
        "(SELECT colid FROM syscolumns WHERE id = sysobjects.parent_obj AND name = ?)",
    .itsDropColumnQueryP = nullptr,
};

// PostgreSQL drops NOT NULL without restating the type, and a default is no separate constraint,
// so no query for its name is needed.
const DBUpgradeDialect thePostgreSQLDialect = {
    .itsTypeNames = thePortableTypeNames,
    .itsDropTableSuffixP = "",
    .itsScheduleBatchKeyP = "constraint SCHBATCH_P primary key (SCHBATCHID))",
    .itsKeysComeWithColumns = false,
    .itsNullablePrefixP = "alter column ",
    .itsNullableSuffixP = " drop not null",
    .itsDefaultConstraintQueryP = nullptr,
    .itsDropColumnQueryP = nullptr,
};

// SQLite cannot change a column's nullability, nor add a constraint to a table.
const DBUpgradeDialect theSQLiteDialect = {
    .itsTypeNames = thePortableTypeNames,
    .itsDropTableSuffixP = "",
    .itsScheduleBatchKeyP = "constraint SCHBATCH_P primary key (SCHBATCHID))",
    .itsKeysComeWithColumns = true,
    .itsNullablePrefixP = nullptr,
    .itsNullableSuffixP = nullptr,
    .itsDefaultConstraintQueryP = nullptr,
    .itsDropColumnQueryP = nullptr,
};

} // namespace

const DBUpgradeDialect& ODBCUpgradeDialect(int prmVendor)
{
    switch (prmVendor) {
    case SQLVENDOR_SQLSERVER:
        return theSQLServerDialect;
    case SQLVENDOR_POSTGRESQL:
        return thePostgreSQLDialect;
    // Any flag other than the two above gets the SQLite set.
    default:
        return theSQLiteDialect;
    }
}

// Uses the SQL Server names whatever the connected database is: "X float(126)" becomes "X double
// precision".
MCString ToSQLServerTypes(const MCString& prmText) { return DBWithTypeNames(prmText, theSQLServerTypeNames); }
