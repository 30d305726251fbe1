#include "TestGrandchild.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(TestGrandchild::OBJECT_NAME, &TestGrandchild::Create,
                                         TestGrandchild::TABLE_NAME, 0, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "GrandchildID", .itsColumn = "T_TESTGRANDCHILD.GRANDCHILDID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "ChildID", .itsColumn = "T_TESTGRANDCHILD.CHILDID",
     .itsFlags = BRFieldEntry::PARENT_REFERENCE | BRFieldEntry::MANDATORY, .itsIntDefault = -1,
     .itsForeignType = "TestChild"},
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "T_TESTGRANDCHILD.CODE",
     .itsFlags = BRFieldEntry::MANDATORY, .itsLength = 21},
    {.itsType = BRField::BR_STRING, .itsName = "Remark", .itsColumn = "T_TESTGRANDCHILD.REMARK", .itsLength = 101},
};
} // namespace

void TestGrandchild::BuildFieldMap(BRFieldMap& prmMap)
{
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&itsRecord.GrandchildID, &itsRecord.ChildID, itsRecord.Code, itsRecord.Remark});
}
