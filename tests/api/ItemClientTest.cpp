// Items end to end through the exports, as the C client (client/ItemClient.c)
// makes, reads, converts, copies, refuses, deletes and counts them, on the
// program's database of the kind under test. The rows of other subsystems
// that name an item are written beside the library, in SQL.
#include "ApiTestSession.h"
#include "ItemClient.h"
#include "ItemClassClient.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Units of four classes: kilogram and gram weigh, piece and dozen count,
// litre and metre measure what the test item never names.
constexpr std::int32_t KG = 860001;
// Shares a class with KG. The row texts and the save cases repeat these IDs as literals, such as
// "860002", so both have to change together.
constexpr std::int32_t GRAM = 860002;
constexpr std::int32_t PIECE = 860003;
constexpr std::int32_t DOZEN = 860004;
// A further unit of the bolt, in a class of its own. METRE is the one unit here that no class of
// the bolt holds, and so serves the refusals.
constexpr std::int32_t LITRE = 860005;
constexpr std::int32_t METRE = 860006;

// A multiplier relates a unit to the others of its system: KG 1000 against G 1, DOZEN 12 against
// PC 1. Classes come before systems and systems before units, as each row names the one above it.
// The last semicolon is left to Rows.
constexpr const char* UNITS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (860001, 'WEIGHT'), (860002, 'COUNT'), (860003, 'VOLUME'),"
    " (860004, 'LENGTH');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (860001, 860001, 'METRIC', 1),"
    " (860002, 860002, 'UNITS', 1), (860003, 860003, 'LITRES', 1), (860004, 860004, 'METRES', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (860001, 860001, 'KG', 1000),"
    " (860002, 860001, 'G', 1), (860003, 860002, 'PC', 1), (860004, 860002, 'DOZEN', 12), (860005, 860003, 'L', 1),"
    " (860006, 860004, 'M', 1)";

// Another item made by its own validated process OTHER-P, whose block consumes
// the component; "$ITEM" in the row texts below stands for the item under test.
constexpr const char* OTHER_ITEM =
    "INSERT INTO M_ITEM (ITEMID, CODE, UOMID, ITEMTYPE, ONHANDQTY) VALUES (860100, 'OTHER', 860001, 0, 0),"
    " (860101, 'COMPONENT', 860001, 0, 0);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY)"
    " VALUES (860200, 860100, 'OTHER-P', 1, 0, 0, 0);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE) VALUES (860300, 860200, 'OTHER-B');"
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
    " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
    " (860400, 860001, 860100, 860300, 1, 100, 1, 0, 1, 0, 0), (860401, 860001, 860101, 860300, 2, 100, 0, 0, 1, 0, 0)";

// The item's own process OWN-P with one block that produces the item.
constexpr const char* OWN_PROCESS =
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY)"
    " VALUES (860201, $ITEM, 'OWN-P', 1, 0, 0, 0);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE) VALUES (860301, 860201, 'OWN-B');"
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
    " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES (860410, 860001, $ITEM, 860301, 1, 100, 1, 0, 1,"
    " 0, 0)";

// The header is written first because the line names it. The text holds "$ITEM", so it must go
// through RowsNaming and not straight to Rows.
constexpr const char* CO_LINE = "INSERT INTO M_COHEADER (COHEADERID, CODE) VALUES (860600, 'CO-1');"
                                "INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, TOTALQTY)"
                                " VALUES (860601, 860600, $ITEM, 860001, 1)";
// Serves twice: it refuses the delete of the item (211014) and the change of its main unit
// (211035).
constexpr const char* PO_LINE = "INSERT INTO M_POHEADER (POHEADERID, CODE) VALUES (860700, 'PO-1');"
                                "INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, ITEMID, UOMID, TOTALQTY)"
                                " VALUES (860701, 860700, $ITEM, 860001, 1)";
constexpr const char* PURCHASE_RCM = "INSERT INTO M_PURCHASERCM (PURCHASERCMID, ITEMID, QTY) VALUES (860800, $ITEM, 1)";
// Names no process and has no steps, so the refusal of the delete rests on the item ID alone.
constexpr const char* MO = "INSERT INTO M_MO (MOID, ITEMID, UOMID, CODE, TOTALQTY) VALUES (860900, $ITEM, 860001, 'MO-1', 1)";
// A line of the other item's block that consumes the item under test.
constexpr const char* CONSUMED_BY_OTHER =
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
    " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES (860420, 860001, $ITEM, 860300, 1, 100, 0, 0, 1,"
    " 0, 0)";
// The item as an alternate of the component on the other item's line, and on a line of its own process.
constexpr const char* ALTERNATE_IN_OTHER =
    "INSERT INTO M_BOMALTITEM (BOMALTITEMID, BOMITEMID, ITEMID, PRIORITY, UOMID, MULQTYUOM, QTY)"
    " VALUES (860500, 860401, $ITEM, 1, 860001, 1, 1)";
// Hangs a component line on block 860301 and the alternate on that line, so OWN_PROCESS and
// OTHER_ITEM have to be written before it.
constexpr const char* ALTERNATE_IN_OWN =
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
    " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES (860411, 860001, 860101, 860301, 1, 100, 0, 0, 1,"
    " 0, 0);"
    "INSERT INTO M_BOMALTITEM (BOMALTITEMID, BOMITEMID, ITEMID, PRIORITY, UOMID, MULQTYUOM, QTY)"
    " VALUES (860501, 860411, $ITEM, 1, 860001, 1, 1)";

// Children first, so that PostgreSQL's foreign keys let every row go.
constexpr const char* ITEM_CLEAN_UP =
    "DELETE FROM M_BOMALTITEM; DELETE FROM M_BOMITEM; DELETE FROM M_OPERATIONBLOCK; DELETE FROM M_TRANSACTION;"
    " DELETE FROM M_SCHCONSTRAINT; DELETE FROM M_LVLCONSTRAINT; DELETE FROM M_MOSTEP; DELETE FROM M_CROSSREFSUP;"
    " DELETE FROM M_CROSSREFCUST; DELETE FROM M_PURCHASERCM; DELETE FROM M_COLINEITEM; DELETE FROM M_COHEADER;"
    " DELETE FROM M_POLINEITEM; DELETE FROM M_POHEADER; DELETE FROM M_MO; UPDATE M_ITEM SET PROCESSID = NULL;"
    " DELETE FROM M_PROCESS; DELETE FROM M_ITEMUOM; DELETE FROM M_ITEM; DELETE FROM M_ITEMCLASS; DELETE FROM M_UOM;"
    " DELETE FROM M_UOMSYSTEM; DELETE FROM M_UOMCLASS; DELETE FROM M_NOTE;"
    " UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 57;";

// Base of the plain tests and of the parameterised ones below. The helpers that call the client
// build their own login, return the client's result (0 when the library answered as expected) and
// leave the reason in Report(). The rest read or write rows directly, and so see what was stored
// and not what the library reports.
class ItemClientTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
        // The IDs are fixed, so these inserts rely on the clean-up of the test before having
        // removed the same rows.
        Rows(UNITS);
    }

    void TearDown() override
    {
        BRSetDBMSType(BR_DBMS_ODBC);
        // Items and processes name each other, so the clean-up first sets PROCESSID to NULL and
        // then deletes processes before items. It also puts parameter 57 back to '0', which one
        // save case sets to '2'.
        Rows(ITEM_CLEAN_UP);
    }

    std::string Rows(const std::string& prmSQL) { return Database().RunClient(prmSQL + ";"); }

    // Writes the rows with "$ITEM" standing for the item.
    void RowsNaming(const std::string& prmSQL, std::int32_t prmItemID)
    {
        // Cases without rows of their own pass an empty text, for which nothing is run.
        if (!prmSQL.empty())
            Rows(Replaced(prmSQL, "$ITEM", std::to_string(prmItemID)));
    }

    std::string Count(const std::string& prmTable, const std::string& prmCondition)
    {
        // The answer is text with its newline, such as "0\n", and is compared as such.
        return Rows("SELECT COUNT(*) FROM " + prmTable + " WHERE " + prmCondition);
    }

    std::string CountNaming(const std::string& prmTable, std::int32_t prmItemID)
    {
        // Works for tables with an ITEMID column, M_ITEM itself among them.
        return Count(prmTable, "ITEMID = " + std::to_string(prmItemID));
    }

    // Saves a new item of the fields and further units; its ID, 0 when refused.
    std::int32_t NewItem(const std::vector<std::string>& prmFields, const std::vector<ItemClientUnit>& prmUnits = {})
    {
        std::int32_t theID = 0;
        // Item ID 0 asks for a new item and message number 0 expects it to be saved. EXPECT is
        // used because ASSERT cannot return from a function with a value; callers therefore test
        // the ID for 0 before they go on.
        EXPECT_EQ(Save(0, prmFields, prmUnits, 0, BR_CONTEXT_DEFAULT, &theID), 0) << Report();
        return theID;
    }

    // The fields alternate between name and value, as in "Code", "BOLT". An item ID of 0 makes a
    // new item, another one changes the stored item. The message number is the refusal expected, 0
    // for a save that goes through, so a refusal that was foreseen also returns 0.
    int Save(std::int32_t prmItemID, const std::vector<std::string>& prmFields,
             const std::vector<ItemClientUnit>& prmUnits, int prmMessageNumber, int prmContext,
             std::int32_t* prmSavedIDP = nullptr)
    {
        // Only pointers into prmFields are collected, which stay valid because the caller's
        // strings outlive the call.
        std::vector<const char*> theFields;
        for (const std::string& theText : prmFields)
            theFields.push_back(theText.c_str());
        // The null pointer ends the list, since the structure carries a count for the units but
        // none for the fields.
        theFields.push_back(nullptr);
        // Filled by position, so the order must follow that of the structure's members.
        const ItemClientSave theSave{prmContext,        prmItemID, theFields.data(), prmUnits.data(),
                                     static_cast<int>(prmUnits.size()), prmMessageNumber};
        // Takes the saved ID when the caller does not want it, so the client is handed a valid
        // address either way.
        std::int32_t theIgnored = 0;
        const ApiClientLogin theLogin = ClientLogin(Database());
        return ItemClientSaveItem(&theLogin, &theSave, prmSavedIDP != nullptr ? prmSavedIDP : &theIgnored, Report(),
                                  ReportSize());
    }

    // The structure holds the context, the item ID and three texts: two the refusal must contain
    // and one it must not. With no expected text the delete has to succeed.
    int Destroy(const ItemClientDelete& prmDelete)
    {
        const ApiClientLogin theLogin = ClientLogin(Database());
        return ItemClientDestroy(&theLogin, &prmDelete, Report(), ReportSize());
    }

    // Every row that a delete of the item takes along, one count a line.
    std::string OwnRows(std::int32_t prmItemID)
    {
        // The counts come in a fixed order: processes, their blocks, lines of block 860301,
        // transactions, further units, then the rows of M_SCHCONSTRAINT, M_CROSSREFSUP and
        // M_CROSSREFCUST. The lines are counted by block and not by item, so those that consume
        // the component are included. Blocks are found through their process, so a block whose
        // process is gone does not count.
        const std::string theID = std::to_string(prmItemID);
        return Rows("SELECT COUNT(*) FROM M_PROCESS WHERE ITEMID = " + theID
                    + "; SELECT COUNT(*) FROM M_OPERATIONBLOCK WHERE PROCESSID IN (SELECT PROCESSID FROM M_PROCESS"
                      " WHERE ITEMID = "
                    + theID
                    + "); SELECT COUNT(*) FROM M_BOMITEM WHERE OPERATIONBLOCKID = 860301"
                      "; SELECT COUNT(*) FROM M_TRANSACTION WHERE ITEMID = "
                    + theID + "; SELECT COUNT(*) FROM M_ITEMUOM WHERE ITEMID = " + theID
                    + "; SELECT COUNT(*) FROM M_SCHCONSTRAINT WHERE ITEMID = " + theID
                    + "; SELECT COUNT(*) FROM M_CROSSREFSUP WHERE ITEMID = " + theID
                    + "; SELECT COUNT(*) FROM M_CROSSREFCUST WHERE ITEMID = " + theID);
    }

    // The item's transactions, oldest first: type, quantity and multiplier in
    // thousandths, unit.
    std::string Transactions(std::int32_t prmItemID)
    {
        // Rounding to whole thousandths gives the same text whatever way a database prints
        // decimals: 7 kilograms with multiplier 1 read "0|7000|1000|860001". No transactions give
        // an empty text. Age is taken from the order of the IDs.
        return Rows("SELECT TRANSACTIONTYPE, CAST(ROUND(QTY * 1000) AS INTEGER), CAST(ROUND(MULQTYUOM * 1000) AS"
                    " INTEGER), UOMID FROM M_TRANSACTION WHERE ITEMID = "
                    + std::to_string(prmItemID) + " ORDER BY TRANSACTIONID");
    }

    // The on-hand quantity of the row, in thousandths.
    std::string OnHandOf(std::int32_t prmItemID)
    {
        return Rows("SELECT CAST(ROUND(ONHANDQTY * 1000) AS INTEGER) FROM M_ITEM WHERE ITEMID = "
                    + std::to_string(prmItemID));
    }

    // Sets NewOnHandQty to the given quantity, saves as many times as prmSaveCount says and
    // expects prmExpected on hand afterwards.
    int ChangeOnHand(std::int32_t prmItemID, double prmNewOnHand, int prmSaveCount, double prmExpected)
    {
        const ApiClientLogin theLogin = ClientLogin(Database());
        return ItemClientChangeOnHand(&theLogin, prmItemID, prmNewOnHand, prmSaveCount, prmExpected, Report(),
                                      ReportSize());
    }

    char* Report() { return itsReport.data(); }
    int ReportSize() const { return static_cast<int>(itsReport.size()); }

private:
    // Zero-filled and private, so tests reach it through Report() and ReportSize(), which keep the
    // buffer and its size together. Each client call of a test shares it.
    std::array<char, 2048> itsReport{};
};

// Further units of the test item, kept in kilograms: four pieces and half a
// litre make one kilogram.
const std::vector<ItemClientUnit> theBoltUnits{{PIECE, 4.0}, {LITRE, 0.5}};

TEST_F(ItemClientTest, ANewItemStartsFromItsDefaults)
{
    const ApiClientLogin theLogin = ClientLogin(Database());
    EXPECT_EQ(ItemClientNewItemDefaults(&theLogin, Report(), ReportSize()), 0) << Report();
}

TEST_F(ItemClientTest, AnItemIsSavedWithItsUnitsAndReadBack)
{
    const std::int32_t theID = NewItem({"Code", " bolt ", "UOMID", std::to_string(KG)}, theBoltUnits);
    ASSERT_NE(theID, 0);
    EXPECT_EQ(Rows("SELECT CODE, UOMID FROM M_ITEM WHERE ITEMID = " + std::to_string(theID)), "BOLT|860001\n")
        << "the code is stored trimmed and in upper case";
    // In order of unit ID the piece comes before the litre: 4.0 reads as 4000 and 0.5 as 500
    // thousandths.
    EXPECT_EQ(Rows("SELECT UOMID, CAST(ROUND(MULTIPLIER * 1000) AS INTEGER) FROM M_ITEMUOM WHERE ITEMID = "
                   + std::to_string(theID) + " ORDER BY UOMID"),
              "860003|4000\n860005|500\n");
    const ApiClientLogin theLogin = ClientLogin(Database());
    // The rows were checked in SQL above; this reads the same item back through the library.
    EXPECT_EQ(ItemClientCheckItem(&theLogin, theID, "BOLT", KG, theBoltUnits.data(),
                                  static_cast<int>(theBoltUnits.size()), Report(), ReportSize()),
              0)
        << Report();
}

// A quantity converted between two units of the bolt.
struct Conversion {
    const char* itsName;
    double itsQty;
    std::int32_t itsFrom;
    std::int32_t itsTo;
    // 1 when the conversion is to succeed, 0 when it is to be refused. It tells a converted
    // quantity of 0, as in NothingToPieces, from a refusal.
    int itsResult;
    double itsConverted;
    // The message of a refusal, 0 for a conversion that succeeds.
    int itsMessageNumber;
};

void PrintTo(const Conversion& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName << " (" << prmCase.itsQty << " from " << prmCase.itsFrom << " to " << prmCase.itsTo
                << ")";
}

// Within a class the multipliers decide: 3 KG are 3 * 1000 / 1 = 3000 G. Between classes the way
// leads through the main unit: 8 pieces / 4 = 2 KG, and 2 * 0.5 = 1 litre. Both can meet: 2 KG * 4
// = 8 pieces, and 8 / 12 = 2/3 dozen. A metre belongs to none of the bolt's classes and is refused
// with 202002 from either side.
const Conversion theConversions[] = {
    {"KilogramsToPieces", 2.0, KG, PIECE, 1, 8.0, 0},
    {"PiecesToKilograms", 8.0, PIECE, KG, 1, 2.0, 0},
    {"KilogramsToGrams", 3.0, KG, GRAM, 1, 3000.0, 0},
    {"GramsToKilograms", 500.0, GRAM, KG, 1, 0.5, 0},
    {"KilogramsToKilograms", 5.0, KG, KG, 1, 5.0, 0},
    {"KilogramsToDozens", 2.0, KG, DOZEN, 1, 2.0 / 3.0, 0},
    {"PiecesToLitresThroughTheMainUnit", 8.0, PIECE, LITRE, 1, 1.0, 0},
    {"LitresToGrams", 1.0, LITRE, GRAM, 1, 2000.0, 0},
    {"DozensToPieces", 1.0, DOZEN, PIECE, 1, 12.0, 0},
    {"NothingToPieces", 0.0, KG, PIECE, 1, 0.0, 0},
    {"KilogramsToAUnitOfNoClassOfTheItem", 2.0, KG, METRE, 0, 0.0, 202002},
    {"AUnitOfNoClassOfTheItemToKilograms", 2.0, METRE, KG, 0, 0.0, 202002},
    {"PiecesToAUnitOfNoClassOfTheItem", 2.0, PIECE, METRE, 0, 0.0, 202002},
};

class ConversionTest : public ItemClientTest, public ::testing::WithParamInterface<Conversion> {};

TEST_P(ConversionTest, ConvertsAsTheItemsUnitsSay)
{
    // Made anew for each case, because TearDown empties the item tables after each of them.
    const std::int32_t theID = NewItem({"Code", "BOLT", "UOMID", std::to_string(KG)}, theBoltUnits);
    ASSERT_NE(theID, 0);
    const Conversion& theCase = GetParam();
    const ApiClientLogin theLogin = ClientLogin(Database());
    EXPECT_EQ(ItemClientConvert(&theLogin, theID, theCase.itsQty, theCase.itsFrom, theCase.itsTo, theCase.itsResult,
                                theCase.itsConverted, theCase.itsMessageNumber, Report(), ReportSize()),
              0)
        << Report();
}

INSTANTIATE_TEST_SUITE_P(Units, ConversionTest, ::testing::ValuesIn(theConversions),
                         [](const ::testing::TestParamInfo<Conversion>& prmInfo) {
                             // The case's name becomes part of the test's name, so names must be
                             // unique and hold only letters and digits.
                             return std::string(prmInfo.param.itsName);
                         });

TEST_F(ItemClientTest, AUnitIsValidForAnItemWhenOneOfItsClassesHoldsIt)
{
    const std::int32_t theID = NewItem({"Code", "BOLT", "UOMID", std::to_string(KG)}, theBoltUnits);
    ASSERT_NE(theID, 0);
    const ApiClientLogin theLogin = ClientLogin(Database());
    // GRAM and DOZEN are valid though the bolt lists neither: GRAM shares the class of the main
    // unit KG, and DOZEN that of the further unit PIECE.
    for (const auto& [theUnit, theValid] : std::vector<std::pair<std::int32_t, int>>{
             {KG, 1}, {GRAM, 1}, {PIECE, 1}, {DOZEN, 1}, {LITRE, 1}, {METRE, 0}}) {
        EXPECT_EQ(ItemClientIsValidUnit(&theLogin, theID, theUnit, theValid, Report(), ReportSize()), 0) << Report();
    }
}

TEST_F(ItemClientTest, AnItemIsCopiedUnderANewCodeOnly)
{
    // The fields beyond code and unit are set away from nothing, so it shows which of them the
    // copy takes. The 5 on hand give the source an adjustment that the copy must not repeat.
    const std::int32_t theID = NewItem({"Code", "BOLT", "UOMID", std::to_string(KG), "Description", "Hex bolt",
                                        "MinimumLevel", "2", "LeadTime", "3600", "NewOnHandQty", "5"},
                                       theBoltUnits);
    ASSERT_NE(theID, 0);
    const ApiClientLogin theLogin = ClientLogin(Database());
    std::int32_t theCopyID = 0;
    ASSERT_EQ(ItemClientDuplicate(&theLogin, theID, "BOLT-2", 0, &theCopyID, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(ItemClientCheckItem(&theLogin, theCopyID, "BOLT-2", KG, theBoltUnits.data(),
                                  static_cast<int>(theBoltUnits.size()), Report(), ReportSize()),
              0)
        << "the copy takes the units, and nothing on hand: " << Report();
    // The level is cast to a whole number, so that it reads "2" on each database.
    EXPECT_EQ(Rows("SELECT DESCRIPTION, CAST(MINIMUMLEVEL AS INTEGER), LEADTIME FROM M_ITEM WHERE ITEMID = "
                   + std::to_string(theCopyID)),
              "Hex bolt|2|3600\n");
    EXPECT_EQ(CountNaming("M_TRANSACTION", theCopyID), "0\n") << "a copy books no adjustment";
    EXPECT_EQ(OnHandOf(theID), "5000\n") << "the item copied keeps its quantity";

    // BOLT is the code of the item copied, and "bolt-2" becomes BOLT-2, the code of the copy made
    // above.
    for (const char* theUsedCodeP : {"BOLT", "bolt-2"}) {
        std::int32_t theNoID = 0;
        EXPECT_EQ(ItemClientDuplicate(&theLogin, theID, theUsedCodeP, 100020, &theNoID, Report(), ReportSize()), 0)
            << theUsedCodeP << ": " << Report();
    }
    // The bolt and its one accepted copy.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEM"), "2\n") << "no refused copy is left behind";
}

TEST_F(ItemClientTest, ADeleteTakesTheItemsUnitsAlong)
{
    const std::int32_t theID = NewItem({"Code", "BOLT", "UOMID", std::to_string(KG)}, theBoltUnits);
    ASSERT_NE(theID, 0);
    ASSERT_EQ(Destroy({BR_CONTEXT_DEFAULT, theID, nullptr, nullptr, nullptr}), 0) << Report();
    EXPECT_EQ(CountNaming("M_ITEM", theID), "0\n");
    EXPECT_EQ(CountNaming("M_ITEMUOM", theID), "0\n");
}

TEST_F(ItemClientTest, AReadOnlyQuantityIsNotSetThroughItsField)
{
    const std::int32_t theID = NewItem({"Code", "BOLT", "UOMID", std::to_string(KG), "NewOnHandQty", "3"});
    ASSERT_NE(theID, 0);
    const ApiClientLogin theLogin = ClientLogin(Database());
    // 9 differs from the 3 on hand, so a value that slipped through would show in the stored
    // quantity read below.
    for (const char* theFieldP : {"OnHandQty", "ToDeliverQty", "ToReceiveQty", "ToConsumeQty", "ToProduceQty"})
        EXPECT_EQ(ItemClientRefusedSet(&theLogin, theID, theFieldP, 9.0, Report(), ReportSize()), 0)
            << theFieldP << ": " << Report();
    EXPECT_EQ(OnHandOf(theID), "3000\n");
}

TEST_F(ItemClientTest, ItemClassesListTheirItemsAndLetThemGo)
{
    const ApiClientLogin theLogin = ClientLogin(Database());
    std::int32_t theFirstClass = 0;
    std::int32_t theSecondClass = 0;
    ASSERT_EQ(ItemClassClientCreateClass(&theLogin, "FASTENERS", "", "", &theFirstClass, Report(), ReportSize()), 0)
        << Report();
    ASSERT_EQ(ItemClassClientCreateClass(&theLogin, "SPARES", "", "", &theSecondClass, Report(), ReportSize()), 0)
        << Report();
    // A new class lists nothing, which is passed as a null pointer with count 0.
    EXPECT_EQ(ItemClientCheckClassItems(&theLogin, theFirstClass, nullptr, 0, Report(), ReportSize()), 0) << Report();

    // The two items join the class by different ways: the bolt names it in its own field, the nut
    // is added to the class's list further down.
    const std::int32_t theBolt = NewItem({"Code", "BOLT", "UOMID", std::to_string(KG), "ItemClassID",
                                          std::to_string(theFirstClass)});
    const std::int32_t theNut = NewItem({"Code", "NUT", "UOMID", std::to_string(KG)});
    ASSERT_NE(theBolt, 0);
    ASSERT_NE(theNut, 0);
    const std::int32_t theBoltOnly[] = {theBolt};
    EXPECT_EQ(ItemClientCheckClassItems(&theLogin, theFirstClass, theBoltOnly, 1, Report(), ReportSize()), 0)
        << "an item that names the class is listed: " << Report();

    const std::int32_t theNutOnly[] = {theNut};
    // The first array with its count holds the items to add, the second those to remove, and the 0
    // after them expects no refusal.
    ASSERT_EQ(ItemClientChangeClassItems(&theLogin, theFirstClass, theNutOnly, 1, nullptr, 0, 0, Report(),
                                         ReportSize()),
              0)
        << Report();
    const std::int32_t theBoth[] = {theBolt, theNut};
    EXPECT_EQ(ItemClientCheckClassItems(&theLogin, theFirstClass, theBoth, 2, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT ITEMCLASSID FROM M_ITEM WHERE ITEMID = " + std::to_string(theNut)),
              std::to_string(theFirstClass) + "\n");

    // The bolt is added to the second class without being removed from the first. An item row has
    // room for one class, so the first class must then list the nut alone.
    ASSERT_EQ(ItemClientChangeClassItems(&theLogin, theSecondClass, theBoltOnly, 1, nullptr, 0, 0, Report(),
                                         ReportSize()),
              0)
        << Report();
    EXPECT_EQ(ItemClientCheckClassItems(&theLogin, theSecondClass, theBoltOnly, 1, Report(), ReportSize()), 0)
        << "an item moves to the class that lists it: " << Report();
    EXPECT_EQ(ItemClientCheckClassItems(&theLogin, theFirstClass, theNutOnly, 1, Report(), ReportSize()), 0)
        << Report();

    // Adds nothing and removes the nut, which leaves the first class empty.
    ASSERT_EQ(ItemClientChangeClassItems(&theLogin, theFirstClass, nullptr, 0, theNutOnly, 1, 0, Report(),
                                         ReportSize()),
              0)
        << Report();
    EXPECT_EQ(ItemClientCheckClassItems(&theLogin, theFirstClass, nullptr, 0, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEM WHERE ITEMCLASSID IS NULL AND ITEMID = " + std::to_string(theNut)),
              "1\n")
        << "an item taken off the list stays, in no class";

    // An item that has not been saved cannot join a class; the attempt is refused with 100031.
    EXPECT_EQ(ItemClientAddUnsavedItemToClass(&theLogin, theFirstClass, KG, 100031, Report(), ReportSize()), 0)
        << Report();

    // The second class still lists the bolt when it is deleted, so the checks below show what
    // happens to a listed item.
    ASSERT_EQ(ItemClassClientDestroyClass(&theLogin, theSecondClass, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEM WHERE ITEMCLASSID IS NULL AND ITEMID = " + std::to_string(theBolt)),
              "1\n")
        << "the items of a deleted class stay, in no class";
    // Neither the removal, the refused item nor the deleted class changed the number of items.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ITEM"), "2\n");
}

// What refuses the delete of an item: the rows that name it, in the client
// context of the delete, and the text the refusal holds (none: deleted).
struct DeleteCase {
    const char* itsName;
    // Type 1 makes the item's own producing line a reason for refusal (211023). With type 0 the
    // same line does not stand in the way.
    int itsItemType;
    // Rows that name the item as "$ITEM", written after those of OWN_PROCESS; empty when the
    // item's own process is enough for the case.
    const char* itsRows;
    int itsContext;
    // A null pointer means that the delete succeeds, and it also decides which of the two row
    // checks is made.
    const char* itsExpected;
    // A second text the refusal must hold, such as the code of the process in which the item is an
    // alternate; null when there is none.
    const char* itsAlsoExpected;
    // A text that must not appear in the refusal, such as OWN-P, which is the item's own process.
    const char* itsUnexpected;
};

void PrintTo(const DeleteCase& prmCase, std::ostream* prmStreamP)
{
    // No brackets: CTest's test lists would not split the names around them.
    *prmStreamP << prmCase.itsName << (prmCase.itsExpected != nullptr ? " (refused)" : " (deleted)");
}

// The numbers in brackets are message numbers searched for in the text of the refusal. An
// alternate is refused on both processes with 211055, but only the other item's process is to be
// named. The last case gets past the item's own rules and is stopped by the database, so its text
// names the table instead of a number.
const DeleteCase theDeleteCases[] = {
    {"CustomerOrderLine", 0, CO_LINE, BR_CONTEXT_DEFAULT, "[211042]", nullptr, nullptr},
    {"PurchaseOrderLine", 0, PO_LINE, BR_CONTEXT_DEFAULT, "[211014]", nullptr, nullptr},
    {"PurchaseRecommendation", 0, PURCHASE_RCM, BR_CONTEXT_DEFAULT, "[211016]", nullptr, nullptr},
    {"ManufacturingOrder", 0, MO, BR_CONTEXT_DEFAULT, "[211041]", nullptr, nullptr},
    {"BOMLineOfAnotherItem", 0, CONSUMED_BY_OTHER, BR_CONTEXT_DEFAULT, "[211023]", nullptr, nullptr},
    {"BOMLineOfItsOwnProcessForItemType1", 1, "", BR_CONTEXT_DEFAULT, "[211023]", nullptr, nullptr},
    {"AlternateOnALineOfAnotherItem", 0, ALTERNATE_IN_OTHER, BR_CONTEXT_DEFAULT, "[211055]", "OTHER-P", nullptr},
    {"AlternateOnALineOfItsOwnProcess", 0, ALTERNATE_IN_OWN, BR_CONTEXT_DEFAULT, "[211055]", nullptr, "OWN-P"},
    // The ZQV context skips the test, but the line's foreign key keeps the item.
    {"CustomerOrderLineInTheZQVContext", 0, CO_LINE, BR_CONTEXT_ZQV, "Rows of M_COLINEITEM still refer to", nullptr,
     "does not exist"},
};

class ItemDeleteTest : public ItemClientTest, public ::testing::WithParamInterface<DeleteCase> {};

// The item has its own process, an adjustment and further units; a refusal
// keeps every one of them.
TEST_P(ItemDeleteTest, AnswersAsTheRowsThatNameTheItemSay)
{
    const DeleteCase& theCase = GetParam();
    Rows(OTHER_ITEM);
    const std::int32_t theID = NewItem({"Code", "BOLT", "UOMID", std::to_string(KG), "ItemType",
                                        std::to_string(theCase.itsItemType), "NewOnHandQty", "6"},
                                       theBoltUnits);
    ASSERT_NE(theID, 0);
    // Comes before the case's rows, since an alternate of the own process needs block 860301.
    RowsNaming(OWN_PROCESS, theID);
    RowsNaming(theCase.itsRows, theID);
    ASSERT_EQ(CountNaming("M_TRANSACTION", theID), "1\n") << "the item's adjustment";
    // Taken once all rows are written, so that it can be compared as a whole after a refusal.
    const std::string theOwnRows = OwnRows(theID);
    // Includes the line the case may have added: three in BOMLineOfAnotherItem, otherwise the two
    // of OTHER_ITEM.
    const std::string theOtherLines = Count("M_BOMITEM", "OPERATIONBLOCKID = 860300");

    EXPECT_EQ(Destroy({theCase.itsContext, theID, theCase.itsExpected, theCase.itsAlsoExpected,
                       theCase.itsUnexpected}),
              0)
        << Report();
    if (theCase.itsExpected != nullptr) {
        EXPECT_EQ(OwnRows(theID), theOwnRows) << "a refused delete keeps what belongs to the item";
    } else {
        EXPECT_EQ(OwnRows(theID), "0\n0\n0\n0\n0\n0\n0\n0\n");
    }
    // Holds for refused and successful deletes alike, as the lines of another item's block are not
    // the item's to take.
    EXPECT_EQ(Count("M_BOMITEM", "OPERATIONBLOCKID = 860300"), theOtherLines) << "the other item's lines stay";
}

INSTANTIATE_TEST_SUITE_P(Rows, ItemDeleteTest, ::testing::ValuesIn(theDeleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

// Realised history beside the item's adjustment: a receipt, and a consumption
// whose MO was deleted. The delete takes the transactions along as far as
// their own rules let it: the receipt and the consumption refuse, and their
// key keeps the item.
constexpr const char* REALISED_HISTORY =
    "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, QTY, MULQTYUOM, TRANSACTIONTYPE, TRANSACTIONDATE)"
    " VALUES (860650, $ITEM, 860001, 4, 1, 2, '2026-05-04 08:00:00'),"
    " (860651, $ITEM, 860001, 3, 1, 6, '2026-05-05 08:00:00');"
    "UPDATE M_ITEM SET ONHANDQTY = 7 WHERE ITEMID = $ITEM";

// The parameter chooses how the delete is committed: false on its own, true within a transaction
// of the client.
class RealisedHistoryDeleteTest : public ItemClientTest, public ::testing::WithParamInterface<bool> {};

// The refusal names the table that holds the item, whether the delete writes
// at once or at the commit of the client's transaction, and the item keeps
// its rows and quantities.
TEST_P(RealisedHistoryDeleteTest, IsRefusedNamingTheTransactionsAndKeepsTheItem)
{
    const std::int32_t theID =
        NewItem({"Code", "BOLT", "UOMID", std::to_string(KG), "NewOnHandQty", "6"}, theBoltUnits);
    ASSERT_NE(theID, 0);
    RowsNaming(REALISED_HISTORY, theID);
    // Kept as a string because the same query runs before and after the delete, and its answers
    // must match.
    const std::string theItem = "SELECT CODE, CAST(ROUND(ONHANDQTY * 1000) AS INTEGER), CAST(ROUND(TORECEIVEQTY * 1000)"
                                " AS INTEGER), CAST(ROUND(TOCONSUMEQTY * 1000) AS INTEGER) FROM M_ITEM WHERE ITEMID = "
                                + std::to_string(theID);
    // The history sets the quantity to 7, which agrees with its transactions: 6 adjusted, 4
    // received and 3 consumed.
    ASSERT_EQ(Rows(theItem), "BOLT|7000|0|0\n");
    // The adjustment is listed first, so the ID the library gave it has to be lower than the
    // 860650 and 860651 of the rows written here.
    ASSERT_EQ(Transactions(theID), "0|6000|1000|860001\n2|4000|1000|860001\n6|3000|1000|860001\n");
    const std::string theOwnRows = OwnRows(theID);

    // The refusal must name the table whose rows hold the item. The last text must be absent, so a
    // refusal that says something is missing does not pass.
    const ItemClientDelete theDelete{BR_CONTEXT_DEFAULT, theID, "Rows of M_TRANSACTION still refer to the object", nullptr,
                                     "does not exist"};
    const ApiClientLogin theLogin = ClientLogin(Database());
    EXPECT_EQ(GetParam() ? ItemClientDestroyInTransaction(&theLogin, &theDelete, Report(), ReportSize())
                         : ItemClientDestroy(&theLogin, &theDelete, Report(), ReportSize()),
              0)
        << Report();
    // The same three reads as before the delete: a refusal part of the way through must not leave
    // a changed quantity, a lost adjustment or a missing process behind.
    EXPECT_EQ(Rows(theItem), "BOLT|7000|0|0\n");
    EXPECT_EQ(Transactions(theID), "0|6000|1000|860001\n2|4000|1000|860001\n6|3000|1000|860001\n");
    EXPECT_EQ(OwnRows(theID), theOwnRows);
}

INSTANTIATE_TEST_SUITE_P(Commits, RealisedHistoryDeleteTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& prmInfo) {
                             return std::string(prmInfo.param ? "InAClientTransaction" : "OnItsOwn");
                         });

TEST_F(ItemClientTest, ADeleteTakesTheItemsProcessesTransactionsAndReferencesAlong)
{
    Rows(OTHER_ITEM);
    // The note is there so that its own row can be followed through the delete, and the quantity
    // so that there is an adjustment.
    const std::int32_t theID = NewItem({"Code", "BOLT", "UOMID", std::to_string(KG), "NewOnHandQty", "6", "Note",
                                        "Kept dry"},
                                       theBoltUnits);
    ASSERT_NE(theID, 0);
    RowsNaming(OWN_PROCESS, theID);
    // The own block also consumes the component and the item itself.
    RowsNaming("INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
               " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
               " (860412, 860001, 860101, 860301, 1, 100, 0, 0, 1, 0, 0),"
               " (860413, 860001, $ITEM, 860301, 1, 100, 0, 0, 1, 0, 0);"
               "INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, CROSSREFCODE, ITEMID, LEADTIME, COST, DEFAULTSUPPLIER)"
               " VALUES (860610, 'S-BOLT', $ITEM, 0, 1, 1);"
               "INSERT INTO M_CROSSREFCUST (CROSSREFCUSTID, CROSSREFCODE, ITEMID) VALUES (860620, 'C-BOLT', $ITEM);"
               "INSERT INTO M_MOSTEP (MOSTEPID) VALUES (860631);"
               "INSERT INTO M_SCHCONSTRAINT (SCHCONSTRAINTID, MOSTEPID, ITEMID) VALUES (860630, 860631, $ITEM);"
               "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, QTY, MULQTYUOM, TRANSACTIONTYPE)"
               " VALUES (860640, $ITEM, 860001, 0, 1, 0)",
               theID);
    // No count is 0, so the zeros after the delete mean something for each table. The three lines
    // are the produced item, the component and the item as its own material; the two transactions
    // are the adjustment of 6 and the one of 0 written above.
    ASSERT_EQ(OwnRows(theID), "1\n1\n3\n2\n2\n1\n1\n1\n");
    // Read while the item still exists, since its row is the only place the test can take the ID
    // from.
    const std::string theNoteID = Rows("SELECT NOTEID FROM M_ITEM WHERE ITEMID = " + std::to_string(theID));
    ASSERT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTEID = " + theNoteID), "1\n");

    ASSERT_EQ(Destroy({BR_CONTEXT_DEFAULT, theID, nullptr, nullptr, nullptr}), 0) << Report();
    EXPECT_EQ(OwnRows(theID), "0\n0\n0\n0\n0\n0\n0\n0\n");
    // Asked by its own ID, because OwnRows finds blocks through their process and would miss one
    // left without it.
    EXPECT_EQ(Count("M_OPERATIONBLOCK", "OPERATIONBLOCKID = 860301"), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTEID = " + theNoteID), "0\n") << "the note goes with the item";
    EXPECT_EQ(Count("M_BOMITEM", "OPERATIONBLOCKID = 860300"), "2\n") << "the other item's process stays whole";
    EXPECT_EQ(Count("M_ITEM", "ITEMID IN (860100, 860101)"), "2\n");
}

// The ZQV client's delete takes the item's MOs along, each by its own delete
// with its steps and their material.
TEST_F(ItemClientTest, TheZQVClientsDeleteTakesTheItemsMOsAlong)
{
    Rows(OTHER_ITEM);
    const std::int32_t theID = NewItem({"Code", "BOLT", "UOMID", std::to_string(KG)});
    ASSERT_NE(theID, 0);
    // Has to come before the MOs, which name process 860201, and before their steps, which name
    // block 860301.
    RowsNaming(OWN_PROCESS, theID);
    // Two MOs with a step each show that the delete takes more than the first. Only the first has
    // a transaction, for 4, and the item's TOPRODUCEQTY is set to the same 4 to agree with it.
    RowsNaming("INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOTALQTY, TOPROCESSQTY) VALUES"
               " (860900, 860201, $ITEM, 860001, 'MO-1', 4, 4), (860901, 860201, $ITEM, 860001, 'MO-2', 2, 2);"
               "INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, MOCODE, STEPNUMBER, TOPROCESSQTY,"
               " MOSTEPSTATUS) VALUES (860910, 860900, 860301, 'MO-1', 10, 4, 0),"
               " (860911, 860901, 860301, 'MO-2', 10, 2, 0);"
               "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, QTY, MULQTYUOM, TRANSACTIONTYPE, MOID,"
               " MOSTEPID) VALUES (860920, $ITEM, 860001, 4, 1, 7, 860900, 860910);"
               "UPDATE M_ITEM SET TOPRODUCEQTY = 4 WHERE ITEMID = $ITEM",
               theID);

    // In the default context an MO that names the item refuses the delete with 211041; here the
    // same kind of row goes along.
    ASSERT_EQ(Destroy({BR_CONTEXT_ZQV, theID, nullptr, nullptr, nullptr}), 0) << Report();
    EXPECT_EQ(CountNaming("M_MO", theID), "0\n");
    // Asked by ID, because the steps name the MO and not the item.
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID IN (860910, 860911)"), "0\n");
    // The transaction of the first MO is among the rows counted here.
    EXPECT_EQ(OwnRows(theID), "0\n0\n0\n0\n0\n0\n0\n0\n");
}

// A save the item rules answer: the fields set (as texts), further units and
// rows written first, and the message number of the refusal (0: saved).
struct SaveCase {
    const char* itsName;
    // True when the item is saved first and the fields are a change to it; false when they belong
    // to the first save.
    bool itsStored;
    // Names and values in turn, applied after the basic code and unit of a new item.
    std::vector<std::string> itsFields;
    std::vector<ItemClientUnit> itsUnits;
    // May hold "$ITEM" only when itsStored is true, since a new item has no ID yet when the rows
    // are written.
    const char* itsRows;
    int itsMessageNumber;
    // Handed on to the save. The ZQV context lets pass what is otherwise refused about further
    // units of one class.
    int itsContext;
};

void PrintTo(const SaveCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName << " (" << prmCase.itsMessageNumber << ")";
}

const char* const NONE = "";
// Has to stand above theSaveCases, which copies it: objects of one source file are initialised in
// the order in which they are defined.
const std::vector<ItemClientUnit> NO_UNITS;

// Some limits work on sums: level 5 and lot 4 make 9, above the maximum level 8 (211026), and
// level 2 with maximum lot 7 also makes 9 (211025). A maximum level of 0 sets no limit, so a
// minimum of 10 is saved. Low level code -1 is accepted and -2 is not. PIECE 4 and DOZEN 1/3 agree
// with each other, yet are refused because they share a class.
const SaveCase theSaveCases[] = {
    {"FirmAllocationOfANewItem", false, {"FirmAllocationQty", "5"}, NO_UNITS, NONE, 211003, 0},
    {"TemporaryAllocationOfANewItem", false, {"TempAllocationQty", "5"}, NO_UNITS, NONE, 211052, 0},
    {"FirmAllocationChanged", true, {"FirmAllocationQty", "5"}, NO_UNITS, NONE, 205028, 0},
    {"TemporaryAllocationChanged", true, {"TempAllocationQty", "5"}, NO_UNITS, NONE, 205027, 0},
    {"MainUnitChangedOnAPurchaseOrderLine", true, {"UOMID", "860002"}, NO_UNITS, PO_LINE, 211035, 0},
    {"MainUnitChangedWithATransaction", true, {"UOMID", "860002"}, NO_UNITS,
     "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, QTY, MULQTYUOM, TRANSACTIONTYPE)"
     " VALUES (860640, $ITEM, 860001, 0, 1, 0)",
     211035, 0},
    {"MainUnitChangedWhileAnotherItemProducesIt", true, {"UOMID", "860002"}, NO_UNITS,
     "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
     " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES (860420, 860001, $ITEM, 860300, 1, 100, 1, 0,"
     " 1, 0, 0)",
     211035, 0},
    {"UnknownItemClass", false, {"ItemClassID", "999999"}, NO_UNITS, NONE, 211011, 0},
    {"UnknownAlternativeUnit", false, {"AlternativeUOMID", "999999"}, NO_UNITS, NONE, 211019, 0},
    {"AlternativeUnitOfNoClassOfTheItem", false, {"AlternativeUOMID", "860006"}, NO_UNITS, NONE, 211021, 0},
    {"UnknownProcess", false, {"ProcessID", "999999"}, NO_UNITS, NONE, 207059, 0},
    {"ProcessNotValidated", false, {"ProcessID", "860202"}, NO_UNITS,
     "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY)"
     " VALUES (860202, 860100, 'DRAFT-P', 0, 0, 0, 0)",
     201021, 0},
    {"ItemType1WithAProcess", true, {"ItemType", "1"}, NO_UNITS, OWN_PROCESS, 211017, 0},
    {"NegativeMinimumLevel", false, {"MinimumLevel", "-1"}, NO_UNITS, NONE, 211048, 0},
    {"NegativeMaximumLevel", false, {"MaximumLevel", "-1"}, NO_UNITS, NONE, 211047, 0},
    {"NegativeMinimumLot", false, {"MinimumLot", "-1"}, NO_UNITS, NONE, 211046, 0},
    {"NegativeMaximumLot", false, {"MaximumLot", "-1"}, NO_UNITS, NONE, 211045, 0},
    {"NegativeOnHandWhereRefused", false, {"NewOnHandQty", "-3"}, NO_UNITS,
     "UPDATE M_SYSPARAM SET PARAMVALUE = '2' WHERE PARAMNUMBER = 57", 211037, 0},
    {"NegativeOnHandWhereAllowed", false, {"NewOnHandQty", "-3"}, NO_UNITS, NONE, 0, 0},
    {"MinimumLevelAboveMaximumLevel", false, {"MinimumLevel", "10", "MaximumLevel", "5"}, NO_UNITS, NONE, 211027, 0},
    {"MinimumLevelWithoutMaximumLevel", false, {"MinimumLevel", "10", "MaximumLevel", "0"}, NO_UNITS, NONE, 0, 0},
    {"MinimumLotAndLevelAboveMaximumLevel", false, {"MinimumLevel", "5", "MinimumLot", "4", "MaximumLevel", "8"},
     NO_UNITS, NONE, 211026, 0},
    {"MinimumLevelAndMaximumLotAboveMaximumLevel", false,
     {"MinimumLevel", "2", "MaximumLot", "7", "MaximumLevel", "8"}, NO_UNITS, NONE, 211025, 0},
    {"MinimumLotAboveMaximumLot", false, {"MinimumLot", "5", "MaximumLot", "3"}, NO_UNITS, NONE, 211024, 0},
    {"LotSizeWithoutLeadTime", false, {"LeadTimeLotSize", "2"}, NO_UNITS, NONE, 211002, 0},
    {"NegativeStandardCost", false, {"StdCost", "-1"}, NO_UNITS, NONE, 211040, 0},
    {"NegativeLeadTime", false, {"LeadTime", "-1"}, NO_UNITS, NONE, 211039, 0},
    {"NegativeLotSize", false, {"LeadTimeLotSize", "-1"}, NO_UNITS, NONE, 211038, 0},
    {"NegativeMaximumGrouping", false, {"MaximumGrouping", "-1"}, NO_UNITS, NONE, 211044, 0},
    {"LowLevelCodeMinusOne", false, {"LowLevelCode", "-1"}, NO_UNITS, NONE, 0, 0},
    {"LowLevelCodeMinusTwo", false, {"LowLevelCode", "-2"}, NO_UNITS, NONE, 211020, 0},
    {"NegativeLotMultiplier", false, {"LotMultiplier", "-1"}, NO_UNITS, NONE, 211029, 0},
    {"NegativeBatchingDelay", false, {"BatchingMaxDelay", "-1"}, NO_UNITS, NONE, 211031, 0},
    {"NegativeQuotaByBatch", false, {"ItemQuotaByBatch", "-1"}, NO_UNITS, NONE, 211053, 0},
    {"MadeToOrderTwo", false, {"MTO", "2"}, NO_UNITS, NONE, 211028, 0},
    {"RecommendationTypeFive", false, {"RcmType", "5", "ItemType", "3"}, NO_UNITS, NONE, 211012, 0},
    {"ItemType0WithRecommendationType3", false, {"ItemType", "0", "RcmType", "3"}, NO_UNITS, NONE, 211033, 0},
    {"ItemType1WithRecommendationType1", false, {"ItemType", "1", "RcmType", "1"}, NO_UNITS, NONE, 211033, 0},
    {"ItemType1MadeToOrder", false, {"ItemType", "1", "MTO", "1"}, NO_UNITS, NONE, 211054, 0},
    {"ItemType2WithAnyRecommendationType", false, {"ItemType", "2", "RcmType", "4", "MTO", "1"}, NO_UNITS, NONE, 0,
     0},
    {"ItemType3", false, {"ItemType", "3"}, NO_UNITS, NONE, 211043, 0},
    {"FurtherUnitOfTheMainUnitsClass", false, {}, {{GRAM, 1000.0}}, NONE, 211051, 0},
    {"TwoFurtherUnitsOfOneClass", false, {}, {{PIECE, 4.0}, {DOZEN, 1.0 / 3.0}}, NONE, 211001, 0},
    {"FurtherUnitThatDoesNotExist", false, {}, {{999999, 1.0}}, NONE, 100044, 0},
    {"FurtherUnitOfTheMainUnitsClassInTheZQVContext", false, {}, {{GRAM, 1000.0}}, NONE, 0, BR_CONTEXT_ZQV},
    {"TwoFurtherUnitsOfOneClassInTheZQVContext", false, {}, {{PIECE, 4.0}, {DOZEN, 1.0 / 3.0}}, NONE, 0,
     BR_CONTEXT_ZQV},
    {"NoCode", false, {"Code", ""}, NO_UNITS, NONE, 100019, 0},
    {"CodeWithAComma", false, {"Code", "A,B"}, NO_UNITS, NONE, 100021, 0},
    {"CodeOfAnotherItem", false, {"Code", "other"}, NO_UNITS, NONE, 100020, 0},
    {"CodeChangedToThatOfAnotherItem", true, {"Code", " Other"}, NO_UNITS, NONE, 100020, 0},
};

class ItemSaveTest : public ItemClientTest, public ::testing::WithParamInterface<SaveCase> {};

// A new item starts as BOLT counted in kilograms; a stored one is saved so
// first and then changed.
TEST_P(ItemSaveTest, AnswersWithItsMessage)
{
    const SaveCase& theCase = GetParam();
    // Provides the code OTHER for the cases of a used code, the block 860300 for a foreign
    // producing line, and the item that owns the process not validated.
    Rows(OTHER_ITEM);
    // The case's fields are appended to these, so a case that names "Code" gives it twice and
    // relies on the later value to count.
    std::vector<std::string> theFields{"Code", "BOLT", "UOMID", std::to_string(KG)};
    std::int32_t theID = 0;
    if (theCase.itsStored) {
        theID = NewItem(theFields);
        ASSERT_NE(theID, 0);
        // The second save then sets only what the case names and leaves the code and unit as
        // stored.
        theFields.clear();
    }
    // Written between the two saves of a stored item, so that the rows can name it and are there
    // when the change is judged.
    RowsNaming(theCase.itsRows, theID);
    theFields.insert(theFields.end(), theCase.itsFields.begin(), theCase.itsFields.end());
    EXPECT_EQ(Save(theID, theFields, theCase.itsUnits, theCase.itsMessageNumber, theCase.itsContext), 0) << Report();
    // Left out for stored items, whose row from the first save rightly remains. The two codes
    // excluded are those of OTHER_ITEM.
    if (theCase.itsMessageNumber != 0 && !theCase.itsStored) {
        EXPECT_EQ(Count("M_ITEM", "CODE NOT IN ('OTHER', 'COMPONENT')"), "0\n") << "a refused item leaves no row";
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, ItemSaveTest, ::testing::ValuesIn(theSaveCases),
                         [](const ::testing::TestParamInfo<SaveCase>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

TEST_F(ItemClientTest, ANewItemWithAnOnHandQuantityBooksOneAdjustment)
{
    const std::int32_t theID = NewItem({"Code", "BOLT", "UOMID", std::to_string(KG), "NewOnHandQty", "7"});
    ASSERT_NE(theID, 0);
    // One transaction of type 0 for the full 7 kilograms, with multiplier 1 in the main unit.
    EXPECT_EQ(Transactions(theID), "0|7000|1000|860001\n");
    EXPECT_EQ(OnHandOf(theID), "7000\n");
    const std::int32_t theBareID = NewItem({"Code", "NUT", "UOMID", std::to_string(KG)});
    // The item has no transaction at all, so the query gives no rows and the text is empty.
    EXPECT_EQ(Transactions(theBareID), "") << "an unset NewOnHandQty books nothing";
}

TEST_F(ItemClientTest, AnOnHandChangeBooksTheDifferenceOnceHoweverOftenItIsSaved)
{
    const std::int32_t theID = NewItem({"Code", "BOLT", "UOMID", std::to_string(KG), "NewOnHandQty", "7"});
    ASSERT_NE(theID, 0);
    // Saved twice in a row: the first save books 12 - 7 = 5, and the second finds nothing left to
    // book.
    EXPECT_EQ(ChangeOnHand(theID, 12.0, 2, 12.0), 0) << Report();
    EXPECT_EQ(Transactions(theID), "0|7000|1000|860001\n0|5000|1000|860001\n");
    EXPECT_EQ(OnHandOf(theID), "12000\n");

    EXPECT_EQ(ChangeOnHand(theID, 12.0, 1, 12.0), 0) << "the quantity already on hand: " << Report();
    // Here -1 stands for a quantity not set, so the 12 on hand stay and nothing is booked.
    EXPECT_EQ(ChangeOnHand(theID, -1.0, 1, 12.0), 0) << "unset: " << Report();
    // A decrease is booked as a negative quantity, 4.5 - 12 = -7.5, and once only in spite of
    // three saves.
    EXPECT_EQ(ChangeOnHand(theID, 4.5, 3, 4.5), 0) << Report();
    // Three transactions in all; the two calls that left the quantity at 12 added none. Their sum,
    // 7 + 5 - 7.5, is the 4.5 on hand checked next.
    EXPECT_EQ(Transactions(theID), "0|7000|1000|860001\n0|5000|1000|860001\n0|-7500|1000|860001\n");
    EXPECT_EQ(OnHandOf(theID), "4500\n");
}

} // namespace
