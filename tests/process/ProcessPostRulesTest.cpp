// The rules of a process's save, one change of the plant at a time: what is
// refused, with its message, and what client context 4, a routing not to be
// validated or the item parameters let through. A refused save writes nothing.
#include "BRClientContext.h"
#include "ClientContextScope.h"
#include "ProcessPostFixture.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each value names one state of the plant that Arrange sets up. The values ending in NOT_VALIDATED
// also switch ValidateRouting off, to show whether a rule still holds without it.
enum class RuleChange {
    NONE,
    OPR_COUNT,
    VALIDATED,
    USER_INFO,
    ITEM_WITH_MO,
    NO_ITEM,
    MISSING_ITEM,
    BOUGHT_ITEM,
    LOOP,
    LOOP_NOT_VALIDATED,
    DEFAULT_NOT_VALIDATED,
    BLOCK_WITHOUT_OPERATION,
    BLOCK_WITHOUT_OPERATION_NOT_VALIDATED,
    TWO_PRODUCTIONS,
    NEW_PROCESS_WITHOUT_BLOCK,
    MADE_ITEM,
    STRUCTURE_WITH_MO_NOT_VALIDATED,
    STRUCTURE_WITH_MO,
    STRUCTURE_WITH_MO_NOT_KEPT,
};

// One save to try: the change to arrange, the client context and system parameters it runs under,
// and the message expected of it.
struct ProcessRuleCase {
    const char* itsName;
    RuleChange itsChange;
    int itsContext;
    std::vector<std::pair<int, std::string>> itsParameters;
    // 0: the save passes.
    int itsMessage;
};

// GoogleTest finds this by the type's namespace, so it has to stay beside the struct; failures
// then show the case's name instead of its bytes.
void PrintTo(const ProcessRuleCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

constexpr int ZQV = BRClientContext::ZQV_CLIENT;
// These lists are copied into theRuleCases, so they have to be defined above it: objects of one
// source file are initialised in the order they are written.
const std::vector<std::pair<int, std::string>> NO_PARAMETERS;
// PPNONE is the code of no unit the fixtures write, so making the item has to stop at its unit.
const std::vector<std::pair<int, std::string>> MAKES_ITEMS = {{SysParamNumber("MOD_CreateProcessItem"), "1"},
                                                              {SysParamNumber("MOD_NewItemUOM"), "PPNONE"}};
const std::vector<std::pair<int, std::string>> NO_ITEM_RULES = {{SysParamNumber("MOD_ZQVInterface"), "1"}};
// BAKING ends in one block, BAKE, so with a limit of 0 even the unchanged process has one terminal
// block too many.
const std::vector<std::pair<int, std::string>> NO_TERMINAL_BLOCK = {{SysParamNumber("MOD_TerminalBlocks"), "0"}};

// Rows that differ only in the context show what context 4 lifts: the loop, the bought item and
// the second production pass there, while a block without operation is still refused. Where a rule
// is lifted, a later one may answer instead, as with the changed item. The first column becomes
// the test's name, so it must be unique and hold only letters, digits and underscores.
const ProcessRuleCase theRuleCases[] = {
    {"OprCountOfAStoredProcess", RuleChange::OPR_COUNT, 0, NO_PARAMETERS, BRProcess::MSG_OPR_COUNT_CHANGED},
    {"ValidatedOfAStoredProcess", RuleChange::VALIDATED, 0, NO_PARAMETERS, BRProcess::MSG_VALIDATED_CHANGED},
    {"UserInfoOfAStoredProcess", RuleChange::USER_INFO, 0, NO_PARAMETERS, BRProcess::MSG_USER_INFO_CHANGED},
    {"ItemChangedWhileAnMOUsesIt", RuleChange::ITEM_WITH_MO, 0, NO_PARAMETERS, BRProcess::MSG_ITEM_CHANGE_WITH_MO},
    // The rule is left out; the production line of the new item then reaches the MOs.
    {"ItemChangedWhileAnMOUsesItInContext4", RuleChange::ITEM_WITH_MO, ZQV, NO_PARAMETERS,
     BRProcess::MSG_SAME_NEW_AND_OLD_CODE},
    {"NoItem", RuleChange::NO_ITEM, 0, NO_PARAMETERS, BRProcess::MSG_NO_ITEM},
    {"NoItemWithoutItemRules", RuleChange::NO_ITEM, 0, NO_ITEM_RULES, 0},
    {"AnItemWithoutRow", RuleChange::MISSING_ITEM, 0, NO_PARAMETERS, BRProcess::MSG_ITEM_NOT_FOUND},
    {"ABoughtItem", RuleChange::BOUGHT_ITEM, 0, NO_PARAMETERS, BRProcess::MSG_BOUGHT_ITEM},
    {"ABoughtItemInContext4", RuleChange::BOUGHT_ITEM, ZQV, NO_PARAMETERS, 0},
    {"ALoop", RuleChange::LOOP, 0, NO_PARAMETERS, BRProcess::MSG_LOOP},
    {"ALoopOfARoutingNotToBeValidated", RuleChange::LOOP_NOT_VALIDATED, 0, NO_PARAMETERS, BRProcess::MSG_LOOP},
    {"ALoopInContext4", RuleChange::LOOP, ZQV, NO_PARAMETERS, 0},
    {"ADefaultProcessNotToBeValidated", RuleChange::DEFAULT_NOT_VALIDATED, 0, NO_PARAMETERS,
     BRProcess::MSG_DEFAULT_NOT_VALIDATED},
    {"ABlockWithoutOperation", RuleChange::BLOCK_WITHOUT_OPERATION, 0, NO_PARAMETERS,
     BRProcess::MSG_BLOCK_WITHOUT_OPERATION},
    {"ABlockWithoutOperationInContext4", RuleChange::BLOCK_WITHOUT_OPERATION, ZQV, NO_PARAMETERS,
     BRProcess::MSG_BLOCK_WITHOUT_OPERATION},
    {"ABlockWithoutOperationNotToBeValidated", RuleChange::BLOCK_WITHOUT_OPERATION_NOT_VALIDATED, 0, NO_PARAMETERS, 0},
    {"TwoProductions", RuleChange::TWO_PRODUCTIONS, 0, NO_PARAMETERS, BRProcess::MSG_MORE_THAN_ONE_PRODUCTION},
    {"TwoProductionsInContext4", RuleChange::TWO_PRODUCTIONS, ZQV, NO_PARAMETERS, 0},
    {"TheFixturesProcessAsItIs", RuleChange::NONE, 0, NO_PARAMETERS, 0},
    {"NoTerminalBlockAllowed", RuleChange::NONE, 0, NO_TERMINAL_BLOCK, BRProcess::MSG_TOO_MANY_TERMINAL_BLOCKS},
    {"ANewProcessWithoutBlock", RuleChange::NEW_PROCESS_WITHOUT_BLOCK, 0, NO_PARAMETERS, BRProcess::MSG_NO_TERMINAL_BLOCK},
    {"ANewProcessWithoutBlockInContext4", RuleChange::NEW_PROCESS_WITHOUT_BLOCK, ZQV, NO_PARAMETERS,
     BRProcess::MSG_NO_BLOCK_FOR_PRODUCTION},
    {"AnItemToMakeWithoutItsUnit", RuleChange::MADE_ITEM, 0, MAKES_ITEMS, BRProcess::MSG_NO_UNIT_FOR_NEW_ITEM},
    {"AStructureChangeWhileAnMOUsesARoutingNotToBeValidated", RuleChange::STRUCTURE_WITH_MO_NOT_VALIDATED, 0,
     NO_PARAMETERS, BRProcess::MSG_MO_NEEDS_VALIDATED_ROUTING},
    {"AStructureChangeWhileAnMOUsesARoutingNotToBeValidatedInContext4", RuleChange::STRUCTURE_WITH_MO_NOT_VALIDATED,
     ZQV, NO_PARAMETERS, BRProcess::MSG_MO_NEEDS_VALIDATED_ROUTING},
    {"AStructureChangeWhileAnMOUsesItKeepingTheSameCode", RuleChange::STRUCTURE_WITH_MO, 0, NO_PARAMETERS,
     BRProcess::MSG_SAME_NEW_AND_OLD_CODE},
    {"AStructureChangeWhileAnMOUsesItKeepingTheSameCodeInContext4", RuleChange::STRUCTURE_WITH_MO, ZQV,
     NO_PARAMETERS, BRProcess::MSG_SAME_NEW_AND_OLD_CODE},
    {"AStructureChangeThatAnMOMustNotFollowWithoutThePreviousVersion", RuleChange::STRUCTURE_WITH_MO_NOT_KEPT, 0,
     NO_PARAMETERS, BRProcess::MSG_PREVIOUS_VERSION_NEEDED},
    {"AStructureChangeThatAnMOMustNotFollowWithoutThePreviousVersionInContext4",
     RuleChange::STRUCTURE_WITH_MO_NOT_KEPT, ZQV, NO_PARAMETERS, BRProcess::MSG_PREVIOUS_VERSION_NEEDED},
};

class ProcessPostRuleTest : public ProcessPostTest, public ::testing::WithParamInterface<ProcessRuleCase> {
protected:
    MCEnvelope<BRProcess> Arrange(RuleChange prmChange);
    // BAKING with a block COOL after BAKE, which changes its structure.
    MCEnvelope<BRProcess> BakingWithCool();
};

// The routing becomes MIX, BAKE, COOL. Without the link COOL would stand apart and be a second end
// of the routing beside BAKE.
MCEnvelope<BRProcess> ProcessPostRuleTest::BakingWithCool()
{
    MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    const MCEnvelope<BROperationBlock> theCoolE = AddBlock(*theBakingE.GetPtr(), "COOL");
    AddLink(*theBakingE.GetPtr(), ID(BAKE), theCoolE->GetID());
    return theBakingE;
}

// Returns the process ready to post but not yet posted. Rows are written by SQL where the rule
// looks at stored data, and the loaded object is changed where the rule looks at the save itself.
// Cases about a new process leave the loaded BAKING aside.
MCEnvelope<BRProcess> ProcessPostRuleTest::Arrange(RuleChange prmChange)
{
    MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    BRProcess& theBaking = *theBakingE.GetPtr();
    const std::int32_t theFalse = 0;
    switch (prmChange) {
    case RuleChange::NONE:
        return theBakingE;
    case RuleChange::OPR_COUNT:
        // The stored count is 2, so 7 is a change made by the caller and not a fresh count.
        theBaking.Record().OprCount = 7;
        return theBakingE;
    case RuleChange::VALIDATED:
        theBaking.Record().Validated = 1;
        return theBakingE;
    case RuleChange::USER_INFO:
        std::strcpy(theBaking.Record().UserInfo, "PPSOMEONE");
        return theBakingE;
    case RuleChange::ITEM_WITH_MO:
        WriteMO();
        // The rule alone: the lines stay as they are.
        theBaking.Record().ItemID = ID(BUN);
        return theBakingE;
    case RuleChange::NO_ITEM:
        return NewProcess("PPNOITEM", INV_ID);
    case RuleChange::MISSING_ITEM: {
        MCEnvelope<BRProcess> theNewE = NewProcess("PPMISSING", INV_ID);
        // No fixture writes an item 799999. The ID goes straight into the record, past the field
        // setter that NewProcess uses.
        theNewE->Record().ItemID = ID(799999);
        return theNewE;
    }
    case RuleChange::BOUGHT_ITEM: {
        MCEnvelope<BRProcess> theNewE = NewProcess("PPFLOUR", FLOUR);
        // The block keeps the case to the bought item: a new process without blocks is refused in
        // context 4 too, where this case has to pass.
        AddBlock(*theNewE.GetPtr(), "SIFT");
        return theNewE;
    }
    // Switches validation off and then shares the link below. BAKE to MIX closes a circle with the
    // stored MIX to BAKE, and the loop is refused either way.
    case RuleChange::LOOP_NOT_VALIDATED:
        EXPECT_TRUE(theBaking.SetBRFieldValue("ValidateRouting", &theFalse));
        [[fallthrough]];
    case RuleChange::LOOP:
        AddLink(theBaking, ID(BAKE), ID(MIX));
        return theBakingE;
    case RuleChange::DEFAULT_NOT_VALIDATED:
        // Makes BAKING the default process of BREAD; the rule concerns only a process that its
        // item uses as default.
        Rows("UPDATE M_ITEM SET PROCESSID = 700001 WHERE ITEMID = 700004");
        EXPECT_TRUE(theBaking.SetBRFieldValue("ValidateRouting", &theFalse));
        return theBakingE;
    case RuleChange::BLOCK_WITHOUT_OPERATION_NOT_VALIDATED:
        EXPECT_TRUE(theBaking.SetBRFieldValue("ValidateRouting", &theFalse));
        [[fallthrough]];
    case RuleChange::BLOCK_WITHOUT_OPERATION: {
        const MCEnvelope<BROperationBlock> theCoolE = AddBlock(theBaking, "COOL", false);
        AddLink(theBaking, ID(BAKE), theCoolE->GetID());
        return theBakingE;
    }
    case RuleChange::TWO_PRODUCTIONS:
        // Gives MIX a line that produces BREAD beside the one BAKE already has. It is written
        // after BAKING was loaded, so the case counts on the lines being read no earlier than the
        // save.
        Rows("INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
             " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
             " (745001, 700001, 700004, 700001, 1, 100, 1, 2, 1, 0, 0)");
        return theBakingE;
    case RuleChange::NEW_PROCESS_WITHOUT_BLOCK:
        return NewProcess("PPEMPTY", BREAD);
    case RuleChange::MADE_ITEM: {
        MCEnvelope<BRProcess> theNewE = NewProcess("PPMADE", INV_ID);
        AddBlock(*theNewE.GetPtr(), "KNEAD");
        return theNewE;
    }
    case RuleChange::STRUCTURE_WITH_MO_NOT_VALIDATED:
        WriteMO();
        // This replaces the process loaded at the top, so theBaking must not be used from here on;
        // the field is set through theBakingE.
        theBakingE = BakingWithCool();
        EXPECT_TRUE(theBakingE->SetBRFieldValue("ValidateRouting", &theFalse));
        return theBakingE;
    case RuleChange::STRUCTURE_WITH_MO_NOT_KEPT:
        // A loaded process applies a change to no MO until told otherwise.
        WriteMO();
        theBakingE = BakingWithCool();
        // A code unlike BAKING gets the save past the rule about the same new and old code, which
        // would otherwise answer first. KeepOldProcess off then leaves no previous version for the
        // MO.
        EXPECT_TRUE(theBakingE->SetFieldValueAsString("NewCode", "PPBAKING2"));
        EXPECT_TRUE(theBakingE->SetBRFieldValue("KeepOldProcess", &theFalse));
        return theBakingE;
    case RuleChange::STRUCTURE_WITH_MO:
        WriteMO();
        // No NewCode is given, so the new version would carry the code of the old one.
        return BakingWithCool();
    }
    // Reached only by a value without a case of its own, which would then post BAKING unchanged.
    return theBakingE;
}

TEST_P(ProcessPostRuleTest, IsRefusedWithItsMessageAndWritesNothingOrPasses)
{
    const ProcessRuleCase& theCase = GetParam();
    // Parameters and context are in place before Arrange, because blocks and links are already
    // added there, and the context has to last until the post is done.
    for (const auto& [theNumber, theValue] : theCase.itsParameters)
        SetParameter(theNumber, theValue);
    const ClientContextScope theContext(theCase.itsContext);
    const MCEnvelope<BRProcess> theProcessE = Arrange(theCase.itsChange);
    const bool thePosted = Posted(*theProcessE.GetPtr());
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(*theProcessE.GetPtr());
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(*theProcessE.GetPtr(), theCase.itsMessage)) << ErrorText(*theProcessE.GetPtr());
    // Catches a new process as well as a new version of BAKING, whose code would be PPBAKING2. The
    // item check below asks for PPMADE only, since PPCAKE and PPBUN are always there.
    EXPECT_EQ(Count("M_PROCESS", "CODE LIKE 'PP%'"), "0\n");
    EXPECT_EQ(Count("M_ITEM", "CODE LIKE 'PPMADE%'"), "0\n");
    // Item, count, validation and user info as the fixtures stored them. No case changes this row
    // by SQL, so one expectation serves every refusal. The two counts after it show that neither
    // COOL nor a second link was written.
    EXPECT_EQ(Rows("SELECT ITEMID, OPRCOUNT, VALIDATED, USERINFO FROM M_PROCESS WHERE PROCESSID = 700001"),
              "700004|2|0|\n");
    EXPECT_EQ(Count("M_OPERATIONBLOCK", "PROCESSID = 700001"), "2\n");
    EXPECT_EQ(Count("M_OPRBLKSUCCPRED", "PROCESSID = 700001"), "1\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProcessPostRuleTest, ::testing::ValuesIn(theRuleCases),
                         [](const ::testing::TestParamInfo<ProcessRuleCase>& prmInfo) { return prmInfo.param.itsName; });

} // namespace
