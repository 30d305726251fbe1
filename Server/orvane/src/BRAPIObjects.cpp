/*
 * Turns the names and numbers that exports receive into objects and connections: type names
 * through the type registry, handles through the handle table, session numbers through the session
 * table. A refusal comes back as an empty envelope, null, 0 or false, in many cases with a text
 * left in BRAPIErrorText. A null connection can stand for the default session, so a caller of
 * FindSession has to go by its bool result and not by the pointer.
 */
#include "BRAPIObjects.h"

#include "BRAPIErrorText.h"
#include "BRBaseObj.h"
#include "BRErrObj.h"
#include "BRObjectMgr.h"
#include "BRObjectTypeRegistry.h"
#include "BRRelatedObjects.h"
#include "BRSessionTable.h"
#include "DatabaseConnection.h"
#include "MCOREdebug.h"

MCEnvelope<BRAPIObj> BRAPIObjects::BuildNewObject(const char* prmObjectNameP, DatabaseConnection* prmConnectionP)
{
    MCTRACE("(API)::BuildNewObject()");
    const BRObjectTypeEntry* theEntryP = FindObjectTypeEntry(prmObjectNameP);
    // A registered type may have no factory; it is refused with the same message as an unknown
    // name.
    if (theEntryP == nullptr || theEntryP->itsFactoryP == nullptr) {
        BRAPIErrorText::SetFormatted(MSG_UNKNOWN_TYPE, prmObjectNameP != nullptr ? prmObjectNameP : "");
        return MCEnvelope<BRAPIObj>();
    }
    return theEntryP->itsFactoryP(prmConnectionP);
}

MCEnvelope<BRAPIObj> BRAPIObjects::GetObjFromHandle(int prmHandle, bool prmDeletedAllowed)
{
    const BRHandleTable* theHandlesP = BRRelatedObjects::Handles();
    return theHandlesP != nullptr ? theHandlesP->Find(prmHandle, prmDeletedAllowed) : MCEnvelope<BRAPIObj>();
}

BRErrObj* BRAPIObjects::ErrObjOf(int prmHandle, bool prmBusinessOnly)
{
    // Deleted objects are let through so that an error can still be read from an object after its
    // deletion.
    const MCEnvelope<BRAPIObj> theObjectE = GetObjFromHandle(prmHandle, true);
    if (theObjectE.IsNull() || !theObjectE->IsKindOfBRDBBaseObj())
        return nullptr;
    if (prmBusinessOnly && !theObjectE->IsKindOfBRBaseObj())
        return nullptr;
    // The cast relies on the kind check above; GetErrObj is reached only for objects that are a
    // BRDBBaseObj.
    return static_cast<BRDBBaseObj*>(theObjectE.GetPtr())->GetErrObj();
}

const char* BRAPIObjects::ErrorTextOf(int prmHandle)
{
    const BRErrObj* theErrorP = ErrObjOf(prmHandle, false);
    if (theErrorP == nullptr)
        return nullptr;
    return theErrorP->GetText() != nullptr ? theErrorP->GetText() : "";
}

namespace {
bool RefuseClosing(const DatabaseConnection* prmConnectionP)
{
    // A null connection is never refused here, so session 0 and objects without a connection pass.
    if (prmConnectionP == nullptr || !BRSessionTable::IsClosing(prmConnectionP))
        return false;
    BRAPIErrorText::SetFormatted(BRAPIObjects::MSG_SESSION_CLOSING);
    return true;
}
} // namespace

int BRAPIObjects::AssociateObjWithNewHandle(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    BRHandleTable* theHandlesP = BRRelatedObjects::Handles();
    // The order matters: the object's connection can be asked for only after the envelope is known
    // to hold an object.
    if (theHandlesP == nullptr || prmObjectE.IsNull() || RefuseClosing(prmObjectE->GetDBConnect()))
        return 0;
    return theHandlesP->Associate(prmObjectE);
}

bool BRAPIObjects::FindSession(int prmSession, DatabaseConnection*& prmConnectionP)
{
    // An object made on session 0 with no connection behind it would reach
    // no object manager.
    if (prmSession == 0 && DefaultConnection() == nullptr) {
        prmConnectionP = nullptr;
        return false;
    }
    prmConnectionP = prmSession == 0 ? nullptr : BRSessionTable::Find(prmSession);
    if (RefuseClosing(prmConnectionP)) {
        prmConnectionP = nullptr;
        return false;
    }
    // Session 0 succeeds with a null pointer, any other number only when the session table knew
    // it.
    return prmSession == 0 || prmConnectionP != nullptr;
}

bool BRAPIObjects::RefuseSessionZero(int prmSession)
{
    if (prmSession != 0)
        return false;
    // DefaultConnection has already stored its own text when it returns null, so the session 0
    // text is set only while a session is open.
    if (DefaultConnection() != nullptr)
        BRAPIErrorText::SetFormatted(MSG_SESSION_ZERO_NOT_TAKEN);
    return true;
}

bool BRAPIObjects::FindNumberedSession(int prmSession, DatabaseConnection*& prmConnectionP)
{
    prmConnectionP = nullptr;
    // Session 0 has to be turned away first, because FindSession accepts it whenever a default
    // connection exists.
    return !RefuseSessionZero(prmSession) && FindSession(prmSession, prmConnectionP);
}

DatabaseConnection* BRAPIObjects::DefaultConnection()
{
    DatabaseConnection* theConnectionP = DatabaseConnection::GetDefault();
    if (theConnectionP == nullptr)
        BRAPIErrorText::SetFormatted(MSG_NO_DEFAULT_SESSION);
    return theConnectionP;
}

MCEnvelope<BRAPIObj> BRAPIObjects::LoadObject(const char* prmObjectNameP, DatabaseConnection* prmConnectionP,
                                              std::int32_t prmId)
{
    const BRObjectType theType = GetObjectTypeIDByName(prmObjectNameP);
    if (theType.IsNull()) {
        BRAPIErrorText::SetFormatted(MSG_UNKNOWN_TYPE, prmObjectNameP);
        return MCEnvelope<BRAPIObj>();
    }
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(prmConnectionP);
    if (theMgrP == nullptr)
        return MCEnvelope<BRAPIObj>();
    try {
        // A business error thrown while loading ends as an empty envelope, which
        // GetObjectHandleFromId passes on as handle 0.
        return theMgrP->LoadObject(theType, SQLNullableLong(prmId), false, false);
    } catch (const BRErrObj&) {
        return MCEnvelope<BRAPIObj>();
    }
}

int BRAPIObjects::GetObjectHandleFromId(DatabaseConnection* prmConnectionP, const char* prmObjectNameP,
                                        std::int32_t prmId)
{
    MCTRACE("(API)::GetObjectHandleFromId()");
    return AssociateObjWithNewHandle(LoadObject(prmObjectNameP, prmConnectionP, prmId));
}
