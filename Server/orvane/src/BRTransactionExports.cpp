// Client transactions over a session's saves and deletes, the labels that
// name the work a failed commit refused, the client's hook on every
// roll-back, ID reservation and the emptying of the object log.
#include "BRAPIErrorText.h"
#include "BRAPIObjects.h"
#include "BRBaseObj.h"
#include "BRExportGuard.h"
#include "BROpenObjects.h"
#include "BRObjectMgr.h"
#include "BRRollbackInProgress.h"
#include "DBTransaction.h"
#include "DatabaseConnection.h"
#include "MCOREexception.h"
#include "SQLException.h"
#include "SQLNullableLong.h"
#include "SQLStatement.h"
#include "orvane.h"

#include <memory>

namespace {
// Both belong to the host thread.
BRRollbackHook currentHookP = nullptr;
DBTransaction::RollbackHook previousHookP = nullptr;
bool isHookInstalled = false;

// The client hears of every roll-back first: of its own transactions by
// their number, of the scopes the business rules open by 0. A roll-back that
// the hook itself causes on the same session (a save of it that fails) is part
// of the one the hook hears of, and is not reported again.
void DBTransactionRollbackFcntHook(DBTransaction* prmScopeP)
{
    const MCTraceFrame theFrame("(API)::DBTransactionRollbackFcntHook");
    if (currentHookP != nullptr && !BRRollbackInProgress::Includes(prmScopeP->GetConnection())) {
        const BRRollbackInProgress theRollback(prmScopeP->GetConnection());
        currentHookP(BROpenObjects::Transactions().NumberOf(prmScopeP));
    }
    if (previousHookP != nullptr)
        previousHookP(prmScopeP);
}
} // namespace

int BRBeginTransaction(int prmSession, int prmMode)
{
    return BRGuardedExport("(API)::BRBeginTransaction", 0, [&] {
        DatabaseConnection* theConnectionP = nullptr;
        if (!BRAPIObjects::FindNumberedSession(prmSession, theConnectionP))
            return 0;
        auto theScopeP = std::make_unique<DBTransaction>(theConnectionP);
        if (prmMode == BR_TRANSACTION_CLIENT)
            theScopeP->MarkAsClientTransaction();
        return BROpenObjects::Transactions().Add(std::move(theScopeP), theConnectionP);
    });
}

int BREndTransaction(int prmTransaction, int prmCommit)
{
    return BRGuardedExport("(API)::BREndTransaction", static_cast<int>(BR_NOTHING_DONE), [&] {
        try {
            return static_cast<int>(BROpenObjects::EndTransaction(prmTransaction, prmCommit != 0) ? BR_OK
                                                                                                   : BR_NOTHING_DONE);
        } catch (const SQLException& theError) {
            BRAPIErrorText::Set(theError.GetText());
        } catch (const MCException& theError) {
            BRAPIErrorText::Set(theError.what());
        }
        return static_cast<int>(BR_FAILED);
    });
}

int BRSetWorkLabel(int prmSession, int32_t prmLabel)
{
    return BRGuardedExport("(API)::BRSetWorkLabel", static_cast<int>(BR_NOTHING_DONE), [&] {
        DatabaseConnection* theConnectionP = nullptr;
        if (prmLabel < 0 || !BRAPIObjects::FindNumberedSession(prmSession, theConnectionP))
            return static_cast<int>(BR_NOTHING_DONE);
        BRBaseObj::GetCacheMgr(theConnectionP)->SetWorkLabel(prmLabel);
        return static_cast<int>(BR_OK);
    });
}

int32_t BRGetRefusedWorkLabel(int prmSession)
{
    return BRGuardedExport("(API)::BRGetRefusedWorkLabel", static_cast<int32_t>(-1), [&] {
        DatabaseConnection* theConnectionP = nullptr;
        if (!BRAPIObjects::FindNumberedSession(prmSession, theConnectionP))
            return static_cast<int32_t>(-1);
        return BRBaseObj::GetCacheMgr(theConnectionP)->GetRefusedWorkLabel();
    });
}

int BRSetRollbackHook(BRRollbackHook prmHookP)
{
    return BRGuardedExport("(API)::BRSetRollbackHook", 0, [&] {
        currentHookP = prmHookP;
        if (prmHookP != nullptr && !isHookInstalled) {
            previousHookP = DBTransaction::SetRollbackHook(&DBTransactionRollbackFcntHook);
            isHookInstalled = true;
        } else if (prmHookP == nullptr && isHookInstalled) {
            DBTransaction::SetRollbackHook(previousHookP);
            previousHookP = nullptr;
            isHookInstalled = false;
        }
        return 0;
    });
}

int32_t BRGetNextUniqueIDForTable(int prmSession, const char* prmTableNameP, int32_t prmCount)
{
    return BRGuardedExport("(API)::BRGetNextUniqueIDForTable", static_cast<int32_t>(INV_ID), [&] {
        BRRequire(prmTableNameP != nullptr && *prmTableNameP != '\0', "prmTableNameP != 0");
        DatabaseConnection* theConnectionP = nullptr;
        if (!BRAPIObjects::FindNumberedSession(prmSession, theConnectionP))
            return static_cast<int32_t>(INV_ID);
        DatabaseConnection* theReserverP =
            theConnectionP->GetChild() != nullptr ? theConnectionP->GetChild() : theConnectionP;
        const std::int32_t theFirst = theReserverP->GetNextSequenceNumber(prmTableNameP, prmCount).Value();
        // Without a child the reservation is the session's own work: outside a
        // transaction it is kept now, so that the numbers are never handed out
        // again and other sessions are not kept waiting for them.
        if (theReserverP == theConnectionP && !SQLTransaction::AnyOpen(theConnectionP))
            theConnectionP->Commit();
        return theFirst;
    });
}

int BRDeleteLogRecords(int prmSession, const char* prmTextP)
{
    return BRGuardedExport("(API)::BRDeleteLogRecords", static_cast<int>(BR_FAILED), [&] {
        DatabaseConnection* theConnectionP = nullptr;
        // A text names no column, so it selects nothing that could be deleted.
        if (prmTextP != nullptr || !BRAPIObjects::FindNumberedSession(prmSession, theConnectionP))
            return static_cast<int>(BR_NOTHING_DONE);
        try {
            DBTransaction theScope(theConnectionP);
            SQLStatement theDelete(theConnectionP);
            theDelete.SetText("DELETE FROM M_OBJECTSLOG");
            theDelete.Execute();
            theScope.Commit();
            return static_cast<int>(BR_OK);
        } catch (const SQLException& theError) {
            BRAPIErrorText::Set(theError.GetText());
            return static_cast<int>(BR_FAILED);
        }
    });
}
