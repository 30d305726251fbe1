#include "BRSessionRelease.h"

#include "BRAPIErrorText.h"
#include "BRBaseObj.h"
#include "BRExportGuard.h"
#include "BRLookupStatements.h"
#include "BRObjectMgr.h"
#include "BROpenObjects.h"
#include "BRPlannedEndDate.h"
#include "BRRelatedObjects.h"
#include "BRRollbackInProgress.h"
#include "MCOREdebug.h"
#include "SQLException.h"
#include "orvane.h"

// What the API and the business layer hold for a session goes before the
// session: its handles, whatever their counts; its live objects and the IDs
// it reserved and did not use; its prepared statements.
void BRSessionRelease::BeforeReleaseSession(DatabaseConnection* prmConnectionP)
{
    MCTRACE("(API)::BeforeReleaseSession()");
    BRRollbackInProgress::Refuse(prmConnectionP);
    if (BRHandleTable* theHandlesP = BRRelatedObjects::Handles()) {
        for (const int theHandle : theHandlesP->HandlesOfSession(prmConnectionP))
            theHandlesP->ReleaseCompletely(theHandle);
    }
    BROpenObjects::CloseSession(prmConnectionP);
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(prmConnectionP);
    BRRequire(theMgrP != nullptr, "BRBaseObj::GetCacheMgr(prmDBConnectP) != 0");
    theMgrP->Clear(true);
    // A failure to give the IDs back leaves a gap in the numbers, never a
    // session that cannot be closed.
    try {
        theMgrP->ReleaseReservedIDs();
    } catch (const SQLException& theError) {
        BRAPIErrorText::Set(theError.GetText());
    }
    for (const int theEngine : BROpenObjects::Engines().NewestFirstOf(prmConnectionP))
        BRReleaseEngineHandle(theEngine);
    BRBaseObj::DropLoadStatements(prmConnectionP);
    BRLookupStatements::Drop(prmConnectionP);
    BRPlannedEndDate::ForgetSession(prmConnectionP);
}
