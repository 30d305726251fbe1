// MO and MO-step statuses: their groups, the mapping between them, the
// changes a save may make, and the MO's status and status date derived from
// its steps.
#include "DBTransaction.h"
#include "MCOREexception.h"
#include "MOFixture.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

// The text of the assertion that prmCall raises; "" when it raises none.
std::string AssertionOf(const std::function<void()>& prmCall)
{
    try {
        // Only an MCException is turned into text; anything else passes through and fails the
        // test. A call that raises nothing yields "", in which the callers' search for a message
        // finds nothing, so a missing assertion fails as well.
        prmCall();
    } catch (const MCException& prmError) {
        return prmError.what();
    }
    return "";
}

// Adds nothing to MOTest, but gives the status tests their suite name and the two fixtures further
// down a common base.
class MOStatusTest : public MOTest {};

TEST_F(MOStatusTest, EachStatusBelongsToOneGroupAndNoneOutsideTheRange)
{
    struct Case {
        std::int32_t itsStatus;
        const char* itsMOGroupP;
        const char* itsStepGroupP;
    };
    // The same number can mean different things for an MO and for a step: 3 is not started for an
    // MO but in process for a step, and 6 is in process for an MO but completed for a step. An
    // empty group means that all three predicates are false.
    const Case theCases[] = {
        {-1, "", ""},         {0, "N", "N"}, {1, "N", "N"}, {2, "N", "N"}, {3, "N", "P"},
        {4, "P", "P"},        {5, "P", "P"}, {6, "P", "C"}, {7, "P", "N"}, {8, "P", ""},
        {9, "C", ""},         {10, "N", ""}, {11, "", ""},
    };
    // Joins a letter for every predicate that holds, so a status that fell into two groups would
    // read "NP" or the like and match no expected value.
    const auto theGroup = [](bool prmNotStarted, bool prmInProcess, bool prmCompleted) {
        return std::string(prmNotStarted ? "N" : "") + (prmInProcess ? "P" : "") + (prmCompleted ? "C" : "");
    };
    const MCEnvelope<BRMO> theMOE(BRMO::Create(Session()));
    const MCEnvelope<BRMOStep> theStepE(BRMOStep::Create(Session()));
    BRMO& theMO = *theMOE.GetPtr();
    BRMOStep& theStep = *theStepE.GetPtr();
    for (const Case& theCase : theCases) {
        theMO.Record().MOStatus = theCase.itsStatus;
        theStep.Record().MOStepStatus = theCase.itsStatus;
        EXPECT_EQ(theGroup(theMO.IsNotStarted(), theMO.IsInProcess(), theMO.IsCompleted()), theCase.itsMOGroupP)
            << "MO " << theCase.itsStatus;
        EXPECT_EQ(theGroup(theStep.IsNotStarted(), theStep.IsInProcess(), theStep.IsCompleted()),
                  theCase.itsStepGroupP)
            << "step " << theCase.itsStatus;
    }
}

TEST(MOStatusConversion, StepAndMOStatusesMapOntoEachOther)
{
    // The index is the step status and the value is the MO status, so step status 4 becomes MO
    // status 6 and back. The loop reads one entry for each status below MOS_STATUS_COUNT, so a new
    // step status needs an entry here too.
    const std::int32_t theMOOfStep[] = {0, 2, 3, 4, 6, 7, 9, 10};
    for (std::int32_t theStep = 0; theStep < MOS_STATUS_COUNT; ++theStep) {
        EXPECT_EQ(BRMO::ConvertMOStepStatusToMOStatus(theStep), theMOOfStep[theStep]) << theStep;
        EXPECT_EQ(BRMOStep::ConvertMOToMOStepStatus(theMOOfStep[theStep]), theStep) << theStep;
    }
    // The invalid mark is the one value outside the range that converts, in both directions,
    // without an assertion.
    EXPECT_EQ(BRMO::ConvertMOStepStatusToMOStatus(MOS_INV), -1);
    EXPECT_EQ(BRMOStep::ConvertMOToMOStepStatus(-1), MOS_INV);
    // MO statuses that only a combination of steps gives, and values outside
    // both ranges, have no counterpart.
    for (const std::int32_t theMOStatus : {1, 5, 8, 11, -2})
        EXPECT_NE(AssertionOf([&] { BRMOStep::ConvertMOToMOStepStatus(theMOStatus); }).find("Default assertion failed"),
                  std::string::npos)
            << theMOStatus;
    // 8 is the first value past the step statuses, and -2 lies just below the invalid mark.
    for (const std::int32_t theStepStatus : {8, -2})
        EXPECT_NE(
            AssertionOf([&] { BRMO::ConvertMOStepStatusToMOStatus(theStepStatus); }).find("Default assertion failed"),
            std::string::npos)
            << theStepStatus;
}

// The steps' statuses and status dates (day of May 2026, 0 for none), in the
// order the MO reads them, and what the MO makes of them.
struct DerivationCase {
    const char* itsNameP;
    std::int32_t itsSavedStatus;
    // Each pair holds a step's status and then the day of its status date.
    std::vector<std::pair<std::int32_t, int>> itsSteps;
    std::int32_t itsStatus;
    // Day of May 2026 of the status date; 0 kept as stored, -1 today.
    int itsDay;
};

void PrintTo(const DerivationCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// Steps that agree, or whose status decides, hand on their earliest date: two steps with status 4,
// dated the 7th and the 4th, give MO status 6 and the 4th. Mixtures such as 0 with 4 give a
// combined status, here 8, dated today. All steps completed also gives today, unless the MO was
// already at 9, when the stored date stays. In the last case the completed step's earlier date,
// the 2nd, does not count; the started step's 8th does.
const DerivationCase theDerivationCases[] = {
    {"NotStartedAndInterrupted", 0, {{0, 0}, {4, 3}}, 8, -1},
    {"ReadyThenStarted", 0, {{2, 0}, {3, 5}}, 5, -1},
    {"ReadyThenInterrupted", 0, {{2, 0}, {4, 7}, {4, 4}}, 6, 4},
    {"AllCompleted", 4, {{6, 2}, {6, 3}, {6, 4}}, 9, -1},
    {"AllCompletedAgain", 9, {{6, 2}, {6, 3}, {6, 4}}, 9, 0},
    {"OneReleased", 0, {{1, 9}}, 2, 9},
    {"TwoReleased", 0, {{1, 9}, {1, 6}}, 2, 6},
    {"OneStarted", 0, {{3, 11}}, 4, 11},
    {"OneOnHold", 0, {{7, 0}}, 10, -1},
    {"NotStartedBesideOnHold", 0, {{0, 0}, {7, 0}}, 0, 0},
    {"CompletedBesideNotStarted", 0, {{6, 2}, {0, 0}}, 7, -1},
    {"StartedBesideCompleted", 4, {{3, 8}, {6, 2}}, 4, 8},
};

class MOStatusDerivationTest : public MOStatusTest, public ::testing::WithParamInterface<DerivationCase> {};

TEST_P(MOStatusDerivationTest, TheMOsStatusAndDateComeFromItsSteps)
{
    const DerivationCase& theCase = GetParam();
    StoreMO();
    // The date in April lies before all the steps' dates in May, so a date that was kept cannot be
    // mistaken for one taken from a step.
    Rows("UPDATE M_MO SET MOSTATUS = " + std::to_string(theCase.itsSavedStatus)
         + ", STATUSDATE = '2026-04-01 00:00:00' WHERE MOID = 760001");
    std::int32_t theStepID = STEP_A;
    for (const auto& [theStatus, theDay] : theCase.itsSteps) {
        // IDs and step numbers both rise by one from STEP_A and 10, so the MO reads the steps in
        // the order in which the case lists them.
        StoreStep(theStepID, MO, A, theStepID - STEP_A + 10, theStatus);
        if (theDay > 0)
            Rows("UPDATE M_MOSTEP SET STATUSDATE = '2026-05-" + std::string(theDay < 10 ? "0" : "")
                 + std::to_string(theDay) + " 00:00:00' WHERE MOSTEPID = " + std::to_string(theStepID));
        ++theStepID;
    }
    // Loaded only after all rows are written, because EvalStatus works from the stored steps.
    const MCEnvelope<BRMO> theMOE = LoadMO();
    ASSERT_FALSE(theMOE.IsNull());
    theMOE->EvalStatus();
    EXPECT_EQ(theMOE->Record().MOStatus, theCase.itsStatus);
    char theDate[64] = {};
    ASSERT_TRUE(theMOE->GetFieldValueAsString("StatusDate", theDate, sizeof(theDate)));
    if (theCase.itsDay > 0) {
        // Pads the day to two digits, so day 4 becomes "04" as in the text of the date field.
        const std::string theDay = (theCase.itsDay < 10 ? "0" : "") + std::to_string(theCase.itsDay);
        EXPECT_EQ(std::string(theDate), "2026/05/" + theDay + " 00:00:00");
    } else if (theCase.itsDay == 0) {
        EXPECT_STREQ(theDate, "2026/04/01 00:00:00");
    } else {
        const double theAge = std::difftime(std::time(nullptr), theMOE->Record().StatusDate);
        // "Today" is accepted within two days either way, which leaves room for midnight, a date
        // without a time and a difference in time zone.
        EXPECT_LT(std::abs(theAge), 2 * 86400.0) << theDate;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, MOStatusDerivationTest, ::testing::ValuesIn(theDerivationCases),
                         [](const ::testing::TestParamInfo<DerivationCase>& prmInfo) {
                             // GoogleTest puts this into the test's name, so each case name must
                             // be unique and consist of letters, digits and underscores.
                             return prmInfo.param.itsNameP;
                         });

TEST_F(MOStatusTest, AnMOWithoutStepsKeepsItsStatusAndDate)
{
    StoreMO();
    Rows("UPDATE M_MO SET MOSTATUS = 3, STATUSDATE = '2026-04-01 00:00:00' WHERE MOID = 760001");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    const std::time_t theDate = theMOE->Record().StatusDate;
    // Without steps there is nothing to derive from, so neither the status nor the date may
    // change, not even to today.
    theMOE->EvalStatus();
    EXPECT_EQ(theMOE->Record().MOStatus, 3);
    EXPECT_EQ(theMOE->Record().StatusDate, theDate);
}

// A stored step outside the statuses trips the assertion instead of being
// looked up past the table's end.
TEST_F(MOStatusTest, AStepOutsideTheStatusesIsAnAssertionNotALookUp)
{
    StoreMO();
    StoreStep(STEP_A, MO, A, 10, 0);
    // Status 8 is one past the last step status. The first step is valid, so the evaluation has
    // already begun when it meets this one.
    StoreStep(STEP_B, MO, B, 20, 8);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    EXPECT_NE(AssertionOf([&] { theMOE->EvalStatus(); }).find("MOS_INV"), std::string::npos);
    // The assertion comes before any result is written, so the MO keeps the status it was loaded
    // with.
    EXPECT_EQ(theMOE->Record().MOStatus, 0);
}

// Saved and new status of a stored object, and the message of a refusal (0 when
// the change is allowed).
struct ChangeCase {
    std::int32_t itsSaved;
    std::int32_t itsNew;
    int itsMessage;
};

class StatusChangeTest : public MOStatusTest {
protected:
    // Gives the stored object the case's new status and saves it as a client
    // does: refused with the case's message, or saved; the row (prmStoredSQL
    // reads its status) keeps the saved status unless the change passed.
    template <class T>
    void ExpectSave(T& prmObject, std::int32_t& prmStatus, const ChangeCase& prmCase, const std::string& prmStoredSQL)
    {
        const std::string theCaseText = std::to_string(prmCase.itsSaved) + " to " + std::to_string(prmCase.itsNew);
        // prmStatus must refer to the status inside prmObject's own record. This assignment is
        // what changes the object, and with any other variable the save would write the old status
        // again.
        prmStatus = prmCase.itsNew;
        const std::string theError = Save(prmObject);
        if (prmCase.itsMessage == 0)
            EXPECT_EQ(theError, "") << theCaseText;
        else
            EXPECT_TRUE(HasMessage(theError.c_str(), prmCase.itsMessage)) << theCaseText << ": " << theError;
        // After a refusal the row must still hold the saved status: for 3 to 4 with message 100033
        // it still reads 3.
        const std::int32_t theStored = prmCase.itsMessage == 0 ? prmCase.itsNew : prmCase.itsSaved;
        EXPECT_EQ(Rows(prmStoredSQL), std::to_string(theStored) + "\n") << theCaseText;
    }
};

TEST_F(StatusChangeTest, AClientsSaveOfAnMOKeepsToTheAllowedChanges)
{
    // Keeping a status passes, even for 1 and 8, which a client may not set from another status: 0
    // to 1 and 5 to 8 are refused with 100033. Status 10 may go back to 0, 2 or 3, while 9 lets a
    // client go to neither 7 nor 0. A value outside the range gives 201028, whether it is the new
    // status (11, -1) or the saved one (12).
    const ChangeCase theCases[] = {
        {3, 4, 100033}, {4, 9, 0},      {9, 7, 100033}, {9, 0, 100033},  {9, 9, 0},
        {10, 0, 0},     {10, 2, 0},     {10, 3, 0},     {0, 1, 100033},  {1, 1, 0},
        {8, 8, 0},      {5, 8, 100033}, {0, 11, 201028}, {0, -1, 201028}, {12, 0, 201028},
    };
    // An MO of its own for each case: the session holds what it has read.
    std::int32_t theMOID = 760010;
    for (const ChangeCase& theCase : theCases) {
        const std::string theID = std::to_string(++theMOID);
        StoreMO(theMOID, 100.0, "MO-" + theID);
        Rows("UPDATE M_MO SET MOSTATUS = " + std::to_string(theCase.itsSaved) + " WHERE MOID = " + theID);
        const MCEnvelope<BRMO> theMOE = LoadMO(theMOID);
        ASSERT_FALSE(theMOE.IsNull());
        ExpectSave(*theMOE.GetPtr(), theMOE->Record().MOStatus, theCase,
                   "SELECT MOSTATUS FROM M_MO WHERE MOID = " + theID);
    }
}

TEST_F(StatusChangeTest, AClientsSaveOfAStepKeepsToTheAllowedChanges)
{
    // A step may go from 2 straight to 6 but not to 4, and from 5 or 7 back to 3, but a started
    // one not back to 0. Values outside the range give 100034 instead of 100033, again also when
    // only the saved status, 9, is out of range.
    const ChangeCase theCases[] = {
        {2, 4, 100033}, {2, 6, 0},      {7, 7, 0},      {0, 7, 100033}, {6, 5, 100033}, {7, 3, 0},
        {3, 0, 100033}, {5, 3, 0},      {0, 8, 100034}, {0, -1, 100034}, {9, 0, 100034},
    };
    StoreMO();
    std::int32_t theStepID = 760110;
    for (const ChangeCase& theCase : theCases) {
        ++theStepID;
        // Each case gets a stored step of its own, with a step number derived from its ID: 760111
        // gets number 11. No two cases share a number within the MO.
        StoreStep(theStepID, MO, A, theStepID - 760100, theCase.itsSaved);
        const MCEnvelope<BRMOStep> theStepE = LoadStep(theStepID);
        ASSERT_FALSE(theStepE.IsNull());
        ExpectSave(*theStepE.GetPtr(), theStepE->Record().MOStepStatus, theCase,
                   "SELECT MOSTEPSTATUS FROM M_MOSTEP WHERE MOSTEPID = " + std::to_string(theStepID));
    }
}

TEST_F(MOStatusTest, ANewStepWithoutAStatusIsRefused)
{
    StoreMO();
    const MCEnvelope<BRMOStep> theStepE(BRMOStep::Create(Session()));
    theStepE->Record().MOID = ID(MO);
    // Only the MO is set, so the step still carries the invalid status it was created with. The
    // range check must refuse it before a row is written, which the count of 0 confirms.
    EXPECT_TRUE(HasMessage(Save(*theStepE.GetPtr()).c_str(), BRMOStep::MSG_STATUS_RANGE));
    EXPECT_EQ(Count("M_MOSTEP", "MOID = 760001"), "0\n");
}

// By number the smallest and greatest numbers win, equal ones included; by
// links a step without predecessor (successor) is first (last).
TEST_F(MOStatusTest, FirstAndLastStepsByNumberAndByLinks)
{
    StoreMO();
    StoreSteps();
    StoreStep(760106, MO, E, 50);
    StoreStep(760107, MO, E, 60);
    // Now 760106, 760107 and STEP_E all hold 50, the greatest number of the MO, so each of them is
    // the last step by number.
    Rows("UPDATE M_MOSTEP SET STEPNUMBER = 50 WHERE MOSTEPID = 760107");
    struct Case {
        std::int32_t itsStepID;
        bool itsFirstByNumber;
        bool itsLastByNumber;
        bool itsFirstByLinks;
        bool itsLastByLinks;
    };
    // The two added steps have neither predecessor nor successor, so by links both are first and
    // last at once, although by number they are only last. STEP_B lies in the middle either way.
    const Case theCases[] = {
        {STEP_A, true, false, true, false},  {STEP_B, false, false, false, false},
        {STEP_E, false, true, false, true},  {760106, false, true, true, true},
        {760107, false, true, true, true},
    };
    for (const Case& theCase : theCases) {
        const MCEnvelope<BRMOStep> theStepE = LoadStep(theCase.itsStepID);
        // The argument chooses the rule: true compares step numbers, false looks at the links.
        EXPECT_EQ(theStepE->IsFirstStep(true), theCase.itsFirstByNumber) << theCase.itsStepID;
        EXPECT_EQ(theStepE->IsLastStep(true), theCase.itsLastByNumber) << theCase.itsStepID;
        EXPECT_EQ(theStepE->IsFirstStep(false), theCase.itsFirstByLinks) << theCase.itsStepID;
        EXPECT_EQ(theStepE->IsLastStep(false), theCase.itsLastByLinks) << theCase.itsStepID;
    }
}

} // namespace
