#include "ItemFixture.h"

#include "BRErrObj.h"
#include "ItemUOM.h"
#include "MCOREdouble.h"

#include <cstring>

void ItemTest::SetUp()
{
    itsWasStarted = MCDouble::IsStarted();
    MCDouble::SetStarted(true);
    Database().RunClient(
        "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (820001, 'WEIGHT'), (820002, 'COUNT'), (820003, 'VOLUME');"
        "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (820001, 820001, 'METRIC', 1),"
        " (820002, 820002, 'UNITS', 1), (820003, 820003, 'LIQUID', 1);"
        "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (820001, 820001, 'KG', 1000),"
        " (820002, 820001, 'G', 1), (820003, 820002, 'PC', 1), (820004, 820002, 'DOZEN', 12),"
        " (820005, 820003, 'L', 1);");
    itsSessionP = Database().Connect();
}

void ItemTest::TearDown()
{
    itsSessionP->Rollback();
    itsSessionP.reset();
    MCDouble::SetStarted(itsWasStarted);
    Database().RunClient("DELETE FROM M_ITEMUOM; DELETE FROM M_ITEM; DELETE FROM M_ITEMCLASS; DELETE FROM M_UOM;"
                         " DELETE FROM M_UOMSYSTEM; DELETE FROM M_UOMCLASS; DELETE FROM M_NOTE;"
                         " DELETE FROM M_OBJECTSLOG;");
}

MCEnvelope<BRItem> ItemTest::NewItem(const char* prmCodeP, std::int32_t prmUOMID)
{
    MCEnvelope<BRItem> theItemE(BRItem::Create(Session()));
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
    EXPECT_TRUE(prmItem.BRVectorAddElement("UOMList", theEntryE));
}

MCEnvelope<BRItem> ItemTest::SavedItem(MCEnvelope<BRItem> prmItemE)
{
    EXPECT_TRUE(prmItemE->Post(0)) << ErrorText(*prmItemE.GetPtr());
    Session()->Commit();
    return prmItemE;
}

std::string ItemTest::ErrorText(BRDBBaseObj& prmObject)
{
    const char* theTextP = prmObject.GetErrObj()->GetText();
    return theTextP != nullptr ? theTextP : "";
}

bool ItemTest::HasMessage(const char* prmTextP, int prmNumber)
{
    return prmTextP != nullptr && std::string(prmTextP).find("[" + std::to_string(prmNumber) + "]") != std::string::npos;
}
