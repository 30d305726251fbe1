// The operation block's own handling of its lists and fields: the lines it
// adopts, the failures of an add kept in its error object, and the changes
// that MOs generated from its process must follow.
#include "BRProcess.h"
#include "ClientContextScope.h"
#include "MCOREdouble.h"
#include "MCOREexception.h"
#include "ProcessFixture.h"
#include "RenamedTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OperationBlockTest : public ProcessTest {
protected:
    // Reads the stored block by its ID, so a test that changes rows first sees them in the block
    // it gets.
    MCEnvelope<BROperationBlock> Mix() { return BROperationBlock::GetByID(ID(MIX), Session()); }
    // A new line with an item, unit, quantity and percentage but no block: the OperationBlockID is
    // left for the list's add to fill in.
    MCEnvelope<BRBOMItem> NewLine()
    {
        const MCEnvelope<BRBOMItem> theLineE(BRBOMItem::Create(Session()));
        EXPECT_TRUE(theLineE->SetFieldValueAsString("ItemID", "700002"));
        EXPECT_TRUE(theLineE->SetFieldValueAsString("UOMID", "700001"));
        EXPECT_TRUE(theLineE->SetFieldValueAsString("Qty", "1"));
        EXPECT_TRUE(theLineE->SetFieldValueAsString("PctRequired", "100"));
        return theLineE;
    }
    // Reads the ID through the field interface. The size passed has to be that of SQLNullableLong,
    // the type the field is copied into, which can also hold null.
    static SQLNullableLong LineBlockID(BRBOMItem& prmLine)
    {
        SQLNullableLong theID;
        EXPECT_TRUE(prmLine.GetBRFieldValue("OperationBlockID", &theID, static_cast<int>(sizeof(theID))));
        return theID;
    }
};

TEST_F(OperationBlockTest, ALineAddedBelongsToTheBlockAndTellsTheProcess)
{
    // The process object is fetched first and held through the add. The flag read below is in
    // memory, so the block has to reach this same object for it to be seen.
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(BAKING), Session());
    const MCEnvelope<BROperationBlock> theMixE = Mix();
    const MCEnvelope<BRBOMItem> theLineE = NewLine();
    // The list is named by text here and by its constant below; both reach the same list.
    ASSERT_TRUE(theMixE->BRVectorAddElement("bomitemlist", MCEnvelope<BRAPIObj>(theLineE)))
        << ErrorText(*theMixE.GetPtr());
    EXPECT_EQ(LineBlockID(*theLineE.GetPtr()).Value(), MIX);
    // The line gets both ties to its block: the ID that is stored with it, and the owner pointer
    // that other code can follow in memory.
    EXPECT_EQ(theLineE->GetOwnerBlock(), theMixE.GetPtr());
    EXPECT_TRUE(theProcessE->GetValidateMO());
    int theCount = 0;
    ASSERT_TRUE(theMixE->BRVectorGetElementCount(BROperationBlock::BOM_ITEM_LIST, theCount));
    EXPECT_EQ(theCount, 3) << "the two stored lines and the new one";
}

TEST_F(OperationBlockTest, RemovingALineTellsTheProcess)
{
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(BAKING), Session());
    const MCEnvelope<BROperationBlock> theMixE = Mix();
    // Elements are numbered from 0, so this takes out the first stored line. A removal marks the
    // process for validation just as an add does.
    ASSERT_TRUE(theMixE->BRVectorDeleteElement(BROperationBlock::BOM_ITEM_LIST, 0));
    EXPECT_TRUE(theProcessE->GetValidateMO());
}

// A database error while the block adds a line is the add's failure, with
// the database's text in the block's error object.
TEST_F(OperationBlockTest, ADatabaseErrorOfAnAddLeavesItsTextInTheBlock)
{
    // The block and the new line are made while the table is still there, so that the failure can
    // come from the add alone.
    const MCEnvelope<BROperationBlock> theMixE = Mix();
    const MCEnvelope<BRBOMItem> theLineE = NewLine();
    {
        const RenamedTable theGone(Database(), *Session(), "M_BOMITEM");
        EXPECT_FALSE(theMixE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, MCEnvelope<BRAPIObj>(theLineE)));
    }
    // The add returns false instead of letting the database exception out, and a caller finds the
    // reason in the block's error object under ROW_GONE.
    EXPECT_EQ(theMixE->GetErrObj()->GetCode(), BRErrObj::ROW_GONE);
    EXPECT_NE(ErrorText(*theMixE.GetPtr()), "");
}

// Any other failure, here a line of another type, is kept the same way.
TEST_F(OperationBlockTest, AnyOtherFailureOfAnAddLeavesItsTextInTheBlock)
{
    const MCEnvelope<BROperationBlock> theMixE = Mix();
    EXPECT_FALSE(theMixE->BRVectorAddElement(BROperationBlock::BOM_ITEM_LIST, BROperationBlock::Create(Session())));
    // The code is the same ROW_GONE as for a database error, so the code alone does not tell the
    // two failures apart; the text does. Here it holds the expression of the failed type check.
    EXPECT_EQ(theMixE->GetErrObj()->GetCode(), BRErrObj::ROW_GONE);
    EXPECT_NE(ErrorText(*theMixE.GetPtr()).find("prmNewElement->GetObjectName()"), std::string::npos)
        << ErrorText(*theMixE.GetPtr());
}

// Every block of a validated process performs an operation: one without rows
// is a damaged routing, reported as an internal error when its rows are read.
TEST_F(OperationBlockTest, ABlockOfAValidatedProcessWithoutOperationRowsIsAnInternalError)
{
    // The process is marked as validated before the block is read, and the block has no operation
    // rows at this point. The two together make the routing a damaged one.
    Rows("UPDATE M_PROCESS SET VALIDATED = 1 WHERE PROCESSID = 700001");
    const MCEnvelope<BROperationBlock> theMixE = Mix();
    int theCount = 0;
    // The rows are read when the list is first asked for, so Mix() above succeeds and the count
    // throws. Unlike a failed add, this error leaves the block as an exception.
    try {
        theMixE->BRVectorGetElementCount(BROperationBlock::OB_OPERATION_LIST, theCount);
        ADD_FAILURE() << "the rows of a damaged routing were read";
    } catch (const MCException& prmError) {
        EXPECT_NE(std::string(prmError.what()).find("Default assertion failed"), std::string::npos) << prmError.what();
    }
}

TEST_F(OperationBlockTest, ClearingTheOperationRowsForgetsTheActiveOperation)
{
    const MCEnvelope<BROperationBlock> theMixE = Mix();
    const SQLNullableLong theOperation(700001);
    // The active operation normally follows from the rows, so it is set here under a permission
    // that is opened for this one assignment and closed again at once.
    theMixE->SetMaySetReadOnly(true);
    ASSERT_TRUE(theMixE->SetBRFieldValue("ActiveOperationID", &theOperation));
    theMixE->SetMaySetReadOnly(false);
    EXPECT_TRUE(theMixE->BRVectorClearAll("OBOperationList"));
    SQLNullableLong theActive;
    ASSERT_TRUE(theMixE->GetBRFieldValue("ActiveOperationID", &theActive, static_cast<int>(sizeof(theActive))));
    // Clearing the list leaves the field null, so the block does not go on naming an operation
    // that it has no row for.
    EXPECT_TRUE(theActive.IsNull());
}

// A changed value of these fields concerns the MOs; the same value does not,
// nor does a rejection change below the quantity tolerance. Once set, the
// flag stays.
TEST_F(OperationBlockTest, TheFieldsThatMOsFollowMarkTheBlock)
{
    // One assignment to a new block: the field, the value as text, and whether the block has to be
    // marked afterwards.
    struct Case {
        const char* itsFieldP;
        const char* itsValueP;
        bool itsMarks;
    };
    // Each value is judged against the block's state before it. Multiplier is preset to 1.0, so
    // "1" is no change and "1.5" is one. For MultiplierType, -1 is the value a new block already
    // has. A RejectConstant of 0.0000001 lies within the tolerance and 2 does not. The last three
    // fields do not concern the MOs, whatever their value.
    const Case theCases[] = {
        {"Multiplier", "1", false},
        {"Multiplier", "1.5", true},
        {"MultiplierType", "-1", false},
        {"MultiplierType", "1", true},
        {"RejectConstant", "0.0000001", false},
        {"RejectConstant", "2", true},
        {"RejectMultiplier", "3", true},
        {"XPos", "40", false},
        {"Code", "KNEAD", false},
        {"ParentOprBlockID", "700002", false},
    };
    const bool theWasStarted = MCDouble::IsStarted();
    // The case within the tolerance depends on how quantities are compared, so the comparison runs
    // with MCDouble started.
    MCDouble::SetStarted(true);
    for (const Case& theCase : theCases) {
        // Since a mark is not taken back, each case needs a block of its own; a shared one would
        // carry the mark of "1.5" into the cases after it.
        const MCEnvelope<BROperationBlock> theBlockE(BROperationBlock::Create(Session()));
        // Writing to the record directly goes round the setter and so marks nothing; the first
        // case, which expects no mark, relies on that.
        theBlockE->Record().Multiplier = 1.0;
        ASSERT_TRUE(theBlockE->SetFieldValueAsString(theCase.itsFieldP, theCase.itsValueP)) << theCase.itsFieldP;
        EXPECT_EQ(theBlockE->GetEvalMO(), theCase.itsMarks) << theCase.itsFieldP << " " << theCase.itsValueP;
    }
    const MCEnvelope<BROperationBlock> theBlockE(BROperationBlock::Create(Session()));
    ASSERT_TRUE(theBlockE->SetFieldValueAsString("Multiplier", "2"));
    // A second change does not take the mark back, even though the multiplier is now 0.
    ASSERT_TRUE(theBlockE->SetFieldValueAsString("Multiplier", "0"));
    EXPECT_TRUE(theBlockE->GetEvalMO()) << "stays set";
    MCDouble::SetStarted(theWasStarted);
}

// Each setup row carries the class of its setup.
TEST_F(OperationBlockTest, TheSetupRowsAreReadWithTheClassOfTheirSetup)
{
    // The rows go in from the class to the setup to the block's row, each naming the one before;
    // the clean-up below deletes them in the reverse order.
    Rows("INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE) VALUES (700041, 'OBT-DOUGH');INSERT INTO M_SETUP (SETUPID, "
         "SETUPCLASSID, CODE) VALUES (700041, 700041, 'OBT-RYE');INSERT INTO M_OPRBLKSETUP (OPERATIONBLOCKID, SETUPID) "
         "VALUES (700001, 700041)");
    RunAfterwards("DELETE FROM M_OPRBLKSETUP WHERE SETUPID = 700041; DELETE FROM M_SETUP WHERE SETUPID = 700041; "
                  "DELETE FROM M_SETUPCLASS WHERE SETUPCLASSID = 700041");
    const MCEnvelope<BROperationBlock> theMixE = Mix();
    MCEnvelope<BRAPIObj> theRowE;
    ASSERT_TRUE(theMixE->BRVectorGetElement(theRowE, BROperationBlock::OB_SETUP_LIST, 0));
    SQLNullableLong theClassID;
    // The block's row was inserted with a setup and no class. The 700041 expected here is
    // therefore found through the setup's row.
    ASSERT_TRUE(theRowE->GetBRFieldValue("SetupClassID", &theClassID, static_cast<int>(sizeof(theClassID))));
    EXPECT_EQ(theClassID.Value(), 700041);
    // Filling in the class does not count as an edit, so a row that has merely been read is not
    // taken for a changed one.
    EXPECT_FALSE(theRowE->IsModifiedFlagSet());
    int theCount = 0;
    ASSERT_TRUE(theMixE->BRVectorGetElementCount(BROperationBlock::OB_SETUP_LIST, theCount));
    EXPECT_EQ(theCount, 1);
}

// Copying everything without vectors takes the whole record and the note; a
// field-by-field clone leaves the identity alone.
TEST_F(OperationBlockTest, AWholeCloneCopiesTheRecordAndTheNote)
{
    const MCEnvelope<BROperationBlock> theMixE = Mix();
    MCEnvelope<BRAPIObj> theCloneE;
    // The first flag asks for the whole record, the last one for no vectors. The envelope passed
    // in is null and receives the new object.
    theMixE->GenericClone(theCloneE, true, MCEnvelope<BRAPIObj>(), true);
    const MCEnvelope<BROperationBlock> theCopyE(theCloneE);
    ASSERT_FALSE(theCopyE.IsNull());
    EXPECT_NE(theCopyE.GetPtr(), theMixE.GetPtr());
    // The whole clone is a second object with the ID of the first, so an equal ID does not mean
    // the same object.
    EXPECT_EQ(theCopyE->GetID().Value(), MIX);
    EXPECT_STREQ(theCopyE->Record().Code, "MIX");
    EXPECT_EQ(theCopyE->Record().ProcessID.Value(), BAKING);
    EXPECT_EQ(theCopyE->Note().GetNoteID().Value(), MIX_NOTE);

    MCEnvelope<BRAPIObj> theFieldsE;
    // The same call with the first flag off copies field by field: the code comes over and the ID
    // stays null, as in a new object.
    theMixE->GenericClone(theFieldsE, false, MCEnvelope<BRAPIObj>(), true);
    const MCEnvelope<BROperationBlock> theFieldCopyE(theFieldsE);
    ASSERT_FALSE(theFieldCopyE.IsNull());
    EXPECT_TRUE(theFieldCopyE->GetID().IsNull());
    EXPECT_STREQ(theFieldCopyE->Record().Code, "MIX");
}

// The first operation row makes the block a count point as its operation is;
// a second leaves that as it is. Stored rows give the active operation.
class OperationBlockRowTest : public OperationBlockTest {
protected:
    void SetUp() override
    {
        OperationBlockTest::SetUp();
        // The two operations differ in COUNTPOINT, 1 for 700041 and 0 for 700042, so a block's
        // CountPoint shows which of them it was taken from.
        Rows("INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED, COUNTPOINT)"
             " VALUES (700041, 'OBT-COUNTED', 0, 1, 0, 1, 1), (700042, 'OBT-PLAIN', 0, 1, 0, 1, 0)");
        // The block rows are deleted before the operations, because they refer to them.
        RunAfterwards("DELETE FROM M_OPRBLKOPR WHERE OPERATIONID BETWEEN 700041 AND 700042;"
                      " DELETE FROM M_OPERATION WHERE OPERATIONID BETWEEN 700041 AND 700042");
    }
    // Rows of one block differ in priority.
    MCEnvelope<BRAPIObj> Row(std::int32_t prmOperation, std::int32_t prmPriority = 0)
    {
        // The row names its operation and priority but no block. Two rows added to one block need
        // different priorities, which is why a second one passes 1.
        const MCEnvelope<BRAPIObj> theRowE = BROprBlkOpr::Create(Session());
        const SQLNullableLong theOperation(prmOperation);
        EXPECT_TRUE(theRowE->SetBRFieldValue("OperationID", &theOperation));
        EXPECT_TRUE(theRowE->SetBRFieldValue("Priority", &prmPriority));
        return theRowE;
    }
    // Gives the bare number of the active operation. A block left without rows shows up as INV_ID,
    // so compare with that and not with 0.
    static std::int32_t ActiveOf(BROperationBlock& prmBlock)
    {
        SQLNullableLong theActive;
        EXPECT_TRUE(prmBlock.GetBRFieldValue("ActiveOperationID", &theActive, static_cast<int>(sizeof(theActive))));
        return theActive.Value();
    }
};

TEST_F(OperationBlockRowTest, TheFirstRowMakesTheBlockACountPointAsItsOperationIs)
{
    const MCEnvelope<BROperationBlock> theMixE = Mix();
    ASSERT_TRUE(theMixE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, Row(700041)))
        << ErrorText(*theMixE.GetPtr());
    EXPECT_EQ(theMixE->Record().CountPoint, 1);
    EXPECT_EQ(ActiveOf(*theMixE.GetPtr()), 700041);
    // The second operation is no count point. Were CountPoint taken from each row added, it would
    // fall back to 0 here.
    ASSERT_TRUE(theMixE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, Row(700042, 1)))
        << ErrorText(*theMixE.GetPtr());
    EXPECT_EQ(theMixE->Record().CountPoint, 1) << "a second row leaves it";
    // Both deletes name index 0: once the first row is gone, the second has moved up into its
    // place.
    ASSERT_TRUE(theMixE->BRVectorDeleteElement(BROperationBlock::OB_OPERATION_LIST, 0));
    ASSERT_TRUE(theMixE->BRVectorDeleteElement(BROperationBlock::OB_OPERATION_LIST, 0));
    EXPECT_EQ(ActiveOf(*theMixE.GetPtr()), INV_ID) << "no row is left";
}

TEST_F(OperationBlockRowTest, StoredRowsGiveTheActiveOperationAndNoChangeForTheMOs)
{
    // The row is written behind the objects' backs, before the process is read, so the active
    // operation has to be worked out on loading and not by an add.
    Rows("INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES (700042, 700002, 1, "
         "1)");
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(BAKING), Session());
    BRProcess::BlockList theBlocks;
    theProcessE->GetAllOperationBlocks(theBlocks);
    ASSERT_EQ(theBlocks.size(), 2U);
    // Picks the block by its ID, so the test does not depend on the order in which the process
    // lists its two blocks.
    const MCEnvelope<BROperationBlock> theBakeE = theBlocks[0]->GetID() == BAKE ? theBlocks[0] : theBlocks[1];
    EXPECT_EQ(ActiveOf(*theBakeE.GetPtr()), 700042);
    MCEnvelope<BRAPIObj> theRowE;
    ASSERT_TRUE(theBakeE->BRVectorGetElement(theRowE, BROperationBlock::OB_OPERATION_LIST, 0));
    // Loading goes through no change that concerns the MOs, so neither the row nor the line below
    // is marked. Otherwise merely opening a routing would call for its MOs to be evaluated again.
    EXPECT_FALSE(static_cast<BROprBlkOpr&>(*theRowE.GetPtr()).IsEvalMO());
    MCEnvelope<BRAPIObj> theLineE;
    ASSERT_TRUE(theBakeE->BRVectorGetElement(theLineE, BROperationBlock::BOM_ITEM_LIST, 0));
    EXPECT_FALSE(static_cast<BRBOMItem&>(*theLineE.GetPtr()).IsEvalMO());
}

// Without a code the block is named by the operation active at date 0; with
// neither code nor row it has no name.
TEST_F(OperationBlockRowTest, ABlockWithoutCodeIsNamedByItsActiveOperation)
{
    const MCEnvelope<BROperationBlock> theBlockE(BROperationBlock::Create(Session()));
    MCString theInfo;
    // The hint is shared by all objects, so whatever an earlier test left is cleared first; the
    // length of 0 below then shows that this block added nothing.
    BRDBBaseObj::ClearPendingErrorHint();
    theBlockE->SetErrorHint();
    EXPECT_EQ(BRDBBaseObj::GetPendingErrorHint().Length(), 0U);
    theBlockE->GetObjectInfoToLog(theInfo);
    EXPECT_STREQ(theInfo.CStr(), "");

    // The row gives the block a name without giving it a code: the display code, the hint and the
    // log text all have to pick up OBT-PLAIN from it.
    ASSERT_TRUE(theBlockE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, Row(700042)))
        << ErrorText(*theBlockE.GetPtr());
    EXPECT_STREQ(theBlockE->GetDisplayCode().CStr(), "OBT-PLAIN");
    theBlockE->SetErrorHint();
    EXPECT_NE(std::string(BRDBBaseObj::GetPendingErrorHint().CStr()).find("OBT-PLAIN"), std::string::npos);
    // Cleared again so that the shared hint does not turn up in the error text of a later test.
    BRDBBaseObj::ClearPendingErrorHint();
    theBlockE->GetObjectInfoToLog(theInfo);
    // The separator is part of what the block supplies, so the text can be put behind other log
    // text; with no name the separator is left out too.
    EXPECT_STREQ(theInfo.CStr(), " | OBT-PLAIN");
    EXPECT_STREQ(Mix()->GetDisplayCode().CStr(), "MIX") << "a code names the block itself";
}

// A client in context 4 follows no operation: the first row leaves CountPoint,
// the hint stays as it was and a damaged routing reads without complaint.
TEST_F(OperationBlockRowTest, ClientContext4FollowsNoOperation)
{
    // The same damaged routing that makes the count throw for other clients: validated, and
    // without operation rows.
    Rows("UPDATE M_PROCESS SET VALIDATED = 1 WHERE PROCESSID = 700001");
    // Lasts to the end of the test, so the reads, the add and the hint all take place in the
    // client's context.
    const ClientContextScope theZQV(BRClientContext::ZQV_CLIENT);
    const MCEnvelope<BROperationBlock> theMixE = Mix();
    int theCount = -1;
    ASSERT_TRUE(theMixE->BRVectorGetElementCount(BROperationBlock::OB_OPERATION_LIST, theCount));
    EXPECT_EQ(theCount, 0);
    ASSERT_TRUE(theMixE->BRVectorAddElement(BROperationBlock::OB_OPERATION_LIST, Row(700041)))
        << ErrorText(*theMixE.GetPtr());
    // Operation 700041 is a count point, and its row makes the block one in the default context;
    // here the block keeps its 0.
    EXPECT_EQ(theMixE->Record().CountPoint, 0);
    // The hint is filled beforehand because an empty one would prove little: SetErrorHint must
    // neither replace nor clear what is there.
    BRDBBaseObj::SetPendingErrorHint(100087, " kept");
    theMixE->SetErrorHint();
    EXPECT_NE(std::string(BRDBBaseObj::GetPendingErrorHint().CStr()).find(" kept"), std::string::npos);
    BRDBBaseObj::ClearPendingErrorHint();
}

} // namespace
