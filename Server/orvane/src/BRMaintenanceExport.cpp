/*
 * Takes an export's arguments through their checks and then runs its operation on the remembered
 * session. Null pointers are stopped first, because the later refusals write into the caller's
 * buffer. The range is checked before the session, so a call that is wrong in both gets the text
 * about the range.
 */
#include "BRMaintenanceExport.h"

#include "BRExportGuard.h"
#include "BRMaintenanceRun.h"
#include "BRPlainSession.h"
#include "MessageLib.h"

bool BRMaintenanceExport::Run(Operation prmOperation, std::time_t prmFrom, std::time_t prmTo, char* prmErrorMsg,
                              int* prmProcessed, int* prmToProcess)
{
    BRRequire(prmErrorMsg != nullptr, "prmErrorMsg != 0");
    BRRequire(prmProcessed != nullptr, "prmProcessed != 0");
    BRRequire(prmToProcess != nullptr, "prmToProcess != 0");
    // Equal dates pass.
    if (prmFrom > prmTo) {
        CopyToErrorBuffer(prmErrorMsg, MessageLib::DefaultText(MSG_REVERSED_RANGE).CStr());
        return false;
    }
    const MCString theRefusal = BRPlainSession::RefusalText();
    if (theRefusal.Len() > 0) {
        CopyToErrorBuffer(prmErrorMsg, theRefusal.CStr());
        return false;
    }
    BRMaintenanceRun theRun(BRPlainSession::Connection());
    const bool theDone = prmOperation(theRun, prmFrom, prmTo, prmProcessed, prmToProcess);
    if (theRun.HasFailed())
        CopyToErrorBuffer(prmErrorMsg, theRun.FailureText().CStr());
    return theDone;
}
