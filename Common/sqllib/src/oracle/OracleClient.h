// What the Oracle operations share: the connection's logon data area, the
// client's entry points, and the texts and codes of the Oracle dialect.
#ifndef ORACLECLIENT_H
#define ORACLECLIENT_H

#include "DBConnectionOperations.h"
#include "OracleCallInterface.h"
#include "OracleClientTable.h"

#include <array>

// The handle block of an Oracle connection: the logon data area and the host
// data area beside it, zero-filled.
class OracleHandleBlock : public DBHandleBlock {
public:
    OracleLDA itsLda{};
    std::array<unsigned char, ORACLE_HOST_AREA_SIZE> itsHostArea{};
};

// The connection's logon data area; raises when the connection has none.
OracleLDA& OracleLDAOf(DatabaseConnection& prmConnection);

// The entry points bound at the first Oracle connect.
inline const OracleClientTable& OracleClient() { return OracleClientTable::Process(); }

// The client's text of a return code, as oerhms writes it.
MCString OracleErrorText(DatabaseConnection& prmConnection, int prmReturnCode);

// The database's current time in Oracle's SQL.
constexpr const char* ORACLE_NOW = "SYSDATE";
// Oracle's placeholder of the parameter prmNumber (from 1).
MCString OraclePlaceholder(std::size_t prmNumber);

#endif
