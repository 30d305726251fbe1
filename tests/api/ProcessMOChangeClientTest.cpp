// A process that MOs use, changed through the exports as the C client
// (client/ProcessClient.c) changes it: blocks added, removed and changed and
// BOM lines changed by nested vector steps, saved with the options that say
// which MOs follow the change and whether the previous version is kept. The
// MOs that follow are rebuilt from the changed routing, the others move to
// the kept previous version; a refused change, under either client context,
// leaves every row as it was. A client's change of an MO's process rebuilds
// the MO the same way.
#include "ApiTestSession.h"
#include "MOClient.h"
#include "ProcessClient.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The frame PMFRAME made by the process PMFRAME-P: CUT cuts 2 kg of tube,
// WELD welds, PAINT sprays 0.5 kg of paint and makes the frame. PMFRAME-Q
// makes it too, grinding instead of welding.
constexpr std::int32_t PM_PROCESS = 900801;
const std::string kOtherProcess = "ProcessID=900802";

constexpr const char* PM_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (900801, 'PMCOUNT'), (900802, 'PMMASS');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (900801, 900801, 'PMUNITS', 1),"
    " (900802, 900802, 'PMMETRIC', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (900801, 900801, 'PMPC', 1),"
    " (900802, 900802, 'PMKG', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (900801, 900801, 'PMFRAME', 0),"
    " (900802, 900802, 'PMTUBE', 1), (900803, 900802, 'PMPAINT', 1), (900804, 900802, 'PMWAX', 1);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, STDRATEQTY, STDRATEDURATION, NUMBEROFLOTS, QTYEACHLOT,"
    " CAPACITYUSED) VALUES (900801, 'PMCUT', 0, 10, 3600, 1, 0, 1), (900802, 'PMWELD', 0, 10, 3600, 1, 0, 1),"
    " (900803, 'PMSPRAY', 0, 10, 3600, 1, 0, 1), (900804, 'PMGRIND', 0, 10, 3600, 1, 0, 1);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY,"
    " ASPECTRATIO) VALUES (900801, 900801, 'PMFRAME-P', 3, 1, 0, 1, 0, 100),"
    " (900802, 900801, 'PMFRAME-Q', 3, 1, 0, 1, 0, 100);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE, DUPLICATEOPR) VALUES"
    " (900801, 900801, 'CUT', 1, 0, 0), (900802, 900801, 'WELD', 1, 0, 0), (900803, 900801, 'PAINT', 1, 0, 0),"
    " (900804, 900802, 'CUT', 1, 0, 0), (900805, 900802, 'GRIND', 1, 0, 0), (900806, 900802, 'PAINT', 1, 0, 0);"
    "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT) VALUES"
    " (900801, 900801, 1, 1, 0), (900802, 900802, 1, 1, 0), (900803, 900803, 1, 1, 0),"
    " (900801, 900804, 1, 1, 0), (900804, 900805, 1, 1, 0), (900803, 900806, 1, 1, 0);"
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
    " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
    " (900801, 900802, 900802, 900801, 2, 100, 0, 0, 1, 0, 0), (900802, 900802, 900803, 900803, 0.5, 100, 0, 0, 1, 0, 0),"
    " (900803, 900801, 900801, 900803, 1, 100, 1, 2, 1, 0, 0), (900804, 900802, 900802, 900804, 2, 100, 0, 0, 1, 0, 0),"
    " (900805, 900801, 900801, 900806, 1, 100, 1, 2, 1, 0, 0);"
    "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
    " (900801, 900801, 900801, 900802), (900802, 900801, 900802, 900803), (900803, 900802, 900804, 900805),"
    " (900804, 900802, 900805, 900806);";

constexpr const char* PM_MOS = "(SELECT MOID FROM M_MO WHERE ITEMID = 900801)";
constexpr const char* PM_PROCESSES = "(SELECT PROCESSID FROM M_PROCESS WHERE ITEMID = 900801)";
constexpr const char* PM_BLOCKS = "(SELECT OPERATIONBLOCKID FROM M_OPERATIONBLOCK WHERE PROCESSID IN"
                                  " (SELECT PROCESSID FROM M_PROCESS WHERE ITEMID = 900801))";

const std::string PM_CLEAN_UP =
    std::string("DELETE FROM M_TRANSACTION WHERE ITEMID BETWEEN 900801 AND 900804;"
                "DELETE FROM M_QUALTEAMLIST WHERE QUALIFIEDTEAMID = 900801;"
                "DELETE FROM M_QUALIFIEDTEAM WHERE QUALIFIEDTEAMID = 900801;"
                "DELETE FROM M_MOSTEPSUCCPRED WHERE MOID IN ")
    + PM_MOS + ";DELETE FROM M_ALTMOSTEP WHERE MOID IN " + PM_MOS + ";UPDATE M_MOSTEP SET INDVISMOSTEPID = NULL"
    + " WHERE MOID IN " + PM_MOS + ";DELETE FROM M_MOSTEP WHERE MOID IN " + PM_MOS
    + ";DELETE FROM M_INDVISMOSTEP WHERE MOID IN " + PM_MOS + ";DELETE FROM M_MO WHERE ITEMID = 900801;"
    + "DELETE FROM M_OPRBLKSUCCPRED WHERE PROCESSID IN " + PM_PROCESSES + ";DELETE FROM M_BOMITEM WHERE"
    + " OPERATIONBLOCKID IN " + PM_BLOCKS + ";DELETE FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID IN " + PM_BLOCKS
    + ";DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID IN " + PM_PROCESSES
    + ";UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = 900801; DELETE FROM M_PROCESS WHERE ITEMID = 900801;"
      "DELETE FROM M_OPERATION WHERE OPERATIONID BETWEEN 900801 AND 900804 OR CODE LIKE 'PMFRAME-%';"
      "DELETE FROM M_ITEM WHERE ITEMID BETWEEN 900801 AND 900804; DELETE FROM M_UOM WHERE UOMID IN (900801, 900802);"
      "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID IN (900801, 900802);"
      "DELETE FROM M_UOMCLASS WHERE UOMCLASSID IN (900801, 900802);";

// The change: CUT doubles, WELD goes, GRIND waxes the frame between CUT and
// PAINT, and PAINT takes more paint.
const std::vector<ProcessClientStep> kChange = {
    {0, "OperationBlockList", nullptr, "Code=CUT|Multiplier=2"},
    {0, "OperationBlockList", "-", "Code=WELD"},
    {0, "OperationBlockList", "OperationBlock", "Code=GRIND|Multiplier=1|MultiplierType=0"},
    {3, "OBOperationList", "OprBlkOpr", "OperationID=900804|Priority=1"},
    {3, "BOMItemList", "BOMItem", "ItemID=900804|UOMID=900802|Qty=0.1|PctRequired=100|BOMItemType=0"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=900801|SuccID=#3"},
    {0, "OBPredSuccList", "OprBlkSuccPred", "PredID=#3|SuccID=900803"},
    {0, "OperationBlockList", nullptr, "Code=PAINT"},
    {8, "BOMItemList", nullptr, "ItemID=900803|Qty=0.8"},
};

// Quantities in thousandths, as whole numbers: every database prints them alike.
constexpr const char* kProcessRows =
    "SELECT p.CODE, b.CODE, CAST(ROUND(b.MULTIPLIER * 1000) AS INTEGER), COALESCE(i.CODE, '-'),"
    " COALESCE(CAST(ROUND(l.QTY * 1000) AS INTEGER), 0) FROM M_PROCESS p JOIN M_OPERATIONBLOCK b"
    " ON b.PROCESSID = p.PROCESSID LEFT JOIN M_BOMITEM l ON l.OPERATIONBLOCKID = b.OPERATIONBLOCKID"
    " LEFT JOIN M_ITEM i ON i.ITEMID = l.ITEMID WHERE p.ITEMID = 900801 ORDER BY 1, 2, 4;";
constexpr const char* kProcessLinks =
    "SELECT p.CODE, b.CODE, s.CODE FROM M_OPRBLKSUCCPRED l JOIN M_PROCESS p ON p.PROCESSID = l.PROCESSID"
    " JOIN M_OPERATIONBLOCK b ON b.OPERATIONBLOCKID = l.OPRBLKPREDID JOIN M_OPERATIONBLOCK s"
    " ON s.OPERATIONBLOCKID = l.OPRBLKSUCCID WHERE p.ITEMID = 900801 ORDER BY 1, 2;";
constexpr const char* kMOProcesses =
    "SELECT m.CODE, p.CODE FROM M_MO m JOIN M_PROCESS p ON p.PROCESSID = m.PROCESSID WHERE m.ITEMID = 900801"
    " ORDER BY 1;";
// Each step: its MO, number, block and the block's process, status, processed
// and to-process quantities, and its ID (last, told apart by the test).
constexpr const char* kSteps =
    "SELECT m.CODE, s.STEPNUMBER, COALESCE(b.CODE, '-'), COALESCE(p.CODE, '-'), s.MOSTEPSTATUS,"
    " CAST(ROUND(s.PROCESSEDQTY * 1000) AS INTEGER), CAST(ROUND(s.TOPROCESSQTY * 1000) AS INTEGER), s.MOSTEPID"
    " FROM M_MOSTEP s JOIN M_MO m ON m.MOID = s.MOID LEFT JOIN M_OPERATIONBLOCK b"
    " ON b.OPERATIONBLOCKID = s.OPERATIONBLOCKID LEFT JOIN M_PROCESS p ON p.PROCESSID = b.PROCESSID"
    " WHERE m.ITEMID = 900801 ORDER BY 1, 2, 3;";
constexpr const char* kStepLinks =
    "SELECT m.CODE, p.STEPNUMBER, s.STEPNUMBER FROM M_MOSTEPSUCCPRED l JOIN M_MO m ON m.MOID = l.MOID"
    " JOIN M_MOSTEP p ON p.MOSTEPID = l.MOSTEPPREDID JOIN M_MOSTEP s ON s.MOSTEPID = l.MOSTEPSUCCID"
    " WHERE m.ITEMID = 900801 ORDER BY 1, 2, 3;";
constexpr const char* kMaterial =
    "SELECT m.CODE, s.STEPNUMBER, i.CODE, t.TRANSACTIONTYPE, CAST(ROUND(t.QTY * 1000) AS INTEGER) FROM M_TRANSACTION t"
    " JOIN M_MO m ON m.MOID = t.MOID JOIN M_MOSTEP s ON s.MOSTEPID = t.MOSTEPID JOIN M_ITEM i ON i.ITEMID = t.ITEMID"
    " WHERE m.ITEMID = 900801 ORDER BY 1, 2, 3, 4;";

// The query of rows of MOs narrowed to the MO's.
std::string OfMO(const char* prmQueryP, const std::string& prmMO)
{
    std::string theQuery(prmQueryP);
    return theQuery.insert(theQuery.find("ORDER BY"), "AND m.CODE = '" + prmMO + "' ");
}

class ProcessMOChangeClientTest : public ClientScenarioTest {
protected:
    ProcessMOChangeClientTest() : ClientScenarioTest(PM_ROWS, PM_CLEAN_UP.c_str()) {}

    // The notes of the copies go after the processes that name them.
    void TearDown() override
    {
        std::string theNotes = "0";
        std::istringstream theNoteIDs(Query("SELECT NOTEID FROM M_PROCESS WHERE ITEMID = 900801 AND NOTEID IS NOT NULL;"));
        for (std::string theNoteID; std::getline(theNoteIDs, theNoteID);)
            theNotes += theNoteID.empty() ? "" : ", " + theNoteID;
        ClientScenarioTest::TearDown();
        Query("DELETE FROM M_NOTE WHERE NOTEID IN (" + theNotes + ");");
    }

    // PMMO-1 (10 frames due 10 June) and PMMO-2 (20 due 20 June) not
    // started; PMMO-3 (30 due 15 June) in process, 12 cut and 5 welded,
    // none painted yet.
    void MakeMOs()
    {
        const ApiClientLogin theLogin = Login();
        const char* const theMOs[] = {
            "Code=PMMO-1|ProcessID=900801|ItemID=900801|ToProcessQty=10|PlannedEndDate=10/06/2026 14:00:00",
            "Code=PMMO-2|ProcessID=900801|ItemID=900801|ToProcessQty=20|PlannedEndDate=20/06/2026 14:00:00",
            "Code=PMMO-3|ProcessID=900801|ItemID=900801|ToProcessQty=30|PlannedEndDate=15/06/2026 14:00:00",
        };
        for (const char* theFieldsP : theMOs) {
            std::int32_t theID = 0;
            ASSERT_EQ(MOClientCreate(&theLogin, theFieldsP, &theID, Report(), ReportSize()), 0) << Report();
        }
        const std::string theInProcess = "(SELECT MOID FROM M_MO WHERE CODE = 'PMMO-3')";
        Query("UPDATE M_MO SET MOSTATUS = 4 WHERE MOID IN " + theInProcess
              + ";UPDATE M_MOSTEP SET MOSTEPSTATUS = 3, PROCESSEDQTY = 12 WHERE OPERATIONBLOCKID = 900801 AND MOID IN "
              + theInProcess + ";UPDATE M_MOSTEP SET MOSTEPSTATUS = 3, PROCESSEDQTY = 5 WHERE OPERATIONBLOCKID = 900802"
              + " AND MOID IN " + theInProcess + ";");
        itsStepIDs = StepIDs();
    }

    std::set<std::string> StepIDs()
    {
        std::set<std::string> theIDs;
        std::istringstream theRows(Query(std::string("SELECT MOSTEPID FROM M_MOSTEP WHERE MOID IN ") + PM_MOS + ";"));
        for (std::string theID; std::getline(theRows, theID);)
            theIDs.insert(theID);
        return theIDs;
    }

    // The steps as kSteps reads them, each ID "kept" when the step was there
    // before the change, else "new".
    std::string Steps()
    {
        std::istringstream theRows(Query(kSteps));
        std::string theSteps;
        for (std::string theRow; std::getline(theRows, theRow);) {
            const std::size_t theBar = theRow.rfind('|');
            theSteps += theRow.substr(0, theBar + 1)
                        + (itsStepIDs.count(theRow.substr(theBar + 1)) != 0 ? "kept" : "new") + "\n";
        }
        return theSteps;
    }

    // Every row the change may write, as stored.
    std::string AllRows()
    {
        return Query(std::string("SELECT CODE, VALIDATED, OPRCOUNT FROM M_PROCESS WHERE ITEMID = 900801 ORDER BY 1;")
                     + kProcessRows + kProcessLinks + kMOProcesses + kSteps + kStepLinks + kMaterial
                     + "SELECT m.CODE, m.MOSTATUS, m.PLANNEDSTARTDATE, m.SCHSTARTDATE, m.SCHENDDATE FROM M_MO m"
                       " WHERE m.ITEMID = 900801 ORDER BY 1;"
                       "SELECT COUNT(*) FROM M_OPERATION; SELECT COUNT(*) FROM M_ALTMOSTEP;");
    }

    std::set<std::string> itsStepIDs;
};

// The options of a change that passes, and what it leaves: the processes
// with their blocks and lines, and the steps of the MOs.
struct AppliedChange {
    const char* itsName;
    const char* itsOptions;
    const char* itsProcesses;
    const char* itsMOProcesses;
    const char* itsSteps;
};

void PrintTo(const AppliedChange& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// The changed routing as it is stored under the code.
std::string ChangedRouting(const std::string& prmCode)
{
    return prmCode + "|CUT|2000|PMTUBE|2000\n" + prmCode + "|GRIND|1000|PMWAX|100\n" + prmCode
           + "|PAINT|1000|PMFRAME|1000\n" + prmCode + "|PAINT|1000|PMPAINT|800\n";
}

// The routing as it was, under the code.
std::string PreviousRouting(const std::string& prmCode)
{
    return prmCode + "|CUT|1000|PMTUBE|2000\n" + prmCode + "|PAINT|1000|PMFRAME|1000\n" + prmCode
           + "|PAINT|1000|PMPAINT|500\n" + prmCode + "|WELD|1000|-|0\n";
}

const std::string kOtherRouting = "PMFRAME-Q|CUT|1000|PMTUBE|2000\nPMFRAME-Q|GRIND|1000|-|0\n"
                                  "PMFRAME-Q|PAINT|1000|PMFRAME|1000\n";

// An MO rebuilt from the changed routing: CUT and PAINT keep their steps,
// GRIND gets a new one between them, WELD's step not started is gone.
std::string Rebuilt(const std::string& prmMO, const std::string& prmProcess, const std::string& prmQty,
                    const std::string& prmCutQty)
{
    return prmMO + "|10|CUT|" + prmProcess + "|0|0|" + prmCutQty + "|kept\n" + prmMO + "|20|GRIND|" + prmProcess
           + "|0|0|" + prmQty + "|new\n" + prmMO + "|30|PAINT|" + prmProcess + "|0|0|" + prmQty + "|kept\n";
}

// An MO as it was made, its steps on the blocks of the process of the code.
std::string AsMade(const std::string& prmMO, const std::string& prmProcess, const std::string& prmQty)
{
    return prmMO + "|10|CUT|" + prmProcess + "|0|0|" + prmQty + "|kept\n" + prmMO + "|20|WELD|" + prmProcess
           + "|0|0|" + prmQty + "|kept\n" + prmMO + "|30|PAINT|" + prmProcess + "|0|0|" + prmQty + "|kept\n";
}

// PMMO-3 as it was made and started.
std::string StartedAsMade(const std::string& prmProcess)
{
    return "PMMO-3|10|CUT|" + prmProcess + "|3|12000|30000|kept\nPMMO-3|20|WELD|" + prmProcess
           + "|3|5000|30000|kept\nPMMO-3|30|PAINT|" + prmProcess + "|0|0|30000|kept\n";
}

const std::string kAllFollow = ChangedRouting("PMFRAME-P");
const std::string kAllOnChanged = "PMMO-1|PMFRAME-P\nPMMO-2|PMFRAME-P\nPMMO-3|PMFRAME-P\n";
// PMMO-3 rebuilt: its started steps keep their progress, CUT makes the rest
// of its doubled quantity, WELD's is detached from the routing with nothing
// left to make; GRIND's step is numbered between CUT's and PAINT's, 20
// being taken.
const std::string kStartedRebuilt = "PMMO-3|10|CUT|PMFRAME-P|3|12000|48000|kept\nPMMO-3|19|GRIND|PMFRAME-P|0|0|30000|new\n"
                                    "PMMO-3|20|-|-|6|5000|0|kept\nPMMO-3|30|PAINT|PMFRAME-P|0|0|30000|kept\n";
const std::string kAllStepsRebuilt =
    Rebuilt("PMMO-1", "PMFRAME-P", "10000", "20000") + Rebuilt("PMMO-2", "PMFRAME-P", "20000", "40000")
    + kStartedRebuilt;
const std::string kDueLaterRebuilt = PreviousRouting("PMFRAME-P") + ChangedRouting("PMFRAME-P2");
const std::string kDueLaterOnChanged = "PMMO-1|PMFRAME-P\nPMMO-2|PMFRAME-P2\nPMMO-3|PMFRAME-P\n";
const std::string kDueLaterSteps =
    AsMade("PMMO-1", "PMFRAME-P", "10000") + Rebuilt("PMMO-2", "PMFRAME-P2", "20000", "40000")
    + StartedAsMade("PMFRAME-P");
const std::string kStartedFollow = PreviousRouting("PMFRAME-OLD") + ChangedRouting("PMFRAME-P");
const std::string kStartedOnChanged = "PMMO-1|PMFRAME-OLD\nPMMO-2|PMFRAME-OLD\nPMMO-3|PMFRAME-P\n";
const std::string kStartedSteps =
    AsMade("PMMO-1", "PMFRAME-OLD", "10000") + AsMade("PMMO-2", "PMFRAME-OLD", "20000") + kStartedRebuilt;

const AppliedChange kAppliedChanges[] = {
    {"EveryMOFollowsAndThePreviousVersionGoes", "KeepOldProcess=0|NewCode=PMFRAME-P|ApplyToDo=1|ApplyInProcess=1",
     kAllFollow.c_str(), kAllOnChanged.c_str(), kAllStepsRebuilt.c_str()},
    // The changed process takes a new code, the previous version keeps the
    // old one: the MOs due before the date and the one in process stay on it.
    {"MOsDueAfterTheDateFollowThePreviousVersionKeepsItsCode",
     "KeepOldProcess=1|NewCode=PMFRAME-P2|OldCode=PMFRAME-P|ApplyToDo=1|DateToDo=12/06/2026 00:00:00"
     "|ApplyInProcess=0",
     kDueLaterRebuilt.c_str(), kDueLaterOnChanged.c_str(), kDueLaterSteps.c_str()},
    {"TheMOInProcessFollowsThePreviousVersionTakesANewCode",
     "KeepOldProcess=1|NewCode=PMFRAME-P|OldCode=PMFRAME-OLD|ApplyToDo=0|ApplyInProcess=1", kStartedFollow.c_str(),
     kStartedOnChanged.c_str(), kStartedSteps.c_str()},
};

class ProcessMOChangeAppliedTest : public ProcessMOChangeClientTest,
                                   public ::testing::WithParamInterface<AppliedChange> {};

TEST_P(ProcessMOChangeAppliedTest, TheMOsItAppliesToAreRebuiltTheOthersMoveToThePreviousVersion)
{
    MakeMOs();
    const ApiClientLogin theLogin = Login();
    const AppliedChange& theCase = GetParam();
    ASSERT_EQ(ProcessClientChange(&theLogin, PM_PROCESS, theCase.itsOptions, kChange.data(),
                                  static_cast<int>(kChange.size()), Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query(kProcessRows), std::string(theCase.itsProcesses) + kOtherRouting);
    EXPECT_EQ(Query(kMOProcesses), theCase.itsMOProcesses);
    EXPECT_EQ(Steps(), theCase.itsSteps);
}

INSTANTIATE_TEST_SUITE_P(Options, ProcessMOChangeAppliedTest, ::testing::ValuesIn(kAppliedChanges),
                         [](const ::testing::TestParamInfo<AppliedChange>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

// A rebuilt MO's links and material follow the changed routing: the tube
// doubles with CUT, the wax of GRIND is new, the paint grows.
TEST_F(ProcessMOChangeClientTest, ARebuiltMOTakesTheLinksAndMaterialOfTheChangedRouting)
{
    MakeMOs();
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(ProcessClientChange(&theLogin, PM_PROCESS, "KeepOldProcess=0|NewCode=PMFRAME-P|ApplyToDo=1|ApplyInProcess=1",
                                  kChange.data(), static_cast<int>(kChange.size()), Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query(kProcessLinks), "PMFRAME-P|CUT|GRIND\nPMFRAME-P|GRIND|PAINT\nPMFRAME-Q|CUT|GRIND\n"
                                    "PMFRAME-Q|GRIND|PAINT\n");
    EXPECT_EQ(Query(OfMO(kStepLinks, "PMMO-1")), "PMMO-1|10|20\nPMMO-1|20|30\n");
    EXPECT_EQ(Query(OfMO(kMaterial, "PMMO-1")),
              "PMMO-1|10|PMTUBE|5|40000\nPMMO-1|20|PMWAX|5|1000\nPMMO-1|30|PMFRAME|7|10000\n"
              "PMMO-1|30|PMPAINT|5|8000\n");
}

// A refused change: the options, the rows written before it, the message
// (0: a failed precondition, known by its text), and whether the ZQV client
// is refused alike (it checks no code for uniqueness).
struct RefusedChange {
    const char* itsName;
    const char* itsOptions;
    const char* itsRowsBefore;
    int itsMessage;
    const char* itsText;
    bool itsAlsoZQV;
};

void PrintTo(const RefusedChange& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

const RefusedChange kRefusedChanges[] = {
    // The default process of the item is always validated: PMFRAME-Q is.
    {"RoutingNotValidated", "ValidateRouting=0|KeepOldProcess=0|NewCode=PMFRAME-P|ApplyToDo=1|ApplyInProcess=1",
     "UPDATE M_ITEM SET PROCESSID = 900802 WHERE ITEMID = 900801", 207033, "", true},
    // As a loaded process starts: both codes empty, the previous version kept.
    {"PreviousVersionKeptWithoutCodes", "", "", 207001, "", true},
    {"PreviousVersionKeptUnderTheSameCode", "KeepOldProcess=1|NewCode=PMFRAME-X|OldCode=PMFRAME-X|ApplyToDo=1", "",
     207001, "", true},
    // PMMO-3, in process, does not follow and there is no version to keep it.
    {"MOsLeftWithoutAVersion", "KeepOldProcess=0|NewCode=PMFRAME-P|ApplyToDo=1", "", 207085, "", true},
    {"NewCodeOfAnotherProcess", "KeepOldProcess=0|NewCode=PMFRAME-Q|ApplyToDo=1|ApplyInProcess=1", "", 100020, "",
     false},
    {"OldCodeOfAnotherProcess", "KeepOldProcess=1|NewCode=PMFRAME-P|OldCode=PMFRAME-Q|ApplyToDo=1", "", 100020, "",
     false},
    // The copy's PAINT performs a duplicate of the spray (made for the team
    // that sprays, as a new operation needs one or a rate), so the steps on
    // PAINT of the MOs that stay find no block there.
    {"StepsFindNoBlockInThePreviousVersion", "KeepOldProcess=1|NewCode=PMFRAME-P|OldCode=PMFRAME-OLD|ApplyToDo=0",
     "UPDATE M_OPERATIONBLOCK SET DUPLICATEOPR = 1 WHERE OPERATIONBLOCKID = 900803;"
     "INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE, NUMBEREMPREQ, NUMBERTOOLSREQ) VALUES (900801, 'PMCREW', 1, 0);"
     "INSERT INTO M_QUALTEAMLIST (OPERATIONID, QUALIFIEDTEAMID, PRODRATEQTY, PRODRATEDURATION, FIXEDDURATION,"
     " SETUPDURATION, CAPACITYUSED) VALUES (900803, 900801, 10, 3600, 0, 0, 1)",
     0, "Assertion failed: \"nbMOSMatched == nbMOS\"", true},
};

// The parameter that lets the ZQV client connect.
constexpr int ZQV_CLIENT_PARAM = 149;

class ProcessMORefusedChangeTest : public ProcessMOChangeClientTest,
                                   public ::testing::WithParamInterface<RefusedChange> {
protected:
    void TearDown() override
    {
        BRSetContext(BR_CONTEXT_DEFAULT);
        SwitchZQVClient("0");
        ProcessMOChangeClientTest::TearDown();
    }

    void SwitchZQVClient(const std::string& prmValue)
    {
        Query("UPDATE M_SYSPARAM SET PARAMVALUE = '" + prmValue + "' WHERE PARAMNUMBER = "
              + std::to_string(ZQV_CLIENT_PARAM) + ";");
        BRRefreshParameter(ZQV_CLIENT_PARAM, BR_PARAM_SYSTEM, prmValue.c_str());
    }
};

// Refused in the default context and, but for the checks of codes, in that
// of the ZQV client alike.
TEST_P(ProcessMORefusedChangeTest, TheChangeIsRefusedAndEveryRowStaysAsItWas)
{
    MakeMOs();
    const RefusedChange& theCase = GetParam();
    if (*theCase.itsRowsBefore != '\0')
        Query(std::string(theCase.itsRowsBefore) + ";");
    const std::string theBefore = AllRows();
    const ApiClientLogin theLogin = Login();
    for (const int theContext : {BR_CONTEXT_DEFAULT, BR_CONTEXT_ZQV}) {
        if (theContext == BR_CONTEXT_ZQV) {
            if (!theCase.itsAlsoZQV)
                break;
            SwitchZQVClient("1");
        }
        ASSERT_EQ(BRSetContext(theContext), BR_OK);
        if (theCase.itsMessage != 0) {
            EXPECT_EQ(ProcessClientChangeExpecting(&theLogin, PM_PROCESS, theCase.itsOptions, kChange.data(),
                                                   static_cast<int>(kChange.size()), theCase.itsMessage, Report(),
                                                   ReportSize()),
                      0)
                << "context " << theContext << ": " << Report();
        } else {
            EXPECT_NE(ProcessClientChange(&theLogin, PM_PROCESS, theCase.itsOptions, kChange.data(),
                                          static_cast<int>(kChange.size()), Report(), ReportSize()),
                      0);
            EXPECT_NE(std::string(Report()).find(theCase.itsText), std::string::npos)
                << "context " << theContext << ": " << Report();
        }
        EXPECT_EQ(AllRows(), theBefore) << "context " << theContext;
    }
}

INSTANTIATE_TEST_SUITE_P(Options, ProcessMORefusedChangeTest, ::testing::ValuesIn(kRefusedChanges),
                         [](const ::testing::TestParamInfo<RefusedChange>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

// The MOs that stay on the previous version are named in its refusal.
TEST_F(ProcessMOChangeClientTest, TheMOsLeftWithoutAVersionAreNamed)
{
    MakeMOs();
    Query("UPDATE M_MO SET MOSTATUS = 4 WHERE CODE = 'PMMO-1';");
    const ApiClientLogin theLogin = Login();
    ASSERT_NE(ProcessClientChange(&theLogin, PM_PROCESS, "KeepOldProcess=0|NewCode=PMFRAME-P|ApplyToDo=1",
                                  kChange.data(), static_cast<int>(kChange.size()), Report(), ReportSize()),
              0);
    // In the order the MOs are visited, which the database chooses.
    EXPECT_TRUE(std::regex_search(std::string(Report()),
                                  std::regex(R"(\[207085\] The manufacturing orders (PMMO-1, PMMO-3|PMMO-3, PMMO-1) keep)")))
        << Report();
}

// A client gives PMMO-1 and the started PMMO-3 the process that grinds
// instead of welding: CUT and PAINT keep their steps, GRIND gets a new one
// numbered between theirs, WELD's step goes when it had not started and
// stays, detached and with nothing left to make, when it had (20 being
// taken, PMMO-3's GRIND is 19). A started step keeps what it made and makes
// the rest.
TEST_F(ProcessMOChangeClientTest, AClientsChangeOfAnMOsProcessRebuildsItsSteps)
{
    MakeMOs();
    const ApiClientLogin theLogin = Login();
    for (const char* theMOP : {"PMMO-1", "PMMO-3"}) {
        const std::int32_t theID = std::stoi(Query("SELECT MOID FROM M_MO WHERE CODE = '" + std::string(theMOP) + "';"));
        ASSERT_EQ(MOClientChange(&theLogin, theID, kOtherProcess.c_str(), Report(), ReportSize()), 0) << Report();
    }
    EXPECT_EQ(Query(kMOProcesses), "PMMO-1|PMFRAME-Q\nPMMO-2|PMFRAME-P\nPMMO-3|PMFRAME-Q\n");
    EXPECT_EQ(Steps(), Rebuilt("PMMO-1", "PMFRAME-Q", "10000", "10000") + AsMade("PMMO-2", "PMFRAME-P", "20000")
                           + "PMMO-3|10|CUT|PMFRAME-Q|3|12000|18000|kept\nPMMO-3|19|GRIND|PMFRAME-Q|0|0|30000|new\n"
                             "PMMO-3|20|-|-|6|5000|0|kept\nPMMO-3|30|PAINT|PMFRAME-Q|0|0|30000|kept\n");
    EXPECT_EQ(Query(OfMO(kMaterial, "PMMO-1")), "PMMO-1|10|PMTUBE|5|20000\nPMMO-1|30|PMFRAME|7|10000\n");
}

// PMMO-1's steps numbered near the largest int: GRIND's new step is numbered
// between CUT's and PAINT's, neither beyond the largest int nor below 1.
TEST_F(ProcessMOChangeClientTest, ANewStepBetweenNumbersNearTheLargestIntIsNumberedBetweenThem)
{
    MakeMOs();
    Query("UPDATE M_MOSTEP SET STEPNUMBER = OPERATIONBLOCKID - 900801 + 2147483640 WHERE MOID IN"
          " (SELECT MOID FROM M_MO WHERE CODE = 'PMMO-1');"
          "UPDATE M_MOSTEP SET STEPNUMBER = 2147483647 WHERE OPERATIONBLOCKID = 900803 AND MOID IN"
          " (SELECT MOID FROM M_MO WHERE CODE = 'PMMO-1');");
    const std::int32_t theID = std::stoi(Query("SELECT MOID FROM M_MO WHERE CODE = 'PMMO-1';"));
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(MOClientChange(&theLogin, theID, kOtherProcess.c_str(), Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Query("SELECT s.STEPNUMBER, b.CODE FROM M_MOSTEP s JOIN M_MO m ON m.MOID = s.MOID JOIN M_OPERATIONBLOCK b"
                    " ON b.OPERATIONBLOCKID = s.OPERATIONBLOCKID WHERE m.CODE = 'PMMO-1' ORDER BY 1;"),
              "2147483640|CUT\n2147483643|GRIND\n2147483647|PAINT\n");
}

// An MO that names an alternative of a block its process does not have
// cannot be rebuilt: the change of its process is refused and nothing of it
// is kept.
TEST_F(ProcessMOChangeClientTest, AFailingChangeOfAnMOsProcessLeavesEveryRowAsItWas)
{
    MakeMOs();
    Query("INSERT INTO M_ALTMOSTEP (ALTMOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, MULTIPLIER, MULTIPLIERTYPE,"
          " TOTALQTY, TOPROCESSQTY, STEPNUMBER, MOCODE) SELECT 900801, MOID, 900805, 900804, 1, 0, 10, 10, 40,"
          " 'PMMO-1' FROM M_MO WHERE CODE = 'PMMO-1';");
    const std::string theBefore = AllRows();
    const std::int32_t theID = std::stoi(Query("SELECT MOID FROM M_MO WHERE CODE = 'PMMO-1';"));
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ApiClientSaveStored(&theLogin, "MO", theID, kOtherProcess.c_str(), 100087, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(AllRows(), theBefore);
}

// Numbered from the codes of the blocks (parameter 135), GRIND of PMFRAME-Q
// asks for the number 30, which the step of PAINT holds: PAINT keeps its
// step, and the change of PMMO-1's process is refused as one that numbers
// two steps alike, leaving every row as it was.
TEST_F(ProcessMOChangeClientTest, ANewBlockAskingForTheNumberOfAKeptStepIsRefusedInCodeMode)
{
    MakeMOs();
    const auto theCodeMode = [this](const char* prmValueP) {
        Query(std::string("UPDATE M_SYSPARAM SET PARAMVALUE = '") + prmValueP + "' WHERE PARAMNUMBER = 135;");
        BRRefreshParameter(135, BR_PARAM_SYSTEM, prmValueP);
    };
    Query("UPDATE M_OPERATIONBLOCK SET CODE = '30GRIND' WHERE OPERATIONBLOCKID = 900805;");
    theCodeMode("1");
    const std::string theBefore = AllRows();
    const std::int32_t theID = std::stoi(Query("SELECT MOID FROM M_MO WHERE CODE = 'PMMO-1';"));
    const ApiClientLogin theLogin = Login();
    const int theResult =
        ApiClientSaveStored(&theLogin, "MO", theID, kOtherProcess.c_str(), 210048, Report(), ReportSize());
    theCodeMode("0");
    EXPECT_EQ(theResult, 0) << Report();
    EXPECT_EQ(AllRows(), theBefore);
}

// With planned dates from outside (parameter 125) a completed step keeps its
// planned consumption: WELD, started in PMMO-3 and waxing the frame, leaves
// the routing, and its wax goes with the block that planned it, which the
// change deletes in the same transaction; the step stays, detached.
TEST_F(ProcessMOChangeClientTest, APlannedConsumptionOfADeletedBlockGoesWithIt)
{
    Query("INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
          " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
          " (900806, 900802, 900804, 900802, 0.1, 100, 0, 0, 1, 0, 0);");
    MakeMOs();
    ASSERT_EQ(Query(OfMO(kMaterial, "PMMO-3")), "PMMO-3|10|PMTUBE|5|60000\nPMMO-3|20|PMWAX|5|3000\n"
                                                "PMMO-3|30|PMFRAME|7|30000\nPMMO-3|30|PMPAINT|5|15000\n");
    const auto theDatesFromOutside = [this](const char* prmValueP) {
        Query(std::string("UPDATE M_SYSPARAM SET PARAMVALUE = '") + prmValueP + "' WHERE PARAMNUMBER = 125;");
        BRRefreshParameter(125, BR_PARAM_SYSTEM, prmValueP);
    };
    theDatesFromOutside("1");
    const ApiClientLogin theLogin = Login();
    const int theResult =
        ProcessClientChange(&theLogin, PM_PROCESS, "KeepOldProcess=0|NewCode=PMFRAME-P|ApplyToDo=1|ApplyInProcess=1",
                            kChange.data(), static_cast<int>(kChange.size()), Report(), ReportSize());
    theDatesFromOutside("0");
    ASSERT_EQ(theResult, 0) << Report();
    EXPECT_EQ(Query("SELECT s.STEPNUMBER, COALESCE(s.OPERATIONBLOCKID, -1), s.MOSTEPSTATUS FROM M_MOSTEP s JOIN M_MO m"
                    " ON m.MOID = s.MOID WHERE m.CODE = 'PMMO-3' AND s.STEPNUMBER = 20;"),
              "20|-1|6\n");
    EXPECT_EQ(Query(OfMO(kMaterial, "PMMO-3")), "PMMO-3|10|PMTUBE|5|60000\nPMMO-3|19|PMWAX|5|3000\n"
                                                "PMMO-3|30|PMFRAME|7|30000\nPMMO-3|30|PMPAINT|5|24000\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_OPERATIONBLOCK WHERE OPERATIONBLOCKID = 900802;"), "0\n");
}

} // namespace
