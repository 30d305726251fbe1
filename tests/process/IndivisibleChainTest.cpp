// Indivisible groups whose members have block operations: the chain a group's
// members must form of the process's links, the operations a member may
// perform, and the members leaving and rejoining the process's blocks.
#include "BlockLinkFixture.h"
#include "BRIndvisOprBlk.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using IndivisibleLinks = std::vector<std::pair<std::int32_t, std::int32_t>>;
using Routing = BlockLinkRoutingTest;

// Fixture in which a test first settles the operation of each block in itsOperations, then calls
// RoutingOf to build the process, and last forms groups of its blocks. A change to itsOperations
// after RoutingOf has no effect on the blocks.
class IndivisibleChainTest : public BlockLinkRoutingTest {
protected:
    // Every block performs STANDARD, unless the test gives it another operation.
    void SetUp() override
    {
        BlockLinkRoutingTest::SetUp();
        for (const std::int32_t theBlock : {A, B, C, D, E})
            itsOperations[theBlock] = STANDARD;
    }

    // The process of the blocks A to E with the links, each block with its
    // operation as a block operation.
    MCEnvelope<BRProcess> RoutingOf(const IndivisibleLinks& prmLinks)
    {
        // The operation rows are added to the blocks before the process is made. Each call adds a
        // row to every block that has an operation, so a test calls this once.
        for (const auto& [theBlock, theOperation] : itsOperations) {
            // An operation of 0 leaves the block without a row, which is how a case gets a member
            // that performs nothing.
            if (theOperation == 0)
                continue;
            // The row is made by its class name and filled through the general field interface, so
            // the test needs no header of the row's class.
            MCEnvelope<BRAPIObj> theRowE = BRAPIObj::ConstructNewObject("OprBlkOpr", Session());
            EXPECT_FALSE(theRowE.IsNull());
            const SQLNullableLong theOperationID(theOperation);
            EXPECT_TRUE(theRowE->SetBRFieldValue("OperationID", &theOperationID));
            EXPECT_TRUE(Block(theBlock)->BRVectorAddElement("OBOperationList", theRowE));
        }
        const MCEnvelope<BRProcess> theProcessE = NewProcess({A, B, C, D, E}, {});
        // The links are added one at a time through the process's own list, after its blocks are
        // in place.
        for (const auto& [thePred, theSucc] : prmLinks)
            EXPECT_TRUE(theProcessE->BRVectorAddElement("OBPredSuccList", MCEnvelope<BRAPIObj>(Link(thePred, theSucc))));
        return theProcessE;
    }

    // The IDs of the blocks the process holds, in the order of its list. The order counts, since
    // the tests compare it with blocks that have left and come back.
    static std::vector<std::int32_t> BlockIDs(BRProcess& prmProcess)
    {
        std::vector<std::int32_t> theIDs;
        int theCount = 0;
        EXPECT_TRUE(prmProcess.BRVectorGetElementCount("OperationBlockList", theCount));
        for (int theIndex = 0; theIndex < theCount; ++theIndex) {
            MCEnvelope<BRAPIObj> theBlockE;
            EXPECT_TRUE(prmProcess.BRVectorGetElement(theBlockE, "OperationBlockList", theIndex));
            theIDs.push_back(theBlockE->GetID().Value());
        }
        return theIDs;
    }

    // Operation ID by block ID, where 0 means no operation row.
    std::map<std::int32_t, std::int32_t> itsOperations;
};

// A group of the process with the blocks A to E, checked before the process
// is posted.
struct IndivisibleChainCase {
    // Also serves as the name of the test, so it must be unique among the cases and made of
    // letters and digits only.
    const char* itsName;
    // Each pair is a predecessor followed by its successor.
    IndivisibleLinks itsLinks;
    std::vector<std::int32_t> itsMembers;
    std::int32_t itsBlock; // of another operation, 0 for none
    std::int32_t itsOperation; // 0: no block operation
    std::vector<int> itsMessages; // the error names one of them; none: accepted
    // Given with a space on both sides, as in " B ", so that the one letter is found as a word and
    // not inside another one.
    const char* itsCode; // of the block the error names, or ""
};

// GoogleTest finds this function through the type of its argument and prints the name of the case
// in place of its raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const IndivisibleChainCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// The fixture is already a test class, so the parameter is added through WithParamInterface.
class IndivisibleChainRuleTest : public IndivisibleChainTest,
                                 public ::testing::WithParamInterface<IndivisibleChainCase> {};

TEST_P(IndivisibleChainRuleTest, IsCheckedBeforeTheProcessIsPosted)
{
    const IndivisibleChainCase& theCase = GetParam();
    // The other operation has to be entered before RoutingOf, which reads the map to make the
    // rows.
    if (theCase.itsBlock != 0)
        itsOperations[theCase.itsBlock] = theCase.itsOperation;
    const MCEnvelope<BRProcess> theProcessE = RoutingOf(theCase.itsLinks);
    // The group is checked on its own and is not added to the process's list of groups.
    const MCEnvelope<BRIndvisOprBlk> theGroupE = Group(theProcessE.GetPtr(), theCase.itsMembers);
    const std::string theText = BeforePostError(*theGroupE.GetPtr());
    if (theCase.itsMessages.empty()) {
        EXPECT_EQ(theText, "");
        return;
    }
    // A case may break two rules at once, and either message will do, so the test does not fix the
    // order in which they are checked.
    bool theNamed = false;
    for (const int theMessage : theCase.itsMessages)
        theNamed = theNamed || HasMessage(theText.c_str(), theMessage);
    EXPECT_TRUE(theNamed) << theText;
    EXPECT_NE(theText.find(theCase.itsCode), std::string::npos) << theText;
}

// The blocks and operations of the cases, by their short names.
struct IndivisibleChainNames {
    static constexpr std::int32_t A = Routing::A;
    static constexpr std::int32_t B = Routing::B;
    static constexpr std::int32_t C = Routing::C;
    static constexpr std::int32_t D = Routing::D;
    static constexpr std::int32_t E = Routing::E;

    // In the accepted case E leads into A and C leads out to D; links from outside into the first
    // member and out of the last do not harm the chain. B with successors C and D, or C with
    // predecessors B and D, breaks it with 207009. The members A and C are joined only through B,
    // which is not in the group, and give 207010. With the shortcut from A to C, A has two
    // successors and C two predecessors, so either message may come.
    static std::vector<IndivisibleChainCase> Cases()
    {
        return {
            {"OneChainWithOutsideNeighbours", {{E, A}, {A, B}, {B, C}, {C, D}}, {A, B, C}, 0, 0, {}, ""},
            {"OneBlock", {{A, B}}, {A}, 0, 0, {207013}, ""},
            {"AMemberBranchesOut", {{A, B}, {B, C}, {B, D}}, {A, B, C}, 0, 0, {207009}, " B "},
            {"AMemberIsJoinedFromOutside", {{A, B}, {B, C}, {D, C}}, {A, B, C}, 0, 0, {207009}, " C "},
            {"AShortcutInsideTheGroup", {{A, B}, {B, C}, {A, C}}, {A, B, C}, 0, 0, {207009, 207010}, ""},
            {"MembersJoinedOutsideTheGroup", {{A, B}, {B, C}}, {A, C}, 0, 0, {207010}, ""},
            {"AMemberSplitIntoLots", {{A, B}}, {A, B}, B, Routing::LOTS, {207056}, " B "},
            {"AMemberOfBatching", {{A, B}}, {A, B}, A, Routing::BATCH, {207057}, " A "},
            {"AMemberWithoutOperation", {{A, B}}, {A, B}, B, 0, {100087}, ""},
        };
    }
};

// The function at the end names each test after its case; without it they would only be numbered.
INSTANTIATE_TEST_SUITE_P(
    Rules, IndivisibleChainRuleTest, ::testing::ValuesIn(IndivisibleChainNames::Cases()),
    [](const ::testing::TestParamInfo<IndivisibleChainCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// The first group must be in the process's list before the second is validated, as it is there
// that B is found to be taken. The error has to name B, the one member the two groups share.
TEST_F(IndivisibleChainTest, AMemberHeldByAnotherGroupIsRefused)
{
    const MCEnvelope<BRProcess> theProcessE = RoutingOf({{A, B}, {B, C}});
    const MCEnvelope<BRIndvisOprBlk> theFirstE = Group(theProcessE.GetPtr(), {A, B});
    ASSERT_TRUE(theProcessE->BRVectorAddElement("IndivisibleList", MCEnvelope<BRAPIObj>(theFirstE)));
    const MCEnvelope<BRIndvisOprBlk> theSecondE = Group(theProcessE.GetPtr(), {B, C});
    EXPECT_FALSE(theSecondE->Validate());
    const std::string theText = ErrorText(*theSecondE.GetPtr());
    EXPECT_TRUE(HasMessage(theText.c_str(), 207012)) << theText;
    EXPECT_NE(theText.find(" B "), std::string::npos) << theText;
}

// With ValidateOnLine set, a link added to the process checks again every
// group that holds one of its blocks; without it, or for a link beside the
// group, the add passes and the process's post checks.
struct OnLineLinkCase {
    // Becomes the name of the test, so it must be unique and without spaces.
    const char* itsName;
    bool itsOnLine;
    std::int32_t itsPred;
    std::int32_t itsSucc;
    // Whether the add itself must fail. False does not mean that the chain is still whole, only
    // that the add lets the link through.
    bool itsRefused;
};

// Lets GoogleTest print the name of the case when it fails.
void PrintTo(const OnLineLinkCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class OnLineLinkTest : public IndivisibleChainTest, public ::testing::WithParamInterface<OnLineLinkCase> {};

// The process starts with the valid chain A, B, C as a group, and one further link is then added.
TEST_P(OnLineLinkTest, MayNotBreakAGroupsChain)
{
    const OnLineLinkCase& theCase = GetParam();
    const MCEnvelope<BRProcess> theProcessE = RoutingOf({{A, B}, {B, C}});
    const MCEnvelope<BRIndvisOprBlk> theGroupE = Group(theProcessE.GetPtr(), {A, B, C});
    ASSERT_TRUE(theProcessE->BRVectorAddElement("IndivisibleList", MCEnvelope<BRAPIObj>(theGroupE)))
        << ErrorText(*theProcessE.GetPtr());
    // Set only after the group is in the list, so that the link is the one addition made under
    // this setting.
    ASSERT_TRUE(theProcessE->SetFieldValueAsString("ValidateOnLine", theCase.itsOnLine ? "1" : "0"));
    const bool theAdded =
        theProcessE->BRVectorAddElement("OBPredSuccList", MCEnvelope<BRAPIObj>(Link(theCase.itsPred, theCase.itsSucc)));
    // The add must succeed exactly when the case expects no refusal.
    EXPECT_NE(theAdded, theCase.itsRefused) << ErrorText(*theProcessE.GetPtr());
    if (theCase.itsRefused) {
        EXPECT_TRUE(HasMessage(ErrorText(*theProcessE.GetPtr()).c_str(), 207009)) << ErrorText(*theProcessE.GetPtr());
    }
}

// From B to D gives B a second successor, and from D to C gives C a second predecessor, so both
// are refused. D and E are outside the group, so their link passes. The last case repeats the
// first with the setting off, and there the same link is accepted.
INSTANTIATE_TEST_SUITE_P(
    Links, OnLineLinkTest,
    ::testing::Values(OnLineLinkCase{"AMemberBranchingOut", true, Routing::B, Routing::D, true},
                      OnLineLinkCase{"AMemberJoinedFromOutside", true, Routing::D, Routing::C, true},
                      OnLineLinkCase{"ALinkBesideTheGroup", true, Routing::D, Routing::E, false},
                      OnLineLinkCase{"AMemberBranchingOutNotOnLine", false, Routing::B, Routing::D, false}),
    [](const ::testing::TestParamInfo<OnLineLinkCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// Follows the blocks B and C out of the process into a group and back again.
TEST_F(IndivisibleChainTest, MembersLeaveTheProcessesBlocksAndComeBackReleased)
{
    const MCEnvelope<BRProcess> theProcessE = RoutingOf({{A, B}, {B, C}, {C, D}});
    const MCEnvelope<BRIndvisOprBlk> theGroupE = Group(theProcessE.GetPtr(), {B, C});
    ASSERT_TRUE(theGroupE->Validate()) << ErrorText(*theGroupE.GetPtr());
    // The members are no longer in the process's own list while the group holds them.
    EXPECT_EQ(BlockIDs(*theProcessE.GetPtr()), (std::vector<std::int32_t>{A, D, E}));
    // The group's ID is put into the members' records by hand, so that there is something for the
    // release to clear.
    Block(B)->Record().IndvisOprBlkID = ID(741060);
    Block(C)->Record().IndvisOprBlkID = ID(741060);
    // The group is given its process before the release, which puts the blocks back into that
    // process.
    theGroupE->SetProcess(theProcessE.GetPtr());
    ASSERT_TRUE(theGroupE->ReleaseOperationBlocks());
    // The members come back at the end of the list, in the order of the group, and not at their
    // old places between A and D.
    EXPECT_EQ(BlockIDs(*theProcessE.GetPtr()), (std::vector<std::int32_t>{A, D, E, B, C}));
    for (const std::int32_t theMember : {B, C})
        EXPECT_TRUE(Block(theMember)->Record().IndvisOprBlkID.IsNull()) << theMember;
    // Starts at -1 so that a count which was never written cannot pass for an empty list.
    int theCount = -1;
    ASSERT_TRUE(theGroupE->BRVectorGetElementCount(BRIndvisOprBlk::MEMBER_LIST, theCount));
    EXPECT_EQ(theCount, 0);
}

} // namespace
