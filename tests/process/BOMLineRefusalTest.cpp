// The refusals of a BOM line, an alternate and a block's operation row, one table: each
// case starts from an object that passes (a new one, or a stored line read
// back), sets fields as a client does and validates it as a client's save of
// the row does.
#include "BRBOMAltItem.h"
#include "BRBOMItem.h"
#include "BROprBlkOpr.h"
#include "EffectivityPeriod.h"
#include "ProcessFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// Midnight UTC on 1 January and 1 March 2026, 59 days apart. The cases rely only on their order
// and on neither being 0, because 0 in a case means that no date is set.
constexpr std::time_t BOMLINE_JANUARY = 1767225600;
constexpr std::time_t BOMLINE_MARCH = 1772323200;
// The fixture's stored lines: FLOUR with its alternates in MIX, BREAD made in BAKE.
constexpr std::int32_t BOMLINE_MIX_FLOUR = 700001;
constexpr std::int32_t BOMLINE_BAKE_BREAD = 700003;

// One row of the table. Prepared applies its parts in a fixed order: the starting object, the
// type's valid values, itsFieldsP, then the dates, so a later part overrides an earlier one. The
// pointers are not owned; they refer to constants that live as long as the program.
struct BOMLineRefusalCase {
    const char* itsNameP;
    const char* itsTypeP;
    // 0: a new object; else the stored BOM line of that ID.
    std::int32_t itsStoredLineID;
    // "Field=value;..." set as texts, after the case's type's valid values.
    const char* itsFieldsP;
    // 0 leaves the object's date field untouched rather than writing a 0 into it; the same holds
    // for itsEnd.
    std::time_t itsStart;
    std::time_t itsEnd;
    int itsMessage; // 0: accepted
};

// GoogleTest finds this through the namespace of its argument and prints a failing case by its
// name; without it the struct would be shown as raw bytes.
void PrintTo(const BOMLineRefusalCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// A line of YEAST in pieces consumed by MIX of BAKING; an alternate of RYE;
// an operation row that names an operation.
const char* ValidFieldsOf(const char* prmTypeP)
{
    // Building a std::string compares the characters; two char pointers compared with == would
    // compare addresses.
    if (std::string(prmTypeP) == BRBOMItem::OBJECT_NAME)
        return "ItemID=700002;UOMID=700001;Qty=1;PctRequired=100;OperationBlockID=700001";
    if (std::string(prmTypeP) == BRBOMAltItem::OBJECT_NAME)
        return "ItemID=700003;UOMID=700001;Qty=1";
    // Types that match neither branch above end here, so a further type in the table needs its own
    // branch before this return.
    return "OperationID=700001;OperationBlockID=700001";
}

// For each case, SetUp stores a foreign unit, Prepared builds the object, and the test body
// validates it once. Nothing is posted, so the only rows a case adds are the three of SetUp, which
// are registered for removal.
class BOMLineRefusalTest : public ProcessTest, public ::testing::WithParamInterface<BOMLineRefusalCase> {
protected:
    void SetUp() override
    {
        ProcessTest::SetUp();
        // A unit that no unit of the fixture's items converts to.
        Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (700091, 'BOMLINE-MASS');"
             "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (700091, 700091, 'BL-SI', 1);"
             "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (700091, 700091, 'BL-KG', 1)");
        // Registered in the opposite order to the inserts: the unit names the system and the
        // system names the class, so the referring row comes ahead of the row it refers to.
        RemoveAfterwards("M_UOM", "UOMID", "UOMID = 700091");
        RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID = 700091");
        RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID = 700091");
    }

    // Gives the test an object that differs from a valid one only in what the case sets. A setter
    // that refuses a value fails the case here, which keeps a rejected assignment apart from a
    // refusal by Validate.
    MCEnvelope<BRDBBaseObj> Prepared(const BOMLineRefusalCase& prmCase)
    {
        // A stored ID is looked up as a BRBOMItem whatever itsTypeP says, so only BOM line cases
        // may carry one. The explicit conversion gives both branches of the conditional the same
        // envelope type.
        MCEnvelope<BRAPIObj> theObjectE =
            prmCase.itsStoredLineID != 0
                ? MCEnvelope<BRAPIObj>(BRBOMItem::GetByID(ID(prmCase.itsStoredLineID), Session()))
                : BRAPIObj::ConstructNewObject(prmCase.itsTypeP, Session());
        EXPECT_FALSE(theObjectE.IsNull());
        // A stored line keeps the values read from its row; the valid values would replace its
        // item, quantity and block, and with them the state its cases are about.
        if (prmCase.itsStoredLineID == 0)
            SetFields(*theObjectE.GetPtr(), ValidFieldsOf(prmCase.itsTypeP));
        // Runs second so that the case wins: LineQtyZero first gets Qty=1 from the valid values
        // and then Qty=0, and is validated with 0.
        SetFields(*theObjectE.GetPtr(), prmCase.itsFieldsP);
        if (prmCase.itsStart != 0) {
            // Dates go in through the address of a time_t, not as text, which is why they have
            // their own members in the case.
            EXPECT_TRUE(theObjectE->SetBRFieldValue("EffecStartDate", &prmCase.itsStart));
        }
        if (prmCase.itsEnd != 0) {
            EXPECT_TRUE(theObjectE->SetBRFieldValue("EffecEndDate", &prmCase.itsEnd));
        }
        return MCEnvelope<BRDBBaseObj>(theObjectE);
    }

    // Splits at each semicolon and sets the fields from left to right.
    // "UseOprRejects=0;RejectMultiplier=0" gives two assignments, and an empty text gives none
    // because getline fails at once. The return type has to stay void: ASSERT_NE leaves the
    // function with a plain return, and it ends this function only, not the test that called it.
    static void SetFields(BRAPIObj& prmObject, const std::string& prmFields)
    {
        std::istringstream theFields(prmFields);
        std::string theAssignment;
        while (std::getline(theFields, theAssignment, ';')) {
            const std::size_t theEquals = theAssignment.find('=');
            ASSERT_NE(theEquals, std::string::npos) << theAssignment;
            const std::string theName = theAssignment.substr(0, theEquals);
            EXPECT_TRUE(prmObject.SetFieldValueAsString(theName.c_str(), theAssignment.substr(theEquals + 1).c_str()))
                << theAssignment;
        }
    }
};

TEST_P(BOMLineRefusalTest, ValidateAcceptsOrRefusesWithTheMessage)
{
    const BOMLineRefusalCase& theCase = GetParam();
    const MCEnvelope<BRDBBaseObj> theObjectE = Prepared(theCase);
    ASSERT_FALSE(theObjectE.IsNull());
    // Validate runs once, and its result and its messages are judged separately below.
    const bool theValid = theObjectE->Validate();
    if (theCase.itsMessage == 0) {
        // The messages go into the failure output, so an unexpected refusal shows which rule
        // caused it.
        EXPECT_TRUE(theValid) << ErrorText(*theObjectE.GetPtr());
        return;
    }
    EXPECT_FALSE(theValid);
    // The result alone would also be false for a refusal by some other rule; looking for the
    // expected message ties the case to its own rule.
    EXPECT_TRUE(HasMessage(*theObjectE.GetPtr(), theCase.itsMessage)) << ErrorText(*theObjectE.GetPtr());
}

// Several rows sit on a limit. A start equal to the end is refused, and so is a quantity of
// 0.0000001, though it is above 0. A reject constant of 0 passes while a multiplier of 0 does not;
// with UseOprRejects=1 the row's own reject values are not judged, so even 0 and -1 pass. The two
// "Before" rows hold two wrong values each and name the message that has to be reported. Item
// 700004 is accepted as a sub-assembly where the YEAST of the valid values is refused as bought.
const BOMLineRefusalCase theBOMLineRefusalCases[] = {
    // BOM lines.
    {"LineValid", BRBOMItem::OBJECT_NAME, 0, "", 0, 0, 0},
    {"LineOpenStartAndEnd", BRBOMItem::OBJECT_NAME, 0, "", 0, BOMLINE_MARCH, 0},
    {"LinePeriod", BRBOMItem::OBJECT_NAME, 0, "", BOMLINE_JANUARY, BOMLINE_MARCH, 0},
    {"LineStartEqualsEnd", BRBOMItem::OBJECT_NAME, 0, "", BOMLINE_MARCH, BOMLINE_MARCH, EffectivityPeriod::MSG_START_NOT_BEFORE_END},
    {"LineStartAfterEnd", BRBOMItem::OBJECT_NAME, 0, "", BOMLINE_MARCH, BOMLINE_JANUARY, EffectivityPeriod::MSG_START_NOT_BEFORE_END},
    {"LineQtyZero", BRBOMItem::OBJECT_NAME, 0, "Qty=0", 0, 0, BRBOMItem::MSG_QTY_NOT_POSITIVE},
    {"LineQtyBelowTolerance", BRBOMItem::OBJECT_NAME, 0, "Qty=0.0000001", 0, 0, BRBOMItem::MSG_QTY_NOT_POSITIVE},
    {"LinePctRequiredLeftAtZero", BRBOMItem::OBJECT_NAME, 0, "PctRequired=0", 0, 0,
     BRBOMItem::MSG_PCT_REQUIRED_OUT_OF_RANGE},
    {"LinePctRequiredAbove100", BRBOMItem::OBJECT_NAME, 0, "PctRequired=101", 0, 0,
     BRBOMItem::MSG_PCT_REQUIRED_OUT_OF_RANGE},
    {"LinePctRequiredBeforeItem", BRBOMItem::OBJECT_NAME, 0, "PctRequired=0;ItemID=-1", 0, 0,
     BRBOMItem::MSG_PCT_REQUIRED_OUT_OF_RANGE},
    {"LineNoItem", BRBOMItem::OBJECT_NAME, 0, "ItemID=-1", 0, 0, BRBOMItem::MSG_NO_ITEM},
    {"LineNoUnit", BRBOMItem::OBJECT_NAME, 0, "UOMID=-1", 0, 0, BRBOMItem::MSG_NO_UOM},
    {"LineMultipleItemsNotAFlag", BRBOMItem::OBJECT_NAME, 0, "MultipleItems=2", 0, 0,
     BRBOMItem::MSG_MULTIPLE_ITEMS_NOT_FLAG},
    {"LineItemThatDoesNotExist", BRBOMItem::OBJECT_NAME, 0, "ItemID=799999", 0, 0, BRBOMItem::MSG_ITEM_NOT_FOUND},
    {"LineUnitNotOfTheItem", BRBOMItem::OBJECT_NAME, 0, "UOMID=700091", 0, 0, BRBOMItem::MSG_UOM_NOT_OF_ITEM},
    {"LineBoughtItemAsSubassembly", BRBOMItem::OBJECT_NAME, 0, "BOMItemType=2", 0, 0,
     BRBOMItem::MSG_BOUGHT_ITEM_AS_SUBASSEMBLY},
    {"LineMadeItemAsSubassembly", BRBOMItem::OBJECT_NAME, 0, "BOMItemType=2;ItemID=700004", 0, 0, 0},
    {"LineWithAlternatesProduced", BRBOMItem::OBJECT_NAME, BOMLINE_MIX_FLOUR, "BOMItemType=1", 0, 0,
     BRBOMItem::MSG_ALTERNATES_NOT_CONSUMED},
    {"LineWithAlternatesOfAMadeItem", BRBOMItem::OBJECT_NAME, BOMLINE_MIX_FLOUR, "ItemID=700004", 0, 0,
     BRBOMItem::MSG_ALTERNATES_OF_ITEM_NOT_BOUGHT},
    {"LineWithAlternatesStored", BRBOMItem::OBJECT_NAME, BOMLINE_MIX_FLOUR, "", 0, 0, 0},
    {"LineProductionOfOwnItemNotType2", BRBOMItem::OBJECT_NAME, BOMLINE_BAKE_BREAD, "ConsumptionType=0", 0, 0,
     BRBOMItem::MSG_OWN_ITEM_CONSUMPTION_TYPE},
    {"LineProductionOfOwnItem", BRBOMItem::OBJECT_NAME, BOMLINE_BAKE_BREAD, "", 0, 0, 0},
    {"LineProductionOfAnotherItem", BRBOMItem::OBJECT_NAME, 0, "BOMItemType=1;ItemID=700002", 0, 0, 0},
    // Alternates on their own: no line to compare with.
    {"AlternateValid", BRBOMAltItem::OBJECT_NAME, 0, "", 0, 0, 0},
    {"AlternateQtyZero", BRBOMAltItem::OBJECT_NAME, 0, "Qty=0", 0, 0, BRBOMItem::MSG_QTY_NOT_POSITIVE},
    {"AlternateStartEqualsEnd", BRBOMAltItem::OBJECT_NAME, 0, "", BOMLINE_MARCH, BOMLINE_MARCH,
     EffectivityPeriod::MSG_START_NOT_BEFORE_END},
    {"AlternateNoItem", BRBOMAltItem::OBJECT_NAME, 0, "ItemID=-1", 0, 0, BRBOMItem::MSG_NO_ITEM},
    {"AlternateNoUnit", BRBOMAltItem::OBJECT_NAME, 0, "UOMID=-1", 0, 0, BRBOMItem::MSG_NO_UOM},
    {"AlternateItemThatDoesNotExist", BRBOMAltItem::OBJECT_NAME, 0, "ItemID=799999", 0, 0,
     BRBOMItem::MSG_ITEM_NOT_FOUND},
    {"AlternateUnitNotOfTheItem", BRBOMAltItem::OBJECT_NAME, 0, "UOMID=700091", 0, 0, BRBOMItem::MSG_UOM_NOT_OF_ITEM},
    {"AlternateMadeItem", BRBOMAltItem::OBJECT_NAME, 0, "ItemID=700004", 0, 0, BRBOMAltItem::MSG_ITEM_NOT_BOUGHT},
    // Operation rows of a block.
    {"OperationOnly", BROprBlkOpr::OBJECT_NAME, 0, "", 0, 0, 0},
    {"OperationMissing", BROprBlkOpr::OBJECT_NAME, 0, "OperationID=-1", 0, 0, BROprBlkOpr::MSG_NO_OPERATION},
    {"OperationMissingBeforeDates", BROprBlkOpr::OBJECT_NAME, 0, "OperationID=-1", BOMLINE_MARCH, BOMLINE_JANUARY,
     BROprBlkOpr::MSG_NO_OPERATION},
    {"OperationOwnRejectMultiplierZero", BROprBlkOpr::OBJECT_NAME, 0, "UseOprRejects=0;RejectMultiplier=0", 0, 0,
     BROprBlkOpr::MSG_REJECT_MULTIPLIER_NOT_POSITIVE},
    {"OperationOwnRejectConstantZero", BROprBlkOpr::OBJECT_NAME, 0, "UseOprRejects=0;RejectConstant=0", 0, 0, 0},
    {"OperationOwnRejectConstantNegative", BROprBlkOpr::OBJECT_NAME, 0, "UseOprRejects=0;RejectConstant=-1", 0, 0,
     BROprBlkOpr::MSG_REJECT_CONSTANT_NEGATIVE},
    {"OperationRejectsOfTheOperation", BROprBlkOpr::OBJECT_NAME, 0,
     "UseOprRejects=1;RejectMultiplier=0;RejectConstant=-1", 0, 0, 0},
    {"OperationStartOpen", BROprBlkOpr::OBJECT_NAME, 0, "", 0, BOMLINE_JANUARY, 0},
    {"OperationStartEqualsEnd", BROprBlkOpr::OBJECT_NAME, 0, "", BOMLINE_JANUARY, BOMLINE_JANUARY,
     EffectivityPeriod::MSG_START_NOT_BEFORE_END},
    {"OperationPeriod", BROprBlkOpr::OBJECT_NAME, 0, "", BOMLINE_JANUARY, BOMLINE_MARCH, 0},
};

// The lambda turns itsNameP into the last part of the test's name, as in
// Refusals/BOMLineRefusalTest.ValidateAcceptsOrRefusesWithTheMessage/LineQtyZero. GoogleTest
// requires these names to be unique, not empty, and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Refusals, BOMLineRefusalTest, ::testing::ValuesIn(theBOMLineRefusalCases),
                         [](const ::testing::TestParamInfo<BOMLineRefusalCase>& prmInfo) { return prmInfo.param.itsNameP; });

} // namespace
