// Changes of a process carried to what depends on it: a new item that its
// production lines follow, the MOs that would have to stay on a previous
// version that is not kept, and the BOM lines of a parent block moved down to
// its micro-routing.
#include "ConsumedBOMLine.h"
#include "ProcessPostFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Changes a loaded process, posts it and reads the tables back as text, so that the checks after a
// post see what was stored and not what the objects hold. LinesOf turns the lines of a block into
// rows to compare, and ConsumedLine makes a line that a test adds to a block. Rows written by SQL
// come before Load, since the process has to find them when it is read. New blocks have their IDs
// before the post, which lets a test link them and look for them afterwards, even when the post
// was refused.
class ProcessChangeTest : public ProcessPostTest {
protected:
    std::string LinesOf(const SQLNullableLong& prmBlockID)
    {
        // QTY is multiplied by 10 before the cast so that one decimal survives in a whole number:
        // 2 gives 20 and 0.5 gives 5. The order by item keeps the text independent of the order in
        // which the lines were stored.
        return Rows("SELECT ITEMID, UOMID, CAST(QTY * 10 AS INTEGER), BOMITEMTYPE FROM M_BOMITEM WHERE OPERATIONBLOCKID = "
                    + std::to_string(prmBlockID.Value()) + " ORDER BY ITEMID");
    }
    MCEnvelope<BRAPIObj> ConsumedLine(std::int32_t prmItemID, double prmQty)
    {
        return NewConsumedBOMLine(Session(), prmItemID, UNIT, prmQty);
    }
};

// One new item for the process and the row its production line must then have. itsLine is compared
// with the text of LinesOf, so 745002|700001|20|1 reads as item 745002 in unit 700001, a quantity
// of 2 and type 1.
struct ProcessItemCase {
    const char* itsName;
    std::int32_t itsNewItemID;
    // The production line of BAKE afterwards: item, unit, quantity, type.
    const char* itsLine;
};

void PrintTo(const ProcessItemCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class ProcessItemChangeTest : public ProcessChangeTest, public ::testing::WithParamInterface<ProcessItemCase> {};

TEST_P(ProcessItemChangeTest, TheProductionLineFollowsTheNewItem)
{
    const ProcessItemCase& theCase = GetParam();
    // A stored quantity of 2 shows whether the line keeps its quantity: BUN leaves 20 in the text,
    // while CAKE, which also changes the unit, brings it to 10, a quantity of 1.
    Rows("UPDATE M_BOMITEM SET QTY = 2 WHERE BOMITEMID = 700003");
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    ASSERT_TRUE(theBakingE->SetFieldValueAsString("ItemID", std::to_string(theCase.itsNewItemID).c_str()))
        << ErrorText(*theBakingE.GetPtr());
    ASSERT_TRUE(Posted(*theBakingE.GetPtr())) << ErrorText(*theBakingE.GetPtr());
    EXPECT_EQ(LinesOf(ID(BAKE)), theCase.itsLine);
    EXPECT_EQ(LinesOf(ID(MIX)), "700001|700001|20|0\n700002|700001|5|0\n") << "consumed lines stay";
    EXPECT_EQ(Rows("SELECT ITEMID FROM M_PROCESS WHERE PROCESSID = 700001"),
              std::to_string(theCase.itsNewItemID) + "\n");
}

const ProcessItemCase theItemCases[] = {
    {"ThatSharesTheUnit", ProcessPostTest::BUN, "745002|700001|20|1\n"},
    {"OfAnotherUnitClass", ProcessPostTest::CAKE, "745001|745001|10|1\n"},
};

INSTANTIATE_TEST_SUITE_P(Items, ProcessItemChangeTest, ::testing::ValuesIn(theItemCases),
                         [](const ::testing::TestParamInfo<ProcessItemCase>& prmInfo) { return prmInfo.param.itsName; });

TEST_F(ProcessChangeTest, TheSameItemChangesNothing)
{
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    EXPECT_FALSE(theBakingE->OnChangeItemID(ID(BREAD), ID(BREAD)));
    EXPECT_FALSE(theBakingE->GetEvalMO()) << "no line changed";
}

TEST_F(ProcessChangeTest, ThePreviousItemTakesAnotherDefaultProcess)
{
    // BREAD starts with BAKING as its default process; SHAPING, validated here, is the one that
    // takes over.
    Rows("UPDATE M_ITEM SET PROCESSID = 700001 WHERE ITEMID = 700004;"
         "UPDATE M_PROCESS SET VALIDATED = 1 WHERE PROCESSID = 700002");
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    ASSERT_TRUE(theBakingE->SetFieldValueAsString("ItemID", std::to_string(BUN).c_str()))
        << ErrorText(*theBakingE.GetPtr());
    // The item from the session already names SHAPING before the post, so the change is made when
    // the field is set; the rows after the post show it stored.
    EXPECT_EQ(BRItem::GetByID(ID(BREAD), Session())->Record().ProcessID.Value(), SHAPING);
    ASSERT_TRUE(Posted(*theBakingE.GetPtr())) << ErrorText(*theBakingE.GetPtr());
    EXPECT_EQ(Rows("SELECT ITEMID, PROCESSID FROM M_ITEM WHERE ITEMID IN (700004, 745002) ORDER BY ITEMID"),
              "700004|700002\n745002|700001\n")
        << "the new item had none and takes this one";
}

TEST_F(ProcessChangeTest, AnItemThatCannotBeReadIsRefused)
{
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    EXPECT_FALSE(theBakingE->SetFieldValueAsString("ItemID", "799999"));
    EXPECT_TRUE(HasMessage(*theBakingE.GetPtr(), BRDBBaseObj::MSG_OBJECT_NOT_FOUND))
        << ErrorText(*theBakingE.GetPtr());
}

TEST_F(ProcessChangeTest, AProcessThatNoMOUsesPassesWhateverItsRouting)
{
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    EXPECT_TRUE(theBakingE->CheckReferencedMO());
    const std::int32_t theFalse = 0;
    ASSERT_TRUE(theBakingE->SetBRFieldValue("ValidateRouting", &theFalse));
    EXPECT_TRUE(theBakingE->CheckReferencedMO());
}

// Refused without the previous version, the change names the MOs that would
// have to stay on it, and nothing of it is written.
TEST_F(ProcessChangeTest, AChangeThatMOsMustNotFollowRollsBack)
{
    // PPMO, the MO named in the refusal, is written first: a process that no MO uses would pass
    // the check.
    WriteMO();
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    ASSERT_TRUE(theBakingE->SetFieldValueAsString("NewCode", "PPBAKING2"));
    ASSERT_TRUE(theBakingE->SetFieldValueAsString("KeepOldProcess", "0"));
    // A block linked after BAKE changes the routing itself, on top of the new code; with
    // KeepOldProcess at 0 there is no previous version for PPMO to stay on.
    const MCEnvelope<BROperationBlock> theCoolE = AddBlock(*theBakingE.GetPtr(), "PPCOOL");
    AddLink(*theBakingE.GetPtr(), ID(BAKE), theCoolE->GetID());
    EXPECT_FALSE(Posted(*theBakingE.GetPtr()));
    const std::string theText = ErrorText(*theBakingE.GetPtr());
    EXPECT_NE(theText.find("[207085]"), std::string::npos) << theText;
    EXPECT_NE(theText.find("The manufacturing orders PPMO keep the previous version"), std::string::npos) << theText;
    EXPECT_EQ(Rows("SELECT CODE FROM M_PROCESS WHERE PROCESSID = 700001"), "BAKING\n");
    EXPECT_EQ(Count("M_OPERATIONBLOCK", "PROCESSID = 700001"), "2\n");
    EXPECT_EQ(Count("M_OPRBLKSUCCPRED", "PROCESSID = 700001"), "1\n");
    EXPECT_EQ(Count("M_BOMITEM", "OPERATIONBLOCKID = " + std::to_string(theCoolE->GetID().Value())), "0\n");
}

// MIX holds FLOUR and YEAST; its micro-routing is I1 -> I2 and I1 -> I3, and
// I1 has a line of FLOUR.
TEST_F(ProcessChangeTest, TheLinesOfAParentGoDownToItsMicroRouting)
{
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    BRProcess& theBaking = *theBakingE.GetPtr();
    const MCEnvelope<BROperationBlock> theFirstE = AddBlock(theBaking, "PPI1", true, MIX);
    // The quantity of 7 would show as 70, so the 20 expected later can only come from MIX's own
    // line of FLOUR.
    ASSERT_TRUE(theFirstE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, ConsumedLine(FLOUR, 7)))
        << ErrorText(*theFirstE.GetPtr());
    const MCEnvelope<BROperationBlock> theSecondE = AddBlock(theBaking, "PPI2", true, MIX);
    const MCEnvelope<BROperationBlock> theThirdE = AddBlock(theBaking, "PPI3", true, MIX);
    AddLink(theBaking, theFirstE->GetID(), theSecondE->GetID());
    AddLink(theBaking, theFirstE->GetID(), theThirdE->GetID());
    // FLOUR goes to the block that already has a line of it. YEAST is on none of the three, so it
    // goes to the terminal blocks, those without a successor: PPI2 and PPI3.
    ASSERT_TRUE(Posted(theBaking)) << ErrorText(theBaking);
    EXPECT_EQ(LinesOf(ID(MIX)), "") << "the parent keeps no line";
    EXPECT_EQ(LinesOf(theFirstE->GetID()), "700001|700001|20|0\n") << "the parent's line of FLOUR replaced I1's";
    EXPECT_EQ(LinesOf(theSecondE->GetID()), "700002|700001|5|0\n");
    EXPECT_EQ(LinesOf(theThirdE->GetID()), "700002|700001|5|0\n");
    // LinesOf does not show BOMITEMID, so the ID is looked up here to tell a moved line from a
    // copy.
    EXPECT_EQ(Rows("SELECT OPERATIONBLOCKID FROM M_BOMITEM WHERE BOMITEMID = 700001"),
              std::to_string(theFirstE->GetID().Value()) + "\n")
        << "the parent's line of FLOUR moved itself";
    EXPECT_EQ(Count("M_BOMITEM", "BOMITEMID = 700002"), "0\n") << "the line copied to two blocks went";
    EXPECT_EQ(Rows("SELECT ITEMID, PRIORITY FROM M_BOMALTITEM WHERE BOMITEMID IN (SELECT BOMITEMID FROM M_BOMITEM"
                   " WHERE OPERATIONBLOCKID = " + std::to_string(theFirstE->GetID().Value()) + ") ORDER BY PRIORITY"),
              "700003|1\n700002|2\n")
        << "the line's alternates came with it";
}

TEST_F(ProcessChangeTest, AParentsLineGoesToItsOnlyTerminalBlock)
{
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    BRProcess& theBaking = *theBakingE.GetPtr();
    const MCEnvelope<BROperationBlock> theFirstE = AddBlock(theBaking, "PPI1", true, MIX);
    const MCEnvelope<BROperationBlock> theSecondE = AddBlock(theBaking, "PPI2", true, MIX);
    AddLink(theBaking, theFirstE->GetID(), theSecondE->GetID());
    ASSERT_TRUE(Posted(theBaking)) << ErrorText(theBaking);
    // Neither block of the micro-routing has lines, so both of MIX's go to PPI2; PPI1 has a
    // successor and gets none. With a single block to reach, no copy is needed and the rows keep
    // their IDs.
    EXPECT_EQ(LinesOf(ID(MIX)), "");
    EXPECT_EQ(LinesOf(theFirstE->GetID()), "");
    EXPECT_EQ(LinesOf(theSecondE->GetID()), "700001|700001|20|0\n700002|700001|5|0\n");
    EXPECT_EQ(Rows("SELECT BOMITEMID FROM M_BOMITEM WHERE OPERATIONBLOCKID = " + std::to_string(theSecondE->GetID().Value())
                   + " ORDER BY BOMITEMID"),
              "700001\n700002\n")
        << "the lines themselves moved, under their IDs";
    EXPECT_EQ(Rows("SELECT ITEMID, PRIORITY FROM M_BOMALTITEM WHERE BOMITEMID = 700001 ORDER BY PRIORITY"),
              "700003|1\n700002|2\n")
        << "with their alternates";
}

// MIX's micro-routing is a group of two routes, PPC1 and PPC2, each with a
// line of FLOUR: the parent's FLOUR replaces both, and its YEAST goes to
// both, each being a terminal block of the micro-routing.
TEST_F(ProcessChangeTest, AParentsLineThatReachesARouteReachesTheOtherRoutesToo)
{
    // Parents are inserted before the rows that refer to them. Both blocks have MIX, 700001, as
    // parent and no link between them. Their FLOUR lines of 7 and 8 would show as 70 and 80, so a
    // line left in place would be seen in either block.
    Rows("INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES (745001, 700001, 'PPALT', 0);"
         "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES"
         " (745001, 745001, 1, 1), (745002, 745001, 2, 0);"
         "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, PARENTOPRBLOCKID, ALTBLOCKROUTEID)"
         " VALUES (745005, 700001, 'PPC1', 1, 700001, 745001), (745006, 700001, 'PPC2', 1, 700001, 745002);"
         "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES"
         " (745001, 745005, 1, 1), (745001, 745006, 1, 1);"
         "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
         " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
         " (745003, 700001, 700001, 745005, 7, 100, 0, 0, 1, 0, 0), (745004, 700001, 700001, 745006, 8, 100, 0, 0, 1, 0, 0)");
    const MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    ASSERT_TRUE(Posted(*theBakingE.GetPtr())) << ErrorText(*theBakingE.GetPtr());
    EXPECT_EQ(LinesOf(ID(MIX)), "");
    for (const std::int32_t theBlockID : {745005, 745006})
        EXPECT_EQ(LinesOf(ID(theBlockID)), "700001|700001|20|0\n700002|700001|5|0\n") << theBlockID;
    // One row can belong to one block, so the second route's FLOUR has to be a new row.
    EXPECT_EQ(Rows("SELECT OPERATIONBLOCKID FROM M_BOMITEM WHERE BOMITEMID = 700001"), "745005\n")
        << "the line that replaced the first route's moved itself; the other route has a copy";
}

} // namespace
