/*
 * Prepares an empty MO object in memory and builds lists of steps and links for it without posting
 * them, so tests can choose any blocks, numbers and order. System parameters that a test changes
 * are remembered at their first change and put back in TearDown. An alternative route, in
 * contrast, is written as rows and needs the MO and its steps to be stored first.
 */
#include "MONavigationFixture.h"

#include "SQLSysParam.h"

void MONavigationTest::SetUp()
{
    // The base set-up runs first, since creating the MO needs the session.
    MOTest::SetUp();
    itsMOE = MCEnvelope<BRMO>(BRMO::Create(Session()));
    SetSysParam(SysParamNumber("MOD_StepIncrement"), 10);
}

void MONavigationTest::TearDown()
{
    // The MO is let go before the base class tears down what it was created with.
    itsMOE = MCEnvelope<BRMO>();
    for (const auto& [theNumber, theValue] : itsFormerParams)
        SetSysParamInt(theNumber, theValue);
    Session()->Commit();
    MOTest::TearDown();
}

void MONavigationTest::SetSysParam(int prmNumber, int prmValue)
{
    // The former value must be read before the new one is set. try_emplace keeps the first entry,
    // so changing a parameter from 1 to 10 and then to 5 still restores 1.
    itsFormerParams.try_emplace(prmNumber, GetSysParamInt(prmNumber));
    SetSysParamInt(prmNumber, prmValue);
    Session()->Commit();
}

MCEnvelope<BRMOStep> MONavigationTest::Step(std::int32_t prmBlockID, std::int32_t prmNumber)
{
    const MCEnvelope<BRMOStep> theStepE(BRMOStep::Create(Session()));
    theStepE->Record().OperationBlockID = prmBlockID;
    theStepE->Record().StepNumber = prmNumber;
    return theStepE;
}

BRMO::StepList MONavigationTest::Steps(const std::vector<std::pair<std::int32_t, std::int32_t>>& prmBlocksAndNumbers)
{
    BRMO::StepList theSteps;
    // The order given is kept and nothing is sorted, so a list may be deliberately out of number
    // order.
    for (const auto& [theBlockID, theNumber] : prmBlocksAndNumbers)
        theSteps.push_back(Step(theBlockID, theNumber));
    return theSteps;
}

BRMO::LinkList MONavigationTest::Links(const std::vector<std::pair<std::int32_t, std::int32_t>>& prmPredsAndSuccs)
{
    BRMO::LinkList theLinks;
    for (const auto& [thePred, theSucc] : prmPredsAndSuccs) {
        const MCEnvelope<BROprBlkSuccPred> theLinkE(BROprBlkSuccPred::Create(Session()));
        SQLNullableLong thePredID(thePred);
        SQLNullableLong theSuccID(theSucc);
        EXPECT_TRUE(theLinkE->SetBRFieldValue("OprBlkPredID", &thePredID));
        EXPECT_TRUE(theLinkE->SetBRFieldValue("OprBlkSuccID", &theSuccID));
        theLinks.push_back(theLinkE);
    }
    return theLinks;
}

std::vector<std::int32_t> MONavigationTest::Numbers(const BRMO::StepList& prmSteps)
{
    std::vector<std::int32_t> theNumbers;
    for (const MCEnvelope<BRMOStep>& theStepE : prmSteps)
        theNumbers.push_back(theStepE->Record().StepNumber);
    return theNumbers;
}

void MONavigationTest::StoreAltRoute(double prmAltToProcessQty)
{
    // A post of the MO may have given the alternative steps transactions.
    RunAfterwards("DELETE FROM M_ALTTRANSACTION WHERE MOID = 760001;"
                  "UPDATE M_MOSTEP SET ALTMOSTEPID = NULL WHERE MOID = 760001;"
                  "DELETE FROM M_ALTMOSTEP WHERE ALTMOSTEPID = 760001;"
                  "DELETE FROM M_ALTMOSTEPROUTE WHERE ALTMOSTEPROUTEID = 760001;"
                  "DELETE FROM M_ALTMOSTEPGROUP WHERE ALTMOSTEPGROUPID = 760001");
    const std::string theQty = std::to_string(prmAltToProcessQty);
    // Group, route and step are inserted in the order in which they refer to each other. The
    // update then ties the alternative to 760104, step D of the first MO, and changes nothing if
    // StoreSteps has not run.
    Rows("INSERT INTO M_ALTMOSTEPGROUP (ALTMOSTEPGROUPID, MOID, ALTMOSTYPE) VALUES (760001, 760001, 0);"
         "INSERT INTO M_ALTMOSTEPROUTE (ALTMOSTEPROUTEID, ALTMOSTEPGROUPID, ACTIVEROUTE) VALUES (760001, 760001, 1);"
         "INSERT INTO M_ALTMOSTEP (ALTMOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, ALTMOSTEPROUTEID, DESCRIPTION,"
         " MULTIPLIER, MULTIPLIERTYPE, TOTALQTY, TOPROCESSQTY, STEPNUMBER, MOCODE) VALUES (760001, 760001, 760004,"
         " 760001, 760001, 'D ALT', 1, 0, " + theQty + ", " + theQty + ", 40, 'MO-1');"
         "UPDATE M_MOSTEP SET ALTMOSTEPID = 760001 WHERE MOSTEPID = 760104");
    Session()->Commit();
}
