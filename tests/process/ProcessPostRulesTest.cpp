// The rules of a process's save, one change of the plant at a time: what is
// refused, with its message, and what client context 4, a routing not to be
// validated or the item parameters let through. A refused save writes nothing.
#include "BRClientContext.h"
#include "ClientContextScope.h"
#include "ProcessPostFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Change {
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
    STRUCTURE_WITH_MO_NEW_CODE,
};

struct RuleCase {
    const char* itsName;
    Change itsChange;
    int itsContext;
    std::vector<std::pair<int, std::string>> itsParameters;
    // 0: the save passes.
    int itsMessage;
};

void PrintTo(const RuleCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

constexpr int ZQV = BRClientContext::ZQV_CLIENT;
const std::vector<std::pair<int, std::string>> NO_PARAMETERS;
const std::vector<std::pair<int, std::string>> MAKES_ITEMS = {{BRProcess::PARAM_CREATE_ITEM, "1"},
                                                              {BRProcess::PARAM_NEW_ITEM_UNIT, "PPNONE"}};
const std::vector<std::pair<int, std::string>> NO_ITEM_RULES = {{BRProcess::PARAM_NO_ITEM_RULES, "1"}};
const std::vector<std::pair<int, std::string>> NO_TERMINAL_BLOCK = {{BRProcess::PARAM_TERMINAL_BLOCKS, "0"}};

const RuleCase theRuleCases[] = {
    {"OprCountOfAStoredProcess", Change::OPR_COUNT, 0, NO_PARAMETERS, BRProcess::MSG_OPR_COUNT_CHANGED},
    {"ValidatedOfAStoredProcess", Change::VALIDATED, 0, NO_PARAMETERS, BRProcess::MSG_VALIDATED_CHANGED},
    {"UserInfoOfAStoredProcess", Change::USER_INFO, 0, NO_PARAMETERS, BRProcess::MSG_USER_INFO_CHANGED},
    {"ItemChangedWhileAnMOUsesIt", Change::ITEM_WITH_MO, 0, NO_PARAMETERS, BRProcess::MSG_ITEM_CHANGE_WITH_MO},
    // The rule is left out; the production line of the new item then reaches the MOs.
    {"ItemChangedWhileAnMOUsesItInContext4", Change::ITEM_WITH_MO, ZQV, NO_PARAMETERS,
     BRProcess::MSG_SAME_NEW_AND_OLD_CODE},
    {"NoItem", Change::NO_ITEM, 0, NO_PARAMETERS, BRProcess::MSG_NO_ITEM},
    {"NoItemWithoutItemRules", Change::NO_ITEM, 0, NO_ITEM_RULES, 0},
    {"AnItemWithoutRow", Change::MISSING_ITEM, 0, NO_PARAMETERS, BRProcess::MSG_ITEM_NOT_FOUND},
    {"ABoughtItem", Change::BOUGHT_ITEM, 0, NO_PARAMETERS, BRProcess::MSG_BOUGHT_ITEM},
    {"ABoughtItemInContext4", Change::BOUGHT_ITEM, ZQV, NO_PARAMETERS, 0},
    {"ALoop", Change::LOOP, 0, NO_PARAMETERS, BRProcess::MSG_LOOP},
    {"ALoopOfARoutingNotToBeValidated", Change::LOOP_NOT_VALIDATED, 0, NO_PARAMETERS, BRProcess::MSG_LOOP},
    {"ALoopInContext4", Change::LOOP, ZQV, NO_PARAMETERS, 0},
    {"ADefaultProcessNotToBeValidated", Change::DEFAULT_NOT_VALIDATED, 0, NO_PARAMETERS,
     BRProcess::MSG_DEFAULT_NOT_VALIDATED},
    {"ABlockWithoutOperation", Change::BLOCK_WITHOUT_OPERATION, 0, NO_PARAMETERS,
     BRProcess::MSG_BLOCK_WITHOUT_OPERATION},
    {"ABlockWithoutOperationInContext4", Change::BLOCK_WITHOUT_OPERATION, ZQV, NO_PARAMETERS,
     BRProcess::MSG_BLOCK_WITHOUT_OPERATION},
    {"ABlockWithoutOperationNotToBeValidated", Change::BLOCK_WITHOUT_OPERATION_NOT_VALIDATED, 0, NO_PARAMETERS, 0},
    {"TwoProductions", Change::TWO_PRODUCTIONS, 0, NO_PARAMETERS, BRProcess::MSG_MORE_THAN_ONE_PRODUCTION},
    {"TwoProductionsInContext4", Change::TWO_PRODUCTIONS, ZQV, NO_PARAMETERS, 0},
    {"TheFixturesProcessAsItIs", Change::NONE, 0, NO_PARAMETERS, 0},
    {"NoTerminalBlockAllowed", Change::NONE, 0, NO_TERMINAL_BLOCK, BRProcess::MSG_TOO_MANY_TERMINAL_BLOCKS},
    {"ANewProcessWithoutBlock", Change::NEW_PROCESS_WITHOUT_BLOCK, 0, NO_PARAMETERS, BRProcess::MSG_NO_TERMINAL_BLOCK},
    {"ANewProcessWithoutBlockInContext4", Change::NEW_PROCESS_WITHOUT_BLOCK, ZQV, NO_PARAMETERS,
     BRProcess::MSG_NO_BLOCK_FOR_PRODUCTION},
    {"AnItemToMakeWithoutItsUnit", Change::MADE_ITEM, 0, MAKES_ITEMS, BRProcess::MSG_NO_UNIT_FOR_NEW_ITEM},
    {"AStructureChangeWhileAnMOUsesARoutingNotToBeValidated", Change::STRUCTURE_WITH_MO_NOT_VALIDATED, 0,
     NO_PARAMETERS, BRProcess::MSG_MO_NEEDS_VALIDATED_ROUTING},
    {"AStructureChangeWhileAnMOUsesItKeepingTheSameCode", Change::STRUCTURE_WITH_MO, 0, NO_PARAMETERS,
     BRProcess::MSG_SAME_NEW_AND_OLD_CODE},
    {"AStructureChangeWhileAnMOUsesIt", Change::STRUCTURE_WITH_MO_NEW_CODE, 0, NO_PARAMETERS,
     BRProcess::MSG_CHANGE_REACHES_MO},
};

class ProcessPostRuleTest : public ProcessPostTest, public ::testing::WithParamInterface<RuleCase> {
protected:
    MCEnvelope<BRProcess> Arrange(Change prmChange);
    // BAKING with a block COOL after BAKE, which changes its structure.
    MCEnvelope<BRProcess> BakingWithCool();
};

MCEnvelope<BRProcess> ProcessPostRuleTest::BakingWithCool()
{
    MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    const MCEnvelope<BROperationBlock> theCoolE = AddBlock(*theBakingE.GetPtr(), "COOL");
    AddLink(*theBakingE.GetPtr(), ID(BAKE), theCoolE->GetID());
    return theBakingE;
}

MCEnvelope<BRProcess> ProcessPostRuleTest::Arrange(Change prmChange)
{
    MCEnvelope<BRProcess> theBakingE = Load(BAKING);
    BRProcess& theBaking = *theBakingE.GetPtr();
    const std::int32_t theFalse = 0;
    switch (prmChange) {
    case Change::NONE:
        return theBakingE;
    case Change::OPR_COUNT:
        theBaking.Record().OprCount = 7;
        return theBakingE;
    case Change::VALIDATED:
        theBaking.Record().Validated = 1;
        return theBakingE;
    case Change::USER_INFO:
        std::strcpy(theBaking.Record().UserInfo, "PPSOMEONE");
        return theBakingE;
    case Change::ITEM_WITH_MO:
        WriteMO();
        // The rule alone: the lines stay as they are.
        theBaking.Record().ItemID = ID(BUN);
        return theBakingE;
    case Change::NO_ITEM:
        return NewProcess("PPNOITEM", INV_ID);
    case Change::MISSING_ITEM: {
        MCEnvelope<BRProcess> theNewE = NewProcess("PPMISSING", INV_ID);
        theNewE->Record().ItemID = ID(799999);
        return theNewE;
    }
    case Change::BOUGHT_ITEM: {
        MCEnvelope<BRProcess> theNewE = NewProcess("PPFLOUR", FLOUR);
        AddBlock(*theNewE.GetPtr(), "SIFT");
        return theNewE;
    }
    case Change::LOOP_NOT_VALIDATED:
        EXPECT_TRUE(theBaking.SetBRFieldValue("ValidateRouting", &theFalse));
        [[fallthrough]];
    case Change::LOOP:
        AddLink(theBaking, ID(BAKE), ID(MIX));
        return theBakingE;
    case Change::DEFAULT_NOT_VALIDATED:
        Rows("UPDATE M_ITEM SET PROCESSID = 700001 WHERE ITEMID = 700004");
        EXPECT_TRUE(theBaking.SetBRFieldValue("ValidateRouting", &theFalse));
        return theBakingE;
    case Change::BLOCK_WITHOUT_OPERATION_NOT_VALIDATED:
        EXPECT_TRUE(theBaking.SetBRFieldValue("ValidateRouting", &theFalse));
        [[fallthrough]];
    case Change::BLOCK_WITHOUT_OPERATION: {
        const MCEnvelope<BROperationBlock> theCoolE = AddBlock(theBaking, "COOL", false);
        AddLink(theBaking, ID(BAKE), theCoolE->GetID());
        return theBakingE;
    }
    case Change::TWO_PRODUCTIONS:
        Rows("INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
             " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
             " (745001, 700001, 700004, 700001, 1, 100, 1, 2, 1, 0, 0)");
        return theBakingE;
    case Change::NEW_PROCESS_WITHOUT_BLOCK:
        return NewProcess("PPEMPTY", BREAD);
    case Change::MADE_ITEM: {
        MCEnvelope<BRProcess> theNewE = NewProcess("PPMADE", INV_ID);
        AddBlock(*theNewE.GetPtr(), "KNEAD");
        return theNewE;
    }
    case Change::STRUCTURE_WITH_MO_NOT_VALIDATED:
        WriteMO();
        theBakingE = BakingWithCool();
        EXPECT_TRUE(theBakingE->SetBRFieldValue("ValidateRouting", &theFalse));
        return theBakingE;
    case Change::STRUCTURE_WITH_MO_NEW_CODE:
        WriteMO();
        theBakingE = BakingWithCool();
        EXPECT_TRUE(theBakingE->SetFieldValueAsString("NewCode", "PPBAKING2"));
        return theBakingE;
    case Change::STRUCTURE_WITH_MO:
        WriteMO();
        return BakingWithCool();
    }
    return theBakingE;
}

TEST_P(ProcessPostRuleTest, IsRefusedWithItsMessageAndWritesNothingOrPasses)
{
    const RuleCase& theCase = GetParam();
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
    EXPECT_EQ(Count("M_PROCESS", "CODE LIKE 'PP%'"), "0\n");
    EXPECT_EQ(Count("M_ITEM", "CODE LIKE 'PPMADE%'"), "0\n");
    EXPECT_EQ(Rows("SELECT ITEMID, OPRCOUNT, VALIDATED, USERINFO FROM M_PROCESS WHERE PROCESSID = 700001"),
              "700004|2|0|\n");
    EXPECT_EQ(Count("M_OPERATIONBLOCK", "PROCESSID = 700001"), "2\n");
    EXPECT_EQ(Count("M_OPRBLKSUCCPRED", "PROCESSID = 700001"), "1\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProcessPostRuleTest, ::testing::ValuesIn(theRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& prmInfo) { return prmInfo.param.itsName; });

} // namespace
