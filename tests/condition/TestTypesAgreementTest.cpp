// Conditions on the framework's test types: the rows of their T_ tables that
// a condition selects are the objects, loaded from those rows, that it
// matches in memory.
#include "BRDBBaseObj.h"
#include "ConditionDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One condition with the IDs it must select. The condition is held as a function, not as a value,
// so that it is built while the test runs, when a loaded object exists to build it for; the cases
// made in code ignore that object.
struct TypeCase {
    const char* itsName;
    const char* itsTypeName;
    std::function<DBCondition(const MCEnvelope<BRAPIObj>&)> itsCondition;
    // Compared as a whole vector with both results, so the order matters as well as the content;
    // the cases list their IDs in ascending order.
    std::vector<int> itsIDs;
};

// GoogleTest finds this function by the type of its argument and prints the case name in its
// messages, where it would otherwise print the bytes of the struct.
void PrintTo(const TypeCase& prmCase, std::ostream* prmStreamP) { *prmStreamP << prmCase.itsName; }

class TestTypesAgreement : public ConditionDatabaseTest, public ::testing::WithParamInterface<TypeCase> {
protected:
    void SetUp() override
    {
        ConditionDatabaseTest::SetUp();
        // Each test starts from the same rows. Deletes go from grandchildren up to parents and
        // inserts from parents down, the order that foreign keys ask for. The values sit on edges:
        // two dates one second apart, a CAPACITY of 4000000000 that does not fit a signed 32-bit
        // integer, and a BATCH that is NULL in one row and 0 in another.
        Database().RunClient(
            "DELETE FROM T_TESTGRANDCHILD; DELETE FROM T_TESTCHILD; DELETE FROM T_TESTPARENT;"
            "INSERT INTO T_TESTPARENT (PARENTID, CODE, PRIORITY, CAPACITY, RATE, QTY, STARTDATE, ACTIVE, BATCH) VALUES"
            " (1, 'AB', 1, 10, 2.5, 1.0, '2005-01-31 07:59:59', 1, NULL),"
            " (2, 'ABC', 2, 20, 2.0, 0.0, '2005-01-31 08:00:00', 0, 3),"
            " (3, 'B', 3, 30, -1.5, 2.0, NULL, 1, 0),"
            " (4, 'O''BRIEN', 4, 4000000000, 0, 0, NULL, 0, 7);"
            "INSERT INTO T_TESTCHILD (CHILDID, PARENTID, CODE, AMOUNT) VALUES"
            " (11, 1, 'C1', 1.5), (12, 1, 'C2', 2.5), (13, 2, 'C3', 0), (14, 3, 'D4', -1);");
    }

    // The objects of the type loaded by ID, as the framework reads them.
    std::vector<MCEnvelope<BRAPIObj>> Loaded(const char* prmTypeNameP, const std::vector<int>& prmIDs)
    {
        std::vector<MCEnvelope<BRAPIObj>> theObjects;
        for (const int theID : prmIDs) {
            const MCEnvelope<BRDBBaseObj> theObjectE(BRAPIObj::ConstructNewObject(prmTypeNameP, itsConnectionP.get()));
            // A failed load is reported with its type and ID but does not end the loop, so the
            // object still takes its place in the result.
            EXPECT_TRUE(theObjectE->LoadByID(SQLNullableLong(theID))) << prmTypeNameP << " " << theID;
            theObjects.emplace_back(theObjectE);
        }
        return theObjects;
    }
};

TEST_P(TestTypesAgreement, DatabaseAndMemorySelectTheSameRows)
{
    const bool theParent = std::string(GetParam().itsTypeName) == "TestParent";
    const std::vector<MCEnvelope<BRAPIObj>> theObjects
        = theParent ? Loaded("TestParent", {1, 2, 3, 4}) : Loaded("TestChild", {11, 12, 13, 14});
    // The first loaded object is what ParsedFor receives together with the condition text, so the
    // objects have to be loaded before the condition can be made.
    const DBCondition theCondition = GetParam().itsCondition(theObjects.front());
    SCOPED_TRACE(WhereText(theCondition));
    const std::vector<int> theSelected = theParent ? SelectedIDs("T_TESTPARENT", "T_TESTPARENT.PARENTID", theCondition)
                                                   : SelectedIDs("T_TESTCHILD", "T_TESTCHILD.CHILDID", theCondition);
    // Both sides are compared with the expected IDs and not just with each other; a mistake that
    // the database and the memory match had in common would otherwise pass.
    EXPECT_EQ(theSelected, GetParam().itsIDs);
    EXPECT_EQ(MatchedIDs(theObjects, theCondition), GetParam().itsIDs);
}

// The IDs come in through the variable arguments because the preprocessor splits a braced list
// such as {2, 3, 4} at its commas; __VA_ARGS__ puts it together again.
#define PARENT_TEXT(name, text, ...) \
    TypeCase{name, "TestParent", [](const MCEnvelope<BRAPIObj>& prmE) { return ParsedFor(prmE, text); }, __VA_ARGS__}
#define CHILD_TEXT(name, text, ...) \
    TypeCase{name, "TestChild", [](const MCEnvelope<BRAPIObj>& prmE) { return ParsedFor(prmE, text); }, __VA_ARGS__}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores. Two cases pin down precedence: "PRIORITY = 4 OR PRIORITY = 2 AND RATE = 2" gives
// rows 2 and 4, while reading from left to right would lose row 4, whose RATE is 0. NULL fails <>
// as it fails =, so "BATCH <> 3" leaves out row 1 but keeps row 3, whose BATCH is 0.
INSTANTIATE_TEST_SUITE_P(
    ConditionDatabase, TestTypesAgreement,
    ::testing::Values(
        PARENT_TEXT("TextEqual", "CODE = 'AB'", {1}),
        PARENT_TEXT("TextNotEqual", "CODE <> 'AB'", {2, 3, 4}),
        PARENT_TEXT("TextLess", "CODE < 'B'", {1, 2}),
        PARENT_TEXT("TextGreater", "CODE > 'AB'", {2, 3, 4}),
        PARENT_TEXT("TextLike", "CODE LIKE 'A%'", {1, 2}),
        PARENT_TEXT("TextWithApostrophe", "CODE = \"O'BRIEN\"", {4}),
        PARENT_TEXT("IntEqual", "PRIORITY = 3", {3}),
        PARENT_TEXT("IntNotEqual", "PRIORITY <> 3", {1, 2, 4}),
        PARENT_TEXT("IntLess", "PRIORITY < 3", {1, 2}),
        PARENT_TEXT("IntGreater", "PRIORITY > 2", {3, 4}),
        PARENT_TEXT("UnsignedGreater", "CAPACITY > 25", {3, 4}),
        PARENT_TEXT("DoubleEqual", "RATE = 2.5", {1}),
        PARENT_TEXT("DoubleGreater", "RATE > 0", {1, 2}),
        PARENT_TEXT("QuantityGreaterOrEqual", "QTY >= 1", {1, 3}),
        PARENT_TEXT("BooleanEqual", "ACTIVE = 1", {1, 3}),
        PARENT_TEXT("DateLess", "STARTDATE < \"2005/01/31 08:00:00\"", {1}),
        PARENT_TEXT("DateNotEqualLeavesNullOut", "STARTDATE <> \"2005/01/31 08:00:00\"", {1}),
        PARENT_TEXT("NullableEqual", "BATCH = 0", {3}),
        PARENT_TEXT("NullableNotEqualLeavesNullOut", "BATCH <> 3", {3, 4}),
        PARENT_TEXT("AndThenOr", "PRIORITY = 1 AND CODE = 'AB' OR PRIORITY = 4", {1, 4}),
        PARENT_TEXT("OrThenAnd", "PRIORITY = 4 OR PRIORITY = 2 AND RATE = 2", {2, 4}),
        TypeCase{"IdentityInList", "TestParent",
                 [](const MCEnvelope<BRAPIObj>&) { return DBCondition("T_TESTPARENT.PARENTID").InList({1, 3}); },
                 {1, 3}},
        TypeCase{"IdentityIsNull", "TestParent",
                 [](const MCEnvelope<BRAPIObj>&) {
                     // The null ID asks for PARENTID IS NULL. Each of the four rows has an ID, so
                     // neither side may find anything.
                     return DBCondition("T_TESTPARENT.PARENTID").EqualID(SQLNullableLong(-1));
                 },
                 {}},
        TypeCase{"IdentityIsNotNull", "TestParent",
                 [](const MCEnvelope<BRAPIObj>&) {
                     return DBCondition("T_TESTPARENT.PARENTID").NotEqualID(SQLNullableLong(-1));
                 },
                 {1, 2, 3, 4}},
        CHILD_TEXT("ForeignKeyEqual", "PARENTID = 1", {11, 12}),
        CHILD_TEXT("ForeignKeyNotEqual", "PARENTID <> 1", {13, 14}),
        CHILD_TEXT("ChildLike", "CODE LIKE 'C%'", {11, 12, 13}),
        CHILD_TEXT("ChildAmount", "AMOUNT > 0", {11, 12}),
        TypeCase{"ForeignKeyInIDs", "TestChild",
                 [](const MCEnvelope<BRAPIObj>&) {
                     // The list holds parent IDs while the result holds child IDs: child 13
                     // belongs to parent 2 and child 14 to parent 3.
                     return DBCondition("T_TESTCHILD.PARENTID").InIDs({SQLNullableLong(2), SQLNullableLong(3)});
                 },
                 {13, 14}}),
    [](const ::testing::TestParamInfo<TypeCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

} // namespace
