/*
 * Maps the child's columns and rules its deletion in two ways, both based on the live
 * grandchildren that LiveDependants finds. ExternalDeleteValidation refuses a client's delete
 * while there are any, whereas BeforeDelete deletes them itself.
 */
#include "TestChild.h"

#include "BRObjectTypeRegistrar.h"
#include "TestDependants.h"
#include "TestGrandchild.h"

#include <vector>

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<TestChild>();
} // namespace

const BRColumns<TestChild> TestChild::COLUMNS = {
    {"ChildID", &TestChildRecord::ChildID, "CHILDID", IDENTITY},
    {"ParentID", &TestChildRecord::ParentID, "PARENTID", PARENT_REFERENCE | MANDATORY | References("TestParent")},
    {"Code", &TestChildRecord::Code, "CODE", MANDATORY},
    {"Amount", &TestChildRecord::Amount, "AMOUNT"},
};

namespace {

std::vector<MCEnvelope<BRAPIObj>> Grandchildren(TestChild& prmChild)
{
    return LiveDependants(prmChild, BRObjectType(TestGrandchild::OBJECT_NAME), TestGrandchild::TABLE_NAME,
                          "T_TESTGRANDCHILD.GRANDCHILDID", "T_TESTGRANDCHILD.CHILDID");
}

} // namespace

void TestChild::ExternalDeleteValidation()
{
    // The base class's checks come first, so the grandchildren are looked up only when those do
    // not throw.
    BRBaseObj::ExternalDeleteValidation();
    if (Grandchildren(*this).empty())
        return;
    BRErrObj theError;
    theError.SetText(HAS_GRANDCHILDREN);
    ThrowErr(theError);
}

void TestChild::BeforeDelete()
{
    // Grandchildren go before the child, as their CHILDID names its row.
    for (const MCEnvelope<BRAPIObj>& theGrandchildE : Grandchildren(*this))
        static_cast<BRBaseObj*>(theGrandchildE.GetPtr())->InternalDelete(false);
}
