#include "BROpenObjects.h"

#include "BRAPIObj.h"
#include "BRBaseMemIterator.h"
#include "BREngine.h"
#include "BRRollbackInProgress.h"
#include "DBTransaction.h"
#include "MCOREdebug.h"

#include <exception>

// The lists are never destroyed: what a session still open at exit holds
// stays as it is, as the session itself does. Ending it there would run a
// roll-back or a close while the object managers and the other process-wide
// tables it reaches may be gone already. The database discards the
// uncommitted work of a connection that ends with its process.
BROpenList<BRBaseMemIterator>& BROpenObjects::Iterators()
{
    static auto& theIterators = *new BROpenList<BRBaseMemIterator>;
    return theIterators;
}

BROpenList<DBTransaction>& BROpenObjects::Transactions()
{
    static auto& theTransactions = *new BROpenList<DBTransaction>;
    return theTransactions;
}

BROpenList<BREngine>& BROpenObjects::Engines()
{
    static auto& theEngines = *new BROpenList<BREngine>;
    return theEngines;
}

void BROpenObjects::CloseSession(const DatabaseConnection* prmSessionP)
{
    for (const int theIterator : Iterators().NewestFirstOf(prmSessionP))
        Iterators().Take(theIterator);
    for (const int theTransaction : Transactions().NewestFirstOf(prmSessionP)) {
        // A roll-back that fails still ends the transaction: the session goes.
        try {
            EndTransaction(theTransaction, false);
        } catch (const std::exception& theError) {
            MCLogError(__FILE__, __LINE__, theError.what(), false);
        }
    }
}

bool BROpenObjects::EndTransaction(int prmTransaction, bool prmCommit)
{
    DBTransaction* theScopeP = Transactions().Find(prmTransaction);
    if (theScopeP == nullptr)
        return false;
    BRRollbackInProgress::Refuse(theScopeP->GetConnection());
    try {
        if (prmCommit)
            CommitOrRollBack(*theScopeP);
        else
            theScopeP->Rollback();
    } catch (...) {
        Transactions().Take(prmTransaction);
        throw;
    }
    Transactions().Take(prmTransaction);
    return true;
}

void BROpenObjects::CommitOrRollBack(DBTransaction& prmScope)
{
    try {
        prmScope.Commit();
    } catch (...) {
        prmScope.Rollback();
        throw;
    }
}
