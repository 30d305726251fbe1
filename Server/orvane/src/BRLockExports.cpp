// The lock-row exports: the ZQV client's own lock, and whether any lock row
// (the engine's included) exists.
#include "BRAPIObjects.h"
#include "BRExportGuard.h"
#include "BRLockRows.h"
#include "orvane.h"

namespace {

DatabaseConnection& SessionConnection(int prmSession)
{
    BRRequire(prmSession != 0, "prmDBSession != 0L");
    DatabaseConnection* theConnectionP = nullptr;
    BRRequire(BRAPIObjects::FindSession(prmSession, theConnectionP), "BRIsSessionValid(prmDBSession)");
    return *theConnectionP;
}

} // namespace

int BRZQVLock(int prmSession)
{
    return BRGuardedExport("BRZQVLock", static_cast<int>(BR_FAILED),
                           [&] { return BRLockRows::TakeZQVLock(SessionConnection(prmSession)); });
}

int BRZQVUnlock(int prmSession)
{
    return BRGuardedExport("BRZQVUnLock", static_cast<int>(BR_FAILED),
                           [&] { return BRLockRows::GiveBackZQVLock(SessionConnection(prmSession)); });
}

int BRCheckForEngineLock(int prmSession)
{
    return BRGuardedExport("BRCheckForEngineLock", -1,
                           [&] { return BRLockRows::AnyLockRow(SessionConnection(prmSession)); });
}
