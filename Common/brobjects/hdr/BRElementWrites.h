// The writes of an owner's vector field whose elements have IDs of their own,
// for the owner's AfterPost, inside its scope:
//   DeleteRemovedElements(itsToolReqList);
//   PostChangedElements(itsToolReqList, [this](BRToolReq& prmToolReq) { prmToolReq.Record().OperationId = GetID(); });
#ifndef BRELEMENTWRITES_H
#define BRELEMENTWRITES_H

#include "BRVectorMgr.h"
#include "DBCondition.h"

// The removed elements that were stored, each through its own delete; the
// first refusal refuses the owner's post.
template <class T>
void DeleteRemovedElements(const BRVectorMgr<T>& prmList)
{
    for (const MCEnvelope<BRAPIObj>& theElementE : prmList.GetDeletedElements()) {
        if (!theElementE->GetID().IsNull())
            static_cast<T&>(*theElementE.GetPtr()).InternalDelete(true);
    }
}

// Every element is given its owner by prmBindOwner; those added or changed
// since the list was loaded are posted with all their validations, the others
// are not written.
template <class T, class BindOwner>
void PostChangedElements(BRVectorMgr<T>& prmList, BindOwner prmBindOwner)
{
    for (int theIndex = 0; theIndex < prmList.GetElementCount(); ++theIndex) {
        const MCEnvelope<T> theElementE = prmList.GetAt(theIndex);
        prmBindOwner(*theElementE.GetPtr());
        if (prmList.GetElementStatus(theIndex) != BRVectorMgrBase::UNCHANGED)
            theElementE->InternalPost(true, 0);
    }
}

// For generic table objects with IDs of their own: every element is given its
// owner by prmBindOwner; one added since the list was loaded is inserted, a
// changed one updated by its ID column, the others are not written. A stored
// row added here, as one that moved from another owner, is updated too.
template <class T, class BindOwner>
void WriteChangedRows(BRVectorMgr<T>& prmList, const char* prmIDColumnP, BindOwner prmBindOwner)
{
    for (int theIndex = 0; theIndex < static_cast<int>(prmList.Elements().size()); ++theIndex) {
        const MCEnvelope<T> theElementE = prmList.GetAt(theIndex);
        prmBindOwner(*theElementE.GetPtr());
        const int theStatus = prmList.GetElementStatus(theIndex);
        const bool theStored = theElementE->ExistsInDB() && !theElementE->GetID().IsNull();
        if (theStatus == BRVectorMgrBase::ADDED && !theStored) {
            theElementE->Post();
        } else if (theStatus != BRVectorMgrBase::UNCHANGED) {
            DBCondition theRow(prmIDColumnP);
            theRow.EqualID(theElementE->GetID());
            theElementE->PostUpdate(theRow);
        }
    }
}

#endif
