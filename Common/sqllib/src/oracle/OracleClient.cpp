/*
 * Reaches the logon data area in a connection's handle block, which the client also needs to word
 * a return code, so OracleErrorText raises the same exception as OracleLDAOf when no block is
 * allocated.
 */
#include "OracleClient.h"

#include "SQLException.h"

OracleLDA& OracleLDAOf(DatabaseConnection& prmConnection)
{
    DBHandleBlock* theHandlesP = DBBackEndAccess::Handles(prmConnection);
    if (theHandlesP == nullptr)
        throw SQLException("The connection is not logged on to Oracle.", 0, MCString(), "", SQLVENDOR_ORACLE);
    return static_cast<OracleHandleBlock&>(*theHandlesP).itsLda;
}

MCString OracleErrorText(DatabaseConnection& prmConnection, int prmReturnCode)
{
    char theText[ORACLE_ERROR_TEXT_SIZE] = {};
    OracleClient().itsOerhms(&OracleLDAOf(prmConnection), prmReturnCode, theText, ORACLE_ERROR_TEXT_SIZE);
    return MCString(theText);
}

MCString OraclePlaceholder(std::size_t prmNumber) { return MCFormatString(":%zu", prmNumber); }
