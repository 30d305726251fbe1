#include "BROpenObjects.h"

#include "BRAPIObj.h"
#include "BRBaseMemIterator.h"
#include "BREngine.h"
#include "DBTransaction.h"
#include "MCOREdebug.h"

#include <exception>

BROpenList<BRBaseMemIterator>& BROpenObjects::Iterators()
{
    static BROpenList<BRBaseMemIterator> theIterators;
    return theIterators;
}

BROpenList<DBTransaction>& BROpenObjects::Transactions()
{
    static BROpenList<DBTransaction> theTransactions;
    return theTransactions;
}

BROpenList<BREngine>& BROpenObjects::Engines()
{
    static BROpenList<BREngine> theEngines;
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
