// Key values from the import file reach the database as values: a hostile
// one lands as data, or is refused, and changes nothing else.
#include "StatementExecutionSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Four items whose stored texts look like SQL themselves. A key that matches as text changes one
// of them, while a key that broke out of its quotes would change others or all, so the
// descriptions tell the two apart.
class HostileKeyValueTest : public StatementExecutionTest {
protected:
    void SetUp() override
    {
        StatementExecutionTest::SetUp();
        // The values after an UPDATE's colon fill these fields in order: with ItemDef, ", hit"
        // gives nothing for Code and writes hit into Description, the column the tests read back.
        Define("ItemDef=Item:Code,Description,UOMID\nValuesDef=Item:Code,ItemQuotaByBatch\n");
        InsertUnits();
        // SQL doubles a quote inside a text, so the first description is stored as X' OR 'A'<'B.
        // The quotas 1 to 4 differ, so a number key finds one item.
        Rows("INSERT INTO M_ITEM (ITEMID, UOMID, CODE, DESCRIPTION, ITEMQUOTABYBATCH) VALUES"
             " (810001, 800001, 'A1', 'X'' OR ''A''<''B', 1), (810002, 800001, 'A2', 'GADGET', 2),"
             " (810003, 800001, 'O''BRIEN', 'X; DELETE FROM M_ITEM --', 3), (810004, 800001, 'A4', '50%', 4)");
    }

    // The descriptions of all items in code order: what the statement changed.
    std::string Descriptions() { return Rows("SELECT DESCRIPTION FROM M_ITEM ORDER BY ITEMID"); }
};

struct HostileCase {
    const char* itsName;
    const char* itsLine;
    const char* itsFailure;       // "" when the statement goes through
    // One line per item in ITEMID order: A1, A2, O'BRIEN, A4.
    const char* itsDescriptions;  // of the four items afterwards
};

// GoogleTest finds this by the argument's type and shows the import line of a failed case instead
// of the bytes of the struct.
void PrintTo(const HostileCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsLine;
}

class HostileKeyValue : public HostileKeyValueTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileKeyValue, LandsAsDataOrIsRefused)
{
    // An empty text means that the line went through. A wrong message does not stop the test, so
    // the rows are compared as well.
    EXPECT_EQ(ExecuteLine(GetParam().itsLine), GetParam().itsFailure);
    EXPECT_EQ(Descriptions(), GetParam().itsDescriptions);
}

const char* const kUnchanged = "X' OR 'A'<'B\nGADGET\nX; DELETE FROM M_ITEM --\n50%\n";

// If the quote in the first key ended the text, the condition would go on with OR 'a'<'b', which
// holds for all four items; only the first may turn to hit. The "Cannot find" messages show the
// condition with each quote of the key doubled. The keys x' or 'a'<'b and O'Brien also find items
// stored in capitals.
INSTANTIATE_TEST_SUITE_P(
    Keys, HostileKeyValue,
    ::testing::Values(
        HostileCase{"QuotedOrMatchesOnlyItsOwnText", "UPDATE(ItemDef, Description, \"x' or 'a'<'b\"): , hit", "",
                    "hit\nGADGET\nX; DELETE FROM M_ITEM --\n50%\n"},
        HostileCase{"OrWithoutAMatchFindsNothing", "UPDATE(ItemDef, Description, \"GADGET' OR 'A'<'B\"): , hit",
                    "Error loading object: Cannot find an object <Item> where DESCRIPTION = 'GADGET'' OR ''A''<''B'",
                    kUnchanged},
        HostileCase{"SemicolonAndCommentAreText", "UPDATE(ItemDef, Description, X; DELETE FROM M_ITEM --): , hit", "",
                    "X' OR 'A'<'B\nGADGET\nhit\n50%\n"},
        HostileCase{"PercentIsNoWildcardInAnEquality", "UPDATE(ItemDef, Description, %): , hit",
                    "Error loading object: Cannot find an object <Item> where DESCRIPTION = '%'", kUnchanged},
        HostileCase{"PercentMatchesOnlyItself", "UPDATE(ItemDef, Description, 50%): , hit", "",
                    "X' OR 'A'<'B\nGADGET\nX; DELETE FROM M_ITEM --\nhit\n"},
        HostileCase{"ApostropheInACode", "UPDATE(ItemDef, Code, \"O'Brien\"): , hit", "",
                    "X' OR 'A'<'B\nGADGET\nhit\n50%\n"},
        HostileCase{"SecondKeyIsQuotedToo", "UPDATE(ItemDef, Code, A2, Description, \"X' OR 'A'<'B\"): , hit",
                    "Error loading object: Cannot find an object <Item> where CODE = 'A2' AND DESCRIPTION = "
                    "'X'' OR ''A''<''B'",
                    kUnchanged},
        HostileCase{"TextOnANumberField", "UPDATE(ValuesDef, ItemQuotaByBatch, 1 OR 1<2): , 9",
                    "Invalid key value <1 OR 1<2> for the field ITEMQUOTABYBATCH: not a whole number", kUnchanged},
        HostileCase{"QuotedNumber", "UPDATE(ValuesDef, ItemQuotaByBatch, \"2' OR '1'<'2\"): , 9",
                    "Invalid key value <2' OR '1'<'2> for the field ITEMQUOTABYBATCH: not a whole number", kUnchanged},
        HostileCase{"TextAfterAnID", "UPDATE(ItemDef, ItemID, 810002; DELETE FROM M_ITEM): , hit",
                    "Invalid key value <810002; DELETE FROM M_ITEM> for the field ITEMID: not a whole number",
                    kUnchanged}),
    [](const ::testing::TestParamInfo<HostileCase>& prmInfo) { return prmInfo.param.itsName; });

// The refusal of text on a number field must not catch a signed number: +2 finds the quota 2 of
// A2, whose GADGET turns to hit.
TEST_F(HostileKeyValueTest, ANumberKeyStillFindsItsObject)
{
    EXPECT_EQ(ExecuteLine("UPDATE(ItemDef, ItemQuotaByBatch, +2): , hit"), "");
    EXPECT_EQ(Descriptions(), "X' OR 'A'<'B\nhit\nX; DELETE FROM M_ITEM --\n50%\n");
}


TEST_F(HostileKeyValueTest, ADateKeyIsOneValue)
{
    // Description stays in second place, so ", hit" still writes it.
    Define("DateDef=Item:Code,Description,ChangeOverDate\n");
    Rows("UPDATE M_ITEM SET CHANGEOVERDATE = '2005-01-31 07:59:59' WHERE CODE = 'A2'");
    EXPECT_EQ(ExecuteLine("UPDATE(DateDef, ChangeOverDate, \"2005/01/31 07:59:59\"): , hit"), "");
    // A2 is already hit from the line before, and this refusal must leave the other three as they
    // were.
    EXPECT_EQ(ExecuteLine("UPDATE(DateDef, ChangeOverDate, \"2005/01/31' OR 'A'<'B\"): , hit"),
              "Invalid key value <2005/01/31' OR 'A'<'B> for the field CHANGEOVERDATE: a date holds no quotes");
    EXPECT_EQ(Descriptions(), "X' OR 'A'<'B\nhit\nX; DELETE FROM M_ITEM --\n50%\n");
}

} // namespace
