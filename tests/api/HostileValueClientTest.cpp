// Values that a field cannot keep, handed in by the C client
// (client/HostileValueClient.c): doubles that are no number and integers
// beyond what a field holds, over every field that the type descriptions list,
// and single values on objects that are saved afterwards, with the rows they
// leave on the program's database of the kind under test.
#include "ApiTestSession.h"
#include "HostileValueClient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A unit of measure for the items, a unit system for new units.
constexpr const char* HOSTILE_VALUE_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (871001, 'HV-CLASS');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (871001, 871001, 'HV-SYSTEM', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (871001, 871001, 'HV-PC', 1);";
// Children first, so that PostgreSQL's foreign keys let every row go.
constexpr const char* HOSTILE_VALUE_CLEAN_UP =
    "DELETE FROM M_TRANSACTION WHERE ITEMID IN (SELECT ITEMID FROM M_ITEM WHERE CODE LIKE 'HV-%');"
    "DELETE FROM M_ITEMUOM WHERE ITEMID IN (SELECT ITEMID FROM M_ITEM WHERE CODE LIKE 'HV-%');"
    "DELETE FROM M_ITEM WHERE CODE LIKE 'HV-%'; DELETE FROM M_UOM WHERE UOMSYSTEMID = 871001;"
    "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 871001; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 871001;";

class HostileValueClientTest : public ClientScenarioTest {
protected:
    HostileValueClientTest() : ClientScenarioTest(HOSTILE_VALUE_ROWS, HOSTILE_VALUE_CLEAN_UP) {}

    // The lines of the values that went otherwise than the sweep asks, and
    // the number of fields tried.
    std::string Sweep(HostileValueSweep prmSweep, int& prmFields)
    {
        std::vector<char> theText(65536);
        const ApiClientLogin theLogin = Login();
        EXPECT_EQ(HostileValueSweepFields(&theLogin, prmSweep, theText.data(), static_cast<int>(theText.size()),
                                          &prmFields, Report(), ReportSize()),
                  0)
            << Report();
        return theText.data();
    }
};

// Every double field of every type refuses NaN and both infinities, given as
// a double or as a text, naming the field, and keeps its value.
TEST_F(HostileValueClientTest, EveryDoubleFieldRefusesValuesThatAreNoNumber)
{
    int theFields = 0;
    EXPECT_EQ(Sweep(HOSTILE_SWEEP_NON_NUMBERS, theFields), "");
    EXPECT_GT(theFields, 0) << "no double field was listed";
}

// Every integer field of every type refuses an integer it cannot hold, or
// keeps it exactly: none wraps it, neither given as an integer nor as a text.
TEST_F(HostileValueClientTest, EveryIntegerFieldKeepsOrRefusesWideValues)
{
    int theFields = 0;
    EXPECT_EQ(Sweep(HOSTILE_SWEEP_WIDE_INTEGERS, theFields), "");
    EXPECT_GT(theFields, 0) << "no integer field was listed";
}

// One value set on a new object, then the object saved: the set's answer and
// text, and the row the save leaves (@ID the saved object's ID).
struct HostileValueRowCase {
    const char* itsName;
    const char* itsType;
    const char* itsFields;
    const char* itsField;
    HostileValueKind itsKind;
    double itsNumber;
    const char* itsText;
    int itsSetAnswer;
    const char* itsSetText;
    const char* itsRowQuery;
    const char* itsRows;
};

void PrintTo(const HostileValueRowCase& prmCase, std::ostream* prmStreamP) { *prmStreamP << prmCase.itsName; }

constexpr const char* HOSTILE_ITEM = "Code=HV-ITEM|UOMID=871001";
constexpr const char* HOSTILE_UNIT = "Code=HV-UNIT|UOMSystemID=871001|Multiplier=2";
constexpr const char* HOSTILE_ITEM_ROW =
    "SELECT ONHANDQTY, SCHTRANSACTION, (SELECT COUNT(*) FROM M_TRANSACTION WHERE ITEMID = @ID)"
    " FROM M_ITEM WHERE ITEMID = @ID;";
constexpr const char* HOSTILE_UNIT_ROW = "SELECT MULTIPLIER FROM M_UOM WHERE UOMID = @ID;";

// The refused value leaves the object as it was: the save stores what was
// set before it, never a value in its place, and books no adjustment.
const HostileValueRowCase HOSTILE_VALUE_ROW_CASES[] = {
    {"OnHandNaN", "Item", HOSTILE_ITEM, "NEWONHANDQTY", HOSTILE_VALUE_DOUBLE, NAN, "", BR_FAILED,
     "Field NEWONHANDQTY cannot take the value nan", HOSTILE_ITEM_ROW, "0|1|0\n"},
    {"OnHandInfinite", "Item", HOSTILE_ITEM, "NEWONHANDQTY", HOSTILE_VALUE_DOUBLE, INFINITY, "", BR_FAILED,
     "Field NEWONHANDQTY cannot take the value inf", HOSTILE_ITEM_ROW, "0|1|0\n"},
    {"MultiplierNaN", "UOM", HOSTILE_UNIT, "MULTIPLIER", HOSTILE_VALUE_DOUBLE, NAN, "", BR_FAILED,
     "Field MULTIPLIER cannot take the value nan", HOSTILE_UNIT_ROW, "2\n"},
    {"MultiplierTextNaN", "UOM", HOSTILE_UNIT, "MULTIPLIER", HOSTILE_VALUE_TEXT, 0, "NaN", BR_FAILED,
     "Field MULTIPLIER cannot take the value NaN", HOSTILE_UNIT_ROW, "2\n"},
    {"MultiplierTextInfinite", "UOM", HOSTILE_UNIT, "MULTIPLIER", HOSTILE_VALUE_TEXT, 0, "-inf", BR_FAILED,
     "Field MULTIPLIER cannot take the value -inf", HOSTILE_UNIT_ROW, "2\n"},
    {"MultiplierNumber", "UOM", HOSTILE_UNIT, "MULTIPLIER", HOSTILE_VALUE_DOUBLE, 3, "", BR_OK, "", HOSTILE_UNIT_ROW,
     "3\n"},
    {"FlagPastItsByte", "Item", HOSTILE_ITEM, "SCHTRANSACTION", HOSTILE_VALUE_INT, 256, "", BR_FAILED,
     "Field SCHTRANSACTION cannot take the value 256", HOSTILE_ITEM_ROW, "0|1|0\n"},
    {"FlagNegative", "Item", HOSTILE_ITEM, "SCHTRANSACTION", HOSTILE_VALUE_INT, -1, "", BR_FAILED,
     "Field SCHTRANSACTION cannot take the value -1", HOSTILE_ITEM_ROW, "0|1|0\n"},
    {"FlagTextPastItsByte", "Item", HOSTILE_ITEM, "SCHTRANSACTION", HOSTILE_VALUE_TEXT, 0, "512", BR_FAILED,
     "Field SCHTRANSACTION cannot take the value 512", HOSTILE_ITEM_ROW, "0|1|0\n"},
    {"FlagInItsByte", "Item", HOSTILE_ITEM, "SCHTRANSACTION", HOSTILE_VALUE_INT, 0, "", BR_OK, "", HOSTILE_ITEM_ROW,
     "0|0|0\n"},
    {"FlagTextBeyond32Bits", "Item", HOSTILE_ITEM, "SCHTRANSACTION", HOSTILE_VALUE_TEXT, 0, "4294967296", BR_FAILED,
     "Field SCHTRANSACTION cannot take the value 4294967296", HOSTILE_ITEM_ROW, "0|1|0\n"},
    // A text is read up to the end of the number it begins with.
    {"FlagTextLeadingNumber", "Item", HOSTILE_ITEM, "SCHTRANSACTION", HOSTILE_VALUE_TEXT, 0, "0abc", BR_OK, "",
     HOSTILE_ITEM_ROW, "0|0|0\n"},
};

class HostileValueRowTest : public HostileValueClientTest,
                            public ::testing::WithParamInterface<HostileValueRowCase> {};

TEST_P(HostileValueRowTest, ARefusedValueLeavesTheRowAsBefore)
{
    const HostileValueRowCase& theCase = GetParam();
    HostileValueCase theValue{};
    theValue.type = theCase.itsType;
    theValue.fields = theCase.itsFields;
    theValue.field = theCase.itsField;
    theValue.kind = theCase.itsKind;
    theValue.number = theCase.itsNumber;
    theValue.text = theCase.itsText;
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(HostileValueSetAndSave(&theLogin, &theValue, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(theValue.setAnswer, theCase.itsSetAnswer);
    EXPECT_EQ(Replaced(theValue.setText, "[504028] ", ""), theCase.itsSetText);
    EXPECT_EQ(theValue.saveAnswer, BR_OK);
    ASSERT_NE(theValue.id, 0);
    EXPECT_EQ(Numbers(Replaced(theCase.itsRowQuery, "@ID", std::to_string(theValue.id))), theCase.itsRows);
}

INSTANTIATE_TEST_SUITE_P(Values, HostileValueRowTest, ::testing::ValuesIn(HOSTILE_VALUE_ROW_CASES),
                         [](const ::testing::TestParamInfo<HostileValueRowCase>& prmInfo) -> std::string {
                             return prmInfo.param.itsName;
                         });

} // namespace
