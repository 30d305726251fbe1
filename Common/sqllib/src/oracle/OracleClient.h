// What every Oracle operation shares while the Oracle client cannot be loaded
// in this build.
#ifndef ORACLECLIENT_H
#define ORACLECLIENT_H

#include "SQLException.h"

// The error of every operation that needs an Oracle session.
SQLException OracleNotAvailable();

// The database's current time in Oracle's SQL.
constexpr const char* ORACLE_NOW = "SYSDATE";

#endif
