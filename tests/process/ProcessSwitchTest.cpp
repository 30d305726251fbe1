// The MOs of a changed process: which of them the change reaches, and the
// move of the others onto the saved copy of the previous version.
#include "ProcessCopyFixture.h"

#include "BRMO.h"
#include "DBTransaction.h"
#include "MCOREexception.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One MO and the process settings that decide about it: status and planned end belong to the MO,
// while ApplyToDo, DateToDo and ApplyInProcess are set on the process.
struct MOStateCase {
    const char* itsName;
    std::int32_t itsStatus;
    std::time_t itsPlannedEnd;
    bool itsApplyToDo;
    std::int32_t itsDateToDo;
    bool itsApplyInProcess;
    // Whether the change reaches the MO.
    bool itsApplies;
};

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class MOStateTest : public ProcessCopyTest, public testing::WithParamInterface<MOStateCase> {};

TEST_P(MOStateTest, SortsTheMO)
{
    const MOStateCase& theCase = GetParam();
    WriteMO();
    const MCEnvelope<BRMO> theMOE = BRMO::GetByID(ID(745001), Session());
    ASSERT_FALSE(theMOE.IsNull());
    // Status and end date are set on the loaded object and not on its row, so the result depends
    // on GetMOState working with the MO the session holds.
    theMOE->Record().MOStatus = theCase.itsStatus;
    theMOE->Record().PlannedEndDate = theCase.itsPlannedEnd;
    const MCEnvelope<BRProcess> theProcessE = Load(BAKING);
    ASSERT_TRUE(theProcessE->SetFieldValueAsString("ApplyToDo", theCase.itsApplyToDo ? "1" : "0"));
    ASSERT_TRUE(theProcessE->SetBRFieldValue("DateToDo", &theCase.itsDateToDo));
    ASSERT_TRUE(theProcessE->SetFieldValueAsString("ApplyInProcess", theCase.itsApplyInProcess ? "1" : "0"));
    std::vector<SQLNullableLong> theApply;
    std::vector<SQLNullableLong> theKeep;
    theProcessE->GetMOState(theApply, theKeep);

    const std::vector<SQLNullableLong> theMO{ID(745001)};
    // Both lists are compared, so an MO that lands in both of them, or in neither, fails as well.
    EXPECT_EQ(theApply, theCase.itsApplies ? theMO : std::vector<SQLNullableLong>());
    EXPECT_EQ(theKeep, theCase.itsApplies ? std::vector<SQLNullableLong>() : theMO);
}

// Statuses 0, 2, 3 and 10 follow ApplyToDo, and 5 and 8 follow ApplyInProcess; neither setting
// stands in for the other. For an MO not started, the planned end must also lie strictly after
// DateToDo: with a date of 5000 an end of 5000 is kept and 5001 is reached. A completed MO is kept
// even with both settings on.
INSTANTIATE_TEST_SUITE_P(
    Cases, MOStateTest,
    testing::Values(MOStateCase{"NotStartedToDo", 0, 5000, true, 0, false, true},
                    MOStateCase{"NotStartedNotToDo", 0, 5000, false, 0, false, false},
                    MOStateCase{"FirmNotStartedToDo", 10, 5000, true, 0, false, true},
                    MOStateCase{"EndOnTheDate", 3, 5000, true, 5000, false, false},
                    MOStateCase{"EndASecondLater", 3, 5001, true, 5000, false, true},
                    MOStateCase{"NotStartedInProcessOnly", 2, 5000, false, 0, true, false},
                    MOStateCase{"InProcessApplied", 5, 5000, false, 0, true, true},
                    MOStateCase{"InProcessToDoOnly", 8, 5000, true, 0, false, false},
                    MOStateCase{"CompletedAlwaysKept", MO_COMPLETED, 5000, true, 0, true, false}),
    [](const testing::TestParamInfo<MOStateCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// None of the three settings is touched after loading, so the MO must fall into the keep list: a
// change reaches MOs only when it is asked to.
TEST_F(ProcessCopyTest, LoadedProcessKeepsEveryMO)
{
    WriteMO();
    std::vector<SQLNullableLong> theApply;
    std::vector<SQLNullableLong> theKeep;
    Load(BAKING)->GetMOState(theApply, theKeep);
    EXPECT_TRUE(theApply.empty());
    EXPECT_EQ(theKeep, std::vector<SQLNullableLong>{ID(745001)});
}

class ProcessSwitchTest : public ProcessCopyTest {
protected:
    // Gives the MO every kind of reference the switch has to move. Four steps stand on blocks of
    // BAKING and a fifth has no block. One alternative group has two routes, the first of them
    // active, with one alternative step on each.
    void SetUp() override
    {
        // The base fixture goes first, because the MO and the rows below refer to the process
        // structure by fixed IDs.
        ProcessCopyTest::SetUp();
        WriteMO();
        // Rows are written from the outside in: the group before its routes, and the routes before
        // the steps that name them.
        Rows("UPDATE M_MO SET TOTALQTY = 10, TOPROCESSQTY = 10, MOSTATUS = 0, MULQTYUOM = 1 WHERE MOID = 745001;"
             "INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, STEPNUMBER, MOSTEPSTATUS, MOCODE,"
             " MULTIPLIER, MULTIPLIERTYPE, TOTALQTY, TOPROCESSQTY) VALUES (745001, 745001, 700001, 745001, 10, 0, 'PPMO', 1, 0, 10, 10),"
             " (745002, 745001, 700002, 745001, 20, 0, 'PPMO', 1, 0, 10, 10), (745003, 745001, 746001, 745001, 30, 0, 'PPMO', 1, 0, 10, 10),"
             " (745004, 745001, 746002, 745001, 40, 0, 'PPMO', 1, 0, 10, 10), (745005, 745001, NULL, 745001, 50, 0, 'PPMO', 1, 0, 10, 10);"
             "INSERT INTO M_ALTMOSTEPGROUP (ALTMOSTEPGROUPID, ALTBLOCKGROUPID, MOID, ALTMOSTYPE) VALUES"
             " (746001, 746001, 745001, 0);"
             "INSERT INTO M_ALTMOSTEPROUTE (ALTMOSTEPROUTEID, ALTMOSTEPGROUPID, ALTBLOCKROUTEID, ACTIVEROUTE) VALUES"
             " (746001, 746001, 746001, 1), (746002, 746001, 746002, 0);"
             "INSERT INTO M_ALTMOSTEP (ALTMOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, ALTMOSTEPROUTEID, STEPNUMBER,"
             " MOCODE, MULTIPLIER, MULTIPLIERTYPE, TOTALQTY, TOPROCESSQTY) VALUES (746001, 745001, 746003, 745001, 746001, 60, 'PPMO', 1, 0, 10, 10),"
             " (746002, 745001, 746004, 745001, 746002, 60, 'PPMO', 1, 0, 10, 10)");
    }

    // The copy of BAKING saved as PPOLD, and the MO switched onto it with
    // every block of the copy to search, all in one transaction.
    SQLNullableLong SwitchedOntoCopy(const SQLNullableLong& prmMOID = SQLNullableLong(745001))
    {
        // Copying, posting and switching share this scope. An exception from the switch leaves it
        // before Commit, which the failure cases rely on to lose the posted copy too.
        DBTransaction theScope(Session());
        const MCEnvelope<BRProcess> theSourceE = Load(BAKING);
        BRVectorMgr<BROperationBlock> theOldBlocks;
        MCEnvelope<BRProcess> theCopyE;
        theSourceE->GenerateCopy(theCopyE, theOldBlocks);
        // The copy gets a code of its own before it is posted. The failure cases search for this
        // code to see whether a copy stayed behind.
        std::strcpy(theCopyE->Record().Code, "PPOLD");
        EXPECT_TRUE(theCopyE->SetFieldValueAsString("ValidateRouting", "0"));
        // The copy is posted before the switch, because the MO's rows are about to refer to the
        // IDs of the copy and its blocks.
        theCopyE->InternalPost(false, 0);
        BRProcess::BlockList theBlocks;
        theCopyE->GetAllOperationBlocks(theBlocks);
        BRVectorMgr<BROperationBlock> theCopyBlocks;
        // The switch looks for each step's counterpart in this list, so it must hold every block a
        // step can stand on: MIX, BAKE, CUT and PACK for the steps, GLAZE and DUST for the
        // alternative ones.
        for (const MCEnvelope<BROperationBlock>& theBlockE : theBlocks)
            theCopyBlocks.AppendLoadedElement(MCEnvelope<BRAPIObj>(theBlockE));
        theCopyE->PerformSwitchOldProcess(prmMOID, theCopyBlocks);
        theScope.Commit();
        return theCopyE->GetID();
    }

    // Each step's block as the code and process of the block.
    std::string StepBlocks(const char* prmTableP, const char* prmIDColumnP)
    {
        // The left join keeps steps without a matching block and shows them with empty fields, as
        // in "745005||". An inner join would drop them, and a lost step would go unnoticed.
        // Ordering by ID makes two results comparable as text.
        return Rows(std::string("SELECT s.") + prmIDColumnP + ", b.CODE, b.PROCESSID FROM " + prmTableP
                    + " s LEFT JOIN M_OPERATIONBLOCK b ON b.OPERATIONBLOCKID = s.OPERATIONBLOCKID WHERE s.MOID = 745001"
                      " ORDER BY s." + prmIDColumnP);
    }
};

TEST_F(ProcessSwitchTest, MovesStepsAlternativesAndGroupsOntoTheCopy)
{
    // Taken before the switch, so that the last expectation can show that BAKING itself was only
    // read.
    const std::string theStructure = Structure(ID(BAKING));
    const SQLNullableLong theCopyID = SwitchedOntoCopy();
    ASSERT_FALSE(theCopyID.IsNull());
    const std::string theCopy = std::to_string(theCopyID.Value());

    EXPECT_EQ(Rows("SELECT PROCESSID FROM M_MO WHERE MOID = 745001"), theCopy + "\n");
    EXPECT_EQ(StepBlocks("M_MOSTEP", "MOSTEPID"),
              "745001|MIX|" + theCopy + "\n745002|BAKE|" + theCopy + "\n745003|CUT|" + theCopy + "\n745004|PACK|"
                  + theCopy + "\n745005||\n")
        << "grouped blocks found as well; a step without block stays without";
    // Step numbers and statuses stay as set up, which shows that the existing step rows were
    // pointed at other blocks and not built anew.
    EXPECT_EQ(Rows("SELECT STEPNUMBER, MOSTEPSTATUS FROM M_MOSTEP WHERE MOID = 745001 ORDER BY MOSTEPID"),
              "10|0\n20|0\n30|0\n40|0\n50|0\n")
        << "nothing regenerated";
    EXPECT_EQ(StepBlocks("M_ALTMOSTEP", "ALTMOSTEPID"),
              "746001|GLAZE|" + theCopy + "\n746002|DUST|" + theCopy + "\n");
    // Follows each alternative step through the MO's route to the process's route and group. The
    // MO's own route IDs stay 746001 and 746002, while the group behind them belongs to the copy.
    // The route numbers 1 and 2 show that each route met its own counterpart and the two were not
    // exchanged.
    EXPECT_EQ(Rows("SELECT a.ALTMOSTEPID, a.ALTMOSTEPROUTEID, r.ALTROUTENUMBER, g.PROCESSID FROM M_ALTMOSTEP a"
                   " JOIN M_ALTMOSTEPROUTE m ON m.ALTMOSTEPROUTEID = a.ALTMOSTEPROUTEID"
                   " JOIN M_ALTBLOCKROUTE r ON r.ALTBLOCKROUTEID = m.ALTBLOCKROUTEID"
                   " JOIN M_ALTBLOCKGROUP g ON g.ALTBLOCKGROUPID = r.ALTBLOCKGROUPID WHERE a.MOID = 745001"
                   " ORDER BY a.ALTMOSTEPID"),
              "746001|746001|1|" + theCopy + "\n746002|746002|2|" + theCopy + "\n")
        << "the MO's routes follow the copy's routes";
    // The MO's group keeps its ID as well; only the process group it refers to changes, to the one
    // with the same code in the copy.
    EXPECT_EQ(Rows("SELECT m.ALTMOSTEPGROUPID, g.PROCESSID, g.CODE FROM M_ALTMOSTEPGROUP m JOIN M_ALTBLOCKGROUP g"
                   " ON g.ALTBLOCKGROUPID = m.ALTBLOCKGROUPID WHERE m.MOID = 745001"),
              "746001|" + theCopy + "|PPFINISH\n");
    EXPECT_EQ(Structure(ID(BAKING)), theStructure) << "the changed process keeps its rows";
}

struct SwitchFailureCase {
    const char* itsName;
    // Rows the case adds to the MO before the switch.
    const char* itsRows;
    // The MO handed to the switch. The checks afterwards look at 745001 in every case, also when
    // another ID is passed.
    std::int32_t itsMOID;
};

// Takes over the MO and the switch helper from ProcessSwitchTest, so each failure starts from a
// state in which the switch would otherwise succeed.
class SwitchFailureTest : public ProcessSwitchTest, public testing::WithParamInterface<SwitchFailureCase> {};

// Each failure abandons the switch, and the transaction goes back whole.
TEST_P(SwitchFailureTest, LeavesEveryRowAsItWas)
{
    const SwitchFailureCase& theCase = GetParam();
    if (theCase.itsRows[0] != '\0')
        Rows(theCase.itsRows);
    // The state is recorded after the case's own rows are in, so they count as part of what must
    // survive.
    const std::string theSteps = StepBlocks("M_MOSTEP", "MOSTEPID");
    const std::string theAltSteps = StepBlocks("M_ALTMOSTEP", "ALTMOSTEPID");
    const std::string theRoutes = Rows("SELECT ALTMOSTEPROUTEID, ALTBLOCKROUTEID FROM M_ALTMOSTEPROUTE"
                                       " WHERE ALTMOSTEPROUTEID BETWEEN 746001 AND 746009 ORDER BY ALTMOSTEPROUTEID");

    EXPECT_NE(ThrownText<MCException>([&] { SwitchedOntoCopy(ID(theCase.itsMOID)); }), "");
    // The failed transaction is rolled back before anything is read. Without this the session's
    // own queries could still see steps already moved.
    Session()->Rollback();
    EXPECT_EQ(Rows("SELECT PROCESSID FROM M_MO WHERE MOID = 745001"), "700001\n");
    EXPECT_EQ(StepBlocks("M_MOSTEP", "MOSTEPID"), theSteps);
    EXPECT_EQ(StepBlocks("M_ALTMOSTEP", "ALTMOSTEPID"), theAltSteps);
    EXPECT_EQ(Rows("SELECT ALTMOSTEPROUTEID, ALTBLOCKROUTEID FROM M_ALTMOSTEPROUTE"
                   " WHERE ALTMOSTEPROUTEID BETWEEN 746001 AND 746009 ORDER BY ALTMOSTEPROUTEID"),
              theRoutes);
    // The copy was posted before the switch failed, so its absence shows that the rollback covers
    // the new process and not just the MO.
    EXPECT_EQ(Count("M_PROCESS", "CODE = 'PPOLD'"), "0\n");
}

// The first two cases put a step, then an alternative step, on block 746005, so both searches must
// refuse it. StepBlockWithoutRow points step 745005 at block 746099, which has no row: a null
// block is passed over, but an ID that leads nowhere stops the switch. NoSuchMO leaves the rows
// alone and passes an unknown ID.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchFailureTest,
    testing::Values(
        // The copy's KNEAD performs the duplicate of the operation, which the
        // stored KNEAD does not offer.
        SwitchFailureCase{"StepOnDuplicatingBlock",
                          "INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, STEPNUMBER, MOSTEPSTATUS,"
                          " MOCODE, MULTIPLIER, MULTIPLIERTYPE, TOTALQTY, TOPROCESSQTY)"
                          " VALUES (745006, 745001, 746005, 746002, 5, 0, 'PPMO', 1, 0, 10, 10)",
                          745001},
        SwitchFailureCase{"AltStepOnDuplicatingBlock",
                          "INSERT INTO M_ALTMOSTEP (ALTMOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, ALTMOSTEPROUTEID,"
                          " STEPNUMBER, MOCODE, MULTIPLIER, MULTIPLIERTYPE, TOTALQTY, TOPROCESSQTY)"
                          " VALUES (746003, 745001, 746005, 746002, 746001, 70, 'PPMO', 1, 0, 10, 10)",
                          745001},
        SwitchFailureCase{"StepBlockWithoutRow", "UPDATE M_MOSTEP SET OPERATIONBLOCKID = 746099 WHERE MOSTEPID = 745005",
                          745001},
        SwitchFailureCase{"NoSuchMO", "", 745099}),
    [](const testing::TestParamInfo<SwitchFailureCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

} // namespace
