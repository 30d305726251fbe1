/*
 * Creates the grandchild type's registrar at program start and maps its four record members to
 * columns. ChildID is mandatory and refers to TestChild, which places each row under a child.
 */
#include "TestGrandchild.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<TestGrandchild>();
} // namespace

const BRColumns<TestGrandchild> TestGrandchild::COLUMNS = {
    {"GrandchildID", &TestGrandchildRecord::GrandchildID, "GRANDCHILDID", IDENTITY},
    {"ChildID", &TestGrandchildRecord::ChildID, "CHILDID", PARENT_REFERENCE | MANDATORY | References("TestChild")},
    {"Code", &TestGrandchildRecord::Code, "CODE", MANDATORY},
    {"Remark", &TestGrandchildRecord::Remark, "REMARK"},
};
