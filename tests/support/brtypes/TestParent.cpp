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
const BRObjectTypeRegistrar theRegistrar(TestParent::OBJECT_NAME, &TestParent::Create, TestParent::TABLE_NAME, 0, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "ParentID", .itsColumn = "T_TESTPARENT.PARENTID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "T_TESTPARENT.CODE",
     .itsFlags = BRFieldEntry::MANDATORY, .itsLength = 21},
    {.itsType = BRField::BR_STRING, .itsName = "Description", .itsColumn = "T_TESTPARENT.DESCRIPTION", .itsLength = 251,
     .itsTextDefault = "none", .itsNote = "What the parent is for"},
    {.itsType = BRField::BR_INT, .itsName = "Priority", .itsColumn = "T_TESTPARENT.PRIORITY", .itsIntDefault = 5},
    {.itsType = BRField::BR_LONG, .itsName = "Counter"},
    {.itsType = BRField::BR_ULONG, .itsName = "Capacity", .itsColumn = "T_TESTPARENT.CAPACITY"},
    {.itsType = BRField::BR_DOUBLE, .itsName = "Rate", .itsColumn = "T_TESTPARENT.RATE", .itsDoubleDefault = 1.0},
    {.itsType = BRField::BR_QTY, .itsName = "Qty", .itsColumn = "T_TESTPARENT.QTY"},
    {.itsType = BRField::BR_DATE, .itsName = "DueDay"},
    {.itsType = BRField::BR_DATETIME, .itsName = "StartDate", .itsColumn = "T_TESTPARENT.STARTDATE"},
    {.itsType = BRField::BR_BOOL, .itsName = "Active", .itsColumn = "T_TESTPARENT.ACTIVE", .itsIntDefault = 1},
    {.itsType = BRField::BR_NULLABLELONG, .itsName = "Batch", .itsColumn = "T_TESTPARENT.BATCH"},
    {.itsType = BRField::BR_INT, .itsName = "LabelType", .itsColumn = "T_TESTPARENT.LABELTYPE",
     .itsFlags = BRFieldEntry::VALUE_LIST},
    {.itsType = BRField::BR_STRING, .itsName = "CreatedBy", .itsColumn = "T_TESTPARENT.CREATEDBY",
     .itsFlags = BRFieldEntry::READ_ONLY, .itsLength = 31},
    {.itsType = BRField::BR_INT, .itsName = "InternalMark", .itsFlags = BRFieldEntry::HIDDEN},
    {.itsType = BRField::BR_DATETIME, .itsName = "CreationDate", .itsColumn = "T_TESTPARENT.CREATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_DATETIME, .itsName = "ModificationDate", .itsColumn = "T_TESTPARENT.MODIFICATIONDATE",
     .itsFlags = BRFieldEntry::READ_ONLY},
    {.itsType = BRField::BR_VECTOR, .itsName = "Children", .itsElementType = "TestChild"},
    {.itsType = BRField::BR_MEMO, .itsName = "Note", .itsColumn = "T_TESTPARENT.NOTEID"},
};
} // namespace

void TestParent::BuildFieldMap(BRFieldMap& prmMap)
{
    TestParentRecord& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.ParentID, theRecord.Code, theRecord.Description, &theRecord.Priority, &itsCounter,
                 &theRecord.Capacity, &theRecord.Rate, &theRecord.Qty, &itsDueDay, &theRecord.StartDate,
                 &theRecord.Active, &theRecord.Batch, &theRecord.LabelType, theRecord.CreatedBy,
                 &itsInternalMark, &theRecord.CreationDate, &theRecord.ModificationDate, &itsChildren, &itsNote});
}

void TestParent::PrepareForLoad(SQLSelectStatement* prmStatementP)
{
    TestBusinessType::PrepareForLoad(prmStatementP);
    prmStatementP->BindNullableLong("T_TESTPARENT.NOTEID", &loadRecord.NoteID);
}

void TestParent::AfterReload()
{
    itsNote.SetNoteID(Record().NoteID);
}

void TestParent::BeforePost()
{
    Record().ModificationDate = DBTransaction::transactionDate.Value();
    if (IsNew())
        MCStrNCopy(Record().CreatedBy, GetLoginUserName(), sizeof(Record().CreatedBy) - 1);
}

bool TestParent::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    const MCEnvelope<BRAPIObj> theCopyE = BRAPIObj::ConstructNewObject(GetObjectType(), GetDBConnect());
    auto& theCopy = static_cast<TestParent&>(*theCopyE.GetPtr());
    theCopy.Record() = Record();
    theCopy.SetID(SQLNullableLong(INV_ID));
    MCStrNCopy(theCopy.Record().Code, prmNewCodeP, sizeof(theCopy.Record().Code) - 1);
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
        theChildE->Record().ParentID = GetID();
        theChildE->InternalPost(false, 0);
    }
}

// The child's row goes with the parent's save; a child that never had a row
// has nothing to delete.
void TestParent::DeleteRemovedChild(const MCEnvelope<BRAPIObj>& prmChildE)
{
    auto* theChildP = static_cast<TestChild*>(prmChildE.GetPtr());
    if (theChildP->ExistsInDB())
        theChildP->InternalDelete(false);
}

void TestParent::BeforeDelete()
{
    for (const MCEnvelope<BRAPIObj>& theChildE : LiveDependants(*this, BRObjectType(TestChild::OBJECT_NAME),
                                                                 TestChild::TABLE_NAME, "T_TESTCHILD.CHILDID",
                                                                 "T_TESTCHILD.PARENTID"))
        static_cast<TestChild*>(theChildE.GetPtr())->InternalDelete(false);
    itsNote.DeleteNote(GetDBConnect(), true);
}

void TestParent::OnReadVector(const char* prmVectorNameP)
{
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
    std::vector<std::int32_t> theIDs;
    while (theSelect.Fetch())
        theIDs.push_back(theChildID.Value());
    for (const std::int32_t theID : theIDs) {
        MCEnvelope<BRAPIObj> theChildE = TestChild::Create(GetSession());
        static_cast<TestChild*>(theChildE.GetPtr())->LoadByID(SQLNullableLong(theID));
        itsChildren.AppendLoadedElement(theChildE);
    }
}
