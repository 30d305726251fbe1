// A block's delete sequence, as its process runs it, takes the block's BOM
// lines with their alternates, its setup rows and its operation rows.
#include "BlockFixture.h"
#include "ClientContextScope.h"
#include "DBTransaction.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class BlockDeleteTest : public BlockTest {
protected:
    void SetUp() override
    {
        BlockTest::SetUp();
        Rows("INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES"
             " (700051, 700001, 0, 1), (700052, 700002, 0, 1);"
             "INSERT INTO M_OPRBLKSETUP (OPERATIONBLOCKID, SETUPID) VALUES (700001, 700051), (700002, 700053)");
    }
    // The rows of MIX and of what it owns, table by table.
    std::string MixRows()
    {
        return Count("M_OPERATIONBLOCK", "OPERATIONBLOCKID = 700001") + Count("M_BOMITEM", "OPERATIONBLOCKID = 700001")
               + Count("M_BOMALTITEM", "BOMITEMID = 700001") + Count("M_OPRBLKSETUP", "OPERATIONBLOCKID = 700001")
               + Count("M_OPRBLKOPR", "OPERATIONBLOCKID = 700001");
    }
    std::string BakeRows()
    {
        return Count("M_BOMITEM", "OPERATIONBLOCKID = 700002") + Count("M_OPRBLKSETUP", "OPERATIONBLOCKID = 700002")
               + Count("M_OPRBLKOPR", "OPERATIONBLOCKID = 700002");
    }
    void DeleteMix()
    {
        const MCEnvelope<BROperationBlock> theMixE = Block(MIX);
        DBTransaction theScope(Session());
        theMixE->InternalDelete(true);
        ASSERT_TRUE(theScope.Commit());
    }
};

TEST_F(BlockDeleteTest, TakesItsLinesAlternatesSetupsAndOperationRows)
{
    ASSERT_EQ(MixRows(), "1\n2\n2\n1\n1\n");
    DeleteMix();
    EXPECT_EQ(MixRows(), "0\n0\n0\n0\n0\n");
    EXPECT_EQ(BakeRows(), "1\n1\n1\n") << "another block keeps its rows";
}

struct ClientDeleteCase {
    const char* itsNameP;
    // Set in memory: the block is a member of an indivisible group.
    bool itsInGroup;
    const char* itsReasonP;
};

void PrintTo(const ClientDeleteCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// A client's delete of a block alone is refused: a member of an indivisible
// group may not leave its process at all, any other block goes through its
// process. Either way its lists and rows stay as they were.
const ClientDeleteCase theClientDeletes[] = {
    {"AFreeBlockGoesThroughItsProcess", false, "deleted through its process"},
    {"AMemberOfAnIndivisibleGroupMayNotLeave", true, "[207014]"},
};

class BlockClientDeleteTest : public BlockDeleteTest, public ::testing::WithParamInterface<ClientDeleteCase> {};

TEST_P(BlockClientDeleteTest, IsRefusedAndChangesNothing)
{
    const MCEnvelope<BROperationBlock> theMixE = Block(MIX);
    if (GetParam().itsInGroup)
        theMixE->Record().IndvisOprBlkID = ID(700001);
    EXPECT_FALSE(theMixE->Delete());
    EXPECT_NE(ErrorText(*theMixE.GetPtr()).find(GetParam().itsReasonP), std::string::npos)
        << ErrorText(*theMixE.GetPtr());
    EXPECT_EQ(theMixE->GetErrObj()->GetCode(), BRErrObj::RULE_VIOLATION);
    EXPECT_EQ(CountOf(*theMixE.GetPtr(), BROperationBlock::BOM_ITEM_LIST), 2);
    EXPECT_EQ(CountOf(*theMixE.GetPtr(), BROperationBlock::OB_SETUP_LIST), 1);
    EXPECT_EQ(CountOf(*theMixE.GetPtr(), BROperationBlock::OB_OPERATION_LIST), 1);
    EXPECT_EQ(MixRows(), "1\n2\n2\n1\n1\n");
}

INSTANTIATE_TEST_SUITE_P(Refusals, BlockClientDeleteTest, ::testing::ValuesIn(theClientDeletes),
                         [](const ::testing::TestParamInfo<ClientDeleteCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

} // namespace
