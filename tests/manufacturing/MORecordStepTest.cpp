// The MO step record as clients and the other business classes see it: the
// values of a new step, a stored step read back field by field, the fields
// that are not stored, and who else holds a step number.
#include "MOFixture.h"

#include <string>

namespace {

class MORecordStepTest : public MOTest {
protected:
    static std::string Field(BRAPIObj& prmObject, const char* prmNameP)
    {
        char theText[300] = {};
        EXPECT_TRUE(prmObject.GetFieldValueAsString(prmNameP, theText, sizeof(theText))) << prmNameP;
        return theText;
    }
};

TEST_F(MORecordStepTest, ANewStepHasNoStatusWhileTheFieldDefaultReadsZero)
{
    const MCEnvelope<BRMOStep> theStepE(BRMOStep::Create(Session()));
    ASSERT_FALSE(theStepE.IsNull());
    EXPECT_EQ(theStepE->Record().MOStepStatus, MOS_INV);
    EXPECT_FALSE(theStepE->IsNotStarted());
    EXPECT_FALSE(theStepE->IsInProcess());
    EXPECT_FALSE(theStepE->IsCompleted());
    char theDefault[64] = {};
    theStepE->GetBRFieldDefaultValueAsString("MOStepStatus", theDefault, sizeof(theDefault) - 1);
    EXPECT_STREQ(theDefault, "0");
    EXPECT_EQ(theStepE->GetLotShare(), 1.0);
    EXPECT_EQ(Field(*theStepE.GetPtr(), "RemainingSetup"), "-1");
    EXPECT_EQ(Field(*theStepE.GetPtr(), "MachineID"), "-1");
    // The follow-up date is the current date, not none.
    EXPECT_NE(theStepE->GetFollowUpDate(), 0);
    int theCount = -1;
    ASSERT_TRUE(theStepE->BRVectorGetElementCount("SchWorkTeamList", theCount));
    EXPECT_EQ(theCount, 0);
}

TEST_F(MORecordStepTest, AStoredStepIsReadBackFieldByField)
{
    StoreMO();
    StoreSteps();
    Rows("UPDATE M_MOSTEP SET DESCRIPTION = 'Drill', MULTIPLIERTYPE = 1, PROCESSEDQTY = 20, REJECTEDQTY = 2,"
         " FORECASTEDREJECT = 1.5, REMAININGSETUP = 30, PLANNEDSTARTDATE = '2026-05-06 07:08:09',"
         " STATUSDATE = '2026-05-01 00:00:00', MOSTEPSTATUS = 3, SPECIFICOPR = 1, GROUPSEQNUMBER = 4,"
         " INPROCESSBATCHQTY = 5 WHERE MOSTEPID = 760102");
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_B);
    ASSERT_FALSE(theStepE.IsNull());
    struct Case {
        const char* itsFieldP;
        const char* itsValueP;
    };
    const Case theCases[] = {
        {"MOStepID", "760102"},
        {"MOID", "760001"},
        {"OperationBlockID", "760002"},
        {"OperationID", "760002"},
        {"IndvisMOStepID", "-1"},
        {"AltMOStepID", "-1"},
        {"MOStepGroupID", "-1"},
        {"Description", "Drill"},
        {"Multiplier", "1"},
        {"MultiplierType", "1"},
        {"TotalQty", "100"},
        {"ToProcessQty", "100"},
        {"ProcessedQty", "20"},
        {"RejectedQty", "2"},
        {"ForecastedReject", "1.5"},
        {"RemainingSetup", "30"},
        {"PlannedStartDate", "2026/05/06 07:08:09"},
        {"StatusDate", "2026/05/01 00:00:00"},
        {"MOStepStatus", "3"},
        {"StepNumber", "20"},
        {"MOCode", "MO-1"},
        {"SpecificOpr", "1"},
        {"GroupSeqNumber", "4"},
        {"InProcessBatchQty", "5"},
    };
    for (const Case& theCase : theCases)
        EXPECT_EQ(Field(*theStepE.GetPtr(), theCase.itsFieldP), theCase.itsValueP) << theCase.itsFieldP;
    EXPECT_EQ(LoadStep(STEP_D)->Record().IndvisMOStepID, ID(SET));
    EXPECT_EQ(theStepE->MO().GetID(), ID(MO));
}

// Whoever else of the MO holds the number counts, wherever the iterator finds
// this step among them; steps of another MO do not.
TEST_F(MORecordStepTest, AStepNumberIsUsedWhenAnyOtherStepOfTheMOHoldsIt)
{
    StoreMO();
    StoreSteps();
    StoreMO(OTHER_MO, 50.0, "MO-2");
    StoreSteps(OTHER_MO, 50.0);
    Rows("UPDATE M_MOSTEP SET STEPNUMBER = 30 WHERE MOSTEPID IN (760101, 760105)");
    struct Case {
        std::int32_t itsStepID;
        std::int32_t itsNumber;
        bool itsUsed;
    };
    const Case theCases[] = {
        {STEP_A, 30, true},  // STEP_C and STEP_E
        {STEP_C, 30, true},  // STEP_A first, then STEP_E
        {STEP_B, 20, false}, // its own number alone
        {STEP_B, 60, false}, // nobody's
        {STEP_A, 40, true},  // STEP_D
    };
    for (const Case& theCase : theCases)
        EXPECT_EQ(LoadStep(theCase.itsStepID)->IsStepNumberUsed(theCase.itsNumber), theCase.itsUsed)
            << theCase.itsStepID << " " << theCase.itsNumber;
    // A new step of the MO not yet stored finds the stored holder.
    const MCEnvelope<BRMOStep> theNewE(BRMOStep::Create(Session()));
    theNewE->Record().MOID = ID(MO);
    EXPECT_TRUE(theNewE->IsStepNumberUsed(20));
    EXPECT_FALSE(theNewE->IsStepNumberUsed(25));
}

// The planned production of the MO's own item counts, not one of another
// item nor one of another MO.
TEST_F(MORecordStepTest, AStoredMOCarriesItsNoteAndFindsItsOwnPlannedProduction)
{
    StoreMO();
    StoreSteps();
    StoreMO(OTHER_MO, 50.0, "MO-2");
    StoreSteps(OTHER_MO, 50.0);
    Rows("INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (760001, 4, 'Rush');"
         "UPDATE M_MO SET NOTEID = 760001 WHERE MOID = 760001;"
         "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, MOSTEPID, MOID, QTY, MULQTYUOM, TRANSACTIONTYPE)"
         " VALUES (760001, 760002, 760001, 760105, 760001, 5, 1, 7), (760002, 760001, 760001, 760105, 760001, 100, 1,"
         " 7), (760003, 760001, 760001, 760101, 760001, 100, 1, 5), (760004, 760002, 760001, 760205, 760002, 5, 1, 7),"
         " (760005, 760001, 760001, 760201, 760002, 50, 1, 5)");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    ASSERT_FALSE(theMOE.IsNull());
    BRMemo theNote;
    ASSERT_TRUE(theMOE->GetBRFieldValue("Note", &theNote, 0));
    theNote.Load(Session());
    EXPECT_STREQ(theNote.GetText().CStr(), "Rush");
    EXPECT_EQ(theMOE->GetSchProductionID(), ID(760002));
    EXPECT_TRUE(LoadMO(OTHER_MO)->GetSchProductionID().IsNull());
    theMOE->Record().COLineItemID = ID(5);
    theMOE->RemoveMTO();
    EXPECT_TRUE(theMOE->Record().COLineItemID.IsNull());
}

// A whole clone is the same step: its ID, its record and its note; what the
// MO's rules and the client set on the object stays with the original.
TEST_F(MORecordStepTest, AWholeCloneCarriesTheStepsIDAndRecordButNotItsShare)
{
    StoreMO();
    StoreSteps();
    const MCEnvelope<BRMOStep> theStepE = LoadStep(STEP_C);
    theStepE->SetLotShare(0.25);
    theStepE->SetFromHst(true);
    MCEnvelope<BRAPIObj> theCloneE;
    theStepE->GenericClone(theCloneE, true, MCEnvelope<BRAPIObj>(), true);
    ASSERT_FALSE(theCloneE.IsNull());
    const MCEnvelope<BRMOStep> theCopyE(theCloneE);
    EXPECT_EQ(theCopyE->GetID(), ID(STEP_C));
    EXPECT_EQ(theCopyE->Record().StepNumber, 30);
    EXPECT_EQ(theCopyE->Record().Multiplier, 4.0);
    EXPECT_TRUE(theCopyE->IsFromHst());
    EXPECT_EQ(theCopyE->GetLotShare(), 1.0);
    // A reset clears the reporting mark only.
    theStepE->ResetAttributes();
    EXPECT_FALSE(theStepE->IsFromHst());
    EXPECT_EQ(theStepE->GetLotShare(), 0.25);
}

} // namespace
