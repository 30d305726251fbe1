/*
 * Holds the child objects of one owner's vector field and records what has changed since they were
 * loaded. Elements are read on demand: the accessors call Load, which asks the owner to fill the
 * vector unless it is already loaded. New elements are remembered by index and removed ones by
 * envelope, so the indexes have to follow each removal. Unload sets the known elements aside, and
 * TakeBackUnloaded can restore them without a new read.
 */
#include "BRVectorMgrBase.h"

#include "BRAPIObj.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

void BRVectorMgrBase::SetOwner(BRAPIObj* prmOwnerP, const char* prmFieldNameP)
{
    itsOwnerP = prmOwnerP;
    itsFieldName = prmFieldNameP;
}

void BRVectorMgrBase::Load(BRAPIObj* prmOwnerP)
{
    if (itsOwnerP == nullptr && itsFieldName.Length() == 0 && prmOwnerP != nullptr) {
        // Building the owner's field map names this manager.
        std::vector<MCString> theNames;
        prmOwnerP->GetFieldNames(theNames);
    }
    BRAPIObj* theOwnerP = prmOwnerP != nullptr ? prmOwnerP : itsOwnerP;
    // Without an owner or a field name there is nothing to ask for, and the vector stays unloaded,
    // so a later call can still read it.
    if (theOwnerP == nullptr || itsFieldName.Length() == 0 || IsLoaded())
        return;
    theOwnerP->OnReadVector(itsFieldName);
    SetLoaded(true);
}

bool BRVectorMgrBase::IsIndexValid(int prmIndex) const
{
    return prmIndex >= 0 && static_cast<std::size_t>(prmIndex) < itsElements.size();
}

bool BRVectorMgrBase::ClearAll()
{
    Load(nullptr);
    itsCleared = 1;
    itsDeleted.insert(itsDeleted.end(), itsElements.begin(), itsElements.end());
    itsElements.clear();
    return true;
}

bool BRVectorMgrBase::AddElement(const MCEnvelope<BRAPIObj>& prmElementE)
{
    Load(nullptr);
    if (prmElementE.IsNull() || std::strcmp(prmElementE->GetObjectName().CStr(), GetElementTypeName()) != 0)
        return false;
    itsElements.push_back(prmElementE);
    itsAddedIndexes.push_back(static_cast<std::int32_t>(itsElements.size() - 1));
    return true;
}

bool BRVectorMgrBase::GetElement(MCEnvelope<BRAPIObj>& prmElementE, int prmIndex)
{
    Load(nullptr);
    if (!IsIndexValid(prmIndex))
        return false;
    prmElementE = itsElements[static_cast<std::size_t>(prmIndex)];
    return true;
}

int BRVectorMgrBase::GetElementCount()
{
    Load(nullptr);
    return static_cast<int>(itsElements.size());
}

bool BRVectorMgrBase::DeleteElement(int prmIndex)
{
    Load(nullptr);
    if (!IsIndexValid(prmIndex))
        return false;
    // An element that was added and removed again is normally not listed as deleted, unless
    // itsRecordsAddedRemovals asks for it.
    if (itsRecordsAddedRemovals != 0
        || std::find(itsAddedIndexes.begin(), itsAddedIndexes.end(), prmIndex) == itsAddedIndexes.end())
        itsDeleted.push_back(itsElements[static_cast<std::size_t>(prmIndex)]);
    return TakeOutElement(prmIndex);
}

bool BRVectorMgrBase::TakeOutElement(int prmIndex)
{
    if (!IsIndexValid(prmIndex))
        return false;
    // With added indexes 2 and 4, removing element 2 drops the 2 and turns the 4 into 3.
    const auto theAdded = std::find(itsAddedIndexes.begin(), itsAddedIndexes.end(), prmIndex);
    if (theAdded != itsAddedIndexes.end())
        itsAddedIndexes.erase(theAdded);
    // The elements after the removed one move down by one place.
    for (std::int32_t& theIndex : itsAddedIndexes) {
        if (theIndex > prmIndex)
            --theIndex;
    }
    itsElements.erase(itsElements.begin() + prmIndex);
    return true;
}

void BRVectorMgrBase::ResetChanges(bool prmDropElements)
{
    itsAddedIndexes.clear();
    if (prmDropElements) {
        itsElements.clear();
        itsUnloaded.clear();
    }
    itsDeleted.clear();
}

void BRVectorMgrBase::Unload()
{
    // The list is gathered before ResetChanges and stored after it, because that call empties
    // itsUnloaded as well.
    std::vector<MCEnvelope<BRAPIObj>> theReached = std::move(itsUnloaded);
    theReached.insert(theReached.end(), itsElements.begin(), itsElements.end());
    theReached.insert(theReached.end(), itsDeleted.begin(), itsDeleted.end());
    ResetChanges(true);
    itsCleared = 0;
    itsLoaded = 0;
    itsUnloaded = std::move(theReached);
}

void BRVectorMgrBase::TakeBackUnloaded()
{
    if (IsLoaded() || itsUnloaded.empty())
        return;
    const std::vector<MCEnvelope<BRAPIObj>> theReached = std::move(itsUnloaded);
    ResetChanges(true);
    for (const MCEnvelope<BRAPIObj>& theElementE : theReached) {
        const auto theHeld = [&theElementE](const MCEnvelope<BRAPIObj>& prmHeldE) {
            return prmHeldE.GetPtr() == theElementE.GetPtr();
        };
        // Identity is tested by pointer, as the same object may have been reached more than once.
        // Each one taken back counts as added.
        if (std::none_of(itsElements.begin(), itsElements.end(), theHeld)) {
            itsElements.push_back(theElementE);
            itsAddedIndexes.push_back(static_cast<std::int32_t>(itsElements.size() - 1));
        }
    }
    // The flag is set directly, so the next access uses these elements and does not read the owner
    // again.
    itsLoaded = 1;
}

void BRVectorMgrBase::SetLoaded(bool prmLoaded)
{
    itsLoaded = prmLoaded ? 1 : 0;
    if (prmLoaded)
        itsUnloaded.clear();
}

int BRVectorMgrBase::GetElementStatus(int prmIndex)
{
    Load(nullptr);
    // Added wins over modified: a new element that was also changed still reports ADDED.
    if (std::find(itsAddedIndexes.begin(), itsAddedIndexes.end(), prmIndex) != itsAddedIndexes.end())
        return ADDED;
    if (IsIndexValid(prmIndex) && itsElements[static_cast<std::size_t>(prmIndex)]->IsModified())
        return MODIFIED;
    return UNCHANGED;
}

void BRVectorMgrBase::TakeChangeStateFrom(const BRVectorMgrBase& prmOther)
{
    itsCleared = prmOther.itsCleared;
    itsLoaded = prmOther.itsLoaded;
    // The elements themselves are not copied, so the indexes make sense only if this manager holds
    // its elements in the same order as the other.
    itsAddedIndexes = prmOther.itsAddedIndexes;
}
