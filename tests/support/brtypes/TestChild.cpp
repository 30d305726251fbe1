#include "TestChild.h"

#include "BRObjectTypeRegistrar.h"
#include "TestDependants.h"
#include "TestGrandchild.h"

#include <vector>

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
                {&Record().ChildID, &Record().ParentID, Record().Code, &Record().Amount});
}

namespace {

std::vector<MCEnvelope<BRAPIObj>> Grandchildren(TestChild& prmChild)
{
    return LiveDependants(prmChild, BRObjectType(TestGrandchild::OBJECT_NAME), TestGrandchild::TABLE_NAME,
                          "T_TESTGRANDCHILD.GRANDCHILDID", "T_TESTGRANDCHILD.CHILDID");
}

} // namespace

void TestChild::ExternalDeleteValidation()
{
    BRBaseObj::ExternalDeleteValidation();
    if (Grandchildren(*this).empty())
        return;
    BRErrObj theError;
    theError.SetText(HAS_GRANDCHILDREN);
    ThrowErr(theError);
}

void TestChild::BeforeDelete()
{
    for (const MCEnvelope<BRAPIObj>& theGrandchildE : Grandchildren(*this))
        static_cast<BRBaseObj*>(theGrandchildE.GetPtr())->InternalDelete(false);
}
