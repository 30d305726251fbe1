// The test tables' foreign keys, added to the table graph in every program
// that links the test types, so that writing and deleting order them as they
// order the schema's own tables. The shipped library never holds these edges.
#include "BRTableGraphHook.h"
#include "TestChild.h"
#include "TestGrandchild.h"
#include "TestParent.h"

namespace {

struct TestTableEdges {
    TestTableEdges()
    {
        AddTableGraphEdge(TestChild::TABLE_NAME, TestParent::TABLE_NAME);
        AddTableGraphEdge(TestGrandchild::TABLE_NAME, TestChild::TABLE_NAME);
    }
};

const TestTableEdges theTestTableEdges;

} // namespace
