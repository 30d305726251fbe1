// An MO moved by its client onto another process of its item: the steps of
// blocks with a counterpart keep their row, number and progress, a new block
// gets a step between its neighbours, a step that lost its block goes when it
// has not started and stays without block when it has; links, indivisible
// set and planned material are made again; a refused change leaves every row.
#include "ProcessChangeFixture.h"
#include "SQLSystemParameters.h"

#include <ostream>

namespace {

// "predecessor block|successor block|links" of the MO's step links.
const std::string theChangedLinks =
    "SELECT P.OPERATIONBLOCKID, S.OPERATIONBLOCKID, COUNT(*) FROM M_MOSTEPSUCCPRED L, M_MOSTEP P, M_MOSTEP S"
    " WHERE L.MOID = 760001 AND P.MOSTEPID = L.MOSTEPPREDID AND S.MOSTEPID = L.MOSTEPSUCCID"
    " GROUP BY P.OPERATIONBLOCKID, S.OPERATIONBLOCKID ORDER BY 1, 2";
// "block|item|type|quantity" of the MO's planned material.
const std::string theChangedMaterial =
    "SELECT S.OPERATIONBLOCKID, T.ITEMID, T.TRANSACTIONTYPE, T.QTY FROM M_TRANSACTION T, M_MOSTEP S"
    " WHERE T.MOID = 760001 AND S.MOSTEPID = T.MOSTEPID ORDER BY 1, 2";

TEST_F(ProcessChangeOfMOTest, KeptBlocksKeepTheirStepsAndANewBlockGetsOneBetweenItsNeighbours)
{
    ASSERT_EQ(StepRows(), (std::vector<std::string>{
                              itsStepOf[A] + "|760001|10|0|0|100|1", itsStepOf[B] + "|760002|20|0|0|100|1",
                              itsStepOf[C] + "|760003|30|0|0|400|4", itsStepOf[D] + "|760004|40|0|0|100|1",
                              itsStepOf[E] + "|760005|50|0|0|100|1"}));
    Start(B);
    ASSERT_EQ(ChangeProcessTo(ROUTING_2), "");
    const std::vector<std::string> theSteps = StepRows();
    ASSERT_EQ(theSteps.size(), 5U);
    const std::string theNewStep = theSteps[2].substr(0, theSteps[2].find('|'));
    EXPECT_EQ(theSteps, (std::vector<std::string>{
                            itsStepOf[A] + "|760031|10|0|0|100|1", itsStepOf[B] + "|760032|20|3|20|180|2",
                            theNewStep + "|760036|30|0|0|100|1", itsStepOf[D] + "|760034|40|0|0|100|1",
                            itsStepOf[E] + "|760035|50|0|0|100|1"}));
    EXPECT_EQ(MOTest::Count("M_MOSTEP", "MOSTEPID = " + itsStepOf[C]), "0\n") << "C's step had not started";
    EXPECT_EQ(Table(theChangedLinks), (std::vector<std::string>{"760031|760032|1", "760032|760036|1",
                                                                "760034|760035|1", "760036|760034|1"}));
    EXPECT_EQ(Table("SELECT OPERATIONBLOCKID FROM M_MOSTEP WHERE INDVISMOSTEPID IN (SELECT INDVISMOSTEPID FROM"
                    " M_INDVISMOSTEP WHERE MOID = 760001) ORDER BY 1"),
              (std::vector<std::string>{"760034", "760035"}));
    EXPECT_EQ(Count("M_INDVISMOSTEP"), "1\n");
    EXPECT_EQ(Table(theChangedMaterial),
              (std::vector<std::string>{"760031|760002|5|300", "760034|760005|5|100", "760035|760001|7|100",
                                        "760036|760004|5|100"}));
    EXPECT_EQ(Table("SELECT PROCESSID, PLANNEDSTARTDATE FROM M_MO WHERE MOID = 760001"),
              (std::vector<std::string>{"760003|-"}));
}

// A kept block's lot steps follow it onto the new process under the new
// block's ID, so that is where the lot selection looks for them: a block whose
// operation no longer runs in lots keeps one step, the others go.
TEST_F(ProcessChangeOfMOTest, AKeptBlockNoLongerInLotsKeepsOneStep)
{
    constexpr std::int32_t theLotStep = 760191;
    StoreStep(theLotStep, MO, B, 25, 0);
    ASSERT_EQ(ChangeProcessTo(ROUTING_2), "");
    EXPECT_EQ(MOTest::Count("M_MOSTEP", "MOSTEPID = " + std::to_string(theLotStep)), "0\n");
    EXPECT_EQ(Table("SELECT MOSTEPID, STEPNUMBER FROM M_MOSTEP WHERE MOID = 760001 AND OPERATIONBLOCKID = 760032"),
              (std::vector<std::string>{itsStepOf[B] + "|20"}));
}

// A step in process that loses its block has nothing left, and so no batch
// in process either.
TEST_F(ProcessChangeOfMOTest, AStepInProcessThatLostItsBlockLetsItsBatchGo)
{
    Start(C);
    Rows("UPDATE M_MOSTEP SET INPROCESSBATCHQTY = 5 WHERE MOSTEPID = " + itsStepOf[C]);
    ASSERT_EQ(ChangeProcessTo(ROUTING_2), "");
    EXPECT_EQ(Table("SELECT OPERATIONBLOCKID, TOPROCESSQTY, INPROCESSBATCHQTY FROM M_MOSTEP WHERE MOSTEPID = "
                    + itsStepOf[C]),
              (std::vector<std::string>{"-|0|0"}));
}

struct StartedStepCase {
    const char* itsName;
    std::int32_t itsStatus;
    // "block|number|status|processed|to process" of C's step afterwards.
    const char* itsRow;
};

void PrintTo(const StartedStepCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class StartedStepOfMOTest : public ProcessChangeOfMOTest, public ::testing::WithParamInterface<StartedStepCase> {};

// A started step whose block is gone stays, without block: one in process
// has no work left, and so completes; a completed one keeps its quantities.
TEST_P(StartedStepOfMOTest, AStartedStepThatLostItsBlockStaysWithoutBlock)
{
    Start(C);
    Rows("UPDATE M_MOSTEP SET MOSTEPSTATUS = " + std::to_string(GetParam().itsStatus) + " WHERE MOSTEPID = "
         + itsStepOf[C]);
    ASSERT_EQ(ChangeProcessTo(ROUTING_2), "");
    EXPECT_EQ(Table("SELECT OPERATIONBLOCKID, STEPNUMBER, MOSTEPSTATUS, PROCESSEDQTY, TOPROCESSQTY, ALTMOSTEPID"
                    " FROM M_MOSTEP WHERE MOSTEPID = " + itsStepOf[C]),
              (std::vector<std::string>{GetParam().itsRow}));
    EXPECT_EQ(MOTest::Count("M_MOSTEP", "MOID = 760001 AND OPERATIONBLOCKID IS NOT NULL"), "5\n");
    EXPECT_EQ(MOTest::Count("M_TRANSACTION", "MOSTEPID = " + itsStepOf[C] + " AND TRANSACTIONTYPE IN (5, 7)"), "0\n")
        << "no line of C is left to plan";
}

const StartedStepCase theStartedCases[] = {
    {"InProcess", 3, "-|30|6|20|0|-"},
    {"Completed", 6, "-|30|6|20|80|-"},
};

INSTANTIATE_TEST_SUITE_P(Steps, StartedStepOfMOTest, ::testing::ValuesIn(theStartedCases),
                         [](const ::testing::TestParamInfo<StartedStepCase>& prmInfo) { return prmInfo.param.itsName; });

struct CodeNumberCase {
    const char* itsName;
    // F's code, whose leading digits number its step.
    const char* itsCode;
    // The status of a second lot step of B numbered 25; -1 for none.
    std::int32_t itsLotStatus;
    // C's step has started.
    bool itsCStarted;
    bool itsRefused;
};

void PrintTo(const CodeNumberCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class CodeNumberOfMOTest : public ProcessChangeOfMOTest, public ::testing::WithParamInterface<CodeNumberCase> {
protected:
    static constexpr std::int32_t LOT_STEP = 760190;
};

// Numbered from the blocks' codes, a new block takes the number its code
// gives: a step that has not started and holds it makes room and goes; a
// started one stays, and the clash refuses the whole change.
TEST_P(CodeNumberOfMOTest, ANewBlocksNumberFromItsCodeTakesTheStepOfThatNumberUnlessItStarted)
{
    const CodeNumberCase& theCase = GetParam();
    SetSysParam(SysParamNumber("MOD_StepNumberFromCode"), 1);
    Rows("UPDATE M_OPERATIONBLOCK SET CODE = '" + std::string(theCase.itsCode) + "' WHERE OPERATIONBLOCKID = 760036");
    if (theCase.itsLotStatus >= 0)
        StoreStep(LOT_STEP, MO, B, 25, theCase.itsLotStatus);
    if (theCase.itsCStarted)
        Start(C);
    const std::string theBefore = EveryRow();
    const std::string theError = ChangeProcessTo(ROUTING_2);
    EXPECT_EQ(HasMessage(theError.c_str(), BRMO::MSG_STEP_NUMBERS_NOT_UNIQUE), theCase.itsRefused) << theError;
    if (theCase.itsRefused) {
        EXPECT_EQ(EveryRow(), theBefore) << "nothing of the change stays";
        return;
    }
    ASSERT_EQ(theError, "");
    EXPECT_EQ(MOTest::Count("M_MOSTEP", "MOSTEPID = " + std::to_string(LOT_STEP)), "0\n");
    EXPECT_EQ(Table("SELECT OPERATIONBLOCKID, STEPNUMBER FROM M_MOSTEP WHERE MOID = 760001 AND OPERATIONBLOCKID IN"
                    " (760032, 760036) ORDER BY 2"),
              (std::vector<std::string>{"760032|20", "760036|25"}));
}

const CodeNumberCase theCodeNumberCases[] = {
    {"ANotStartedStepMakesRoom", "25F", 0, false, false},
    {"AStartedStepClashes", "25F", 3, false, true},
    {"AStartedStepWithoutBlockClashes", "30F", -1, true, true},
};

INSTANTIATE_TEST_SUITE_P(Codes, CodeNumberOfMOTest, ::testing::ValuesIn(theCodeNumberCases),
                         [](const ::testing::TestParamInfo<CodeNumberCase>& prmInfo) { return prmInfo.param.itsName; });

} // namespace
