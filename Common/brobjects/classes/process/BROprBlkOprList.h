// The operation rows of an operation block (its OBOperationList), and which of
// them the block performs at a date: its active operation. MO generation asks
// at an MO's effective date, the block at the transaction date, clients at the
// database's current time.
#ifndef BROPRBLKOPRLIST_H
#define BROPRBLKOPRLIST_H

#include "BROprBlkOpr.h"
#include "BRVectorMgr.h"

#include <ctime>

class BROprBlkOprList : public BRVectorMgr<BROprBlkOpr> {
public:
    // The stored rows of the block, appended as loaded: for the block's
    // OnReadVector.
    void ReadRows(const SQLNullableLong& prmBlockID, DatabaseConnection* prmSessionP);

    // The row active at the date. prmInMemory counts only the rows held now,
    // without loading the list; with prmMustExist a list without rows is a
    // failed assertion, else it gives an empty envelope. A single row is the
    // answer whatever its period, and is the block's own row. Of several rows,
    // the lowest Priority whose period holds the date wins (list order among
    // equal priorities), else the lowest Priority; the answer is then a
    // detached copy, which stores nothing when changed.
    MCEnvelope<BROprBlkOpr> GetActive(std::time_t prmDate, bool prmMustExist, bool prmInMemory);
    // The reject values of the row active at the date, snapped; a row must be found.
    void GetActiveReject(std::time_t prmDate, bool prmMustExist, bool prmInMemory, double& prmRejectMultiplier,
                         double& prmRejectConstant);
    // The out list holds the block's rows themselves, in list order, each
    // naming the block; its former elements go without counting as removed.
    void ShareRowsWith(BRVectorMgrBase& prmOut, const SQLNullableLong& prmBlockID);
};

#endif
