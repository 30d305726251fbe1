// The object manager of every session: the cache of its base, plus the
// generic table objects posted in the open transaction, which have no place
// in the cache, and the set-based updates and deletes of generic rows; all are
// written with the commit.
#ifndef BRDBOBJECTMGR_H
#define BRDBOBJECTMGR_H

#include "BRObjectMgr.h"
#include "BRPendingOperations.h"

#include <functional>

class BRDBObjectMgr : public BRObjectMgr {
public:
    explicit BRDBObjectMgr(DatabaseConnection* prmDBConnectP) : BRObjectMgr(prmDBConnectP) {}

    bool Clear(bool prmAll) override;
    MCEnvelope<BRAPIObj> FindEqualObject(const MCEnvelope<BRAPIObj>& prmObject) override;
    MCEnvelope<BRAPIObj> FindObject(const BRObjectType& prmObjectType, std::int32_t prmId) override;
    MCEnvelope<BRAPIObj> FindObject(const BRObjectType& prmObjectType, const DBCondition& prmCondition) override;
    bool UnLinkObject(const MCEnvelope<BRAPIObj>& prmObjE) override;
    bool LinkObject(const MCEnvelope<BRAPIObj>& prmObjToAddE, bool prmIsNew, bool prmInTransaction) override;
    void LinkDeletedObject(const MCEnvelope<BRAPIObj>& prmObjToDelE) override;
    bool PostObject(const MCEnvelope<BRAPIObj>& prmObjE) override;
    bool UpdateObjects(const MCEnvelope<BRAPIObj>& prmObjE, const DBCondition& prmCondition) override;
    bool DeleteObjects(const BRObjectType& prmObjectType, const DBCondition& prmCondition, int prmFlags) override;
    void DiscardPendingOperations(int prmSerialNumber) override;
    void GetRAMObjects(std::vector<MCEnvelope<BRAPIObj>>& prmRetV, const BRObjectType& prmObjectType) override;
    int GetTypesWithDeletedObjects(std::vector<BRObjectType>& prmRetV) override;

    int GetPendingObjects(const BRObjectType& prmObjectType, std::vector<MCEnvelope<BRAPIObj>>& prmRetV) const;
    int GetPendingTypes(std::vector<BRObjectType>& prmRetV) const;

protected:
    void CollectObjectsToSave(const BRObjectType& prmObjectType, bool prmDeletePass,
                              std::vector<MCEnvelope<BRAPIObj>>& prmObjects) override;
    void AppendPendingTypes(std::vector<BRObjectType>& prmTypes) const override;
    void AppendPendingObjects(std::vector<MCEnvelope<BRAPIObj>>& prmObjects) const override;
    void ExecutePendingOperations(const BRObjectType& prmObjectType, bool prmDeletePass) override;
    void ExecuteDeleteAfterInsert() override;

private:
    using ObjectTest = std::function<bool(const MCEnvelope<BRAPIObj>&)>;

    // The first sought object among the pending updates, the pending objects
    // and, during a lookup, the objects of the pending deletes.
    MCEnvelope<BRAPIObj> FindPending(const ObjectTest& prmIsSought) const;
    bool IsPending(const BRAPIObj* prmObjP) const;
    bool IsListedForDelete(const BRObjectType& prmObjectType, const BRAPIObj* prmObjP) const;
    void DeleteBusinessObjects(const BRObjectType& prmObjectType, const DBCondition& prmCondition);
    void ForgetPendingObjects(const BRObjectType& prmObjectType, const DBCondition& prmCondition);
    int CurrentSerialNumber() const;
    // Runs the open deletes of the type whose flags are the save's current
    // state; returns how many.
    int ExecutePendingDeletes(const BRObjectType& prmObjectType);
    void ExecutePendingUpdates(const BRObjectType& prmObjectType);

    std::vector<MCEnvelope<BRAPIObj>> pendingObjectsV;
    std::vector<PendingDeleteEntry> pendingDeletesV;
    std::vector<PendingUpdateEntry> pendingUpdatesV;
};

#endif
