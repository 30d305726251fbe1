// The planned material of the MO fixture's branching routing, one BOM line of
// each kind a block: made for a new MO, then made again after the MO's
// quantity was halved, the rows compared with the expected ones.
#include "BRBOMItem.h"
#include "BROperationBlock.h"
#include "DBTransaction.h"
#include "MCOREdouble.h"
#include "MOFixture.h"

#include <sstream>

namespace {

class MOTransactionRoutingTest : public MOTest {
protected:
    void SetUp() override
    {
        itsWasStarted = MCDouble::IsStarted();
        MCDouble::SetStarted(true);
        MOTest::SetUp();
    }

    void TearDown() override
    {
        MOTest::TearDown();
        MCDouble::SetStarted(itsWasStarted);
    }

    void Generate(const MCEnvelope<BRMO>& prmMOE, const BRMO::StepList& prmSteps, bool prmNewMO)
    {
        BRMO::BlockList theBlocks;
        std::vector<MCEnvelope<BRBOMItem>> theLines;
        for (const std::int32_t theBlock : {A, B, C, D, E})
            theBlocks.push_back(BROperationBlock::GetByID(ID(theBlock), Session()));
        for (const std::int32_t theLine : {A_STEEL, B_OIL, C_PAINT, D_HUB, E_GEAR})
            theLines.push_back(BRBOMItem::GetByID(ID(theLine), Session()));
        DBTransaction theScope(Session());
        prmMOE->GenerateTransaction(prmSteps, theBlocks, theLines, prmNewMO);
        ASSERT_TRUE(theScope.Commit());
    }

    // "step|item|type|qty|linked" a row of the MO, by step; with the ID in front when asked.
    std::vector<std::string> StoredRows(bool prmWithID)
    {
        std::vector<std::string> theRows;
        std::istringstream theText(Rows("SELECT TRANSACTIONID, MOSTEPID, ITEMID, TRANSACTIONTYPE, QTY, LINKEDSUBASSEMBLY"
                                        " FROM M_TRANSACTION WHERE MOID = " + std::to_string(MO)
                                        + " ORDER BY MOSTEPID"));
        for (std::string theLine; std::getline(theText, theLine, '\n');) {
            std::istringstream theColumns(theLine);
            std::ostringstream theRow;
            int theColumn = 0;
            for (std::string theValue; std::getline(theColumns, theValue, '|'); ++theColumn)
                if (theColumn > 0 || prmWithID)
                    theRow << (theRow.tellp() > 0 ? "|" : "") << std::stod(theValue);
            theRows.push_back(theRow.str());
        }
        return theRows;
    }

private:
    bool itsWasStarted = false;
};

TEST_F(MOTransactionRoutingTest, EachStepGetsItsMaterialAndKeepsItsRowsWhenTheQuantityChanges)
{
    StoreMO(MO, 100);
    StoreSteps(MO, 100);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    BRMO::StepList theSteps;
    for (const std::int32_t theBlock : {A, B, C, D, E})
        theSteps.push_back(LoadStep(StepID(MO, theBlock)));
    Generate(theMOE, theSteps, true);
    // Steel 2 a gear; oil 6 once a lot; paint 0.5 a batch of 4; one hub and
    // one gear a gear.
    EXPECT_EQ(StoredRows(false), (std::vector<std::string>{"760101|760002|5|200|0", "760102|760003|5|6|0",
                                                          "760103|760004|5|12.5|0", "760104|760005|5|100|1",
                                                          "760105|760001|7|100|0"}));
    std::vector<std::string> theIDs;
    for (const std::string& theRow : StoredRows(true))
        theIDs.push_back(theRow.substr(0, theRow.find('|')));
    for (const MCEnvelope<BRMOStep>& theStepE : theSteps)
        theStepE->Record().ToProcessQty = 50;
    Generate(theMOE, theSteps, false);
    const std::vector<std::string> theQtys = {"760101|760002|5|100|0", "760102|760003|5|6|0", "760103|760004|5|6.25|0",
                                              "760104|760005|5|50|1", "760105|760001|7|50|0"};
    std::vector<std::string> theExpected;
    for (std::size_t theIndex = 0; theIndex < theQtys.size(); ++theIndex)
        theExpected.push_back(theIDs[theIndex] + "|" + theQtys[theIndex]);
    EXPECT_EQ(StoredRows(true), theExpected);
}

} // namespace
