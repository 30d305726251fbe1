#include "BRDBObjectMgr.h"

#include "BRBaseObj.h"
#include "DBCondition.h"
#include "DBTransaction.h"
#include "MCOREdebug.h"
#include "SQLNote.h"

#include <algorithm>

namespace {

BRDBBaseObj* AsDBBaseObj(const MCEnvelope<BRAPIObj>& prmObjE)
{
    return dynamic_cast<BRDBBaseObj*>(prmObjE.GetPtr());
}

bool HasState(const MCEnvelope<BRAPIObj>& prmObjE, int prmState)
{
    const BRDBBaseObj* theObjP = AsDBBaseObj(prmObjE);
    return theObjP != nullptr && theObjP->GetObjectModificationState() == prmState;
}

bool IsForeignKeyEqual(BRAPIObj& prmLeft, BRAPIObj& prmRight)
{
    const BRFieldMap& theLeftMap = prmLeft.GetFieldMap();
    const BRFieldMap& theRightMap = prmRight.GetFieldMap();
    bool theAnyKey = false;
    auto theRightIter = theRightMap.begin();
    for (const BRFieldEntry* theLeftP : theLeftMap) {
        if (theRightIter == theRightMap.end())
            return false;
        const BRFieldEntry* theRightP = *theRightIter++;
        if (!theLeftP->HasFlag(BRFieldEntry::FOREIGN_KEY))
            continue;
        if (theLeftP->GetLocalValueBufP() == nullptr || theRightP->GetLocalValueBufP() == nullptr)
            return false;
        // The first 32 bits: the value of an ID.
        if (*static_cast<const std::int32_t*>(theLeftP->GetLocalValueBufP())
            != *static_cast<const std::int32_t*>(theRightP->GetLocalValueBufP()))
            return false;
        theAnyKey = true;
    }
    return theAnyKey;
}

} // namespace

bool BRDBObjectMgr::Clear(bool prmAll)
{
    BRObjectMgr::Clear(prmAll);
    if (prmAll) {
        for (const MCEnvelope<BRAPIObj>& theObjE : pendingObjectsV)
            theObjE->ResetAttributes();
        pendingObjectsV.clear();
    }
    itsPendingDeletes.Clear();
    specialTypesV.clear();
    return true;
}

bool BRDBObjectMgr::IsPending(const BRAPIObj* prmObjP) const
{
    return std::any_of(pendingObjectsV.begin(), pendingObjectsV.end(),
                       [prmObjP](const MCEnvelope<BRAPIObj>& prmObjE) { return prmObjE.GetPtr() == prmObjP; });
}

MCEnvelope<BRAPIObj> BRDBObjectMgr::FindEqualObject(const MCEnvelope<BRAPIObj>& prmObject)
{
    MCASSERT(!prmObject.IsNull());
    for (const MCEnvelope<BRAPIObj>& theObjE : pendingObjectsV) {
        if (theObjE->GetObjectType() == prmObject->GetObjectType()
            && IsForeignKeyEqual(*theObjE.GetPtr(), *prmObject.GetPtr()))
            return theObjE;
    }
    return {};
}

MCEnvelope<BRAPIObj> BRDBObjectMgr::FindObject(const BRObjectType& prmObjectType, std::int32_t prmId)
{
    MCASSERT(!prmObjectType.IsNull());
    MCASSERT(prmId != INV_ID);
    MCEnvelope<BRAPIObj> theFoundE = BRObjectMgr::FindObject(prmObjectType, prmId);
    if (!theFoundE.IsNull())
        return theFoundE;
    for (const MCEnvelope<BRAPIObj>& theObjE : pendingObjectsV) {
        if (theObjE->GetObjectType() == prmObjectType && theObjE->GetID().Value() == prmId)
            return theObjE;
    }
    return {};
}

MCEnvelope<BRAPIObj> BRDBObjectMgr::FindObject(const BRObjectType& prmObjectType, const DBCondition& prmCondition)
{
    MCASSERT(!prmObjectType.IsNull());
    MCEnvelope<BRAPIObj> theFoundE = BRObjectMgr::FindObject(prmObjectType, prmCondition);
    if (!theFoundE.IsNull())
        return theFoundE;
    for (const MCEnvelope<BRAPIObj>& theObjE : pendingObjectsV) {
        if (theObjE->GetObjectType() == prmObjectType && prmCondition.Matches(theObjE))
            return theObjE;
    }
    return {};
}

bool BRDBObjectMgr::UnLinkObject(const MCEnvelope<BRAPIObj>& prmObjE)
{
    AsDBBaseObj(prmObjE)->SetObjectModificationState(BRDBBaseObj::UNCHANGED, false);
    prmObjE->ResetAttributes();
    if (!IsPending(prmObjE.GetPtr()))
        pendingObjectsV.push_back(prmObjE);
    return true;
}

bool BRDBObjectMgr::LinkObject(const MCEnvelope<BRAPIObj>& prmObjToAddE, bool prmIsNew, bool prmInTransaction)
{
    MCASSERT(!prmObjToAddE.IsNull() && prmObjToAddE.GetPtr()->GetUsageCount() > 1);
    const BRDBBaseObj* theObjP = AsDBBaseObj(prmObjToAddE);
    if (!theObjP->ExistsInDB() && theObjP->GetID().IsNull())
        AssignIdentity(prmObjToAddE, false);
    else
        MCASSERT(!prmObjToAddE->GetID().IsNull());
    return AddObject(prmObjToAddE, prmIsNew, prmInTransaction);
}

void BRDBObjectMgr::LinkDeletedObject(const MCEnvelope<BRAPIObj>& prmObjToDelE)
{
    MCASSERT(!prmObjToDelE.IsNull() && prmObjToDelE.GetPtr()->GetUsageCount() > 0);
    if (AsDBBaseObj(prmObjToDelE)->ExistsInDB()) {
        MCASSERT(!prmObjToDelE->GetID().IsNull());
        AddObject(prmObjToDelE, false, false);
    } else if (!prmObjToDelE->GetID().IsNull()) {
        RemoveObject(prmObjToDelE->GetObjectType(), prmObjToDelE->GetID().Value());
    }
}

bool BRDBObjectMgr::PostObject(const MCEnvelope<BRAPIObj>& prmObjE)
{
    MCASSERT(!prmObjE.IsNull() && prmObjE.GetPtr()->GetUsageCount() > 1);
    AssignIdentity(prmObjE, true);
    AsDBBaseObj(prmObjE)->SetObjectModificationState(BRDBBaseObj::MODIFIED, false);
    if (IsPending(prmObjE.GetPtr()))
        return true;
    if (DBTransaction* theScopeP = DBTransaction::FindInnermost(AsDBBaseObj(prmObjE)->GetDBConnect()))
        theScopeP->AddPostedObject(prmObjE);
    pendingObjectsV.push_back(prmObjE);
    return true;
}

bool BRDBObjectMgr::DeleteObjects(const BRObjectType& prmObjectType, const DBCondition& prmCondition, int prmFlags)
{
    MCASSERT(!prmObjectType.IsNull());
    MCASSERT(prmFlags == BRObjectMgr_NORMAL || prmFlags == BRObjectMgr_DELETE_AFTER_INSERT);
    const MCEnvelope<BRAPIObj> theWorkE = BRAPIObj::ConstructNewObject(prmObjectType, itsDBConnectP);
    MCASSERT(!theWorkE.IsNull());
    if (!theWorkE->IsKindOfBRDBBaseObj() || theWorkE->IsKindOfBRBaseObj())
        return false;
    MCASSERT(DBTransaction::FindInnermost(itsDBConnectP) != nullptr);
    // Posted but not written yet: simply forgotten.
    std::erase_if(pendingObjectsV, [&](const MCEnvelope<BRAPIObj>& prmObjE) {
        return prmObjE->GetObjectType() == prmObjectType && prmCondition.Matches(prmObjE);
    });
    itsPendingDeletes.Add(prmObjectType, prmCondition, prmFlags);
    return true;
}

int BRDBObjectMgr::GetTypesWithDeletedObjects(std::vector<BRObjectType>& prmRetV)
{
    BRObjectMgr::GetTypesWithDeletedObjects(prmRetV);
    itsPendingDeletes.AppendTypes(prmRetV);
    return static_cast<int>(prmRetV.size());
}

void BRDBObjectMgr::ExecuteDeleteAfterInsert()
{
    for (const BRObjectType& theType : itsPendingDeletes.OpenTypes(currentSpecialState))
        ExecutePendingDeletes(theType);
}

int BRDBObjectMgr::ExecutePendingDeletes(const BRObjectType& prmObjectType)
{
    MCASSERT(!prmObjectType.IsNull());
    return itsPendingDeletes.Execute(prmObjectType, currentSpecialState, GetTypeTableName(prmObjectType),
                                     itsDBConnectP);
}

void BRDBObjectMgr::GetRAMObjects(std::vector<MCEnvelope<BRAPIObj>>& prmRetV, const BRObjectType& prmObjectType)
{
    BRObjectMgr::GetRAMObjects(prmRetV, prmObjectType);
    if (prmRetV.empty())
        GetPendingObjects(prmObjectType, prmRetV);
}

int BRDBObjectMgr::GetPendingObjects(const BRObjectType& prmObjectType,
                                     std::vector<MCEnvelope<BRAPIObj>>& prmRetV) const
{
    MCASSERT(!prmObjectType.IsNull());
    prmRetV.clear();
    for (const MCEnvelope<BRAPIObj>& theObjE : pendingObjectsV) {
        if (theObjE->GetObjectType() == prmObjectType)
            prmRetV.push_back(theObjE);
    }
    return static_cast<int>(prmRetV.size());
}

int BRDBObjectMgr::GetPendingTypes(std::vector<BRObjectType>& prmRetV) const
{
    prmRetV.clear();
    AppendPendingTypes(prmRetV);
    return static_cast<int>(prmRetV.size());
}

void BRDBObjectMgr::AppendPendingTypes(std::vector<BRObjectType>& prmTypes) const
{
    for (const MCEnvelope<BRAPIObj>& theObjE : pendingObjectsV) {
        if (std::find(prmTypes.begin(), prmTypes.end(), theObjE->GetObjectType()) == prmTypes.end())
            prmTypes.push_back(theObjE->GetObjectType());
    }
}

void BRDBObjectMgr::CollectObjectsToSave(const BRObjectType& prmObjectType, bool prmDeletePass,
                                         std::vector<MCEnvelope<BRAPIObj>>& prmObjects)
{
    BRObjectMgr::CollectObjectsToSave(prmObjectType, prmDeletePass, prmObjects);
    if (!prmObjects.empty())
        return;
    for (auto theIter = pendingObjectsV.end(); theIter != pendingObjectsV.begin();) {
        --theIter;
        if ((*theIter)->GetObjectType() != prmObjectType || HasState(*theIter, BRDBBaseObj::UNCHANGED))
            continue;
        prmObjects.push_back(*theIter);
        if (!prmDeletePass || HasState(*theIter, BRDBBaseObj::DELETED))
            theIter = pendingObjectsV.erase(theIter);
    }
}
