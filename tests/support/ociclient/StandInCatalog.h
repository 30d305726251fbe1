// What a stand-in session adds to its SQLite connection so that Oracle's texts
// run: the table Dual, the catalog views of the connected user (user_tables,
// user_tab_columns, user_constraints, user_cons_columns, user_indexes,
// user_ind_columns) and V$VERSION as temporary views over SQLite's own catalog,
// and the SQL functions TO_DATE, TO_CHAR, TO_NUMBER and NVL.
//
// Constraint names are made up, since SQLite keeps none: TABLE_PK for the
// primary key, TABLE_FKn for the n-th foreign key (SQLite's numbering), the
// index name for a unique constraint. Check constraints are not listed.
#ifndef STANDINCATALOG_H
#define STANDINCATALOG_H

#include "StandInError.h"

#include <string>

class StandInSession;

class StandInCatalog {
public:
    static StandInError Install(StandInSession& prmSession);

    // The type letter (P, R, U) of a constraint of the table; false when none.
    static bool ConstraintType(StandInSession& prmSession, const std::string& prmTable,
                               const std::string& prmConstraint, std::string& prmType);
    // Whether rows of the table name parents that do not exist.
    static bool HasOrphans(StandInSession& prmSession, const std::string& prmTable);
    static StandInError RecordStatus(StandInSession& prmSession, const std::string& prmTable,
                                     const std::string& prmConstraint, bool prmEnable);
    static bool AnyForeignKeyDisabled(StandInSession& prmSession);
};

#endif
