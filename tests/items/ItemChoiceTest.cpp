// The choices an item makes for purchasing and manufacturing: the supplier
// cross reference by the rule of system parameter 110, the process for a
// quantity, and a new default process. Cross references and processes are
// written beside the library.
#include "BRProcess.h"
#include "DatabaseConnection.h"
#include "ItemFixture.h"
#include "SQLSysParam.h"

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Seconds in a day. The lead times written below are in seconds too: ten days are stored as
// 864000.
constexpr std::time_t DAY = 24 * 60 * 60;

class ItemChoiceTest : public ItemTest {
protected:
    // The tests commit their changes to the parameter, so a rollback would not undo them. Rule 0
    // is put back and committed while the session still exists, before the base class takes it
    // down.
    void TearDown() override
    {
        SetSysParamInt(SysParamNumber("MOD_SupplierChoice"), 0);
        Session()->Commit();
        ItemTest::TearDown();
    }

    // A stored item, read on the test's session after the rows beside it.
    SQLNullableLong StoredItem(const char* prmCodeP) { return SavedItem(NewItem(prmCodeP, KG))->GetID(); }

    // Gives the item as its rows stand now. The commit ends the session's transaction, so that the
    // read starts in a new one, and the cached object is removed, so that GetByID cannot hand back
    // the one built before the rows were written beside it. Call it after the last Rows of a
    // test's setup.
    MCEnvelope<BRItem> Reread(const SQLNullableLong& prmItemID)
    {
        Session()->Commit();
        BRBaseObj::GetCacheMgr(Session())->RemoveObject(BRObjectType(BRItem::OBJECT_NAME), prmItemID.Value());
        return BRItem::GetByID(prmItemID, Session());
    }

    // The code is P followed by the ID, so distinct IDs give distinct codes. The quantities go
    // into the SQL through std::to_string, with six decimals: 10 becomes 10.000000.
    void AddProcess(std::int32_t prmID, const SQLNullableLong& prmItemID, bool prmValidated, bool prmDefaultRange,
                    double prmMinimum, double prmMaximum)
    {
        Rows("INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY)"
             " VALUES (" + std::to_string(prmID) + ", " + std::to_string(prmItemID.Value()) + ", 'P"
             + std::to_string(prmID) + "', " + (prmValidated ? "1" : "0") + ", " + (prmDefaultRange ? "1" : "0")
             + ", " + std::to_string(prmMinimum) + ", " + std::to_string(prmMaximum) + ")");
    }

    // Writes the row only. An item object already read does not show the change until Reread; the
    // process must have been added before.
    void SetDefaultProcess(const SQLNullableLong& prmItemID, std::int32_t prmProcessID)
    {
        Rows("UPDATE M_ITEM SET PROCESSID = " + std::to_string(prmProcessID)
             + " WHERE ITEMID = " + std::to_string(prmItemID.Value()));
    }

    // Turns an empty envelope into INV_ID, so that "no process" can be compared like any other
    // result.
    static std::int32_t IDOf(const MCEnvelope<BRProcess>& prmProcessE)
    {
        return prmProcessE.IsNull() ? INV_ID : prmProcessE->GetID().Value();
    }
};

struct SupplierCase {
    const char* itsNameP;
    // The value written to MOD_SupplierChoice before the call.
    int itsRule;
    // The required date, in days from the database's now.
    int itsDaysAhead;
    std::int32_t itsExpected;
};

void PrintTo(const SupplierCase& prmCase, std::ostream* prmOutP)
{
    *prmOutP << prmCase.itsNameP;
}

// A: cost 5, 10 days; B: cost 7, 1 day, the default supplier; C: cost 9, 1 day.
TEST_F(ItemChoiceTest, TheSupplierIsChosenByTheRuleOfTheParameter)
{
    // The item is stored first because the cross references need its ID, and read again afterwards
    // so that it is built with them present.
    const SQLNullableLong theItemID = StoredItem("FLOUR");
    const std::string theItem = std::to_string(theItemID.Value());
    Rows("INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, ITEMID, COST, LEADTIME, DEFAULTSUPPLIER) VALUES"
         " (830001, " + theItem + ", 5, " + std::to_string(10 * DAY) + ", 0),"
         " (830002, " + theItem + ", 7, " + std::to_string(DAY) + ", 1),"
         " (830003, " + theItem + ", 9, " + std::to_string(DAY) + ", 0)");
    const MCEnvelope<BRItem> theItemE = Reread(theItemID);
    ASSERT_FALSE(theItemE.IsNull());
    // Three days ahead, A with its ten days is late, and B at 7 is cheaper than C at 9. Twenty
    // days ahead all three arrive in time and A at 5 is the cheapest. For a date five days past
    // none does, so the shortest lead time decides; B and C tie at one day and B, with the lower
    // ID, is taken.
    const SupplierCase theCases[] = {
        {"the default supplier", 0, 3, 830002},
        {"the shortest lead time, the first of two equal ones", 1, 3, 830002},
        {"the lowest cost", 2, 3, 830001},
        {"in time three days ahead only with the short lead time", 3, 3, 830002},
        {"in time twenty days ahead both, the cheaper one", 3, 20, 830001},
        {"none in time for a past date, the shortest lead time", 3, -5, 830002},
    };
    // Taken once from the database's clock, so that all cases count their days from the same
    // moment.
    const std::time_t theNow = GetDatabaseTime(Session()).Value();
    // One item object serves all cases, so a change of the parameter has to take effect without
    // reading the item again.
    for (const SupplierCase& theCase : theCases) {
        SetSysParamInt(SysParamNumber("MOD_SupplierChoice"), theCase.itsRule);
        Session()->Commit();
        EXPECT_EQ(theItemE->GetSupplierCrossRef(theNow + theCase.itsDaysAhead * DAY).Value(), theCase.itsExpected)
            << testing::PrintToString(theCase);
    }
}

TEST_F(ItemChoiceTest, AnItemWithoutASuitableSupplierIsRefused)
{
    // This half sets no parameter and relies on rule 0, the default supplier, which TearDown puts
    // back. The only cross reference has DEFAULTSUPPLIER 0, so there is none to take.
    const SQLNullableLong theItemID = StoredItem("SALT");
    Rows("INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, ITEMID, COST, LEADTIME, DEFAULTSUPPLIER) VALUES (830001, "
         + std::to_string(theItemID.Value()) + ", 5, 0, 0)");
    const MCEnvelope<BRItem> theItemE = Reread(theItemID);
    ASSERT_FALSE(theItemE.IsNull());
    try {
        theItemE->GetSupplierCrossRef(0);
        ADD_FAILURE() << "a supplier without the default flag was taken as default";
    } catch (const BRErrObj& prmError) {
        EXPECT_TRUE(HasMessage(prmError.GetText(), BRItem::MSG_NO_DEFAULT_SUPPLIER)) << prmError.GetText();
        // The message has to name the item by its code, not just state the reason.
        EXPECT_NE(std::string(prmError.GetText()).find("SALT"), std::string::npos) << prmError.GetText();
    }
    // An item with no cross references at all is refused with a different message, here under the
    // rule of the lowest cost.
    const MCEnvelope<BRItem> theOtherE = Reread(StoredItem("PEPPER"));
    SetSysParamInt(SysParamNumber("MOD_SupplierChoice"), 2);
    Session()->Commit();
    try {
        theOtherE->GetSupplierCrossRef(0);
        ADD_FAILURE() << "an item without cross references gave one";
    } catch (const BRErrObj& prmError) {
        EXPECT_TRUE(HasMessage(prmError.GetText(), BRItem::MSG_NO_SUPPLIER)) << prmError.GetText();
    }
}

// P1: default range 1 to 100; P2: own range 1 to 50, the item's default;
// P3: own range 1 to 1000, not validated.
TEST_F(ItemChoiceTest, TheProcessForAQuantityPrefersTheItemsDefaultProcess)
{
    const SQLNullableLong theItemID = StoredItem("BREAD");
    AddProcess(840001, theItemID, true, true, 1, 100);
    AddProcess(840002, theItemID, true, false, 1, 50);
    AddProcess(840003, theItemID, false, false, 1, 1000);
    SetDefaultProcess(theItemID, 840002);
    const MCEnvelope<BRItem> theItemE = Reread(theItemID);
    ASSERT_FALSE(theItemE.IsNull());
    // 10 lies in the ranges of both P1 and P2, and the item's default wins. 80 is above P2's 50
    // but within P1's 100. 500 would fit P3 alone, which is not validated, so no process is given.
    EXPECT_EQ(IDOf(theItemE->GetDefaultProcessID(10.0)), 840002);
    EXPECT_EQ(IDOf(theItemE->GetDefaultProcessID(80.0)), 840001);
    EXPECT_EQ(IDOf(theItemE->GetDefaultProcessID(500.0)), INV_ID);
}

struct ReplaceCase {
    const char* itsNameP;
    // Passed to ReplaceDefaultProcess. It decides the result only where the item has no other
    // process: the last case passes true and still gets a new one.
    bool itsKeepCurrent;
    // Validated processes beside the current one (range 10 to 50), in ID order.
    std::vector<std::pair<double, double>> itsOthers;
    std::int32_t itsExpected;
};

void PrintTo(const ReplaceCase& prmCase, std::ostream* prmOutP)
{
    *prmOutP << prmCase.itsNameP;
}

TEST_F(ItemChoiceTest, ANewDefaultProcessIsTheFirstThatCoversTheCurrentRange)
{
    // The current range is 10 to 50. In the third case 20 to 40 is too narrow, 5 to 60 covers it,
    // and 0 to 100 covers it too but comes later. In the fourth both others start above 10, so
    // neither covers it and the first in ID order, 850001, is taken.
    const ReplaceCase theCases[] = {
        {"only the current one, kept", true, {}, 850000},
        {"only the current one, cleared", false, {}, INV_ID},
        {"the first covering one", false, {{20, 40}, {5, 60}, {0, 100}}, 850002},
        {"none covering: the first other one", true, {{20, 40}, {15, 60}}, 850001},
    };
    int theCaseNumber = 0;
    for (const ReplaceCase& theCase : theCases) {
        const SQLNullableLong theItemID = StoredItem(("ITEM" + std::to_string(++theCaseNumber)).c_str());
        // The process IDs are the same in each case, which is why the loop has to delete its rows
        // before the next pass.
        AddProcess(850000, theItemID, true, false, 10, 50);
        std::int32_t theNextID = 850001;
        for (const auto& [theMinimum, theMaximum] : theCase.itsOthers)
            AddProcess(theNextID++, theItemID, true, false, theMinimum, theMaximum);
        SetDefaultProcess(theItemID, 850000);
        const MCEnvelope<BRItem> theItemE = Reread(theItemID);
        ASSERT_FALSE(theItemE.IsNull());
        theItemE->ReplaceDefaultProcess(theCase.itsKeepCurrent);
        // Looks at the record of the object in memory; nothing is committed after the replacement.
        EXPECT_EQ(theItemE->Record().ProcessID.Value(), theCase.itsExpected) << testing::PrintToString(theCase);
        // Ends the session's transaction before the rows it has read are changed and deleted
        // beside it.
        Session()->Rollback();
        // The item's reference to its process is cleared first, since the two rows name each
        // other; then the processes can go, and the items last.
        Rows(std::string("UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID IN (") + OWN_ITEMS + ");"
             + "DELETE FROM M_PROCESS WHERE ITEMID IN (" + OWN_ITEMS + ");"
             + "DELETE FROM M_ITEM WHERE ITEMID IN (" + OWN_ITEMS + ")");
    }
}

} // namespace
