// The set-based deletes of generic table objects recorded in a session's open
// transaction: a type and a condition each, executed by the save at commit
// either in its delete pass (BRObjectMgr_NORMAL) or after all its inserts and
// updates (BRObjectMgr_DELETE_AFTER_INSERT).
#ifndef BRPENDINGDELETES_H
#define BRPENDINGDELETES_H

#include "BRObjectType.h"
#include "DBCondition.h"
#include "MCOREstring.h"

#include <vector>

class DatabaseConnection;

class BRPendingDeletes {
public:
    void Add(const BRObjectType& prmObjectType, const DBCondition& prmCondition, int prmFlags);
    // The types of the entries that are not done yet, each once, after those
    // the vector holds.
    void AppendTypes(std::vector<BRObjectType>& prmTypes) const;
    // The types of the entries with the flags that are not done yet, in order.
    std::vector<BRObjectType> OpenTypes(int prmFlags) const;
    // Deletes the table's rows that the open entries of the type with the flags
    // select, up to 101 conditions in the first statement and 100 in each
    // further one; marks them done and returns their number.
    int Execute(const BRObjectType& prmObjectType, int prmFlags, const MCString& prmTable,
                DatabaseConnection* prmConnectionP);
    void Clear() { itsEntries.clear(); }

private:
    struct Entry {
        BRObjectType itsType;
        DBCondition itsCondition;
        bool itsDone = false;
        int itsFlags = 0;
    };

    std::vector<Entry> itsEntries;
};

#endif
