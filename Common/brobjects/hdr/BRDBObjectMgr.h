// The object manager of every session: the cache of its base, plus the
// generic table objects posted in the open transaction, which have no place
// in the cache and are written with the commit.
#ifndef BRDBOBJECTMGR_H
#define BRDBOBJECTMGR_H

#include "BRObjectMgr.h"
#include "BRPendingDeletes.h"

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
    bool DeleteObjects(const BRObjectType& prmObjectType, const DBCondition& prmCondition, int prmFlags) override;
    int GetTypesWithDeletedObjects(std::vector<BRObjectType>& prmRetV) override;
    void ExecuteDeleteAfterInsert() override;
    void GetRAMObjects(std::vector<MCEnvelope<BRAPIObj>>& prmRetV, const BRObjectType& prmObjectType) override;

    int GetPendingObjects(const BRObjectType& prmObjectType, std::vector<MCEnvelope<BRAPIObj>>& prmRetV) const;
    int GetPendingTypes(std::vector<BRObjectType>& prmRetV) const;

protected:
    void CollectObjectsToSave(const BRObjectType& prmObjectType, bool prmDeletePass,
                              std::vector<MCEnvelope<BRAPIObj>>& prmObjects) override;
    void AppendPendingTypes(std::vector<BRObjectType>& prmTypes) const override;
    int ExecutePendingDeletes(const BRObjectType& prmObjectType) override;

private:
    bool IsPending(const BRAPIObj* prmObjP) const;

    std::vector<MCEnvelope<BRAPIObj>> pendingObjectsV;
    BRPendingDeletes itsPendingDeletes;
};

#endif
