// MO steps changed by a client and by the shop floor, an MO deleted, and
// changes of an MO recommended and applied, as the C client
// (client/MOStepClient.c and the generic steps of ClientSupport.c,
// SchClient.c and StepGroupClient.c) makes them, on the program's database of the kind under test;
// what they leave is read back in new sessions and in the rows.
#include "ApiTestSession.h"
#include "ClientSupport.h"
#include "MOClient.h"
#include "MOStepClient.h"
#include "SchClient.h"
#include "StepGroupClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The item MS-BRACKET made by the process MS-ROUTING of the blocks CUT, BEND
// and PAINT in that order, each run by the operation MS-PRESS: CUT consumes
// 0.2 of MS-SHEET a bracket, PAINT produces the bracket. The machine
// MS-MACHINE is a member of the operation's qualified team; MS-FITTER is no
// machine.
constexpr std::int32_t MS_MACHINE = 864001;
constexpr std::int32_t MS_FITTER = 864002;
constexpr std::int32_t MS_CUT = 864001;
constexpr std::int32_t MS_BEND = 864002;
constexpr std::int32_t MS_PAINT = 864003;

constexpr const char* MS_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (864001, 'MS-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (864001, 864001, 'MS-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (864001, 864001, 'MS-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE) VALUES (864001, 864001, 'MS-BRACKET', 0),"
    " (864002, 864001, 'MS-SHEET', 1);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY,"
    " ASPECTRATIO) VALUES (864001, 864001, 'MS-ROUTING', 3, 1, 0, 1, 0, 100);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
    " (864001, 'MS-PRESS', 0, 1, 0, 1);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE) VALUES"
    " (864001, 864001, 'CUT', 1, 0), (864002, 864001, 'BEND', 1, 0), (864003, 864001, 'PAINT', 1, 0);"
    "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT) VALUES"
    " (864001, 864001, 1, 1, 0), (864001, 864002, 1, 1, 0), (864001, 864003, 1, 1, 0);"
    "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
    " (864001, 864001, 864001, 864002), (864002, 864001, 864002, 864003);"
    "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
    " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
    " (864001, 864001, 864002, 864001, 0.2, 100, 0, 0, 1, 0, 0),"
    " (864002, 864001, 864001, 864003, 1, 100, 1, 0, 1, 0, 0);"
    "INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE) VALUES (864001, 'MS-MACHINE', 0), (864002, 'MS-FITTER', 1);"
    "INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE) VALUES (864001, 'MS-PRESSES');"
    "INSERT INTO M_QUALTEAMLIST (OPERATIONID, QUALIFIEDTEAMID, PRODRATEQTY, PRODRATEDURATION, FIXEDDURATION,"
    " SETUPDURATION) VALUES (864001, 864001, 1, 60, 0, 0);"
    "INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, QUALIFIEDTEAMID, RESOURCEID) VALUES (864001, 864001, 864001);";

constexpr const char* MS_MOS = "(SELECT MOID FROM M_MO WHERE ITEMID = 864001)";
const std::string MS_STEPS = std::string("(SELECT MOSTEPID FROM M_MOSTEP WHERE MOID IN ") + MS_MOS + ")";

// Children first, so that PostgreSQL's foreign keys let every row go; the
// parameters as they were.
const std::string MS_CLEAN_UP =
    "DELETE FROM M_MOCHANGERCM WHERE MOID IN " + std::string(MS_MOS) + " OR DELETEDMO LIKE 'MS-%';"
    "DELETE FROM M_RSCMOSTEP WHERE RESOURCEID IN (864001, 864002);"
    "DELETE FROM M_SCHRSC WHERE RESOURCEID IN (864001, 864002);"
    "DELETE FROM M_SCHWORKTEAM WHERE MOSTEPID IN " + MS_STEPS + ";"
    "DELETE FROM M_SCHCONSTRAINT WHERE MOSTEPID IN " + MS_STEPS + " OR CONSOFMOSTEPID IN " + MS_STEPS + ";"
    "DELETE FROM M_LVLWORKTEAM WHERE MOSTEPID IN " + MS_STEPS + ";"
    "DELETE FROM M_LVLCONSTRAINT WHERE MOSTEPID IN " + MS_STEPS + " OR CONSOFMOSTEPID IN " + MS_STEPS + ";"
    "DELETE FROM M_USERMOSTEPMOVE WHERE MOSTEPID IN " + MS_STEPS + ";"
    "DELETE FROM M_TRANSACTION WHERE ITEMID IN (864001, 864002);"
    "DELETE FROM M_MOSTEPSUCCPRED WHERE MOID IN " + MS_MOS + ";"
    "UPDATE M_MOSTEP SET MOSTEPGROUPID = NULL WHERE MOID IN " + MS_MOS + ";"
    "DELETE FROM M_MOSTEPGROUP WHERE DESCRIPTION = 'MS-CLIENT';"
    "UPDATE M_MOSTEP SET INDVISMOSTEPID = NULL WHERE MOID IN " + MS_MOS + ";"
    "DELETE FROM M_MOSTEP WHERE MOID IN " + MS_MOS + ";DELETE FROM M_INDVISMOSTEP WHERE MOID IN " + MS_MOS + ";"
    "DELETE FROM M_MO WHERE ITEMID = 864001;"
    "UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER IN (125, 142, 149);"
    "DELETE FROM M_RSCMODELLIST WHERE RSCMODELLISTID = 864001; DELETE FROM M_QUALTEAMLIST WHERE OPERATIONID = 864001;"
    "DELETE FROM M_QUALIFIEDTEAM WHERE QUALIFIEDTEAMID = 864001;"
    "DELETE FROM M_RESOURCE WHERE RESOURCEID IN (864001, 864002);"
    "DELETE FROM M_BOMITEM WHERE BOMITEMID IN (864001, 864002); DELETE FROM M_OPRBLKSUCCPRED WHERE PROCESSID = 864001;"
    "DELETE FROM M_OPRBLKOPR WHERE OPERATIONID = 864001;"
    "DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID = 864001; DELETE FROM M_OPERATION WHERE OPERATIONID = 864001;"
    "UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = 864001; DELETE FROM M_PROCESS WHERE PROCESSID = 864001;"
    "DELETE FROM M_ITEM WHERE ITEMID IN (864001, 864002); DELETE FROM M_UOM WHERE UOMID = 864001;"
    "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 864001; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 864001;";

// The parameters that let clients report what the shop floor did, and set
// the planned dates of steps from outside.
constexpr int INTERFACE_QTY_PARAM = 149;
constexpr int INTERFACE_PARAM = 125;
// The parameter by which the last MO of a process takes the process along.
constexpr int DELETE_LAST_PROCESS_PARAM = 142;

// A status date after any day the tests run on, as a released step needs.
constexpr const char* LATER = "01/06/2030 08:00:00";

// What the tests read of each step and of the MO.
const std::vector<std::string> STEP_FIELDS = {"STEPNUMBER", "MOSTEPSTATUS", "TOPROCESSQTY", "PROCESSEDQTY",
                                              "REJECTEDQTY", "DESCRIPTION"};
const std::vector<std::string> MO_FIELDS = {"TOPROCESSQTY", "PLANNEDENDDATE", "INPROCESSQTY", "PROCESSEDQTY"};

std::string FirstLine(const std::string& prmText)
{
    return prmText.substr(0, prmText.find('\n') + 1);
}

// The MO MS-MO of 100 brackets, posted through the client, with its steps
// CUT, BEND and PAINT.
class MOStepClientTest : public ClientScenarioTest {
protected:
    MOStepClientTest() : ClientScenarioTest(MS_ROWS, MS_CLEAN_UP.c_str()) {}

    void SetUp() override
    {
        ClientScenarioTest::SetUp();
        itsMO = NewMO("MS-MO");
    }

    // The clean-up wrote the parameters back; the process reads them so again.
    void TearDown() override
    {
        ClientScenarioTest::TearDown();
        BRRefreshParameter(INTERFACE_QTY_PARAM, BR_PARAM_SYSTEM, "0");
        BRRefreshParameter(INTERFACE_PARAM, BR_PARAM_SYSTEM, "0");
        BRRefreshParameter(DELETE_LAST_PROCESS_PARAM, BR_PARAM_SYSTEM, "0");
    }

    std::int32_t NewMO(const std::string& prmCode)
    {
        const ApiClientLogin theLogin = Login();
        std::int32_t theID = 0;
        EXPECT_EQ(MOClientCreate(&theLogin,
                                 ("Code=" + prmCode
                                  + "|ProcessID=864001|ItemID=864001|ToProcessQty=100"
                                    "|PlannedEndDate=12/05/2026 16:00:00")
                                     .c_str(),
                                 &theID, Report(), ReportSize()),
                  0)
            << Report();
        return theID;
    }

    // The parameter set, in the database and in the process.
    void SwitchOn(int prmParameter)
    {
        Query("UPDATE M_SYSPARAM SET PARAMVALUE = '1' WHERE PARAMNUMBER = " + std::to_string(prmParameter) + ";");
        BRRefreshParameter(prmParameter, BR_PARAM_SYSTEM, "1");
    }

    // The MO's step of the block.
    std::int32_t Step(std::int32_t prmBlockID)
    {
        const std::string theID = Query("SELECT MOSTEPID FROM M_MOSTEP WHERE MOID = " + std::to_string(itsMO)
                                        + " AND OPERATIONBLOCKID = " + std::to_string(prmBlockID) + ";");
        return theID.empty() ? 0 : std::stoi(theID);
    }

    // The fields of each line of the text, in the order asked for, "?" for
    // a field the line does not hold.
    static std::string Fields(const std::string& prmText, const std::vector<std::string>& prmNames)
    {
        std::string theFields;
        std::size_t theStart = 0;
        for (std::size_t theEnd = prmText.find('\n'); theEnd != std::string::npos;
             theStart = theEnd + 1, theEnd = prmText.find('\n', theStart)) {
            const std::string theLine = "|" + prmText.substr(theStart, theEnd - theStart) + "|";
            for (const std::string& theName : prmNames) {
                const std::size_t theAt = theLine.find("|" + theName + "=");
                const std::size_t theValue = theAt + theName.size() + 2;
                theFields += theName + "="
                             + (theAt == std::string::npos
                                    ? "?"
                                    : theLine.substr(theValue, theLine.find('|', theValue) - theValue))
                             + ";";
            }
            theFields += "\n";
        }
        return theFields;
    }

    // The MO's steps as a new session walks them, ordered by step number.
    std::string Steps(const std::vector<std::string>& prmNames)
    {
        std::vector<char> theText(16384);
        const ApiClientLogin theLogin = Login();
        if (SchClientReadRows(&theLogin, "MOStep", ("MOID = " + std::to_string(itsMO)).c_str(), theText.data(),
                              static_cast<int>(theText.size()), Report(), ReportSize())
            != 0)
            return Report();
        std::vector<std::string> theLines;
        std::string theAll = theText.data();
        for (std::size_t theEnd = theAll.find('\n'); theEnd != std::string::npos; theEnd = theAll.find('\n')) {
            theLines.push_back(Fields(theAll.substr(0, theEnd + 1), prmNames));
            theAll.erase(0, theEnd + 1);
        }
        std::sort(theLines.begin(), theLines.end());
        std::string theSteps;
        for (const std::string& theLine : theLines)
            theSteps += theLine;
        return theSteps;
    }

    // The MO as a new session reads it.
    std::string MO(const std::vector<std::string>& prmNames)
    {
        std::vector<char> theText(16384);
        const ApiClientLogin theLogin = Login();
        if (MOClientRead(&theLogin, "MO", itsMO, theText.data(), static_cast<int>(theText.size()), Report(),
                         ReportSize())
            != 0)
            return Report();
        return Fields(FirstLine(theText.data()), prmNames);
    }

    // Quantities in thousandths of the MO's planned material, by block.
    std::string Material()
    {
        return Query("SELECT s.OPERATIONBLOCKID, t.ITEMID, t.TRANSACTIONTYPE, CAST(ROUND(t.QTY * 1000) AS INTEGER)"
                     " FROM M_TRANSACTION t JOIN M_MOSTEP s ON s.MOSTEPID = t.MOSTEPID WHERE t.MOID = "
                     + std::to_string(itsMO) + " ORDER BY 1, 2, 3, 4;");
    }

    // "step number|resource" of each follow-up of the MO's steps.
    std::string FollowUps()
    {
        return Query("SELECT s.STEPNUMBER, f.RESOURCEID FROM M_RSCMOSTEP f JOIN M_MOSTEP s ON s.MOSTEPID = f.MOSTEPID"
                     " WHERE s.MOID = " + std::to_string(itsMO) + " ORDER BY 1, 2;");
    }

    std::int32_t itsMO = 0;
};

// A client releases the cut, gives the painting a new quantity and a
// description, in one transaction; a new session reads the steps back and
// the painting's planned production follows its quantity.
TEST_F(MOStepClientTest, AClientsChangesOfStepsAreReadBackInANewSession)
{
    const ApiClientLogin theLogin = Login();
    const std::string theRelease = std::string("MOStepStatus=1|StatusDate=") + LATER;
    const MOStepClientChange theChanges[] = {
        {Step(MS_CUT), theRelease.c_str()},
        {Step(MS_PAINT), "ToProcessQty=80|Description=Painted twice"},
    };
    ASSERT_EQ(MOStepClientReport(&theLogin, theChanges, 2, -1, 0, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Steps(STEP_FIELDS),
              "STEPNUMBER=10;MOSTEPSTATUS=1;TOPROCESSQTY=100;PROCESSEDQTY=0;REJECTEDQTY=0;DESCRIPTION=;\n"
              "STEPNUMBER=20;MOSTEPSTATUS=0;TOPROCESSQTY=100;PROCESSEDQTY=0;REJECTEDQTY=0;DESCRIPTION=;\n"
              "STEPNUMBER=30;MOSTEPSTATUS=0;TOPROCESSQTY=80;PROCESSEDQTY=0;REJECTEDQTY=0;"
              "DESCRIPTION=Painted twice;\n");
    EXPECT_EQ(FirstLine(Steps({"STEPNUMBER", "STATUSDATE"})), std::string("STEPNUMBER=10;STATUSDATE=") + LATER + ";\n");
    // 0.2 of sheet a bracket for the cut; the painting produces 80.
    EXPECT_EQ(Material(), "864001|864002|5|20000\n864003|864001|7|80000\n");
}

// A client moves the planned dates of a step only once both are set; from
// outside (parameter 125) they are set, and the first and last steps carry
// them to the MO. Once both are set, a move keeps the step's duration.
TEST_F(MOStepClientTest, PlannedDatesComeFromOutsideAndMoveWithTheirDuration)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(ApiClientSaveStored(&theLogin, "MOStep", Step(MS_CUT), "PlannedStartDate=04/05/2026 06:00:00", 210010,
                                  Report(), ReportSize()),
              0)
        << Report();
    SwitchOn(INTERFACE_PARAM);
    const MOStepClientChange theDates[] = {
        {Step(MS_CUT), "PlannedStartDate=04/05/2026 06:00:00|PlannedEndDate=05/05/2026 06:00:00"},
        {Step(MS_PAINT), "PlannedStartDate=10/05/2026 06:00:00|PlannedEndDate=11/05/2026 16:00:00"},
    };
    ASSERT_EQ(MOStepClientReport(&theLogin, theDates, 2, -1, 0, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(MO({"PLANNEDSTARTDATE", "PLANNEDENDDATE"}),
              "PLANNEDSTARTDATE=04/05/2026 06:00:00;PLANNEDENDDATE=11/05/2026 16:00:00;\n");

    Query("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 125;");
    BRRefreshParameter(INTERFACE_PARAM, BR_PARAM_SYSTEM, "0");
    ASSERT_EQ(ApiClientSaveStored(&theLogin, "MOStep", Step(MS_CUT), "PlannedEndDate=05/05/2026 12:00:00", 0, Report(),
                                  ReportSize()),
              0)
        << Report();
    EXPECT_EQ(FirstLine(Steps({"STEPNUMBER", "PLANNEDSTARTDATE", "PLANNEDENDDATE"})),
              "STEPNUMBER=10;PLANNEDSTARTDATE=04/05/2026 12:00:00;PLANNEDENDDATE=05/05/2026 12:00:00;\n");
}

// Each refusal of a client's change, made after a change that passes in the
// same transaction: neither is kept.
struct StepRefusal {
    const char* itsName;
    std::int32_t itsBlock;
    const char* itsFields;
    int itsMessage;
};

void PrintTo(const StepRefusal& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

const StepRefusal theStepRefusals[] = {
    {"StatusOutsideZeroToSeven", MS_BEND, "MOStepStatus=8", 100034},
    {"StatusNotAllowed", MS_BEND, "MOStepStatus=4", 100033},
    {"ReleasedWithoutALaterStatusDate", MS_BEND, "MOStepStatus=1|StatusDate=01/01/2020 08:00:00", 100001},
    {"ProcessedQuantityFromAClient", MS_BEND, "ProcessedQty=5", 201015},
    {"ScheduledStart", MS_BEND, "SchStartDate=01/06/2026 08:00:00", 100037},
    {"Multiplier", MS_PAINT, "Multiplier=2", 210001},
    {"MachineThatIsNoMachine", MS_PAINT, "MachineID=864002", 219001},
    {"PlannedEndWhileTheStartIsNotSet", MS_PAINT, "PlannedEndDate=11/05/2026 16:00:00", 210010},
};

class StepRefusalTest : public MOStepClientTest, public ::testing::WithParamInterface<StepRefusal> {};

TEST_P(StepRefusalTest, RefusesTheChangeAndRollsBackTheTransaction)
{
    const ApiClientLogin theLogin = Login();
    const std::string theBefore = Steps(STEP_FIELDS);
    const MOStepClientChange theChanges[] = {
        {Step(MS_CUT), "Description=Cut first"},
        {Step(GetParam().itsBlock), GetParam().itsFields},
    };
    ASSERT_EQ(MOStepClientReport(&theLogin, theChanges, 2, 1, GetParam().itsMessage, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Steps(STEP_FIELDS), theBefore);
}

INSTANTIATE_TEST_SUITE_P(Changes, StepRefusalTest, ::testing::ValuesIn(theStepRefusals),
                         [](const ::testing::TestParamInfo<StepRefusal>& prmInfo) { return prmInfo.param.itsName; });

// With parameter 149 the shop floor reports quantities: the MO's quantity in
// process follows progress on the first, middle and last steps; a machine
// reported on a step follows it and starts it, and leaves the step before
// interrupted; a step with nothing left is completed.
TEST_F(MOStepClientTest, TheShopFloorReportsProgressAndMachines)
{
    SwitchOn(INTERFACE_QTY_PARAM);
    const ApiClientLogin theLogin = Login();
    const MOStepClientChange theCutMachine[] = {{Step(MS_CUT), "MachineID=864001|FollowUpDate=01/12/2026 08:00:00"}};
    ASSERT_EQ(MOStepClientReport(&theLogin, theCutMachine, 1, -1, 0, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(FollowUps(), "10|864001\n");
    const MOStepClientChange theBendMachine[] = {{Step(MS_BEND), "MachineID=864001|FollowUpDate=02/12/2026 08:00:00"}};
    ASSERT_EQ(MOStepClientReport(&theLogin, theBendMachine, 1, -1, 0, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(FollowUps(), "20|864001\n");
    EXPECT_EQ(Steps(STEP_FIELDS),
              "STEPNUMBER=10;MOSTEPSTATUS=5;TOPROCESSQTY=100;PROCESSEDQTY=0;REJECTEDQTY=0;DESCRIPTION=;\n"
              "STEPNUMBER=20;MOSTEPSTATUS=3;TOPROCESSQTY=100;PROCESSEDQTY=0;REJECTEDQTY=0;DESCRIPTION=;\n"
              "STEPNUMBER=30;MOSTEPSTATUS=0;TOPROCESSQTY=100;PROCESSEDQTY=0;REJECTEDQTY=0;DESCRIPTION=;\n");

    // Progress: the first step starts the MO, the last finishes and rejects.
    const MOStepClientChange theFirst[] = {{Step(MS_CUT), "ProcessedQty=30"}};
    ASSERT_EQ(MOStepClientReport(&theLogin, theFirst, 1, -1, 0, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(MO(MO_FIELDS), "TOPROCESSQTY=100;PLANNEDENDDATE=12/05/2026 16:00:00;INPROCESSQTY=30;PROCESSEDQTY=0;\n");
    const MOStepClientChange theMiddleAndLast[] = {
        {Step(MS_BEND), "ProcessedQty=20"},
        {Step(MS_PAINT), "ProcessedQty=10|RejectedQty=2"},
    };
    ASSERT_EQ(MOStepClientReport(&theLogin, theMiddleAndLast, 2, -1, 0, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(MO(MO_FIELDS), "TOPROCESSQTY=100;PLANNEDENDDATE=12/05/2026 16:00:00;INPROCESSQTY=18;PROCESSEDQTY=10;\n");
    EXPECT_EQ(Steps(STEP_FIELDS),
              "STEPNUMBER=10;MOSTEPSTATUS=3;TOPROCESSQTY=100;PROCESSEDQTY=30;REJECTEDQTY=0;DESCRIPTION=;\n"
              "STEPNUMBER=20;MOSTEPSTATUS=3;TOPROCESSQTY=100;PROCESSEDQTY=20;REJECTEDQTY=0;DESCRIPTION=;\n"
              "STEPNUMBER=30;MOSTEPSTATUS=3;TOPROCESSQTY=100;PROCESSEDQTY=10;REJECTEDQTY=2;DESCRIPTION=;\n");

    // The cut completed: from outside its planned consumption stays for the
    // reports; the last step reported the production of 10.
    const MOStepClientChange theCompletion[] = {{Step(MS_CUT), "ToProcessQty=0"}};
    ASSERT_EQ(MOStepClientReport(&theLogin, theCompletion, 1, -1, 0, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Steps({"STEPNUMBER", "MOSTEPSTATUS", "TOPROCESSQTY"}),
              "STEPNUMBER=10;MOSTEPSTATUS=6;TOPROCESSQTY=0;\nSTEPNUMBER=20;MOSTEPSTATUS=3;TOPROCESSQTY=100;\n"
              "STEPNUMBER=30;MOSTEPSTATUS=3;TOPROCESSQTY=100;\n");
    EXPECT_EQ(Material(), "864001|864002|5|20000\n864003|864001|7|100000\n864003|864001|8|10000\n");
}

// A completed step's scheduled teams and user moves go, and it leaves its
// group, which keeps its other member; its own delete is no client's: the
// step goes only with its MO.
TEST_F(MOStepClientTest, ACompletedStepLeavesItsScheduleAndMovesAndIsDeletedOnlyWithItsMO)
{
    const ApiClientLogin theLogin = Login();
    const std::int32_t theCut = Step(MS_CUT);
    Query("UPDATE M_MOSTEP SET SCHSTARTDATE = '2026-05-04 08:00:00', SCHENDDATE = '2026-05-04 12:00:00'"
          " WHERE MOSTEPID = " + std::to_string(theCut) + ";"
          "INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE, DURATION, TEAMSTATUS) VALUES"
          " (864001, " + std::to_string(theCut) + ", 100, '2026-05-04 08:00:00', '2026-05-04 12:00:00', 14400, 0);");
    std::int32_t theMove = 0;
    ASSERT_EQ(SchClientCreate(&theLogin, "UserMOStepMove",
                              ("MOStepID=" + std::to_string(theCut) + "|ResourceID=864001|NewDate=04/05/2026 06:00:00").c_str(),
                              &theMove, Report(), ReportSize()),
              0)
        << Report();
    std::int32_t theGroup = 0;
    const std::int32_t theMembers[] = {theCut, Step(MS_BEND)};
    ASSERT_EQ(StepGroupClientSave(&theLogin, &theGroup, "Code=MS-GROUP|Description=MS-CLIENT|MOStepGroupType=1",
                                  theMembers, 2, 0, Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(SchClientRefusedDestroy(&theLogin, "MOStep", theCut, 210014, Report(), ReportSize()), 0) << Report();
    const MOStepClientChange theCompletion[] = {{theCut, "ToProcessQty=0"}};
    ASSERT_EQ(MOStepClientReport(&theLogin, theCompletion, 1, -1, 0, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Query("SELECT MOSTEPSTATUS, (SELECT COUNT(*) FROM M_SCHWORKTEAM WHERE MOSTEPID = " + std::to_string(theCut)
                    + "), (SELECT COUNT(*) FROM M_USERMOSTEPMOVE WHERE MOSTEPID = " + std::to_string(theCut)
                    + ") FROM M_MOSTEP WHERE MOSTEPID = " + std::to_string(theCut) + ";"),
              "6|0|0\n");
    EXPECT_EQ(Query("SELECT STEPNUMBER, COALESCE(MOSTEPGROUPID, -1) FROM M_MOSTEP WHERE MOID = " + std::to_string(itsMO)
                    + " AND STEPNUMBER < 30 ORDER BY 1;"),
              "10|-1\n20|" + std::to_string(theGroup) + "\n");
}

// The MO's delete takes its steps, their links, planned material and moves
// along; the production reported at its last step stays, detached, with the
// MO's code and the step's number; a pending cancel stays, applied, with the
// MO's code, and a recommendation of a later end goes.
TEST_F(MOStepClientTest, AnMOIsDeletedWithItsRowsAndItsPendingCancelKept)
{
    const ApiClientLogin theLogin = Login();
    SwitchOn(INTERFACE_QTY_PARAM);
    const MOStepClientChange theProduction[] = {{Step(MS_PAINT), "ProcessedQty=10"}};
    ASSERT_EQ(MOStepClientReport(&theLogin, theProduction, 1, -1, 0, Report(), ReportSize()), 0) << Report();
    std::int32_t theCancel = 0;
    std::int32_t theLater = 0;
    ASSERT_EQ(MOStepClientRecommend(&theLogin, itsMO, 0.0, "12/05/2026 16:00:00", 0, 0, &theCancel, Report(),
                                    ReportSize()),
              0)
        << Report();
    ASSERT_EQ(MOStepClientRecommend(&theLogin, itsMO, 100.0, "14/05/2026 16:00:00", 0, 0, &theLater, Report(),
                                    ReportSize()),
              0)
        << Report();
    std::int32_t theMove = 0;
    ASSERT_EQ(SchClientCreate(&theLogin, "UserMOStepMove",
                              ("MOStepID=" + std::to_string(Step(MS_BEND)) + "|ResourceID=864001|NewDate=04/05/2026 06:00:00")
                                  .c_str(),
                              &theMove, Report(), ReportSize()),
              0)
        << Report();
    int theStepCount = 0;
    ASSERT_EQ(MOStepClientDeleteMO(&theLogin, itsMO, &theStepCount, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(theStepCount, 3);
    const std::string theMO = std::to_string(itsMO);
    for (const char* theTableP : {"M_MOSTEP", "M_MOSTEPSUCCPRED", "M_TRANSACTION", "M_INDVISMOSTEP"})
        EXPECT_EQ(Query("SELECT COUNT(*) FROM " + std::string(theTableP) + " WHERE MOID = " + theMO + ";"), "0\n")
            << theTableP;
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_USERMOSTEPMOVE WHERE USERMOSTEPMOVEID = " + std::to_string(theMove) + ";"), "0\n");
    EXPECT_EQ(Query("SELECT COALESCE(MOID, -1), COALESCE(MOSTEPID, -1), SOURCEREFCODE, TRANSACTIONTYPE,"
                    " CAST(ROUND(QTY * 1000) AS INTEGER) FROM M_TRANSACTION WHERE ITEMID IN (864001, 864002);"),
              "-1|-1|MS-MO.30|8|10000\n");
    EXPECT_EQ(Query("SELECT MOCHANGERCMID, COALESCE(MOID, -1), DELETEDMO, APPLIED FROM M_MOCHANGERCM WHERE"
                    " MOCHANGERCMID IN (" + std::to_string(theCancel) + ", " + std::to_string(theLater) + ");"),
              std::to_string(theCancel) + "|-1|MS-MO|1\n");
}

// The engine's rows of a step go with the MO's delete whether or not the
// step holds the dates of a schedule or a levelling: rows of the step left
// behind would fail the delete on their keys.
TEST_F(MOStepClientTest, AnMOIsDeletedWithTheEnginesRowsOfAStepNeverScheduled)
{
    const ApiClientLogin theLogin = Login();
    const std::string theBend = std::to_string(Step(MS_BEND));
    const std::string theCut = std::to_string(Step(MS_CUT));
    const std::string theDate = "'2026-05-04 08:00:00'";
    Query("INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE, DURATION, TEAMSTATUS) VALUES"
          " (864901, " + theBend + ", 1, " + theDate + ", " + theDate + ", 3600, 0);"
          "INSERT INTO M_SCHRSC (SCHWORKTEAMID, RESOURCEID) VALUES (864901, 864001);"
          "INSERT INTO M_SCHCONSTRAINT (SCHCONSTRAINTID, MOSTEPID, CONSOFMOSTEPID, SCHCONSTRAINTTYPE, STARTDATE) VALUES"
          " (864901, " + theBend + ", NULL, 0, " + theDate + "), (864902, " + theCut + ", " + theBend + ", 2, "
          + theDate + ");"
          "INSERT INTO M_LVLWORKTEAM (LVLWORKTEAMID, MOSTEPID, RESOURCEID, STARTDATE, ENDDATE) VALUES (864901, "
          + theBend + ", 864001, " + theDate + ", " + theDate + ");"
          "INSERT INTO M_LVLCONSTRAINT (LVLCONSTRAINTID, MOSTEPID, CONSOFMOSTEPID, LVLCONSTRAINTTYPE, STARTDATE) VALUES"
          " (864901, " + theBend + ", NULL, 0, " + theDate + "), (864902, " + theCut + ", " + theBend + ", 2, "
          + theDate + ");");
    ASSERT_EQ(Query("SELECT COUNT(*) FROM M_MOSTEP WHERE MOID = " + std::to_string(itsMO)
                    + " AND (SCHSTARTDATE IS NOT NULL OR LEVELEDSTARTDATE IS NOT NULL);"),
              "0\n");
    int theStepCount = 0;
    ASSERT_EQ(MOStepClientDeleteMO(&theLogin, itsMO, &theStepCount, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(theStepCount, 3);
    EXPECT_EQ(Query("SELECT (SELECT COUNT(*) FROM M_SCHWORKTEAM WHERE SCHWORKTEAMID = 864901),"
                    " (SELECT COUNT(*) FROM M_SCHRSC WHERE SCHWORKTEAMID = 864901),"
                    " (SELECT COUNT(*) FROM M_SCHCONSTRAINT WHERE SCHCONSTRAINTID IN (864901, 864902)),"
                    " (SELECT COUNT(*) FROM M_LVLWORKTEAM WHERE LVLWORKTEAMID = 864901),"
                    " (SELECT COUNT(*) FROM M_LVLCONSTRAINT WHERE LVLCONSTRAINTID IN (864901, 864902)),"
                    " (SELECT COUNT(*) FROM M_MOSTEP WHERE MOID = " + std::to_string(itsMO) + ");"),
              "0|0|0|0|0|0\n");
}

// With parameter 142 the process stays while another MO is made by it, and
// goes with the last one, its blocks and their lines with it.
TEST_F(MOStepClientTest, WithParameter142TheLastMOOfAProcessTakesItAlong)
{
    const ApiClientLogin theLogin = Login();
    const std::int32_t theOther = NewMO("MS-MO-2");
    SwitchOn(DELETE_LAST_PROCESS_PARAM);
    const std::string theProcess = "SELECT (SELECT COUNT(*) FROM M_PROCESS WHERE PROCESSID = 864001), (SELECT COUNT(*)"
                                   " FROM M_OPERATIONBLOCK WHERE PROCESSID = 864001), (SELECT COUNT(*) FROM M_BOMITEM"
                                   " WHERE BOMITEMID IN (864001, 864002));";
    int theStepCount = 0;
    ASSERT_EQ(MOStepClientDeleteMO(&theLogin, itsMO, &theStepCount, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(Query(theProcess), "1|3|2\n");
    ASSERT_EQ(MOStepClientDeleteMO(&theLogin, theOther, &theStepCount, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(theStepCount, 3);
    EXPECT_EQ(Query(theProcess), "0|0|0\n");
}

// A recommendation stored, then applied by the client's save: the MO and its
// steps take the quantity and planned end; an applied recommendation is not
// changed again. A cancel applied at once deletes an MO not yet started.
TEST_F(MOStepClientTest, RecommendationsAreStoredAppliedAndCancelAnMO)
{
    const ApiClientLogin theLogin = Login();
    std::int32_t theID = 0;
    ASSERT_EQ(MOStepClientRecommend(&theLogin, itsMO, 60.0, "14/05/2026 16:00:00", 0, 0, &theID, Report(),
                                    ReportSize()),
              0)
        << Report();
    EXPECT_EQ(MO(MO_FIELDS), "TOPROCESSQTY=100;PLANNEDENDDATE=12/05/2026 16:00:00;INPROCESSQTY=0;PROCESSEDQTY=0;\n");
    ASSERT_EQ(ApiClientSaveStored(&theLogin, "MOChangeRcm", theID, "Applied=1", 0, Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(MO(MO_FIELDS), "TOPROCESSQTY=60;PLANNEDENDDATE=14/05/2026 16:00:00;INPROCESSQTY=0;PROCESSEDQTY=0;\n");
    EXPECT_EQ(Steps({"STEPNUMBER", "TOPROCESSQTY", "PLANNEDENDDATE"}),
              "STEPNUMBER=10;TOPROCESSQTY=60;PLANNEDENDDATE=14/05/2026 16:00:00;\n"
              "STEPNUMBER=20;TOPROCESSQTY=60;PLANNEDENDDATE=14/05/2026 16:00:00;\n"
              "STEPNUMBER=30;TOPROCESSQTY=60;PLANNEDENDDATE=14/05/2026 16:00:00;\n");
    EXPECT_EQ(Material(), "864001|864002|5|12000\n864003|864001|7|60000\n");
    EXPECT_EQ(ApiClientSaveStored(&theLogin, "MOChangeRcm", theID, "RcmQty=70", 208003, Report(), ReportSize()), 0)
        << Report();

    const std::int32_t theOther = NewMO("MS-MO-2");
    std::int32_t theCancel = 0;
    ASSERT_EQ(MOStepClientRecommend(&theLogin, theOther, 0.0, "12/05/2026 16:00:00", 1, 0, &theCancel, Report(),
                                    ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_MO WHERE MOID = " + std::to_string(theOther) + ";"), "0\n");
    EXPECT_EQ(Query("SELECT APPLIED, DELETEDMO FROM M_MOCHANGERCM WHERE MOCHANGERCMID = " + std::to_string(theCancel) + ";"),
              "1|MS-MO-2\n");
}

// The refusals of a new recommendation, each with its message; none is stored.
struct RcmRefusal {
    const char* itsName;
    double itsRcmQty;
    const char* itsRcmDate;
    int itsApplied;
    int itsMessage;
};

void PrintTo(const RcmRefusal& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

const RcmRefusal theRcmRefusals[] = {
    {"NothingChanged", 100.0, "12/05/2026 16:00:00", 0, 208008},
    {"NegativeQuantity", -1.0, "14/05/2026 16:00:00", 0, 208004},
    {"NoRecommendedDate", 60.0, "", 0, 208005},
    {"AppliedNeitherZeroNorOne", 60.0, "14/05/2026 16:00:00", 2, 100034},
};

class RcmRefusalTest : public MOStepClientTest, public ::testing::WithParamInterface<RcmRefusal> {};

TEST_P(RcmRefusalTest, RefusesTheRecommendation)
{
    const ApiClientLogin theLogin = Login();
    const RcmRefusal& theCase = GetParam();
    std::int32_t theID = 0;
    EXPECT_EQ(MOStepClientRecommend(&theLogin, itsMO, theCase.itsRcmQty, theCase.itsRcmDate, theCase.itsApplied,
                                    theCase.itsMessage, &theID, Report(), ReportSize()),
              0)
        << Report();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_MOCHANGERCM WHERE MOID = " + std::to_string(itsMO) + ";"), "0\n");
    EXPECT_EQ(MO(MO_FIELDS), "TOPROCESSQTY=100;PLANNEDENDDATE=12/05/2026 16:00:00;INPROCESSQTY=0;PROCESSEDQTY=0;\n");
}

INSTANTIATE_TEST_SUITE_P(Recommendations, RcmRefusalTest, ::testing::ValuesIn(theRcmRefusals),
                         [](const ::testing::TestParamInfo<RcmRefusal>& prmInfo) { return prmInfo.param.itsName; });

} // namespace
