// Alternative block groups and their routes as a process reaches them: the
// routes of a stored group and the blocks of a stored route, read once; a
// route's blocks and groups added and removed in memory.
#include "BRAltBlockGroup.h"
#include "BRAltBlockRoute.h"
#include "BlockLinkFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The helpers store one group with two routes and load it again, and turn objects into plain
// texts, so that a whole list can be compared in one expectation.
class AltBlockGroupTest : public BlockLinkRoutingTest {
protected:
    // The group 741001 of ROUTING with the routes 741001 (blocks B, C) and
    // 741002 (block D), stored.
    void WriteGroup()
    {
        // The group goes in first, then its routes, then the blocks are pointed at the routes, so
        // a row exists before another one names it. Which blocks a route has is stored on the
        // block's row, in ALTBLOCKROUTEID, and not on the route's.
        Rows("INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES"
             " (741001, 741001, 'ALT', 1);"
             "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES"
             " (741001, 741001, 1, 1), (741002, 741001, 2, 0);"
             "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 741001 WHERE OPERATIONBLOCKID IN (741002, 741003);"
             "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 741002 WHERE OPERATIONBLOCKID = 741004");
    }

    MCEnvelope<BRAltBlockGroup> StoredGroup()
    {
        // The check is an EXPECT because gtest's ASSERT macros return without a value and so do
        // not compile in a function that returns one.
        const MCEnvelope<BRAltBlockGroup> theGroupE(BRAltBlockGroup::Create(Session()));
        EXPECT_TRUE(theGroupE->LoadByID(ID(741001)));
        return theGroupE;
    }

    static std::vector<std::string> Codes(const std::vector<MCEnvelope<BROperationBlock>>& prmBlocks)
    {
        std::vector<std::string> theCodes;
        for (const MCEnvelope<BROperationBlock>& theBlockE : prmBlocks)
            theCodes.emplace_back(theBlockE->Record().Code);
        // Sorting makes the result independent of the order in which the blocks were read, so a
        // test can compare it with a fixed list.
        std::sort(theCodes.begin(), theCodes.end());
        return theCodes;
    }

    static std::string Field(BRAPIObj& prmObject, const char* prmNameP)
    {
        // The buffer starts zeroed, so a field that can't be read fails the test under its name
        // and gives an empty text rather than stray characters.
        char theText[256] = {};
        EXPECT_TRUE(prmObject.GetFieldValueAsString(prmNameP, theText, sizeof(theText))) << prmNameP;
        return theText;
    }
};

TEST_F(AltBlockGroupTest, AStoredGroupReadsItsRoutesAndEachRouteItsBlocks)
{
    WriteGroup();
    const MCEnvelope<BRAltBlockGroup> theGroupE = StoredGroup();
    EXPECT_EQ(Field(*theGroupE.GetPtr(), "Code"), "ALT");
    EXPECT_EQ(Field(*theGroupE.GetPtr(), "ProcessID"), "741001");
    EXPECT_EQ(Field(*theGroupE.GetPtr(), "IsPermanent"), "1");
    const std::vector<MCEnvelope<BRAltBlockRoute>> theRoutes = theGroupE->Routes();
    ASSERT_EQ(theRoutes.size(), 2U);
    std::vector<std::string> theRouteTexts;
    for (const MCEnvelope<BRAltBlockRoute>& theRouteE : theRoutes) {
        // Pointers are compared, not IDs: the route must refer to this very group object and not
        // to another one loaded from the same row.
        EXPECT_EQ(theRouteE->GetGroup(), theGroupE.GetPtr()) << "a route read knows its group";
        std::string theText = Field(*theRouteE.GetPtr(), "AltRouteNumber") + " "
                              + Field(*theRouteE.GetPtr(), "DefaultRoute") + " "
                              + Field(*theRouteE.GetPtr(), "AltBlockGroupID");
        // The block codes follow the three fields, so the first route ends up as "1 1 741001 B C"
        // and a wrong field or a wrong block shows in the same text.
        for (const std::string& theCode : Codes(theRouteE->Blocks()))
            theText += " " + theCode;
        theRouteTexts.push_back(theText);
    }
    std::sort(theRouteTexts.begin(), theRouteTexts.end());
    EXPECT_EQ(theRouteTexts, (std::vector<std::string>{"1 1 741001 B C", "2 0 741001 D"}));
    // The row goes while the group object still holds its list. A second read of the table would
    // find one route, so a size of 2 shows that the list came from memory.
    Rows("DELETE FROM M_ALTBLOCKROUTE WHERE ALTBLOCKROUTEID = 741002");
    EXPECT_EQ(theGroupE->Routes().size(), 2U) << "the routes are read once";
}

TEST_F(AltBlockGroupTest, ARemovedRouteIsEmptiedOfItsBlocks)
{
    WriteGroup();
    const MCEnvelope<BRAltBlockGroup> theGroupE = StoredGroup();
    const std::vector<MCEnvelope<BRAltBlockRoute>> theRoutes = theGroupE->Routes();
    ASSERT_EQ(theRoutes.size(), 2U);
    // The removal takes a place in the list and not an ID. Route 741001 is looked for because it
    // is the one with two blocks.
    const int theIndex = theRoutes[0]->GetID() == ID(741001) ? 0 : 1;
    // The blocks are fetched before the removal empties the route; afterwards the route could no
    // longer name them for the checks below.
    const std::vector<MCEnvelope<BROperationBlock>> theBlocks = theRoutes[theIndex]->Blocks();
    ASSERT_EQ(theBlocks.size(), 2U);
    ASSERT_TRUE(theGroupE->BRVectorDeleteElement(BRAltBlockGroup::ROUTE_LIST, theIndex)) << ErrorText(*theGroupE.GetPtr());
    EXPECT_EQ(theGroupE->Routes().size(), 1U);
    // The local copy of the list still holds the removed route, so it can be asked for its blocks
    // although the group no longer lists it.
    EXPECT_TRUE(theRoutes[theIndex]->Blocks().empty());
    for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks) {
        EXPECT_TRUE(theBlockE->Record().AltBlockRouteID.IsNull()) << theBlockE->Record().Code;
        EXPECT_TRUE(theBlockE->IsModifiedFlagSet()) << "the process's post writes " << theBlockE->Record().Code;
    }
}

TEST_F(AltBlockGroupTest, ANewRouteTakesBlocksAndTheMembersOfAGroup)
{
    const MCEnvelope<BRAltBlockRoute> theRouteE(BRAltBlockRoute::Create(Session()));
    const MCEnvelope<BROperationBlock> theNewE(BROperationBlock::Create(Session()));
    // A route adopts only a block that passes its own rules, and its group
    // only blocks with an operation: the one a client names becomes the
    // block's operation row.
    Rows("INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES"
         " (741001, 741001, 1, 1), (741001, 741002, 1, 1)");
    ASSERT_TRUE(theNewE->SetFieldValueAsString("Code", "NEW"));
    ASSERT_TRUE(theNewE->SetFieldValueAsString("Multiplier", "1"));
    ASSERT_TRUE(theNewE->SetFieldValueAsString("MultiplierType", "0"));
    ASSERT_TRUE(theNewE->SetFieldValueAsString("OperationID", "741001"));
    ASSERT_TRUE(theRouteE->BRVectorAddElement(BRAltBlockRoute::BLOCK_LIST, MCEnvelope<BRAPIObj>(theNewE)))
        << ErrorText(*theRouteE.GetPtr());
    EXPECT_FALSE(theNewE->GetID().IsNull()) << "a block without ID gets one at once";
    const MCEnvelope<BRIndvisOprBlk> theIndivisibleE(BRIndvisOprBlk::Create(Session()));
    // The indivisible group gets its members before the route takes it, so one add has to bring
    // both blocks along. A and B are the blocks given operation rows above.
    for (const std::int32_t theMember : {A, B})
        ASSERT_TRUE(theIndivisibleE->BRVectorAddElement(BRIndvisOprBlk::MEMBER_LIST, MCEnvelope<BRAPIObj>(Block(theMember))));
    ASSERT_TRUE(theRouteE->BRVectorAddElement(BRAltBlockRoute::GROUP_LIST, MCEnvelope<BRAPIObj>(theIndivisibleE)))
        << ErrorText(*theRouteE.GetPtr());
    const std::vector<MCEnvelope<BROperationBlock>> theBlocks = theRouteE->Blocks();
    ASSERT_EQ(theBlocks.size(), 3U) << "the group's members join the route's blocks";
    // The new block was added first and keeps the first place. The two members are compared
    // through Codes, which leaves their order open.
    EXPECT_EQ(theBlocks[0].GetPtr(), theNewE.GetPtr());
    EXPECT_EQ(Codes({theBlocks[1], theBlocks[2]}), (std::vector<std::string>{"A", "B"}));

    const MCEnvelope<BRAltBlockGroup> theGroupE(BRAltBlockGroup::Create(Session()));
    ASSERT_TRUE(theGroupE->BRVectorAddElement(BRAltBlockGroup::ROUTE_LIST, MCEnvelope<BRAPIObj>(theRouteE)));
    EXPECT_EQ(theRouteE->GetGroup(), theGroupE.GetPtr()) << "a route added knows its group";
}

} // namespace
