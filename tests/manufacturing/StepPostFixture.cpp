/*
 * Stores the MO, its steps, two resources and three empty step groups that the step post tests
 * work on, and reads single rows back from the database. The readers query the tables, so they
 * show what a save wrote and not what the record in memory holds. NewStep gives an unsaved record
 * that a test changes and then saves.
 */
#include "StepPostFixture.h"

#include <cstdio>
#include <string>

void StepPostTest::SetUp()
{
    // The steps must let go of their groups before the groups' rows can be removed.
    RunAfterwards("UPDATE M_MOSTEP SET MOSTEPGROUPID = NULL WHERE MOID = 760001");
    RemoveAfterwards("M_MOSTEPGROUP", "MOSTEPGROUPID", "MOSTEPGROUPID IN (760001, 760002, 760003)");
    RemoveAfterwards("M_RESOURCE", "RESOURCEID", "RESOURCEID IN (760001, 760002)", true);
    MONavigationTest::SetUp();
    StoreMO();
    StoreSteps();
    Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (760001, 'PRESS', 0), (760002, 'WORKER', 1);"
         "INSERT INTO M_MOSTEPGROUP (MOSTEPGROUPID, CODE, MOSTEPGROUPTYPE, INDIVISIBLE, EXCLUSIVEGROUP) VALUES"
         " (760001, 'SEQUENCE', 1, 0, 0), (760002, 'BATCH', 2, 0, 0), (760003, 'OTHER', 1, 0, 0)");
}

std::string StepPostTest::StepRow(std::int32_t prmStepID, const std::string& prmColumns)
{
    return Rows("SELECT " + prmColumns + " FROM M_MOSTEP WHERE MOSTEPID = " + Text(prmStepID));
}

std::string StepPostTest::MORow(const std::string& prmColumns)
{
    return Rows("SELECT " + prmColumns + " FROM M_MO WHERE MOID = 760001");
}

double StepPostTest::StepQty(std::int32_t prmStepID, const std::string& prmColumn)
{
    // stod stops at the newline that ends a row, and throws when the text holds no number.
    return std::stod(StepRow(prmStepID, prmColumn));
}

double StepPostTest::MOQty(const std::string& prmColumn)
{
    return std::stod(MORow(prmColumn));
}

MCEnvelope<BRMOStep> StepPostTest::NewStep(std::int32_t prmStepNumber)
{
    const MCEnvelope<BRMOStep> theStepE(BRMOStep::Create(Session()));
    BRMOStepStruct& theStep = theStepE->Record();
    theStep.MOID = ID(MO);
    theStep.OperationBlockID = ID(B);
    theStep.OperationID = ID(LOTS);
    theStep.Multiplier = 1.0;
    theStep.TotalQty = 10.0;
    theStep.ToProcessQty = 10.0;
    theStep.MOStepStatus = 0;
    theStep.StepNumber = prmStepNumber;
    std::snprintf(theStep.MOCode, sizeof(theStep.MOCode), "%s", "MO-1");
    return theStepE;
}
