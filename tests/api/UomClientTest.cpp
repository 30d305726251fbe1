// The C client of the units of measure (client/UomClient.c, compiled as C,
// using only orvane.h) run against the program's database; the rows that name
// a unit are written beside the library, in SQL.
#include "DatabaseFixture.h"
#include "UomClient.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A bill-of-material line of the holder item; "UNIT" stands for its unit's ID.
constexpr const char* BOM_LINE =
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE, "
    "CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES (900010, UNIT, 900000, 1, 1, 100, 0, 0, 1, 0, 0)";

// Puts the ID in place of the first "UNIT" only. The text is taken by value, so the shared
// constants stay as they are. It must contain "UNIT": otherwise find returns npos and replace
// throws std::out_of_range.
std::string NamingUnit(std::string prmInsert, std::int32_t prmUnit)
{
    prmInsert.replace(prmInsert.find("UNIT"), 4, std::to_string(prmUnit));
    return prmInsert;
}

class UomClientTest : public DatabaseTest {
protected:
    // Empties whole tables, from the rows that name others to the rows they name. The tests count
    // M_NOTE without a filter, so no note may be left from one test to the next.
    void TearDown() override
    {
        Database().RunClient("DELETE FROM M_BOMITEM; DELETE FROM M_OPERATIONBLOCK; DELETE FROM M_PROCESS; "
                             "DELETE FROM M_ITEMUOM; DELETE FROM M_ITEM; DELETE FROM M_UOM; "
                             "DELETE FROM M_UOMSYSTEM; DELETE FROM M_UOMCLASS; DELETE FROM M_NOTE;");
    }

    // An empty database name is passed as a null pointer and not as an empty text.
    ApiClientLogin Login()
    {
        const TestDatabase& theDatabase = Database();
        return ApiClientLogin{theDatabase.User().c_str(), theDatabase.Password().c_str(),
                              theDatabase.DataSource().c_str(),
                              theDatabase.Database().empty() ? nullptr : theDatabase.Database().c_str()};
    }

    // Makes the plant that the tests start from: a weight class with one note, a metric system
    // with kilogram and gram, and an imperial system with pound. The prefix starts every code,
    // which keeps two plants apart and lets Count find their rows. A failed save is reported but
    // does not end the test, because the function returns a value.
    UomPlant SavePlant(const char* prmPrefixP)
    {
        const ApiClientLogin theLogin = Login();
        UomPlant thePlant{};
        EXPECT_EQ(UomClientSavePlant(&theLogin, prmPrefixP, "Kilograms and pounds", &thePlant, Report(), ReportSize()),
                  0)
            << Report();
        return thePlant;
    }

    // Saves the fields; expected empty: the save must succeed.
    int Save(const char* prmObjectNameP, std::int32_t prmId, const std::vector<std::string>& prmFields,
             const std::string& prmExpected = "")
    {
        // Holds pointers into prmFields and no copies, so it is good only while that list lives,
        // which covers the call below.
        std::vector<const char*> theFields;
        for (const std::string& theText : prmFields)
            theFields.push_back(theText.c_str());
        // No count is passed along, so the null pointer marks the end of the names and values.
        theFields.push_back(nullptr);
        const ApiClientLogin theLogin = Login();
        return UomClientSave(&theLogin, prmObjectNameP, prmId, theFields.data(),
                             prmExpected.empty() ? nullptr : prmExpected.c_str(), Report(), ReportSize());
    }

    // Works like Save: with an expected text such as "[202004]" the delete must be refused with
    // it, with none it must succeed. Either way 0 means that the outcome was the expected one.
    int Destroy(const char* prmObjectNameP, std::int32_t prmId, const std::string& prmExpected = "")
    {
        const ApiClientLogin theLogin = Login();
        return UomClientDestroy(&theLogin, prmObjectNameP, prmId, prmExpected.empty() ? nullptr : prmExpected.c_str(),
                                Report(), ReportSize());
    }

    std::string Rows(const std::string& prmSelect) { return Database().RunClient(prmSelect + ";"); }

    // An item that names no unit, for the rows that need an item, with a
    // process whose block 1 holds bill-of-material lines.
    void InsertHolderItem()
    {
        // BOM_LINE and the M_ITEMUOM case name the item 900000, and BOM_LINE also names block 1,
        // so these IDs must change together.
        Rows("INSERT INTO M_ITEM (ITEMID, CODE) VALUES (900000, 'HOLDER');"
             "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE) VALUES (900000, 900000, 'HOLDING');"
             "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE) VALUES (1, 900000, 'HOLD')");
    }
    // Returns the count as text with its line break, such as "3\n", the form the tests compare
    // with.
    std::string Count(const std::string& prmTable, const std::string& prmPrefix)
    {
        return Rows("SELECT COUNT(*) FROM " + prmTable + " WHERE CODE LIKE '" + prmPrefix + "%'");
    }

    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }

private:
    // Private, so the tests, which are subclasses of the fixture, reach it through Report and
    // ReportSize.
    std::array<char, 1024> itsReport{};
};

TEST_F(UomClientTest, MakesReadsChangesAndDeletesClassesSystemsAndUnits)
{
    const UomPlant thePlant = SavePlant("U1-");
    const ApiClientLogin theLogin = Login();
    // Ends the test on failure, since the changes that follow need the plant as it was saved.
    ASSERT_EQ(UomClientReadPlant(&theLogin, "U1-", "Kilograms and pounds", &thePlant, Report(), ReportSize()), 0)
        << Report();

    // Each save passes only the fields it changes, by the object's ID; the same call with ID 0
    // makes a new object in later tests.
    EXPECT_EQ(Save("UOM", thePlant.kilogram, {"Description", "Kilogram", "Multiplier", "1000.5"}), 0) << Report();
    EXPECT_EQ(Save("UOMSystem", thePlant.imperial, {"Description", "Avoirdupois", "Multiplier", "453.6"}), 0)
        << Report();
    // The new code keeps the prefix, so the counts after the delete still cover this class.
    EXPECT_EQ(Save("UOMClass", thePlant.weightClass, {"Description", "Mass", "Code", "U1-MASS"}), 0) << Report();
    // Saving other fields of the class neither drops its note nor adds another.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE"), "1\n");
    EXPECT_EQ(Save("UOMClass", thePlant.weightClass, {"Note", ""}), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE"), "0\n") << "an emptied note gives its row up";
    // Gives the class a note again, so that its delete below has one to take along.
    EXPECT_EQ(Save("UOMClass", thePlant.weightClass, {"Note", "Mass, not weight"}), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE"), "1\n");

    // Only the class is named; its systems and units must go through the cascade, which the counts
    // by prefix check.
    ASSERT_EQ(Destroy("UOMClass", thePlant.weightClass), 0) << Report();
    EXPECT_EQ(Count("M_UOMCLASS", "U1-"), "0\n");
    EXPECT_EQ(Count("M_UOMSYSTEM", "U1-"), "0\n");
    EXPECT_EQ(Count("M_UOM", "U1-"), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE"), "0\n") << "the class's note goes with it";
}

TEST_F(UomClientTest, ASystemsDeleteTakesItsUnitsAlong)
{
    const UomPlant thePlant = SavePlant("U2-");
    // Kilogram and gram belong to the metric system and go with it; the pound belongs to the other
    // system and must stay.
    ASSERT_EQ(Destroy("UOMSystem", thePlant.metric), 0) << Report();
    EXPECT_EQ(Rows("SELECT CODE FROM M_UOM WHERE CODE LIKE 'U2-%' ORDER BY CODE"), "U2-LB\n");
    EXPECT_EQ(Rows("SELECT CODE FROM M_UOMSYSTEM WHERE CODE LIKE 'U2-%'"), "U2-IMPERIAL\n");
}

// The class's systems are deleted in ID order: the metric units go before
// the pound is refused, and come back with the roll-back.
TEST_F(UomClientTest, OneUnitInUseStopsTheWholeCascade)
{
    const UomPlant thePlant = SavePlant("U3-");
    // The item uses the pound, a unit of the system that is deleted last.
    Rows("INSERT INTO M_ITEM (ITEMID, CODE, UOMID) VALUES (900001, 'U3-ITEM', " + std::to_string(thePlant.pound) + ")");
    // The refusal comes from a unit two levels down, yet the delete of the class reports the
    // unit's own message, as does the delete of the system.
    EXPECT_EQ(Destroy("UOMClass", thePlant.weightClass, "[202004]"), 0) << Report();
    EXPECT_EQ(Destroy("UOMSystem", thePlant.imperial, "[202004]"), 0) << Report();
    EXPECT_EQ(Count("M_UOMCLASS", "U3-"), "1\n");
    EXPECT_EQ(Count("M_UOMSYSTEM", "U3-"), "2\n");
    // The count of three includes kilogram and gram, which shows that the refused delete left no
    // part of its work behind.
    EXPECT_EQ(Count("M_UOM", "U3-"), "3\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE"), "1\n");

    // With the item gone the same delete succeeds, so the item was the one thing in its way.
    Rows("DELETE FROM M_ITEM");
    EXPECT_EQ(Destroy("UOMClass", thePlant.weightClass), 0) << Report();
    EXPECT_EQ(Count("M_UOM", "U3-"), "0\n");
}

TEST_F(UomClientTest, AMultiplierChangeIsRefusedWhileABillOfMaterialLineUsesTheUnit)
{
    const UomPlant thePlant = SavePlant("U4-");
    InsertHolderItem();
    Rows(NamingUnit(BOM_LINE, thePlant.kilogram));
    // The refusal depends on the field and the size of the change: 1001 is refused, while
    // 1000.0000005 counts as no change and another field can be saved, all with the line still in
    // place.
    EXPECT_EQ(Save("UOM", thePlant.kilogram, {"Multiplier", "1001"}, "[202008]"), 0) << Report();
    EXPECT_EQ(Save("UOM", thePlant.kilogram, {"Multiplier", "1000.0000005"}), 0) << "below the tolerance: " << Report();
    EXPECT_EQ(Save("UOM", thePlant.kilogram, {"Description", "Kilogram"}), 0) << Report();
    EXPECT_EQ(Save("UOM", thePlant.gram, {"Multiplier", "2"}), 0) << "a unit no line uses: " << Report();
}

// Each table that still names a unit refuses its delete with its own message.
struct UnitReferenceCase {
    // Doubles as the test's name, which works because table names hold only letters and
    // underscores.
    const char* itsTable;
    // Expected in the client's report in square brackets, such as "[211023]".
    int itsMessageNumber;
    // The row that names the unit, "UNIT" standing for its ID.
    const char* itsInsert;
};

// Lets GoogleTest show the table and the message number of a failed case instead of the bytes of
// the struct.
void PrintTo(const UnitReferenceCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsTable << " (" << prmCase.itsMessageNumber << ")";
}

// Each row fills in little more than its key and the unit, so that the unit is what the refusal is
// about. The M_BOMITEM and M_ITEMUOM rows also need the holder item, which the test writes for
// every case.
const UnitReferenceCase theUnitReferenceCases[] = {
    {"M_ITEM", 202004, "INSERT INTO M_ITEM (ITEMID, CODE, UOMID) VALUES (900001, 'USER', UNIT)"},
    {"M_COLINEITEM", 211042, "INSERT INTO M_COLINEITEM (COLINEITEMID, UOMID) VALUES (900002, UNIT)"},
    {"M_POLINEITEM", 211014, "INSERT INTO M_POLINEITEM (POLINEITEMID, UOMID) VALUES (900003, UNIT)"},
    {"M_BOMITEM", 211023, BOM_LINE},
    {"M_ITEMUOM", 202006, "INSERT INTO M_ITEMUOM (ITEMID, UOMID, MULTIPLIER) VALUES (900000, UNIT, 0.25)"},
    {"M_TRANSACTION", 211015, "INSERT INTO M_TRANSACTION (TRANSACTIONID, UOMID) VALUES (900004, UNIT)"},
    {"M_MO", 211041, "INSERT INTO M_MO (MOID, CODE, UOMID) VALUES (900005, 'MO', UNIT)"},
};

class UnitReferenceTest : public UomClientTest, public ::testing::WithParamInterface<UnitReferenceCase> {
protected:
    // Empties the further tables that these cases fill, before the base class deletes the units
    // their rows name. The override replaces the base version, so that one has to be called by
    // hand.
    void TearDown() override
    {
        Rows("DELETE FROM M_TRANSACTION; DELETE FROM M_MO; DELETE FROM M_COLINEITEM; DELETE FROM M_POLINEITEM");
        UomClientTest::TearDown();
    }
};

TEST_P(UnitReferenceTest, RefusesTheUnitsDeleteWithItsMessage)
{
    const UnitReferenceCase& theCase = GetParam();
    const UomPlant thePlant = SavePlant("R-");
    InsertHolderItem();
    // Only the gram is named by a row, which leaves the kilogram of the same system free for the
    // last check.
    Rows(NamingUnit(theCase.itsInsert, thePlant.gram));
    const std::string theExpected = "[" + std::to_string(theCase.itsMessageNumber) + "]";
    EXPECT_EQ(Destroy("UOM", thePlant.gram, theExpected), 0) << Report();
    // The system holds the gram, so its delete must fail with the unit's message and not with one
    // of its own.
    EXPECT_EQ(Destroy("UOMSystem", thePlant.metric, theExpected), 0) << Report();
    // All three units are still there, so the refused system delete has not taken the unused
    // kilogram either.
    EXPECT_EQ(Count("M_UOM", "R-"), "3\n");
    // Comes last, because it lowers the count checked above. It shows that a reference blocks the
    // one unit it names and not its neighbours in the system.
    EXPECT_EQ(Destroy("UOM", thePlant.kilogram), 0) << "a unit nothing names: " << Report();
}

// The table becomes the end of the test's name in place of an index.
INSTANTIATE_TEST_SUITE_P(Tables, UnitReferenceTest, ::testing::ValuesIn(theUnitReferenceCases),
                         [](const ::testing::TestParamInfo<UnitReferenceCase>& prmInfo) {
                             return std::string(prmInfo.param.itsTable);
                         });

// The values these types refuse at their save. In the fields, "$CLASS" and
// "$METRIC" stand for the IDs of the plant's class and metric system.
struct RefusalCase {
    const char* itsName;
    const char* itsObjectName;
    // Field names and values in turn, all as text. Some cases turn on a field that is left out.
    std::vector<std::string> itsFields;
    int itsMessageNumber;
};

// Prints the object's type, the case and the message number when a case fails.
void PrintTo(const RefusalCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsObjectName << " " << prmCase.itsName << " (" << prmCase.itsMessageNumber << ")";
}

// Each case departs from a valid save in one respect, so the number can be traced to it. The cases
// named MultiplierZero pass no multiplier at all and get the same 210021 as 0.0000009 and -1. The
// codes "v-kg", "v-metric" and "v-weight" differ from the plant's only in case and still count as
// taken, which ties these rows to the prefix "V-" used in the test.
const RefusalCase theRefusalCases[] = {
    {"UnitWithoutSystem", "UOM", {"Code", "V-NEW", "Multiplier", "1"}, 202003},
    {"UnitOfAMissingSystem", "UOM", {"Code", "V-NEW", "UOMSystemID", "999999", "Multiplier", "1"}, 202003},
    {"UnitMultiplierZero", "UOM", {"Code", "V-NEW", "UOMSystemID", "$METRIC"}, 210021},
    {"UnitMultiplierBelowTolerance", "UOM", {"Code", "V-NEW", "UOMSystemID", "$METRIC", "Multiplier", "0.0000009"},
     210021},
    {"UnitMultiplierNegative", "UOM", {"Code", "V-NEW", "UOMSystemID", "$METRIC", "Multiplier", "-1"}, 210021},
    {"UnitCodeMissing", "UOM", {"UOMSystemID", "$METRIC", "Multiplier", "1"}, 100019},
    {"UnitCodeWithComma", "UOM", {"Code", "V,NEW", "UOMSystemID", "$METRIC", "Multiplier", "1"}, 100021},
    {"UnitCodeTakenInOtherCase", "UOM", {"Code", "v-kg", "UOMSystemID", "$METRIC", "Multiplier", "1"}, 100020},
    {"SystemWithoutClass", "UOMSystem", {"Code", "V-NEW", "Multiplier", "1"}, 202005},
    {"SystemOfAMissingClass", "UOMSystem", {"Code", "V-NEW", "UOMClassID", "999999", "Multiplier", "1"}, 202005},
    {"SystemMultiplierZero", "UOMSystem", {"Code", "V-NEW", "UOMClassID", "$CLASS"}, 210021},
    {"SystemCodeMissing", "UOMSystem", {"UOMClassID", "$CLASS", "Multiplier", "1"}, 100019},
    {"SystemCodeWithApostrophe", "UOMSystem", {"Code", "V'NEW", "UOMClassID", "$CLASS", "Multiplier", "1"}, 100021},
    {"SystemCodeTakenInTheClass", "UOMSystem", {"Code", "v-metric", "UOMClassID", "$CLASS", "Multiplier", "1"},
     100020},
    {"ClassCodeMissing", "UOMClass", {"Description", "No code"}, 100019},
    {"ClassCodeWithQuote", "UOMClass", {"Code", "V\"NEW"}, 100021},
    {"ClassCodeTakenInOtherCase", "UOMClass", {"Code", "v-weight"}, 100020},
};

// Adds nothing but the parameter; a refused save leaves no rows beyond the plant's, which the
// inherited TearDown clears.
class RefusalTest : public UomClientTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusesTheSaveWithItsMessage)
{
    const UomPlant thePlant = SavePlant("V-");
    const std::map<std::string, std::string> theIDs{{"$CLASS", std::to_string(thePlant.weightClass)},
                                                    {"$METRIC", std::to_string(thePlant.metric)}};
    // A copy, because the parameter is const and its fields are about to be changed.
    std::vector<std::string> theFields = GetParam().itsFields;
    for (std::string& theField : theFields) {
        // Only a field that equals the word as a whole is replaced; texts such as "V-NEW" pass
        // through as they are.
        const auto theFoundP = theIDs.find(theField);
        if (theFoundP != theIDs.end())
            theField = theFoundP->second;
    }
    const std::string theExpected = "[" + std::to_string(GetParam().itsMessageNumber) + "]";
    // ID 0 asks for a new object, so each case tests the refusal at creation.
    EXPECT_EQ(Save(GetParam().itsObjectName, 0, theFields, theExpected), 0) << Report();
}

INSTANTIATE_TEST_SUITE_P(Values, RefusalTest, ::testing::ValuesIn(theRefusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

TEST_F(UomClientTest, ASystemCodeIsUniqueOnlyWithinItsClassAndStoredAsWritten)
{
    // The plant's IDs are not needed; it is saved so that the code W-METRIC is already taken in
    // another class.
    SavePlant("W-");
    const UomPlant theOther = SavePlant("X-");
    const std::string theClass = std::to_string(theOther.weightClass);
    // Accepted because the new system goes into the class of the X- plant. The same code within
    // its own class is refused with 100020, as the case SystemCodeTakenInTheClass shows.
    EXPECT_EQ(Save("UOMSystem", 0, {"Code", "W-METRIC", "UOMClassID", theClass, "Multiplier", "2"}), 0) << Report();
    // A code in mixed case is accepted as long as no system of the class has it in another case.
    EXPECT_EQ(Save("UOMSystem", 0, {"Code", "x-Troy", "UOMClassID", theClass, "Multiplier", "2"}), 0) << Report();
}

} // namespace
