// The SQL texts of the Oracle statements. They depend on the statement alone,
// so they can be written without a client.
#ifndef ORACLESTATEMENTTEXT_H
#define ORACLESTATEMENTTEXT_H

#include "SQLStatementOperations.h"

// Oracle's one-row table, named where a select reads no table.
constexpr const char* ORACLE_DUMMY_TABLE = "Dual";

// The select, with " FOR UPDATE" (and " NOWAIT") where it locks its rows.
MCString OracleSelectText(const SQLSelectStatement& prmSelect);
MCString OracleSubSelectText(const SQLSelectStatement& prmSelect);
MCString OracleInsertText(const SQLInsertStatement& prmInsert);
MCString OracleUpdateText(const SQLUpdateStatement& prmUpdate);
MCString OracleDeleteText(const SQLDeleteStatement& prmDelete);

// Oracle's outer join on the select: both tables in its table list, and
// "T1.C1 = T2.C2(+)" in its WHERE text.
void OracleAddOuterJoin(SQLSelectStatement& prmSelect, const char* prmTable1P, const char* prmTable2P,
                        const char* prmColumn1P, const char* prmColumn2P);

#endif
