// The MO record as clients and the other business classes see it: the values
// of a new MO, a row read back field by field, and a missing ID.
#include "BRMO.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An item and its unit, 800001 each, for the rows to name; removed afterwards
// with the MOs of the item.
class MORecordTest : public SessionTest {
protected:
    void SetUp() override
    {
        // The rows go in from the unit class down to the item, so that each one names a row that
        // is already there. The removals are registered the other way round, beginning with the
        // MOs.
        Database().RunClient(
            "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (800001, 'COUNT');"
            "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (800001, 800001, 'UNITS', 1);"
            "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800001, 800001, 'PC', 1);"
            "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (800001, 800001, 'BOLT');");
        RemoveAfterwards("M_MO", "MOID", "ITEMID = 800001", true);
        RemoveAfterwards("M_ITEM", "ITEMID", "ITEMID = 800001", true);
        RemoveAfterwards("M_UOM", "UOMID", "UOMID = 800001");
        RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID = 800001");
        RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID = 800001");
        SessionTest::SetUp();
    }

    static std::string Field(const MCEnvelope<BRMO>& prmObjectE, const char* prmNameP)
    {
        // The buffer starts zeroed, so a failed read gives an empty string. It is also reported
        // with the field's name, and the test goes on to the next field.
        char theText[300] = {};
        EXPECT_TRUE(prmObjectE->GetFieldValueAsString(prmNameP, theText, sizeof(theText))) << prmNameP;
        return theText;
    }
};

TEST_F(MORecordTest, ANewMOHasAnEmptyCodeWhileTheFieldDefaultNamesItsID)
{
    const MCEnvelope<BRMO> theMOE(BRMO::Create(Session()));
    ASSERT_FALSE(theMOE.IsNull());
    EXPECT_STREQ(theMOE->Record().Code, "");
    // -1 is how a field without a value reads as text; the ID itself is null until the MO is
    // stored.
    EXPECT_EQ(Field(theMOE, "ConvertUOM"), "-1");
    EXPECT_EQ(theMOE->Record().MulQtyUOM, 1.0);
    EXPECT_TRUE(theMOE->GetID().IsNull());
    char theDefault[64] = {};
    // Passing one byte less than the buffer holds keeps the last zero in place, so the text is
    // terminated whatever length is written.
    theMOE->GetBRFieldDefaultValueAsString("Code", theDefault, sizeof(theDefault) - 1);
    EXPECT_STREQ(theDefault, "CONSTRUCTED WITH MOID");
}

TEST_F(MORecordTest, AStoredMOIsReadBackFieldByField)
{
    // ProcessID, LinkedToMOStepID and COLineItemID are left out of the insert and must therefore
    // read back as -1. The quantities 40, 10, 5, 50 and 2.5 all differ, and so do the two Rcm
    // flags, so a field bound to the wrong column shows up.
    Database().RunClient(
        "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, DESCRIPTION, TOPROCESSQTY, PROCESSEDQTY, INPROCESSQTY,"
        " PLANNEDENDDATE, STATUSDATE, MOSTATUS, PRIORITY, TOTALQTY, CREATEDBYRCM, MULQTYUOM, MODIFIABLEBYRCM,"
        " MINLEVELRELATEDQTY) VALUES"
        " (800001, 800001, 800001, 'MO-1', 'Bolts', 40, 10, 5, '2026-05-06 07:08:09', '2026-05-01 00:00:00', 4, 3,"
        " 50, 1, 1, 0, 2.5);");
    const MCEnvelope<BRMO> theMOE = BRMO::GetByID(SQLNullableLong(800001), Session());
    ASSERT_FALSE(theMOE.IsNull());
    struct Case {
        const char* itsFieldP;
        const char* itsValueP;
    };
    // Dates are written to the row with dashes but come back from the object with slashes. Numbers
    // come back without trailing zeros, as 2.5 and 40 show.
    const Case theCases[] = {
        {"MOID", "800001"},        {"ProcessID", "-1"},         {"LinkedToMOStepID", "-1"},
        {"ItemID", "800001"},      {"UOMID", "800001"},         {"COLineItemID", "-1"},
        {"Code", "MO-1"},          {"Description", "Bolts"},    {"MulQtyUOM", "1"},
        {"ToProcessQty", "40"},    {"ProcessedQty", "10"},      {"InProcessQty", "5"},
        {"PlannedEndDate", "2026/05/06 07:08:09"},              {"StatusDate", "2026/05/01 00:00:00"},
        {"MOStatus", "4"},         {"Priority", "3"},           {"CreatedByRcm", "1"},
        {"ModifiableByRcm", "0"},  {"TotalQty", "50"},          {"MinLevelRelatedQty", "2.5"},
        {"ConvertUOM", "-1"},
    };
    for (const Case& theCase : theCases)
        EXPECT_EQ(Field(theMOE, theCase.itsFieldP), theCase.itsValueP) << theCase.itsFieldP;
}

TEST_F(MORecordTest, AMissingIDFindsNothing)
{
    // An ID without a row gives a null envelope and no exception, so callers have to test IsNull
    // before they use the result.
    EXPECT_TRUE(BRMO::GetByID(SQLNullableLong(899999), Session()).IsNull());
}

} // namespace
