#include "TestParent.h"

#include "BRObjectTypeRegistrar.h"
#include "DBTransaction.h"
#include "DatabaseConnection.h"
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
};
} // namespace

void TestParent::BuildFieldMap(BRFieldMap& prmMap)
{
    TestParentRecord& theRecord = Record();
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&theRecord.ParentID, theRecord.Code, theRecord.Description, &theRecord.Priority, &itsCounter,
                 &theRecord.Capacity, &theRecord.Rate, &theRecord.Qty, &itsDueDay, &theRecord.StartDate,
                 &theRecord.Active, &theRecord.Batch, &theRecord.LabelType, theRecord.CreatedBy,
                 &itsInternalMark, &theRecord.CreationDate, &theRecord.ModificationDate, &itsChildren});
}

void TestParent::BeforePost()
{
    Record().ModificationDate = DBTransaction::transactionDate.Value();
}

void TestParent::BeforeDelete()
{
    for (const MCEnvelope<BRAPIObj>& theChildE : LiveDependants(*this, BRObjectType(TestChild::OBJECT_NAME),
                                                                 TestChild::TABLE_NAME, "T_TESTCHILD.CHILDID",
                                                                 "T_TESTCHILD.PARENTID"))
        static_cast<TestChild*>(theChildE.GetPtr())->InternalDelete(false);
}

void TestParent::OnReadVector(const char* prmVectorNameP)
{
    ++itsReadVectorCount;
    // Without a database there are no rows to read.
    if (MCStrICmp(prmVectorNameP, "CHILDREN") != 0 || Record().ParentID.IsNull() || GetDBConnect() == nullptr)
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
