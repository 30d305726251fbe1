// The root of every business object: the post life cycle that validates an
// object, links it into its session's object manager and leaves the writing of
// its row to the outermost commit; the hooks each class overrides; and the
// class-wide services the life cycle stands on (object managers, prepared load
// statements, the in-process list, pending warnings, the object log and the
// mapping of database errors to business messages).
#ifndef BRBASEOBJ_H
#define BRBASEOBJ_H

#include "BRClientNotificationEntry.h"
#include "BRDBBaseObj.h"
#include "SQLNullableLong.h"
#include "BRObjectMgrConstants.h"
#include "MCOREdatetime.h"

#include <cstddef>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

class BRClientNotificationList;
class BRObjectMgr;
class DBMessage;
class DBTransaction;
class MCException;
class SQLException;
class SQLSelectStatement;

class BRBaseObj : public BRDBBaseObj {
public:
    // Message numbers of the life cycle.
    static constexpr int MSG_NO_MODIFICATION_DATE = 100022;
    static constexpr int MSG_NEVER_SAVED = 100060;
    static constexpr int MSG_ROW_CHANGED = 100061;
    static constexpr int MSG_WARNING_PREFIX = 100070;
    static constexpr int MSG_DEADLOCK = 100090;
    static constexpr int MSG_DUPLICATE_KEY = 100091;
    static constexpr int MSG_ENGINE_LOCK = 100092;
    static constexpr int MSG_ROW_LOCKED = 100114;
    static constexpr int MSG_NUMBER_OUT_OF_RANGE = 100126;
    // Codes of the error object beside RULE_VIOLATION.
    static constexpr int DEADLOCK = 1;
    static constexpr int DATABASE_ERROR = 2;
    // Actions of the in-process list and of the object log.
    static constexpr int BR_NONE = 0;
    static constexpr int BR_POST = 1;
    static constexpr int BR_DELETE = 2;
    static constexpr int LOG_INSERT = 1;
    static constexpr int LOG_UPDATE = 2;
    static constexpr int LOG_DELETE = 4;
    static constexpr int M_INV = -1;
    static constexpr double NUMBER_LIMIT = 1e10;
    static constexpr std::size_t ENGINE_LOCK_BUFFER_SIZE = 61;

    BRBaseObj() = default;
    ~BRBaseObj() override;

    bool IsKindOfBRBaseObj() const override { return true; }
    bool IsIDBased() const override { return true; }
    // Resets the object, then reads the row through the prepared load statement.
    bool LoadByID(const SQLNullableLong& prmID) override;

    // The hooks of the post, in the order the post calls them.
    virtual void ExternalPostValidation();
    virtual void InternalPostValidation();
    virtual void BeforePost();
    virtual void AfterPost();
    // The flags of a post: which validation hooks it skips.
    static constexpr int SKIP_EXTERNAL_VALIDATION = 1;
    static constexpr int SKIP_INTERNAL_VALIDATION = 2;
    static constexpr int SKIP_VALIDATIONS = SKIP_EXTERNAL_VALIDATION | SKIP_INTERNAL_VALIDATION;

    // False with the reason in the error object.
    virtual bool Post(int prmFlags);
    // The record's creation and modification dates; null where a class keeps none.
    virtual void SetCreationDate(const MCDateTime* prmDateP) = 0;
    virtual std::time_t* GetCreationDateP() = 0;
    virtual std::time_t* GetModificationDateP() = 0;

    // The hooks of the delete, in the order the delete calls them; a
    // validation refuses by throwing a BRErrObj. The refusals and cascades
    // that the children's column rows declare run between BeforeDeleteSteps
    // (what they must find done, such as the rows a client's delete takes
    // along) and BeforeDelete (BRDeclaredDeletes.h).
    virtual void ExternalDeleteValidation();
    virtual void InternalDeleteValidation();
    virtual void BeforeDeleteSteps() {}
    virtual void BeforeDelete();
    virtual void AfterDelete();
    // Marks the object deleted for the outermost commit. False with the
    // reason in the error object; the object is then as before the call.
    virtual bool Delete();

    virtual void* GetNewStruct() = 0;
    virtual void* GetOldStruct() = 0;
    virtual void DeleteOldStruct() = 0;
    virtual bool IsNew() const { return GetID() == SQLNullableLong(INV_ID); }
    // The text of the object log's OBJECTINFO column.
    virtual void GetObjectInfoToLog(MCString& prmText) = 0;
    // From the source's current record, or from the saved record when null.
    virtual void RestoreStruct(BRBaseObj* prmSrcP) = 0;
    // The source's saved record into this object's current record.
    virtual void CopyOldStructFrom(BRBaseObj* prmSrcP) = 0;
    // A copy in the database under a new code, its ID into prmNewID; classes
    // that can copy their rows override it, the others answer false and write nothing.
    virtual bool DatabaseDuplicate(const char* /*prmNewCodeP*/, SQLNullableLong& /*prmNewID*/) { return false; }
    virtual void SetErrorHint() {}
    virtual std::vector<DBMessage*> GetWarnings();
    virtual void SetID(const SQLNullableLong& prmID) = 0;
    virtual void ReloadStruct(bool prmIntoCurrent) = 0;
    virtual void InitAttributes() = 0;
    virtual void SaveOldStruct() = 0;
    // The saved record, if any, takes the ID, as the current record did: a
    // roll-back gave the object a new one before its row was written.
    virtual void SetSavedID(const SQLNullableLong& prmID) = 0;
    virtual void PrepareForLoad(SQLSelectStatement* prmStatementP) = 0;
    virtual void AfterReload() {}
    virtual void OnException() {}
    virtual int GetTableId() const { return GetObjectTypeID(); }

    // A post inside the caller's scope, for objects changed by another post:
    // every exception passes to the caller.
    void InternalPost(bool prmRunExternal, int prmFlags);
    // A delete inside the caller's scope, for cascades: every exception passes
    // to the caller, whose roll-back makes the object unchanged again.
    void InternalDelete(bool prmRunExternal);
    void VerifyModificationDate();
    void ValidateNumberLimits();
    void StampCreationDate();
    bool LinkInCacheMgr(bool prmIsNew, bool prmInTransaction);
    // A new object whose row a roll-back undid before it was written: new
    // again, without ID or saved record, its lists holding the elements its
    // save wrote, so that its next post stores it as the client gave it.
    void BecomeNewAgain();

    int GetSpecialBehavior() const { return specialBehavior; }
    // BRObjectMgr_NORMAL or BRObjectMgr_UPDATE_BEFORE_DELETE; the session's
    // object manager learns the type, so that its save looks for such objects.
    void SetSpecialBehavior(int prmNewFlag);
    // Back to BRObjectMgr_NORMAL, as the object manager does when it drops
    // the object.
    void ResetSpecialBehavior() { specialBehavior = BRObjectMgr_NORMAL; }

    // Services.
    // The session's object manager, made at its first use; null without a session.
    static BRObjectMgr* GetCacheMgr(DatabaseConnection* prmDBConnectP);
    SQLSelectStatement* GetLoadStmtP();
    // The ID of the object of this type whose code column holds the code (in
    // upper case): from the session's cache first; INV_ID when none, or when
    // the one found is deleted in the open transaction.
    SQLNullableLong GetIDWithCode(const char* prmCodeColumnP, const char* prmCodeP);
    // Forgets the load statements of a session that ends.
    static void DropLoadStatements(const DatabaseConnection* prmDBConnectP);
    static MCDateTime GetCurrentDate();
    static void SetLoginUserName(const char* prmNameP);
    static const char* GetLoginUserName();

    // In-process list: which objects a post or delete is working on.
    bool SetInProcess(const SQLNullableLong& prmID, int prmAction);
    bool ClearInProcess(const SQLNullableLong& prmID);
    static bool IsBeingPosted(const SQLNullableLong& prmID, int prmTableId);
    static bool IsBeingDeleted(const SQLNullableLong& prmID, int prmTableId);

    // Warnings that do not refuse the post; process-wide until the next post,
    // delete or destruction of a business object.
    void LogWarning(int prmMessageNumber, ...);
    static void ClearWarnings();

    // The client notification queue. A change made inside a transaction
    // reaches the queue when the session's outermost scope commits, and never
    // when it rolls back.
    static void AddNotification(const SQLNullableLong& prmObjectId, const MCString& prmTableName, int prmAction,
                                DatabaseConnection* prmConnectionP = nullptr);
    static BRClientNotificationEntry GetNextNotification();
    static void DeleteNotificationsForTable(const MCString& prmTableName);
    static void DeleteAllNotifications();
    static BRClientNotificationList& GetNotificationList();

    // The object log: this object's row for the action, on its session.
    void WriteObjectLog(int prmAction);
    // M_LOGTABLECFG brought in line with the registered business types.
    static void UpdateLogTableCFG(DatabaseConnection* prmConnectionP);

    // The mapped database error into the error object; the scope rolled back.
    void SQLExceptionHandler(const SQLException& prmException, DBTransaction* prmScopeP);
    // A core-library failure: rolled back, logged, and the text in the error
    // object; the library never ends its host process.
    void MCExceptionHandler(const MCException& prmException, DBTransaction* prmScopeP);

protected:
    // The steps in a transaction scope of the object's own (joining an open
    // one), committed when they pass: a business, database or core failure
    // goes into the error object and rolls the scope back, and the answer is
    // false; any other exception passes on after the roll-back.
    bool RunInOwnScope(const std::function<void()>& prmSteps);
    // A duplicate of this object posted as by a client (with the given post
    // flags): its ID when it passes, else its error as this object's and false.
    bool PostDuplicate(BRBaseObj& prmCopy, SQLNullableLong& prmNewID, int prmPostFlags = 0);
    // Binds the record's columns into another record of the same layout (the
    // class's load record) and the identity condition to the load key.
    void PrepareLoadInto(SQLSelectStatement& prmStatement, void* prmRecordP, std::size_t prmRecordSize,
                         SQLNullableLong* prmKeyP);
    // Back to the record last read or posted; a change that a post left for
    // the commit keeps waiting for it.
    void ForgetRecordChanges() override;

private:
    enum class StepFailure { NONE, DATABASE, OTHER };

    // One post: a client's in a scope of its own (itsOwnScopeP), or one
    // inside the caller's scope (null); the steps fill in the ID posted and
    // whether the post counts as committed.
    struct PostRun {
        DBTransaction* itsOwnScopeP;
        bool itsRunExternal;
        int itsFlags;
        bool itsIsNew;
        SQLNullableLong itsPostedId{INV_ID};
        bool itsCommitted = false;
    };
    void RunPostSteps(PostRun& prmRun);

    // The steps of a post or delete: a business, database or core failure
    // goes into the error object and rolls the scope back; any other
    // exception passes on after the clean-up and the roll-back.
    StepFailure RunSteps(DBTransaction& prmScope, const std::function<void()>& prmSteps,
                         const std::function<void()>& prmBeforeRethrow);
    void LockStoredObject();
    void ForgetFailedPost(bool prmIsNew, bool prmChangeAwaitsCommit);
    void ForgetFailedDelete(int prmStateBefore, bool prmWasCached);
    void MarkAsDeleted();
    [[noreturn]] void ThrowLockError();

    int specialBehavior = BRObjectMgr_NORMAL;
};

// M_LOCK.ENGINE of the first lock row into the buffer of ENGINE_LOCK_BUFFER_SIZE
// characters; the buffer keeps its text when there is no row.
void CheckIfEngineLock(char* prmRetBuf);
// The registered display message number of a type name; 0 when unknown.
int GetObjectTypeMessageNumber(const char* prmObjectNameP);

#endif
