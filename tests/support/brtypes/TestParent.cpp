/*
 * Implements a parent type that takes its children and its note through load, save and delete. A
 * load binds the note's ID as well, and AfterReload hands it to itsNote; OnReadVector reads the
 * children. On a save, BeforePost stamps the record and AfterPost deletes removed children and
 * posts changed ones. BeforeDelete takes the live children and the note away.
 */
#include "TestParent.h"

#include "BRObjectMgr.h"
#include "BRObjectTypeRegistrar.h"
#include "DBTransaction.h"
#include "DatabaseConnection.h"
#include "MCOREclib.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "TestDependants.h"

#include <vector>

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<TestParent>();
} // namespace

// The NO_COLUMN entries point to members of the object, not of the record. DatabaseDuplicate
// copies the record alone, so Counter, DueDay, InternalMark and Children do not reach the copy.
const BRColumns<TestParent> TestParent::COLUMNS = {
    {"ParentID", &TestParentRecord::ParentID, "PARENTID", IDENTITY},
    {"Code", &TestParentRecord::Code, "CODE", MANDATORY},
    {"Description", &TestParentRecord::Description, "DESCRIPTION",
     Default("none") | FieldNote("What the parent is for")},
    {"Priority", &TestParentRecord::Priority, "PRIORITY", Default(5)},
    {"Counter", &TestParent::itsCounter, NO_COLUMN, LONG},
    {"Capacity", &TestParentRecord::Capacity, "CAPACITY"},
    {"Rate", &TestParentRecord::Rate, "RATE", Default(1.0)},
    {"Qty", &TestParentRecord::Qty, "QTY", QTY},
    {"DueDay", &TestParent::itsDueDay, NO_COLUMN, DATE},
    {"StartDate", &TestParentRecord::StartDate, "STARTDATE"},
    {"Active", &TestParentRecord::Active, "ACTIVE", BOOL | Default(1)},
    {"Batch", &TestParentRecord::Batch, "BATCH"},
    {"LabelType", &TestParentRecord::LabelType, "LABELTYPE", VALUE_LIST},
    {"CreatedBy", &TestParentRecord::CreatedBy, "CREATEDBY", READ_ONLY},
    {"InternalMark", &TestParent::itsInternalMark, NO_COLUMN, HIDDEN},
    {"CreationDate", &TestParentRecord::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &TestParentRecord::ModificationDate, "MODIFICATIONDATE", READ_ONLY},
    {"Children", &TestParent::itsChildren, NO_COLUMN},
    {"Note", &TestParent::itsNote, "NOTEID", Default(0) | WITHOUT_KEY},
};

void TestParent::PrepareForLoad(SQLSelectStatement* prmStatementP)
{
    TestBusinessType::PrepareForLoad(prmStatementP);
    // The ID lands in loadRecord, while AfterReload takes it from Record(), so it counts on the
    // loaded record being the current one by then.
    prmStatementP->BindNullableLong("T_TESTPARENT.NOTEID", &loadRecord.NoteID);
}

void TestParent::AfterReload()
{
    itsNote.SetNoteID(Record().NoteID);
}

void TestParent::BeforePost()
{
    Record().ModificationDate = DBTransaction::TransactionDate(GetDBConnect()).Value();
    // Set for a new row only, so later saves keep the first user's name; the size less one leaves
    // room for the terminating zero.
    if (IsNew())
        MCStrNCopy(Record().CreatedBy, GetLoginUserName(), sizeof(Record().CreatedBy) - 1);
}

bool TestParent::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    const MCEnvelope<BRAPIObj> theCopyE = BRAPIObj::ConstructNewObject(GetObjectType(), GetDBConnect());
    auto& theCopy = static_cast<TestParent&>(*theCopyE.GetPtr());
    theCopy.Record() = Record();
    // The record was copied with its ID, so the ID is reset before Post; otherwise the copy would
    // still carry the ID of this row.
    theCopy.SetID(SQLNullableLong(INV_ID));
    MCStrNCopy(theCopy.Record().Code, prmNewCodeP, sizeof(theCopy.Record().Code) - 1);
    // The caller never sees the copy, so its error is handed to this object; prmNewID then stays
    // untouched.
    if (!theCopy.Post(0)) {
        *GetErrObj() = *theCopy.GetErrObj();
        return false;
    }
    prmNewID = theCopy.GetID();
    return true;
}

void TestParent::AfterPost()
{
    for (const MCEnvelope<BRAPIObj>& theChildE : itsChildren.GetDeletedElements())
        DeleteRemovedChild(theChildE);
    for (int theIndex = 0; theIndex < itsChildren.GetElementCount(); ++theIndex) {
        if (itsChildren.GetElementStatus(theIndex) == BRVectorMgrBase::UNCHANGED)
            continue;
        MCEnvelope<TestChild> theChildE = itsChildren.GetAt(theIndex);
        // The ID is set on each changed child at save time, so a child added to a new parent
        // refers to it without the caller filling in ParentID.
        theChildE->Record().ParentID = GetID();
        theChildE->InternalPost(false, 0);
    }
}

// The child's row goes with the parent's save; a child that never had a row
// has nothing to delete.
void TestParent::DeleteRemovedChild(const MCEnvelope<BRAPIObj>& prmChildE)
{
    auto* theChildP = static_cast<TestChild*>(prmChildE.GetPtr());
    // A child added and removed again before any save has no row, so it is passed over.
    if (theChildP->ExistsInDB())
        theChildP->InternalDelete(false);
}

void TestParent::BeforeDelete()
{
    // The children come from the manager and the database, not from itsChildren, so those the
    // vector does not hold are deleted too.
    for (const MCEnvelope<BRAPIObj>& theChildE : LiveDependants(*this, BRObjectType(TestChild::OBJECT_NAME),
                                                                 TestChild::TABLE_NAME, "T_TESTCHILD.CHILDID",
                                                                 "T_TESTCHILD.PARENTID"))
        static_cast<TestChild*>(theChildE.GetPtr())->InternalDelete(false);
    itsNote.DeleteNote(GetDBConnect(), true);
}

void TestParent::OnReadVector(const char* prmVectorNameP)
{
    // Counts each call, including those that return below without reading, such as a call for
    // another vector.
    ++itsReadVectorCount;
    // Without a database, or before the parent's own row exists, there are no
    // child rows to read.
    if (MCStrICmp(prmVectorNameP, "CHILDREN") != 0 || Record().ParentID.IsNull() || GetDBConnect() == nullptr
        || !ExistsInDB())
        return;
    SQLNullableLong theChildID;
    SQLSelectStatement theSelect(GetDBConnect());
    theSelect.BindNullableLong("T_TESTCHILD.CHILDID", &theChildID);
    theSelect.AddTable("T_TESTCHILD");
    SQLAppendText(theSelect.GetWhereText(), "T_TESTCHILD.PARENTID = ");
    SQLAppendLong(theSelect.GetWhereText(), Record().ParentID.Value());
    theSelect.AppendOrderBy(" ORDER BY T_TESTCHILD.CHILDID");
    theSelect.Execute();
    // All IDs are gathered before the first child is loaded, so no load runs inside the fetch
    // loop. Rows 12 and 7 are appended as 7, 12, the order the select asks for.
    std::vector<std::int32_t> theIDs;
    while (theSelect.Fetch())
        theIDs.push_back(theChildID.Value());
    for (const std::int32_t theID : theIDs) {
        MCEnvelope<BRAPIObj> theChildE = TestChild::Create(GetSession());
        static_cast<TestChild*>(theChildE.GetPtr())->LoadByID(SQLNullableLong(theID));
        itsChildren.AppendLoadedElement(theChildE);
    }
}
