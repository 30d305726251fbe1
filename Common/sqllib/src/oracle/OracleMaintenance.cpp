/*
 * Switches constraints on and off, locks and empties tables, drops and rebuilds indexes and looks
 * up columns on Oracle. The constraint functions share one loop, which reads the connected user's
 * catalog and runs an ALTER TABLE for each row in the wanted state. Index work comes in a pair:
 * the drop returns a CREATE INDEX text built from the catalog, and the caller keeps it and later
 * hands it to the recreate. Nothing is stored between calls, so a lost text cannot be rebuilt once
 * the index is gone.
 */
#include "OracleMaintenance.h"

#include "SQLException.h"
#include "SQLRunText.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "SQLTextHookSuspension.h"

#include <cctype>
#include <chrono>
#include <functional>
#include <thread>

namespace {

constexpr auto RETRY_PAUSE = std::chrono::milliseconds(5);
// Room for an identifier of 30 characters and its terminator.
constexpr int NAME_SIZE = 31;
// The longer of the two compared words, DISABLED, has 8 characters; the ninth place is the
// terminator.
constexpr int STATUS_SIZE = 9;

// A name that Oracle reads as one plain identifier, optionally qualified by
// its owner: only such a name is written into a statement.
bool IsPlainName(const MCString& prmName)
{
    if (prmName.Len() == 0)
        return false;
    for (std::uint32_t i = 0; i < prmName.Len(); ++i) {
        // isalnum takes the value of an unsigned char; a negative char passed to it directly would
        // be undefined behaviour.
        const auto theChar = static_cast<unsigned char>(prmName[i]);
        if (std::isalnum(theChar) == 0 && theChar != '_' && theChar != '$' && theChar != '#' && theChar != '.')
            return false;
    }
    return true;
}

// One constraint of the catalog as the select reads it.
struct OracleConstraintRow {
    char itsName[NAME_SIZE] = {};
    char itsStatus[STATUS_SIZE] = {};
    char itsTable[NAME_SIZE] = {};
};

// The constraints of user_constraints that the condition selects, in the order
// of their type letters; prmChange runs for each one with the wanted status.
// The change's statement is read by the select's cursor only after the select.
void ForEachConstraint(DatabaseConnection& prmConnection, const MCString& prmCondition, const char* prmStatusP,
                       const std::function<void(const OracleConstraintRow&)>& prmChange,
                       const std::function<void(const SQLException&)>& prmOnSelectError = nullptr)
{
    // The three bound buffers live in this one row, and the next fetch overwrites them, so
    // prmChange must use the values before it returns.
    OracleConstraintRow theRow;
    SQLSelectStatement theSelect(&prmConnection);
    theSelect.BindString("constraint_name", theRow.itsName, NAME_SIZE);
    theSelect.BindString("status", theRow.itsStatus, STATUS_SIZE);
    theSelect.BindString("table_name", theRow.itsTable, NAME_SIZE);
    theSelect.AddTable("user_constraints");
    theSelect.GetWhereText() = prmCondition;
    theSelect.AppendOrderBy(" ORDER BY ");
    theSelect.AppendOrderBy(" constraint_type ");
    try {
        // Only a failure of this call reaches prmOnSelectError; an exception from a fetch or from
        // prmChange leaves the function.
        theSelect.Execute();
    } catch (const SQLException& prmError) {
        if (!prmOnSelectError)
            throw;
        prmOnSelectError(prmError);
    }
    while (theSelect.Fetch()) {
        // The status is compared here and not in the condition, so constraints already in the
        // other state are read and passed over.
        if (MCString(theRow.itsStatus) == prmStatusP)
            prmChange(theRow);
    }
}

// Builds, for a table given as orders, a condition such as constraint_type = 'R' AND table_name =
// 'ORDERS'. The name is put in upper case because the catalog keeps unquoted names that way. Type
// R is the foreign key.
MCString ForeignKeysOf(const MCString& prmTable, const char* prmEqualsP)
{
    MCString theCondition = "constraint_type = 'R'";
    SQLAppendText(theCondition, " AND ");
    SQLAppendText(theCondition, prmEqualsP);
    SQLAppendQuotedString(theCondition, MCToUpperCopy(prmTable));
    return theCondition;
}

} // namespace

// Covers primary keys, checks, unique keys and foreign keys of the user's tables. The cascade also
// disables foreign keys that depend on a disabled key, so a later row of the same select may name
// a constraint that is already off. The result is true whenever the function returns.
bool OracleDisableAllConstraints(DatabaseConnection& prmConnection)
{
    ForEachConstraint(prmConnection, "constraint_type in ('P','C','U','R')", "ENABLED", [&](const OracleConstraintRow& prmRow) {
        SQLRunText(prmConnection, MCString("alter table ") + prmRow.itsTable + " disable constraint " + prmRow.itsName
                                   + " cascade ");
    });
    return true;
}

// The select's order puts type P before R, so a primary key is enabled before the foreign keys
// that refer to it; Oracle refuses a foreign key whose referenced key is disabled.
bool OracleEnableAllConstraints(DatabaseConnection& prmConnection)
{
    ForEachConstraint(prmConnection, "constraint_type in ('C','U','P','R')", "DISABLED", [&](const OracleConstraintRow& prmRow) {
        SQLRunText(prmConnection, MCString("alter table ") + prmRow.itsTable + " enable constraint " + prmRow.itsName);
    });
    return true;
}

// The catalog's table name (the argument in upper case) goes into the change.
bool OracleDisableTableConstraints(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    // Only this table's own foreign keys are selected; its keys and checks stay enabled.
    ForEachConstraint(prmConnection, ForeignKeysOf(prmTable, "table_name = "), "ENABLED", [&](const OracleConstraintRow& prmRow) {
        SQLRunText(prmConnection, MCString("alter table ") + prmRow.itsTable + " disable constraint " + prmRow.itsName
                                   + " cascade ");
    });
    return true;
}

// The table argument goes into the change as given: the catalog found it, so
// it is the table's name in some case.
bool OracleEnableTableConstraints(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    ForEachConstraint(prmConnection, ForeignKeysOf(prmTable, "table_name ="), "DISABLED", [&](const OracleConstraintRow& prmRow) {
        SQLRunText(prmConnection, "alter table " + prmTable + " enable constraint " + prmRow.itsName);
    });
    return true;
}

bool OracleDisableTableConstraintsRetry(DatabaseConnection& prmConnection, const MCString& prmTable, int prmAttempts)
{
    // Lasts until the function returns, so it covers the select as well as the repeated changes.
    const SQLTextHookSuspension theSuspension;
    // Stays true when the table has no enabled foreign key, since then no change is tried.
    bool theResult = true;
    ForEachConstraint(
        prmConnection, ForeignKeysOf(prmTable, "table_name = "), "ENABLED",
        [&](const OracleConstraintRow& prmRow) {
            const MCString theText =
                MCString("alter table ") + prmRow.itsTable + " disable constraint " + prmRow.itsName;
            // Each constraint gets its own count of attempts. A pause follows each failed one, the
            // last included: with 3 attempts a constraint that cannot be changed costs three
            // pauses of 5 ms.
            for (int theAttempt = 0; theAttempt < prmAttempts; ++theAttempt) {
                theResult = SQLTryText(prmConnection, theText);
                if (theResult)
                    break;
                std::this_thread::sleep_for(RETRY_PAUSE);
            }
        },
        [](const SQLException& prmError) { prmError.ShowMessageBox(); });
    return theResult;
}

// With NOWAIT Oracle refuses at once when another session holds a conflicting lock, and the caller
// gets false instead of waiting. A lock that was granted lasts until the transaction ends. A name
// that is not plain gives false before any statement runs.
bool OracleLockTable(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    const SQLTextHookSuspension theSuspension;
    return IsPlainName(prmTable) && SQLTryText(prmConnection, "lock table " + prmTable + " in exclusive mode nowait");
}

// TRUNCATE is a DDL statement: Oracle commits the open transaction with it, and the rows cannot be
// rolled back. DROP STORAGE gives the freed space back to the tablespace.
bool OracleEmptyTable(DatabaseConnection& prmConnection, const MCString& prmTable)
{
    return IsPlainName(prmTable) && SQLTryText(prmConnection, "TRUNCATE TABLE " + prmTable + " DROP STORAGE");
}

// Returns the text that builds the index again, or an empty text when the user has no such index,
// in which case nothing is dropped. The table argument is not used; the table comes from the
// catalog. A unique index IX on columns A and B of ORDERS gives CREATE UNIQUE INDEX IX ON ORDERS
// (A ASC, B ASC) TABLESPACE USERS STORAGE (PCTINCREASE 0).
MCString OracleDropIndex(DatabaseConnection& prmConnection, const MCString& prmIndex, const MCString&)
{
    const MCString theIndex = MCToUpperCopy(prmIndex);
    char theName[NAME_SIZE] = {};
    char theTable[NAME_SIZE] = {};
    char theUniqueness[NAME_SIZE] = {};
    char theTablespace[NAME_SIZE] = {};
    char thePctIncrease[NAME_SIZE] = {};
    char theColumn[NAME_SIZE] = {};
    SQLSelectStatement theSelect(&prmConnection);
    theSelect.BindString("i.INDEX_NAME", theName, NAME_SIZE);
    theSelect.BindString("i.TABLE_NAME", theTable, NAME_SIZE);
    theSelect.BindString("i.UNIQUENESS", theUniqueness, NAME_SIZE);
    theSelect.BindString("i.TABLESPACE_NAME", theTablespace, NAME_SIZE);
    theSelect.BindString("i.PCT_INCREASE", thePctIncrease, NAME_SIZE);
    theSelect.BindString("c.COLUMN_NAME", theColumn, NAME_SIZE);
    theSelect.AddTable("user_indexes i, user_ind_columns c");
    MCString& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "i.INDEX_NAME");
    SQLAppendText(theWhere, "=");
    SQLAppendQuotedString(theWhere, theIndex);
    SQLAppendText(theWhere, " AND ");
    // The join yields one row per indexed column, with the index's own values repeated in each.
    SQLAppendText(theWhere, "i.INDEX_NAME = c.INDEX_NAME");
    theSelect.Execute();
    if (!theSelect.Fetch())
        return MCString();
    // The fetch past the last row leaves the outputs NULL: the index's own
    // values are taken from the first row.
    MCString theText = MCString("CREATE ") + (MCString(theUniqueness) == "UNIQUE" ? "UNIQUE " : "") + "INDEX " + theName
                       + " ON " + theTable + " (" + theColumn + " ASC";
    const MCString theStorage =
        MCString(") TABLESPACE ") + theTablespace + " STORAGE (PCTINCREASE " + thePctIncrease + ")";
    // Only the column name is taken from the further rows; the opening part already holds the
    // first column.
    while (theSelect.Fetch())
        theText += MCString(", ") + theColumn + " ASC";
    theText += theStorage;
    theText.ToUpper();
    // The drop comes last, so an exception while the catalog is read leaves the index in place.
    SQLRunText(prmConnection, "DROP INDEX " + theIndex);
    return theText;
}

// The text must create one index: whoever kept it between the drop and now
// cannot make it run anything else. A blank text runs nothing.
void OracleRecreateIndex(DatabaseConnection& prmConnection, const MCString& prmIndex, const MCString& prmText)
{
    // The upper-case, trimmed copy serves the checks only; the text that runs is prmText as it was
    // given.
    MCString theText = MCToUpperCopy(prmText);
    theText.TrimLeft(" \t\r\n");
    if (theText.Len() == 0)
        return;
    // The text must start with one of the two forms at position 0. A semicolon anywhere refuses
    // it, even inside a quoted name.
    if ((theText.Find("CREATE INDEX ") != 0 && theText.Find("CREATE UNIQUE INDEX ") != 0) || theText.Find(';') != MCNPOS)
        throw SQLException("The saved text does not create an index; it is not run.", 0, prmText, "",
                           SQLVENDOR_ORACLE);
    char theName[NAME_SIZE] = {};
    SQLSelectStatement theSelect(&prmConnection);
    theSelect.BindString("INDEX_NAME", theName, NAME_SIZE);
    theSelect.AddTable("user_indexes");
    MCString& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "INDEX_NAME");
    SQLAppendText(theWhere, "=");
    SQLAppendQuotedString(theWhere, MCToUpperCopy(prmIndex));
    theSelect.Execute();
    // An index of that name that is still there, or was already rebuilt, is left alone, so a
    // second call creates nothing.
    if (!theSelect.Fetch())
        SQLRunText(prmConnection, prmText);
}

// A table that does not exist has no column.
bool OracleColumnExists(DatabaseConnection& prmConnection, const MCString& prmTable, const MCString& prmColumn)
{
    std::int32_t theCount = 0;
    const std::int32_t theNullCount = 0;
    SQLSelectStatement theSelect(&prmConnection);
    theSelect.BindInt("COUNT(*)", &theCount, &theNullCount);
    theSelect.AddTable("user_tab_columns");
    MCString& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "table_name=upper(");
    SQLAppendQuotedString(theWhere, prmTable);
    SQLAppendText(theWhere, ") AND column_name=upper(");
    SQLAppendQuotedString(theWhere, prmColumn);
    SQLAppendText(theWhere, ")");
    theSelect.Execute();
    // COUNT(*) delivers a row even when nothing matches, so the fetch alone proves nothing and the
    // count decides.
    return theSelect.Fetch() && theCount != 0;
}
