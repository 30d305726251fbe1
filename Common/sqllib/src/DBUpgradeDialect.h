// The forms that the one-shot upgrade steps take on one database: the back end
// gives them, the steps run them.
#ifndef DBUPGRADEDIALECT_H
#define DBUPGRADEDIALECT_H

#include "MCOREstring.h"

#include <span>

// A type name as the steps write it (Oracle's), and as this database writes it.
struct DBTypeName {
    const char* itsWrittenP;
    const char* itsOwnP;
};

struct DBUpgradeDialect {
    // Replaced in this order, every occurrence, case-sensitive.
    std::span<const DBTypeName> itsTypeNames;
    // After "drop table T".
    const char* itsDropTableSuffixP;
    // Ends the creation text of M_SCHBATCH: its primary key and storage.
    const char* itsScheduleBatchKeyP;
    // The database adds no constraint to an existing table: a foreign key comes
    // with its column.
    bool itsKeysComeWithColumns;
    // Around a column name, the clause that makes the column nullable; a null
    // prefix: the database cannot change it.
    const char* itsNullablePrefixP;
    const char* itsNullableSuffixP;
    // Parameters: the table, the column. The name of the column's default
    // constraint, which would keep the column from being dropped; null: the
    // database keeps none.
    const char* itsDefaultConstraintQueryP;
    // A row when the database can drop a column; null: it always can.
    const char* itsDropColumnQueryP;
};

MCString DBWithTypeNames(const MCString& prmText, std::span<const DBTypeName> prmTypeNames);

#endif
