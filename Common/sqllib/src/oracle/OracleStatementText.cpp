/*
 * Writes Oracle's SQL texts by handing each statement to the ODBC text functions with the Oracle
 * vendor code, then adds what is Oracle's own: the row lock clause and the (+) outer join. A full
 * select takes its text from OracleSubSelectText and gets the lock clause after it, so a
 * subselect's text is built without that clause here. The outer join changes the select itself and
 * has to be added before the text is written.
 */
#include "OracleStatementText.h"

#include "odbc/ODBCStatementText.h"
#include "SQLTransaction.h"

#include <cstring>

namespace {

bool LocksRows(const SQLSelectStatement& prmSelect)
{
    // The wish to lock comes from the statement or from the transactions of its connection;
    // AllowsRowLock can veto both.
    return (prmSelect.IsForUpdate() || SQLTransaction::AnyLockRows(prmSelect.GetConnection()))
           && prmSelect.AllowsRowLock();
}

MCString LockClause(const SQLSelectStatement& prmSelect)
{
    const bool theNoWait = prmSelect.IsNoWait() || SQLTransaction::AnyNoWait(prmSelect.GetConnection());
    return theNoWait ? " FOR UPDATE NOWAIT" : " FOR UPDATE";
}

// A whole entry of the comma-separated table list, in any case: M_MO is not
// in a list that holds M_MOSTEP only.
bool ListsTable(const MCString& prmList, const char* prmTableP)
{
    const MCString theTable = MCToUpperCopy(prmTableP);
    const MCString theList = MCToUpperCopy(prmList);
    std::uint32_t theStart = 0;
    for (;;) {
        const std::uint32_t theComma = theList.Find(',', theStart);
        // In "M_MOSTEP, m_mo" the second entry is cut as " M_MO" and trimmed, so M_MO is found on
        // the second pass.
        MCString theEntry = theList.SubString(theStart, theComma == MCNPOS ? MCNPOS : theComma - theStart);
        theEntry.TrimLeft(" ");
        theEntry.TrimRight(" ");
        if (theEntry == theTable)
            return true;
        if (theComma == MCNPOS)
            return false;
        theStart = theComma + 1;
    }
}

MCString Qualified(const char* prmTableP, const char* prmColumnP)
{
    // A column name with a dot counts as qualified already, and the table name is then ignored.
    return std::strchr(prmColumnP, '.') != nullptr ? MCString(prmColumnP) : MCString(prmTableP) + "." + prmColumnP;
}

} // namespace

// Oracle's texts are the plain forms that the ODBC back end writes for a
// database without a dialect of its own.
MCString OracleSubSelectText(const SQLSelectStatement& prmSelect)
{
    return ODBCSubSelectText(prmSelect, SQLVENDOR_ORACLE, ORACLE_DUMMY_TABLE);
}

MCString OracleSelectText(const SQLSelectStatement& prmSelect)
{
    MCString theText = OracleSubSelectText(prmSelect);
    if (LocksRows(prmSelect))
        theText += LockClause(prmSelect);
    return theText;
}

MCString OracleInsertText(const SQLInsertStatement& prmInsert) { return ODBCInsertText(prmInsert, SQLVENDOR_ORACLE); }

MCString OracleUpdateText(const SQLUpdateStatement& prmUpdate) { return ODBCUpdateText(prmUpdate, SQLVENDOR_ORACLE); }

MCString OracleDeleteText(const SQLDeleteStatement& prmDelete) { return ODBCDeleteText(prmDelete, SQLVENDOR_ORACLE); }

void OracleAddOuterJoin(SQLSelectStatement& prmSelect, const char* prmTable1P, const char* prmTable2P,
                        const char* prmColumn1P, const char* prmColumn2P)
{
    // A null or empty second column means that both tables are joined on the first column's name.
    const char* theColumn2P = prmColumn2P != nullptr && *prmColumn2P != '\0' ? prmColumn2P : prmColumn1P;
    for (const char* theTableP : {prmTable1P, prmTable2P}) {
        if (!ListsTable(prmSelect.GetTableList(), theTableP))
            prmSelect.AddTable(theTableP);
    }
    SQLWhereText& theWhere = prmSelect.GetWhereText();
    if (theWhere.Len() > 0)
        theWhere += " AND ";
    // The (+) marks the second table as the optional side: a row of the first table stays in the
    // result without a match.
    theWhere += Qualified(prmTable1P, prmColumn1P) + " = " + Qualified(prmTable2P, theColumn2P) + "(+)";
}
