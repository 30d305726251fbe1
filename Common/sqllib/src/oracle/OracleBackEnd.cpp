// The Oracle back end, over the Oracle client library loaded at run time.
#include "DBBackEnd.h"
#include "DBConnectionOperations.h"
#include "SQLDateTimeOperations.h"
#include "SQLStatementOperations.h"
#include "SQLTransactionOperations.h"

const DBBackEnd theOracleBackEnd = {
    .itsConnectionP = &theOracleConnectionOperations,
    .itsStatementP = &theOracleStatementOperations,
    .itsTransactionP = &theOracleTransactionOperations,
    .itsDateTimeP = &theOracleDateTimeOperations,
};
