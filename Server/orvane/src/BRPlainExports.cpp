// The plain C functions: the one session they work on, the client
// notification queue, an object's error, hint and note, the database's date
// and the object copy.
#include "BRAPIObjects.h"
#include "BRBaseObj.h"
#include "BRClientNotificationList.h"
#include "BRDBBaseObj.h"
#include "BRErrObj.h"
#include "BRItem.h"
#include "BRExportGuard.h"
#include "BRPlainSession.h"
#include "BRMemo.h"
#include "BRResultText.h"
#include "BRSessionRelease.h"
#include "DatabaseConnection.h"
#include "MCOREclib.h"
#include "MCOREdouble.h"
#include "SQLNullableLong.h"
#include "orvane.h"

#include <cstring>

namespace {
constexpr int DATE_ORIGIN_YEAR = 86;

// Table names are at most 24 characters.
char TableNameBuf[25] = {};
} // namespace

// Chooses the session for the plain functions that go through BRPlainSession, and returns 1 only
// when a connection is open under the number. A null user name is taken as an empty one.
int UseAPIDBSession(const char* prmUserNameP, int prmSession)
{
    return BRGuardedExport("UseAPIDBSession", 0, [&] {
        mcsetorg(DATE_ORIGIN_YEAR);
        BRBaseObj::SetLoginUserName(prmUserNameP != nullptr ? prmUserNameP : "");
        // Remembered before it is checked, so a call that returns 0 still replaces the former
        // session. After a call with 0, for example, later functions do not go on working on the
        // session chosen earlier.
        BRPlainSession::Remember(prmSession);
        if (BRAPIObjects::RefuseSessionZero(prmSession))
            return 0;
        // A session that is being closed still counts as found here; the functions that call
        // BRPlainSession::Required are the ones that refuse it.
        return BRPlainSession::Connection() != nullptr ? 1 : 0;
    });
}

void CloseConnection(void)
{
    BRGuardedExport("CloseConnection", 0, [&] {
        // With no open connection under the remembered number there is nothing to release and the
        // call does nothing. The lambda's 0 only gives the guard a result to return; the function
        // itself is void.
        if (DatabaseConnection* theConnectionP = BRPlainSession::Connection())
            BRSessionRelease::BeforeReleaseSession(theConnectionP);
        return 0;
    });
}

// Returns the state read back from the list after the change, 1 for active and 0 for inactive. As
// 0 is a regular answer, a failure such as a state of 2 has its own value, -1.
int ActivateNotificationSystem(int prmState)
{
    return BRGuardedExport("ActivateNotificationSystem", -1, [&] {
        BRRequire(prmState == 0 || prmState == 1, "(State == 0) || (State == 1)");
        BRBaseObj::GetNotificationList().SetActive(prmState != 0);
        return BRBaseObj::GetNotificationList().IsActive() ? 1 : 0;
    });
}

int IsNotificationSystemActive(void)
{
    return BRGuardedExport("IsNotificationSystemActive", 0,
                           [] { return BRBaseObj::GetNotificationList().IsActive() ? 1 : 0; });
}

// Returns 1 with one notification, or 0 when there is none or the call fails. The table name
// handed out lies in TableNameBuf, which the next successful call overwrites, so a caller that
// needs it longer must copy it.
int GetNotification(int32_t* prmObjectIdP, const char** prmTableNamePP, int* prmActionP)
{
    return BRGuardedExport("GetNotification", 0, [&] {
        // All three pointers are checked before the first write, so a call with one null pointer
        // leaves the other two targets untouched. The targets are then reset, so that an empty
        // queue or a refused entry leaves no values of an earlier call behind.
        BRRequire(prmObjectIdP != nullptr, "prmObjectIdP != 0");
        BRRequire(prmTableNamePP != nullptr, "prmTableNamePP != 0");
        BRRequire(prmActionP != nullptr, "prmActionP != 0");
        *prmObjectIdP = INV_ID;
        *prmTableNamePP = nullptr;
        *prmActionP = UNDEFINEDNOTIFICATION;
        const BRClientNotificationEntry theEntry = BRBaseObj::GetNextNotification();
        if (theEntry == INVALIDNOTIFICATIONENTRY)
            return 0;
        BRRequire(theEntry.GetObjectId().Value() != INV_ID, "Entry.GetObjectId() != INV_ID");
        BRRequire(theEntry.GetTableName().Length() > 0, "strlen(Entry.GetTableName()) > 0");
        BRRequire(theEntry.GetAction() != UNDEFINEDNOTIFICATION, "Entry.GetAction() != UNDEFINEDNOTIFICATION");
        // Leaves room for the terminating zero: a name of 24 characters passes as 24 < 25, one of
        // 25 is refused rather than handed out cut short. The entry's checks all stand before the
        // results are filled in, so a caller does not see half an entry.
        BRRequire(theEntry.GetTableName().Length() < sizeof TableNameBuf, "strlen(TableNameBuf) < sizeof (TableNameBuf)");
        MCStrNCopy(TableNameBuf, theEntry.GetTableName().CStr(), sizeof TableNameBuf - 1);
        *prmObjectIdP = theEntry.GetObjectId().Value();
        *prmTableNamePP = TableNameBuf;
        *prmActionP = theEntry.GetAction();
        return 1;
    });
}

void DeleteNotificationsForTable(const char* prmTableName)
{
    BRGuardedExport("DeleteNotificationsForTable", 0, [&] {
        BRRequire(prmTableName != nullptr, "prmTableName != 0");
        BRRequire(*prmTableName != '\0', "strlen(prmTableName) > 0");
        BRBaseObj::DeleteNotificationsForTable(prmTableName);
        return 0;
    });
}

void DeleteAllNotifications(void)
{
    BRGuardedExport("DeleteAllNotifications", 0, [] {
        BRBaseObj::DeleteAllNotifications();
        return 0;
    });
}

// INV_ID covers an object without a readable Note field, a memo without a note and a failed call
// alike. The memo's number is looked at only when the field could be read.
int32_t GetNoteID(int prmHandle)
{
    return BRGuardedExport("GetNoteID", static_cast<int32_t>(INV_ID), [&] {
        BRAPIObj* const theObjectP = GetObjectPointerFromHandle(prmHandle);
        BRMemo theMemo;
        if (!theObjectP->GetBRFieldValue("Note", &theMemo, 0) || theMemo.GetNoteID().IsNull())
            return static_cast<int32_t>(INV_ID);
        return theMemo.GetNoteID().Value();
    });
}

// Both hand out copies of their own, apart from BRGetLastError's.
const char* GetErrMsg(int prmHandle)
{
    static BRResultText theResult;
    return BRGuardedExport("GetErrMsg", static_cast<const char*>(nullptr), [&] {
        BRRequire(prmHandle != 0, "prmHandle != 0");
        return theResult.HandOut(BRAPIObjects::ErrorTextOf(prmHandle));
    });
}

// Null has several meanings: the object is not a BRDBBaseObj, it has no error object, or the call
// failed. The lambda names its return type because a plain nullptr and a text pointer would not
// deduce to the same one.
const char* GetHintMsg(int prmHandle)
{
    static BRResultText theResult;
    return BRGuardedExport("GetHintMsg", static_cast<const char*>(nullptr), [&]() -> const char* {
        BRRequire(prmHandle != 0, "prmHandle != 0");
        BRAPIObj* const theObjectP = GetObjectPointerFromHandle(prmHandle);
        // The static_cast below checks nothing at run time, so this test must come first; for an
        // object of another class the cast pointer would be invalid.
        if (!theObjectP->IsKindOfBRDBBaseObj())
            return nullptr;
        const BRErrObj* theErrorP = static_cast<BRDBBaseObj*>(theObjectP)->GetErrObj();
        return theErrorP != nullptr ? theResult.HandOut(theErrorP->GetHint()) : nullptr;
    });
}

// Asks the database behind the default connection, not the session that UseAPIDBSession
// remembered. 0 stands for no connection as well as for a failure.
time_t GetSystemDate(void)
{
    return BRGuardedExport("GetSystemDate", static_cast<time_t>(0), [] {
        DatabaseConnection* theConnectionP = BRAPIObjects::DefaultConnection();
        return theConnectionP != nullptr ? static_cast<time_t>(GetDatabaseTime(theConnectionP).Value())
                                         : static_cast<time_t>(0);
    });
}

// Turns the API's result code into the plain functions' convention of 1 for success and 0 for the
// rest; the reasons behind different failure codes are lost here.
int DatabaseDuplicate(int prmHandle, const char* prmNewCodeP, int32_t* prmDuplicateIdP)
{
    return BRDatabaseDuplicate(prmHandle, prmNewCodeP, prmDuplicateIdP) == BR_OK ? 1 : 0;
}

int ConvertUOM(int prmHandle, double prmQty, int32_t prmFromUOMId, int32_t prmToUOMId, double* prmResultP)
{
    return BRGuardedExport("ConvertFromMainUOM", 0, [&] {
        BRRequire(prmHandle != 0, "prmHandle != 0");
        BRItem& theItem = GetObjectOfTypeFromHandle<BRItem>(prmHandle);
        double theResult = 0.0;
        const bool theConverted = theItem.ConvertUOM(MCDouble(prmQty), SQLNullableLong(prmFromUOMId),
                                                     SQLNullableLong(prmToUOMId), theResult);
        // The result pointer is optional: a caller may pass null to learn only whether the
        // conversion exists. Without a conversion the target gets 0.0, so the return value and not
        // the number tells a failed conversion from a true result of zero.
        if (prmResultP != nullptr)
            *prmResultP = theConverted ? theResult : 0.0;
        return theConverted ? 1 : 0;
    });
}

// Returns 0 both for a unit the item does not have and for a failure, such as an unknown item or a
// remembered session that is closed or closing, which BRPlainSession::Required refuses. The
// envelope holds the item until the answer is taken.
int IsValidUOMOfItem(int32_t prmItemId, int32_t prmUOMId)
{
    return BRGuardedExport("ISValidUOMOfItem", 0, [&] {
        BRRequire(prmItemId != INV_ID && prmUOMId != INV_ID, "prmItemID != INV_ID && prmUOMID != INV_ID");
        const MCEnvelope<BRItem> theItemE =
            BRItem::GetByID(SQLNullableLong(prmItemId), BRPlainSession::Required());
        BRRequire(!theItemE.IsNull(), "ptr != 0");
        return theItemE->IsValidUOM(SQLNullableLong(prmUOMId)) ? 1 : 0;
    });
}
