// The backup of the last schedule: every step not completed keeps its
// current scheduled dates as its previous ones, empty ones included; a
// completed step keeps the previous dates it had.
#include "MOFixture.h"
#include "RenamedTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The steps are arranged so that a wrong backup shows: where a step has both a schedule and
// previous dates, they lie a month apart, and one step has previous dates alone.
class BackupScheduleTest : public MOTest {
protected:
    void SetUp() override
    {
        MOTest::SetUp();
        StoreMO();
        StoreSteps();
        // A, B and E are scheduled in March with previous dates in February; C has the February
        // dates without a March schedule. Status 3 makes B a started step, which is still backed
        // up, and status 6 makes E the completed one.
        Rows("UPDATE M_MOSTEP SET SCHSTARTDATE = '2026-03-02 08:00:00', SCHENDDATE = '2026-03-02 12:00:00',"
             " PREVSCHSTARTDATE = '2026-02-01 08:00:00', PREVSCHENDDATE = '2026-02-01 12:00:00'"
             " WHERE MOSTEPID IN (" + std::to_string(STEP_A) + ", " + std::to_string(STEP_B) + ", " + std::to_string(STEP_E) + ");"
             "UPDATE M_MOSTEP SET PREVSCHSTARTDATE = '2026-02-01 08:00:00', PREVSCHENDDATE = '2026-02-01 12:00:00'"
             " WHERE MOSTEPID = " + std::to_string(STEP_C) + ";"
             "UPDATE M_MOSTEP SET MOSTEPSTATUS = 3 WHERE MOSTEPID = " + std::to_string(STEP_B) + ";"
             "UPDATE M_MOSTEP SET MOSTEPSTATUS = 6 WHERE MOSTEPID = " + std::to_string(STEP_E));
    }

    // Read once by the second session, after the backup.
    BRMOStepStruct StoredStep(std::int32_t prmStepID)
    {
        const MCEnvelope<BRMOStep> theStepE = BRMOStep::GetByID(ID(prmStepID), Reader());
        EXPECT_FALSE(theStepE.IsNull()) << prmStepID;
        // After a missing row an empty record is returned, so the test goes on to its other checks
        // without touching a null envelope.
        return theStepE.IsNull() ? BRMOStepStruct() : theStepE->Record();
    }

    void Backup()
    {
        // The step is a new, unsaved one: the call does not work on its own row but on the stored
        // steps. A failed ASSERT leaves this helper, not the test that called it.
        const MCEnvelope<BRMOStep> theStepE(BRMOStep::Create(Session()));
        ASSERT_TRUE(theStepE->BackupLastSchedule()) << ErrorText(*theStepE.GetPtr());
    }
};

TEST_F(BackupScheduleTest, StepsNotCompletedKeepTheirScheduleAsThePreviousOne)
{
    // Read before the backup, to show afterwards that the completed step's previous dates did not
    // move.
    const BRMOStepStruct theCompletedBefore = LoadStep(STEP_E)->Record();
    Backup();

    for (const std::int32_t theStepID : {STEP_A, STEP_B, STEP_D}) {
        SCOPED_TRACE(theStepID);
        const BRMOStepStruct theStep = StoredStep(theStepID);
        EXPECT_EQ(theStep.PrevSchStartDate, theStep.SchStartDate);
        EXPECT_EQ(theStep.PrevSchEndDate, theStep.SchEndDate);
    }
    // Two empty dates would be equal as well; this makes sure that a real date was copied for A.
    EXPECT_NE(StoredStep(STEP_A).PrevSchStartDate, 0);
    const BRMOStepStruct theCompleted = StoredStep(STEP_E);
    EXPECT_EQ(theCompleted.PrevSchStartDate, theCompletedBefore.PrevSchStartDate);
    EXPECT_EQ(theCompleted.PrevSchEndDate, theCompletedBefore.PrevSchEndDate);
    // E still has February against March, so its dates were really left alone and were not equal
    // from the start.
    EXPECT_NE(theCompleted.PrevSchStartDate, theCompleted.SchStartDate);
}

TEST_F(BackupScheduleTest, AStepWithoutScheduleGetsEmptyPreviousDates)
{
    // C must start with a previous date, otherwise finding 0 after the backup would prove nothing.
    ASSERT_NE(LoadStep(STEP_C)->Record().PrevSchStartDate, 0);
    Backup();
    const BRMOStepStruct theStep = StoredStep(STEP_C);
    // An empty schedule is copied like any other: 0 stands for no date and replaces the February
    // dates.
    EXPECT_EQ(theStep.PrevSchStartDate, 0);
    EXPECT_EQ(theStep.PrevSchEndDate, 0);
}

// The backup copies the current dates and does not move them on, so running it twice gives the
// same as once.
TEST_F(BackupScheduleTest, ASecondBackupKeepsThePreviousDatesEqualToTheCurrentOnes)
{
    Backup();
    Backup();
    const BRMOStepStruct theStep = StoredStep(STEP_A);
    EXPECT_EQ(theStep.PrevSchStartDate, theStep.SchStartDate);
    EXPECT_EQ(theStep.PrevSchEndDate, theStep.SchEndDate);
}

// A database error keeps its text in the step for the client, with the
// database's code, and the backup reaches no row.
TEST_F(BackupScheduleTest, ADatabaseErrorIsTheStepsErrorAndChangesNothing)
{
    // The fixed order makes the two readings comparable as text.
    const std::string thePrevious = "SELECT MOSTEPID, PREVSCHSTARTDATE, PREVSCHENDDATE FROM M_MOSTEP ORDER BY 1";
    const std::string theBefore = Rows(thePrevious);
    const MCEnvelope<BRMOStep> theStepE(BRMOStep::Create(Session()));
    {
        // The table is out of reach under its name as long as this object lives. The inner block
        // ends before the rows are read again, since that reading needs the table back.
        const RenamedTable theGone(Database(), *Session(), "M_MOSTEP");
        EXPECT_FALSE(theStepE->BackupLastSchedule());
    }
    // The error stays in the object after the failed call, code and text, and can be read once the
    // table is back.
    EXPECT_EQ(theStepE->GetErrObj()->GetCode(), BRErrObj::ROW_GONE);
    EXPECT_NE(ErrorText(*theStepE.GetPtr()), "");
    EXPECT_EQ(Rows(thePrevious), theBefore);
}

} // namespace
