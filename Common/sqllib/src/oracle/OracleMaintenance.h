// The Oracle forms of the schema maintenance operations of the connection,
// over the catalog views of the connected user (user_constraints,
// user_indexes, user_ind_columns, user_tab_columns).
#ifndef ORACLEMAINTENANCE_H
#define ORACLEMAINTENANCE_H

#include "DatabaseConnection.h"
#include "MCOREstring.h"

bool OracleDisableAllConstraints(DatabaseConnection& prmConnection);
bool OracleEnableAllConstraints(DatabaseConnection& prmConnection);
bool OracleDisableTableConstraints(DatabaseConnection& prmConnection, const MCString& prmTable);
bool OracleEnableTableConstraints(DatabaseConnection& prmConnection, const MCString& prmTable);
bool OracleDisableTableConstraintsRetry(DatabaseConnection& prmConnection, const MCString& prmTable, int prmAttempts);
bool OracleLockTable(DatabaseConnection& prmConnection, const MCString& prmTable);
bool OracleEmptyTable(DatabaseConnection& prmConnection, const MCString& prmTable);
MCString OracleDropIndex(DatabaseConnection& prmConnection, const MCString& prmIndex, const MCString& prmTable);
void OracleRecreateIndex(DatabaseConnection& prmConnection, const MCString& prmIndex, const MCString& prmText);
bool OracleColumnExists(DatabaseConnection& prmConnection, const MCString& prmTable, const MCString& prmColumn);

#endif
