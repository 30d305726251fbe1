// The process-wide lists of what clients hold open besides objects: the
// iterators of the walks, the client transactions and the engines. All belong
// to the host thread and live for the life of the process: what they hold at
// exit is left to the end of the process, never ended at exit.
#ifndef BROPENOBJECTS_H
#define BROPENOBJECTS_H

#include "BROpenList.h"

class BRBaseMemIterator;
class BREngine;
class DBTransaction;

class BROpenObjects {
public:
    static BROpenList<BRBaseMemIterator>& Iterators();
    static BROpenList<DBTransaction>& Transactions();
    // The engine handles, counted from 1.
    static BROpenList<BREngine>& Engines();
    // What a closing session leaves: its iterators closed, newest first; its
    // client transactions rolled back and ended, innermost first.
    static void CloseSession(const DatabaseConnection* prmSessionP);
    // Ends the open transaction: committed when asked (rolled back when the
    // commit fails), else rolled back; it stays in the list while it ends, so
    // that the roll-back hook knows it, and leaves it whatever the outcome.
    // False when the number names no open transaction.
    static bool EndTransaction(int prmTransaction, bool prmCommit);

private:
    static void CommitOrRollBack(DBTransaction& prmScope);
};

#endif
