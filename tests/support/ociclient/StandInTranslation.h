// An Oracle statement text as the stand-in client runs it on SQLite: what kind
// of statement it is, and the SQLite text, with the Oracle forms that SQLite
// lacks rewritten:
// - SYSDATE becomes the local wall-clock time;
// - a text literal in the session's date format becomes the stored date form
//   (the literals inside TO_DATE and TO_CHAR calls are left to those functions);
// - the placeholders ":n" become "?n", so parameter n keeps its number;
// - an outer join written with "(+)" becomes a LEFT JOIN;
// - FOR UPDATE [NOWAIT] and LOCK TABLE become the database's write lock;
// - MINUS becomes EXCEPT; TRUNCATE TABLE becomes DELETE; RENAME becomes ALTER
//   TABLE ... RENAME TO; storage clauses (TABLESPACE, STORAGE (...), USING INDEX,
//   CASCADE CONSTRAINTS) are dropped.
// Dual, the user_ catalog views and V$VERSION are views of the session.
#ifndef STANDINTRANSLATION_H
#define STANDINTRANSLATION_H

#include <string>

struct StandInTranslation {
    enum class Kind { Query, Insert, Update, Delete, Definition, Lock, SessionSetting, ConstraintStatus, Commit,
                      Rollback, Nothing };

    Kind itsKind = Kind::Nothing;
    std::string itsSQL;        // the SQLite text of a query, a change or a definition
    bool itsLocks = false;     // FOR UPDATE or LOCK TABLE
    bool itsNoWait = false;    // ... NOWAIT
    std::string itsName;       // the locked table, the session setting or the constraint
    std::string itsValue;      // the setting's value, the constraint's table
    bool itsEnable = false;    // ENABLE CONSTRAINT rather than DISABLE

    static StandInTranslation Of(const std::string& prmOracleText, const std::string& prmDateFormat);
};

#endif
