/*
 * Writes unit classes, systems and units beside the library, then opens the session on which the
 * tests build and save items. Before that it registers the statements that clean up afterwards,
 * from the rows that refer to others down to the unit classes. NewItem makes an item in memory,
 * AddUnit extends its unit list, and SavedItem posts and commits it.
 */
#include "ItemFixture.h"

#include "BRErrObj.h"
#include "ItemUOM.h"
#include "MCOREdouble.h"

#include <cstring>

void ItemTest::SetUp()
{
    // Remembered so that TearDown can restore it: the flag belongs to the process and outlives the
    // test.
    itsWasStarted = MCDouble::IsStarted();
    MCDouble::SetStarted(true);
    Database().RunClient(
        "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (820001, 'WEIGHT'), (820002, 'COUNT'), (820003, 'VOLUME');"
        "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (820001, 820001, 'METRIC', 1),"
        " (820002, 820002, 'UNITS', 1), (820003, 820003, 'LIQUID', 1);"
        "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (820001, 820001, 'KG', 1000),"
        " (820002, 820001, 'G', 1), (820003, 820002, 'PC', 1), (820004, 820002, 'DOZEN', 12),"
        " (820005, 820003, 'L', 1);");
    // The items are found by their unit, so an item in a unit outside this fixture's range would
    // not be removed.
    const std::string theOwnItems = std::string("ITEMID IN (") + OWN_ITEMS + ")";
    // An item and its default process name each other; the item lets go first.
    RunAfterwards("UPDATE M_ITEM SET PROCESSID = NULL WHERE " + theOwnItems);
    RemoveAfterwards("M_CROSSREFSUP", "CROSSREFSUPID", theOwnItems);
    RemoveAfterwards("M_ITEMUOM", "ITEMID", theOwnItems);
    RemoveAfterwards("M_PROCESS", "PROCESSID", theOwnItems);
    RemoveAfterwards("M_ITEM", "ITEMID", theOwnItems, true);
    RemoveAfterwards("M_UOM", "UOMID", "UOMID BETWEEN 820001 AND 820005");
    RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID BETWEEN 820001 AND 820003");
    RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID BETWEEN 820001 AND 820003");
    SessionTest::SetUp();
}

void ItemTest::TearDown()
{
    SessionTest::TearDown();
    MCDouble::SetStarted(itsWasStarted);
}

MCEnvelope<BRItem> ItemTest::NewItem(const char* prmCodeP, std::int32_t prmUOMID)
{
    MCEnvelope<BRItem> theItemE(BRItem::Create(Session()));
    // Copied without a length check; the code has to fit the record's field.
    std::strcpy(theItemE->Record().Code, prmCodeP);
    theItemE->Record().UOMID = SQLNullableLong(prmUOMID);
    return theItemE;
}

void ItemTest::AddUnit(BRItem& prmItem, std::int32_t prmUOMID, double prmMultiplier)
{
    const MCEnvelope<BRAPIObj> theEntryE = ItemUOM::Create(prmItem.GetDBConnect());
    auto& theEntry = static_cast<ItemUOM&>(*theEntryE.GetPtr());
    theEntry.SetUOMID(SQLNullableLong(prmUOMID));
    theEntry.SetMultiplier(prmMultiplier);
    // Changes the list in memory only; the unit is stored when the item is posted.
    EXPECT_TRUE(prmItem.BRVectorAddElement("UOMList", theEntryE));
}

MCEnvelope<BRItem> ItemTest::SavedItem(MCEnvelope<BRItem> prmItemE)
{
    // A refused post is reported with the item's error text and the test goes on. The envelope
    // returned is the one passed in, so a test that needs the stored values reads the item by its
    // ID.
    EXPECT_TRUE(prmItemE->Post(0)) << ErrorText(*prmItemE.GetPtr());
    Session()->Commit();
    return prmItemE;
}
