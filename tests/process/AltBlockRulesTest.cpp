// The rules of alternative block groups and routes in a process held in
// memory, as tables of cases with their message numbers; the numbering of
// routes and the choice of the default route; the warning of a group of many
// routes, once a post; what the posts and the delete of a group write.
#include "BRAltBlockGroup.h"
#include "BRAltBlockRoute.h"
#include "BRClientContext.h"
#include "BlockLinkFixture.h"
#include "ClientContextScope.h"
#include "DBCondition.h"
#include "DBMessage.h"
#include "DBTransaction.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Links = std::vector<std::pair<std::int32_t, std::int32_t>>;
using BlockIDs = std::vector<std::int32_t>;

// The fixture's blocks, for the tables of cases.
constexpr std::int32_t A = BlockLinkRoutingTest::A;
constexpr std::int32_t B = BlockLinkRoutingTest::B;
constexpr std::int32_t C = BlockLinkRoutingTest::C;
constexpr std::int32_t D = BlockLinkRoutingTest::D;
constexpr std::int32_t E = BlockLinkRoutingTest::E;
constexpr std::int32_t K = BlockLinkRoutingTest::K;
constexpr std::int32_t P = BlockLinkRoutingTest::P;

// Stores an operation row for each of the seven blocks and builds processes, routes and groups in
// memory on top of them. The helpers leave it to the test to tie a group to its process, because
// several rules depend on whether that has happened.
class AltBlockRulesTest : public BlockLinkRoutingTest {
public:
    // The operation that SetUp inserts with NUMBEROFLOTS 1 and QTYEACHLOT 5. With a single lot, a
    // refusal for lots can only come from the quantity. It is public because the table of route
    // cases, outside the class, names it.
    static constexpr std::int32_t EACH_LOT = 741004;
    // A marker and not an ID: PerformOn takes it as the order to delete the block's operation row.
    static constexpr std::int32_t NO_OPERATION = 0;

protected:
    void SetUp() override
    {
        // Both cleanups are registered before any row is written, so a set-up that fails halfway
        // has already asked for them.
        RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID = 741004");
        // The blocks' operation rows go after it: they let go of it first.
        RunAfterwards("UPDATE M_OPRBLKOPR SET OPERATIONID = 741001 WHERE OPERATIONID = 741004");
        BlockLinkRoutingTest::SetUp();
        // These rows name blocks and an operation that the base class has to provide, so they can
        // only go in after its SetUp.
        Rows("INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
             " (741004, 'EACHLOT', 0, 1, 5, 1);"
             "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES"
             " (741001, 741001, 1, 1), (741001, 741002, 1, 1), (741001, 741003, 1, 1), (741001, 741004, 1, 1),"
             " (741001, 741005, 1, 1), (741001, 741006, 1, 1), (741001, 741007, 1, 1)");
    }

    // The block performs that operation instead (none: no operation row),
    // before anything reads it.
    void PerformOn(std::int32_t prmBlock, std::int32_t prmOperation)
    {
        const std::string theBlock = std::to_string(prmBlock);
        // The row is deleted and not pointed at operation 0, so the block really has no operation.
        // PerformOn(A, NO_OPERATION) thus deletes the row of block 741001, while any other value
        // only changes the operation the row names.
        if (prmOperation == NO_OPERATION)
            Rows("DELETE FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID = " + theBlock);
        else
            Rows("UPDATE M_OPRBLKOPR SET OPERATIONID = " + std::to_string(prmOperation)
                 + " WHERE OPERATIONBLOCKID = " + theBlock);
    }

    // A new process of the blocks A to E, P and K with the links given.
    MCEnvelope<BRProcess> Routing(const Links& prmLinks)
    {
        const MCEnvelope<BRProcess> theProcessE = NewProcess({A, B, C, D, E, P, K}, {});
        // The links are added one by one in the order given. PredecessorsInAnotherOrderStillMatch
        // relies on this to give two blocks the same predecessors in a different order.
        for (const auto& [thePred, theSucc] : prmLinks) {
            EXPECT_TRUE(theProcessE->BRVectorAddElement("OBPredSuccList", MCEnvelope<BRAPIObj>(Link(thePred, theSucc))))
                << ErrorText(*theProcessE.GetPtr());
        }
        return theProcessE;
    }

    // A new route of the blocks; the blocks are those the process holds.
    MCEnvelope<BRAltBlockRoute> Route(const BlockIDs& prmBlocks, bool prmDefault = false)
    {
        const MCEnvelope<BRAltBlockRoute> theRouteE(BRAltBlockRoute::Create(Session()));
        // The adds are expected to succeed, so this helper suits blocks that a route accepts. The
        // table of route refusals adds its blocks itself, without that expectation.
        for (const std::int32_t theBlock : prmBlocks) {
            EXPECT_TRUE(theRouteE->BRVectorAddElement(BRAltBlockRoute::BLOCK_LIST, MCEnvelope<BRAPIObj>(Block(theBlock))))
                << ErrorText(*theRouteE.GetPtr());
        }
        // The field is left untouched unless a default is asked for, because a group's Validate
        // chooses a default itself when no route carries the mark.
        if (prmDefault) {
            EXPECT_TRUE(theRouteE->SetFieldValueAsString("DefaultRoute", "1"));
        }
        return theRouteE;
    }

    MCEnvelope<BRAltBlockGroup> Group(const char* prmCodeP, const std::vector<MCEnvelope<BRAltBlockRoute>>& prmRoutes)
    {
        // The group comes back without a process, and prmRoutes may be empty. A caller that wants
        // the routing rules applied calls SetProcess before it validates.
        const MCEnvelope<BRAltBlockGroup> theGroupE(BRAltBlockGroup::Create(Session()));
        EXPECT_TRUE(theGroupE->SetFieldValueAsString("Code", prmCodeP));
        for (const MCEnvelope<BRAltBlockRoute>& theRouteE : prmRoutes) {
            EXPECT_TRUE(theGroupE->BRVectorAddElement(BRAltBlockGroup::ROUTE_LIST, MCEnvelope<BRAPIObj>(theRouteE)))
                << ErrorText(*theGroupE.GetPtr());
        }
        return theGroupE;
    }

    static std::string Field(BRAPIObj& prmObject, const char* prmNameP)
    {
        // Zeroed so that a failed read gives an empty text after the failure is recorded.
        char theText[256] = {};
        EXPECT_TRUE(prmObject.GetFieldValueAsString(prmNameP, theText, sizeof(theText))) << prmNameP;
        return theText;
    }

    static int WarningsOf(BRProcess& prmProcess, int prmNumber)
    {
        // The warnings are counted and not merely looked for, because the caller has to tell one
        // warning from two.
        int theCount = 0;
        for (DBMessage* theWarningP : prmProcess.GetWarnings())
            theCount += HasMessage(theWarningP->GetText(), prmNumber) ? 1 : 0;
        return theCount;
    }

    // A, then B, C and D side by side, then E.
    static Links Branches() { return {{A, B}, {A, C}, {A, D}, {B, E}, {C, E}, {D, E}}; }
    // A, B, C in a chain; D then E apart.
    static Links Chains() { return {{A, B}, {B, C}, {D, E}}; }
};

// The group's refusals.

struct GroupCase {
    // Also becomes part of the test's name, so gtest needs it to be unique and made of letters,
    // digits and underscores only.
    const char* itsName;
    // One inner list of blocks for each route: {{B}, {C}} makes two routes of one block each.
    std::vector<BlockIDs> itsRoutes;
    // From here on the defaults describe a group with nothing wrong in these fields, so a case
    // spells out only what it needs up to the last value it changes.
    const char* itsCode = "ALT";
    const char* itsPermanent = "0";
    // Passed to Route for each route of the case, so it yields two defaults only when the case has
    // two routes.
    bool itsTwoDefaults = false;
    bool itsValidated = false;
    // 0 means that the group must pass; any other value is the number of the message the refusal
    // must carry.
    int itsMessage = 0;
};

// gtest finds this function by its name and argument type and prints the case with it; otherwise
// it would show the bytes of the struct.
void PrintTo(const GroupCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class AltBlockGroupRuleTest : public AltBlockRulesTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(AltBlockGroupRuleTest, TheGroupIsRefusedWithItsMessage)
{
    const GroupCase& theCase = GetParam();
    // In Branches the blocks B, C and D each follow A and lead to E, so routes made of one of them
    // each can stand in for one another. E follows B, C and D instead, which is why {{B}, {E}} is
    // refused.
    const MCEnvelope<BRProcess> theProcessE = Routing(Branches());
    // The flag has to be set before the group is validated: a group of one route passes in an
    // unvalidated process and is refused in a validated one.
    theProcessE->Record().Validated = theCase.itsValidated ? 1 : 0;
    std::vector<MCEnvelope<BRAltBlockRoute>> theRoutes;
    for (const BlockIDs& theBlocks : theCase.itsRoutes)
        theRoutes.push_back(Route(theBlocks, theCase.itsTwoDefaults));
    const MCEnvelope<BRAltBlockGroup> theGroupE = Group(theCase.itsCode, theRoutes);
    // The field accepts the text "2" when it is set, so the refusal of that case comes from
    // Validate alone.
    ASSERT_TRUE(theGroupE->SetFieldValueAsString("IsPermanent", theCase.itsPermanent));
    // Without a process the rules that compare the routes within the routing have nothing to work
    // on, so this comes before Validate.
    theGroupE->SetProcess(theProcessE.GetPtr());
    const bool thePassed = theGroupE->Validate();
    const std::string theText = ErrorText(*theGroupE.GetPtr());
    EXPECT_EQ(thePassed, theCase.itsMessage == 0) << theText;
    if (theCase.itsMessage != 0) {
        // The number is checked as well as the refusal, so a group turned down for another reason
        // fails the test.
        EXPECT_TRUE(HasMessage(*theGroupE.GetPtr(), theCase.itsMessage)) << theText;
    }
}

// The values follow the order of the struct: routes, code, permanent, two defaults, validated,
// message. The two cases with the single route {B} differ in the validated flag and so in the
// outcome. In the last case B and C have no link between them, and the message expected on the
// group is one of the route's.
const GroupCase theGroupCases[] = {
    {"TwoSideBySideRoutes", {{B}, {C}}},
    {"NoRoute", {}, "ALT", "0", false, false, BRAltBlockGroup::MSG_NO_ROUTE},
    {"PermanentNeitherZeroNorOne", {{B}, {C}}, "ALT", "2", false, false, BRAltBlockGroup::MSG_PERMANENT_NOT_BOOLEAN},
    {"NoCode", {{B}, {C}}, "  ", "0", false, false, BRDBBaseObj::MSG_CODE_MANDATORY},
    {"CodeWithAComma", {{B}, {C}}, "A,LT", "0", false, false, BRDBBaseObj::MSG_CODE_BAD_CHARACTER},
    {"TwoDefaultRoutes", {{B}, {C}}, "ALT", "0", true, false, BRAltBlockGroup::MSG_TWO_DEFAULT_ROUTES},
    {"OneRouteOfAnUnvalidatedProcess", {{B}}},
    {"OneRouteOfAValidatedProcess", {{B}}, "ALT", "0", false, true, BRAltBlockGroup::MSG_TOO_FEW_ROUTES},
    {"RoutesWithOtherPredecessors", {{B}, {E}}, "ALT", "0", false, false,
     BRAltBlockGroup::MSG_ROUTES_NOT_INTERCHANGEABLE},
    {"RoutesBelowOtherParents", {{B}, {K}}, "ALT", "0", false, false, BRAltBlockGroup::MSG_ROUTES_ON_OTHER_LEVELS},
    {"ARouteRefusedInTheProcess", {{B, C}, {D}}, "ALT", "0", false, false, BRAltBlockRoute::MSG_BLOCK_OFF_CHAIN},
};

// The lambda puts the case's name where gtest would put a running number, as in
// Cases/AltBlockGroupRuleTest.TheGroupIsRefusedWithItsMessage/NoRoute.
INSTANTIATE_TEST_SUITE_P(Cases, AltBlockGroupRuleTest, ::testing::ValuesIn(theGroupCases),
                         [](const ::testing::TestParamInfo<GroupCase>& prmInfo) { return prmInfo.param.itsName; });

// The route's refusals, with its group in the process.

struct RouteCase {
    const char* itsName;
    BlockIDs itsBlocks;
    // Applies to block A only, so a case that changes it must have A on its route.
    std::int32_t itsOperationOfA = BlockLinkRoutingTest::STANDARD;
    bool itsSubAssemblyOnA = false;
    // As in the group's cases, 0 stands for a route that passes.
    int itsMessage = 0;
};

void PrintTo(const RouteCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class AltBlockRouteRuleTest : public AltBlockRulesTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(AltBlockRouteRuleTest, TheRouteIsRefusedWithItsMessage)
{
    const RouteCase& theCase = GetParam();
    // The rows change before Routing puts the blocks into a process, which keeps the condition of
    // PerformOn that nothing has read the block yet.
    PerformOn(A, theCase.itsOperationOfA);
    if (theCase.itsSubAssemblyOnA)
        Rows("INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
             " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
             " (741001, 700001, 700001, 741001, 1, 100, 2, 0, 1, 0, 0)");
    const MCEnvelope<BRProcess> theProcessE = Routing(Chains());
    // An empty group is enough, as only the route is validated here; the group merely leads the
    // route to the process.
    const MCEnvelope<BRAltBlockGroup> theGroupE = Group("ALT", {});
    theGroupE->SetProcess(theProcessE.GetPtr());
    const MCEnvelope<BRAltBlockRoute> theRouteE(BRAltBlockRoute::Create(Session()));
    // Unlike in Route, the result of the add is not checked: the case is judged by what Validate
    // answers.
    for (const std::int32_t theBlock : theCase.itsBlocks)
        theRouteE->BRVectorAddElement(BRAltBlockRoute::BLOCK_LIST, MCEnvelope<BRAPIObj>(Block(theBlock)));
    // The route is told of its group directly and is not added to the group's list, so the group's
    // own way of taking a route plays no part in the outcome.
    theRouteE->SetGroup(theGroupE.GetPtr());
    const bool thePassed = theRouteE->Validate();
    const std::string theText = ErrorText(*theRouteE.GetPtr());
    EXPECT_EQ(thePassed, theCase.itsMessage == 0) << theText;
    if (theCase.itsMessage != 0) {
        EXPECT_TRUE(HasMessage(*theRouteE.GetPtr(), theCase.itsMessage)) << theText;
    }
    // This message must also name the block. The case is {A, D}: the chain of A runs A, B, C, and
    // D belongs to the other one. The blank before the D keeps a letter inside a word from
    // matching.
    if (theCase.itsMessage == BRAltBlockRoute::MSG_BLOCK_OFF_CHAIN) {
        EXPECT_NE(theText.find(" D"), std::string::npos) << "the block off the chain: " << theText;
    }
}

// {A, D} and {A, C} look alike but break different rules. D is not on the chain of A at all,
// whereas C is on it but is reached only through B, which the route leaves out. {A, B, C} has each
// link it needs and passes.
const RouteCase theRouteCases[] = {
    {"AChainOfThree", {A, B, C}},
    {"NoBlock", {}, BlockLinkRoutingTest::STANDARD, false, BRAltBlockRoute::MSG_NO_BLOCK},
    {"NoOperationRow", {A}, AltBlockRulesTest::NO_OPERATION, false, BRDBBaseObj::MSG_OBJECT_NOT_FOUND},
    {"AnOperationOfThreeLots", {A}, BlockLinkRoutingTest::LOTS, false, BRAltBlockRoute::MSG_LOTS_ON_ROUTE},
    {"AnOperationWithAQuantityEachLot", {A}, AltBlockRulesTest::EACH_LOT, false, BRAltBlockRoute::MSG_LOTS_ON_ROUTE},
    {"AnOperationOfType2", {A}, BlockLinkRoutingTest::BATCH, false, BRAltBlockRoute::MSG_OPERATION_TYPE_ON_ROUTE},
    {"ABlockOffTheChain", {A, D}, BlockLinkRoutingTest::STANDARD, false, BRAltBlockRoute::MSG_BLOCK_OFF_CHAIN},
    {"TwoBlocksOfTheChainWithoutALink", {A, C}, BlockLinkRoutingTest::STANDARD, false,
     BRAltBlockRoute::MSG_BLOCKS_NOT_CHAINED},
    {"TheParentOfAMicroRouting", {P}, BlockLinkRoutingTest::STANDARD, false, BRAltBlockRoute::MSG_PARENT_ON_ROUTE},
    {"ALinkedSubAssembly", {A}, BlockLinkRoutingTest::STANDARD, true, BRAltBlockRoute::MSG_SUBASSEMBLY_ON_ROUTE},
};

INSTANTIATE_TEST_SUITE_P(Cases, AltBlockRouteRuleTest, ::testing::ValuesIn(theRouteCases),
                         [](const ::testing::TestParamInfo<RouteCase>& prmInfo) { return prmInfo.param.itsName; });

TEST_F(AltBlockRulesTest, ARouteWithoutGroupOrProcessStopsBeforeTheRoutingRules)
{
    const MCEnvelope<BRProcess> theProcessE = Routing(Chains());
    // A and D lie on separate chains, so this route breaks a routing rule from the start. The same
    // object is validated three times, and only what it can reach changes.
    const MCEnvelope<BRAltBlockRoute> theRouteE = Route({A, D});
    EXPECT_TRUE(theRouteE->Validate()) << "no group: " << ErrorText(*theRouteE.GetPtr());
    const MCEnvelope<BRAltBlockGroup> theGroupE = Group("ALT", {});
    theRouteE->SetGroup(theGroupE.GetPtr());
    EXPECT_TRUE(theRouteE->Validate()) << "a group without process: " << ErrorText(*theRouteE.GetPtr());
    // The process is given to the group after the route has got its group, and the route is not
    // touched again. Its next Validate must therefore find the process by way of the group.
    theGroupE->SetProcess(theProcessE.GetPtr());
    EXPECT_FALSE(theRouteE->Validate());
    EXPECT_TRUE(HasMessage(*theRouteE.GetPtr(), BRAltBlockRoute::MSG_BLOCK_OFF_CHAIN)) << ErrorText(*theRouteE.GetPtr());
}

TEST_F(AltBlockRulesTest, ARouteOfAGroupWithoutRowIsRefused)
{
    const MCEnvelope<BRAltBlockGroup> theGroupE = Group("ALT", {});
    // The group gets an ID here while no row is written for it, which is the state the rule is
    // about: the ID leads to nothing in the table.
    BRBaseObj::GetCacheMgr(Session())->AssignIdentity(MCEnvelope<BRAPIObj>(theGroupE), true);
    ASSERT_FALSE(theGroupE->GetID().IsNull());
    const MCEnvelope<BRAltBlockRoute> theRouteE = Route({A});
    theRouteE->SetGroup(theGroupE.GetPtr());
    EXPECT_FALSE(theRouteE->Validate());
    EXPECT_TRUE(HasMessage(*theRouteE.GetPtr(), BRAltBlockRoute::MSG_GROUP_NOT_FOUND)) << ErrorText(*theRouteE.GetPtr());
}

TEST_F(AltBlockRulesTest, RoutesAreNumberedByPlaceAndTheFirstBecomesTheDefault)
{
    const MCEnvelope<BRProcess> theProcessE = Routing(Branches());
    // This route brings its own number. It stands third in the list, so a 7 at the end, and not a
    // 3, shows that a number already set is kept.
    const MCEnvelope<BRAltBlockRoute> theNumberedE = Route({D});
    ASSERT_TRUE(theNumberedE->SetFieldValueAsString("AltRouteNumber", "7"));
    const MCEnvelope<BRAltBlockGroup> theGroupE = Group("ALT", {Route({B}), Route({C}), theNumberedE});
    theGroupE->SetProcess(theProcessE.GetPtr());
    // Validate does more than check: it fills in the missing numbers and sets the default mark, so
    // the fields are read only after it.
    ASSERT_TRUE(theGroupE->Validate()) << ErrorText(*theGroupE.GetPtr());
    std::vector<std::string> theRoutes;
    for (const MCEnvelope<BRAltBlockRoute>& theRouteE : theGroupE->Routes())
        theRoutes.push_back(Field(*theRouteE.GetPtr(), "AltRouteNumber") + " " + Field(*theRouteE.GetPtr(), "DefaultRoute"));
    // Each text is the route's number and its default mark. The first two routes had no number and
    // got their places, 1 and 2.
    EXPECT_EQ(theRoutes, (std::vector<std::string>{"1 1", "2 0", "7 0"}));
}

TEST_F(AltBlockRulesTest, ACodeLosesItsBlanksAndClientContext4RefusesOnlyTheApostrophe)
{
    const MCEnvelope<BRProcess> theProcessE = Routing(Branches());
    const MCEnvelope<BRAltBlockGroup> theGroupE = Group(" ALT ", {Route({B}), Route({C})});
    // The group is never given the process, so its code is tested without the routing rules having
    // a say.
    ASSERT_TRUE(theGroupE->Validate()) << ErrorText(*theGroupE.GetPtr());
    EXPECT_EQ(Field(*theGroupE.GetPtr(), "Code"), "ALT");
    // The scope holds until the end of the test, so both codes below are validated in this
    // context. The comma that is refused in the table of group cases passes here.
    const ClientContextScope theZQV(BRClientContext::ZQV_CLIENT);
    ASSERT_TRUE(theGroupE->SetFieldValueAsString("Code", "A,LT"));
    EXPECT_TRUE(theGroupE->Validate()) << ErrorText(*theGroupE.GetPtr());
    ASSERT_TRUE(theGroupE->SetFieldValueAsString("Code", "A'LT"));
    EXPECT_FALSE(theGroupE->Validate());
    EXPECT_TRUE(HasMessage(*theGroupE.GetPtr(), BRDBBaseObj::MSG_CODE_BAD_CHARACTER)) << ErrorText(*theGroupE.GetPtr());
}

TEST_F(AltBlockRulesTest, AGroupOfFourRoutesWarnsOnceAPost)
{
    const MCEnvelope<BRProcess> theProcessE = Routing(Branches());
    // Warnings are held outside the process object and cleared by a static call, so those of
    // earlier tests could otherwise be counted below.
    BRBaseObj::ClearWarnings();
    for (const char* theCodeP : {"FIRST", "SECOND"}) {
        // Four routes are needed to bring the warning, but Branches has only three blocks side by
        // side, so B serves twice.
        const MCEnvelope<BRAltBlockGroup> theGroupE = Group(theCodeP, {Route({B}), Route({C}), Route({D}), Route({B})});
        theGroupE->SetProcess(theProcessE.GetPtr());
        EXPECT_TRUE(theGroupE->Validate()) << theCodeP << ": " << ErrorText(*theGroupE.GetPtr());
    }
    // Both groups have four routes and both pass, since a warning refuses nothing. Only the first
    // adds the warning; the process then carries the flag that keeps the second quiet.
    EXPECT_EQ(WarningsOf(*theProcessE.GetPtr(), BRAltBlockGroup::MSG_MANY_ROUTES), 1);
    EXPECT_TRUE(theProcessE->IsAltGroupWarned());
}

// The predecessors are compared as sets: B's links come from A then D, C's
// from D then A.
TEST_F(AltBlockRulesTest, PredecessorsInAnotherOrderStillMatch)
{
    const MCEnvelope<BRProcess> theProcessE = Routing({{A, B}, {D, B}, {D, C}, {A, C}, {B, E}, {C, E}});
    const MCEnvelope<BRAltBlockGroup> theGroupE = Group("ALT", {Route({B}), Route({C})});
    theGroupE->SetProcess(theProcessE.GetPtr());
    // A comparison place by place would set A against D and refuse the routes.
    EXPECT_TRUE(theGroupE->Validate()) << ErrorText(*theGroupE.GetPtr());
}

TEST_F(AltBlockRulesTest, AnIndivisibleGroupOutOfRangeIsNotRemoved)
{
    const MCEnvelope<BRAltBlockRoute> theRouteE = Route({C});
    for (const BlockIDs& theMembers : {BlockIDs{A}, BlockIDs{B}}) {
        // The base class's Group is named in full because the Group of AltBlockRulesTest, which
        // builds an alternative block group, hides it.
        ASSERT_TRUE(theRouteE->BRVectorAddElement(BRAltBlockRoute::GROUP_LIST,
                                                  MCEnvelope<BRAPIObj>(BlockLinkRoutingTest::Group(nullptr, theMembers))))
            << ErrorText(*theRouteE.GetPtr());
    }
    // The two groups have the places 0 and 1, so 3 lies past the end. The call must fail and
    // change nothing.
    EXPECT_FALSE(theRouteE->BRVectorDeleteElement(BRAltBlockRoute::GROUP_LIST, 3));
    int theCount = 0;
    ASSERT_TRUE(theRouteE->BRVectorGetElementCount(BRAltBlockRoute::GROUP_LIST, theCount));
    EXPECT_EQ(theCount, 2);
    // C was put on the route directly, A and B came with their groups.
    EXPECT_EQ(theRouteE->Blocks().size(), 3U) << "the members stay on the route";
}

// Posts and deletes.

class AltBlockGroupPostTest : public AltBlockRulesTest {
protected:
    // The group 741001 of ROUTING with the routes 741001 (B, default),
    // 741002 (C) and 741003 (D), stored.
    void WriteGroup()
    {
        // The IDs are fixed, so a second call within one test works only once the earlier group
        // and its routes are gone. With one block to a route, a route and its block can be matched
        // without doubt.
        Rows("INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES"
             " (741001, 741001, 'ALT', 0);"
             "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES"
             " (741001, 741001, 1, 1), (741002, 741001, 2, 0), (741003, 741001, 3, 0);"
             "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 741001 WHERE OPERATIONBLOCKID = 741002;"
             "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 741002 WHERE OPERATIONBLOCKID = 741003;"
             "UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = 741003 WHERE OPERATIONBLOCKID = 741004");
    }

    MCEnvelope<BRAltBlockGroup> StoredGroup()
    {
        // A group reads its routes only once, so a test makes its changes to the rows before it
        // loads the group here.
        const MCEnvelope<BRAltBlockGroup> theGroupE(BRAltBlockGroup::Create(Session()));
        EXPECT_TRUE(theGroupE->LoadByID(ID(741001)));
        return theGroupE;
    }

    int IndexOf(BRAltBlockGroup& prmGroup, std::int32_t prmRouteID)
    {
        // BRVectorDeleteElement wants a place in the list while the tests know the routes by ID,
        // and this search turns one into the other.
        const std::vector<MCEnvelope<BRAltBlockRoute>> theRoutes = prmGroup.Routes();
        for (std::size_t theIndex = 0; theIndex < theRoutes.size(); ++theIndex) {
            if (theRoutes[theIndex]->GetID() == ID(prmRouteID))
                return static_cast<int>(theIndex);
        }
        // This records a failure without stopping the test; the 0 returned only lets the caller go
        // on.
        ADD_FAILURE() << "no route " << prmRouteID;
        return 0;
    }

    template <typename Step> void Committed(Step prmStep)
    {
        // The step runs inside a transaction on the test's session and is committed before the
        // helper returns, so the queries that follow see what was posted. ASSERT_TRUE is allowed
        // here because the function returns nothing, but it leaves only this helper and not the
        // test.
        DBTransaction theScope(Session());
        EXPECT_TRUE(prmStep());
        ASSERT_TRUE(theScope.Commit());
    }

    std::string RouteRows(const std::string& prmGroupID)
    {
        // Rows gives a line for each row with a bar between the fields, so a default route 1 and a
        // second route 2 read "1|1\n2|0\n".
        return Rows("SELECT ALTROUTENUMBER, DEFAULTROUTE FROM M_ALTBLOCKROUTE WHERE ALTBLOCKGROUPID = " + prmGroupID
                    + " ORDER BY ALTROUTENUMBER");
    }
};

TEST_F(AltBlockGroupPostTest, ANewGroupWritesItsRowAndItsRoutesNumberedAndNamesTheirBlocks)
{
    const MCEnvelope<BRProcess> theProcessE = Routing(Branches());
    const MCEnvelope<BRAltBlockGroup> theGroupE = Group("NEWALT", {Route({B}), Route({C})});
    theGroupE->SetProcess(theProcessE.GetPtr());
    // Separate from SetProcess: that one hands over the object the rules look at, while this ID is
    // what the post writes into PROCESSID.
    theGroupE->SetProcessID(ID(ROUTING));
    // Validating comes before posting because it gives the routes their numbers and the first one
    // its default mark, which the query of the route rows expects to find.
    ASSERT_TRUE(theGroupE->Validate()) << ErrorText(*theGroupE.GetPtr());
    Committed([&] { return theGroupE->Post(); });
    EXPECT_EQ(theGroupE->GetProcessReference(), nullptr) << "the post forgets the process";
    // Read after the post, when the new group is sure to have its ID; the queries need it to find
    // the rows.
    const std::string theGroupID = Field(*theGroupE.GetPtr(), "AltBlockGroupID");
    EXPECT_EQ(Rows("SELECT PROCESSID, CODE, ISPERMANENT FROM M_ALTBLOCKGROUP WHERE ALTBLOCKGROUPID = " + theGroupID),
              "741001|NEWALT|0\n");
    EXPECT_EQ(RouteRows(theGroupID), "1|1\n2|0\n");
    for (const MCEnvelope<BRAltBlockRoute>& theRouteE : theGroupE->Routes()) {
        EXPECT_EQ(theRouteE->GetGroup(), nullptr) << "the route's post forgets its group";
        for (const MCEnvelope<BROperationBlock>& theBlockE : theRouteE->Blocks()) {
            // The block carries the route's ID in memory at this point, and the modified flag
            // checked next is what leads the process's post to store it.
            EXPECT_EQ(theBlockE->Record().AltBlockRouteID, theRouteE->GetID()) << theBlockE->Record().Code;
            EXPECT_TRUE(theBlockE->IsModifiedFlagSet()) << "the process's post writes " << theBlockE->Record().Code;
        }
    }
}

TEST_F(AltBlockGroupPostTest, ARemovedDefaultRouteHandsItsMarkToTheFirstRouteLeft)
{
    WriteGroup();
    const MCEnvelope<BRAltBlockGroup> theGroupE = StoredGroup();
    // Route 741001 carries the default mark, so the routes 2 and 3 are left without a default
    // until the group is posted.
    ASSERT_TRUE(theGroupE->BRVectorDeleteElement(BRAltBlockGroup::ROUTE_LIST, IndexOf(*theGroupE.GetPtr(), 741001)));
    Committed([&] { return theGroupE->PostUpdate(DBCondition("M_ALTBLOCKGROUP.ALTBLOCKGROUPID").EqualID(ID(741001))); });
    // The mark moves to route 2, and the numbers stay as they were: the routes left do not become
    // 1 and 2.
    EXPECT_EQ(RouteRows("741001"), "2|1\n3|0\n");
}

// The rows come in no set order, and the first route of the list takes the
// mark: the list follows the routes' numbers, so the lowest number left takes
// it whatever the order of the rows.
TEST_F(AltBlockGroupPostTest, TheMarkGoesToTheLowestNumberLeftWhateverTheOrderOfTheRows)
{
    WriteGroup();
    // After this 741002 has number 4 and 741003 has number 2, so the order by ID and the order by
    // number disagree, and the result shows which of them decides.
    Rows("UPDATE M_ALTBLOCKROUTE SET ALTROUTENUMBER = 4 WHERE ALTBLOCKROUTEID = 741002;"
         "UPDATE M_ALTBLOCKROUTE SET ALTROUTENUMBER = 2 WHERE ALTBLOCKROUTEID = 741003");
    const MCEnvelope<BRAltBlockGroup> theGroupE = StoredGroup();
    ASSERT_TRUE(theGroupE->BRVectorDeleteElement(BRAltBlockGroup::ROUTE_LIST, IndexOf(*theGroupE.GetPtr(), 741001)));
    Committed([&] { return theGroupE->PostUpdate(DBCondition("M_ALTBLOCKGROUP.ALTBLOCKGROUPID").EqualID(ID(741001))); });
    // The routes are listed by ID this time, to show which route got the mark: 741003, whose
    // number 2 is lower than 4.
    EXPECT_EQ(Rows("SELECT ALTBLOCKROUTEID, DEFAULTROUTE FROM M_ALTBLOCKROUTE WHERE ALTBLOCKGROUPID = 741001"
                   " ORDER BY ALTBLOCKROUTEID"),
              "741002|0\n741003|1\n");
}

TEST_F(AltBlockGroupPostTest, WithOneRouteLeftTheDefaultIsNotRewritten)
{
    WriteGroup();
    // The third route goes before the group is loaded, so removing the default one leaves 741002
    // alone in the list.
    Rows("DELETE FROM M_ALTBLOCKROUTE WHERE ALTBLOCKROUTEID = 741003");
    const MCEnvelope<BRAltBlockGroup> theGroupE = StoredGroup();
    ASSERT_TRUE(theGroupE->BRVectorDeleteElement(BRAltBlockGroup::ROUTE_LIST, IndexOf(*theGroupE.GetPtr(), 741001)));
    Committed([&] { return theGroupE->PostUpdate(DBCondition("M_ALTBLOCKGROUP.ALTBLOCKGROUPID").EqualID(ID(741001))); });
    // The route left keeps its 0, so the group has no default route after this post; the mark is
    // handed on only when more than one route remains.
    EXPECT_EQ(RouteRows("741001"), "2|0\n");
}

// In every context no route is left naming a deleted group, and the blocks
// held leave the routes.
TEST_F(AltBlockGroupPostTest, ADeletedGroupTakesTheRoutesItStillListsAlong)
{
    for (const int theContext : {0, BRClientContext::IMPORT_TOOL}) {
        // Each pass writes the same IDs again, which works because the delete of the pass before
        // has removed the group and its routes.
        WriteGroup();
        // Declared inside the loop, so the context ends with the pass and does not reach the next
        // WriteGroup.
        const ClientContextScope theScope(theContext);
        const MCEnvelope<BRAltBlockGroup> theGroupE = StoredGroup();
        // The blocks are collected before the delete, since they leave their routes with it.
        // Reading them here also makes them blocks the group holds, which are the ones the delete
        // must release.
        std::vector<MCEnvelope<BROperationBlock>> theBlocks;
        for (const MCEnvelope<BRAltBlockRoute>& theRouteE : theGroupE->Routes())
            for (const MCEnvelope<BROperationBlock>& theBlockE : theRouteE->Blocks())
                theBlocks.push_back(theBlockE);
        ASSERT_EQ(theBlocks.size(), 3U);
        Committed([&] { return theGroupE->Delete(); });
        EXPECT_EQ(Count("M_ALTBLOCKROUTE", "ALTBLOCKGROUPID = 741001"), "0\n") << "context " << theContext;
        EXPECT_EQ(Count("M_ALTBLOCKGROUP", "ALTBLOCKGROUPID = 741001"), "0\n") << "context " << theContext;
        for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks) {
            EXPECT_TRUE(theBlockE->Record().AltBlockRouteID.IsNull()) << theBlockE->Record().Code;
        }
        // Sets the rows of B, C and D back to no route, so the next pass starts from the same
        // state as the first.
        Rows("UPDATE M_OPERATIONBLOCK SET ALTBLOCKROUTEID = NULL WHERE OPERATIONBLOCKID BETWEEN 741002 AND 741004");
    }
}

} // namespace
