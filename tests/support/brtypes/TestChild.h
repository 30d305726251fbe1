// The test child type (T_TESTCHILD): a row under a TestParent.
#ifndef TESTCHILD_H
#define TESTCHILD_H

#include "TestBusinessType.h"

struct TestChildRecord {
    SQLNullableLong ChildID;
    SQLNullableLong ParentID;
    char Code[21] = {};
    double Amount = 0.0;
};

class TestChild : public TestBusinessType<TestChild, TestChildRecord> {
public:
    static constexpr char OBJECT_NAME[] = "TestChild";
    static constexpr const char* TABLE_NAME = "T_TESTCHILD";
    static constexpr int OBJECT_TYPE_ID = 902;

    static const BRColumns<TestChild> COLUMNS;
    // A client may not delete a child that still has grandchildren...
    void ExternalDeleteValidation() override;
    // ...but the child's parent takes them with it.
    void BeforeDelete() override;

    static constexpr const char* HAS_GRANDCHILDREN = "The child still has grandchildren.";
};

#endif
