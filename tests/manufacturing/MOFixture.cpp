/*
 * Writes a small plant straight into the database and registers the statements that remove it
 * again, then gives tests the means to add MOs, steps and links and to load them as objects. Rows
 * have fixed IDs from 760001 upwards, so the cleanup can find them by range, and what a test
 * creates is reached through its items. An MO has to be stored before its steps, because a step
 * takes its code and dates from the MO's row. The block links are kept in one list that serves
 * both the process and the steps, so the two graphs have the same shape.
 */
#include "MOFixture.h"

#include <string>

// Predecessor first. SetUp turns the pairs into links between blocks and StoreSteps into links
// between steps, so a change here alters both.
const std::vector<std::pair<std::int32_t, std::int32_t>> MOTest::BLOCK_LINKS = {{A, B}, {A, C}, {B, D}, {C, D}, {D, E}};

namespace {

std::string Text(std::int32_t prmValue)
{
    return std::to_string(prmValue);
}

// The rows that name the fixture's items, processes and MOs, whoever wrote them.
const std::string theItems = "ITEMID BETWEEN 760001 AND 760005";
// These conditions are nested subselects that the database evaluates when the cleanup runs, so
// they also find rows made after SetUp. They depend on M_MO rows still being there: once the MOs
// are gone, they match no step. Each string uses the ones above it, so their order of definition
// matters.
const std::string theMOs = "MOID IN (SELECT MOID FROM M_MO WHERE " + theItems + ")";
const std::string theSteps = "MOSTEPID IN (SELECT MOSTEPID FROM M_MOSTEP WHERE " + theMOs + ")";
// A transaction counts as the fixture's if it names one of the MOs, items or steps, since any one
// of the three references may be the only one set.
const std::string theTransactions = "TRANSACTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE " + theMOs
                                    + " OR " + theItems + " OR " + theSteps + ")";

} // namespace

void MOTest::SetUp()
{
    // Steps point to their indivisible set, so the reference is cleared to let the set rows be
    // deleted.
    RunAfterwards("UPDATE M_MOSTEP SET INDVISMOSTEPID = NULL WHERE " + theMOs);
    // An allocation ties a production to a consumption, and either side alone is enough to select
    // it.
    RemoveAfterwards("M_FIRMALLOCATION", "FIRMALLOCID",
                     "PRODUCTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE " + theMOs + " OR " + theItems
                         + ") OR CONSUMPTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE " + theMOs + " OR "
                         + theItems + ")");
    RemoveAfterwards("M_TRANSACTION", "TRANSACTIONID", theTransactions, true);
    RemoveAfterwards("M_MOSTEPSUCCPRED", "MOSTEPSUCCPREDID",
                     theMOs + " OR MOSTEPPREDID IN (SELECT MOSTEPID FROM M_MOSTEP WHERE " + theMOs
                         + ") OR MOSTEPSUCCID IN (SELECT MOSTEPID FROM M_MOSTEP WHERE " + theMOs + ")");
    RemoveAfterwards("M_MOSTEP", "MOSTEPID", theMOs, true);
    RemoveAfterwards("M_INDVISMOSTEP", "INDVISMOSTEPID", theMOs);
    RemoveAfterwards("M_MO", "MOID", theItems, true);
    RemoveAfterwards("M_OPRBLKSUCCPRED", "OPRBLKSUCCPREDID", "PROCESSID = 760001");
    // Block 760019 belongs to the HUB process and lies outside the range of the ROUTING blocks, so
    // it is named separately.
    RemoveAfterwards("M_OPRBLKOPR", "OPERATIONBLOCKID", "OPERATIONBLOCKID BETWEEN 760001 AND 760005 OR OPERATIONBLOCKID = 760019");
    RunAfterwards("UPDATE M_OPERATIONBLOCK SET INDVISOPRBLKID = NULL WHERE PROCESSID = 760001");
    RemoveAfterwards("M_BOMITEM", "BOMITEMID", "OPERATIONBLOCKID BETWEEN 760001 AND 760005 OR " + theItems);
    RemoveAfterwards("M_OPERATIONBLOCK", "OPERATIONBLOCKID", "PROCESSID IN (760001, 760009)", true);
    RemoveAfterwards("M_INDVISOPRBLK", "INDVISOPRBLKID", "PROCESSID = 760001");
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID BETWEEN 760001 AND 760003", true);
    // Items and processes refer to each other. Clearing the item's side breaks the circle, so that
    // the processes can be removed before the items.
    RunAfterwards("UPDATE M_ITEM SET PROCESSID = NULL WHERE " + theItems);
    RemoveAfterwards("M_PROCESS", "PROCESSID", "PROCESSID IN (760001, 760009)", true);
    RemoveAfterwards("M_ITEM", "ITEMID", theItems, true);
    RemoveAfterwards("M_UOM", "UOMID", "UOMID = 760001");
    RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID = 760001");
    RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID = 760001");
    // Rows are inserted after those they refer to. HUB first goes in without a process, since its
    // process needs the item to exist, and gets it by an update once both rows are there. The
    // values set the blocks apart: C has multiplier 4, LOTS has 3 lots and LOT_SIZE has lots of
    // 40.
    Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (760001, 'COUNT');"
         "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (760001, 760001, 'PIECES', 1);"
         "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (760001, 760001, 'PC', 1);"
         "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (760001, 760001, 'GEAR', 0),"
         " (760002, 760001, 'STEEL', 1), (760003, 760001, 'OIL', 1), (760004, 760001, 'PAINT', 1),"
         " (760005, 760001, 'HUB', 0);"
         "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY, DEFAULTRANGE,"
         " ASPECTRATIO) VALUES (760001, 760001, 'ROUTING', 5, 1, 1, 0, 0, 100),"
         " (760009, 760005, 'HUB-MADE', 1, 1, 1, 0, 0, 100);"
         "UPDATE M_ITEM SET PROCESSID = 760009 WHERE ITEMID = 760005;"
         "INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (760001, 760001);"
         "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, INDVISOPRBLKID, CODE, MULTIPLIER, MULTIPLIERTYPE)"
         " VALUES (760001, 760001, NULL, 'A', 1, 0), (760002, 760001, NULL, 'B', 1, 0),"
         " (760003, 760001, NULL, 'C', 4, 0), (760004, 760001, 760001, 'D', 1, 0),"
         " (760005, 760001, 760001, 'E', 1, 0), (760019, 760009, NULL, 'H', 1, 0);"
         "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
         " (760001, 'STANDARD', 0, 1, 0, 1), (760002, 'LOTS', 0, 3, 0, 1), (760003, 'LOT_SIZE', 0, 1, 40, 1);"
         "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT) VALUES"
         " (760001, 760001, 1, 1, 0), (760002, 760002, 1, 1, 0), (760003, 760003, 1, 1, 0), (760001, 760004, 1, 1, 0),"
         " (760001, 760005, 1, 1, 0), (760001, 760019, 1, 1, 0);"
         "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
         " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
         " (760001, 760001, 760002, 760001, 2, 100, 0, 0, 1, 0, 0),"
         " (760002, 760001, 760003, 760002, 6, 100, 0, 1, 1, 0, 0),"
         " (760003, 760001, 760004, 760003, 0.5, 100, 0, 2, 1, 0, 0),"
         " (760004, 760001, 760005, 760004, 1, 100, 2, 0, 1, 0, 0),"
         " (760005, 760001, 760001, 760005, 1, 100, 1, 0, 1, 0, 0),"
         " (760019, 760001, 760005, 760019, 1, 100, 1, 0, 1, 0, 0)");
    // The five links get the IDs 760001 to 760005 in list order.
    std::int32_t theLinkID = 760001;
    for (const auto& [thePred, theSucc] : BLOCK_LINKS)
        Rows("INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES ("
             + Text(theLinkID++) + ", 760001, " + Text(thePred) + ", " + Text(theSucc) + ")");
    // The base set-up comes last, so whatever it reads already finds the plant. The calls above
    // must therefore work without anything it prepares.
    SessionTest::SetUp();
}

void MOTest::StoreMO(std::int32_t prmMOID, double prmQty, const std::string& prmCode)
{
    // The quantity goes into both TOPROCESSQTY and TOTALQTY, with nothing processed or in process.
    // std::to_string writes six decimals, so 100.0 becomes 100.000000 and finer fractions are
    // rounded.
    Rows("INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, INPROCESSQTY, TOTALQTY,"
         " MULQTYUOM, MOSTATUS, PRIORITY, CREATEDBYRCM, MODIFIABLEBYRCM, MINLEVELRELATEDQTY, MODIFICATIONDATE,"
         " STATUSDATE) VALUES ("
         + Text(prmMOID) + ", 760001, 760001, 760001, '" + prmCode + "', " + std::to_string(prmQty) + ", 0, 0, "
         + std::to_string(prmQty) + ", 1, 0, 0, 0, 0, 0, '2026-01-05 08:00:00', '2030-01-07 08:00:00')");
}

std::int32_t MOTest::StepID(std::int32_t prmMOID, std::int32_t prmBlockID)
{
    // Block 760004 of MO 760002 gives 760000 + 2 * 100 + 4 = 760204. Block offsets must stay below
    // 100, or the steps of one MO would run into those of the next. SetID passes offset 0, so
    // 760100 is free for the set of MO 760001.
    return 760000 + (prmMOID - 760000) * 100 + (prmBlockID - 760000);
}

void MOTest::StoreSteps(std::int32_t prmMOID, double prmQty)
{
    // The set row is written before the steps, because the update below makes two of them refer to
    // it.
    Rows("INSERT INTO M_INDVISMOSTEP (INDVISMOSTEPID, MOID) VALUES (" + Text(SetID(prmMOID)) + ", "
         + Text(prmMOID) + ")");
    std::int32_t theNumber = 10;
    for (const std::int32_t theBlock : {A, B, C, D, E}) {
        StoreStep(StepID(prmMOID, theBlock), prmMOID, theBlock, theNumber, 0, prmQty);
        theNumber += 10;
    }
    // StoreStep leaves the set reference empty, so D and E join their set only after all steps
    // exist.
    Rows("UPDATE M_MOSTEP SET INDVISMOSTEPID = " + Text(SetID(prmMOID)) + " WHERE MOSTEPID IN ("
         + Text(StepID(prmMOID, D)) + ", " + Text(StepID(prmMOID, E)) + ")");
    for (const auto& [thePred, theSucc] : BLOCK_LINKS)
        StoreStepLink(prmMOID, StepID(prmMOID, thePred), StepID(prmMOID, theSucc));
}

void MOTest::StoreStep(std::int32_t prmStepID, std::int32_t prmMOID, std::int32_t prmBlockID,
                       std::int32_t prmStepNumber, std::int32_t prmStatus, double prmQty)
{
    // Operation and multiplier repeat what SetUp stores for the block, so a change to the plant's
    // rows has to be made here too. The multiplier does not alter the quantities: step C of an MO
    // of 100 also gets 100.
    const std::string theOperation = prmBlockID == B ? "760002" : prmBlockID == C ? "760003" : "760001";
    const std::string theMultiplier = prmBlockID == C ? "4" : "1";
    const std::string theQty = std::to_string(prmQty);
    // Selecting from M_MO supplies the code and the dates. If the MO is not stored, the select
    // yields nothing and no step is written.
    Rows("INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, DESCRIPTION, MULTIPLIER,"
         " MULTIPLIERTYPE, TOTALQTY, TOPROCESSQTY, PROCESSEDQTY, REJECTEDQTY, FORECASTEDREJECT, MOSTEPSTATUS,"
         " STEPNUMBER, MOCODE, SPECIFICOPR, GROUPSEQNUMBER, INPROCESSBATCHQTY, MODIFICATIONDATE, STATUSDATE)"
         " SELECT " + Text(prmStepID) + ", MOID, " + Text(prmBlockID) + ", " + theOperation + ", NULL, "
         + theMultiplier + ", 0, " + theQty + ", " + theQty + ", 0, 0, 0, " + Text(prmStatus) + ", "
         + Text(prmStepNumber) + ", CODE, 0, 0, 0, MODIFICATIONDATE, STATUSDATE FROM M_MO WHERE MOID = "
         + Text(prmMOID));
}

void MOTest::StoreStepLink(std::int32_t prmMOID, std::int32_t prmPredID, std::int32_t prmSuccID)
{
    // The counter belongs to the test object, and GoogleTest makes a new one for each test, so
    // link IDs start at 760001 every time. The successor column comes first here, unlike in the
    // parameters.
    Rows("INSERT INTO M_MOSTEPSUCCPRED (MOSTEPSUCCPREDID, MOSTEPSUCCID, MOSTEPPREDID, MOID) VALUES ("
         + Text(itsNextLinkID++) + ", " + Text(prmSuccID) + ", " + Text(prmPredID) + ", " + Text(prmMOID) + ")");
}

MCEnvelope<BRMO> MOTest::LoadMO(std::int32_t prmMOID)
{
    const MCEnvelope<BRMO> theMOE = BRMO::GetByID(ID(prmMOID), Session());
    // A missing row is reported but does not end the test, and the null envelope is still returned
    // to the caller.
    EXPECT_FALSE(theMOE.IsNull()) << prmMOID;
    return theMOE;
}

MCEnvelope<BRMOStep> MOTest::LoadStep(std::int32_t prmStepID)
{
    const MCEnvelope<BRMOStep> theStepE = BRMOStep::GetByID(ID(prmStepID), Session());
    // As in LoadMO, a missing step fails the test and comes back as a null envelope.
    EXPECT_FALSE(theStepE.IsNull()) << prmStepID;
    return theStepE;
}
