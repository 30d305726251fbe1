// BOM lines read by the typed iterator, as the unit rules walk the lines that
// use a unit: rows written beside the library, selected by their unit.
#include "BRBOMItem.h"
#include "BRIterator.h"
#include "DatabaseFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two BOM lines share one item and one operation block and differ in their unit, so a selection by
// unit must give exactly one of them. The rows go in through RunClient and are read through
// itsConnectionP.
class BOMItemIteratorTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // Each row comes after the rows whose IDs it names: unit class, system, units, item,
        // process, operation block and last the lines.
        Database().RunClient(
            "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (800001, 'WEIGHT');"
            "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (800001, 800001, 'METRIC', 1);"
            "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800001, 800001, 'KG', 1000),"
            " (800002, 800001, 'G', 1);"
            "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (800001, 800002, 'FLOUR');"
            "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE) VALUES (900001, 800001, 'MILLING');"
            "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE) VALUES (900001, 900001, 'GRIND');"
            "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
            " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
            " (800001, 800001, 800001, 900001, 2.5, 100, 0, 1, 1000, 0, 0),"
            " (800002, 800002, 800001, 900001, 40, 100, 1, 2, 1, 0, 0);");
        itsConnectionP = Database().Connect();
    }

    void TearDown() override
    {
        // The reading transaction ends and its connection closes before RunClient deletes the rows
        // that were read through it.
        itsConnectionP->Rollback();
        itsConnectionP.reset();
        // The reverse of the order in SetUp, lines first. The deletes have no WHERE, so rows that
        // a test adds to these tables go as well.
        Database().RunClient("DELETE FROM M_BOMITEM; DELETE FROM M_OPERATIONBLOCK; DELETE FROM M_PROCESS;"
                             " DELETE FROM M_ITEM; DELETE FROM M_UOM; DELETE FROM M_UOMSYSTEM; DELETE FROM M_UOMCLASS;");
    }

    // The given field of every line whose unit is the given one, in the iterator's order.
    std::vector<std::string> FieldOfLinesOfUnit(std::int32_t prmUOMID, const char* prmFieldP)
    {
        BRIterator<BRBOMItem> theIterator(itsConnectionP.get());
        theIterator.itsCondition = DBCondition("M_BOMITEM.UOMID");
        theIterator.itsCondition.EqualID(SQLNullableLong(prmUOMID));
        std::vector<std::string> theValues;
        // Next comes before the first dereference, and the condition before the first Next. If no
        // line has the unit, the loop body does not run and the vector stays empty.
        while (theIterator.Next()) {
            char theText[64] = {};
            EXPECT_TRUE((*theIterator)->GetFieldValueAsString(prmFieldP, theText, sizeof(theText))) << prmFieldP;
            theValues.emplace_back(theText);
        }
        return theValues;
    }

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

TEST_F(BOMItemIteratorTest, FindsTheLinesOfAUnitOnly)
{
    EXPECT_EQ(FieldOfLinesOfUnit(800001, "BOMItemID"), std::vector<std::string>{"800001"});
    EXPECT_EQ(FieldOfLinesOfUnit(800002, "BOMItemID"), std::vector<std::string>{"800002"});
    // SetUp inserts units 800001 and 800002 only, so this ID selects nothing.
    EXPECT_TRUE(FieldOfLinesOfUnit(800003, "BOMItemID").empty());
}

TEST_F(BOMItemIteratorTest, ALineReadsItsRowByFieldName)
{
    struct Case {
        const char* itsFieldP;
        const char* itsValueP;
    };
    // ConvertUOM is the one field here to which the INSERT in SetUp gives no value; it reads as
    // -1.
    const Case theCases[] = {
        {"UOMID", "800001"},   {"ItemID", "800001"},        {"OperationBlockID", "900001"},
        {"BOMItemType", "0"},  {"ConsumptionType", "1"},    {"PctRequired", "100"},
        {"MultipleItems", "0"}, {"ConvertUOM", "-1"},
    };
    // Every case runs the query anew. Comparing with a vector of one value also checks that a
    // single line was found.
    for (const Case& theCase : theCases)
        EXPECT_EQ(FieldOfLinesOfUnit(800001, theCase.itsFieldP), std::vector<std::string>{theCase.itsValueP})
            << theCase.itsFieldP;
    BRIterator<BRBOMItem> theIterator(itsConnectionP.get());
    theIterator.itsCondition = DBCondition("M_BOMITEM.BOMITEMID");
    theIterator.itsCondition.EqualID(SQLNullableLong(800001));
    ASSERT_TRUE(theIterator.Next());
    const MCEnvelope<BRBOMItem> theLineE = *theIterator;
    EXPECT_EQ(theLineE->GetID().Value(), 800001);
    double theQty = 0.0;
    // Qty is fetched into a double, with the buffer's size, so the number is compared and not its
    // text.
    ASSERT_TRUE(theLineE->GetBRFieldValue("Qty", &theQty, sizeof(theQty)));
    EXPECT_DOUBLE_EQ(theQty, 2.5);
}

} // namespace
