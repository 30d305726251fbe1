/*
 * Builds the starting point shared by the tests of an MO's change of process, and gives them calls
 * to make the change and read its result. SetUp registers the cleanups, lets the base fixture
 * store its rows, adds the second process, generates the MO's steps and notes in itsStepOf which
 * step belongs to which block. A test may then put a step in process with Start, call
 * ChangeProcessTo, and compare StepRows or EveryRow with what it expects. The helpers read and
 * write the tables by SQL, while the change itself goes through the loaded MO object.
 */
#include "ProcessChangeFixture.h"

namespace {

// The processes of GEAR that a test made, and the blocks of every process of
// GEAR (a test adds blocks to ROUTING too).
const std::string theOtherProcesses =
    "PROCESSID IN (SELECT PROCESSID FROM M_PROCESS WHERE ITEMID = 760001 AND PROCESSID <> 760001)";
const std::string theOtherBlocks = "OPERATIONBLOCKID IN (SELECT OPERATIONBLOCKID FROM M_OPERATIONBLOCK WHERE PROCESSID"
                                   " IN (SELECT PROCESSID FROM M_PROCESS WHERE ITEMID = 760001))";

} // namespace

void ProcessChangeOfMOTest::SetUp()
{
    // The MO goes back to ROUTING and the blocks let go of their indivisible groups, so that
    // neither still refers to rows that the removals below delete.
    RunAfterwards("UPDATE M_MO SET PROCESSID = 760001 WHERE ITEMID = 760001;"
                  "UPDATE M_OPERATIONBLOCK SET INDVISOPRBLKID = NULL WHERE " + theOtherProcesses);
    // The removals run from dependent rows to their parents: links, alternative items, lines and
    // block operations, then blocks, groups and processes. Several conditions find their rows
    // through M_BOMITEM, M_OPERATIONBLOCK or M_PROCESS, so they match only while those parent rows
    // still exist.
    RemoveAfterwards("M_OPRBLKSUCCPRED", "OPRBLKSUCCPREDID", theOtherProcesses);
    RemoveAfterwards("M_BOMALTITEM", "BOMALTITEMID",
                     "BOMITEMID IN (SELECT BOMITEMID FROM M_BOMITEM WHERE " + theOtherBlocks + ")");
    RemoveAfterwards("M_BOMITEM", "BOMITEMID", theOtherBlocks);
    RemoveAfterwards("M_OPRBLKOPR", "OPERATIONBLOCKID", theOtherBlocks);
    RemoveAfterwards("M_OPERATIONBLOCK", "OPERATIONBLOCKID", theOtherProcesses, true);
    RemoveAfterwards("M_INDVISOPRBLK", "INDVISOPRBLKID", theOtherProcesses);
    RemoveAfterwards("M_PROCESS", "PROCESSID", theOtherProcesses, true);
    GenerationTest::SetUp();
    // Every block of ROUTING in one step, without lots.
    Rows("UPDATE M_OPRBLKOPR SET OPERATIONID = 760001 WHERE OPERATIONBLOCKID IN (760002, 760003);"
         "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, MINIMUMQTY, MAXIMUMQTY,"
         " DEFAULTRANGE, ASPECTRATIO) VALUES (760003, 760001, 'ROUTING-2', 5, 1, 1, 0, 0, 100);"
         "INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (760003, 760003);"
         "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, INDVISOPRBLKID, CODE, MULTIPLIER,"
         " MULTIPLIERTYPE) VALUES (760031, 760003, NULL, 'A', 1, 0), (760032, 760003, NULL, 'B', 2, 0),"
         " (760036, 760003, NULL, 'F', 1, 0), (760034, 760003, 760003, 'D', 1, 0),"
         " (760035, 760003, 760003, 'E', 1, 0);"
         "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT)"
         " VALUES (760001, 760031, 1, 1, 0), (760001, 760032, 1, 1, 0), (760001, 760036, 1, 1, 0),"
         " (760001, 760034, 1, 1, 0), (760001, 760035, 1, 1, 0);"
         "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
         " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
         " (760031, 760001, 760002, 760031, 3, 100, 0, 0, 1, 0, 0),"
         " (760036, 760001, 760004, 760036, 1, 100, 0, 0, 1, 0, 0),"
         " (760034, 760001, 760005, 760034, 1, 100, 2, 0, 1, 0, 0),"
         " (760035, 760001, 760001, 760035, 1, 100, 1, 0, 1, 0, 0);"
         "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
         " (760031, 760003, 760031, 760032), (760032, 760003, 760032, 760036), (760033, 760003, 760036, 760034),"
         " (760034, 760003, 760034, 760035)");
    // Generation has to follow the change of operations above, because itsStepOf has room for one
    // step per block.
    ASSERT_EQ(Generate(), "");
    // The MO's row was written before its production, which counted it up.
    Rows("UPDATE M_MO SET TOTALQTY = 100, TOPROCESSQTY = 100 WHERE MOID = 760001");
    for (const std::string& theRow : Table("SELECT OPERATIONBLOCKID, MOSTEPID FROM M_MOSTEP WHERE MOID = 760001")) {
        const std::size_t theBar = theRow.find('|');
        // The step's ID stays text, since the tests join it into SQL and expected rows:
        // "760003|17" would give itsStepOf[760003] = "17".
        itsStepOf[std::stoi(theRow.substr(0, theBar))] = theRow.substr(theBar + 1);
    }
}

std::string ProcessChangeOfMOTest::ChangeProcessTo(std::int32_t prmProcessID)
{
    const MCEnvelope<BRMO> theMOE = LoadMO();
    theMOE->Record().ProcessID = ID(prmProcessID);
    return Save(*theMOE.GetPtr());
}

std::vector<std::string> ProcessChangeOfMOTest::StepRows(std::int32_t prmMOID)
{
    // The order by number makes a position in the result meaningful: index 2 is the third step. A
    // step that lost its block shows "-" as its block.
    return Table("SELECT MOSTEPID, OPERATIONBLOCKID, STEPNUMBER, MOSTEPSTATUS, PROCESSEDQTY, TOPROCESSQTY,"
                 " MULTIPLIER FROM M_MOSTEP WHERE MOID = " + std::to_string(prmMOID) + " ORDER BY STEPNUMBER");
}

std::string ProcessChangeOfMOTest::EveryRow()
{
    // Whole rows are read in the order of their IDs, so two calls give equal text exactly when no
    // column of these rows changed.
    return Rows("SELECT * FROM M_MO WHERE MOID = 760001")
           + Rows("SELECT * FROM M_MOSTEP WHERE MOID = 760001 ORDER BY MOSTEPID")
           + Rows("SELECT * FROM M_MOSTEPSUCCPRED WHERE MOID = 760001 ORDER BY MOSTEPSUCCPREDID")
           + Rows("SELECT * FROM M_INDVISMOSTEP WHERE MOID = 760001 ORDER BY INDVISMOSTEPID")
           + Rows("SELECT * FROM M_TRANSACTION WHERE MOID = 760001 ORDER BY TRANSACTIONID");
}

void ProcessChangeOfMOTest::Start(std::int32_t prmBlockID, std::int32_t prmMOID)
{
    // The quantities add up to the 100 of the MO. When B then gets multiplier 2, its 20 processed
    // stay and 100 * 2 - 20 = 180 are left.
    Rows("UPDATE M_MOSTEP SET MOSTEPSTATUS = 3, PROCESSEDQTY = 20, TOPROCESSQTY = 80 WHERE MOID = "
         + std::to_string(prmMOID) + " AND OPERATIONBLOCKID = " + std::to_string(prmBlockID)
         + "; UPDATE M_MO SET MOSTATUS = 4 WHERE MOID = " + std::to_string(prmMOID));
}
