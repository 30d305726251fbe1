// The writes of an owner's vector field whose elements are business objects
// with IDs of their own, for the owner's AfterPost, inside its scope:
//   DeleteRemovedElements(itsToolReqList);
//   PostChangedElements(itsToolReqList, [this](BRToolReq& prmToolReq) { prmToolReq.Record().OperationId = GetID(); });
#ifndef BRELEMENTWRITES_H
#define BRELEMENTWRITES_H

#include "BRVectorMgr.h"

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

#endif
