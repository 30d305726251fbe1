/*
 * Loads an object by type name and ID through the session's object manager; a null ID, missing
 * manager or name without a type gives a null envelope.
 */
#include "BRObjectByName.h"

#include "BRBaseObj.h"
#include "BRObjectMgr.h"
#include "BRObjectTypeRegistry.h"

MCEnvelope<BRAPIObj> GetObjectByID(const char* prmTypeNameP, const SQLNullableLong& prmID,
                                   DatabaseConnection* prmSessionP)
{
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(prmSessionP);
    const BRObjectType theType = GetObjectTypeIDByName(prmTypeNameP);
    if (prmID.IsNull() || theMgrP == nullptr || theType.IsNull())
        return MCEnvelope<BRAPIObj>();
    return theMgrP->LoadObject(theType, prmID, false, true);
}
