/*
 * Holds the work a session has registered but not yet written, in three lists kept beside the
 * collection of BRObjectMgr: posted objects, set-based updates and set-based deletes. PostObject,
 * UpdateObjects and DeleteObjects fill them, and FindObject and GetRAMObjects turn to them when
 * the base class finds nothing. Writing goes type by type: CollectObjectsToSave hands out posted
 * objects, while ExecutePendingOperations turns set-based entries into SQL and marks them done.
 * Those entries carry the serial number of the innermost DBTransaction, by which
 * DiscardPendingOperations drops them; executed ones stay listed until then or until Clear.
 */
#include "BRDBObjectMgr.h"

#include "BRBaseMemIterator.h"
#include "BRBaseObj.h"
#include "DBCondition.h"
#include "DBTransaction.h"
#include "MCOREdebug.h"
#include "SQLDeleteStatement.h"
#include "SQLNullableLong.h"
#include "SQLUpdateStatement.h"

#include <algorithm>

namespace {
// A set-based delete sends this many conditions in one statement.
constexpr std::size_t CONDITIONS_PER_DELETE = 100;

// False also when the envelope yields no BRDBBaseObj, so such an object counts neither as
// UNCHANGED nor as DELETED.
bool HasState(const MCEnvelope<BRAPIObj>& prmObjE, int prmState)
{
    const BRDBBaseObj* theObjP = BRDBBaseObj::Of(prmObjE);
    return theObjP != nullptr && theObjP->GetObjectModificationState() == prmState;
}

// Pairs the entries of both field maps by position, so it makes sense only for two objects of one
// type. Foreign keys (5, 9) equal (5, 9) but not (5, 8); other columns are ignored.
bool IsForeignKeyEqual(BRAPIObj& prmLeft, BRAPIObj& prmRight)
{
    const BRFieldMap& theLeftMap = prmLeft.GetFieldMap();
    const BRFieldMap& theRightMap = prmRight.GetFieldMap();
    bool theAnyKey = false;
    auto theRightIter = theRightMap.begin();
    for (const BRFieldEntry* theLeftP : theLeftMap) {
        if (theRightIter == theRightMap.end())
            return false;
        // The right side advances before the flag test, so that skipped columns keep both maps in
        // step.
        const BRFieldEntry* theRightP = *theRightIter++;
        if (!theLeftP->HasFlag(BRFieldEntry::FOREIGN_KEY))
            continue;
        // A key without a value buffer equals nothing, not even another key without one.
        if (theLeftP->GetLocalValueBufP() == nullptr || theRightP->GetLocalValueBufP() == nullptr)
            return false;
        // The first 32 bits: the value of an ID.
        if (*static_cast<const std::int32_t*>(theLeftP->GetLocalValueBufP())
            != *static_cast<const std::int32_t*>(theRightP->GetLocalValueBufP()))
            return false;
        theAnyKey = true;
    }
    // Without a single foreign key there is nothing to compare, and two such objects must not pass
    // as equal.
    return theAnyKey;
}

} // namespace

// Set-based entries go in either case, executed or not. Posted objects go only with prmAll, so
// Clear(false) leaves them pending.
bool BRDBObjectMgr::Clear(bool prmAll)
{
    BRObjectMgr::Clear(prmAll);
    if (prmAll) {
        // Other envelopes may still hold these objects, so their attributes are reset while the
        // list can still reach them.
        for (const MCEnvelope<BRAPIObj>& theObjE : pendingObjectsV)
            theObjE->ResetAttributes();
        pendingObjectsV.clear();
    }
    pendingDeletesV.clear();
    pendingUpdatesV.clear();
    specialTypesV.clear();
    return true;
}

// Compares addresses, not IDs: two objects with the same ID count as different here.
bool BRDBObjectMgr::IsPending(const BRAPIObj* prmObjP) const
{
    return std::any_of(pendingObjectsV.begin(), pendingObjectsV.end(),
                       [prmObjP](const MCEnvelope<BRAPIObj>& prmObjE) { return prmObjE.GetPtr() == prmObjP; });
}

// The first match wins, in the order set-based updates, posted objects, condemned objects. An
// empty envelope means that none matched.
MCEnvelope<BRAPIObj> BRDBObjectMgr::FindPending(const ObjectTest& prmIsSought) const
{
    for (const PendingUpdateEntry& theEntry : pendingUpdatesV) {
        if (prmIsSought(theEntry.itsObject))
            return theEntry.itsObject;
    }
    for (const MCEnvelope<BRAPIObj>& theObjE : pendingObjectsV) {
        if (prmIsSought(theObjE))
            return theObjE;
    }
    // Objects held by a set-based delete are shown only while bInLookup is set; otherwise the
    // search ends as if they were gone.
    if (!bInLookup)
        return {};
    for (const PendingDeleteEntry& theEntry : pendingDeletesV) {
        for (const MCEnvelope<BRAPIObj>& theObjE : theEntry.itsObjects) {
            if (prmIsSought(theObjE))
                return theObjE;
        }
    }
    return {};
}

// Looks for a pending object with the same foreign keys. The type is tested first because
// IsForeignKeyEqual relies on both maps having the same layout. The object passed in is not
// excluded, so if it is pending itself it can be the one returned.
MCEnvelope<BRAPIObj> BRDBObjectMgr::FindEqualObject(const MCEnvelope<BRAPIObj>& prmObject)
{
    MCASSERT(!prmObject.IsNull());
    return FindPending([&prmObject](const MCEnvelope<BRAPIObj>& prmCandidateE) {
        return prmCandidateE->GetObjectType() == prmObject->GetObjectType()
               && IsForeignKeyEqual(*prmCandidateE.GetPtr(), *prmObject.GetPtr());
    });
}

MCEnvelope<BRAPIObj> BRDBObjectMgr::FindObject(const BRObjectType& prmObjectType, std::int32_t prmId)
{
    MCASSERT(!prmObjectType.IsNull());
    MCASSERT(prmId != INV_ID);
    const MCEnvelope<BRAPIObj> theFoundE = BRObjectMgr::FindObject(prmObjectType, prmId);
    if (!theFoundE.IsNull())
        return theFoundE;
    // Reached only when the base class does not have the object, for instance because it was
    // posted but never linked.
    return FindPending([&](const MCEnvelope<BRAPIObj>& prmObjE) {
        return prmObjE->GetObjectType() == prmObjectType && prmObjE->GetID().Value() == prmId;
    });
}

MCEnvelope<BRAPIObj> BRDBObjectMgr::FindObject(const BRObjectType& prmObjectType, const DBCondition& prmCondition)
{
    MCASSERT(!prmObjectType.IsNull());
    const MCEnvelope<BRAPIObj> theFoundE = BRObjectMgr::FindObject(prmObjectType, prmCondition);
    if (!theFoundE.IsNull())
        return theFoundE;
    // Pending objects are tested in memory, as their present values may not have reached the table
    // yet.
    return FindPending([&](const MCEnvelope<BRAPIObj>& prmObjE) {
        return prmObjE->GetObjectType() == prmObjectType && prmCondition.Matches(prmObjE);
    });
}

// Keeps the object instead of dropping it: UNCHANGED makes CollectObjectsToSave pass over it,
// while the envelope in pendingObjectsV keeps it alive and within reach of FindPending. A later
// PostObject sets it to MODIFIED again and so makes it due for saving.
bool BRDBObjectMgr::UnLinkObject(const MCEnvelope<BRAPIObj>& prmObjE)
{
    BRDBBaseObj::Of(prmObjE)->SetObjectModificationState(BRDBBaseObj::UNCHANGED, false);
    prmObjE->ResetAttributes();
    if (!IsPending(prmObjE.GetPtr()))
        pendingObjectsV.push_back(prmObjE);
    return true;
}

// The caller must hold an envelope of its own besides the one passed, hence the usage count above
// 1. A new object without an ID gets one first; an object that exists in the database must already
// have its ID.
bool BRDBObjectMgr::LinkObject(const MCEnvelope<BRAPIObj>& prmObjToAddE, bool prmIsNew, bool prmInTransaction)
{
    MCASSERT(!prmObjToAddE.IsNull() && prmObjToAddE.GetPtr()->GetUsageCount() > 1);
    const BRDBBaseObj* theObjP = BRDBBaseObj::Of(prmObjToAddE);
    if (!theObjP->ExistsInDB() && theObjP->GetID().IsNull())
        AssignIdentity(prmObjToAddE, false);
    else
        MCASSERT(!prmObjToAddE->GetID().IsNull());
    return AddObject(prmObjToAddE, prmIsNew, prmInTransaction);
}

// An object with a row is added to the collection so that its deletion can be written. One that
// was never saved has nothing to delete in the table and is only taken out, and without an ID it
// needs no step at all.
void BRDBObjectMgr::LinkDeletedObject(const MCEnvelope<BRAPIObj>& prmObjToDelE)
{
    MCASSERT(!prmObjToDelE.IsNull() && prmObjToDelE.GetPtr()->GetUsageCount() > 0);
    if (BRDBBaseObj::Of(prmObjToDelE)->ExistsInDB()) {
        MCASSERT(!prmObjToDelE->GetID().IsNull());
        AddObject(prmObjToDelE, false, false);
    } else if (!prmObjToDelE->GetID().IsNull()) {
        RemoveObject(prmObjToDelE->GetObjectType(), prmObjToDelE->GetID().Value());
    }
}

// Registers an object for saving without adding it to the base class's collection. Posting it
// again only renews its identity and its MODIFIED state; the list and the transaction scope take
// it once.
bool BRDBObjectMgr::PostObject(const MCEnvelope<BRAPIObj>& prmObjE)
{
    MCASSERT(!prmObjE.IsNull() && prmObjE.GetPtr()->GetUsageCount() > 1);
    AssignIdentity(prmObjE, true);
    BRDBBaseObj::Of(prmObjE)->SetObjectModificationState(BRDBBaseObj::MODIFIED, false);
    if (IsPending(prmObjE.GetPtr()))
        return true;
    // Without an open scope the object is still listed, but no transaction is told of it.
    if (DBTransaction* theScopeP = DBTransaction::FindInnermost(BRDBBaseObj::Of(prmObjE)->GetDBConnect()))
        theScopeP->AddPostedObject(prmObjE);
    pendingObjectsV.push_back(prmObjE);
    return true;
}

// Pending objects serve as a substitute, not as an addition: one object found by the base class is
// enough to leave them out.
void BRDBObjectMgr::GetRAMObjects(std::vector<MCEnvelope<BRAPIObj>>& prmRetV, const BRObjectType& prmObjectType)
{
    BRObjectMgr::GetRAMObjects(prmRetV, prmObjectType);
    if (prmRetV.empty())
        GetPendingObjects(prmObjectType, prmRetV);
}

// Replaces the contents of prmRetV and returns the new count. Objects of set-based updates come
// first, then posted ones.
int BRDBObjectMgr::GetPendingObjects(const BRObjectType& prmObjectType,
                                     std::vector<MCEnvelope<BRAPIObj>>& prmRetV) const
{
    MCASSERT(!prmObjectType.IsNull());
    prmRetV.clear();
    for (const PendingUpdateEntry& theEntry : pendingUpdatesV) {
        if (theEntry.itsObjectType == prmObjectType)
            prmRetV.push_back(theEntry.itsObject);
    }
    for (const MCEnvelope<BRAPIObj>& theObjE : pendingObjectsV) {
        // An object can be both posted and the subject of a set-based update; comparing addresses
        // keeps it from appearing twice.
        if (theObjE->GetObjectType() == prmObjectType
            && std::none_of(prmRetV.begin(), prmRetV.end(), [&theObjE](const MCEnvelope<BRAPIObj>& prmHeldE) {
                   return prmHeldE.GetPtr() == theObjE.GetPtr();
               }))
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

// Adds to what prmTypes already holds, each type once and in order of first appearance. Types that
// occur only in set-based deletes are left out; GetTypesWithDeletedObjects reports those.
void BRDBObjectMgr::AppendPendingTypes(std::vector<BRObjectType>& prmTypes) const
{
    const auto theAppend = [&prmTypes](const BRObjectType& prmType) {
        if (std::find(prmTypes.begin(), prmTypes.end(), prmType) == prmTypes.end())
            prmTypes.push_back(prmType);
    };
    for (const MCEnvelope<BRAPIObj>& theObjE : pendingObjectsV)
        theAppend(theObjE->GetObjectType());
    for (const PendingUpdateEntry& theEntry : pendingUpdatesV)
        theAppend(theEntry.itsObjectType);
}

void BRDBObjectMgr::AppendPendingObjects(std::vector<MCEnvelope<BRAPIObj>>& prmObjects) const
{
    prmObjects.insert(prmObjects.end(), pendingObjectsV.begin(), pendingObjectsV.end());
}

int BRDBObjectMgr::GetTypesWithDeletedObjects(std::vector<BRObjectType>& prmRetV)
{
    BRObjectMgr::GetTypesWithDeletedObjects(prmRetV);
    // Executed entries are reported too, as itsDone is not looked at.
    for (const PendingDeleteEntry& theEntry : pendingDeletesV) {
        if (std::find(prmRetV.begin(), prmRetV.end(), theEntry.itsObjectType) == prmRetV.end())
            prmRetV.push_back(theEntry.itsObjectType);
    }
    return static_cast<int>(prmRetV.size());
}

// Set-based operations.

int BRDBObjectMgr::CurrentSerialNumber() const
{
    // The number ties a set-based entry to the scope it was made in. 0 is the fallback when no
    // scope is open.
    const DBTransaction* theScopeP = DBTransaction::FindInnermost(itsDBConnectP);
    if (theScopeP == nullptr)
        MCASSERTTEXT("a transaction scope is open on the session");
    return theScopeP != nullptr ? theScopeP->GetSerialNumber() : 0;
}

// Only notes the update; ExecutePendingUpdates writes it later with the values the object holds at
// that time. An object already listed, compared by address, keeps its first entry.
bool BRDBObjectMgr::UpdateObjects(const MCEnvelope<BRAPIObj>& prmObjE, const DBCondition& prmCondition)
{
    MCASSERT(!prmObjE.IsNull());
    if (std::any_of(pendingUpdatesV.begin(), pendingUpdatesV.end(), [&prmObjE](const PendingUpdateEntry& prmEntry) {
            return prmEntry.itsObject.GetPtr() == prmObjE.GetPtr();
        }))
        return true;
    PendingUpdateEntry theEntry;
    theEntry.itsObjectName = prmObjE->GetObjectName();
    theEntry.itsObjectType = prmObjE->GetObjectType();
    theEntry.itsCondition = prmCondition;
    theEntry.itsObject = prmObjE;
    theEntry.itsSerialNumber = CurrentSerialNumber();
    pendingUpdatesV.push_back(std::move(theEntry));
    return true;
}

// Takes one of three ways by the kind of the type: business objects are deleted one by one, other
// database types get a pending set-based delete, and for the rest the result is false with nothing
// changed.
bool BRDBObjectMgr::DeleteObjects(const BRObjectType& prmObjectType, const DBCondition& prmCondition, int prmFlags)
{
    MCASSERT(!prmObjectType.IsNull());
    MCASSERT(prmFlags == BRObjectMgr_NORMAL || prmFlags == BRObjectMgr_DELETE_AFTER_INSERT);
    // A throwaway object, made only to ask the type's kind and its name.
    const MCEnvelope<BRAPIObj> theWorkE = BRAPIObj::ConstructNewObject(prmObjectType, itsDBConnectP);
    MCASSERT(!theWorkE.IsNull());
    if (theWorkE->IsKindOfBRBaseObj()) {
        DeleteBusinessObjects(prmObjectType, prmCondition);
        return true;
    }
    if (!theWorkE->IsKindOfBRDBBaseObj())
        return false;
    // Must come before the statement is listed: a matching object still posted would be written
    // later, although the caller has asked for its deletion.
    ForgetPendingObjects(prmObjectType, prmCondition);
    PendingDeleteEntry theEntry;
    theEntry.itsTypeName = theWorkE->GetObjectName();
    theEntry.itsObjectType = prmObjectType;
    theEntry.itsCondition = prmCondition;
    theEntry.itsFlags = prmFlags;
    theEntry.itsSerialNumber = CurrentSerialNumber();
    DBTransaction* theScopeP = DBTransaction::FindInnermost(itsDBConnectP);
    // The rows as well as the objects in memory: a row stays in the table
    // until the commit, and the copy of it held DELETED here keeps every
    // iterator of the session from handing it out again.
    BRBaseMemIterator theCondemned(prmObjectType, itsDBConnectP);
    theCondemned.itsCondition = prmCondition;
    while (theCondemned.Next()) {
        const MCEnvelope<BRAPIObj> theObjE = *theCondemned;
        // An object condemned by an earlier entry already has its state and is known to its scope,
        // so it is not registered twice.
        if (IsListedForDelete(prmObjectType, theObjE.GetPtr()))
            continue;
        BRDBBaseObj::Of(theObjE)->SetObjectModificationState(BRDBBaseObj::DELETED, false);
        if (theScopeP != nullptr)
            theScopeP->AddDeletedObject(theObjE);
        theEntry.itsObjects.push_back(theObjE);
    }
    // Listed even when the iterator found no object; the statement then still runs with its
    // condition.
    pendingDeletesV.push_back(std::move(theEntry));
    return true;
}

// Only the objects in memory: rows of the type that were never loaded stay
// untouched, as their class's delete would have to decide on them.
void BRDBObjectMgr::DeleteBusinessObjects(const BRObjectType& prmObjectType, const DBCondition& prmCondition)
{
    std::vector<MCEnvelope<BRAPIObj>> theMatchingV;
    // The matches are gathered first, so that the loop runs over its own list and its envelopes
    // keep the objects alive while Delete works on them.
    GetObjects(theMatchingV, prmObjectType, prmCondition);
    for (const MCEnvelope<BRAPIObj>& theObjE : theMatchingV) {
        MCASSERT(theObjE->IsKindOfBRBaseObj());
        static_cast<BRBaseObj*>(theObjE.GetPtr())->Delete();
    }
}

// Posted but not yet written: simply forgotten.
void BRDBObjectMgr::ForgetPendingObjects(const BRObjectType& prmObjectType, const DBCondition& prmCondition)
{
    // Runs backwards because erase returns the position after the removed element. With A, B, C
    // and B erased, the iterator stands on C and the next decrement leads to A, so nothing is
    // skipped or tested twice.
    for (auto theIter = pendingObjectsV.end(); theIter != pendingObjectsV.begin();) {
        --theIter;
        if ((*theIter)->GetObjectType() == prmObjectType && prmCondition.Matches(*theIter))
            theIter = pendingObjectsV.erase(theIter);
    }
}

// Entries already executed count as well, since their objects stay condemned until the entry is
// dropped.
bool BRDBObjectMgr::IsListedForDelete(const BRObjectType& prmObjectType, const BRAPIObj* prmObjP) const
{
    return std::any_of(pendingDeletesV.begin(), pendingDeletesV.end(), [&](const PendingDeleteEntry& prmEntry) {
        return prmEntry.itsObjectType == prmObjectType
               && std::any_of(prmEntry.itsObjects.begin(), prmEntry.itsObjects.end(),
                              [prmObjP](const MCEnvelope<BRAPIObj>& prmObjE) { return prmObjE.GetPtr() == prmObjP; });
    });
}

// Drops the set-based work of one scope, executed or not, and leaves that of other scopes. Posted
// objects carry no serial number here and are not touched.
void BRDBObjectMgr::DiscardPendingOperations(int prmSerialNumber)
{
    std::erase_if(pendingDeletesV,
                  [prmSerialNumber](const PendingDeleteEntry& prmEntry) { return prmEntry.itsSerialNumber == prmSerialNumber; });
    std::erase_if(pendingUpdatesV,
                  [prmSerialNumber](const PendingUpdateEntry& prmEntry) { return prmEntry.itsSerialNumber == prmSerialNumber; });
}

void BRDBObjectMgr::ExecutePendingOperations(const BRObjectType& prmObjectType, bool prmDeletePass)
{
    if (prmDeletePass)
        ExecutePendingDeletes(prmObjectType);
    else
        ExecutePendingUpdates(prmObjectType);
}

// Runs the open deletes whose flags equal currentSpecialState, so that member must be set before
// the call. One call of ExecutePendingDeletes takes all such entries of a type: with two entries
// of one type, the first turn executes both and the second finds its entry done.
void BRDBObjectMgr::ExecuteDeleteAfterInsert()
{
    for (const PendingDeleteEntry& theEntry : pendingDeletesV) {
        if (!theEntry.itsDone && theEntry.itsFlags == currentSpecialState)
            ExecutePendingDeletes(theEntry.itsObjectType);
    }
}

// Joins the open conditions of a type into as few statements as the batch size allows. Entries
// with flags other than currentSpecialState wait for another pass. The result counts conditions,
// not deleted rows.
int BRDBObjectMgr::ExecutePendingDeletes(const BRObjectType& prmObjectType)
{
    MCASSERT(!prmObjectType.IsNull());
    std::vector<const DBCondition*> theConditions;
    for (PendingDeleteEntry& theEntry : pendingDeletesV) {
        if (theEntry.itsDone || theEntry.itsObjectType != prmObjectType || theEntry.itsFlags != currentSpecialState)
            continue;
        theEntry.itsDone = true;
        // These pointers lead into pendingDeletesV, so the list must neither grow nor shrink until
        // the last statement has run.
        theConditions.push_back(&theEntry.itsCondition);
    }
    const MCString theTable = GetTypeTableName(prmObjectType);
    // With 250 conditions the batches are 0 to 99, 100 to 199 and 200 to 249, thus three
    // statements; with none, no statement is sent.
    for (std::size_t theFirst = 0; theFirst < theConditions.size(); theFirst += CONDITIONS_PER_DELETE) {
        const std::size_t theEnd = std::min(theConditions.size(), theFirst + CONDITIONS_PER_DELETE);
        SQLDeleteStatement theDelete(itsDBConnectP);
        theDelete.AddTable(theTable);
        MCString& theWhere = theDelete.GetWhereText();
        for (std::size_t theIndex = theFirst; theIndex < theEnd; ++theIndex) {
            if (theIndex > theFirst)
                theWhere += " OR ";
            // The parentheses keep each condition whole, whatever operators it contains, next to
            // the OR between them.
            theWhere += "(";
            theConditions[theIndex]->AppendSQL(theWhere, false);
            theWhere += ")";
        }
        theDelete.Execute();
    }
    return static_cast<int>(theConditions.size());
}

// Sends one statement per entry, as each has its own object with its own column values.
void BRDBObjectMgr::ExecutePendingUpdates(const BRObjectType& prmObjectType)
{
    MCASSERT(!prmObjectType.IsNull());
    for (PendingUpdateEntry& theEntry : pendingUpdatesV) {
        if (theEntry.itsDone || theEntry.itsObjectType != prmObjectType)
            continue;
        BRDBBaseObj* theObjP = BRDBBaseObj::Of(theEntry.itsObject);
        // Both calls change the object and so must precede BindColumns, which passes its columns
        // to the statement.
        theObjP->SaveMemoField();
        theObjP->StampModificationDate();
        SQLUpdateStatement theUpdate(itsDBConnectP);
        theUpdate.AddTable(theObjP->GetTableName());
        theObjP->BindColumns(theUpdate);
        theEntry.itsCondition.AppendSQL(theUpdate.GetWhereText(), true);
        // Marked before the execution, so an update whose statement throws is not sent a second
        // time.
        theEntry.itsDone = true;
        theUpdate.Execute();
    }
}

// Pending objects are handed out only when the base class has none to offer for this type, the
// last posted first.
void BRDBObjectMgr::CollectObjectsToSave(const BRObjectType& prmObjectType, bool prmDeletePass,
                                         std::vector<MCEnvelope<BRAPIObj>>& prmObjects)
{
    BRObjectMgr::CollectObjectsToSave(prmObjectType, prmDeletePass, prmObjects);
    if (!prmObjects.empty())
        return;
    for (auto theIter = pendingObjectsV.end(); theIter != pendingObjectsV.begin();) {
        --theIter;
        // UNCHANGED objects, such as those from UnLinkObject, have nothing to write and stay in
        // the list.
        if ((*theIter)->GetObjectType() != prmObjectType || HasState(*theIter, BRDBBaseObj::UNCHANGED))
            continue;
        prmObjects.push_back(*theIter);
        // In the delete pass an object that is not DELETED is handed out but also stays listed, so
        // that the following pass can still find it. Otherwise handing out an object removes it.
        if (!prmDeletePass || HasState(*theIter, BRDBBaseObj::DELETED))
            theIter = pendingObjectsV.erase(theIter);
    }
}
