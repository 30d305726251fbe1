#include "TestLink.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const BRObjectTypeRegistrar theRegistrar(TestLink::OBJECT_NAME, &TestLink::Create, TestLink::TABLE_NAME, 0, 0);

BRFieldTable theFieldTable;

const BRFieldDef theFieldDefs[] = {
    {.itsType = BRField::BR_ID, .itsName = "ParentID", .itsColumn = "T_TESTLINK.PARENTID",
     .itsFlags = BRFieldEntry::FOREIGN_KEY, .itsIntDefault = -1, .itsForeignType = "TestParent"},
    {.itsType = BRField::BR_STRING, .itsName = "Label", .itsColumn = "T_TESTLINK.LABEL", .itsLength = 21},
    {.itsType = BRField::BR_INT, .itsName = "Weight", .itsColumn = "T_TESTLINK.WEIGHT"},
};
} // namespace

void TestLink::BuildFieldMap(BRFieldMap& prmMap)
{
    BuildFields(prmMap, theFieldTable, theFieldDefs, {&ParentID, Label, &Weight});
}
