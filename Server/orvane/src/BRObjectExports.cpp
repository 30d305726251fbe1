// Objects by handle: new objects, objects by ID and by code, release, save,
// name, ID, row count and kind, and deletes.
#include "BRAPIErrorText.h"
#include "BRAPIObjects.h"
#include "BRBaseObj.h"
#include "BRBaseDeleteIterator.h"
#include "BRBaseMemIterator.h"
#include "BRClientContext.h"
#include "BRDBBaseObj.h"
#include "BRExportGuard.h"
#include "BRField.h"
#include "BRJoinedText.h"
#include "BRLanguage.h"
#include "BRObjectMgr.h"
#include "BRObjectTypeRegistry.h"
#include "BRPrototypes.h"
#include "BRRelatedObjects.h"
#include "DBCondition.h"
#include "DBTransaction.h"
#include "DatabaseConnection.h"
#include "SQLException.h"
#include "SQLNullableLong.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "orvane.h"

#include <cstring>
#include <vector>

namespace {
bool IsGivenName(const char* prmNameP)
{
    // Null is tested first, so the first character is read only from a real text.
    return prmNameP != nullptr && *prmNameP != '\0';
}

// Null for an empty envelope and for an object of another kind, so callers need one test only. The
// pointer is borrowed: keep the envelope for as long as the pointer is used.
BRDBBaseObj* AsDBObject(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    return !prmObjectE.IsNull() && prmObjectE->IsKindOfBRDBBaseObj() ? static_cast<BRDBBaseObj*>(prmObjectE.GetPtr())
                                                                      : nullptr;
}

// The first object of the prototype's type with the code, as the session sees
// them: its objects in memory first (one renamed in memory is found by its new
// code only), then the rows. The code reaches the database as a quoted value.
MCEnvelope<BRAPIObj> FindObjectByCode(BRDBBaseObj& prmPrototype, DatabaseConnection* prmConnectionP,
                                      const MCString& prmCode)
{
    BRBaseMemIterator theObjects(prmPrototype.GetObjectType(), prmConnectionP);
    // The condition must be in place before the first Next, which does the search. It compares the
    // type's own code column, so the prototype supplies both the object type and the column name.
    theObjects.itsCondition = DBCondition(MCString(prmPrototype.GetCodeColumnName()));
    theObjects.itsCondition.EqualString(prmCode);
    // Only the first match is taken; no match gives an empty envelope, not an error.
    return theObjects.Next() ? *theObjects : MCEnvelope<BRAPIObj>();
}

// A business object with an ID joins its session's object manager, unless
// the manager already knows it; so do the business objects of its vectors.
bool LinkHandledObjectInCache(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    BRRequire(!prmObjectE.IsNull() && prmObjectE->IsKindOfBRBaseObj(),
              "!prmObjE.IsNull() && prmObjE->IsKindOfBRBaseObj()");
    // An object without an ID has nothing to be looked up by in the manager. That counts as
    // success, so that a new object can still go on to be saved.
    if (prmObjectE->GetID().IsNull())
        return true;
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(prmObjectE->GetDBConnect());
    BRRequire(theMgrP != nullptr, "BRBaseObj::GetCacheMgr(prmDBConnectP) != 0");
    // This check also ends the recursion: an object met a second time, through a vector that leads
    // back to it, is found here and its vectors are not walked again.
    if (!theMgrP->FindObject(prmObjectE->GetObjectType(), prmObjectE->GetID().Value()).IsNull())
        return true;
    // Added before its vectors are walked, so that elements referring back to this object find it
    // already known. The result is kept for the end, because the elements are linked whatever it
    // is.
    const bool theAdded = theMgrP->AddObject(prmObjectE, false, false);
    std::vector<MCString> theNames;
    prmObjectE->GetFieldNames(theNames);
    for (const MCString& theName : theNames) {
        if (prmObjectE->GetBRFieldType(theName.CStr()) != BRField::BR_VECTOR)
            continue;
        int theCount = 0;
        // A vector whose count cannot be had is passed over, and the next field is tried.
        if (!prmObjectE->BRVectorGetElementCount(theName.CStr(), theCount))
            continue;
        for (int theIndex = 0; theIndex < theCount; ++theIndex) {
            MCEnvelope<BRAPIObj> theElementE;
            // The first element that is missing or is no business object ends the walk of this
            // vector only; the fields after it are still visited.
            if (!prmObjectE->BRVectorGetElement(theElementE, theName.CStr(), theIndex) || theElementE.IsNull()
                || !theElementE->IsKindOfBRBaseObj())
                break;
            LinkHandledObjectInCache(theElementE);
        }
    }
    return theAdded;
}

// The client's edits of the object are given up: the session forgets every
// live object nobody else holds, and a stored object is read again.
int BRCancelEditingOnObject(const MCEnvelope<BRAPIObj>& prmObjectE)
{
    MCTRACE("(API)::BRCancelEditingOnObject()");
    if (prmObjectE.IsNull())
        return static_cast<int>(BR_NOTHING_DONE);
    // An object that is no business object has no edits to give up here, which counts as done.
    if (!prmObjectE->IsKindOfBRBaseObj())
        return static_cast<int>(BR_OK);
    // The reference depends on the caller's envelope, which must outlive the clearing of the
    // manager below.
    auto& theObject = static_cast<BRBaseObj&>(*prmObjectE.GetPtr());
    theObject.ResetVectorChanges(false);
    // The manager is cleared before the object is read again, so the reload comes after the
    // session's other edits are dropped. With no manager for the connection, this step is left
    // out.
    if (BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(theObject.GetDBConnect()))
        theMgrP->Clear(true);
    // A new object has no row to read back, so it ends with its vector changes reset and nothing
    // loaded.
    if (!theObject.IsNew())
        theObject.LoadByID(theObject.GetID());
    return static_cast<int>(BR_OK);
}
// The object's copy in the database under a new code, in a transaction of
// its session: kept when the class made it, rolled back otherwise. False for
// a handle that names no business object.
bool DuplicateInDatabase(int prmHandle, const char* prmNewCodeP, std::int32_t* prmDuplicateIdP)
{
    BRRequire(prmHandle != 0, "handle != 0");
    BRRequire(prmDuplicateIdP != nullptr, "prmDuplicateIdP != 0");
    const MCEnvelope<BRAPIObj> theObjectE = BRAPIObjects::GetObjFromHandle(prmHandle, false);
    if (theObjectE.IsNull() || !theObjectE->IsKindOfBRBaseObj())
        return false;
    auto& theObject = static_cast<BRBaseObj&>(*theObjectE.GetPtr());
    // Starts as INV_ID and is handed to the caller whether or not the copy was made: when the
    // class refuses without setting an ID, the caller receives INV_ID.
    SQLNullableLong theNewID(INV_ID);
    // Opened on the object's own connection before the copy starts, so that everything the class
    // writes is committed or rolled back together.
    DBTransaction theScope(theObject.GetDBConnect());
    const bool theMade = theObject.DatabaseDuplicate(prmNewCodeP, theNewID);
    *prmDuplicateIdP = theNewID.Value();
    if (theMade)
        theScope.Commit();
    else
        theScope.Rollback();
    return theMade;
}
} // namespace

int BRGetNewObjectHandle(int prmSession, const char* prmObjectNameP)
{
    return BRGuardedExport("(API)::BRGetNewObjectHandle()", 0, [&] {
        BRRequire(IsGivenName(prmObjectNameP), "prmObjectNameP != 0 && strlen(prmObjectNameP) > 0");
        DatabaseConnection* theConnectionP = nullptr;
        // A session that is not found gives 0, the value that stands for no handle throughout
        // these exports.
        if (!BRAPIObjects::FindSession(prmSession, theConnectionP))
            return 0;
        MCTRACE("(API)::BuildNewObjectAccordingToObjectName()");
        return BRAPIObjects::AssociateObjWithNewHandle(BRAPIObjects::BuildNewObject(prmObjectNameP, theConnectionP));
    });
}

int BRGetObjectHandleFromId(int prmSession, const char* prmObjectNameP, std::int32_t prmId)
{
    return BRGuardedExport("(API)::BRGetObjectHandleFromId()", 0, [&] {
        // ID 0 is accepted; only negative IDs fail the precondition.
        BRRequire(IsGivenName(prmObjectNameP) && prmId >= 0,
                  "prmObjectNameP != 0 && strlen(prmObjectNameP) > 0 && prmId >= 0");
        DatabaseConnection* theConnectionP = nullptr;
        if (!BRAPIObjects::FindSession(prmSession, theConnectionP))
            return 0;
        return BRAPIObjects::GetObjectHandleFromId(theConnectionP, prmObjectNameP, prmId);
    });
}

int BRGetObjectHandleFromCode(int prmSession, const char* prmObjectNameP, const char* prmCodeP)
{
    return BRGuardedExport("(API)::BRGetObjectHandleFromCode()", 0, [&] {
        BRRequire(IsGivenName(prmObjectNameP) && prmCodeP != nullptr, "prmObjectNameP != 0 && prmCodeP != 0");
        DatabaseConnection* theConnectionP = nullptr;
        if (!BRAPIObjects::FindSession(prmSession, theConnectionP))
            return 0;
        // In the ZQV client context a code with a single quote finds nothing: 0 comes back before
        // any search. Other clients may search for such a code.
        if (BRClientContext::IsZQVClient() && std::strchr(prmCodeP, '\'') != nullptr)
            return 0;
        MCEnvelope<BRAPIObj> thePrototypeE = BRPrototypes::Get(prmObjectNameP);
        BRDBBaseObj* thePrototypeP = AsDBObject(thePrototypeE);
        if (thePrototypeP == nullptr)
            return 0;
        MCString theCode(prmCodeP);
        // Codes are searched in upper case, so "ab1" looks for "AB1". Under Japanese the code is
        // searched exactly as given.
        if (!BRLanguage::IsJapanese())
            theCode.ToUpper();
        // A failed query gives 0 just as a code not found does; only the API error text tells the
        // two apart.
        try {
            const MCEnvelope<BRAPIObj> theFoundE = FindObjectByCode(*thePrototypeP, theConnectionP, theCode);
            return theFoundE.IsNull() ? 0 : BRAPIObjects::AssociateObjWithNewHandle(theFoundE);
        } catch (const SQLException& theError) {
            BRAPIErrorText::Set(theError.GetText());
            return 0;
        }
    });
}

void BRReleaseHandle(int prmHandle)
{
    BRGuardedExport("(API)::BRReleaseHandle()", 0, [&] {
        BRRequire(prmHandle != 0, "prmHdl != 0L");
        // Without a handle table there is nothing to release, and the call ends quietly.
        if (BRHandleTable* theHandlesP = BRRelatedObjects::Handles())
            theHandlesP->Release(prmHandle);
        return 0;
    });
}

int BRSaveObject(int prmHandle)
{
    return BRGuardedExport("(API)::BRSaveObject()", static_cast<int>(BR_FAILED), [&] {
        const MCEnvelope<BRAPIObj> theObjectE = BRAPIObjects::GetObjFromHandle(prmHandle, false);
        // The raw pointer is used up to the end of the save, while the envelope above holds the
        // object.
        BRDBBaseObj* theObjectP = AsDBObject(theObjectE);
        if (theObjectP == nullptr)
            return static_cast<int>(BR_NOTHING_DONE);
        // Marked before validation and before Post, so both already see the mark.
        theObjectP->SetSetByAPI();
        if (!theObjectP->IsKindOfBRBaseObj()) {
            // A table object is only validated: no row is written.
            return static_cast<int>(theObjectP->Validate() ? BR_OK : BR_FAILED);
        }
        // The object must be known to its session's manager before it is posted; when it cannot be
        // added, nothing is posted. A new object without an ID passes this step and is posted
        // directly.
        if (!LinkHandledObjectInCache(theObjectE))
            return static_cast<int>(BR_FAILED);
        return static_cast<int>(static_cast<BRBaseObj*>(theObjectP)->Post(0) ? BR_OK : BR_FAILED);
    });
}

int BRCancelEditing(int prmHandle)
{
    return BRGuardedExport("(API)::BRCancelEditing()", static_cast<int>(BR_FAILED), [&] {
        // A handle that names nothing arrives as an empty envelope and gives BR_NOTHING_DONE.
        return BRCancelEditingOnObject(BRAPIObjects::GetObjFromHandle(prmHandle, false));
    });
}

int BRRestoreObject(int prmHandle)
{
    return BRGuardedExport("(API)::BRRestoreObject()", static_cast<int>(BR_FAILED), [&] {
        const MCEnvelope<BRAPIObj> theObjectE = BRAPIObjects::GetObjFromHandle(prmHandle, false);
        if (theObjectE.IsNull())
            return static_cast<int>(BR_NOTHING_DONE);
        // Touches this one object only. Unlike BRCancelEditing, it neither clears the session's
        // manager nor asks for a reload here.
        theObjectE->ForgetUnsavedChanges();
        return static_cast<int>(BR_OK);
    });
}

const char* BRGetObjectName(int prmHandle)
{
    // Static, because the caller receives a pointer into it. The next successful call for any
    // handle overwrites the text, so a client must copy a name it wants to keep.
    static MCString theName;
    // The return type is spelled out because nullptr and the text pointer are different types,
    // from which a lambda cannot deduce one.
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
        // An object without an ID gives BR_FAILED, a handle without an object BR_NOTHING_DONE. In
        // both cases the caller's variable keeps its old value.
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
        // The object name serves only to find the table; an empty table name means an unknown
        // type, which is reported by name.
        const MCString theTable = GetTableNameByObjectName(prmObjectNameP);
        if (theTable.Length() == 0) {
            BRAPIErrorText::SetFormatted(BRAPIObjects::MSG_UNKNOWN_TYPE, prmObjectNameP);
            return static_cast<int>(BR_FAILED);
        }
        // This export takes no session, so the count runs on the default connection.
        DatabaseConnection* theConnectionP = BRAPIObjects::DefaultConnection();
        if (theConnectionP == nullptr)
            return static_cast<int>(BR_FAILED);
        // Counted into a local: the caller's variable is written only after the query has run, so
        // an exception leaves it as it was.
        std::int32_t theCount = 0;
        const std::int32_t theNullCount = 0;
        SQLSelectStatement theSelect(theConnectionP);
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
        // A name without a prototype gives 0, the same answer as for a type that is no business
        // object.
        return !thePrototypeE.IsNull() && thePrototypeE->IsKindOfBRBaseObj() ? 1 : 0;
    });
}

int BRDatabaseDuplicate(int prmHandle, const char* prmNewCodeP, std::int32_t* prmDuplicateIdP)
{
    return BRGuardedExport("DatabaseDuplicate", static_cast<int>(BR_NOTHING_DONE), [&] {
        return static_cast<int>(DuplicateInDatabase(prmHandle, prmNewCodeP, prmDuplicateIdP) ? BR_OK : BR_NOTHING_DONE);
    });
}

int BRDestroyObject(int prmHandle)
{
    return BRGuardedExport("(API)::BRDestroyObject()", static_cast<int>(BR_FAILED), [&] {
        const MCEnvelope<BRAPIObj> theObjectE = BRAPIObjects::GetObjFromHandle(prmHandle, false);
        if (theObjectE.IsNull() || !theObjectE->IsKindOfBRBaseObj())
            return static_cast<int>(BR_NOTHING_DONE);
        auto& theObject = static_cast<BRBaseObj&>(*theObjectE.GetPtr());
        // Linked first, deleted second: when the object cannot join the manager, Delete is not
        // called and the call fails.
        if (LinkHandledObjectInCache(theObjectE) && theObject.Delete())
            return static_cast<int>(BR_OK);
        const char* theTextP = theObject.GetErrObj()->GetText();
        // The object may have no text of its own; an empty one then replaces whatever an earlier
        // call left.
        BRAPIErrorText::Set(theTextP != nullptr ? theTextP : "");
        return static_cast<int>(BR_FAILED);
    });
}

int BRDestroyAllObjects(int prmSession, const char* prmObjectNameP)
{
    return BRGuardedExport("(API)::BRDestroyAllObjects()", static_cast<int>(BR_FAILED), [&] {
        if (!IsGivenName(prmObjectNameP))
            return static_cast<int>(BR_NOTHING_DONE);
        DatabaseConnection* theConnectionP = nullptr;
        if (!BRAPIObjects::FindSession(prmSession, theConnectionP))
            return static_cast<int>(BR_NOTHING_DONE);
        MCTRACE("(API)::BuildNewObjectAccordingToObjectName()");
        // Built only to learn whether the name stands for a business object. The deletes below
        // work from the type ID and do not use this object.
        const MCEnvelope<BRAPIObj> theObjectE = BRAPIObjects::BuildNewObject(prmObjectNameP, theConnectionP);
        if (theObjectE.IsNull() || !theObjectE->IsKindOfBRBaseObj())
            return static_cast<int>(BR_NOTHING_DONE);
        BRBaseDeleteIterator theIterator(GetObjectTypeIDByName(prmObjectNameP), theConnectionP);
        // BR_OK means that DeleteAll reported success for the whole type; otherwise the iterator's
        // errors are joined into one text.
        if (theIterator.DeleteAll())
            return static_cast<int>(BR_OK);
        // One line for each object that could not be deleted.
        BRAPIErrorText::Set(BRJoinedText(theIterator.GetErrors(), '\n'));
        return static_cast<int>(BR_FAILED);
    });
}
