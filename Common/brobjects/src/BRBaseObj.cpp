/*
 * Runs the life cycle of a business object: post, delete, load, and recovery after a refused post
 * or delete. Post and Delete open a transaction scope and run their steps through RunSteps, which
 * turns the expected exceptions into the object's error record; afterwards they send a
 * notification or put the object back. InternalPost and InternalDelete do similar steps inside the
 * caller's scope and let exceptions pass. Object managers, load statements, the in-process list,
 * warnings and the notification queue are statics shared by the objects of this layer; closing a
 * connection drops its managers and load statements.
 */
#include "BRBaseObj.h"

#include "BRClientContext.h"
#include "BRClientNotificationList.h"
#include "BRDBObjectMgr.h"
#include "BRDeclaredDeletes.h"
#include "BRHeldNotifications.h"
#include "BRLookupStatements.h"
#include "BRObjectLogWriter.h"
#include "BRObjectTypeRegistry.h"
#include "BRStillReferenced.h"
#include "DBCondition.h"
#include "DBMessage.h"
#include "DBTransaction.h"
#include "DatabaseConnection.h"
#include "MCOREclib.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "MessageLib.h"
#include "SQLBindingBuilders.h"
#include "SQLDateTime.h"
#include "SQLDeleteStatement.h"
#include "SQLException.h"
#include "SQLInsertStatement.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "SQLTransaction.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <list>
#include <map>
#include <memory>

namespace {
constexpr std::size_t LOGIN_USER_NAME_SIZE = 256;
// Counts characters without the terminator; the buffer that receives a table name is one byte
// longer.
constexpr std::int32_t LOG_TABLE_NAME_SIZE = 50;

// One running post or delete. Entries are matched on object ID and table ID together, so equal ID
// numbers in different tables stay apart.
struct InProcessEntry {
    SQLNullableLong ObjectId;
    int TableId;
    int Action;
};

using LoadStatementsByConnection = std::map<const DatabaseConnection*, std::unique_ptr<SQLSelectStatement>>;

// Class-wide state of the business layer: it belongs to the host thread.
std::vector<MCEnvelope<BRObjectMgr>>& CacheMgrs()
{
    static std::vector<MCEnvelope<BRObjectMgr>> theMgrs;
    return theMgrs;
}

// Keyed by object type ID, then by connection: GetLoadStmtP prepares a type's statement once per
// connection and reuses it until DropLoadStatements removes it.
std::map<int, LoadStatementsByConnection>& LoadStatements()
{
    static std::map<int, LoadStatementsByConnection> theStatements;
    return theStatements;
}

std::list<InProcessEntry>& InProcessList()
{
    static std::list<InProcessEntry> theList;
    return theList;
}

// One list for the whole layer, not one per object: a warning logged through one object can be
// read and cleared through another.
std::vector<std::unique_ptr<DBMessage>>& PendingWarnings()
{
    static std::vector<std::unique_ptr<DBMessage>> theWarnings;
    return theWarnings;
}

// While a post or delete runs, the objects it makes and drops on its way
// (work objects, saved copies, the cache emptied at the commit) leave its
// warnings for the client, who reads them once the call has returned.
int warningKeepers = 0;

// Keeps ~BRBaseObj from clearing the warnings while an instance lives. It counts instead of
// setting a flag because posts and deletes can nest: with a Post called during a Delete the count
// goes 1, 2, 1, 0, so the end of the inner call does not yet let destructors empty the list.
class WarningKeeper {
public:
    WarningKeeper() { ++warningKeepers; }
    ~WarningKeeper() { --warningKeepers; }
    WarningKeeper(const WarningKeeper&) = delete;
    WarningKeeper& operator=(const WarningKeeper&) = delete;
};

BRClientNotificationList& NotificationList()
{
    static BRClientNotificationList theList;
    return theList;
}

char loginUserName[LOGIN_USER_NAME_SIZE] = {};

// A session that ends takes its object manager and its load statements with
// it: a later session may be given the same address. Its objects are let go
// as a clear lets them go, so that objects that refer to each other (a
// process and its blocks) do not keep each other alive.
void ForgetClosedConnection(DatabaseConnection* prmConnectionP)
{
    BRBaseObj::DropLoadStatements(prmConnectionP);
    BRLookupStatements::Drop(prmConnectionP);
    BRHeldNotifications::Forget(prmConnectionP);
    auto& theMgrs = CacheMgrs();
    for (const MCEnvelope<BRObjectMgr>& theMgrE : theMgrs) {
        if (theMgrE->GetDBConnect() == prmConnectionP)
            theMgrE->Clear(false);
    }
    theMgrs.erase(std::remove_if(theMgrs.begin(), theMgrs.end(),
                                 [prmConnectionP](const MCEnvelope<BRObjectMgr>& prmMgrE) {
                                     return prmMgrE->GetDBConnect() == prmConnectionP;
                                 }),
                  theMgrs.end());
}

// The comma expression installs the hook during static initialisation and yields true; the
// constant exists to have that initialiser run. The manager and statement containers are
// function-local statics built on first use, so they do not depend on the order of initialisation.
const bool theCloseHookInstalled = (DatabaseConnection::SetCloseHook(&ForgetClosedConnection), true);

// SetInProcess appends at the back, so a walk from the front finds the entry made first. The
// returned pointer refers into the list and is valid until that entry is erased.
const InProcessEntry* FindOldestEntry(const SQLNullableLong& prmID, int prmTableId)
{
    for (const InProcessEntry& theEntry : InProcessList()) {
        if (theEntry.ObjectId.Value() == prmID.Value() && theEntry.TableId == prmTableId)
            return &theEntry;
    }
    return nullptr;
}

} // namespace

// Destroying an object while no post or delete is running empties the shared warning list,
// including warnings logged by other objects. Pointers handed out by GetWarnings end with it.
BRBaseObj::~BRBaseObj()
{
    if (warningKeepers == 0)
        ClearWarnings();
}

// Hooks: nothing by default.

void BRBaseObj::ExternalPostValidation()
{
    MCTRACE("BRBaseObj::ExternalPostValidation");
}

void BRBaseObj::InternalPostValidation()
{
    MCTRACE("BRBaseObj::InternalPostValidation");
}

void BRBaseObj::BeforePost()
{
    MCTRACE("BRBaseObj::BeforePost");
}

void BRBaseObj::AfterPost()
{
    MCTRACE("BRBaseObj::AfterPost");
}

// The post.

bool BRBaseObj::Post(int prmFlags)
{
    MCTRACE("BRBaseObj::Post");
    const WarningKeeper theKeeper;
    // A change that an earlier post of the client's open transaction left for
    // its commit must survive the refusal of this one.
    const bool theChangeAwaitsCommit = !IsNew() && GetObjectModificationState() == MODIFIED;
    DBTransaction theScope(GetDBConnect());
    // Newness is recorded before the steps run, because the choice of notification and the
    // clean-up after a failure depend on what the object was before this post.
    PostRun theRun{&theScope, true, prmFlags, IsNew()};
    ClearWarnings();
    // An exception that RunSteps does not handle leaves this method at once, so the clearing
    // further down is not reached. The lambda captures the run by reference and therefore sees the
    // ID as it stands when the exception arrives.
    const auto theBeforeRethrow = [&]() {
        if (!theRun.itsPostedId.IsNull())
            ClearInProcess(theRun.itsPostedId);
    };
    // After a database error a new object has no row. Saying so here makes ForgetFailedPost take
    // its branch for new objects, which removes the object from the cache.
    if (RunSteps(theScope, [&]() { RunPostSteps(theRun); }, theBeforeRethrow) == StepFailure::DATABASE
        && theRun.itsIsNew)
        SetExistsInDB(false);
    if (!theRun.itsPostedId.IsNull())
        ClearInProcess(theRun.itsPostedId);
    // The outcome follows the commit, not the result of RunSteps: an error in a step after the
    // commit, such as reading the record back, does not turn the post into a refused one.
    if (theRun.itsCommitted)
        AddNotification(theRun.itsPostedId, GetTableName(),
                        theRun.itsIsNew ? INSERTNOTIFICATION : UPDATENOTIFICATION, GetDBConnect());
    else
        ForgetFailedPost(theRun.itsIsNew, theChangeAwaitsCommit);
    return theRun.itsCommitted;
}

// The steps of every post. A client's post runs them in a scope of its own,
// which they commit; a post inside the caller's scope runs the number limits
// before its external validation, stands on the caller's check of the
// modification date, leaves the commit, the modified byte and the loaded
// vectors to the caller, and is recorded with the caller's scope, so that the
// caller's roll-back undoes it.
void BRBaseObj::RunPostSteps(PostRun& prmRun)
{
    DBTransaction* const theOwnScopeP = prmRun.itsOwnScopeP;
    const bool theOwnScope = theOwnScopeP != nullptr;
    // A client's post can itself run inside an open transaction. Its commit is then not the final
    // one, so the lock options are left as they are and the record is not read back.
    const bool theOutermost = theOwnScope && !theOwnScopeP->IsNested();
    if (!prmRun.itsIsNew) {
        // The row is locked before its modification date is compared, so that no other session can
        // change it between the comparison and the write. The ZQV client takes no lock.
        LockStoredObject();
        if (theOwnScope)
            VerifyModificationDate();
    }
    if (!theOwnScope)
        ValidateNumberLimits();
    // Two switches can turn the hook off: the argument of InternalPost and the flag. The internal
    // validation below depends on its flag alone.
    if (prmRun.itsRunExternal && (prmRun.itsFlags & SKIP_EXTERNAL_VALIDATION) == 0)
        ExternalPostValidation();
    // Placed after the external validation, the check also covers numbers that the hook has
    // changed.
    if (theOwnScope)
        ValidateNumberLimits();
    if ((prmRun.itsFlags & SKIP_INTERNAL_VALIDATION) == 0)
        InternalPostValidation();
    BeforePost();
    StampCreationDate();
    SetObjectModificationState(MODIFIED, false);
    // A client's post passes false twice, even for a new object; a post inside the caller's scope
    // passes its newness and true. The creation date and the MODIFIED state are set first, so the
    // manager links an object that already carries them.
    LinkInCacheMgr(!theOwnScope && prmRun.itsIsNew, !theOwnScope);
    SetInProcess(GetID(), BR_POST);
    // Stays null until the in-process entry has been requested. Post and InternalPost test it
    // after a failure to tell whether there is an entry to take out.
    prmRun.itsPostedId = GetID();
    if (theOwnScope)
        SetModifiedFlag(false);
    AfterPost();
    if (theOwnScope) {
        theOwnScopeP->Commit();
        prmRun.itsCommitted = true;
        if (theOutermost) {
            theOwnScopeP->SetLockRows(false);
            theOwnScopeP->SetNoWait(false);
        }
    }
    // After its own commit the owner has written its vectors' changes: they
    // are read again on next use.
    ResetVectorChanges(theOwnScope);
    // The attributes are reset before the record is read back from the committed row, so the ID is
    // held in a local and set again first; the reload needs it to find the row.
    if (!GetID().IsNull() && theOutermost) {
        const SQLNullableLong theId = GetID();
        InitAttributes();
        SetID(theId);
        ReloadStruct(true);
    }
    // Makes the current record the saved one, which is the state that a later refused post returns
    // to.
    SaveOldStruct();
    ResetUnitConversion();
}

// The record goes back to what the last accepted post left, which waits for
// the commit when that post was inside the client's open transaction; its
// lists are read again, so that an element the refused post added is not
// refused once more with the next post of the object. An element that the
// session holds for the commit (a generic table object) gives up its change
// as well: the roll-back restores the posted business objects only.
void BRBaseObj::ForgetFailedPost(bool prmIsNew, bool prmChangeAwaitsCommit)
{
    if (GetID().IsNull())
        return;
    BRObjectMgr* theMgrP = GetCacheMgr(GetDBConnect());
    // The object was linked under its ID before the failure. It must leave the manager, or a
    // lookup would find an object that has no row.
    if (prmIsNew && !ExistsInDB()) {
        theMgrP->RemoveObject(GetObjectType(), GetID().Value());
        // Where the IDs were reserved inside the rolled-back transaction they
        // went back with it: the object is new again, so that its next post
        // takes an ID that nobody else can be given.
        if (GetDBConnect()->GetSequenceConnection() == GetDBConnect())
            BecomeNewAgain();
        return;
    }
    if (GetOldStruct() != nullptr)
        RestoreStruct(nullptr);
    ForgetChangedElements(true);
    ResetVectorChanges(true);
    // The state is set after the restore, so that the earlier accepted change is still written at
    // the client's commit.
    if (prmChangeAwaitsCommit) {
        SetObjectModificationState(MODIFIED, false);
        return;
    }
    // An object without a row that gets this far was not new when the refused post began: an
    // earlier post inside the enclosing scope gave it its ID. It becomes MODIFIED again so that
    // its first write still takes place at that commit.
    const DBTransaction* theInnermostP = DBTransaction::FindInnermost(GetDBConnect());
    if (theInnermostP != nullptr && theInnermostP->IsNested() && !ExistsInDB())
        SetObjectModificationState(MODIFIED, false);
}

// Without a saved record the row is the record to go back to, unless the
// record holds a change that waits for the commit or has no row yet: then
// there is nothing safe to go back to.
void BRBaseObj::ForgetRecordChanges()
{
    if (GetID().IsNull())
        return;
    const int theState = GetObjectModificationState();
    if (GetOldStruct() == nullptr) {
        if (theState == MODIFIED || !ExistsInDB())
            return;
        // With false the row is read into the saved record, as in LockStoredObject, and the
        // restore below then copies it over the current one.
        ReloadStruct(false);
    }
    // State and work label are taken before the restore and handed back at the end, so that
    // undoing the field changes does not alter where the object stands in the running transaction.
    const std::int32_t theWorkLabel = GetWorkLabel();
    RestoreStruct(nullptr);
    SetModifiedFlag(false);
    ResumeModificationState(theState, theWorkLabel);
}

// Posts inside the caller's scope. It opens no scope and does not roll back: after tidying up its
// own entry and record it throws the exception on, and the caller's scope decides what is undone.
// The caller must therefore have a scope open.
void BRBaseObj::InternalPost(bool prmRunExternal, int prmFlags)
{
    MCTRACE("BRBaseObj::InternalPost");
    PostRun theRun{nullptr, prmRunExternal, prmFlags, IsNew()};
    try {
        RunPostSteps(theRun);
    } catch (...) {
        if (!theRun.itsPostedId.IsNull())
            ClearInProcess(theRun.itsPostedId);
        OnException();
        // The record is restored here if the object was stored before and is not marked MODIFIED,
        // which means that the failure came before the steps set that state. A MODIFIED object may
        // hold an earlier change that waits for the commit, so its record is left to the caller's
        // roll-back.
        if (!theRun.itsIsNew && GetObjectModificationState() != MODIFIED && GetOldStruct() != nullptr)
            RestoreStruct(nullptr);
        throw;
    }
    // The steps have returned without an exception, so the ID has been recorded and no null test
    // is needed. The notification is normally held back, because the caller's transaction has not
    // been committed yet.
    ClearInProcess(theRun.itsPostedId);
    AddNotification(theRun.itsPostedId, GetTableName(), theRun.itsIsNew ? INSERTNOTIFICATION : UPDATENOTIFICATION,
                    GetDBConnect());
}

// The delete.

void BRBaseObj::ExternalDeleteValidation()
{
    MCTRACE("BRBaseObj::ExternalDeleteValidation");
    if (GetID().IsNull())
        MCASSERTTEXT("GetID() != INV_ID");
}

void BRBaseObj::InternalDeleteValidation()
{
    MCTRACE("BRBaseObj::InternalDeleteValidation");
    if (GetID().IsNull())
        MCASSERTTEXT("GetID() != INV_ID");
}

void BRBaseObj::BeforeDelete()
{
    MCTRACE("BRBaseObj::BeforeDelete");
}

void BRBaseObj::AfterDelete()
{
    MCTRACE("BRBaseObj::AfterDelete");
}

bool BRBaseObj::Delete()
{
    MCTRACE("BRBaseObj::Delete");
    const WarningKeeper theKeeper;
    const SQLNullableLong theId = GetID();
    // An object without an ID has no row to delete. The refusal comes before a scope is opened and
    // before the warnings are cleared, so earlier warnings stay readable.
    if (theId.IsNull()) {
        GetErrObj()->Format(MSG_NEVER_SAVED);
        return false;
    }
    // State and cache membership are read before the steps run, since MarkAsDeleted changes the
    // state and links the object. ForgetFailedDelete needs both values to put the object back.
    const int theStateBefore = GetObjectModificationState();
    const bool theWasCached = GetCacheMgr(GetDBConnect())->HoldsObject(*this);
    DBTransaction theScope(GetDBConnect());
    const bool theOutermost = !theScope.IsNested();
    bool theCommitted = false;
    ClearWarnings();
    const auto theSteps = [&]() {
        // The lock comes before the validations, so that what they check about the row still holds
        // when the delete is carried out.
        if (!BRClientContext::IsZQVClient())
            LockObject();
        // Entered before the validations and hooks, so that code they call can learn through
        // IsBeingDeleted that this object is on its way out.
        SetInProcess(theId, BR_DELETE);
        ExternalDeleteValidation();
        InternalDeleteValidation();
        BeforeDeleteSteps();
        RunDeclaredDeleteSteps(*this);
        BeforeDelete();
        MarkAsDeleted();
        AfterDelete();
        // The commit belongs to the steps, so an error raised while it writes is handled by
        // RunSteps like an error in a validation. The flag is set after it and stays false if it
        // throws.
        theScope.Commit();
        theCommitted = true;
        if (theOutermost) {
            theScope.SetLockRows(false);
            theScope.SetNoWait(false);
        }
    };
    RunSteps(theScope, theSteps, [&]() { ClearInProcess(theId); });
    ClearInProcess(theId);
    if (theCommitted) {
        AddNotification(theId, GetTableName(), DELETENOTIFICATION, GetDBConnect());
        return true;
    }
    ForgetFailedDelete(theStateBefore, theWasCached);
    return false;
}

// The caller reads the error from this object, not from the copy, so a refused post hands the
// copy's error over. The new ID is written on success and left untouched otherwise.
bool BRBaseObj::PostDuplicate(BRBaseObj& prmCopy, SQLNullableLong& prmNewID, int prmPostFlags)
{
    if (!prmCopy.Post(prmPostFlags)) {
        *GetErrObj() = *prmCopy.GetErrObj();
        return false;
    }
    prmNewID = prmCopy.GetID();
    return true;
}

// Runs the steps and their commit as one unit. False means that the scope was rolled back and the
// reason is in GetErrObj; an exception type that RunSteps does not know still reaches the caller.
bool BRBaseObj::RunInOwnScope(const std::function<void()>& prmSteps)
{
    DBTransaction theScope(GetDBConnect());
    const auto theSteps = [&]() {
        prmSteps();
        theScope.Commit();
    };
    return RunSteps(theScope, theSteps, []() {}) == StepFailure::NONE;
}

// Runs the steps and maps what they throw to a result. Database errors, MCException and BRErrObj
// are stored in the object's error record and reported by return value; other exceptions are
// thrown on after the roll-back. DATABASE is kept apart from OTHER because Post marks a new object
// as having no row in that case.
BRBaseObj::StepFailure BRBaseObj::RunSteps(DBTransaction& prmScope, const std::function<void()>& prmSteps,
                                           const std::function<void()>& prmBeforeRethrow)
{
    try {
        prmSteps();
        return StepFailure::NONE;
    } catch (const SQLException& prmError) {
        SQLExceptionHandler(prmError, &prmScope);
        prmScope.Rollback();
        OnException();
        return StepFailure::DATABASE;
    } catch (const MCException& prmError) {
        // The handler rolls the scope back itself, with a guard against a failing roll-back, so no
        // further call is made here.
        MCExceptionHandler(prmError, &prmScope);
        OnException();
    } catch (const BRErrObj& prmError) {
        *GetErrObj() = prmError;
        prmScope.Rollback();
        OnException();
    } catch (...) {
        // Runs in this branch alone: in the handled cases control returns to the caller, which
        // does its clearing there.
        prmBeforeRethrow();
        prmScope.Rollback();
        OnException();
        throw;
    }
    return StepFailure::OTHER;
}

// A refused delete leaves the object as it found it: a change posted earlier
// in the client's open transaction stays cached, to be written at its commit.
void BRBaseObj::ForgetFailedDelete(int prmStateBefore, bool prmWasCached)
{
    // Membership is asked again because the roll-back may have taken the object out of the
    // manager. Example: an object that was cached as MODIFIED and still is goes back to MODIFIED;
    // one that was not cached before becomes UNCHANGED and is removed again.
    const bool theStaysCached = prmWasCached && GetCacheMgr(GetDBConnect())->HoldsObject(*this);
    SetObjectModificationState(theStaysCached ? prmStateBefore : UNCHANGED, true);
    if (!theStaysCached && !GetID().IsNull())
        GetCacheMgr(GetDBConnect())->RemoveObject(GetObjectType(), GetID().Value());
}

// The delete for callers that already have a scope open: same order of steps as Delete, but
// without commit or roll-back, and with exceptions thrown on. A missing ID is a programming error
// here, not a message for the user.
void BRBaseObj::InternalDelete(bool prmRunExternal)
{
    MCTRACE("BRBaseObj::InternalDelete");
    if (GetID().IsNull())
        MCASSERTTEXT("GetID() != INV_ID");
    const SQLNullableLong theId = GetID();
    SetInProcess(theId, BR_DELETE);
    try {
        if (!BRClientContext::IsZQVClient())
            LockObject();
        if (prmRunExternal)
            ExternalDeleteValidation();
        InternalDeleteValidation();
        BeforeDeleteSteps();
        RunDeclaredDeleteSteps(*this);
        BeforeDelete();
        MarkAsDeleted();
        AfterDelete();
    } catch (...) {
        // The entry is removed on failure too; otherwise IsBeingDeleted would go on reporting a
        // delete that has ended.
        ClearInProcess(theId);
        OnException();
        throw;
    }
    ClearInProcess(theId);
    AddNotification(theId, GetTableName(), DELETENOTIFICATION, GetDBConnect());
}

// The scope records the delete, so that a roll-back before the outermost
// commit makes the object a stored one again.
void BRBaseObj::MarkAsDeleted()
{
    // Sends no statement itself. The object is marked and linked with its manager as deleted, and
    // the scope, if there is one, is given the object so that it can undo the mark.
    SetObjectModificationState(DELETED, false);
    const MCEnvelope<BRAPIObj> theSelfE(this);
    if (DBTransaction* theScopeP = DBTransaction::FindInnermost(GetDBConnect()))
        theScopeP->AddDeletedObject(theSelfE);
    BRObjectMgr* theMgrP = GetCacheMgr(GetDBConnect());
    MCASSERT(theMgrP != nullptr);
    theMgrP->LinkDeletedObject(theSelfE);
}

// Accepts the two listed values. The flag is stored first, then the manager is told the object's
// type, so that it can treat objects of that type specially.
void BRBaseObj::SetSpecialBehavior(int prmNewFlag)
{
    MCTRACE("BRBaseObj::SetSpecialBehavior");
    if (prmNewFlag != BRObjectMgr_NORMAL && prmNewFlag != BRObjectMgr_UPDATE_BEFORE_DELETE)
        MCASSERTTEXT("prmNewFlag == BRObjectMgr_NORMAL || prmNewFlag == BRObjectMgr_UPDATE_BEFORE_DELETE");
    specialBehavior = prmNewFlag;
    BRObjectMgr* theMgrP = GetCacheMgr(GetDBConnect());
    MCASSERT(theMgrP != nullptr);
    theMgrP->AddSpecialType(GetObjectType());
}

// The record as stored is kept for a roll-back, and the row locked (except for
// the ZQV client).
void BRBaseObj::LockStoredObject()
{
    if (!ExistsInDB())
        return;
    ReloadStruct(false);
    if (!BRClientContext::IsZQVClient())
        LockObject();
}

void BRBaseObj::VerifyModificationDate()
{
    MCTRACE("BRBaseObj::VerifyModificationDate");
    const std::time_t* theDateP = GetModificationDateP();
    if (theDateP == nullptr || *theDateP == 0) {
        DBTransaction theScope(GetDBConnect());
        if (!theScope.IsNested())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_MODIFICATION_DATE);
        theScope.Commit();
        return;
    }
    // Looks for a row that has both this ID and the date the object was loaded with. No row means
    // that another session has changed or deleted it since; the fetched ID itself is not used.
    const MCString theIdentityColumn = GetIdentityColumnName();
    SQLNullableLong theFoundId;
    SQLSelectStatement theSelect(GetDBConnect());
    theSelect.BindNullableLong(theIdentityColumn, &theFoundId);
    theSelect.AddTable(GetTableName());
    MCString& theWhere = theSelect.GetWhereText();
    SQLAppendString(theWhere, theIdentityColumn);
    SQLAppendText(theWhere, "=");
    SQLAppendLong(theWhere, GetID().Value());
    SQLAppendText(theWhere, " AND ");
    SQLAppendText(theWhere, GetTableName());
    SQLAppendText(theWhere, ".ModificationDate");
    SQLAppendText(theWhere, "=");
    SQLDateTime theDate(GetDBConnect());
    theDate.SetTime(*theDateP);
    SQLAppendDate(theWhere, theDate);
    bool theFound = false;
    try {
        theSelect.Execute();
        theFound = theSelect.Fetch();
    } catch (const SQLException& prmError) {
        // A lock held by someone else gets its own message. Other database errors in this query
        // are reported as a changed row, which refuses the post as well.
        if (prmError.IsRowLocked() || prmError.IsLockTimeout())
            ThrowLockError();
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROW_CHANGED);
    }
    if (!theFound)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROW_CHANGED);
}

void BRBaseObj::ThrowLockError()
{
    // Zeroed before the call, because CheckIfEngineLock writes nothing when the lock table has no
    // row; an empty text then means an ordinary row lock.
    char theEngine[ENGINE_LOCK_BUFFER_SIZE] = {};
    CheckIfEngineLock(theEngine);
    if (theEngine[0] != '\0')
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ENGINE_LOCK, theEngine);
    ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROW_LOCKED);
}

// Walks through the object's numbers and throws at the first one outside the limits. Both limits
// are inclusive: a value equal to NUMBER_LIMIT or -NUMBER_LIMIT passes.
void BRBaseObj::ValidateNumberLimits()
{
    MCTRACE("BRBaseObj::ValidateNumberLimits()");
    ForEachNumber([this](const double& prmValue) {
        if (prmValue > NUMBER_LIMIT || prmValue < -NUMBER_LIMIT)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NUMBER_OUT_OF_RANGE, NUMBER_LIMIT);
    });
}

// The date comes from the transaction, not from the local clock. It is fetched and asserted for a
// stored object too, but a new object alone takes it, so later posts keep the original creation
// date.
void BRBaseObj::StampCreationDate()
{
    MCTRACE("BRBaseObj::StampCreationDate");
    const MCDateTime theDate = DBTransaction::TransactionDate(GetDBConnect());
    if (theDate.Value() == 0)
        MCASSERTTEXT("DBTransaction::TransactionDate(GetDBConnect()).Value() != 0");
    if (IsNew())
        SetCreationDate(&theDate);
}

bool BRBaseObj::LinkInCacheMgr(bool prmIsNew, bool prmInTransaction)
{
    MCTRACE("BRBaseObj::LinkInCacheMgr");
    const MCEnvelope<BRAPIObj> theSelfE(this);
    BRObjectMgr* theMgrP = GetCacheMgr(GetDBConnect());
    MCASSERT(theMgrP != nullptr);
    return theMgrP->LinkObject(theSelfE, prmIsNew, prmInTransaction);
}

// Takes back the ID and the saved record together: a saved record left behind would belong to an
// ID that the object no longer has.
void BRBaseObj::BecomeNewAgain()
{
    SetID(SQLNullableLong(INV_ID));
    DeleteOldStruct();
    TakeBackUnloadedElements();
}

// Services.

BRObjectMgr* BRBaseObj::GetCacheMgr(DatabaseConnection* prmDBConnectP)
{
    // Null stands for the default connection. Both forms thus lead to the same manager for that
    // connection.
    DatabaseConnection* theConnectionP = prmDBConnectP != nullptr ? prmDBConnectP : DatabaseConnection::GetDefault();
    for (const MCEnvelope<BRObjectMgr>& theMgrE : CacheMgrs()) {
        if (theMgrE->GetDBConnect() == theConnectionP)
            return theMgrE.GetPtr();
    }
    // Tested before a manager is made, so callers get null when there is neither a given nor a
    // default connection.
    if (theConnectionP == nullptr)
        return nullptr;
    // The manager is made on first use and belongs to the list. Callers must not delete the
    // pointer or keep it beyond the closing of the connection, when ForgetClosedConnection erases
    // the entry.
    CacheMgrs().emplace_back(new BRDBObjectMgr(theConnectionP));
    return CacheMgrs().back().GetPtr();
}

SQLSelectStatement* BRBaseObj::GetLoadStmtP()
{
    MCTRACE("BRBaseObj::GetLoadStmtP");
    const int theTypeID = GetObjectTypeID();
    MCASSERT(theTypeID > 0);
    std::unique_ptr<SQLSelectStatement>& theStatementP = LoadStatements()[theTypeID][GetDBConnect()];
    if (!theStatementP) {
        // The statement is stored after PrepareForLoad has returned. If the preparation throws,
        // the map keeps an empty slot and the next call tries again, instead of reusing a
        // half-built statement.
        auto theNewP = std::make_unique<SQLSelectStatement>(GetDBConnect());
        PrepareForLoad(theNewP.get());
        theStatementP = std::move(theNewP);
    }
    return theStatementP.get();
}

// Finds the ID for a code, comparing in upper case. The session's cache is asked before the table,
// because it can hold posted changes that have not been written yet. INV_ID is returned when
// nothing is found.
SQLNullableLong BRBaseObj::GetIDWithCode(const char* prmCodeColumnP, const char* prmCodeP)
{
    MCTRACE("BRBaseObj::GetIDWithCode");
    MCString theCode(prmCodeP);
    theCode.ToUpper();
    BRObjectMgr* theMgrP = GetCacheMgr(GetDBConnect());
    MCASSERT(theMgrP != nullptr);
    DBCondition theCondition{MCString(prmCodeColumnP)};
    theCondition.EqualString(theCode);
    const MCEnvelope<BRAPIObj> theCachedE = theMgrP->FindObject(GetObjectType(), theCondition);
    if (!theCachedE.IsNull())
        return theCachedE->GetID();
    const std::vector<BRLookupStatements::TextRow> theRows =
        BRLookupStatements::RowsWithText(GetDBConnect(), GetTableName(), GetIdentityColumnName(), prmCodeColumnP, theCode);
    // A row can still be in the table although this session has deleted the object and not yet
    // committed; such a row counts as not found. With several matching rows the first one decides.
    if (theRows.empty() || theMgrP->IsObjectDeleted(GetObjectType(), theRows.front().itsID.Value()))
        return SQLNullableLong(INV_ID);
    return theRows.front().itsID;
}

void BRBaseObj::DropLoadStatements(const DatabaseConnection* prmDBConnectP)
{
    for (auto& [theTypeID, theStatements] : LoadStatements())
        theStatements.erase(prmDBConnectP);
}

// Binds the columns to a record buffer other than the object's own. That buffer must have the same
// layout as the current record, and it and the key must outlive the use of the statement, which
// works through their addresses.
void BRBaseObj::PrepareLoadInto(SQLSelectStatement& prmStatement, void* prmRecordP, std::size_t prmRecordSize,
                                SQLNullableLong* prmKeyP)
{
    InitFieldMap();
    auto* const theCurrentP = static_cast<char*>(GetNewStruct());
    for (const BRFieldEntry* theEntryP : ColumnFields()) {
        auto* const theValueP = static_cast<char*>(theEntryP->GetLocalValueBufP());
        // A field kept outside the record (a memo's note ID) is loaded by its class.
        if (theValueP < theCurrentP || theValueP >= theCurrentP + prmRecordSize)
            continue;
        // The field keeps its distance from the start of the record: a value 24 bytes into the
        // current record is bound 24 bytes into the given one.
        BindResultColumn(prmStatement, *theEntryP, static_cast<char*>(prmRecordP) + (theValueP - theCurrentP));
    }
    prmStatement.AddTable(GetTableName());
    SQLAppendString(prmStatement.GetWhereText(), GetIdentityColumnName());
    SQLAppendText(prmStatement.GetWhereText(), " = ");
    SQLAppendBoundNullableLong(prmStatement.GetWhereText(), prmKeyP);
}

bool BRBaseObj::LoadByID(const SQLNullableLong& prmID)
{
    // The argument may be a reference to this object's own ID, which InitAttributes resets; the
    // copy keeps the requested value.
    const SQLNullableLong theID = prmID;
    InitAttributes();
    // The attributes have been reset by now, so a null ID leaves an empty object behind, not the
    // previous one.
    if (theID.IsNull())
        return false;
    SetID(theID);
    ReloadStruct(true);
    // The record now matches its row, so nothing is left to write, and a later post treats it as
    // an update.
    SetObjectModificationState(UNCHANGED, false);
    SetExistsInDB(true);
    return true;
}

MCDateTime BRBaseObj::GetCurrentDate()
{
    MCTRACE("BRBaseObj::GetCurrentDate");
    // Takes the first source that answers: the local standard time without a default connection,
    // then the date of the latest transaction, then the clock of the database. The date of a
    // transaction is preferred, so that values set during it agree with each other.
    if (DatabaseConnection::GetDefault() == nullptr)
        return MCDateTime::LocalStandardNow();
    const MCDateTime theDate = DBTransaction::LatestTransactionDate();
    if (theDate.Value() != 0)
        return theDate;
    return GetDatabaseTime(DatabaseConnection::GetDefault());
}

// Null clears the name. A longer name is cut to 255 characters, since snprintf keeps the last byte
// for the terminator.
void BRBaseObj::SetLoginUserName(const char* prmNameP)
{
    std::snprintf(loginUserName, sizeof(loginUserName), "%s", prmNameP != nullptr ? prmNameP : "");
}

// Points to the shared buffer, so the next SetLoginUserName changes the text that callers still
// hold.
const char* BRBaseObj::GetLoginUserName()
{
    return loginUserName;
}

// In-process list.

bool BRBaseObj::SetInProcess(const SQLNullableLong& prmID, int prmAction)
{
    // The checks stand inside the try, so an exception from a failed one becomes false instead of
    // ending the post or delete. Repeated entries for one object are allowed and not merged.
    try {
        MCASSERT(!prmID.IsNull());
        MCASSERT(GetTableId() != M_INV);
        MCASSERT(prmAction != BR_NONE);
        InProcessList().push_back({prmID, GetTableId(), prmAction});
        return true;
    } catch (...) {
        return false;
    }
}

// Takes out one entry per call, the oldest for this ID and the object's own table, whatever its
// action. Calls must therefore match those of SetInProcess; false tells that nothing was listed.
bool BRBaseObj::ClearInProcess(const SQLNullableLong& prmID)
{
    auto& theList = InProcessList();
    const auto theIter = std::find_if(theList.begin(), theList.end(), [&](const InProcessEntry& prmEntry) {
        return prmEntry.ObjectId.Value() == prmID.Value() && prmEntry.TableId == GetTableId();
    });
    if (theIter == theList.end())
        return false;
    theList.erase(theIter);
    return true;
}

// The oldest entry answers for the object: if its delete was entered first and a post was added
// during it, this returns false and IsBeingDeleted returns true.
bool BRBaseObj::IsBeingPosted(const SQLNullableLong& prmID, int prmTableId)
{
    const InProcessEntry* theEntryP = FindOldestEntry(prmID, prmTableId);
    return theEntryP != nullptr && theEntryP->Action == BR_POST;
}

bool BRBaseObj::IsBeingDeleted(const SQLNullableLong& prmID, int prmTableId)
{
    const InProcessEntry* theEntryP = FindOldestEntry(prmID, prmTableId);
    return theEntryP != nullptr && theEntryP->Action == BR_DELETE;
}

// Warnings.

void BRBaseObj::LogWarning(int prmMessageNumber, ...)
{
    MessageLib* theLibraryP = MessageLib::GetDefault();
    MCString theText;
    // Without a message library the warning is still added, with an empty text, so the client can
    // see that there was one.
    if (theLibraryP != nullptr) {
        va_list theArgs;
        va_start(theArgs, prmMessageNumber);
        theText = theLibraryP->FormatMessageWithPrefix(MSG_WARNING_PREFIX, prmMessageNumber, theArgs);
        va_end(theArgs);
    }
    auto theWarningP = std::make_unique<DBMessage>();
    theWarningP->SetText(theText);
    PendingWarnings().push_back(std::move(theWarningP));
}

// Destroys the messages, so pointers returned earlier by GetWarnings become invalid.
void BRBaseObj::ClearWarnings()
{
    PendingWarnings().clear();
}

// The list keeps ownership. The pointers hold until the next ClearWarnings, which a new post or
// delete calls, and which the destruction of an object outside them calls as well.
std::vector<DBMessage*> BRBaseObj::GetWarnings()
{
    std::vector<DBMessage*> theWarnings;
    for (const auto& theWarningP : PendingWarnings())
        theWarnings.push_back(theWarningP.get());
    return theWarnings;
}

// Client notifications.

void BRBaseObj::AddNotification(const SQLNullableLong& prmObjectId, const MCString& prmTableName, int prmAction,
                                DatabaseConnection* prmConnectionP)
{
    if (prmObjectId.IsNull())
        MCASSERTTEXT("prmObjectId != INV_ID");
    if (prmTableName.Length() == 0)
        MCASSERTTEXT("prmTableName != \"\"");
    BRClientNotificationList& theQueue = NotificationList();
    // ID and table name are tested again, so that an invalid entry is kept out of the queue even
    // where the assertion returns.
    if (!theQueue.IsActive() || prmObjectId.IsNull() || prmTableName.Length() == 0)
        return;
    const BRClientNotificationEntry theEntry(prmObjectId, prmTableName, prmAction);
    DatabaseConnection* theConnectionP = prmConnectionP != nullptr ? prmConnectionP : DatabaseConnection::GetDefault();
    const DBTransaction* theOutermostP = DBTransaction::FindOutermost(theConnectionP);
    // A change may be announced once its outermost transaction is committed, or at once when none
    // is open. Otherwise clients would read data that a roll-back can still take away.
    if (theOutermostP == nullptr || theOutermostP->IsCommitted()) {
        theQueue.Add(theEntry);
        return;
    }
    // The entry is filed under the innermost scope's serial number, which ties it to the scope
    // that made the change and not just to the connection.
    BRHeldNotifications::Hold(theConnectionP, DBTransaction::FindInnermost(theConnectionP)->GetSerialNumber(),
                              theEntry);
}

BRClientNotificationEntry BRBaseObj::GetNextNotification()
{
    // The queue is asked first, so an empty one yields the invalid entry, which callers use to end
    // their reading loop.
    if (NotificationList().IsEmpty())
        return INVALIDNOTIFICATIONENTRY;
    return NotificationList().GetNext();
}

void BRBaseObj::DeleteNotificationsForTable(const MCString& prmTableName)
{
    if (prmTableName.Length() == 0)
        MCASSERTTEXT("prmTableName != \"\"");
    NotificationList().DeleteForTable(prmTableName);
}

void BRBaseObj::DeleteAllNotifications()
{
    NotificationList().DeleteAll();
}

BRClientNotificationList& BRBaseObj::GetNotificationList()
{
    return NotificationList();
}

// Object log.

void BRBaseObj::WriteObjectLog(int prmAction)
{
    BRObjectLogWriter theWriter(GetDBConnect(), 1);
    theWriter.Add(*this, prmAction);
    theWriter.Flush();
}

// Returns 0 for a name that the registry does not know.
int GetObjectTypeMessageNumber(const char* prmObjectNameP)
{
    const BRObjectTypeEntry* theEntryP = FindObjectTypeEntry(prmObjectNameP);
    return theEntryP != nullptr ? theEntryP->itsRegisteredNumber : 0;
}

namespace {

// Builds a temporary object of the type to ask for its kind; a type for which no object can be
// built counts as not being one.
bool IsBusinessType(const BRObjectType& prmType, DatabaseConnection* prmConnectionP)
{
    const MCEnvelope<BRAPIObj> theObjE = BRAPIObj::ConstructNewObject(prmType, prmConnectionP);
    return !theObjE.IsNull() && theObjE->IsKindOfBRBaseObj();
}

} // namespace

// Brings M_LOGTABLECFG in line with the registered types: rows without a matching business type
// are deleted, missing tables are added with action 0, and rows that still fit keep their
// settings. Both kinds of change are committed together.
void BRBaseObj::UpdateLogTableCFG(DatabaseConnection* prmConnectionP)
{
    SQLTransaction theTransaction(prmConnectionP);
    std::vector<MCString> theConfigured;
    std::vector<MCString> theStale;
    {
        // The inner block ends the select before the deletes start on the same connection. Stale
        // names are collected for the same reason, instead of being deleted while the rows are
        // still being read.
        char theTable[LOG_TABLE_NAME_SIZE + 1] = {};
        SQLSelectStatement theSelect(prmConnectionP);
        theSelect.BindString("M_LOGTABLECFG.TABLENAME", theTable, sizeof(theTable));
        theSelect.AddTable("M_LOGTABLECFG");
        theSelect.Execute();
        while (theSelect.Fetch()) {
            const BRObjectType theType = GetTypeIDByTableName(theTable);
            if (!theType.IsNull() && IsBusinessType(theType, prmConnectionP))
                theConfigured.emplace_back(theTable);
            else
                theStale.emplace_back(theTable);
        }
    }
    for (const MCString& theTable : theStale) {
        SQLDeleteStatement theDelete(prmConnectionP);
        theDelete.AddTable("M_LOGTABLECFG");
        SQLAppendText(theDelete.GetWhereText(), "M_LOGTABLECFG.TABLENAME = ");
        SQLAppendBoundString(theDelete.GetWhereText(), theTable);
        theDelete.Execute();
    }
    for (const auto& [theName, theEntry] : GetObjectTypeMap()) {
        // Types without a table, or with a flag other than 0, get no row.
        if (theEntry.itsTableName[0] == '\0' || theEntry.itsFlag != 0)
            continue;
        const MCString theTable(theEntry.itsTableName);
        if (std::find(theConfigured.begin(), theConfigured.end(), theTable) != theConfigured.end())
            continue;
        if (!IsBusinessType(GetTypeIDByTableName(theTable), prmConnectionP))
            continue;
        SQLInsertStatement theInsert(prmConnectionP);
        theInsert.AddTable("M_LOGTABLECFG");
        theInsert.SetString("M_LOGTABLECFG.TABLENAME", theTable);
        theInsert.SetInt("M_LOGTABLECFG.TABLEACTION", 0);
        try {
            theInsert.Execute();
        } catch (const SQLException& prmError) {
            // A session that connected at the same time configured the table first.
            if (!prmError.IsUniqueViolation())
                throw;
        }
        // Remembering the name keeps a second type with the same table from inserting it again. It
        // is also done when another session had already added the row.
        theConfigured.push_back(theTable);
    }
    theTransaction.Commit();
}

// Engine lock and error mapping.

void CheckIfEngineLock(char* prmRetBuf)
{
    // The caller passes a buffer of ENGINE_LOCK_BUFFER_SIZE bytes that already holds an empty
    // string: without a row in M_LOCK nothing is fetched and the buffer keeps its content. The
    // query runs on the default connection, not on that of the object in question.
    MCTRACE("CheckIfEngineLock");
    MCASSERT(prmRetBuf != nullptr);
    SQLSelectStatement theSelect(DatabaseConnection::GetDefault());
    theSelect.BindString("M_LOCK.ENGINE", prmRetBuf, static_cast<std::int32_t>(BRBaseObj::ENGINE_LOCK_BUFFER_SIZE));
    theSelect.AddTable("M_LOCK");
    theSelect.Execute();
    theSelect.Fetch();
}

// Translates a database error into the object's error record and rolls the scope back, so the
// scope pointer must not be null. Recognised causes get a message of their own; the rest keep the
// database's text and the code DATABASE_ERROR. A deadlock has a separate code, which lets callers
// tell it from a rule violation.
void BRBaseObj::SQLExceptionHandler(const SQLException& prmException, DBTransaction* prmScopeP)
{
    MCTRACE("BRBaseObj::SQLExceptionHandler");
    BRErrObj& theError = *GetErrObj();
    // Tested first because the derived type knows the referring table; the general tests below
    // could not name it.
    if (const auto* theStillReferencedP = dynamic_cast<const BRStillReferenced*>(&prmException)) {
        theError.Format(BRStillReferenced::MSG_STILL_REFERENCED, theStillReferencedP->GetReferringTable().CStr());
        theError.SetCode(BRErrObj::RULE_VIOLATION);
    } else if (prmException.IsUniqueViolation()) {
        theError.Format(MSG_DUPLICATE_KEY);
        theError.SetCode(BRErrObj::RULE_VIOLATION);
    } else if (prmException.IsForeignKeyViolation()) {
        theError.Format(MSG_OBJECT_NOT_FOUND);
        theError.SetCode(BRErrObj::RULE_VIOLATION);
    } else if (prmException.IsDeadlock()) {
        theError.Format(MSG_DEADLOCK);
        theError.SetCode(DEADLOCK);
    } else if (prmException.IsRowLocked() || prmException.IsLockTimeout()) {
        char theEngine[ENGINE_LOCK_BUFFER_SIZE] = {};
        // This lookup is a query made while another one has just failed, so it may fail too. The
        // error is then reported as a plain row lock, and the buffer is emptied in case it was
        // partly filled.
        try {
            CheckIfEngineLock(theEngine);
        } catch (const SQLException&) {
            theEngine[0] = '\0';
        }
        if (theEngine[0] != '\0')
            theError.Format(MSG_ENGINE_LOCK, theEngine);
        else
            theError.Format(MSG_ROW_LOCKED);
        theError.SetCode(BRErrObj::RULE_VIOLATION);
    } else {
        theError.SetText(prmException.GetText());
        theError.SetDetails(prmException.GetExtraText());
        theError.SetCode(DATABASE_ERROR);
    }
    prmScopeP->Rollback();
}

void BRBaseObj::MCExceptionHandler(const MCException& prmException, DBTransaction* prmScopeP)
{
    MCTRACE("BRBaseObj::MCExceptionHandler");
    // The roll-back comes first, and its own failure is just logged: an exception from here would
    // replace the error that is about to be reported.
    try {
        prmScopeP->Rollback();
    } catch (...) {
        MCLogError(__FILE__, __LINE__, "The roll-back after a serious error failed.", false);
    }
    MCString theText("Exception: ");
    theText += prmException.what();
    theText += "\n";
    theText += prmException.Context();
    MCLogError(__FILE__, __LINE__, theText, false);
    // The error record is filled after the roll-back, so nothing that the roll-back does to it can
    // overwrite the message.
    BRErrObj& theError = *GetErrObj();
    theError.SetText(prmException.what());
    theError.SetDetails(prmException.Context());
    theError.SetCode(DATABASE_ERROR);
}
