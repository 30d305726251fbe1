/*
 * Collects the diagnostic records of an ODBC handle and raises the first as SQLException. The
 * records belong to the last call made on the handle, so they must be read before another call on
 * it replaces them.
 */
#include "ODBCDiagnostics.h"

#include "SQLException.h"

#include <sqlext.h>

std::vector<ODBCDiagnostic> ODBCReadDiagnostics(SQLSMALLINT prmHandleType, SQLHANDLE prmHandle)
{
    std::vector<ODBCDiagnostic> theRecords;
    if (prmHandle == SQL_NULL_HANDLE)
        return theRecords;
    // Records are numbered from 1, and the first number without a record ends the loop.
    for (SQLSMALLINT theNumber = 1;; ++theNumber) {
        SQLCHAR theState[6] = {};
        SQLINTEGER theNativeCode = 0;
        SQLCHAR theMessage[512] = {};
        SQLSMALLINT theLength = 0;
        // A message longer than 511 characters is cut and reported as success with information, so
        // its record is still kept.
        const SQLRETURN theResult = SQLGetDiagRec(prmHandleType, prmHandle, theNumber, theState, &theNativeCode,
                                                  theMessage, sizeof theMessage, &theLength);
        if (!ODBCSucceeded(theResult))
            break;
        theRecords.push_back(ODBCDiagnostic{reinterpret_cast<const char*>(theState), static_cast<int>(theNativeCode),
                                            reinterpret_cast<const char*>(theMessage)});
    }
    return theRecords;
}

bool ODBCSucceeded(SQLRETURN prmResult) { return prmResult == SQL_SUCCESS || prmResult == SQL_SUCCESS_WITH_INFO; }

void ODBCThrowError(SQLSMALLINT prmHandleType, SQLHANDLE prmHandle, const MCString& prmStatementText, int prmVendor,
                    const MCString& prmDetailedText)
{
    const std::vector<ODBCDiagnostic> theRecords = ODBCReadDiagnostics(prmHandleType, prmHandle);
    // With no record, or a null handle, the exception still goes out, with empty texts and native
    // code 0.
    const ODBCDiagnostic theFirst = theRecords.empty() ? ODBCDiagnostic{} : theRecords.front();
    if (prmDetailedText.Len() > 0)
        throw SQLException(theFirst.itsMessage, theFirst.itsNativeCode, prmStatementText, prmDetailedText,
                           theFirst.itsState, prmVendor);
    throw SQLException(theFirst.itsMessage, theFirst.itsNativeCode, prmStatementText, theFirst.itsState, prmVendor);
}
