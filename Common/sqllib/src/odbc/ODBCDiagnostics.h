// The driver manager's diagnostic records, turned into SQLException.
#ifndef ODBCDIAGNOSTICS_H
#define ODBCDIAGNOSTICS_H

#include "MCOREstring.h"

#include <sql.h>

#include <vector>

struct ODBCDiagnostic {
    MCString itsState;
    int itsNativeCode = 0;
    MCString itsMessage;
};

std::vector<ODBCDiagnostic> ODBCReadDiagnostics(SQLSMALLINT prmHandleType, SQLHANDLE prmHandle);

// The one rule for what counts as success: success with information is success.
bool ODBCSucceeded(SQLRETURN prmResult);

// Raises the first diagnostic record of the handle as SQLException, with the
// statement text given; a detailed text marks the error of a statement, which
// the SQL debug log records.
[[noreturn]] void ODBCThrowError(SQLSMALLINT prmHandleType, SQLHANDLE prmHandle, const MCString& prmStatementText,
                                 int prmVendor, const MCString& prmDetailedText = MCString());

#endif
