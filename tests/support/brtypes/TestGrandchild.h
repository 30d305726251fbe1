// The test grandchild type (T_TESTGRANDCHILD): a row under a TestChild.
#ifndef TESTGRANDCHILD_H
#define TESTGRANDCHILD_H

#include "BRTypedObject.h"

struct TestGrandchildRecord {
    SQLNullableLong GrandchildID;
    SQLNullableLong ChildID;
    char Code[21] = {};
    char Remark[101] = {};
};

class TestGrandchild : public BRTypedObject<TestGrandchild> {
public:
    static constexpr char OBJECT_NAME[] = "TestGrandchild";
    static constexpr const char* TABLE_NAME = "T_TESTGRANDCHILD";
    static constexpr int OBJECT_TYPE_ID = 903;

    const SQLNullableLong& GetID() const override { return itsRecord.GrandchildID; }
    bool IsIDBased() const override { return true; }
    void BuildFieldMap(BRFieldMap& prmMap) override;

    TestGrandchildRecord& Record() { return itsRecord; }

private:
    TestGrandchildRecord itsRecord;
};

#endif
