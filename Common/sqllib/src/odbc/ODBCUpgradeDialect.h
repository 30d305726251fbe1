// The forms of the one-shot upgrade steps on each database behind the ODBC
// back end.
#ifndef ODBCUPGRADEDIALECT_H
#define ODBCUPGRADEDIALECT_H

#include "DBUpgradeDialect.h"

const DBUpgradeDialect& ODBCUpgradeDialect(int prmVendor);

#endif
