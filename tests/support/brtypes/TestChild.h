// The test child type (T_TESTCHILD): a row under a TestParent.
#ifndef TESTCHILD_H
#define TESTCHILD_H

#include "BRTypedObject.h"

struct TestChildRecord {
    SQLNullableLong ChildID;
    SQLNullableLong ParentID;
    char Code[21] = {};
    double Amount = 0.0;
};

class TestChild : public BRTypedObject<TestChild> {
public:
    static constexpr char OBJECT_NAME[] = "TestChild";
    static constexpr const char* TABLE_NAME = "T_TESTCHILD";
    static constexpr int OBJECT_TYPE_ID = 902;

    const SQLNullableLong& GetID() const override { return itsRecord.ChildID; }
    bool IsIDBased() const override { return true; }
    void BuildFieldMap(BRFieldMap& prmMap) override;

    TestChildRecord& Record() { return itsRecord; }

private:
    TestChildRecord itsRecord;
};

#endif
