// The lock-row exports: the ZQV client's own lock, and whether any lock row
// (the engine's included) exists.
#include "BRAPIObjects.h"
#include "BRExportGuard.h"
#include "BRLockRows.h"
#include "BRSessionTable.h"
#include "orvane.h"

namespace {

// The work on the open session's connection, else the failure: session 0
// and a session being closed are refused with the library's text that says
// why, any other number that is no open session fails the precondition.
int OnSession(int prmSession, int prmFailure, int (*prmWorkP)(DatabaseConnection&))
{
    if (BRAPIObjects::RefuseSessionZero(prmSession))
        return prmFailure;
    DatabaseConnection* theConnectionP = nullptr;
    if (BRAPIObjects::FindSession(prmSession, theConnectionP))
        return prmWorkP(*theConnectionP);
    BRRequire(BRSessionTable::Find(prmSession) != nullptr, "BRIsSessionValid(prmDBSession)");
    return prmFailure;
}

} // namespace

int BRZQVLock(int prmSession)
{
    return BRGuardedExport("BRZQVLock", static_cast<int>(BR_FAILED),
                           [&] { return OnSession(prmSession, BR_FAILED, BRLockRows::TakeZQVLock); });
}

int BRZQVUnlock(int prmSession)
{
    return BRGuardedExport("BRZQVUnLock", static_cast<int>(BR_FAILED),
                           [&] { return OnSession(prmSession, BR_FAILED, BRLockRows::GiveBackZQVLock); });
}

int BRCheckForEngineLock(int prmSession)
{
    return BRGuardedExport("BRCheckForEngineLock", -1,
                           [&] { return OnSession(prmSession, -1, BRLockRows::AnyLockRow); });
}
