// A process's delete takes its whole routing: links, blocks with their setups
// and operation rows, indivisible groups, alternative block groups with their
// routes, and with parameter 124 the operations that only its blocks use.
#include "BROperation.h"
#include "BlockLinkFixture.h"
#include "ClientContextScope.h"
#include "SQLSysParam.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class ProcessDeleteRoutingTest : public BlockLinkRoutingTest {
protected:
    // ROUTING gets the links A-B, B-C and D-E, the indivisible group of D and
    // E, the alternative block group with one route holding C, a setup on A,
    // STANDARD on A and B (with the setup as its default), LOTS on C and on
    // MIX of BAKING; BATCH stays on no block.
    void SetUp() override
    {
        RemoveAfterwards("M_OPRBLKOPR", "OPERATIONID", "OPERATIONID BETWEEN 741001 AND 741003");
        RemoveAfterwards("M_OPRBLKSETUP", "SETUPID", "SETUPID = 741001");
        RemoveAfterwards("M_DEFAULTSETUPS", "SETUPID", "SETUPID = 741001");
        BlockLinkRoutingTest::SetUp();
        RemoveAfterwards("M_SETUP", "SETUPID", "SETUPID = 741001");
        RemoveAfterwards("M_SETUPCLASS", "SETUPCLASSID", "SETUPCLASSID = 741001");
        Rows("INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
             " (741001, 741001, 741001, 741002), (741002, 741001, 741002, 741003), (741003, 741001, 741004, 741005);"
             "INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (741001, 741001);"
             "UPDATE M_OPERATIONBLOCK SET INDVISOPRBLKID = 741001 WHERE OPERATIONBLOCKID IN (741004, 741005);"
             "INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES"
             " (741001, 741001, 'ALT', 1);"
             "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES"
             " (741001, 741001, 1, 1);"
             "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 741001 WHERE OPERATIONBLOCKID = 741003;"
             "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE) VALUES (741001, 'PDR-OVEN');"
             "INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE) VALUES (741001, 741001, 'PDR-HOT');"
             "INSERT INTO M_OPRBLKSETUP (OPERATIONBLOCKID, SETUPID) VALUES (741001, 741001);"
             "INSERT INTO M_DEFAULTSETUPS (OPERATIONID, SETUPID) VALUES (741001, 741001);"
             "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY) VALUES"
             " (741001, 741001, 0), (741001, 741002, 0), (741002, 741003, 0), (741002, 700001, 0)");
    }

    void TearDown() override
    {
        SetSysParamInt(SysParamNumber("MOD_DeleteOwnOperations"), 0);
        Session()->Commit();
        BlockLinkRoutingTest::TearDown();
    }

    void SetParameter124(int prmValue)
    {
        SetSysParamInt(SysParamNumber("MOD_DeleteOwnOperations"), prmValue);
        Session()->Commit();
    }

    // The rows of ROUTING and of what it owns: the process, links, blocks,
    // operation rows and setups of its blocks, groups, alternative block
    // groups and their routes.
    std::string RoutingRows()
    {
        const std::string theBlocks = "OPERATIONBLOCKID BETWEEN 741001 AND 741007";
        return Count("M_PROCESS", "PROCESSID = 741001") + Count("M_OPRBLKSUCCPRED", "PROCESSID = 741001")
               + Count("M_OPERATIONBLOCK", "PROCESSID = 741001") + Count("M_OPRBLKOPR", theBlocks)
               + Count("M_OPRBLKSETUP", theBlocks) + Count("M_INDVISOPRBLK", "PROCESSID = 741001")
               + Count("M_ALTBLOCKGROUP", "PROCESSID = 741001") + Count("M_ALTBLOCKROUTE", "ALTBLOCKGROUPID = 741001");
    }

    std::string Operations()
    {
        return Rows("SELECT CODE FROM M_OPERATION WHERE OPERATIONID BETWEEN 741001 AND 741003 ORDER BY CODE");
    }

    MCEnvelope<BRProcess> Routing() { return BRProcess::GetByID(ID(ROUTING), Session()); }

    static constexpr const char* WHOLE = "1\n3\n7\n3\n1\n1\n1\n1\n";
    static constexpr const char* GONE = "0\n0\n0\n0\n0\n0\n0\n0\n";
};

struct OperationCase {
    const char* itsName;
    int itsParameter124;
    const char* itsOperationsAfter;
    const char* itsDefaultSetupsAfter;
};

void PrintTo(const OperationCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << "parameter 124 = " << prmCase.itsParameter124;
}

const OperationCase theOperationCases[] = {
    {"EveryOperationStays", 0, "BATCH\nLOTS\nSTANDARD\n", "1\n"},
    // STANDARD serves A and B of ROUTING alone; LOTS serves MIX of BAKING too,
    // BATCH no block at all.
    {"TheOperationsOnlyItsBlocksUseGoWithIt", 1, "BATCH\nLOTS\n", "0\n"},
};

class ProcessOperationsDeleteTest : public ProcessDeleteRoutingTest,
                                    public ::testing::WithParamInterface<OperationCase> {};

TEST_P(ProcessOperationsDeleteTest, TheDeleteTakesTheWholeRoutingAndTheOperationsAsParameter124Says)
{
    const OperationCase& theCase = GetParam();
    SetParameter124(theCase.itsParameter124);
    ASSERT_EQ(RoutingRows(), WHOLE);
    const MCEnvelope<BRProcess> theProcessE = Routing();
    ASSERT_FALSE(theProcessE.IsNull());
    ASSERT_TRUE(theProcessE->Delete()) << ErrorText(*theProcessE.GetPtr());
    EXPECT_EQ(RoutingRows(), GONE) << "no row names the process";
    EXPECT_EQ(Operations(), theCase.itsOperationsAfter);
    EXPECT_EQ(Count("M_DEFAULTSETUPS", "SETUPID = 741001"), theCase.itsDefaultSetupsAfter);
    EXPECT_EQ(Count("M_OPRBLKOPR", "OPERATIONBLOCKID = 700001"), "1\n") << "BAKING keeps its operation row";
    EXPECT_EQ(Count("M_OPERATIONBLOCK", "OPERATIONBLOCKID = 741008"), "1\n") << "the block of no process stays";
    EXPECT_EQ(Count("M_SETUP", "SETUPID = 741001"), "1\n");
}

INSTANTIATE_TEST_SUITE_P(Deletes, ProcessOperationsDeleteTest, ::testing::ValuesIn(theOperationCases),
                         [](const ::testing::TestParamInfo<OperationCase>& prmInfo) { return prmInfo.param.itsName; });

// An operation that a refusal keeps refuses the whole delete: nothing goes.
TEST_F(ProcessDeleteRoutingTest, AnOperationThatCannotGoKeepsTheWholeProcess)
{
    SetParameter124(1);
    Rows("INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY) VALUES (741001, 741008, 0)");
    const MCEnvelope<BRProcess> theProcessE = Routing();
    ASSERT_FALSE(theProcessE.IsNull());
    EXPECT_FALSE(theProcessE->Delete());
    EXPECT_TRUE(HasMessage(*theProcessE.GetPtr(), BROperation::MSG_USED_BY_BLOCK)) << ErrorText(*theProcessE.GetPtr());
    EXPECT_EQ(RoutingRows(), WHOLE);
    EXPECT_EQ(Operations(), "BATCH\nLOTS\nSTANDARD\n");
}

// The ZQV client's delete takes the alternative block groups with their
// routes too: a group's row names the process, so every database lets the
// whole routing go alike.
TEST_F(ProcessDeleteRoutingTest, TheZQVClientsDeleteTakesTheAlternativeBlockGroups)
{
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    const MCEnvelope<BRProcess> theProcessE = Routing();
    ASSERT_FALSE(theProcessE.IsNull());
    EXPECT_TRUE(theProcessE->Delete()) << ErrorText(*theProcessE.GetPtr());
    EXPECT_EQ(RoutingRows(), GONE);
}

} // namespace
