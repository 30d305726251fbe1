/*
 * Gives objects that live in database tables their common behaviour, driven by the field map:
 * loading, binding, posting, row locks, checks of codes and references, fields behind foreign
 * keys, and errors. Post prepares the object and hands it to the session's object manager, which
 * holds it until the outermost commit, so the checks ask that manager as well as the table.
 * Failures go through itsErrObj: the throwing methods fill it and throw a copy, the KeepsErrorOf
 * methods fill it and answer false. The pending error hint is shared by the whole process and used
 * up by the next ThrowText.
 */
#include "BRDBBaseObj.h"

#include "BRBaseMemIterator.h"
#include "BRBaseObj.h"
#include "BRClientContext.h"
#include "BRFieldCopyEntry.h"
#include "BRLookupStatements.h"
#include "BRMemo.h"
#include "BRObjectMgr.h"
#include "BRObjectTypeRegistry.h"
#include "DBCondition.h"
#include "DBTransaction.h"
#include "DatabaseConnection.h"
#include "FieldValueChange.h"
#include "MCOREclib.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "MessageLib.h"
#include "QtyUnitConversion.h"
#include "SQLBindingBuilders.h"
#include "SQLException.h"
#include "SQLModifyStatement.h"
#include "SQLNullableLong.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
constexpr const char* ERROR_PREFIX = "ZENT ";
constexpr const char* MODIFICATION_DATE_FIELD = "MODIFICATIONDATE";
constexpr const char* DATABASE_ERROR_MARK = "ORA ";
constexpr std::size_t HINT_BUFFER_SIZE = 1024;
constexpr std::size_t CODE_BUFFER_SIZE = 251;

// Belong to the host thread, as every process-wide value of the framework.
MCString thePendingErrorHint;

BRFieldCopyEntry& ForeignFieldCopy()
{
    // One entry serves all foreign lookups, so what FindForeignField returns is good only until
    // the next such lookup overwrites it.
    static BRFieldCopyEntry theCopy;
    return theCopy;
}

// "ParentID.Code" gives "PARENTID"'s spelling as written and "Code".
struct DottedName {
    MCString itsForeignKey;
    MCString itsReferenced;
};

DottedName SplitAtFirstPoint(const char* prmNameP)
{
    const MCString theName(prmNameP);
    const std::uint32_t thePoint = theName.Find('.');
    // Only the first point cuts: "A.B.C" gives "A" and "B.C". A name must contain a point to be
    // split here, which HasPoint tells beforehand.
    return {theName.SubString(0, thePoint), theName.SubString(thePoint + 1)};
}

bool HasPoint(const char* prmNameP)
{
    return prmNameP != nullptr && std::strchr(prmNameP, '.') != nullptr;
}

// Where clauses of one column against a number.
void AppendColumnEqualsNumber(SQLStatement& prmStatement, const char* prmColumnP, std::int32_t prmValue)
{
    SQLAppendText(prmStatement.GetWhereText(), prmColumnP);
    SQLAppendText(prmStatement.GetWhereText(), " = ");
    SQLAppendLong(prmStatement.GetWhereText(), prmValue);
}

// The type of a table: the type named as the table without "M_", else the
// first type registered for the table; null when there is none.
BRObjectType RegisteredTypeOfTable(const char* prmTableNameP)
{
    BRObjectType theType;
    // The name must be longer than the two skipped characters, so that something is left to look
    // up: "M_PART" asks for the type "PART".
    if (prmTableNameP != nullptr && std::strlen(prmTableNameP) > 2)
        theType = GetObjectTypeIDByName(prmTableNameP + 2);
    if (theType.IsNull())
        theType = GetTypeIDByTableName(prmTableNameP);
    return theType;
}

BRObjectType ObjectTypeOfTable(const char* prmTableNameP)
{
    const BRObjectType theType = RegisteredTypeOfTable(prmTableNameP);
    // For callers that need a registered type. Where a table without one is acceptable,
    // RegisteredTypeOfTable is used directly and its null answer handled.
    if (theType.IsNull())
        MCASSERTTEXT("!objectType.IsNull()");
    return theType;
}

// INV_ID is in no row.
bool TableHasRowWith(const char* prmTableNameP, const char* prmColumnP, const SQLNullableLong& prmID,
                     DatabaseConnection* prmSessionP)
{
    return !prmID.IsNull() && BRLookupStatements::HasRowWithID(prmSessionP, prmTableNameP, prmColumnP, prmID.Value());
}

} // namespace

BRDBBaseObj* BRDBBaseObj::Of(const MCEnvelope<BRAPIObj>& prmObjE)
{
    return dynamic_cast<BRDBBaseObj*>(prmObjE.GetPtr());
}

bool BRDBBaseObj::IsMarkedDeleted(const MCEnvelope<BRAPIObj>& prmObjE)
{
    const BRDBBaseObj* theObjP = Of(prmObjE);
    return theObjP != nullptr && theObjP->GetObjectModificationState() == DELETED;
}

bool BRDBBaseObj::Validate()
{
    SetChanged(false);
    return true;
}

void BRDBBaseObj::SetObjectModificationState(int prmState, bool prmForce)
{
    // DELETED is final unless forced: a later load or post, which set their state without force,
    // cannot bring a deleted object back to life.
    if (itsModificationState == DELETED && !prmForce)
        return;
    itsModificationState = prmState;
    // Only a real change takes over the manager's current work label. Going back to UNCHANGED
    // keeps the label of the earlier change.
    if (prmState == UNCHANGED)
        return;
    if (const BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(GetDBConnect()))
        itsWorkLabel = theMgrP->GetWorkLabel();
}

MCString BRDBBaseObj::GetTableNameFromObjectType(const BRObjectType& prmType)
{
    return ::GetTableNameFromObjectType(prmType);
}

MCString BRDBBaseObj::GetIdentityColumnName()
{
    const BRFieldEntry* theEntryP = SearchIdentityField();
    // The name is empty when the object has no identity field, so a where clause may be built from
    // it only for an object that has one.
    return MCString(theEntryP != nullptr ? theEntryP->GetField().GetColumn() : "");
}

// Loading, binding and locking.

bool BRDBBaseObj::LoadByID(const SQLNullableLong& prmID)
{
    // The ID may be this object's own, which the fetch overwrites.
    const std::int32_t theID = prmID.Value();
    if (theID == INV_ID || !IsIDBased())
        return false;
    SQLSelectStatement theSelect(GetDBConnect());
    // The result columns are bound to the object's own buffers, so the fetch writes straight into
    // its fields and no copying step follows.
    MapPAllFields(theSelect, true);
    theSelect.AddTable(GetTableName());
    AppendColumnEqualsNumber(theSelect, GetIdentityColumnName(), theID);
    theSelect.Execute();
    // A missing row throws. The answer false means only that there was nothing to look for: no ID,
    // or an object that is not based on one.
    if (!theSelect.Fetch())
        ThrowErr(BRErrObj::ROW_GONE, MSG_ROW_GONE, GetTableName(), static_cast<long>(theID));
    SetObjectModificationState(UNCHANGED, false);
    SetExistsInDB(true);
    return true;
}

// Loading and writing both take their fields from here, so they cover the same columns. A field
// without a column or without a buffer takes part in neither.
std::vector<const BRFieldEntry*> BRDBBaseObj::ColumnFields()
{
    std::vector<const BRFieldEntry*> theFields;
    for (const BRFieldEntry* theEntryP : GetFieldMap()) {
        if (theEntryP->GetField().HasColumn() && theEntryP->GetLocalValueBufP() != nullptr)
            theFields.push_back(theEntryP);
    }
    return theFields;
}

void BRDBBaseObj::MapPAllFields(SQLSelectStatement& prmStatement, bool)
{
    for (const BRFieldEntry* theEntryP : ColumnFields())
        BindResultColumn(prmStatement, *theEntryP, theEntryP->GetLocalValueBufP());
}

void BRDBBaseObj::BindResultColumn(SQLSelectStatement& prmStatement, const BRFieldEntry& prmEntry, void* prmValueP)
{
    // These are static because their addresses go into the statement, and the fetch comes only
    // after this method has returned.
    static const std::int32_t theZero = 0;
    static const std::uint32_t theUnsignedZero = 0;
    const char* theColumnP = prmEntry.GetField().GetColumn();
    switch (prmEntry.GetType()) {
    case BRField::BR_STRING:
        prmStatement.BindString(theColumnP, static_cast<char*>(prmValueP), prmEntry.GetBufLen());
        break;
    // A BR_BOOL field is bound as a 32-bit integer, so its buffer must be an std::int32_t. With a
    // C++ bool behind it the fetch would write past the variable. BindColumns relies on the same
    // layout.
    case BRField::BR_INT:
    case BRField::BR_BOOL:
        prmStatement.BindInt(theColumnP, static_cast<std::int32_t*>(prmValueP), &theZero);
        break;
    case BRField::BR_ID:
        prmStatement.BindNullableLong(theColumnP, static_cast<SQLNullableLong*>(prmValueP));
        break;
    case BRField::BR_MEMO:
        // The note's text is read only when somebody asks for it.
        prmStatement.BindNullableLong(theColumnP, &static_cast<BRMemo*>(prmValueP)->NoteIDColumn());
        break;
    case BRField::BR_ULONG:
        prmStatement.BindULong(theColumnP, static_cast<std::uint32_t*>(prmValueP), &theUnsignedZero);
        break;
    case BRField::BR_DOUBLE:
    case BRField::BR_QTY:
        prmStatement.BindDoubleDefault(theColumnP, static_cast<double*>(prmValueP), 0.0);
        break;
    case BRField::BR_DATETIME:
        prmStatement.BindTime(theColumnP, static_cast<std::time_t*>(prmValueP));
        break;
    case BRField::BR_NULLABLELONG:
        prmStatement.BindNullableInt(theColumnP, static_cast<SQLIntWithIndicator*>(prmValueP));
        break;
    default:
        // A type without a case, such as BR_VECTOR, must not have both a column and a buffer, or
        // it ends here. A new column type needs a case in this switch and in the one of
        // BindColumns, with the same buffer type in both.
        MCDEFAULTASSERT();
        break;
    }
}

// Binds the fields for an insert or an update and, for an update of an object with an identity,
// adds the where clause that limits it to the object's own row.
void BRDBBaseObj::BindColumns(SQLModifyStatement& prmStatement)
{
    for (const BRFieldEntry* theEntryP : ColumnFields()) {
        const char* theColumnP = theEntryP->GetField().GetColumn();
        void* theValueP = theEntryP->GetLocalValueBufP();
        switch (theEntryP->GetType()) {
        case BRField::BR_STRING:
            prmStatement.BindString(theColumnP, static_cast<char*>(theValueP), theEntryP->GetBufLen());
            break;
        case BRField::BR_INT:
        case BRField::BR_BOOL:
            prmStatement.BindInt(theColumnP, static_cast<std::int32_t*>(theValueP));
            break;
        case BRField::BR_ID:
            prmStatement.BindNullableLong(theColumnP, static_cast<SQLNullableLong*>(theValueP));
            break;
        case BRField::BR_MEMO:
            prmStatement.BindNullableLong(theColumnP, &static_cast<BRMemo*>(theValueP)->NoteIDColumn());
            break;
        case BRField::BR_ULONG:
            prmStatement.BindULong(theColumnP, static_cast<std::uint32_t*>(theValueP));
            break;
        case BRField::BR_DOUBLE:
        case BRField::BR_QTY:
            prmStatement.BindDouble(theColumnP, static_cast<double*>(theValueP));
            break;
        case BRField::BR_DATETIME:
            prmStatement.BindTime(theColumnP, static_cast<std::time_t*>(theValueP));
            break;
        case BRField::BR_NULLABLELONG:
            prmStatement.BindNullableInt(theColumnP, static_cast<SQLIntWithIndicator*>(theValueP));
            break;
        default:
            MCDEFAULTASSERT();
            break;
        }
    }
    // An insert has no where clause. An object that is no BRBaseObj gets none here either: its
    // update is limited by the condition handed to PostUpdate.
    if (prmStatement.IsInsert() || !IsKindOfBRBaseObj())
        return;
    BRFieldEntry* theIdentityP = SearchIdentityField();
    if (theIdentityP == nullptr || theIdentityP->GetLocalValueBufP() == nullptr)
        return;
    // The buffer is cast to SQLNullableLong below, which is right only for a BR_ID field.
    MCASSERT(theIdentityP->GetType() == BRField::BR_ID);
    SQLAppendText(prmStatement.GetWhereText(), theIdentityP->GetField().GetColumn());
    SQLAppendText(prmStatement.GetWhereText(), " = ");
    // The ID is bound instead of written as a number, as LoadByID does it, so the text of the
    // where clause is the same for all objects of a table.
    SQLAppendBoundNullableLong(prmStatement.GetWhereText(),
                               static_cast<SQLNullableLong*>(theIdentityP->GetLocalValueBufP()));
}

void BRDBBaseObj::StampModificationDate()
{
    std::time_t* theDateP = ModificationDatePlace();
    // A class without a modification date field is simply not stamped.
    if (theDateP == nullptr)
        return;
    const MCDateTime theDate = DBTransaction::TransactionDate(GetDBConnect());
    if (theDate.Value() == 0)
        MCASSERTTEXT("DBTransaction::TransactionDate(GetDBConnect()).Value() != 0");
    *theDateP = theDate.Value();
}

BRDBBaseObj::BeforeWrite BRDBBaseObj::StateBeforeWrite()
{
    const std::time_t* theDateP = ModificationDatePlace();
    // Together these are what a write changes in the object besides its row. A date of 0 also
    // stands for an object without such a field; ResumeBeforeWrite then finds no place for it and
    // skips it.
    return {ExistsInDB(), itsModificationState, itsWorkLabel, theDateP != nullptr ? *theDateP : 0};
}

void BRDBBaseObj::ResumeBeforeWrite(const BeforeWrite& prmBefore)
{
    SetExistsInDB(prmBefore.itsExistedInDB);
    // SetObjectModificationState would not do here: without force it refuses to leave DELETED, and
    // it would replace the kept work label by the manager's current one.
    ResumeModificationState(prmBefore.itsState, prmBefore.itsWorkLabel);
    if (std::time_t* theDateP = ModificationDatePlace())
        *theDateP = prmBefore.itsModificationDate;
}

std::time_t* BRDBBaseObj::ModificationDatePlace()
{
    for (const BRFieldEntry* theEntryP : ColumnFields()) {
        // The type is tested because the buffer is cast to std::time_t. A field with the right
        // name but another type is passed over.
        if (theEntryP->GetType() == BRField::BR_DATETIME
            && MCString(theEntryP->GetField().GetName()).IsEqual(MODIFICATION_DATE_FIELD, true))
            return static_cast<std::time_t*>(theEntryP->GetLocalValueBufP());
    }
    return nullptr;
}

// Walks the whole field map, not ColumnFields, so numbers that are stored in no column are passed
// as well. The callback gets a reference to the field's own buffer, not to a copy, so it must not
// be kept beyond the object's life.
void BRDBBaseObj::ForEachNumber(const std::function<void(const double&)>& prmReadF)
{
    for (const BRFieldEntry* theEntryP : GetFieldMap()) {
        if ((theEntryP->GetType() == BRField::BR_DOUBLE || theEntryP->GetType() == BRField::BR_QTY)
            && theEntryP->GetLocalValueBufP() != nullptr)
            prmReadF(*static_cast<const double*>(theEntryP->GetLocalValueBufP()));
    }
}

void BRDBBaseObj::SaveMemoField()
{
    if (BRMemo* theMemoP = MemoPlace())
        theMemoP->Save(GetDBConnect());
}

BRMemo* BRDBBaseObj::MemoPlace()
{
    // The search ends at the first memo field, so SaveMemoField writes one memo for each object.
    for (const BRFieldEntry* theEntryP : GetFieldMap()) {
        if (theEntryP->GetType() == BRField::BR_MEMO && theEntryP->GetLocalValueBufP() != nullptr)
            return static_cast<BRMemo*>(theEntryP->GetLocalValueBufP());
    }
    return nullptr;
}

bool BRDBBaseObj::Post()
{
    MCTRACE("BRDBBaseObj::Post");
    // The caller must already hold the object in an envelope: the temporary ones made from here on
    // would otherwise be its only holders.
    MCASSERT(GetUsageCount() >= 1);
    PrepareGenericPost();
    const bool thePosted = BRBaseObj::GetCacheMgr(GetDBConnect())->PostObject(MCEnvelope<BRAPIObj>(this));
    // The conversion starts afresh for the next change once the manager has taken the object. When
    // PostObject throws, this line is not reached and the conversion keeps its state.
    ResetUnitConversion();
    return thePosted;
}

bool BRDBBaseObj::PostUpdate(const DBCondition& prmCondition)
{
    MCTRACE("BRDBBaseObj::PostUpdate");
    // An object with an identity is written by Post. This way is for objects whose rows are chosen
    // by the condition, which may match many of them.
    if (IsKindOfBRBaseObj())
        MCASSERTTEXT("!IsKindOfBRBaseObj()");
    PrepareGenericPost();
    const bool thePosted =
        BRBaseObj::GetCacheMgr(GetDBConnect())->UpdateObjects(MCEnvelope<BRAPIObj>(this), prmCondition);
    ResetUnitConversion();
    return thePosted;
}

// Shared first half of Post and PostUpdate: keeps the values of an earlier post, marks the object
// as modified and locks its row before the manager gets it.
void BRDBBaseObj::PrepareGenericPost()
{
    SetModifiedFlag(false);
    const MCEnvelope<BRAPIObj> theEarlierValuesE = KeepPostedValues();
    DBTransaction* theScopeP = DBTransaction::FindInnermost(GetDBConnect());
    // Both are needed: earlier values exist only for an object posted before, and without an open
    // transaction there is no scope to register them with. The innermost scope gets them, not the
    // outermost.
    if (theScopeP != nullptr && !theEarlierValuesE.IsNull())
        theScopeP->AddRepostedObject(MCEnvelope<BRAPIObj>(this), theEarlierValuesE);
    SetObjectModificationState(MODIFIED, false);
    // The row is locked at the post, not only when it is written at the commit, so a conflict with
    // another session shows up early. A ZQV client takes no such lock.
    if (!BRClientContext::IsZQVClient())
        LockObject();
}

void BRDBBaseObj::LockObject()
{
    // Without an ID there is no row to lock, and an object already locked needs no second select.
    if (IsLocked() || GetID().IsNull())
        return;
    // On the object's own session: the lock must belong to the transaction
    // that writes the row.
    const MCString theIdentityColumn = GetIdentityColumnName();
    SQLNullableLong theID;
    SQLSelectStatement theSelect(GetDBConnect());
    // The select is run for its lock alone. theID just receives the column and is not used
    // afterwards.
    theSelect.BindNullableLong(theIdentityColumn, &theID);
    theSelect.AddTable(GetTableName());
    AppendColumnEqualsNumber(theSelect, theIdentityColumn, GetID().Value());
    theSelect.SetForUpdate();
    // Without waiting, a row that another session has locked is reported as an error at once.
    // SetLocked comes after Execute, so a failed attempt does not mark the object as locked.
    theSelect.SetNoWait(true);
    theSelect.Execute();
    SetLocked();
}

// Checks of business rules.

void BRDBBaseObj::ValidateCode(const char* prmColumnP, char* prmCodeP, bool prmCheckUnique, bool prmMandatory)
{
    // The caller's buffer is edited in place, and the order counts: the mandatory check sees the
    // text as mcstrcab leaves it, and the upper case is set before the search for other holders,
    // which compares exactly.
    if (prmCodeP != nullptr)
        mcstrcab(prmCodeP);
    if (prmMandatory && (prmCodeP == nullptr || prmCodeP[0] == '\0'))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CODE_MANDATORY);
    if (prmCodeP == nullptr)
        return;
    const bool theZQVClient = BRClientContext::IsZQVClient();
    // A ZQV client refuses only the single quote; all others refuse double quotes and commas too.
    // The code "A,B" passes in the first case and fails in the second.
    if (std::strpbrk(prmCodeP, theZQVClient ? "'" : "\"',") != nullptr)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CODE_BAD_CHARACTER);
    // Codes that must be unique are kept in upper case, so "ab1" and "AB1" count as the same code.
    // A code without that check keeps its case, except for a ZQV client.
    if (prmCheckUnique || theZQVClient)
        MCStrUpper(prmCodeP);
    // The buffer was changed directly and not through SetBRFieldValue, so the manager has to be
    // told here, before it is searched for other holders of the code.
    FollowCodeChange();
    if (prmCheckUnique && !theZQVClient
        && IsCodeTaken(prmColumnP, prmCodeP))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CODE_NOT_UNIQUE);
}

bool BRDBBaseObj::IsAnotherWithCode(const SQLNullableLong& prmID, const char* prmTextP, const char* prmCodeP) const
{
    // The text is compared once more, so a search that matched more loosely does no harm. The
    // object's own ID is left out, as an object is no rival to itself.
    return std::strcmp(prmTextP, prmCodeP) == 0 && !(prmID == GetID());
}

// Objects saved in the session's open transaction have no row before the
// outermost commit: the object manager holds them until then.
bool BRDBBaseObj::IsCodeHeldByAnother(const char* prmColumnP, const char* prmCodeP, const CodeRival& prmIsRivalF)
{
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(GetDBConnect());
    if (theMgrP == nullptr)
        return false;
    DBCondition theCondition{MCString(prmColumnP)};
    theCondition.EqualString(prmCodeP);
    std::vector<MCEnvelope<BRAPIObj>> theHeldV;
    theMgrP->GetObjects(theHeldV, GetObjectType(), theCondition);
    return std::any_of(theHeldV.begin(), theHeldV.end(), [&](const MCEnvelope<BRAPIObj>& prmObjE) {
        char theCode[CODE_BUFFER_SIZE] = {};
        prmObjE->GetBRFieldValue(GetCodeColumnName(), theCode, sizeof(theCode));
        // Without a filter every other holder counts as a rival; with one, only those it accepts.
        return IsAnotherWithCode(prmObjE->GetID(), theCode, prmCodeP) && (!prmIsRivalF || prmIsRivalF(prmObjE->GetID()));
    });
}

// Two sessions that check one new code at once would both find it free: a
// code that no row holds for this object yet is read only under a lock on it,
// held until the session's outermost transaction ends (an inner roll-back
// keeps the objects in memory that will write the code), so the second
// session waits and then sees the first one's committed row, or gets the lock
// error after the lock time-out.
bool BRDBBaseObj::IsCodeTakenInTable(const char* prmColumnP, const char* prmCodeP, const CodeRival& prmIsRivalF)
{
    MCString theScope = MCString(GetTableName()) + "." + StripTablePrefix(MCString(prmColumnP));
    // The scope names the lock, so all sessions must arrive at the same text for one column or
    // their locks would not meet. Upper case makes "m_part" and "M_PART" one scope.
    theScope.ToUpper();
    // A new object has no row that could show the code as its own, so the unlocked read is left
    // out.
    if (!ExistsInDB())
        return ReadCodeRowsLocked(theScope, prmColumnP, prmCodeP, prmIsRivalF).itsOther;
    const CodeRows theRows = ReadCodeRows(prmColumnP, prmCodeP, prmIsRivalF);
    // An object that keeps its code is settled without a lock: object 7 checks "AB1", row 7 holds
    // "AB1", and itsOwn is set. If it now has "CD2" and no row holds that, neither flag is set and
    // the read is repeated under the lock.
    if (theRows.itsOther || theRows.itsOwn)
        return theRows.itsOther;
    return ReadCodeRowsLocked(theScope, prmColumnP, prmCodeP, prmIsRivalF).itsOther;
}

BRDBBaseObj::CodeRows BRDBBaseObj::ReadCodeRows(const char* prmColumnP, const char* prmCodeP,
                                                const CodeRival& prmIsRivalF)
{
    return CodeRowsOf(
        BRLookupStatements::RowsWithText(GetDBConnect(), GetTableName(), GetIdentityColumnName(), prmColumnP, prmCodeP),
        prmCodeP, prmIsRivalF);
}

BRDBBaseObj::CodeRows BRDBBaseObj::ReadCodeRowsLocked(const MCString& prmScope, const char* prmColumnP,
                                                      const char* prmCodeP, const CodeRival& prmIsRivalF)
{
    return CodeRowsOf(BRLookupStatements::RowsWithTextLocked(GetDBConnect(), prmScope, GetTableName(),
                                                             GetIdentityColumnName(), prmColumnP, prmCodeP),
                      prmCodeP, prmIsRivalF);
}

// A row whose object the session holds to be written before the others in
// the save gives its stored code up: the held object has another code now,
// or the search of held objects found it with this one.
BRDBBaseObj::CodeRows BRDBBaseObj::CodeRowsOf(const std::vector<DBTextRow>& prmRows, const char* prmCodeP,
                                              const CodeRival& prmIsRivalF)
{
    CodeRows theRows;
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(GetDBConnect());
    for (const DBTextRow& theRow : prmRows) {
        const MCEnvelope<BRAPIObj> theHeldE =
            theMgrP != nullptr ? theMgrP->FindObject(GetObjectType(), theRow.itsID.Value()) : MCEnvelope<BRAPIObj>();
        const auto* theHeldP = theHeldE.IsNull() ? nullptr : dynamic_cast<const BRBaseObj*>(theHeldE.GetPtr());
        if (theHeldP != nullptr && theHeldP->GetSpecialBehavior() == BRObjectMgr_UPDATE_BEFORE_DELETE)
            continue;
        // Once a rival is found the filter is not asked again, as the first true operand ends the
        // expression.
        if (IsAnotherWithCode(theRow.itsID, theRow.itsText.c_str(), prmCodeP))
            theRows.itsOther = theRows.itsOther || !prmIsRivalF || prmIsRivalF(theRow.itsID);
        else if (theRow.itsText == prmCodeP)
            theRows.itsOwn = true;
    }
    return theRows;
}

// The table must belong to a registered type.
bool BRDBBaseObj::IDExist(const char* prmTableNameP, const char* prmColumnP, const SQLNullableLong& prmID,
                          DatabaseConnection* prmSessionP)
{
    // The type is looked up before the ID is tested, so a table without a registered type is
    // noticed even when the ID is null.
    const BRObjectType theType = ObjectTypeOfTable(prmTableNameP);
    if (prmID.IsNull())
        return false;
    // An object saved inside the session's open transaction has no row before
    // the outermost commit: the object manager holds it until then.
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(prmSessionP);
    if (theMgrP != nullptr && !theMgrP->FindObject(theType, prmID.Value()).IsNull())
        return true;
    return TableHasRowWith(prmTableNameP, prmColumnP, prmID, prmSessionP);
}

bool BRDBBaseObj::IDExist(const char* prmTableNameP, const char* prmColumnP, const SQLNullableLong& prmID)
{
    return IDExist(prmTableNameP, prmColumnP, prmID, GetDBConnect());
}

// A referencing table may belong to a type that is not built yet: its rows
// still hold references, and no object of it can be held in memory.
bool BRDBBaseObj::FkIDExist(const char* prmTableNameP, const char* prmColumnP, const SQLNullableLong& prmID,
                            DatabaseConnection* prmSessionP)
{
    if (prmID.IsNull())
        return false;
    const BRObjectType theType = RegisteredTypeOfTable(prmTableNameP);
    if (theType.IsNull())
        return TableHasRowWith(prmTableNameP, prmColumnP, prmID, prmSessionP);
    // Every object that refers to the ID counts, as the session sees it: a new
    // one of the open transaction counts, one deleted in it does not, whatever
    // else refers to the ID. The first one found is enough.
    BRBaseMemIterator theReferences(theType, prmSessionP);
    theReferences.SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
    theReferences.itsCondition = DBCondition(MCString(prmColumnP));
    theReferences.itsCondition.EqualID(prmID);
    // One step of the iterator is enough, since only the existence of a reference matters and not
    // their number.
    return theReferences.Next();
}

bool BRDBBaseObj::FkIDExist(const char* prmTableNameP, const char* prmColumnP, const SQLNullableLong& prmID)
{
    return FkIDExist(prmTableNameP, prmColumnP, prmID, GetDBConnect());
}

// Fields behind foreign keys.

BRFieldEntry* BRDBBaseObj::FindField(const char* prmNameP, bool prmFollowForeign, bool prmKeepCase)
{
    // A name without a point, or a caller that does not want keys followed, gets the plain lookup
    // in this object's own fields.
    if (!prmFollowForeign || !HasPoint(prmNameP))
        return BRAPIObj::FindField(prmNameP, prmFollowForeign, prmKeepCase);
    return FindForeignField(prmNameP, prmKeepCase);
}

BRFieldEntry* BRDBBaseObj::FindForeignField(const char* prmNameP, bool prmKeepCase)
{
    const DottedName theName = SplitAtFirstPoint(prmNameP);
    const BRFieldEntry* theKeyP = BRAPIObj::FindField(theName.itsForeignKey, false, false);
    // The buffer of the key is read as an SQLNullableLong next, so a field of another type must be
    // turned away first.
    if (theKeyP == nullptr || !theKeyP->HasFlag(BRFieldEntry::FOREIGN_KEY) || theKeyP->GetType() != BRField::BR_ID)
        return nullptr;
    // The referenced object as the session holds it: one created or changed in
    // the open transaction is read before its row is written.
    const auto& theID = *static_cast<const SQLNullableLong*>(theKeyP->GetLocalValueBufP());
    BRObjectMgr* theMgrP = GetSession() != nullptr ? BRBaseObj::GetCacheMgr(GetSession()) : nullptr;
    // Without a manager a new object of the foreign type is built instead. It describes the field
    // by type and flags but holds no stored value.
    const MCEnvelope<BRAPIObj> theReferencedE = theMgrP != nullptr
                                                    ? theMgrP->LoadObject(theKeyP->GetFkObjectType(), theID, false, true)
                                                    : ConstructNewObject(theKeyP->GetFkObjectType(), GetSession());
    auto* theReferencedP = dynamic_cast<BRDBBaseObj*>(theReferencedE.GetPtr());
    if (theReferencedP == nullptr) {
        MCDEFAULTASSERT();
        return nullptr;
    }
    // The false ends the walk after one key: for "A.B.C" the referenced object is asked for a
    // field named "B.C", and B is not followed.
    const BRFieldEntry* theFieldP = theReferencedP->FindField(theName.itsReferenced, false, prmKeepCase);
    if (theFieldP == nullptr)
        return nullptr;
    // A field behind a key may be written only when it carries the name of the code column and the
    // key itself is writable. Writing it then chooses another object by its code; the referenced
    // object is not altered.
    const bool theReadOnly = MCStrICmp(theFieldP->GetName(), GetCodeColumnName()) != 0
                             || theKeyP->HasFlag(BRFieldEntry::READ_ONLY);
    // The flag is added to a copy, so the referenced object's own entry stays as it is.
    ForeignFieldCopy().CopyFrom(*theFieldP, theReadOnly ? BRFieldEntry::READ_ONLY : 0u);
    return &ForeignFieldCopy();
}

bool BRDBBaseObj::SetBRFieldValue(const char* prmNameP, const void* prmValueP)
{
    if (!HasPoint(prmNameP))
        return BRAPIObj::SetBRFieldValue(prmNameP, prmValueP);
    // A dotted name changes the foreign key and not the field it names. The value must then be
    // zero-terminated text, whatever the type of the key.
    return SetForeignKeyByReference(prmNameP, static_cast<const char*>(prmValueP));
}

bool BRDBBaseObj::SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP)
{
    QtyUnitConversion* const theConversionP = UnitConversion();
    const bool theIsQtyOrUnit = theConversionP != nullptr && theConversionP->Holds(prmEntry.GetLocalValueBufP());
    // The comparison must come before the write; afterwards the field already holds the new value
    // and would never differ.
    const bool theDiffers = theIsQtyOrUnit && FieldValueChange::Differs(prmEntry, prmValueP);
    if (!BRAPIObj::SetBRFieldValue(prmEntry, prmValueP))
        return false;
    // The conversion hears of the value only once the write has been accepted, and also when the
    // value is the same as before, with false.
    if (theIsQtyOrUnit)
        theConversionP->Given(theDiffers);
    // Without this the manager would go on finding the object under its old code. The name is
    // compared without regard to case.
    if (prmEntry.GetType() == BRField::BR_STRING && MCStrICmp(prmEntry.GetName(), GetCodeColumnName()) == 0)
        FollowCodeChange();
    return true;
}

void BRDBBaseObj::ResetUnitConversion()
{
    if (QtyUnitConversion* const theConversionP = UnitConversion())
        theConversionP->Reset();
}

void BRDBBaseObj::ForgetGivenQty()
{
    if (QtyUnitConversion* const theConversionP = UnitConversion())
        theConversionP->ForgetGiven();
}

void BRDBBaseObj::FollowCodeChange()
{
    if (GetSession() == nullptr || !IsKindOfBRBaseObj())
        return;
    if (BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(GetSession()))
        theMgrP->RefreshCode(*this);
}

bool BRDBBaseObj::SetForeignKeyByReference(const char* prmNameP, const char* prmValueP)
{
    const DottedName theName = SplitAtFirstPoint(prmNameP);
    BRFieldEntry* theKeyP = BRAPIObj::FindField(theName.itsForeignKey, false, false);
    if (theKeyP == nullptr || theKeyP->HasFlag(BRFieldEntry::READ_ONLY | BRFieldEntry::IDENTITY))
        return false;
    // This lookup shows that the name leads through a foreign key to an existing field. As
    // FindForeignField marks everything but a writable code as read-only, only codes get past the
    // next test.
    const BRFieldEntry* theWholeP = FindField(prmNameP, true, false);
    if (theWholeP == nullptr || theWholeP->HasFlag(BRFieldEntry::READ_ONLY))
        return false;
    const BRObjectType theForeignType = theKeyP->GetFkObjectType();
    MCASSERT(!theForeignType.IsNull());
    // An empty text clears the reference: the key is set to INV_ID without any search.
    if (prmValueP == nullptr || prmValueP[0] == '\0') {
        const SQLNullableLong theNone(INV_ID);
        return BRAPIObj::SetBRFieldValue(*theKeyP, &theNone);
    }
    MCString theValue(prmValueP);
    // ValidateCode keeps unique codes in upper case, so the user may type "ab1" and still find
    // "AB1".
    theValue.ToUpper();
    // A code that is not found is thrown and caught right here, so it ends in the same message as
    // a failed database search. The caller sees no exception, only false and the text in
    // itsErrObj.
    try {
        const SQLNullableLong theID = FindIDByReference(theForeignType, theName.itsReferenced, theValue);
        if (theID.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        return BRAPIObj::SetBRFieldValue(*theKeyP, &theID);
    } catch (const BRErrObj&) {
    } catch (const SQLException&) {
    } catch (const MCException&) {
    }
    const BRObjectTypeEntry* theTypeP = FindObjectTypeEntry(theForeignType);
    itsErrObj.Format(MSG_FOREIGN_CODE_NOT_FOUND, theTypeP != nullptr ? theTypeP->itsName : "",
                     theName.itsReferenced.CStr(), theValue.CStr());
    return false;
}

// Vectors.

void BRDBBaseObj::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRDBBaseObj::OnReadVector");
    const BRFieldEntry* theEntryP = FindField(prmVectorNameP, false, true);
    // Elements refer to this object by its ID, so without one there can be none to read.
    if (theEntryP == nullptr || theEntryP->GetType() != BRField::BR_VECTOR || GetID().IsNull())
        return;
    const BRField& theField = theEntryP->GetField();
    auto* theListP = static_cast<BRVectorMgrBase*>(theEntryP->GetLocalValueBufP());
    if (theField.GetElementsBy().Length() == 0 || theListP == nullptr)
        return;
    BRBaseMemIterator theElements(GetObjectTypeIDByName(theField.GetLinkedTypeName()), GetDBConnect());
    // GetElementsBy names the column in which each element holds the ID of its owner. With owner
    // 12 the vector receives the objects of the linked type that have 12 there.
    theElements.itsCondition = DBCondition(theField.GetElementsBy()).EqualID(GetID());
    while (theElements.Next())
        theListP->AppendLoadedElement(*theElements);
}

// The first object of the type whose field holds the value, as the session
// sees them: objects in memory first, then rows.
SQLNullableLong BRDBBaseObj::FindIDByReference(const BRObjectType& prmType, const char* prmFieldNameP,
                                               const MCString& prmValue)
{
    // This object is built only to be asked for its table, its identity column and the column
    // behind the field name; it is never loaded.
    MCEnvelope<BRAPIObj> theWorkE = ConstructNewObject(prmType, GetSession());
    auto* theWorkP = dynamic_cast<BRDBBaseObj*>(theWorkE.GetPtr());
    const BRFieldEntry* theFieldP = theWorkP == nullptr ? nullptr : theWorkP->FindField(prmFieldNameP, false, false);
    // Only a text field can hold a text.
    if (theFieldP == nullptr || !theFieldP->GetField().HasColumn() || theFieldP->GetType() != BRField::BR_STRING)
        return SQLNullableLong(INV_ID);
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(GetDBConnect());
    MCASSERT(theMgrP != nullptr);
    const MCString theColumn(theFieldP->GetField().GetColumn());
    DBCondition theCondition{theColumn};
    theCondition.EqualString(prmValue);
    std::vector<MCEnvelope<BRAPIObj>> theHeldV;
    theMgrP->GetObjects(theHeldV, prmType, theCondition);
    // A row counts as its object now is in memory, when the session holds it.
    for (const BRLookupStatements::TextRow& theRow : BRLookupStatements::RowsWithText(
             GetDBConnect(), theWorkP->GetTableName(), theWorkP->GetIdentityColumnName(), theColumn, prmValue.CStr())) {
        // A row deleted in the open transaction is still in the table until the commit, so it is
        // passed over.
        if (theMgrP->IsObjectDeleted(prmType, theRow.itsID.Value()))
            continue;
        const MCEnvelope<BRAPIObj> theHeldE = theMgrP->FindObject(prmType, theRow.itsID.Value());
        // The object in memory outweighs its row: if row 5 reads "AB1" but the held object 5 now
        // has "CD2", a search for "AB1" does not answer 5. Only a row without a held object is
        // judged by its own text.
        if (theHeldE.IsNull() ? theRow.itsText == prmValue.CStr() : theCondition.Matches(theHeldE))
            return theRow.itsID;
    }
    // Held objects decide only when no row did. That covers new objects without a row and objects
    // whose row still has another code.
    if (theHeldV.empty())
        return SQLNullableLong(INV_ID);
    const SQLNullableLong theID = theHeldV.front()->GetID();
    if (theID.IsNull())
        MCASSERTTEXT("(*itr)->GetID() != INV_ID");
    return theID;
}

// Business errors.

void BRDBBaseObj::ThrowErr(int prmCode, int prmMessageNumber, ...)
{
    MessageLib* theLibraryP = MessageLib::GetDefault();
    if (theLibraryP == nullptr)
        MCASSERTTEXT("DefaultMsgFileP!=0");
    va_list theArgs;
    va_start(theArgs, prmMessageNumber);
    MCString theText(ERROR_PREFIX);
    if (theLibraryP != nullptr)
        theText += theLibraryP->FormatMessageWithPrefix(MSG_ERROR_PREFIX, prmMessageNumber, theArgs);
    // The argument list must be ended here, because ThrowText does not return.
    va_end(theArgs);
    ThrowText(prmCode, theText);
}

void BRDBBaseObj::ThrowText(int prmCode, const MCString& prmText)
{
    MCString theText = prmText;
    // A hint is meant for one error. It is cleared as soon as it is added, so the next error does
    // not carry it again.
    if (thePendingErrorHint.Length() > 0) {
        theText += "\n";
        theText += thePendingErrorHint;
        thePendingErrorHint = "";
    }
    itsErrObj.SetText(theText);
    itsErrObj.SetCode(prmCode);
    itsErrObj.BuildDetails();
    // A copy is thrown, so the object keeps the error in itsErrObj for callers that read it there
    // after the catch.
    throw BRErrObj(itsErrObj);
}

void BRDBBaseObj::ThrowErr(const BRErrObj& prmError)
{
    itsErrObj = prmError;
    itsErrObj.BuildDetails();
    const MCString theText(itsErrObj.GetText());
    // A text that already has one of the marks gets no further prefix, so an error passed on
    // through several objects shows it once: "Code missing" becomes "ZENT Code missing" and stays
    // so. Unlike ThrowText, this method does not add the pending hint.
    if (theText.Find(DATABASE_ERROR_MARK) == MCNPOS && theText.Find(ERROR_PREFIX) == MCNPOS)
        itsErrObj.SetText(MCString(ERROR_PREFIX) + theText);
    throw BRErrObj(itsErrObj);
}

void BRDBBaseObj::FormatErrorHint(int prmMessageNumber, const char* prmFormatP, ...)
{
    if (BRClientContext::IsZQVClient())
        return;
    char theDetails[HINT_BUFFER_SIZE];
    va_list theArgs;
    va_start(theArgs, prmFormatP);
    // The buffer takes 1023 characters and the closing zero; longer details are cut off there.
    std::vsnprintf(theDetails, sizeof(theDetails), prmFormatP, theArgs);
    va_end(theArgs);
    SetPendingErrorHint(prmMessageNumber, theDetails);
}

void BRDBBaseObj::SetPendingErrorHint(int prmMessageNumber, const char* prmDetailsP)
{
    // A new hint replaces an older one that no error has used. Its leading line break and the one
    // ThrowText adds leave an empty line between the error and the hint.
    thePendingErrorHint = "\n";
    thePendingErrorHint += MessageLib::DefaultText(prmMessageNumber);
    thePendingErrorHint += prmDetailsP;
}

void BRDBBaseObj::SetPendingErrorHintText(const MCString& prmHint)
{
    // The text is taken as given, without a line break or message in front, so a hint read with
    // GetPendingErrorHint can be put back unchanged.
    thePendingErrorHint = prmHint;
}

const MCString& BRDBBaseObj::GetPendingErrorHint()
{
    return thePendingErrorHint;
}

void BRDBBaseObj::ClearPendingErrorHint()
{
    thePendingErrorHint = "";
}

bool BRDBBaseObj::KeepsErrorOf(const std::function<void()>& prmStepsF)
{
    try {
        // Business and database errors are caught inside, where their own texts and codes are
        // still known. Only other standard exceptions arrive in the handler below, and what() is
        // all they can give.
        return KeepsRuleOrDatabaseErrorOf(prmStepsF);
    } catch (const std::exception& prmError) {
        itsErrObj.SetText(prmError.what());
        // An error that is no business error gets the code ROW_GONE, the same one LoadByID uses
        // for a missing row.
        itsErrObj.SetCode(BRErrObj::ROW_GONE);
    }
    return false;
}

bool BRDBBaseObj::KeepsRuleOrDatabaseErrorOf(const std::function<void()>& prmStepsF)
{
    try {
        prmStepsF();
        // Success does not clear itsErrObj, which may still hold an older error, so it should be
        // read only after false.
        return true;
    } catch (const BRErrObj& prmError) {
        itsErrObj = prmError;
    } catch (const SQLException& prmError) {
        itsErrObj.SetText(prmError.GetText());
        itsErrObj.SetDetails(prmError.GetExtraText());
        // The details of the database error are kept apart from its text. Other kinds of
        // exceptions leave this method uncaught.
        itsErrObj.SetCode(BRErrObj::ROW_GONE);
    }
    return false;
}
