// A completed MO step releases its successors after its operation's transfer
// delay: from its status date, or from the moment its reported work teams
// finished the transfer lot; a step reopened after processing only warns.
#include "BRHstWorkTeam.h"
#include "FollowUpFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int MSG_REOPENED = 212016;

class TransferDelayTest : public FollowUpTest {
protected:
    void SetUp() override
    {
        FollowUpTest::SetUp();
        SetTransfer(3600, 0);
    }

    void SetTransfer(std::int32_t prmDelay, std::int32_t prmLotQty)
    {
        Rows("UPDATE M_OPERATION SET TRANSFERDELAY = " + Text(prmDelay) + ", TRANSFERLOTQTY = " + Text(prmLotQty)
             + " WHERE OPERATIONID = " + Text(MILLING));
    }

    // A reported team of step 10.
    void Reported(std::int32_t prmID, const char* prmStartP, const char* prmEndP, double prmQty)
    {
        Rows("INSERT INTO M_HSTWORKTEAM (HSTWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE) VALUES (" + Text(prmID)
             + ", " + Text(STEP_10) + ", " + std::to_string(prmQty) + ", '" + prmStartP + "', '" + prmEndP + "')");
    }

    // Step 10 completed at 2027/03/02 12:00 after processing 10 pieces,
    // its successors released; "" when nothing refused it.
    std::string CompleteStep10()
    {
        const MCEnvelope<BRMOStep> theStepE = Stored(STEP_10);
        BRMOStepStruct& theStep = theStepE->Record();
        theStep.MOStepStatus = MOS_COMPLETED;
        theStep.ProcessedQty = 10.0;
        theStep.StatusDate = Date("2027/03/02 12:00:00");
        // Inside its post the step is being posted: the MO's posts that its
        // successors' posts start leave it to its own.
        theStepE->SetInProcess(theStepE->GetID(), BRBaseObj::BR_POST);
        const std::string theError = ErrorInScope([&] { theStepE->AddTransferDelayToSucc(); });
        theStepE->ClearInProcess(theStepE->GetID());
        return theError;
    }

    // The step with its record as stored beside the one it changes, as its
    // post holds them when its hooks run.
    MCEnvelope<BRMOStep> Stored(std::int32_t prmID)
    {
        const MCEnvelope<BRMOStep> theStepE = Step(prmID);
        theStepE->ReloadStruct(false);
        return theStepE;
    }

    std::string Successors()
    {
        return Rows("SELECT MOSTEPID, MOSTEPSTATUS FROM M_MOSTEP WHERE MOSTEPID IN (" + Text(STEP_20) + ", "
                    + Text(STEP_30) + ") ORDER BY MOSTEPID");
    }

    std::vector<std::time_t> SuccessorDates()
    {
        std::vector<std::time_t> theDates;
        for (const std::int32_t theID : {STEP_20, STEP_30}) {
            const MCEnvelope<BRMOStep> theStepE = BRMOStep::GetByID(SQLNullableLong(theID), Reader());
            theDates.push_back(theStepE.IsNull() ? 0 : theStepE->Record().StatusDate);
        }
        return theDates;
    }
};

TEST_F(TransferDelayTest, ACompletedStepReleasesItsSuccessorsAfterTheDelay)
{
    EXPECT_EQ(CompleteStep10(), "");
    // Not started becomes ready, in process goes on.
    EXPECT_EQ(Successors(), "948002|1\n948003|4\n");
    const std::time_t theRelease = Date("2027/03/02 13:00:00");
    EXPECT_EQ(SuccessorDates(), std::vector<std::time_t>({theRelease, theRelease}));
}

TEST_F(TransferDelayTest, ACompletedSuccessorKeepsItsStatusButTakesTheDate)
{
    Rows("UPDATE M_MOSTEP SET MOSTEPSTATUS = 6 WHERE MOSTEPID = " + Text(STEP_30));
    EXPECT_EQ(CompleteStep10(), "");
    EXPECT_EQ(Successors(), "948002|1\n948003|6\n");
    EXPECT_EQ(SuccessorDates()[1], Date("2027/03/02 13:00:00"));
}

// Where the transfer lot of 50 ends, with a delay of ten minutes, from the
// teams reported on step 10 (completed at noon) in the order of their IDs.
struct TransferTeam {
    const char* itsStart;
    const char* itsEnd;
    double itsQty;
};

struct TransferLotCase {
    const char* itsName;
    std::vector<TransferTeam> itsTeams;
    const char* itsRelease;
};

void PrintTo(const TransferLotCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

const TransferLotCase theTransferLotCases[] = {
    // The 50th piece is the 10th of the second team's 40 in two hours; the
    // teams count by their start, whatever order they were reported in.
    {"InsideTheTeamThatReachedIt",
     {{"2027-03-02 10:00:00", "2027-03-02 12:00:00", 40}, {"2027-03-02 08:00:00", "2027-03-02 10:00:00", 40}},
     "2027/03/02 10:40:00"},
    // The longer team comes second: the 50th piece is done at 09:20.
    {"TeamsStartingTogetherCountByTheirEnd",
     {{"2027-03-02 08:00:00", "2027-03-02 10:00:00", 30}, {"2027-03-02 08:00:00", "2027-03-02 09:00:00", 30}},
     "2027/03/02 09:30:00"},
    {"NeverReachedFromTheStatusDate",
     {{"2027-03-02 08:00:00", "2027-03-02 10:00:00", 20}, {"2027-03-02 10:00:00", "2027-03-02 11:00:00", 20}},
     "2027/03/02 12:10:00"},
};

class TransferLotTest : public TransferDelayTest, public ::testing::WithParamInterface<TransferLotCase> {};

TEST_P(TransferLotTest, ReleasesTheSuccessors)
{
    const TransferLotCase& theCase = GetParam();
    SetTransfer(600, 50);
    std::int32_t theID = 948001;
    for (const TransferTeam& theTeam : theCase.itsTeams)
        Reported(theID++, theTeam.itsStart, theTeam.itsEnd, theTeam.itsQty);
    EXPECT_EQ(CompleteStep10(), "");
    const std::time_t theRelease = Date(theCase.itsRelease);
    EXPECT_EQ(SuccessorDates(), std::vector<std::time_t>({theRelease, theRelease}));
}

INSTANTIATE_TEST_SUITE_P(Lots, TransferLotTest, ::testing::ValuesIn(theTransferLotCases),
                         [](const ::testing::TestParamInfo<TransferLotCase>& prmInfo) { return prmInfo.param.itsName; });

TEST_F(TransferDelayTest, AReopenedStepWarnsAndLeavesItsSuccessorsAlone)
{
    Rows("UPDATE M_MOSTEP SET MOSTEPSTATUS = 6, PROCESSEDQTY = 4 WHERE MOSTEPID = " + Text(STEP_10));
    const MCEnvelope<BRMOStep> theStepE = Stored(STEP_10);
    theStepE->Record().MOStepStatus = IN_PROCESS;
    // The warnings last until the commit lets the objects go.
    DBTransaction theScope(Session());
    theStepE->AddTransferDelayToSucc();
    const std::vector<DBMessage*> theWarnings = theStepE->GetWarnings();
    ASSERT_EQ(theWarnings.size(), 1U);
    EXPECT_TRUE(HasMessage(theWarnings.front()->GetText(), MSG_REOPENED)) << theWarnings.front()->GetText();
    EXPECT_NE(std::string(theWarnings.front()->GetText()).find("FU-MO"), std::string::npos);
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Successors(), "948002|0\n948003|3\n");
}

// A step completed without a delay, without successors, or without a
// processed quantity releases nothing and warns of nothing.
struct TransferStillCase {
    const char* itsName;
    std::int32_t itsStep;
    double itsProcessedQty;
    std::int32_t itsDelay;
};

void PrintTo(const TransferStillCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

const TransferStillCase theTransferStillCases[] = {
    {"NoDelay", 948001, 10.0, 0},
    {"NoSuccessors", 948003, 10.0, 3600},
    {"NothingProcessed", 948001, 0.0, 3600},
};

class TransferDelayStillTest : public TransferDelayTest, public ::testing::WithParamInterface<TransferStillCase> {};

TEST_P(TransferDelayStillTest, LeavesTheSuccessorsAlone)
{
    const TransferStillCase& theCase = GetParam();
    SetTransfer(theCase.itsDelay, 0);
    const MCEnvelope<BRMOStep> theStepE = Stored(theCase.itsStep);
    theStepE->Record().MOStepStatus = MOS_COMPLETED;
    theStepE->Record().ProcessedQty = theCase.itsProcessedQty;
    DBTransaction theScope(Session());
    theStepE->AddTransferDelayToSucc();
    EXPECT_TRUE(theStepE->GetWarnings().empty());
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Successors(), "948002|0\n948003|3\n");
    EXPECT_EQ(SuccessorDates()[0], Date("2027/03/01 00:00:00"));
}

INSTANTIATE_TEST_SUITE_P(Still, TransferDelayStillTest, ::testing::ValuesIn(theTransferStillCases),
                         [](const ::testing::TestParamInfo<TransferStillCase>& prmInfo) { return prmInfo.param.itsName; });

TEST_F(TransferDelayTest, AMissingOperationRefusesTheRelease)
{
    const MCEnvelope<BRMOStep> theStepE = Step(STEP_10);
    theStepE->Record().OperationID = SQLNullableLong(948999);
    EXPECT_TRUE(HasMessage(ErrorInScope([&] { theStepE->AddTransferDelayToSucc(); }).c_str(),
                           BRDBBaseObj::MSG_OBJECT_NOT_FOUND));
}

} // namespace
