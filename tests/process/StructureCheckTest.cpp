// The rules of a well-formed routing over the blocks of the block-link
// fixture: no loop among the links, terminal blocks between one and system
// parameter 86 (the blocks on the routes of one alternative block group
// counting once), and a micro-routing under a terminal parent that ends in one
// block at most.
#include "BRProcess.h"
#include "ClientContextScope.h"
#include "RoutingFixture.h"
#include "SQLSysParam.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using CheckLinks = std::vector<std::pair<std::int32_t, std::int32_t>>;
using CheckRouting = StoredRoutingTest;

class StructureCheckTest : public StoredRoutingTest {
protected:
    // The base set-up comes first. The limit is a system parameter and not part of the process, so
    // the test also queues a statement that puts it back to 1 for the tests that follow.
    void SetUp() override
    {
        StoredRoutingTest::SetUp();
        RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '1' WHERE PARAMNUMBER = 86");
    }

    // Writes the limit straight to the parameter row, so it has to be called before the rule is
    // run.
    void SetTerminalLimit(int prmLimit)
    {
        Rows("UPDATE M_SYSPARAM SET PARAMVALUE = '" + std::to_string(prmLimit) + "' WHERE PARAMNUMBER = 86");
    }

    // Adds the links to the process in memory and stores none of them here. Adding has to accept
    // rings too: the loop rule is run later and on its own, so a failure at this point is a fault
    // of the set-up and not the result under test.
    MCEnvelope<BRProcess> NewProcessWith(std::initializer_list<std::int32_t> prmBlocks, const CheckLinks& prmLinks)
    {
        const MCEnvelope<BRProcess> theProcessE = NewProcess(prmBlocks, {});
        for (const auto& [thePred, theSucc] : prmLinks)
            EXPECT_TRUE(theProcessE->BRVectorAddElement(BRProcess::OB_PRED_SUCC_LIST,
                                                        MCEnvelope<BRAPIObj>(Link(thePred, theSucc))))
                << ErrorText(*theProcessE.GetPtr());
        return theProcessE;
    }

    // The text of the error the rule throws; "" when it passes.
    template <typename Rule> static std::string ErrorOf(Rule prmRule)
    {
        // Runs the rule as a callable, so one helper serves the different checks. An exception
        // other than BRErrObj passes through and fails the test.
        try {
            prmRule();
        } catch (const BRErrObj& prmError) {
            return prmError.GetText();
        }
        return "";
    }

    // The hint is a separate text in the process's error object and not part of the message.
    // GetHint may give null, from which a string must not be built, so null becomes "".
    static std::string Hint(BRProcess& prmProcess)
    {
        const char* theHintP = prmProcess.GetErrObj()->GetHint();
        return theHintP != nullptr ? theHintP : "";
    }
};

// A set of links and the closing link expected. The hint names the link on which the search comes
// back to a block it is still following.
struct LoopCase {
    const char* itsName;
    CheckLinks itsLinks;
    // The closing link, successor first; empty without loop.
    const char* itsHint;
};

void PrintTo(const LoopCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class LoopTest : public StructureCheckTest, public ::testing::WithParamInterface<LoopCase> { };

TEST_P(LoopTest, TheFirstLoopIsRefusedWithItsClosingLink)
{
    const LoopCase& theCase = GetParam();
    // The same five blocks serve every case, so blocks without a link are normally among them and
    // must not disturb the search.
    const MCEnvelope<BRProcess> theProcessE = NewProcessWith({A, B, C, D, E}, theCase.itsLinks);
    const std::string theError = ErrorOf([&] { theProcessE->ValidateNoLoop(); });
    // An empty hint marks a case without loop, where the check has to pass silently.
    if (*theCase.itsHint == '\0') {
        EXPECT_EQ(theError, "");
        return;
    }
    EXPECT_TRUE(HasMessage(theError.c_str(), BRProcess::MSG_LOOP)) << theError;
    // Read from the process after the exception was caught, so the hint has to outlast the throw.
    EXPECT_EQ(Hint(*theProcessE.GetPtr()), theCase.itsHint);
}

// In the ring the search goes backwards from A (741001) to C and to B; B's predecessor A is still
// on the path, so the link from A to B closes the loop, giving "741002 741001". Behind the chain
// it goes from C to D and back to C, giving "741004 741003". In the diamond A is reached through
// both B and C, but it is finished by the second time and no loop. The second case of meeting
// chains lists its links against the flow, so that their order does not matter.
INSTANTIATE_TEST_SUITE_P(
    Links, LoopTest,
    ::testing::Values(LoopCase{"ThreeBlocksInARing",
                               {{CheckRouting::A, CheckRouting::B},
                                {CheckRouting::B, CheckRouting::C},
                                {CheckRouting::C, CheckRouting::A}},
                               "741002 741001"},
                      LoopCase{"ABlockFollowingItself",
                               {{CheckRouting::A, CheckRouting::B}, {CheckRouting::C, CheckRouting::C}},
                               "741003 741003"},
                      LoopCase{"ALoopBehindAChain",
                               {{CheckRouting::A, CheckRouting::B},
                                {CheckRouting::B, CheckRouting::C},
                                {CheckRouting::C, CheckRouting::D},
                                {CheckRouting::D, CheckRouting::C}},
                               "741004 741003"},
                      LoopCase{"TwoChainsThatMeet",
                               {{CheckRouting::A, CheckRouting::C},
                                {CheckRouting::B, CheckRouting::C},
                                {CheckRouting::C, CheckRouting::D}},
                               ""},
                      LoopCase{"TwoChainsMeetingFromTheEnd",
                               {{CheckRouting::E, CheckRouting::D},
                                {CheckRouting::B, CheckRouting::D},
                                {CheckRouting::A, CheckRouting::B},
                                {CheckRouting::C, CheckRouting::A}},
                               ""},
                      LoopCase{"ADiamond",
                               {{CheckRouting::A, CheckRouting::B},
                                {CheckRouting::A, CheckRouting::C},
                                {CheckRouting::B, CheckRouting::D},
                                {CheckRouting::C, CheckRouting::D},
                                {CheckRouting::D, CheckRouting::E}},
                               ""}),
    [](const ::testing::TestParamInfo<LoopCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

TEST_F(StructureCheckTest, TheSearchFollowsLinksBackwardsAndSkipsFinishedBlocks)
{
    const MCEnvelope<BRProcess> theProcessE = NewProcessWith({A, B, C, D}, {{A, C}, {B, C}, {C, D}});
    BRProcess::LinkMap theMap;
    // The map leads from a successor to the links that enter it. Of the four blocks just C and D
    // have a predecessor, hence two keys.
    theProcessE->MapLinksBySuccessor(theMap);
    // Checked before the lookups below, because the index operator would add a missing key and
    // change the size.
    ASSERT_EQ(theMap.size(), 2u);
    EXPECT_EQ(theMap[C].size(), 2u);
    EXPECT_EQ(theMap[D].size(), 1u);
    BRProcess::BlockIDSet thePath;
    BRProcess::BlockIDSet theFinished;
    // Started at D, the search reaches C and from there A and B. It returns false after following
    // all the ways back.
    EXPECT_FALSE(theProcessE->DetectLoop(D, thePath, theFinished, theMap));
    // A block leaves the path once its predecessors are done. If it stayed, a second way to the
    // same block would look like a loop.
    EXPECT_TRUE(thePath.empty());
    // Finished blocks are kept apart from the path, so later searches can skip them instead of
    // following their links again.
    EXPECT_EQ(theFinished, (BRProcess::BlockIDSet{A, B, C, D}));
}

TEST_F(StructureCheckTest, TheZQVClientChecksNoLoop)
{
    // The smallest ring of two different blocks, which the ordinary check has to refuse.
    const MCEnvelope<BRProcess> theProcessE = NewProcessWith({A, B}, {{A, B}, {B, A}});
    {
        // The inner braces end this context before the check is repeated. The same process then
        // fails, so it was the client that made the difference and not the links.
        const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
        EXPECT_EQ(ErrorOf([&] { theProcessE->ValidateNoLoop(); }), "");
    }
    EXPECT_TRUE(HasMessage(ErrorOf([&] { theProcessE->ValidateNoLoop(); }).c_str(), BRProcess::MSG_LOOP));
}

// A stored routing, the limit set for it and the outcome expected.
struct TerminalCase {
    const char* itsName;
    // Stored links of ROUTING, and whether B, C and D are the routes of one
    // alternative block group.
    CheckLinks itsLinks;
    // Puts B, C and D on three routes of one group, so that up to three ends may count as one.
    bool itsOnRoutes;
    int itsLimit;
    // The message number expected; 0 means that the routing is accepted. Too many ends and no end
    // at all have different numbers.
    int itsMessage;
    // The expected message's arguments: limit, count.
    const char* itsArguments;
};

void PrintTo(const TerminalCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class TerminalBlockTest : public StructureCheckTest, public ::testing::WithParamInterface<TerminalCase> { };

// Without links every top-level block of ROUTING is terminal: A to E and P.
TEST_P(TerminalBlockTest, TheRoutingEndsInAllowedBlocks)
{
    const TerminalCase& theCase = GetParam();
    // The links are stored one at a time because StoreLinks takes an initializer list, which
    // cannot be made from a vector.
    for (const auto& [thePred, theSucc] : theCase.itsLinks)
        StoreLinks({{thePred, theSucc}});
    if (theCase.itsOnRoutes)
        StoreAltGroup({{B}, {C}, {D}});
    // The links, the group and the limit are all written before the process is read, so the check
    // sees a single consistent state.
    SetTerminalLimit(theCase.itsLimit);
    const MCEnvelope<BRProcess> theProcessE = StoredProcess();
    BRProcess::BlockList theBlocks;
    // The rule works on a block list handed in by the caller, so the complete list is fetched
    // first; a shortened one would change the number of ends.
    theProcessE->GetAllOperationBlocks(theBlocks);
    const std::string theError = ErrorOf([&] { theProcessE->ValidateTerminalOperation(theBlocks); });
    if (theCase.itsMessage == 0) {
        EXPECT_EQ(theError, "");
        return;
    }
    EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theError;
    // Compares the wording around both numbers and not just the message number, so limit and count
    // cannot be swapped unnoticed.
    EXPECT_NE(theError.find(theCase.itsArguments), std::string::npos) << theError;
}

// A ends in B, C and D; E and P lead to A; K is the child of P.
const CheckLinks theFanOut = {{CheckRouting::A, CheckRouting::B},
                         {CheckRouting::A, CheckRouting::C},
                         {CheckRouting::A, CheckRouting::D},
                         {CheckRouting::E, CheckRouting::A},
                         {CheckRouting::P, CheckRouting::E}};

// The fan-out ends in B, C and D. On the routes of one group they count as 1 and fit a limit of 1;
// off any route they count as 3 and fit a limit of 3 but not of 1. Without links there are 6 ends,
// and K, a child of P, is not among them. A limit of 0 refuses even a single end, so it does not
// mean unlimited. The ring has 0 ends, which is below the limit and is still refused, by its own
// message.
INSTANTIATE_TEST_SUITE_P(
    Limits, TerminalBlockTest,
    ::testing::Values(
        TerminalCase{"ThreeEndsOnTheRoutesOfOneGroup", theFanOut, true, 1, 0, ""},
        TerminalCase{"ThreeEndsOutsideRoutes", theFanOut, false, 1, 207017,
                     "at most 1 terminal operation blocks; it ends in 3"},
        TerminalCase{"ThreeEndsWithinTheLimit", theFanOut, false, 3, 0, ""},
        TerminalCase{"SixEndsWithoutLinks", {}, false, 1, 207017, "at most 1 terminal operation blocks; it ends in 6"},
        TerminalCase{"ParameterZeroRefusesEveryRouting", theFanOut, true, 0, 207017,
                     "at most 0 terminal operation blocks; it ends in 1"},
        TerminalCase{"ARingHasNoEnd",
                     {{CheckRouting::A, CheckRouting::B},
                      {CheckRouting::B, CheckRouting::C},
                      {CheckRouting::C, CheckRouting::D},
                      {CheckRouting::D, CheckRouting::E},
                      {CheckRouting::E, CheckRouting::P},
                      {CheckRouting::P, CheckRouting::A}},
                     false,
                     1,
                     207041,
                     "at most 1 terminal operation blocks; it ends in 0"}),
    [](const ::testing::TestParamInfo<TerminalCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// An empty list is no special case that passes: with no block there is no end, and the rule asks
// for at least one.
TEST_F(StructureCheckTest, AProcessWithoutBlocksHasNoTerminalBlock)
{
    const MCEnvelope<BRProcess> theProcessE = NewProcess({}, {});
    const std::string theError = ErrorOf([&] { theProcessE->ValidateTerminalOperation({}); });
    EXPECT_TRUE(HasMessage(theError.c_str(), BRProcess::MSG_NO_TERMINAL_BLOCK)) << theError;
}

// The links among A, P, K and E, and the message expected; 0 means the micro-routing is accepted.
struct MicroRoutingCase {
    const char* itsName;
    CheckLinks itsLinks;
    int itsMessage;
};

void PrintTo(const MicroRoutingCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class MicroRoutingTest : public StructureCheckTest, public ::testing::WithParamInterface<MicroRoutingCase> {
protected:
    // E becomes the second child of P, beside K.
    void SetUp() override
    {
        StructureCheckTest::SetUp();
        // The parent is set in the stored row, so this has to happen before a process is built
        // from these blocks.
        Rows("UPDATE M_OPERATIONBLOCK SET PARENTOPRBLOCKID = 741006 WHERE OPERATIONBLOCKID = 741005");
    }
};

TEST_P(MicroRoutingTest, AMicroRoutingUnderATerminalParentEndsOnce)
{
    const MicroRoutingCase& theCase = GetParam();
    // A takes part as a possible successor of P; K and E are the blocks of the micro-routing
    // itself.
    const MCEnvelope<BRProcess> theProcessE = NewProcessWith({A, P, K, E}, theCase.itsLinks);
    // The check is made for one parent at a time, named by its ID.
    const std::string theError = ErrorOf([&] { theProcessE->ValidateMicroRouting(ID(P)); });
    if (theCase.itsMessage == 0)
        EXPECT_EQ(theError, "");
    else
        EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theError;
}

// Without links K and E both end the micro-routing and P ends the routing, so there are two ends
// where one is allowed. The link from P to A gives P a successor, and the two ends are accepted.
// The link from K to E leaves E as the one end, which is allowed under a terminal P.
INSTANTIATE_TEST_SUITE_P(
    Ends, MicroRoutingTest,
    ::testing::Values(MicroRoutingCase{"TwoEndsUnderATerminalParent", {}, 207067},
                      MicroRoutingCase{"TwoEndsUnderAParentWithASuccessor", {{CheckRouting::P, CheckRouting::A}}, 0},
                      MicroRoutingCase{"OneEndUnderATerminalParent", {{CheckRouting::K, CheckRouting::E}}, 0}),
    [](const ::testing::TestParamInfo<MicroRoutingCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

} // namespace
