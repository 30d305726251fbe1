/*
 * Chooses the descriptor of a database kind; any value but SQLDBMS_ODBC gives Oracle's.
 */
#include "DBBackEnd.h"

#include "SQLTypes.h"

const DBBackEnd& DBBackEndOfKind(int prmDBMSIndex)
{
    return prmDBMSIndex == SQLDBMS_ODBC ? theODBCBackEnd : theOracleBackEnd;
}
