// Null indicators under the process-wide current indicator kind (a DBMS
// index): Oracle and ODBC read them differently.
#ifndef SQLNULLINDICATOR_H
#define SQLNULLINDICATOR_H

#include "SQLTypes.h"

void SQLSetNullIndicator(SQLIndicator& prmIndicator);
void SQLSetNotNullIndicator(SQLIndicator& prmIndicator);
bool SQLIsNullIndicator(const SQLIndicator& prmIndicator);

void SQLSetIndicatorKind(int prmDBMSIndex);

#endif
