#include "TestChild.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(TestChild::OBJECT_NAME, &TestChild::Create,
                                         TestChild::TABLE_NAME, 0, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "ChildID", .itsColumn = "T_TESTCHILD.CHILDID",
     .itsFlags = BRFieldEntry::IDENTITY, .itsIntDefault = -1},
    {.itsType = BRField::BR_ID, .itsName = "ParentID", .itsColumn = "T_TESTCHILD.PARENTID",
     .itsFlags = BRFieldEntry::PARENT_REFERENCE | BRFieldEntry::MANDATORY, .itsIntDefault = -1,
     .itsForeignType = "TestParent"},
    {.itsType = BRField::BR_STRING, .itsName = "Code", .itsColumn = "T_TESTCHILD.CODE",
     .itsFlags = BRFieldEntry::MANDATORY, .itsLength = 21},
    {.itsType = BRField::BR_DOUBLE, .itsName = "Amount", .itsColumn = "T_TESTCHILD.AMOUNT"},
};
} // namespace

void TestChild::BuildFieldMap(BRFieldMap& prmMap)
{
    BuildFields(prmMap, theFieldTable, theFieldDefs,
                {&itsRecord.ChildID, &itsRecord.ParentID, itsRecord.Code, &itsRecord.Amount});
}
