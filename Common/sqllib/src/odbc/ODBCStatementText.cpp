/*
 * Writes each statement as one string from the parts a statement object holds, with a vendor flag
 * choosing between the SQL Server, PostgreSQL and SQLite forms. The statement builders join the
 * clauses in SQL order and pass the result through ODBCVendorText near the end, so the parts
 * themselves may be written with "||". Row locks take two routes: SQL Server gets a hint inside
 * the FROM clause, PostgreSQL a clause at the very end. Nothing is kept between calls.
 */
#include "ODBCStatementText.h"

#include "SQLOrderBy.h"
#include "SQLTextScan.h"
#include "SQLTransaction.h"

#include <cstring>

namespace {

// PostgreSQL and SQLite reject a table qualifier on an assigned column.
MCString AssignedColumn(const MCString& prmColumn, int prmVendor)
{
    if (prmVendor == SQLVENDOR_SQLSERVER)
        return prmColumn;
    // The last dot counts, so "S.T.C" becomes "C"; a name without a dot stays as it is.
    const std::uint32_t theDot = prmColumn.FindLast('.');
    return theDot == MCNPOS ? prmColumn : prmColumn.SubString(theDot + 1);
}

void AppendWhere(MCString& prmText, const SQLStatement& prmStatement)
{
    if (prmStatement.GetWhereText().Len() > 0)
        prmText += " WHERE " + prmStatement.GetWhereText();
}

MCString SelectHead(const SQLSelectStatement& prmSelect)
{
    return MCString("SELECT ") + (prmSelect.IsDistinct() ? "DISTINCT " : "") + prmSelect.GetColumnList();
}

void AppendOrderBy(MCString& prmText, const SQLSelectStatement& prmSelect)
{
    if (prmSelect.GetOrderBy().Len() > 0)
        prmText += " " + prmSelect.GetOrderBy();
}

// Starts with a blank because it is appended straight to a finished select. Either the select's
// own flag or one found for its connection is enough for NOWAIT.
MCString LockClause(const SQLSelectStatement& prmSelect)
{
    const bool theNoWait = prmSelect.IsNoWait() || SQLTransaction::AnyNoWait(prmSelect.GetConnection());
    return theNoWait ? " FOR UPDATE NOWAIT" : " FOR UPDATE";
}

MCString Qualified(const char* prmTableP, const char* prmColumnP)
{
    return std::strchr(prmColumnP, '.') != nullptr ? MCString(prmColumnP) : MCString(prmTableP) + "." + prmColumnP;
}

} // namespace

bool ODBCSelectLocksRows(const SQLSelectStatement& prmSelect, int prmVendor)
{
    switch (prmVendor) {
    case SQLVENDOR_SQLSERVER:
        return prmSelect.IsForUpdate();
    case SQLVENDOR_POSTGRESQL:
        // AllowsRowLock overrules both reasons for a lock here, while the SQL Server case does not
        // ask it.
        return (prmSelect.IsForUpdate() || SQLTransaction::AnyLockRows(prmSelect.GetConnection()))
               && prmSelect.AllowsRowLock();
    default:
        return false;
    }
}

MCString ODBCVendorText(const MCString& prmText, int prmVendor)
{
    // Both forms are two characters long, so "A||B" becomes "A+ B" and the text keeps its length.
    return prmVendor == SQLVENDOR_SQLSERVER ? SQLReplaceOutsideLiterals(prmText, "||", "+ ") : prmText;
}

MCString ODBCSelectText(const SQLSelectStatement& prmSelect, int prmVendor)
{
    const bool theLocks = ODBCSelectLocksRows(prmSelect, prmVendor);
    MCString theText = SelectHead(prmSelect);
    if (prmSelect.GetTableList().Len() > 0) {
        theText += " FROM " + prmSelect.GetTableList();
        // A table hint is part of FROM, so it must be in the text before WHERE is appended.
        if (theLocks && prmVendor == SQLVENDOR_SQLSERVER)
            theText += " (UPDLOCK) ";
    }
    AppendWhere(theText, prmSelect);
    AppendOrderBy(theText, prmSelect);
    theText = ODBCVendorText(theText, prmVendor);
    // The search runs on an upper-case copy to find "order by" in any case; the text itself keeps
    // its spelling.
    if (prmSelect.ParsesOrderBy() && MCToUpperCopy(theText).Find("ORDER BY") != MCNPOS)
        SQLOrderByToPositions(theText, prmSelect.GetColumnList());
    // After the ORDER BY, which the rewriting reads to the end of the text.
    if (theLocks && prmVendor == SQLVENDOR_POSTGRESQL)
        theText += LockClause(prmSelect);
    return theText;
}

// Made to stand inside another statement: it takes no lock and leaves ORDER BY as written. With an
// empty table list and the dummy table "D", a column list of "1" gives "SELECT 1 FROM D".
MCString ODBCSubSelectText(const SQLSelectStatement& prmSelect, int prmVendor, const MCString& prmDummyTable)
{
    MCString theText = SelectHead(prmSelect);
    const MCString& theTables = prmSelect.GetTableList();
    theText += " FROM " + (theTables.Len() > 0 ? theTables : prmDummyTable);
    AppendWhere(theText, prmSelect);
    AppendOrderBy(theText, prmSelect);
    return ODBCVendorText(theText, prmVendor);
}

namespace {

// The insert's column list and the values of one row, without parentheses.
struct InsertLists {
    MCString itsColumns;
    MCString itsValues;
};

InsertLists ListsOf(const SQLInsertStatement& prmInsert, int prmVendor)
{
    InsertLists theLists;
    for (const SQLAssignment& theAssignment : prmInsert.GetAssignments()) {
        if (theLists.itsColumns.Len() > 0)
            theLists.itsColumns += ",";
        theLists.itsColumns += AssignedColumn(theAssignment.itsColumn, prmVendor);
        // A column without a value is still listed. When no assignment has one, itsValues stays
        // empty, which tells ODBCInsertText to take the rows from a select. Mixing both kinds
        // would leave fewer values than columns.
        if (theAssignment.itsValue.Len() == 0)
            continue;
        if (theLists.itsValues.Len() > 0)
            theLists.itsValues += ",";
        theLists.itsValues += theAssignment.itsValue;
    }
    return theLists;
}

} // namespace

MCString ODBCInsertText(const SQLInsertStatement& prmInsert, int prmVendor)
{
    const InsertLists theLists = ListsOf(prmInsert, prmVendor);
    MCString theText = "INSERT INTO " + prmInsert.GetTableList() + " (" + theLists.itsColumns;
    if (theLists.itsValues.Len() > 0)
        theText += ") VALUES (" + theLists.itsValues + ")";
    else
        theText += ") " + prmInsert.GetSelectText();
    return ODBCVendorText(theText, prmVendor);
}

// Needs prmRows of at least 1, since VALUES must be followed by a row. Two columns set to "?" and
// 3 rows give "(?,?),(?,?),(?,?)"; the row text is repeated unchanged, so values that differ by
// row have to be parameters.
MCString ODBCInsertRowsText(const SQLInsertStatement& prmInsert, int prmVendor, std::int32_t prmRows)
{
    const InsertLists theLists = ListsOf(prmInsert, prmVendor);
    MCString theText = "INSERT INTO " + prmInsert.GetTableList() + " (" + theLists.itsColumns + ") VALUES ";
    const MCString theRow = "(" + theLists.itsValues + ")";
    for (std::int32_t r = 0; r < prmRows; ++r) {
        if (r > 0)
            theText += ",";
        theText += theRow;
    }
    return ODBCVendorText(theText, prmVendor);
}

MCString ODBCUpdateText(const SQLUpdateStatement& prmUpdate, int prmVendor)
{
    MCString theSetList;
    for (const SQLAssignment& theAssignment : prmUpdate.GetAssignments()) {
        if (theSetList.Len() > 0)
            theSetList += ",";
        // Only the assigned side loses its qualifier: on PostgreSQL, "T.A" with the value "T.A+1"
        // gives "A=T.A+1". Unlike in an insert, an empty value is not skipped, so each assignment
        // needs one.
        theSetList += AssignedColumn(theAssignment.itsColumn, prmVendor) + "=" + theAssignment.itsValue;
    }
    MCString theText = "UPDATE " + prmUpdate.GetTableList() + " SET " + theSetList;
    AppendWhere(theText, prmUpdate);
    return ODBCVendorText(theText, prmVendor);
}

MCString ODBCDeleteText(const SQLDeleteStatement& prmDelete, int prmVendor)
{
    MCString theText = "DELETE FROM " + prmDelete.GetTableList();
    // An empty WHERE text adds nothing, and the statement then deletes every row of the table.
    AppendWhere(theText, prmDelete);
    return ODBCVendorText(theText, prmVendor);
}

MCString ODBCOuterJoinText(int prmVendor, const char* prmTable1P, const char* prmTable2P, const char* prmColumn1P,
                           const char* prmColumn2P)
{
    // A null or empty second column means both tables share the column name: "A", "B" and "ID"
    // give "A LEFT OUTER JOIN B ON A.ID = B.ID". The first column must then be unqualified,
    // because Qualified keeps an existing prefix for both sides.
    const char* theColumn2P = prmColumn2P != nullptr && *prmColumn2P != '\0' ? prmColumn2P : prmColumn1P;
    const MCString theJoin = MCString(prmTable1P) + " LEFT OUTER JOIN " + prmTable2P + " ON "
                             + Qualified(prmTable1P, prmColumn1P) + " = " + Qualified(prmTable2P, theColumn2P);
    return prmVendor == SQLVENDOR_SQLSERVER ? "{oj " + theJoin + "} " : theJoin;
}
