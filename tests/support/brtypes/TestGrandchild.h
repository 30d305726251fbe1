// The test grandchild type (T_TESTGRANDCHILD): a row under a TestChild.
#ifndef TESTGRANDCHILD_H
#define TESTGRANDCHILD_H

#include "TestBusinessType.h"

struct TestGrandchildRecord {
    // Must stay the first member: TestBusinessType reads and writes the ID by casting the record's
    // address.
    SQLNullableLong GrandchildID;
    SQLNullableLong ChildID;
    // Room for 20 characters and the terminating zero.
    char Code[21] = {};
    char Remark[101] = {};
};

class TestGrandchild : public TestBusinessType<TestGrandchild, TestGrandchildRecord> {
public:
    static constexpr char OBJECT_NAME[] = "TestGrandchild";
    static constexpr const char* TABLE_NAME = "T_TESTGRANDCHILD";
    static constexpr int OBJECT_TYPE_ID = 903;

    static const BRColumns<TestGrandchild> COLUMNS;
};

#endif
