// The test generic table type (T_TESTLINK): rows without an ID of their own
// that name a parent, changed in sets by condition.
#ifndef TESTLINK_H
#define TESTLINK_H

#include "BRTypedObject.h"
#include "SQLNullableLong.h"

#include <cstdint>

class TestLink : public BRTypedObject<TestLink> {
public:
    static constexpr char OBJECT_NAME[] = "TestLink";
    static constexpr const char* TABLE_NAME = "T_TESTLINK";
    static constexpr int OBJECT_TYPE_ID = 904;

    const SQLNullableLong& GetID() const override { return itsNoID; }
    static const BRColumns<TestLink> COLUMNS;

    SQLNullableLong ParentID;
    char Label[21] = {};
    std::int32_t Weight = 0;

private:
    const SQLNullableLong itsNoID{INV_ID};
};

#endif
