// MO change recommendations: what their post refuses, what an applied one
// does to its MO, and their log text; compared with the rows as the
// database's client reads them.
#include "BRMOChangeRcm.h"
#include "DBTransaction.h"
#include "MOFixture.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

// One day in seconds. Added to a planned end, it gives a recommended date that differs by whole
// days.
constexpr std::time_t RCM_DAY = 86400;

// Every test here starts from MO 760001 with code RCM-1, quantity 100 and a known planned end. It
// builds a recommendation with NewRcm, may alter the record, posts it with Save and then compares
// the rows.
class MOChangeRcmTest : public MOTest {
protected:
    void SetUp() override
    {
        // The match on DELETEDMO is needed because a recommendation that outlives its MO has a
        // null MOID, which the range alone would miss.
        RunAfterwards("DELETE FROM M_MOCHANGERCM WHERE MOID BETWEEN 760001 AND 760099 OR DELETEDMO LIKE 'RCM-%'");
        MOTest::SetUp();
        StoreMO(MO, 100.0, "RCM-1");
        StoreSteps(MO, 100.0);
        Rows("UPDATE M_MO SET PLANNEDENDDATE = '2026-09-01 08:00:00' WHERE MOID = 760001");
        Prepare();
        // Read back from the record instead of worked out from the text above, so the tests share
        // the session's own conversion of that date. It has to follow both the update and Prepare.
        itsInitialEnd = LoadMO()->Record().PlannedEndDate;
        // A fatal failure in SetUp keeps the test body from running, so no test calculates with a
        // missing date.
        ASSERT_NE(itsInitialEnd, 0);
    }
    // Changes to the MO's row before the session reads it.
    virtual void Prepare() {}

    // A recommendation for MO from its quantity and planned end to those given.
    MCEnvelope<BRMOChangeRcm> NewRcm(double prmRcmQty, std::time_t prmRcmDate, std::int32_t prmApplied = 0)
    {
        MCEnvelope<BRMOChangeRcm> theRcmE(BRMOChangeRcm::Create(Session()));
        BRMOChangeRcmStruct& theRecord = theRcmE->Record();
        theRecord.MOID = ID(MO);
        // Must equal the quantity SetUp stores: a prmRcmQty of 100 then means that the quantity
        // stays as it is.
        theRecord.InitialQty = 100.0;
        theRecord.InitialDate = itsInitialEnd;
        theRecord.RcmQty = prmRcmQty;
        theRecord.RcmDate = prmRcmDate;
        theRecord.Applied = prmApplied;
        return theRcmE;
    }

    // The MO as the session holds it after the posts, once its row has the
    // quantity and, when prmDateMoved, a planned end other than the first.
    BRMOStruct StoredMO(double prmQty, bool prmDateMoved)
    {
        // The row is only checked for having moved or not; the exact date is left to the caller,
        // who compares it in the returned record. StoredMO(60.0, true), for example, needs one row
        // within 0.001 of 60 whose end is not the first one.
        EXPECT_EQ(Count("M_MO", "MOID = 760001 AND ABS(TOPROCESSQTY - " + std::to_string(prmQty) + ") < 0.001"
                                    + " AND PLANNEDENDDATE " + (prmDateMoved ? "<>" : "=")
                                    + " '2026-09-01 08:00:00'"),
                  "1\n");
        return LoadMO()->Record();
    }

    std::time_t itsInitialEnd = 0;
};

// A refused post: prmStored saves the recommendation first (unapplied, or
// applied when itsAppliedFirst), then itsChange runs before the post.
struct RcmRefusal {
    const char* itsName;
    bool itsStored;
    bool itsAppliedFirst;
    // Runs on the record just before the post under test, and brings in the one thing that is to
    // be refused.
    std::function<void(BRMOChangeRcm&)> itsChange;
    int itsMessage;
};

TEST_F(MOChangeRcmTest, RefusesWhatARecommendationMayNotBe)
{
    // The second MO must exist, so that the case which switches to it is refused for the switch
    // and not for a missing MO.
    StoreMO(OTHER_MO, 10.0, "RCM-2");
    const std::vector<RcmRefusal> theCases = {
        {"an MO that does not exist", false, false,
         [](BRMOChangeRcm& prmRcm) { prmRcm.Record().MOID = ID(760099); }, BRMOChangeRcm::MSG_MO_MISSING},
        {"a stored one changed without applying it", true, false,
         [](BRMOChangeRcm& prmRcm) { prmRcm.Record().RcmQty = 60.0; }, BRMOChangeRcm::MSG_ONLY_APPLY},
        {"an applied one posted again", true, true, [](BRMOChangeRcm& prmRcm) { prmRcm.Record().RcmQty = 60.0; },
         BRMOChangeRcm::MSG_ONLY_APPLY},
        {"a stored one given another MO", true, false,
         [](BRMOChangeRcm& prmRcm) {
             prmRcm.Record().MOID = ID(OTHER_MO);
             // Applied is set too, so that the post differs from an ordinary apply by its MO
             // alone.
             prmRcm.Record().Applied = 1;
         },
         BRMOChangeRcm::MSG_MO_CHANGED},
        {"Applied neither 0 nor 1", false, false, [](BRMOChangeRcm& prmRcm) { prmRcm.Record().Applied = 2; },
         BRMOChangeRcm::MSG_APPLIED_RANGE},
        {"a negative recommended quantity", false, false, [](BRMOChangeRcm& prmRcm) { prmRcm.Record().RcmQty = -1.0; },
         BRMOChangeRcm::MSG_RCM_QTY_NEGATIVE},
        {"a negative initial date", false, false, [](BRMOChangeRcm& prmRcm) { prmRcm.Record().InitialDate = -1; },
         BRMOChangeRcm::MSG_INITIAL_DATE},
        {"no recommended date", false, false, [](BRMOChangeRcm& prmRcm) { prmRcm.Record().RcmDate = 0; },
         BRMOChangeRcm::MSG_RCM_DATE_MISSING},
        {"nothing changed", false, false,
         [](BRMOChangeRcm& prmRcm) {
             prmRcm.Record().RcmDate = prmRcm.Record().InitialDate;
             // A difference of 1e-7 from the initial 100 must still count as no change; an exact
             // comparison would let this case through.
             prmRcm.Record().RcmQty = 100.0 + 1e-7;
         },
         BRMOChangeRcm::MSG_NOTHING_CHANGED},
    };
    for (const RcmRefusal& theCase : theCases) {
        SCOPED_TRACE(theCase.itsName);
        // Each case starts from an acceptable recommendation, quantity 50 one day later, so the
        // refusal can be put down to itsChange.
        const MCEnvelope<BRMOChangeRcm> theRcmE = NewRcm(50.0, itsInitialEnd + RCM_DAY, theCase.itsAppliedFirst ? 1 : 0);
        if (theCase.itsStored) {
            ASSERT_EQ(Save(*theRcmE.GetPtr()), "");
        }
        // Counted after the optional first save, since the cases share one MO and their stored
        // rows remain. The second case saves its row here, and the refused post must neither add
        // nor remove one.
        const std::string theBefore = Rows("SELECT COUNT(*) FROM M_MOCHANGERCM WHERE MOID = 760001");
        theCase.itsChange(*theRcmE.GetPtr());
        const std::string theError = Save(*theRcmE.GetPtr());
        EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theError;
        // A missing MO has no code to show. For the others the prefix stops at "RCM-", as the text
        // may name either RCM-1 or RCM-2.
        if (theCase.itsMessage != BRMOChangeRcm::MSG_MO_MISSING) {
            EXPECT_NE(theError.find("MO change recommendation: RCM-"), std::string::npos) << theError;
        }
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_MOCHANGERCM WHERE MOID = 760001"), theBefore);
    }
}

TEST_F(MOChangeRcmTest, AStoredRecommendationChangesItsMOOnceApplied)
{
    const MCEnvelope<BRMOChangeRcm> theRcmE = NewRcm(60.0, itsInitialEnd + 2 * RCM_DAY);
    ASSERT_EQ(Save(*theRcmE.GetPtr()), "");
    EXPECT_EQ(Count("M_MO", "MOID = 760001 AND TOPROCESSQTY = 100"), "1\n");
    // The same object is posted a second time with only Applied changed; until then the MO has
    // kept its 100.
    theRcmE->Record().Applied = 1;
    ASSERT_EQ(Save(*theRcmE.GetPtr()), "");
    EXPECT_EQ(StoredMO(60.0, true).PlannedEndDate, itsInitialEnd + 2 * RCM_DAY);
    EXPECT_EQ(Count("M_MOCHANGERCM", "MOID = 760001 AND APPLIED = 1 AND RCMQTY = 60"), "1\n");
}

// Applied at once: the date alone moves, or the quantity alone changes; a
// recommended quantity of zero empties an MO that has started.
struct AppliedCase {
    const char* itsName;
    const char* itsPrepare;
    double itsRcmQty;
    // Zero stands for a recommendation of quantity alone: the test then clears InitialDate and
    // expects the planned end unmoved.
    std::time_t itsShift;
    double itsQty;
};

class MOChangeRcmAppliedTest : public MOChangeRcmTest, public ::testing::WithParamInterface<AppliedCase> {
protected:
    // Called from the base SetUp before the MO is loaded, so the record already shows the case's
    // status and processed quantity.
    void Prepare() override
    {
        if (*GetParam().itsPrepare != '\0')
            Rows(GetParam().itsPrepare);
    }
};

TEST_P(MOChangeRcmAppliedTest, ChangesOnlyWhatItRecommends)
{
    const AppliedCase& theCase = GetParam();
    const MCEnvelope<BRMOChangeRcm> theRcmE = NewRcm(theCase.itsRcmQty, itsInitialEnd + theCase.itsShift, 1);
    // RcmDate stays at the current planned end even here, because a post without a recommended
    // date is refused.
    if (theCase.itsShift == 0)
        theRcmE->Record().InitialDate = 0;
    ASSERT_EQ(Save(*theRcmE.GetPtr()), "");
    EXPECT_EQ(StoredMO(theCase.itsQty, theCase.itsShift != 0).PlannedEndDate, itsInitialEnd + theCase.itsShift);
    EXPECT_EQ(Count("M_MOCHANGERCM", "MOID = 760001 AND APPLIED = 1"), "1\n");
}

// The names become part of the test names, so they must be unique and free of spaces. The last
// case sets a status and a processed quantity first; without them a quantity of zero would delete
// the MO, as the next test shows.
INSTANTIATE_TEST_SUITE_P(
    Recommendations, MOChangeRcmAppliedTest,
    ::testing::Values(AppliedCase{"DateOnly", "", 100.0, 3 * RCM_DAY, 100.0},
                      AppliedCase{"QuantityOnly", "", 40.0, 0, 40.0},
                      AppliedCase{"ZeroOnAStartedMO",
                                  "UPDATE M_MO SET MOSTATUS = 4, PROCESSEDQTY = 10 WHERE MOID = 760001", 0.0, 0, 0.0}),
    [](const ::testing::TestParamInfo<AppliedCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// Cancelling an MO that has not started deletes it; the recommendation keeps
// its code.
TEST_F(MOChangeRcmTest, ACancelAppliedToAnMONotStartedDeletesIt)
{
    const MCEnvelope<BRMOChangeRcm> theRcmE = NewRcm(0.0, itsInitialEnd, 1);
    theRcmE->Record().InitialDate = 0;
    ASSERT_EQ(Save(*theRcmE.GetPtr()), "");
    EXPECT_EQ(Count("M_MO", "MOID = 760001"), "0\n");
    EXPECT_EQ(Count("M_MOSTEP", "MOID = 760001"), "0\n");
    // The row can only be found by its code now, as its MOID is null.
    EXPECT_EQ(Rows("SELECT APPLIED, DELETEDMO FROM M_MOCHANGERCM WHERE MOID IS NULL AND DELETEDMO = 'RCM-1'"),
              "1|RCM-1\n");
}

// The MO's delete applies a pending cancel, which stays, and takes its other
// recommendations with it, applied or not.
TEST_F(MOChangeRcmTest, DeletingTheMOKeepsOnlyItsPendingCancel)
{
    ASSERT_EQ(Save(*NewRcm(0.0, itsInitialEnd + RCM_DAY).GetPtr()), "");
    ASSERT_EQ(Save(*NewRcm(100.0, itsInitialEnd + RCM_DAY).GetPtr()), "");
    // Applied at once, so it really moves the MO's end by two days, while the two before it stay
    // pending.
    ASSERT_EQ(Save(*NewRcm(100.0, itsInitialEnd + 2 * RCM_DAY, 1).GetPtr()), "");
    // All three must be there before the delete, or their absence afterwards would prove nothing.
    ASSERT_EQ(Count("M_MOCHANGERCM", "MOID = 760001"), "3\n");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    ASSERT_TRUE(theMOE->Delete()) << ErrorText(*theMOE.GetPtr());
    EXPECT_EQ(Count("M_MO", "MOID = 760001"), "0\n");
    // The survivor is the first one saved: its quantity is 0 and its Applied has gone from 0 to 1.
    // The cast makes the quantity read as a plain 0.
    EXPECT_EQ(Rows("SELECT APPLIED, CAST(RCMQTY AS INTEGER), DELETEDMO FROM M_MOCHANGERCM WHERE MOID IS NULL AND"
                   " DELETEDMO LIKE 'RCM-%'"),
              "1|0|RCM-1\n");
}

// The MO's refusal fails the recommendation's post: neither row changes.
TEST_F(MOChangeRcmTest, ARefusedMOTakesTheRecommendationBackWithIt)
{
    Rows("UPDATE M_PROCESS SET VALIDATED = 0 WHERE PROCESSID = 760001");
    // Puts back the flag cleared above, so that it does not carry over to later tests using this
    // process.
    RunAfterwards("UPDATE M_PROCESS SET VALIDATED = 1 WHERE PROCESSID = 760001");
    const MCEnvelope<BRMOChangeRcm> theRcmE = NewRcm(40.0, itsInitialEnd, 1);
    const std::string theError = Save(*theRcmE.GetPtr());
    // The message is the MO's own, which shows that its error text reaches the caller through the
    // recommendation's post.
    EXPECT_TRUE(HasMessage(theError.c_str(), BRMO::MSG_PROCESS_NOT_VALIDATED)) << theError;
    EXPECT_EQ(Count("M_MOCHANGERCM", "MOID = 760001"), "0\n");
    EXPECT_EQ(Count("M_MO", "MOID = 760001 AND TOPROCESSQTY = 100"), "1\n");
}

TEST_F(MOChangeRcmTest, TheLogTextNamesTheMOWhileItHasOne)
{
    // Never saved: the text comes from the record as it stands, with the quantity written to six
    // decimals.
    const MCEnvelope<BRMOChangeRcm> theRcmE = NewRcm(60.5, itsInitialEnd + RCM_DAY);
    MCString theText;
    theRcmE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "RCM-1 | 60.500000");
    theRcmE->Record().MOID = SQLNullableLong(INV_ID);
    // Reuses the same string, so the call has to replace its content; appending would leave the
    // first text in front.
    theRcmE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "60.500000");
}

} // namespace
