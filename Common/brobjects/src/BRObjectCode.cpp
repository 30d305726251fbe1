/*
 * Builds text for log entries: one field of an object found by type name and ID, empty when the
 * object or field cannot be had, and a joiner for such parts.
 */
#include "BRObjectCode.h"

#include "BRBaseObj.h"
#include "BRObjectMgr.h"
#include "BRObjectTypeRegistry.h"

MCString GetObjectFieldText(const char* prmTypeNameP, const SQLNullableLong& prmID, DatabaseConnection* prmSessionP,
                            const char* prmFieldNameP)
{
    const BRObjectType theType = GetObjectTypeIDByName(prmTypeNameP);
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(prmSessionP);
    if (prmID.IsNull() || theType.IsNull() || theMgrP == nullptr)
        return MCString();
    const MCEnvelope<BRAPIObj> theObjectE = theMgrP->LoadObject(theType, prmID, true, true);
    char theText[256] = {};
    if (theObjectE.IsNull() || !theObjectE->GetFieldValueAsString(prmFieldNameP, theText, sizeof(theText)))
        return MCString();
    return MCString(theText);
}

// With "A" in prmText, the part "B" gives "A | B"; an empty part adds nothing, so no separator is
// left over.
void AppendLogPart(MCString& prmText, const MCString& prmPart)
{
    if (prmPart.Length() == 0)
        return;
    if (prmText.Length() != 0)
        prmText += " | ";
    prmText += prmPart;
}
