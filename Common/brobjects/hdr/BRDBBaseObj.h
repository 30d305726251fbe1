// The part of every persistent object that knows its table: its last business
// error, whether its row exists, its modification state; the binding of its
// fields to statements; load by ID and the row lock; the shared checks of
// business rules (codes, IDs, referencing rows) and the raising of numbered
// business errors with the pending error hint. Field access by name reaches
// through a foreign key: "ParentID.Code" is the Code of the referenced object.
#ifndef BRDBBASEOBJ_H
#define BRDBBASEOBJ_H

#include "BRAPIObj.h"
#include "BRErrObj.h"
#include "DatabaseConnection.h"

#include <ctime>
#include <functional>

class BRMemo;
class DBCondition;
class QtyUnitConversion;
class SQLModifyStatement;
class SQLSelectStatement;

class BRDBBaseObj : public BRAPIObj {
public:
    static constexpr int UNCHANGED = 0;
    static constexpr int MODIFIED = 1;
    static constexpr int DELETED = 2;

    // Message numbers of the checks and errors of this class.
    static constexpr int MSG_ERROR_PREFIX = 100069;
    static constexpr int MSG_CODE_MANDATORY = 100019;
    static constexpr int MSG_CODE_NOT_UNIQUE = 100020;
    static constexpr int MSG_CODE_BAD_CHARACTER = 100021;
    static constexpr int MSG_OBJECT_NOT_FOUND = 100087;
    static constexpr int MSG_ROW_GONE = 101007;
    static constexpr int MSG_FOREIGN_CODE_NOT_FOUND = 504031;

    BRDBBaseObj() = default;

    // The held object as a database object; null when it is none.
    static BRDBBaseObj* Of(const MCEnvelope<BRAPIObj>& prmObjE);
    // Whether the held object is a database object marked deleted.
    static bool IsMarkedDeleted(const MCEnvelope<BRAPIObj>& prmObjE);

    virtual const char* GetCodeColumnName() const { return "CODE"; }
    virtual const char* GetTableName() const = 0;
    // Clears the changed byte and accepts; classes add their rules.
    virtual bool Validate();
    virtual void SetDBConnect(DatabaseConnection* prmSessionP) { SetSession(prmSessionP); }
    virtual BRErrObj* GetErrObj() { return &itsErrObj; }
    virtual bool IsIDBased() const { return false; }
    // False for INV_ID or an object without ID of its own; a missing row
    // raises the business error 101007 (code 2).
    virtual bool LoadByID(const SQLNullableLong& prmID);
    // "" when the object has no identity field.
    virtual MCString GetIdentityColumnName();
    // Every field with a column as a parameter of an insert or update; an
    // update of a business object also gets its identity condition.
    virtual void BindColumns(SQLModifyStatement& prmStatement);
    // Every field with a column as a result column of the select.
    virtual void MapPAllFields(SQLSelectStatement& prmStatement, bool prmIntoCurrent);
    virtual int GetObjectTypeID() const { return 0; }
    // Writes the text of the first memo field, when it changed, as its note
    // row: the save calls it just before the object's own row. Objects
    // without a memo have nothing to do.
    virtual void SaveMemoField();
    // The row about to be written carries the open transaction's date as its
    // modification date, and so does the object, so that its next save finds
    // its row as it left it; the change check of other sessions depends on it.
    void StampModificationDate();

    bool SetBRFieldValue(const char* prmNameP, const void* prmValueP) override;
    // A new code is followed by the session's lookups by code.
    bool SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP) override;
    bool IsKindOfBRDBBaseObj() const override { return true; }
    BRFieldEntry* FindField(const char* prmNameP, bool prmFollowForeign, bool prmKeepCase) override;
    // A vector whose column row names the column that links its elements
    // (ElementsBy) holds the elements whose column holds this object's ID, as
    // the session sees them, in the order of their rows; a class that loads a
    // vector otherwise overrides this for that vector.
    void OnReadVector(const char* prmVectorNameP) override;
    void ResetAttributes() override {}

    // A DELETED object stays DELETED unless forced. A change takes the
    // session's work label.
    void SetObjectModificationState(int prmState, bool prmForce);
    int GetObjectModificationState() const { return itsModificationState; }
    // The session's work label when the object was last changed.
    std::int32_t GetWorkLabel() const { return itsWorkLabel; }
    void SetExistsInDB(bool prmExists) { itsExistsInDB = prmExists ? 1 : 0; }
    bool ExistsInDB() const { return itsExistsInDB != 0; }
    // The object as the commit's write finds it: whether its row exists, its
    // state, work label and modification date, which the write changes. A
    // roll-back after the write gives them back (ResumeBeforeWrite), so
    // that the object keeps the values the client gave it and its next save
    // finds no row it did not write and writes them.
    struct BeforeWrite {
        bool itsExistedInDB;
        int itsState;
        std::int32_t itsWorkLabel;
        std::time_t itsModificationDate;
    };
    BeforeWrite StateBeforeWrite();
    void ResumeBeforeWrite(const BeforeWrite& prmBefore);
    bool IsSetByAPI() const { return itsSetByAPI != 0; }
    void SetSetByAPI() { itsSetByAPI = 1; }
    // The conversion of the quantity a client gives in another unit, for a
    // class whose objects have one; the framework notes what is given.
    virtual QtyUnitConversion* UnitConversion() { return nullptr; }

    // Trims the code in place and checks it: mandatory, no quote or comma
    // (only no apostrophe in client context 4), and with prmCheckUnique no
    // other object of this type with the same upper-cased code, neither among
    // the session's objects in memory nor in the table.
    void ValidateCode(const char* prmColumnP, char* prmCodeP, bool prmCheckUnique, bool prmMandatory);
    // Whether a row of the table has that ID; the table's registered type must exist.
    static bool IDExist(const char* prmTableNameP, const char* prmColumnP, const SQLNullableLong& prmID,
                        DatabaseConnection* prmSessionP);
    bool IDExist(const char* prmTableNameP, const char* prmColumnP, const SQLNullableLong& prmID);
    // Whether an object of the table's type refers to that ID in the column,
    // as the session sees them (objects in memory first, then rows).
    static bool FkIDExist(const char* prmTableNameP, const char* prmColumnP, const SQLNullableLong& prmID,
                          DatabaseConnection* prmSessionP);
    bool FkIDExist(const char* prmTableNameP, const char* prmColumnP, const SQLNullableLong& prmID);
    // A generic table object handed to its session's object manager, which
    // inserts its row at the outermost commit.
    bool Post();
    // At the outermost commit, every row of the table that satisfies the
    // condition gets this generic object's column values.
    bool PostUpdate(const DBCondition& prmCondition);

    // Locks the object's row on its session, once; a stored object only.
    void LockObject();
    // A generic table object whose post was rolled back goes back to the
    // values of its earlier post, which it keeps again.
    virtual void TakeBackPostedValues(const MCEnvelope<BRAPIObj>& /*prmEarlierValuesE*/) {}

    // Raises the message as this object's business error: "ZENT ", the prefix
    // with the number, the formatted message and the pending hint.
    [[noreturn]] void ThrowErr(int prmCode, int prmMessageNumber, ...);
    // Raises another object's error as this object's.
    [[noreturn]] void ThrowErr(const BRErrObj& prmError);

    // The pending error hint: set before a class's rules run, appended to the
    // next error raised anywhere, cleared when the hook ends. The rule for
    // every class: nothing is set for the ZQV client (client context 4).
    static void FormatErrorHint(int prmMessageNumber, const char* prmFormatP, ...)
        __attribute__((format(printf, 2, 3)));
    // The hint as a line break, the message's text and the details, in every
    // client context: only for the classes whose hint the ZQV client gets too.
    static void SetPendingErrorHint(int prmMessageNumber, const char* prmDetailsP);
    // The hint as given, without a message's text, in every client context.
    static void SetPendingErrorHintText(const MCString& prmHint);
    static const MCString& GetPendingErrorHint();
    static void ClearPendingErrorHint();

    static MCString GetTableNameFromObjectType(const BRObjectType& prmType);

protected:
    // Which other object of this type holding the code refuses it, by its ID;
    // an empty one lets every other object refuse it.
    using CodeRival = std::function<bool(const SQLNullableLong& prmOtherID)>;
    // Whether another object holds the code, among the session's objects in
    // memory, or in the table; the table is read under the session's lock on
    // (table, code), so that two sessions never both find a new code free.
    bool IsCodeTaken(const char* prmColumnP, const char* prmCodeP, const CodeRival& prmIsRivalF = {})
    {
        return IsCodeHeldByAnother(prmColumnP, prmCodeP, prmIsRivalF)
               || IsCodeTakenInTable(prmColumnP, prmCodeP, prmIsRivalF);
    }
    // Runs the steps; a business error, a database error (code 2) or any
    // other exception they raise is kept in the error object instead, and the
    // answer is false.
    bool KeepsErrorOf(const std::function<void()>& prmStepsF);
    // The same for a business or a database error only: any other exception
    // goes on to the caller.
    bool KeepsRuleOrDatabaseErrorOf(const std::function<void()>& prmStepsF);
    // The record may hold another code now: the session's lookups by code
    // find a held object under the code it holds now.
    void FollowCodeChange();
    // The fields with a column and a value, in map order.
    std::vector<const BRFieldEntry*> ColumnFields();
    // A generic table object keeps the values that its post gave it, for
    // giving up a client's later change before the commit writes them; the
    // values kept before, empty when there were none.
    virtual MCEnvelope<BRAPIObj> KeepPostedValues() { return {}; }
    // The state and work label that the object had: a change given up leaves
    // the one before it waiting for the commit, under the label of its work.
    void ResumeModificationState(int prmState, std::int32_t prmWorkLabel)
    {
        itsModificationState = prmState;
        itsWorkLabel = prmWorkLabel;
    }
    // Where the object keeps what the commit needs besides its columns, as
    // its field map tells: the first memo in map order, the date-time field
    // with a column named ModificationDate; null when it has none. A class
    // that knows these places once for all its objects answers without the map.
    virtual BRMemo* MemoPlace();
    virtual std::time_t* ModificationDatePlace();
    // Each double and quantity field's value, in its place, as the field map
    // tells, for a rule that reads them all; the same answer without the map
    // from a class that knows the places once for all its objects.
    virtual void ForEachNumber(const std::function<void(const double&)>& prmReadF);
    // Posted: a quantity given later is converted in its turn.
    void ResetUnitConversion();
    // The record holds the row's values again: nothing was given.
    void ForgetGivenQty();
    // The field's column as a result column of the select, read into prmValueP.
    static void BindResultColumn(SQLSelectStatement& prmStatement, const BRFieldEntry& prmEntry, void* prmValueP);

private:
    bool IsCodeHeldByAnother(const char* prmColumnP, const char* prmCodeP, const CodeRival& prmIsRivalF);
    bool IsCodeTakenInTable(const char* prmColumnP, const char* prmCodeP, const CodeRival& prmIsRivalF);
    void PrepareGenericPost();
    BRFieldEntry* FindForeignField(const char* prmNameP, bool prmKeepCase);
    bool SetForeignKeyByReference(const char* prmNameP, const char* prmValueP);
    SQLNullableLong FindIDByReference(const BRObjectType& prmType, const char* prmFieldNameP, const MCString& prmValue);
    // Whether rows of the table hold the code: for another object, for this one.
    struct CodeRows {
        bool itsOther = false;
        bool itsOwn = false;
    };
    // Read without a lock, or under the session's lock on (scope, code).
    CodeRows ReadCodeRows(const char* prmColumnP, const char* prmCodeP, const CodeRival& prmIsRivalF);
    CodeRows ReadCodeRowsLocked(const MCString& prmScope, const char* prmColumnP, const char* prmCodeP,
                                const CodeRival& prmIsRivalF);
    CodeRows CodeRowsOf(const std::vector<DBTextRow>& prmRows, const char* prmCodeP, const CodeRival& prmIsRivalF);
    bool IsAnotherWithCode(const SQLNullableLong& prmID, const char* prmTextP, const char* prmCodeP) const;
    [[noreturn]] void ThrowText(int prmCode, const MCString& prmText);

    BRErrObj itsErrObj;
    int itsExistsInDB = 0;
    int itsModificationState = UNCHANGED;
    std::int32_t itsWorkLabel = 0;
    unsigned char itsSetByAPI = 0;
};

#endif
