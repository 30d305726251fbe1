// The lock-row exports: the ZQV client's own lock, and whether any lock row
// (the engine's included) exists.
#include "BRAPIObjects.h"
#include "BRExportGuard.h"
#include "BRLockRows.h"
#include "BRSessionTable.h"
#include "orvane.h"

namespace {

// The work on the open session's connection, else the failure: a session
// being closed is refused with the library's text that says so, any other
// number that is no open session fails the precondition.
template <class F>
int OnSession(int prmSession, int prmFailure, F&& prmWork)
{
    BRRequire(prmSession != 0, "prmDBSession != 0L");
    DatabaseConnection* theConnectionP = nullptr;
    if (BRAPIObjects::FindSession(prmSession, theConnectionP))
        return prmWork(*theConnectionP);
    BRRequire(BRSessionTable::Find(prmSession) != nullptr, "BRIsSessionValid(prmDBSession)");
    return prmFailure;
}

} // namespace

int BRZQVLock(int prmSession)
{
    constexpr int theFailure = BR_FAILED;
    return BRGuardedExport("BRZQVLock", theFailure, [&] {
        return OnSession(prmSession, theFailure, [](DatabaseConnection& prmConnection) {
            return BRLockRows::TakeZQVLock(prmConnection);
        });
    });
}

int BRZQVUnlock(int prmSession)
{
    constexpr int theFailure = BR_FAILED;
    return BRGuardedExport("BRZQVUnLock", theFailure, [&] {
        return OnSession(prmSession, theFailure, [](DatabaseConnection& prmConnection) {
            return BRLockRows::GiveBackZQVLock(prmConnection);
        });
    });
}

int BRCheckForEngineLock(int prmSession)
{
    constexpr int theFailure = -1;
    return BRGuardedExport("BRCheckForEngineLock", theFailure, [&] {
        return OnSession(prmSession, theFailure, [](DatabaseConnection& prmConnection) {
            return BRLockRows::AnyLockRow(prmConnection);
        });
    });
}
