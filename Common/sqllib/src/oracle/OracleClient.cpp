#include "OracleClient.h"

SQLException OracleNotAvailable()
{
    return SQLException("The Oracle database client is not available in this build; use /DBTYPE:ODBC with a data source.",
                        0, MCString(), "", SQLVENDOR_ORACLE);
}
