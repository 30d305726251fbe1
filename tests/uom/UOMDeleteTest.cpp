// The delete of a unit that rows of several tables name: which refusal the
// user sees, and that a unit nothing names goes.
#include "UOMFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A row that names the unit, "UNIT" standing for its ID, in the order the
// unit's delete asks the tables, with the refusal it gives.
struct NamingRow {
    const char* itsTableP;
    int itsMessageNumber;
    const char* itsInsertP;
};

constexpr NamingRow theNamingRows[] = {
    {"M_ITEM", BRUOM::MSG_USED_BY_ITEM, "INSERT INTO M_ITEM (ITEMID, CODE, UOMID) VALUES (900001, 'USER', UNIT)"},
    {"M_COLINEITEM", BRUOM::MSG_USED_BY_CO_LINE, "INSERT INTO M_COLINEITEM (COLINEITEMID, UOMID) VALUES (900002, UNIT)"},
    {"M_POLINEITEM", BRUOM::MSG_USED_BY_PO_LINE, "INSERT INTO M_POLINEITEM (POLINEITEMID, UOMID) VALUES (900003, UNIT)"},
    {"M_BOMITEM", BRUOM::MSG_USED_BY_BOM_LINE,
     "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE, "
     "CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES (900010, UNIT, 900000, 900000, 1, 100, 0, 0, 1, 0, 0)"},
    {"M_ITEMUOM", BRUOM::MSG_USED_BY_ITEM_UOM,
     "INSERT INTO M_ITEMUOM (ITEMID, UOMID, MULTIPLIER) VALUES (900000, UNIT, 0.25)"},
    {"M_TRANSACTION", BRUOM::MSG_USED_BY_TRANSACTION,
     "INSERT INTO M_TRANSACTION (TRANSACTIONID, UOMID) VALUES (900004, UNIT)"},
    {"M_MO", BRUOM::MSG_USED_BY_MO, "INSERT INTO M_MO (MOID, CODE, UOMID) VALUES (900005, 'MO', UNIT)"},
};

class UOMDeleteTest : public UOMTest {
protected:
    void TearDown() override
    {
        Rows("DELETE FROM M_TRANSACTION; DELETE FROM M_MO; DELETE FROM M_COLINEITEM; DELETE FROM M_POLINEITEM; "
             "DELETE FROM M_ITEMUOM; DELETE FROM M_BOMITEM; DELETE FROM M_OPERATIONBLOCK; DELETE FROM M_PROCESS; "
             "DELETE FROM M_ITEM");
        UOMTest::TearDown();
    }

    // An item that names no unit, with a process and a block, for the rows
    // that need them.
    void InsertHolderItem()
    {
        Rows("INSERT INTO M_ITEM (ITEMID, CODE) VALUES (900000, 'HOLDER');"
             "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE) VALUES (900000, 900000, 'HOLDING');"
             "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE) VALUES (900000, 900000, 'HOLD')");
    }

    static std::string Naming(std::string prmInsert, const SQLNullableLong& prmUnitID)
    {
        prmInsert.replace(prmInsert.find("UNIT"), 4, std::to_string(prmUnitID.Value()));
        return prmInsert;
    }
};

// Each row taken away shows the refusal of the next table; the unit goes
// when none is left.
TEST_F(UOMDeleteTest, TheFirstTableStillNamingTheUnitRefusesItsDelete)
{
    const MCEnvelope<BRUOM> theUnitE = SaveUnit(SaveSystem(SaveClass("WEIGHT"), "METRIC", 1.0), "KG", 1000.0);
    const SQLNullableLong theUnitID = theUnitE->GetID();
    InsertHolderItem();
    for (const NamingRow& theRow : theNamingRows)
        Rows(Naming(theRow.itsInsertP, theUnitID));

    for (const NamingRow& theRow : theNamingRows) {
        EXPECT_FALSE(theUnitE->Delete()) << theRow.itsTableP;
        const std::string theText = ErrorText(*theUnitE.GetPtr());
        EXPECT_NE(theText.find("[" + std::to_string(theRow.itsMessageNumber) + "]"), std::string::npos)
            << theRow.itsTableP << ": " << theText;
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_UOM WHERE UOMID = " + std::to_string(theUnitID.Value())), "1\n");
        Rows(std::string("DELETE FROM ") + theRow.itsTableP + " WHERE UOMID = " + std::to_string(theUnitID.Value()));
    }
    ASSERT_TRUE(theUnitE->Delete()) << ErrorText(*theUnitE.GetPtr());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_UOM"), "0\n");
}

} // namespace
