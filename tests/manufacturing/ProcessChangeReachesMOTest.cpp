// A saved change of ROUTING while two MOs use it: C is removed, F added
// between B and D with a line of PAINT, B's multiplier and A's line of STEEL
// changed. The MOs the change applies to are made again from it, keeping the
// steps of the blocks that stayed; the others move, unchanged, to the copy of
// the previous version saved under the old code.
#include "BRBOMItem.h"
#include "BRProcess.h"
#include "ConsumedBOMLine.h"
#include "ProcessChangeFixture.h"

#include <ostream>

namespace {

// One set of options for saving ROUTING, with the MOs it is expected to reach. ApplyToDo has no
// field because ChangeRouting sets it to 1 in each case.
struct ReachCase {
    const char* itsName;
    // Also decides whether a process with the code ROUTING still exists after the save.
    bool itsKeepOldProcess;
    // Decides about MO-2, whose step of C is in process.
    bool itsApplyInProcess;
    // DateToDo; MO-1 has no planned end, which is not later than any date.
    std::int32_t itsDateToDo;
    // Whether the change reaches MO-1 (not started) and MO-2 (in process).
    bool itsReachesFirst;
    bool itsReachesSecond;
};

// GoogleTest finds this function by its name and uses it to show the parameter in messages;
// without it a struct is printed as raw bytes.
void PrintTo(const ReachCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// Adds a second MO, in process, to the base fixture. ChangeRouting edits and posts ROUTING through
// its objects; StepBlocks and ProcessCodeOf then read by SQL where each MO ended up.
class ProcessChangeReachesMOTest : public ProcessChangeOfMOTest, public ::testing::WithParamInterface<ReachCase> {
protected:
    void SetUp() override
    {
        // The base comes first: it stores ROUTING in the form from which the second MO is
        // generated too.
        ProcessChangeOfMOTest::SetUp();
        StoreMO(OTHER_MO, 100.0, "MO-2");
        ASSERT_EQ(Generate(OTHER_MO), "");
        // The same reset that the base makes for MO-1 after its generation, so both MOs start with
        // 100 to process.
        Rows("UPDATE M_MO SET TOTALQTY = 100, TOPROCESSQTY = 100 WHERE MOID = 760002");
        // C is the block that the change removes, so a change that reaches this MO meets a started
        // step without a counterpart.
        Start(C, OTHER_MO);
        // The production line as a post of the process wants it.
        Rows("UPDATE M_BOMITEM SET CONSUMPTIONTYPE = 2 WHERE BOMITEMID = 760005");
        // The rows are committed before a test opens the DBTransaction in which ChangeRouting
        // posts.
        Session()->Commit();
    }

    // The change of the file's comment, with the options of the case.
    std::string ChangeRouting(const ReachCase& prmCase)
    {
        // The options are set on the process object itself, next to its edits, and take effect
        // with the one Post at the end.
        const MCEnvelope<BRProcess> theRoutingE = BRProcess::GetByID(ID(ROUTING), Session());
        BRProcess& theRouting = *theRoutingE.GetPtr();
        EXPECT_TRUE(theRouting.SetFieldValueAsString("ApplyToDo", "1"));
        EXPECT_TRUE(theRouting.SetFieldValueAsString("ApplyInProcess", prmCase.itsApplyInProcess ? "1" : "0"));
        const std::int32_t theDate = prmCase.itsDateToDo;
        // The cases expect 0 to let the change reach MO-1, and 1 to keep it away.
        EXPECT_TRUE(theRouting.SetBRFieldValue("DateToDo", &theDate));
        EXPECT_TRUE(theRouting.SetFieldValueAsString("KeepOldProcess", prmCase.itsKeepOldProcess ? "1" : "0"));
        // The edited process keeps its ID 760001 and takes the new code; the old code goes to the
        // copy, when one is kept.
        EXPECT_TRUE(theRouting.SetFieldValueAsString("NewCode", "ROUTING-NEW"));
        EXPECT_TRUE(theRouting.SetFieldValueAsString("OldCode", "ROUTING"));

        // The position is looked up right at the deletion, because BRVectorDeleteElement wants an
        // index and not a block's ID.
        EXPECT_TRUE(theRouting.BRVectorDeleteElement(BRProcess::OPERATION_BLOCK_LIST, IndexOf(theRouting, C)))
            << ErrorText(theRouting);
        const MCEnvelope<BROperationBlock> theFE(BROperationBlock::Create(Session()));
        EXPECT_TRUE(theFE->SetFieldValueAsString("Code", "F"));
        EXPECT_TRUE(theFE->SetFieldValueAsString("Multiplier", "1"));
        EXPECT_TRUE(theFE->SetFieldValueAsString("MultiplierType", "0"));
        EXPECT_TRUE(theFE->SetFieldValueAsString("OperationID", std::to_string(STANDARD).c_str()));
        EXPECT_TRUE(theRouting.BRVectorAddElement(BRProcess::OPERATION_BLOCK_LIST, MCEnvelope<BRAPIObj>(theFE)))
            << ErrorText(theRouting);
        EXPECT_TRUE(theFE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, Line(PAINT, 1.0)))
            << ErrorText(*theFE.GetPtr());
        // The two links give the order B -> F -> D, which places F's step between those of B and
        // D.
        AddLink(theRouting, ID(B), theFE->GetID());
        AddLink(theRouting, theFE->GetID(), ID(D));
        const MCEnvelope<BROperationBlock> theBE = BlockOf(theRouting, B);
        // With multiplier 2, an MO for 100 has 200 to process at B.
        EXPECT_TRUE(theBE->SetFieldValueAsString("Multiplier", "2"));
        MCEnvelope<BRAPIObj> theSteelE;
        // Index 0 is A's line of STEEL. Its new quantity of 3 makes 300 for an MO of 100.
        EXPECT_TRUE(BlockOf(theRouting, A)->BRVectorGetElement(theSteelE, BROperationBlock::BOM_ITEM_LIST, 0));
        const double theQty = 3.0;
        EXPECT_TRUE(theSteelE->SetBRFieldValue("Qty", &theQty));
        // The transaction opens after the edits and spans the Post alone. A refused Post returns
        // its error text before the Commit is reached.
        DBTransaction theScope(Session());
        if (!theRouting.Post(0))
            return ErrorText(theRouting);
        EXPECT_TRUE(theScope.Commit());
        return "";
    }

    // "block code|process code|number" of each step of the MO, by number.
    std::vector<std::string> StepBlocks(std::int32_t prmMOID)
    {
        // The outer joins keep a step without block in the list, as "-|-|30"; inner joins would
        // drop it. The process code comes from the step's block and not from the MO, so it shows
        // whether the steps themselves changed to the blocks of the right version.
        return Table("SELECT B.CODE, P.CODE, S.STEPNUMBER FROM M_MOSTEP S LEFT JOIN M_OPERATIONBLOCK B ON"
                     " B.OPERATIONBLOCKID = S.OPERATIONBLOCKID LEFT JOIN M_PROCESS P ON P.PROCESSID = B.PROCESSID"
                     " WHERE S.MOID = " + std::to_string(prmMOID) + " ORDER BY S.STEPNUMBER");
    }
    std::string ProcessCodeOf(std::int32_t prmMOID)
    {
        // Reads the process that the MO's own row names. The result ends with a line break, which
        // is why the expected codes do too.
        return Rows("SELECT P.CODE FROM M_MO M, M_PROCESS P WHERE P.PROCESSID = M.PROCESSID AND M.MOID = "
                    + std::to_string(prmMOID));
    }

private:
    // Searches the blocks by ID and gives the position of the first match, or -1 when the process
    // has no such block.
    int IndexOf(BRProcess& prmProcess, std::int32_t prmBlockID)
    {
        int theCount = 0;
        prmProcess.BRVectorGetElementCount(BRProcess::OPERATION_BLOCK_LIST, theCount);
        for (int theIndex = 0; theIndex < theCount; ++theIndex) {
            MCEnvelope<BRAPIObj> theBlockE;
            prmProcess.BRVectorGetElement(theBlockE, BRProcess::OPERATION_BLOCK_LIST, theIndex);
            if (theBlockE->GetID() == ID(prmBlockID))
                return theIndex;
        }
        return -1;
    }
    MCEnvelope<BROperationBlock> BlockOf(BRProcess& prmProcess, std::int32_t prmBlockID)
    {
        MCEnvelope<BRAPIObj> theBlockE;
        // A failed expectation is recorded but does not end the function, so the callers must name
        // a block that the process still has.
        EXPECT_TRUE(prmProcess.BRVectorGetElement(theBlockE, BRProcess::OPERATION_BLOCK_LIST,
                                                  IndexOf(prmProcess, prmBlockID)));
        return MCEnvelope<BROperationBlock>(theBlockE);
    }
    MCEnvelope<BRAPIObj> Line(std::int32_t prmItemID, double prmQty)
    {
        return NewConsumedBOMLine(Session(), prmItemID, UNIT, prmQty);
    }
    // Takes the IDs as nullable values, so the new block's GetID() is passed in the same way as
    // the ID of a stored block. The first is the predecessor.
    void AddLink(BRProcess& prmProcess, const SQLNullableLong& prmPredID, const SQLNullableLong& prmSuccID)
    {
        const MCEnvelope<BRAPIObj> theLinkE = BROprBlkSuccPred::Create(Session());
        EXPECT_TRUE(theLinkE->SetBRFieldValue("OprBlkPredID", &prmPredID));
        EXPECT_TRUE(theLinkE->SetBRFieldValue("OprBlkSuccID", &prmSuccID));
        EXPECT_TRUE(prmProcess.BRVectorAddElement(BRProcess::OB_PRED_SUCC_LIST, theLinkE)) << ErrorText(prmProcess);
    }
};

// "block code|process code|number" of the steps of an MO made again: C's
// step goes when it has not started, and F's takes the number after B's; it
// stays without block when it has, and F's takes a free number below it.
std::vector<std::string> ChangedSteps(bool prmCStarted)
{
    // C's step holds 30 and stays, so F cannot take it: 29 is the highest number left between B's
    // 20 and 30.
    if (prmCStarted)
        return {"A|ROUTING-NEW|10", "B|ROUTING-NEW|20", "F|ROUTING-NEW|29", "-|-|30", "D|ROUTING-NEW|40",
                "E|ROUTING-NEW|50"};
    return {"A|ROUTING-NEW|10", "B|ROUTING-NEW|20", "F|ROUTING-NEW|30", "D|ROUTING-NEW|40", "E|ROUTING-NEW|50"};
}

// What an MO shows when the change does not reach it. Its numbers are those of the generation, and
// the code is ROUTING because the copy took it over.
const std::vector<std::string> theMovedSteps = {"A|ROUTING|10", "B|ROUTING|20", "C|ROUTING|30", "D|ROUTING|40",
                                                "E|ROUTING|50"};

TEST_P(ProcessChangeReachesMOTest, TheMOsItReachesAreMadeAgainAndTheOthersMoveToThePreviousVersion)
{
    const ReachCase& theCase = GetParam();
    const std::string theSecondMaterial =
        Rows("SELECT TRANSACTIONID, MOSTEPID, ITEMID, QTY FROM M_TRANSACTION WHERE MOID = 760002 ORDER BY 1");
    // The block's ID is left out on purpose: a moved step changes to the copy's block, while its
    // own ID, number, status and quantities must stay.
    const std::string theSecondSteps = Rows("SELECT MOSTEPID, STEPNUMBER, MOSTEPSTATUS, PROCESSEDQTY, TOPROCESSQTY"
                                            " FROM M_MOSTEP WHERE MOID = 760002 ORDER BY 1");
    ASSERT_EQ(ChangeRouting(theCase), "");
    EXPECT_EQ(Rows("SELECT CODE FROM M_PROCESS WHERE PROCESSID = 760001"), "ROUTING-NEW\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_PROCESS WHERE CODE = 'ROUTING' AND ITEMID = 760001"),
              theCase.itsKeepOldProcess ? "1\n" : "0\n")
        << "the previous version is kept under the old code";

    EXPECT_EQ(StepBlocks(MO), theCase.itsReachesFirst ? ChangedSteps(false) : theMovedSteps);
    EXPECT_EQ(ProcessCodeOf(MO), theCase.itsReachesFirst ? "ROUTING-NEW\n" : "ROUTING\n");
    if (theCase.itsReachesFirst) {
        // Number 30 is left out because F's step is new and its ID is not known beforehand. The
        // IDs noted in SetUp prove that the other steps kept their rows and were not made anew.
        EXPECT_EQ(Table("SELECT MOSTEPID, STEPNUMBER, MULTIPLIER, TOPROCESSQTY FROM M_MOSTEP WHERE MOID = 760001"
                        " AND STEPNUMBER IN (10, 20, 40, 50) ORDER BY 2"),
                  (std::vector<std::string>{itsStepOf[A] + "|10|1|100", itsStepOf[B] + "|20|2|200",
                                            itsStepOf[D] + "|40|1|100", itsStepOf[E] + "|50|1|100"}))
            << "the steps of the blocks that stayed";
        // Type 5 limits the check to consumed material. A's line gives 3 * 100 = 300, and F's line
        // of 1 gives 100 at number 30.
        EXPECT_EQ(Table("SELECT S.STEPNUMBER, T.ITEMID, T.QTY FROM M_TRANSACTION T, M_MOSTEP S WHERE T.MOID ="
                        " 760001 AND S.MOSTEPID = T.MOSTEPID AND T.TRANSACTIONTYPE = 5 ORDER BY 1"),
                  (std::vector<std::string>{"10|760002|300", "20|760003|6", "30|760004|100", "40|760005|100"}));
    }

    // MO-2's step of C has started, so the list expected for a reached MO still contains it,
    // without block.
    EXPECT_EQ(StepBlocks(OTHER_MO), theCase.itsReachesSecond ? ChangedSteps(true) : theMovedSteps);
    EXPECT_EQ(ProcessCodeOf(OTHER_MO), theCase.itsReachesSecond ? "ROUTING-NEW\n" : "ROUTING\n");
    if (!theCase.itsReachesSecond) {
        EXPECT_EQ(Rows("SELECT MOSTEPID, STEPNUMBER, MOSTEPSTATUS, PROCESSEDQTY, TOPROCESSQTY FROM M_MOSTEP"
                       " WHERE MOID = 760002 ORDER BY 1"),
                  theSecondSteps)
            << "moved without being made again";
        EXPECT_EQ(Rows("SELECT TRANSACTIONID, MOSTEPID, ITEMID, QTY FROM M_TRANSACTION WHERE MOID = 760002 ORDER BY 1"),
                  theSecondMaterial);
    }
}

// The second case keeps no copy and reaches both MOs, so none is left that would need the previous
// version. In the third, the date excludes MO-1 and the missing ApplyInProcess excludes MO-2.
const ReachCase theReachCases[] = {
    {"ToMOsNotStartedKeepingThePreviousVersion", true, false, 0, true, false},
    {"ToEveryMOWithoutThePreviousVersion", false, true, 0, true, true},
    {"ToNoMOBeforeItsDate", true, false, 1, false, false},
};

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Options, ProcessChangeReachesMOTest, ::testing::ValuesIn(theReachCases),
                         [](const ::testing::TestParamInfo<ReachCase>& prmInfo) { return prmInfo.param.itsName; });

} // namespace
