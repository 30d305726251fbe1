// Objects by handle: new objects, objects by ID and by code, release, save,
// name, ID, row count and kind.
#include "BRAPIErrorText.h"
#include "BRAPIObjects.h"
#include "BRClientContext.h"
#include "BRDBBaseObj.h"
#include "BRExportGuard.h"
#include "BRLanguage.h"
#include "BRObjectTypeRegistry.h"
#include "BRPrototypes.h"
#include "BRRelatedObjects.h"
#include "DatabaseConnection.h"
#include "SQLBindingBuilders.h"
#include "SQLNote.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "orvane.h"

#include <cstring>

namespace {
bool IsGivenName(const char* prmNameP)
{
    return prmNameP != nullptr && *prmNameP != '\0';
}

BRDBBaseObj* AsDBObject(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    return !prmObjectE.IsNull() && prmObjectE->IsKindOfBRDBBaseObj() ? static_cast<BRDBBaseObj*>(prmObjectE.GetPtr())
                                                                      : nullptr;
}

// The client's live object of that type and ID, else the object read from its
// row; empty when the row does not exist.
MCEnvelope<BRAPIObj> LoadObject(const char* prmObjectNameP, DatabaseConnection* prmConnectionP, std::int32_t prmId)
{
    const BRObjectType theType = GetObjectTypeIDByName(prmObjectNameP);
    if (BRHandleTable* theHandlesP = BRRelatedObjects::Handles()) {
        MCEnvelope<BRAPIObj> theHeldE = theHandlesP->FindHeld(theType, prmId);
        if (!theHeldE.IsNull() && theHeldE->GetDBConnect() == prmConnectionP)
            return theHeldE;
    }
    MCEnvelope<BRAPIObj> theObjectE = BRAPIObjects::BuildNewObject(prmObjectNameP, prmConnectionP);
    BRDBBaseObj* theObjectP = AsDBObject(theObjectE);
    try {
        if (theObjectP == nullptr || !theObjectP->LoadByID(SQLNullableLong(prmId)))
            return MCEnvelope<BRAPIObj>();
    } catch (const BRErrObj&) {
        return MCEnvelope<BRAPIObj>();
    }
    return theObjectE;
}

// The ID of the row whose code is the given one, compared upper-cased unless
// the language is Japanese; INV_ID when none. The code is a bound value.
std::int32_t FindIDByCode(BRDBBaseObj& prmPrototype, DatabaseConnection* prmConnectionP, const char* prmCodeP)
{
    MCString theCode(prmCodeP);
    if (!BRLanguage::IsJapanese())
        theCode.ToUpper();
    const MCString theIdentity = prmPrototype.GetIdentityColumnName();
    if (theIdentity.Length() == 0)
        return INV_ID;
    std::int32_t theID = INV_ID;
    SQLSelectStatement theSelect(prmConnectionP);
    theSelect.BindLong(theIdentity.CStr(), &theID, &INV_ID);
    theSelect.AddTable(prmPrototype.GetTableName());
    SQLAppendText(theSelect.GetWhereText(), prmPrototype.GetCodeColumnName());
    SQLAppendText(theSelect.GetWhereText(), " = ");
    SQLAppendBoundString(theSelect.GetWhereText(), theCode);
    theSelect.Execute();
    return theSelect.Fetch() ? theID : INV_ID;
}
} // namespace

int BRGetNewObjectHandle(int prmSession, const char* prmObjectNameP)
{
    return BRGuardedExport("(API)::BRGetNewObjectHandle()", 0, [&] {
        BRRequire(IsGivenName(prmObjectNameP), "prmObjectNameP != 0 && strlen(prmObjectNameP) > 0");
        DatabaseConnection* theConnectionP = nullptr;
        if (!BRAPIObjects::FindSession(prmSession, theConnectionP))
            return 0;
        MCTRACE("(API)::BuildNewObjectAccordingToObjectName()");
        return BRAPIObjects::AssociateObjWithNewHandle(BRAPIObjects::BuildNewObject(prmObjectNameP, theConnectionP));
    });
}

int BRGetObjectHandleFromId(int prmSession, const char* prmObjectNameP, std::int32_t prmId)
{
    return BRGuardedExport("(API)::BRGetObjectHandleFromId()", 0, [&] {
        BRRequire(IsGivenName(prmObjectNameP) && prmId >= 0,
                  "prmObjectNameP != 0 && strlen(prmObjectNameP) > 0 && prmId >= 0");
        DatabaseConnection* theConnectionP = nullptr;
        if (!BRAPIObjects::FindSession(prmSession, theConnectionP))
            return 0;
        return BRAPIObjects::AssociateObjWithNewHandle(LoadObject(prmObjectNameP, theConnectionP, prmId));
    });
}

int BRGetObjectHandleFromCode(int prmSession, const char* prmObjectNameP, const char* prmCodeP)
{
    return BRGuardedExport("(API)::BRGetObjectHandleFromCode()", 0, [&] {
        BRRequire(prmSession != 0, "prmDBSession != 0L");
        BRRequire(IsGivenName(prmObjectNameP) && prmCodeP != nullptr, "prmObjectNameP != 0 && prmCodeP != 0");
        DatabaseConnection* theConnectionP = nullptr;
        if (!BRAPIObjects::FindSession(prmSession, theConnectionP))
            return 0;
        if (BRClientContext::IsZQVClient() && std::strchr(prmCodeP, '\'') != nullptr)
            return 0;
        MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        BRDBBaseObj* thePrototypeP = AsDBObject(thePrototypeE);
        if (thePrototypeP == nullptr)
            return 0;
        try {
            const std::int32_t theID = FindIDByCode(*thePrototypeP, theConnectionP, prmCodeP);
            if (theID == INV_ID)
                return 0;
            return BRAPIObjects::AssociateObjWithNewHandle(LoadObject(prmObjectNameP, theConnectionP, theID));
        } catch (const SQLException& theError) {
            BRAPIErrorText::Set(theError.what());
            return 0;
        }
    });
}

void BRReleaseHandle(int prmHandle)
{
    BRGuardedExport("(API)::BRReleaseHandle()", 0, [&] {
        BRRequire(prmHandle != 0, "prmHdl != 0L");
        if (BRHandleTable* theHandlesP = BRRelatedObjects::Handles())
            theHandlesP->Release(prmHandle);
        return 0;
    });
}

int BRSaveObject(int prmHandle)
{
    return BRGuardedExport("(API)::BRSaveObject()", static_cast<int>(BR_FAILED), [&] {
        BRDBBaseObj* theObjectP = AsDBObject(BRAPIObjects::GetObjFromHandle(prmHandle, false));
        if (theObjectP == nullptr)
            return static_cast<int>(BR_NOTHING_DONE);
        theObjectP->SetSetByAPI();
        // A table object is only validated: no row is written.
        return static_cast<int>(theObjectP->Validate() ? BR_OK : BR_FAILED);
    });
}

const char* BRGetObjectName(int prmHandle)
{
    static MCString theName;
    return BRGuardedExport("(API)::BRGetObjectName()", static_cast<const char*>(nullptr), [&]() -> const char* {
        const MCEnvelope<BRAPIObj> theObjectE = BRAPIObjects::GetObjFromHandle(prmHandle, true);
        if (theObjectE.IsNull())
            return nullptr;
        theName = theObjectE->GetObjectName();
        return theName.CStr();
    });
}

int BRGetObjectID(int prmHandle, std::int32_t* prmIdP)
{
    return BRGuardedExport("(API)::BRGetObjectID()", static_cast<int>(BR_NOTHING_DONE), [&] {
        BRRequire(prmIdP != nullptr, "prmRetId != 0");
        const MCEnvelope<BRAPIObj> theObjectE = BRAPIObjects::GetObjFromHandle(prmHandle, true);
        if (theObjectE.IsNull())
            return static_cast<int>(BR_NOTHING_DONE);
        if (theObjectE->GetID().IsNull())
            return static_cast<int>(BR_FAILED);
        *prmIdP = theObjectE->GetID().Value();
        return static_cast<int>(BR_OK);
    });
}

int BRGetObjectDBCount(const char* prmObjectNameP, const char* prmConditionP, std::int32_t* prmCountP)
{
    return BRGuardedExport("(API)::BRGetObjectDBCount()", static_cast<int>(BR_FAILED), [&] {
        BRRequire(IsGivenName(prmObjectNameP), "prmObjectNameP != 0 && strlen(prmObjectNameP) > 0");
        BRRequire(prmCountP != nullptr, "prmCountP != 0");
        const MCString theTable = GetTableNameByObjectName(prmObjectNameP);
        if (theTable.Length() == 0) {
            BRAPIErrorText::SetFormatted(BRAPIObjects::MSG_UNKNOWN_TYPE, prmObjectNameP);
            return static_cast<int>(BR_FAILED);
        }
        std::int32_t theCount = 0;
        const std::int32_t theNullCount = 0;
        SQLSelectStatement theSelect(DatabaseConnection::GetDefault());
        theSelect.BindLong("COUNT(*)", &theCount, &theNullCount);
        theSelect.AddTable(theTable);
        // The client's own SQL, by contract (orvane.h).
        if (IsGivenName(prmConditionP))
            SQLAppendText(theSelect.GetWhereText(), prmConditionP);
        theSelect.Execute();
        if (!theSelect.Fetch())
            theCount = 0;
        *prmCountP = theCount;
        return static_cast<int>(BR_OK);
    });
}

int BRIsKindOfBaseObject(const char* prmObjectNameP)
{
    return BRGuardedExport("(API)::BRIsKindOfBaseObject", 0, [&] {
        const MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        return !thePrototypeE.IsNull() && thePrototypeE->IsKindOfBRBaseObj() ? 1 : 0;
    });
}
