#include "DBTransaction.h"

#include "BRBaseObj.h"
#include "BRHeldNotifications.h"
#include "BRObjectMgr.h"
#include "DatabaseConnection.h"
#include "MCOREdebug.h"
#include "SQLTypes.h"

#include <algorithm>
#include <cstddef>
#include <exception>

namespace {
// The open scopes of all sessions, in the order of construction; like every
// process-wide value of the framework, they belong to the host thread.
std::vector<DBTransaction*> openTransactionsV;
DBTransaction::RollbackHook rollbackHookP = nullptr;
int transactionCounter = 0;

BRObjectMgr& ManagerOf(DatabaseConnection* prmConnectionP)
{
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(prmConnectionP);
    MCASSERT(theMgrP != nullptr);
    return *theMgrP;
}

} // namespace

DBTransaction::DBTransaction(DatabaseConnection* prmConnectionP)
    : SQLTransaction(prmConnectionP), itsUncaughtAtConstruction(std::uncaught_exceptions())
{
    if (!IsNested()) {
        CommitIdleRead(GetConnection());
        itsDate = GetDatabaseTime(GetConnection());
    }
    itsSerialNumber = ++transactionCounter;
    openTransactionsV.push_back(this);
}

void DBTransaction::EndIdleRead(DatabaseConnection* prmConnectionP)
{
    if (!SQLTransaction::AnyOpen(prmConnectionP))
        CommitIdleRead(prmConnectionP);
}

// Without this, a scope would not see rows that other sessions committed since
// the session's last read, and its change check would miss their changes.
void DBTransaction::CommitIdleRead(DatabaseConnection* prmConnectionP)
{
    if (prmConnectionP != nullptr && prmConnectionP->GetVendor() == SQLVENDOR_SQLITE && !prmConnectionP->IsAutoCommit())
        prmConnectionP->Commit();
}

DBTransaction::~DBTransaction()
{
    const bool theUnwinding = std::uncaught_exceptions() > itsUncaughtAtConstruction;
    if (!itsCommitted && !itsRolledBack && (theUnwinding || !IsNested())) {
        if (!theUnwinding)
            MCLogError(__FILE__, __LINE__, "A transaction scope ended without commit or roll-back: rolled back.",
                       false);
        try {
            Rollback();
        } catch (...) {
            MCLogError(__FILE__, __LINE__, "A transaction scope could not be rolled back at its end.", false);
        }
    }
    const auto theIter = std::find(openTransactionsV.begin(), openTransactionsV.end(), this);
    if (theIter != openTransactionsV.end())
        openTransactionsV.erase(theIter);
}

bool DBTransaction::Commit()
{
    const bool theOutermost = !IsNested();
    if (theOutermost) {
        ManagerOf(GetConnection()).SaveAll(true);
        itsDate = MCDateTime();
    }
    const bool theResult = SQLTransaction::Commit();
    itsCommitted = true;
    if (!theOutermost)
        HandDeletedObjectsToEnclosing();
    if (theOutermost && theResult) {
        GetConnection()->ReleaseNames();
        ManagerOf(GetConnection()).OnDatabaseCommit();
        itsDeletedObjects.clear();
        BRHeldNotifications::Publish(GetConnection(), BRBaseObj::GetNotificationList());
    }
    return theResult;
}

bool DBTransaction::Rollback()
{
    itsRolledBack = true;
    if (rollbackHookP != nullptr)
        rollbackHookP(this);
    BRObjectMgr& theManager = ManagerOf(GetConnection());
    for (const MCEnvelope<BRAPIObj>& theObjE : itsDeletedObjects)
        static_cast<BRDBBaseObj*>(theObjE.GetPtr())->SetObjectModificationState(BRDBBaseObj::UNCHANGED, true);
    theManager.DiscardPendingOperations(itsSerialNumber);
    for (const MCEnvelope<BRAPIObj>& theObjE : itsPostedObjects)
        theManager.UnLinkObject(theObjE);
    RestoreSavedCopies();
    RestoreEarlierValues();
    RemoveAddedObjects();
    BRHeldNotifications::Discard(GetConnection(), itsSerialNumber);
    const bool theOutermost = !IsNested();
    const bool theClientTransactionOpen = IsClientTransactionOpen(GetConnection());
    // The scopes that stay open on the session go on with their date: the
    // next save inside them stamps its rows with it.
    if (!theClientTransactionOpen && theOutermost)
        itsDate = MCDateTime();
    const bool theResult = SQLTransaction::Rollback();
    // A scope inside the client's transaction ends as an inner one does; the
    // outermost one has ended its work at the database and is done.
    if (theClientTransactionOpen && !theOutermost)
        ClearRolledBack();
    std::vector<MCEnvelope<BRAPIObj>> theAddedV;
    for (const auto& [theType, theObjects] : itsAddedObjects) {
        for (const auto& [theId, theObjE] : theObjects)
            theAddedV.push_back(theObjE);
    }
    theManager.OnDatabaseRollback(!theOutermost, theAddedV);
    // An inner roll-back keeps the session's objects in memory, and with them
    // the locks on their codes; the outermost one forgets both.
    if (theOutermost) {
        theManager.Clear(true);
        GetConnection()->ReleaseNames();
    }
    return theResult;
}

// The deletes of an inner scope are written by the outermost commit: until
// then a roll-back of an enclosing scope must make their objects stored ones
// again. The scope keeps them too, for a scope that goes on after its commit
// undoes its pending deletes at its own roll-back.
void DBTransaction::HandDeletedObjectsToEnclosing()
{
    const auto theSelfIter = std::find(openTransactionsV.rbegin(), openTransactionsV.rend(), this);
    if (theSelfIter == openTransactionsV.rend())
        return;
    const auto theEnclosingIter =
        std::find_if(theSelfIter + 1, openTransactionsV.rend(),
                     [this](const DBTransaction* prmScopeP) { return prmScopeP->GetConnection() == GetConnection(); });
    if (theEnclosingIter == openTransactionsV.rend())
        return;
    std::vector<MCEnvelope<BRAPIObj>>& theEnclosingV = (*theEnclosingIter)->itsDeletedObjects;
    const auto theNotHandedIter = itsDeletedObjects.begin() + static_cast<std::ptrdiff_t>(itsDeletedHandedUp);
    theEnclosingV.insert(theEnclosingV.end(), theNotHandedIter, itsDeletedObjects.end());
    itsDeletedHandedUp = itsDeletedObjects.size();
}

void DBTransaction::RestoreSavedCopies()
{
    BRObjectMgr& theManager = ManagerOf(GetConnection());
    for (const auto& [theType, theCopies] : itsSavedCopies) {
        for (const auto& [theId, theCopyE] : theCopies) {
            const MCEnvelope<BRAPIObj> theLiveE = theManager.LoadObject(theType, SQLNullableLong(theId), true, true);
            if (theLiveE.IsNull())
                continue;
            auto* theLiveP = static_cast<BRBaseObj*>(theLiveE.GetPtr());
            theLiveP->DeleteOldStruct();
            theLiveP->RestoreStruct(static_cast<BRBaseObj*>(theCopyE.GetPtr()));
        }
    }
}

void DBTransaction::RestoreEarlierValues()
{
    for (auto theIter = itsRepostedObjects.rbegin(); theIter != itsRepostedObjects.rend(); ++theIter)
        BRDBBaseObj::Of(theIter->first)->TakeBackPostedValues(theIter->second);
    itsRepostedObjects.clear();
}

void DBTransaction::RemoveAddedObjects()
{
    BRObjectMgr& theManager = ManagerOf(GetConnection());
    for (const auto& [theType, theObjects] : itsAddedObjects) {
        for (const auto& [theId, theObjE] : theObjects) {
            static_cast<BRBaseObj*>(theObjE.GetPtr())->DeleteOldStruct();
            theManager.RemoveObject(theType, theId);
        }
    }
}

DBTransaction* DBTransaction::FindInnermost(const DatabaseConnection* prmConnectionP)
{
    for (auto theIter = openTransactionsV.rbegin(); theIter != openTransactionsV.rend(); ++theIter) {
        if ((*theIter)->GetConnection() == prmConnectionP)
            return *theIter;
    }
    return nullptr;
}

DBTransaction* DBTransaction::FindOutermost(const DatabaseConnection* prmConnectionP)
{
    for (DBTransaction* theScopeP : openTransactionsV) {
        if (theScopeP->GetConnection() == prmConnectionP)
            return theScopeP;
    }
    return nullptr;
}

MCDateTime DBTransaction::TransactionDate(const DatabaseConnection* prmConnectionP)
{
    const DBTransaction* theOutermostP = FindOutermost(prmConnectionP);
    return theOutermostP != nullptr ? theOutermostP->itsDate : MCDateTime();
}

void DBTransaction::SetTransactionDate(const DatabaseConnection* prmConnectionP, const MCDateTime& prmDate)
{
    DBTransaction* theOutermostP = FindOutermost(prmConnectionP);
    MCASSERT(theOutermostP != nullptr);
    theOutermostP->itsDate = prmDate;
}

MCDateTime DBTransaction::LatestTransactionDate()
{
    for (auto theIter = openTransactionsV.rbegin(); theIter != openTransactionsV.rend(); ++theIter) {
        if ((*theIter)->itsDate.Value() != 0)
            return (*theIter)->itsDate;
    }
    return MCDateTime();
}

bool DBTransaction::IsClientTransactionOpen(const DatabaseConnection* prmConnectionP)
{
    return std::any_of(openTransactionsV.begin(), openTransactionsV.end(), [prmConnectionP](const DBTransaction* prmScopeP) {
        return prmScopeP->isClientTransaction && prmScopeP->GetConnection() == prmConnectionP;
    });
}

DBTransaction::RollbackHook DBTransaction::SetRollbackHook(RollbackHook prmHookP)
{
    return std::exchange(rollbackHookP, prmHookP);
}

void DBTransaction::SaveObjectCopy(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    if (prmObjectE.IsNull() || prmObjectE->GetID().IsNull())
        return;
    auto* theObjP = dynamic_cast<BRBaseObj*>(prmObjectE.GetPtr());
    if (theObjP == nullptr || !theObjP->ExistsInDB())
        return;
    ObjectsByID& theCopies = itsSavedCopies[prmObjectE->GetObjectType()];
    const std::int32_t theId = prmObjectE->GetID().Value();
    if (theCopies.count(theId) != 0)
        return;
    // An object read by its ID keeps no saved record until it is posted; the
    // stored row is what a roll-back brings back.
    if (theObjP->GetOldStruct() == nullptr)
        theObjP->ReloadStruct(false);
    MCEnvelope<BRAPIObj> theCopyE = BRAPIObj::ConstructNewObject(prmObjectE->GetObjectType(), GetConnection());
    static_cast<BRBaseObj*>(theCopyE.GetPtr())->CopyOldStructFrom(theObjP);
    theCopies.emplace(theId, theCopyE);
}

void DBTransaction::AddNewObject(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    if (prmObjectE.IsNull() || prmObjectE->GetID().IsNull())
        return;
    itsAddedObjects[prmObjectE->GetObjectType()].emplace(prmObjectE->GetID().Value(), prmObjectE);
}

void DBTransaction::AddPostedObject(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    itsPostedObjects.push_back(prmObjectE);
}

void DBTransaction::AddRepostedObject(const MCEnvelope<BRAPIObj>& prmObjectE,
                                      const MCEnvelope<BRAPIObj>& prmEarlierValuesE)
{
    itsRepostedObjects.emplace_back(prmObjectE, prmEarlierValuesE);
}

void DBTransaction::AddDeletedObject(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    if (!prmObjectE.IsNull())
        itsDeletedObjects.push_back(prmObjectE);
}

void DBTransaction::MarkAsClientTransaction()
{
    isClientTransaction = true;
}
