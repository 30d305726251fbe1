// An object that a business object reads by ID when it first needs it and
// keeps for its other rules: its MO, item or process.
#ifndef HELDOBJECT_H
#define HELDOBJECT_H

#include "BRDBBaseObj.h"
#include "BRErrObj.h"
#include "SQLNullableLong.h"

// The held object, read first when none is held; the message (100087 unless
// given) when there is none.
template <class T>
T& HeldObject(BRDBBaseObj& prmOwner, MCEnvelope<T>& prmHeldE, const SQLNullableLong& prmID,
              int prmMissingMessage = BRDBBaseObj::MSG_OBJECT_NOT_FOUND)
{
    if (prmHeldE.IsNull())
        prmHeldE = T::GetByID(prmID, prmOwner.GetDBConnect());
    if (prmHeldE.IsNull())
        prmOwner.ThrowErr(BRErrObj::RULE_VIOLATION, prmMissingMessage);
    return *prmHeldE.GetPtr();
}

// The same, read again when the record names another object since.
template <class T>
T& HeldObjectNamed(BRDBBaseObj& prmOwner, MCEnvelope<T>& prmHeldE, const SQLNullableLong& prmID,
                   int prmMissingMessage = BRDBBaseObj::MSG_OBJECT_NOT_FOUND)
{
    if (!prmHeldE.IsNull() && !(prmHeldE->GetID() == prmID))
        prmHeldE = MCEnvelope<T>();
    return HeldObject(prmOwner, prmHeldE, prmID, prmMissingMessage);
}

#endif
