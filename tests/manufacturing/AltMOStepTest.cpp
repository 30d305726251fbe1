// Alternative MO steps: what a client may change on a stored one (its planned
// dates only), what every save requires of a step, and its delete: refused to
// a client; inside the MO's cascades it takes its alternative transactions
// and links with it and leaves no MO step naming it.
#include "AltMORecordFixture.h"
#include "BRBaseObj.h"
#include "BRErrObj.h"
#include "ThrownText.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

using Change = std::function<void(BRAltMOStepStruct&)>;

// A row of the tables below. The change is applied to a step's record just before its save, and
// the error text of that save must then hold the message number. The name goes into the failure
// output, so that a failing row can be told from its neighbours.
struct RefusalCase {
    const char* itsNameP;
    Change itsChange;
    int itsMessage;
};

// NewStep hands out unsaved steps for the rules on saving; the tests of changes and deletes load
// ALT_B or ALT_C instead, once StoreAlternatives has written them.
class AltMOStepTest : public AltMOTest {
protected:
    // A new alternative step of block E on the route of C, valid as it stands.
    MCEnvelope<BRAltMOStep> NewStep()
    {
        const MCEnvelope<BRAltMOStep> theStepE(BRAltMOStep::Create(Session()));
        BRAltMOStepStruct& theRecord = theStepE->Record();
        theRecord.MOID = ID(MO);
        theRecord.OperationBlockID = ID(E);
        theRecord.OperationID = ID(STANDARD);
        // The set is the MO's own and the route is the one of ALT_C, so a test gets its refusal by
        // spoiling a single field.
        theRecord.IndvisMOStepID = ID(SetID(MO));
        theRecord.AltMOStepRouteID = ID(ALT_ROUTE_C);
        theRecord.Multiplier = 1.0;
        theRecord.TotalQty = 100.0;
        theRecord.ToProcessQty = 100.0;
        // Number 50 and the code MO-1 are looked for later: joined as MO-1-50 in the text of a
        // refusal, and in the count of the steps written.
        theRecord.StepNumber = 50;
        std::snprintf(theRecord.MOCode, sizeof(theRecord.MOCode), "MO-1");
        return theStepE;
    }
};

// One loaded step runs through the whole table and is put back after each refusal. The same object
// then makes the save that must pass, so a value left over from a case would make that last save
// fail.
TEST_F(AltMOStepTest, AClientMayChangeTheDatesOfAStoredStepAndNothingElse)
{
    StoreAlternatives();
    const MCEnvelope<BRAltMOStep> theStepE = LoadAltStep(ALT_C);
    ASSERT_FALSE(theStepE.IsNull());
    BRAltMOStep& theStep = *theStepE.GetPtr();
    // The new values differ from the stored ones, some by very little: paint against Paint shows
    // that case counts, 31 stands against 30, and 4.000001 is refused as another multiplier where
    // 4.0000004 further down is not.
    const RefusalCase theCases[] = {
        {"MOID", [](BRAltMOStepStruct& prmR) { prmR.MOID = SQLNullableLong(OTHER_MO); }, 210011},
        {"OperationBlockID", [](BRAltMOStepStruct& prmR) { prmR.OperationBlockID = SQLNullableLong(B); }, 210030},
        {"IndvisMOStepID", [](BRAltMOStepStruct& prmR) { prmR.IndvisMOStepID = SQLNullableLong(SET); }, 210031},
        {"AltMOStepRouteID", [](BRAltMOStepStruct& prmR) { prmR.AltMOStepRouteID = SQLNullableLong(ALT_ROUTE_B); },
         210037},
        {"OperationID", [](BRAltMOStepStruct& prmR) { prmR.OperationID = SQLNullableLong(STANDARD); }, 230001},
        {"Multiplier", [](BRAltMOStepStruct& prmR) { prmR.Multiplier = 4.000001; }, 210001},
        {"MultiplierType", [](BRAltMOStepStruct& prmR) { prmR.MultiplierType = 1; }, 210002},
        {"TotalQty", [](BRAltMOStepStruct& prmR) { prmR.TotalQty = 90.0; }, 201016},
        {"ToProcessQty", [](BRAltMOStepStruct& prmR) { prmR.ToProcessQty = 90.0; }, 230003},
        {"Description", [](BRAltMOStepStruct& prmR) { std::snprintf(prmR.Description, 8, "paint"); }, 230006},
        {"StepNumber", [](BRAltMOStepStruct& prmR) { prmR.StepNumber = 31; }, 230008},
        {"MOCode", [](BRAltMOStepStruct& prmR) { std::snprintf(prmR.MOCode, 8, "MO-2"); }, 230009},
        // The first difference in the order of the rules is the one refused.
        {"MOIDBeforeMultiplier",
         [](BRAltMOStepStruct& prmR) {
             // The multiplier is set first on purpose: the expected 210011 is the MO's message, so
             // it follows the order of the rules and not the order in which the fields were
             // changed.
             prmR.Multiplier = 2.0;
             prmR.MOID = SQLNullableLong(OTHER_MO);
         },
         210011},
    };
    for (const RefusalCase& theCase : theCases) {
        // Record() gives access to the step's own data, so the change is made in place. This copy
        // is what brings the stored values back for the next case.
        const BRAltMOStepStruct theStored = theStep.Record();
        theCase.itsChange(theStep.Record());
        const std::string theError = Save(theStep);
        EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theCase.itsNameP << ": " << theError;
        theStep.Record() = theStored;
    }
    // The save itself finds no row under another ID before the rules run.
    const SQLNullableLong theID = theStep.GetID();
    theStep.Record().AltMOStepID = SQLNullableLong(760009);
    // The rule is called directly and reports by throwing a BRErrObj, whose text is picked out
    // here for the comparison.
    const std::string theIDError = FromThrown<BRErrObj>([&] { theStep.ExternalPostValidation(); },
                                                        [](const BRErrObj& prmError) { return prmError.GetText(); });
    EXPECT_TRUE(HasMessage(theIDError.c_str(), BRAltMOStep::MSG_ID_CHANGED)) << theIDError;
    // The right ID has to be back before the save below, which looks for its row by it.
    theStep.Record().AltMOStepID = theID;
    // Below the tolerance a multiplier has not changed.
    theStep.Record().Multiplier = 4.0000004;
    // The two dates lie 3600 seconds apart, the start before the end.
    theStep.Record().PlannedStartDate = 1780000000;
    theStep.Record().PlannedEndDate = 1780003600;
    // The multiplier that is off by 4e-7 and the new dates go through the same save; an empty text
    // means that nothing was refused.
    EXPECT_EQ(Save(theStep), "");
    // Rows gives a result as text, a line for each row. The condition names the new dates together
    // with the old description and number, so a count of 1 shows that the dates arrived and the
    // rest stayed.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_ALTMOSTEP WHERE ALTMOSTEPID = 760002 AND PLANNEDSTARTDATE IS NOT NULL"
                   " AND PLANNEDENDDATE IS NOT NULL AND DESCRIPTION = 'Paint' AND STEPNUMBER = 30"),
              "1\n");
}

// These rules hold for internal saves too, so the cases use new steps and skip the external
// validation. A refusal can then not come from the rules on what a client may change.
TEST_F(AltMOStepTest, EverySaveRequiresItsReferencesAndQuantities)
{
    StoreAlternatives();
    // No row has the ID 769999, and INV_ID stands for no reference. An operation is refused with
    // 210032 in both cases; a block is refused when it is unknown, but may be left out, as a later
    // test shows.
    const RefusalCase theCases[] = {
        // Without a route nothing else is looked at.
        {"NoRoute",
         [](BRAltMOStepStruct& prmR) {
             // The MO is spoilt as well, which by itself gives 100043 in the next case. Getting
             // 230012 here shows that the route is looked at first.
             prmR.AltMOStepRouteID = SQLNullableLong(INV_ID);
             prmR.MOID = SQLNullableLong(769999);
         },
         230012},
        {"MOWithoutRow", [](BRAltMOStepStruct& prmR) { prmR.MOID = SQLNullableLong(769999); }, 100043},
        {"OperationWithoutRow", [](BRAltMOStepStruct& prmR) { prmR.OperationID = SQLNullableLong(769999); }, 210032},
        {"NoOperation", [](BRAltMOStepStruct& prmR) { prmR.OperationID = SQLNullableLong(INV_ID); }, 210032},
        {"BlockNeitherStoredNorOfTheProcess",
         [](BRAltMOStepStruct& prmR) { prmR.OperationBlockID = SQLNullableLong(769999); }, 210013},
        {"SetWithoutRow", [](BRAltMOStepStruct& prmR) { prmR.IndvisMOStepID = SQLNullableLong(769999); }, 210015},
        {"RouteWithoutRow", [](BRAltMOStepStruct& prmR) { prmR.AltMOStepRouteID = SQLNullableLong(769999); },
         230013},
        {"StepNumberZero", [](BRAltMOStepStruct& prmR) { prmR.StepNumber = 0; }, 210017},
        {"MultiplierZero", [](BRAltMOStepStruct& prmR) { prmR.Multiplier = 0.0; }, 210021},
        {"MultiplierWithinTolerance", [](BRAltMOStepStruct& prmR) { prmR.Multiplier = 5e-7; }, 210021},
        {"TotalQtyZero", [](BRAltMOStepStruct& prmR) { prmR.TotalQty = 0.0; }, 200014},
        {"ToProcessQtyNegative", [](BRAltMOStepStruct& prmR) { prmR.ToProcessQty = -1.0; }, 210022},
        {"MultiplierTypeTwo", [](BRAltMOStepStruct& prmR) { prmR.MultiplierType = 2; }, 210027},
    };
    for (const RefusalCase& theCase : theCases) {
        // A fresh step for each case, so nothing has to be restored after a refusal.
        const MCEnvelope<BRAltMOStep> theStepE = NewStep();
        theCase.itsChange(theStepE->Record());
        const std::string theError = Save(*theStepE.GetPtr(), BRBaseObj::SKIP_EXTERNAL_VALIDATION);
        EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theCase.itsNameP << ": " << theError;
    }
    // NewStep aims at the route of ALT_C, so that stored step must still be the single one on it.
    EXPECT_EQ(Count("M_ALTMOSTEP", "ALTMOSTEPROUTEID = 760002"), "1\n") << "no refused step is written";
}

TEST_F(AltMOStepTest, ARefusalNamesTheStepByItsMOCodeAndNumber)
{
    StoreAlternatives();
    const MCEnvelope<BRAltMOStep> theStepE = NewStep();
    // A total of zero is just a handy way to be refused; what matters here is how the message
    // names the step.
    theStepE->Record().TotalQty = 0.0;
    const std::string theError = Save(*theStepE.GetPtr(), BRBaseObj::SKIP_EXTERNAL_VALIDATION);
    // The name is put together from the record's MOCode and StepNumber: MO-1 and 50 give MO-1-50.
    EXPECT_NE(theError.find("Alternative MO step: MO-1-50"), std::string::npos) << theError;
}

// The counterpart of the refusals above: a missing block is accepted where an unknown one is not,
// and zero is accepted to process though not as a total.
TEST_F(AltMOStepTest, AStepWithoutBlockOrWithNothingToProcessIsWritten)
{
    StoreAlternatives();
    const MCEnvelope<BRAltMOStep> theNoBlockE = NewStep();
    theNoBlockE->Record().OperationBlockID = SQLNullableLong(INV_ID);
    theNoBlockE->Record().ToProcessQty = 0.0;
    EXPECT_EQ(Save(*theNoBlockE.GetPtr(), BRBaseObj::SKIP_EXTERNAL_VALIDATION), "");
    const MCEnvelope<BRAltMOStep> theBarelyNegativeE = NewStep();
    // A quantity of -5e-7 is within the tolerance and passes as nothing to process, whereas -1.0
    // is refused with 210022.
    theBarelyNegativeE->Record().ToProcessQty = -5e-7;
    EXPECT_EQ(Save(*theBarelyNegativeE.GetPtr(), BRBaseObj::SKIP_EXTERNAL_VALIDATION), "");
    // ALT_C itself is left out by its ID. The bound 0.000001 takes in both 0 and -5e-7, so the two
    // new steps are counted. They share number 50 on one route, which is no reason for a refusal.
    EXPECT_EQ(Rows("SELECT COUNT(*), MIN(STEPNUMBER) FROM M_ALTMOSTEP WHERE ALTMOSTEPROUTEID = 760002"
                   " AND ALTMOSTEPID <> 760002 AND TOPROCESSQTY < 0.000001 AND MOCODE = 'MO-1'"),
              "2|50\n");
}

TEST_F(AltMOStepTest, AClientCannotDeleteAStep)
{
    StoreAlternatives();
    const MCEnvelope<BRAltMOStep> theStepE = LoadAltStep(ALT_B);
    ASSERT_FALSE(theStepE.IsNull());
    {
        DBTransaction theScope(Session());
        // The client's Delete reports its refusal by returning false and keeping the text in the
        // step; it does not throw.
        EXPECT_FALSE(theStepE->Delete());
        EXPECT_NE(ErrorText(*theStepE.GetPtr()).find("Default assertion failed"), std::string::npos)
            << ErrorText(*theStepE.GetPtr());
    }
    // Besides the row itself, the MO step that names it is checked: the refusal must come before
    // any unlinking.
    EXPECT_EQ(Count("M_ALTMOSTEP", "ALTMOSTEPID = 760001"), "1\n");
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID = 760102 AND ALTMOSTEPID = 760001"), "1\n");
}

// STEP_B and STEP_C both name ALT_B; links and material of ALT_B and of ALT_C.
TEST_F(AltMOStepTest, TheMOsDeleteTakesTheMaterialAndLinksAndUnlinksEveryStep)
{
    StoreAlternatives();
    // ALT_B gets a second MO step naming it, a transaction, a link in which it is the successor
    // and one in which it is the predecessor. ALT_C gets a transaction and a link of its own,
    // which must outlive the delete.
    Rows("UPDATE M_MOSTEP SET ALTMOSTEPID = 760001 WHERE MOSTEPID = 760103;"
         "INSERT INTO M_ALTTRANSACTION (ALTTRANSACTIONID, ITEMID, UOMID, ALTMOSTEPID, MOID, QTY, TRANSACTIONTYPE)"
         " VALUES (760001, 760003, 760001, 760001, 760001, 6, 5), (760002, 760004, 760001, 760002, 760001, 12, 5);"
         "INSERT INTO M_ALTMOSSUCCPRED (ALTMOSSUCCPREDID, ALTMOSPREDID, ALTMOSSUCCID, MOSTEPPREDID, MOSTEPSUCCID,"
         " MOID) VALUES (760001, NULL, 760001, 760101, NULL, 760001), (760002, 760001, NULL, NULL, 760104, 760001),"
         " (760003, 760002, NULL, NULL, 760104, 760001)");
    const MCEnvelope<BRAltMOStep> theStepE = LoadAltStep(ALT_B);
    ASSERT_FALSE(theStepE.IsNull());
    {
        DBTransaction theScope(Session());
        // The path that the MO's cascades take; unlike Delete it is not refused.
        theStepE->InternalDelete(false);
        EXPECT_TRUE(theScope.Commit());
    }
    // ALT_C, its transaction 760002 and its link 760003 are what is left, so the delete went by
    // the alternative step and not by the MO, which they all share.
    EXPECT_EQ(Rows("SELECT ALTMOSTEPID FROM M_ALTMOSTEP WHERE MOID = 760001"), "760002\n");
    EXPECT_EQ(Rows("SELECT ALTTRANSACTIONID FROM M_ALTTRANSACTION WHERE MOID = 760001"), "760002\n");
    EXPECT_EQ(Rows("SELECT ALTMOSSUCCPREDID FROM M_ALTMOSSUCCPRED WHERE MOID = 760001"), "760003\n");
    // Both 760102 and 760103 named ALT_B, so unlinking just the first one found would leave a
    // count of 1.
    EXPECT_EQ(Count("M_MOSTEP", "MOID = 760001 AND ALTMOSTEPID IS NOT NULL"), "0\n");
}

} // namespace
