// An operation's delete: refused while an MO step performs it, then while a
// block row uses it (the message by parameter 125 and the client context), or,
// with parameter 124, while the row's block exists; otherwise its team links, default setups, tool
// requirements and note go with it. The copy of an operation under a new code.
#include "OperationFixture.h"

#include "BRClientContext.h"
#include "BROprBlkOpr.h"
#include "ClientContextScope.h"
#include "DBTransaction.h"
#include "QualTeamListLink.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class OperationDeleteTest : public OperationTest {
protected:
    // One fixed ID for the step, so the table holds at most one such step at a time, and a test
    // that needs another deletes the first.
    static constexpr std::int32_t STEP_ID = 749001;

    void SetUp() override
    {
        RemoveAfterwards("M_MOSTEP", "MOSTEPID", "MOSTEPID = " + std::to_string(STEP_ID));
        OperationTest::SetUp();
    }

    // An MO step PTMO-20 of the status given that performs the operation.
    void PerformedByStep(const BROperation& prmOperation, int prmStatus)
    {
        // The code PTMO and the step number 20 are what a refusal has to quote to the user; the
        // test of the type change looks for both in the message.
        Rows("INSERT INTO M_MOSTEP (MOSTEPID, OPERATIONID, MOSTEPSTATUS, STEPNUMBER, MOCODE) VALUES ("
             + std::to_string(STEP_ID) + ", " + IdText(prmOperation.GetID()) + ", " + std::to_string(prmStatus)
             + ", 20, 'PTMO')");
    }

    // A condition without a leading blank or a table alias, so a query that joins tables can put
    // its own "o." in front.
    std::string Of(const SQLNullableLong& prmID) { return "OPERATIONID = " + IdText(prmID); }

    // A stored operation with a team link, two default setups and a note.
    MCEnvelope<BROperation> StoredOperation(const char* prmCodeP)
    {
        MCEnvelope<BROperation> theOperationE = NewOperation(prmCodeP, BROperation::OPR_STANDARD);
        // The 5, 60 and 2 are the rate's quantity, its duration and the capacity used; the test of
        // the copy reads them back as 5|60|2.
        EXPECT_TRUE(theOperationE->BRVectorAddElement("QualTeamList", NewTeamLink(HANDS, 5, 60, 0, 2)));
        EXPECT_TRUE(theOperationE->BRVectorAddElement("DefaultSetupsList", NewDefaultSetup(RED)));
        EXPECT_TRUE(theOperationE->BRVectorAddElement("DefaultSetupsList", NewDefaultSetup(LARGE)));
        theOperationE->Note().SetText("Press with care", Session());
        theOperationE->SetModifiedFlag(true);
        EXPECT_TRUE(Posted(*theOperationE.GetPtr())) << ErrorText(*theOperationE.GetPtr());
        return theOperationE;
    }
};

TEST_F(OperationDeleteTest, ADeletedOperationTakesItsLinksDefaultSetupsAndNote)
{
    MCEnvelope<BROperation> theOperationE = StoredOperation("OPTDEL1");
    const SQLNullableLong theID = theOperationE->GetID();
    // The note's ID has to be read before the delete, as the operation's row is what names it. The
    // result ends in a line break, so a bare line break would mean that no note was stored.
    const std::string theNote = Rows("SELECT NOTEID FROM M_OPERATION WHERE " + Of(theID));
    ASSERT_NE(theNote, "\n");
    EXPECT_TRUE(theOperationE->Delete()) << ErrorText(*theOperationE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Count("M_OPERATION", Of(theID)), "0\n");
    EXPECT_EQ(Count("M_QUALTEAMLIST", Of(theID)), "0\n");
    EXPECT_EQ(Count("M_DEFAULTSETUPS", Of(theID)), "0\n");
    // The line break at the end of the result is cut off before the ID goes into the condition.
    EXPECT_EQ(Count("M_NOTE", "NOTEID = " + theNote.substr(0, theNote.size() - 1)), "0\n");
}

// A delete that is refused: the values of the two parameters, the client context and the message
// expected from them.
struct DeleteRefusalCase {
    const char* itsNameP;
    int itsCheckBlockParam;
    int itsRemoveTextParam;
    int itsContext;
    int itsMessage;
};

// GoogleTest finds this function by the argument's type and uses it to show a case by its name
// instead of by its bytes.
void PrintTo(const DeleteRefusalCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class OperationDeleteRefusalTest : public OperationDeleteTest,
                                   public ::testing::WithParamInterface<DeleteRefusalCase> {};

TEST_P(OperationDeleteRefusalTest, ABlockRowThatUsesTheOperationRefusesItsDelete)
{
    const DeleteRefusalCase& theCase = GetParam();
    SetSysParam(SysParamNumber("MOD_DeleteOwnOperations"), theCase.itsCheckBlockParam);
    SetSysParam(SysParamNumber("MOD_ZQVInterface"), theCase.itsRemoveTextParam);
    MCEnvelope<BROperation> theOperationE = StoredOperation("OPTDEL2");
    OfferOnBlock(*theOperationE.GetPtr(), MIX, true);
    bool theDeleted = false;
    {
        // The context covers the delete alone; the operation is stored and offered on the block in
        // the default one, so that the context can affect nothing but the choice of message.
        const ClientContextScope theContext(theCase.itsContext);
        theDeleted = theOperationE->Delete();
    }
    // Committed although the delete was refused: had it removed links or setups before it met the
    // block row, the loss would be stored now and the counts below would show it.
    Session()->Commit();
    EXPECT_FALSE(theDeleted);
    EXPECT_TRUE(HasMessage(*theOperationE.GetPtr(), theCase.itsMessage)) << ErrorText(*theOperationE.GetPtr());
    EXPECT_EQ(Count("M_OPERATION", Of(theOperationE->GetID())), "1\n");
    EXPECT_EQ(Count("M_QUALTEAMLIST", Of(theOperationE->GetID())), "1\n");
    EXPECT_EQ(Count("M_DEFAULTSETUPS", Of(theOperationE->GetID())), "2\n");
}

// The message that asks for the row's removal appears with the text parameter at 1 or, with both
// parameters at 0, in context 4. In the last case the block is checked, and MIX exists, so the row
// still refuses the delete. The function at the end names each case, and GoogleTest allows no
// blanks in such names.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperationDeleteRefusalTest,
    ::testing::Values(DeleteRefusalCase{"AnyRow", 0, 0, 0, BROperation::MSG_USED_BY_BLOCK},
                      DeleteRefusalCase{"AnyRowAskingForItsRemoval", 0, 1, 0, BROperation::MSG_USED_BY_BLOCK_REMOVE},
                      DeleteRefusalCase{"AnyRowInContext4", 0, 0, BRClientContext::ZQV_CLIENT,
                                        BROperation::MSG_USED_BY_BLOCK_REMOVE},
                      DeleteRefusalCase{"ARowOfAnExistingBlock", 1, 0, 0, BROperation::MSG_USED_BY_BLOCK}),
    [](const ::testing::TestParamInfo<DeleteRefusalCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

// While a block row uses the operation too, the step's refusal is the one a
// user sees.
TEST_F(OperationDeleteTest, AnOperationThatAnMOStepPerformsIsNotDeleted)
{
    // The second round adds a block row to the step. It expects the same message, so the step has
    // to be checked before the block rows.
    for (const bool theOnBlock : {false, true}) {
        MCEnvelope<BROperation> theOperationE = StoredOperation(theOnBlock ? "OPTDEL5" : "OPTDEL3");
        if (theOnBlock)
            OfferOnBlock(*theOperationE.GetPtr(), MIX, true);
        // Frees the fixed step ID for the new step; in the first round there is nothing to delete.
        Rows("DELETE FROM M_MOSTEP WHERE MOSTEPID = " + std::to_string(STEP_ID));
        PerformedByStep(*theOperationE.GetPtr(), 0);
        EXPECT_FALSE(theOperationE->Delete());
        EXPECT_TRUE(HasMessage(*theOperationE.GetPtr(), BROperation::MSG_PERFORMED_BY_STEP))
            << ErrorText(*theOperationE.GetPtr());
        Session()->Commit();
        EXPECT_EQ(Count("M_OPERATION", Of(theOperationE->GetID())), "1\n");
        EXPECT_EQ(Count("M_QUALTEAMLIST", Of(theOperationE->GetID())), "1\n");
    }
}

// With parameter 124 a row's block is read from the database: a row whose
// block has no row is a broken routing, and the delete fails on it.
TEST_F(OperationDeleteTest, ARowWhoseBlockHasNoRowFailsTheDelete)
{
    SetSysParam(SysParamNumber("MOD_DeleteOwnOperations"), 1);
    MCEnvelope<BROperation> theOperationE = StoredOperation("OPTDEL4");
    // Opened after the operation is stored, so that the rollback takes back the broken row and
    // leaves the operation to be counted.
    DBTransaction theScope(Session());
    const MCEnvelope<BRAPIObj> theRowE = BROprBlkOpr::Create(Session());
    const SQLNullableLong theOperationID = theOperationE->GetID();
    // No block has this ID. The row is still accepted by Post, so the gap comes to light when the
    // delete looks for the block.
    const SQLNullableLong theMissingBlockID(749999);
    ASSERT_TRUE(theRowE->SetBRFieldValue("OperationID", &theOperationID));
    ASSERT_TRUE(theRowE->SetBRFieldValue("OperationBlockID", &theMissingBlockID));
    ASSERT_TRUE(static_cast<BRDBBaseObj&>(*theRowE.GetPtr()).Post());
    // The failed assertion does not leave Delete as an exception: the caller gets false and finds
    // the text in the operation's error object.
    EXPECT_FALSE(theOperationE->Delete());
    EXPECT_NE(ErrorText(*theOperationE.GetPtr()).find("Assertion failed"), std::string::npos)
        << ErrorText(*theOperationE.GetPtr());
    theScope.Rollback();
    EXPECT_EQ(Count("M_OPERATION", Of(theOperationE->GetID())), "1\n");
}

// A change of type is refused while a step of an MO that has started or
// resumed performs the operation.
TEST_F(OperationDeleteTest, TheTypeDoesNotChangeUnderAStepUnderWay)
{
    // Of the four step statuses tried, 3 and 5 hold the type fast, while 2 and 4 let it change.
    const struct {
        int itsStatus;
        bool itsRefused;
    } theCases[] = {{2, false}, {3, true}, {4, false}, {5, true}};
    for (const auto& theCase : theCases) {
        const std::string theCode = "OPTTYPE" + std::to_string(theCase.itsStatus);
        MCEnvelope<BROperation> theOperationE = NewOperation(theCode.c_str(), BROperation::OPR_STANDARD);
        ASSERT_TRUE(Posted(*theOperationE.GetPtr())) << ErrorText(*theOperationE.GetPtr());
        PerformedByStep(*theOperationE.GetPtr(), theCase.itsStatus);
        // The type is changed in the record and checked at the next post. The duration is given
        // along with it because in cases 2 and 4 that post has to succeed.
        theOperationE->Record().OprType = BROperation::OPR_DURATION;
        theOperationE->Record().FixedDuration = 300;
        // Posted answers true on success, so it has to be the opposite of itsRefused.
        EXPECT_NE(Posted(*theOperationE.GetPtr()), theCase.itsRefused) << theCase.itsStatus;
        if (theCase.itsRefused) {
            EXPECT_TRUE(HasMessage(*theOperationE.GetPtr(), BROperation::MSG_TYPE_CHANGE_IN_STEP))
                << ErrorText(*theOperationE.GetPtr());
            EXPECT_NE(ErrorText(*theOperationE.GetPtr()).find("PTMO"), std::string::npos)
                << ErrorText(*theOperationE.GetPtr());
            EXPECT_NE(ErrorText(*theOperationE.GetPtr()).find("20"), std::string::npos)
                << ErrorText(*theOperationE.GetPtr());
        }
        // The row tells the same story as the message: type 0 is still stored after a refusal and
        // type 1 after a change that was let through.
        EXPECT_EQ(Rows("SELECT OPRTYPE FROM M_OPERATION WHERE " + Of(theOperationE->GetID())),
                  theCase.itsRefused ? "0\n" : "1\n")
            << theCase.itsStatus;
        // The next round inserts its step under the same ID, so this one has to go first.
        Rows("DELETE FROM M_MOSTEP WHERE MOSTEPID = " + std::to_string(STEP_ID));
    }
}

// Copies.

TEST_F(OperationDeleteTest, ADuplicateCopiesTheDefaultSetupsAndTeamLinks)
{
    MCEnvelope<BROperation> theOperationE = StoredOperation("OPTDUP1");
    SQLNullableLong theCopyID;
    // The copy is written to the database and comes back as an ID, not as an object, so all that
    // follows is checked in the rows.
    ASSERT_TRUE(theOperationE->DatabaseDuplicate("OPTDUP1-COPY", theCopyID)) << ErrorText(*theOperationE.GetPtr());
    Session()->Commit();
    // 743001 and 743003 are the two default setups the original was stored with, now listed under
    // the copy's ID.
    EXPECT_EQ(Rows("SELECT SETUPID FROM M_DEFAULTSETUPS WHERE " + Of(theCopyID) + " ORDER BY SETUPID"),
              "743001\n743003\n");
    EXPECT_EQ(Rows("SELECT QUALIFIEDTEAMID, PRODRATEQTY, PRODRATEDURATION, CAPACITYUSED FROM M_QUALTEAMLIST WHERE "
                   + Of(theCopyID)),
              "743002|5|60|2\n");
    // The join runs over the copy's own NOTEID, so a copy without a note would give no line at
    // all.
    EXPECT_EQ(Rows("SELECT o.CODE, n.NOTE FROM M_OPERATION o JOIN M_NOTE n ON n.NOTEID = o.NOTEID WHERE o."
                   + Of(theCopyID)),
              "OPTDUP1-COPY|Press with care\n");
}

TEST_F(OperationDeleteTest, ADuplicateInContext4IsPostedWithoutValidation)
{
    MCEnvelope<BROperation> theOperationE = StoredOperation("OPTDUP2");
    // Set in the object and never posted. The copy is made from the object as it stands, so this
    // invalid lot size goes into it.
    theOperationE->Record().WorkTeamLotSize = 0;
    SQLNullableLong theCopyID;
    {
        const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
        ASSERT_TRUE(theOperationE->DatabaseDuplicate("OPTDUP2-COPY", theCopyID))
            << ErrorText(*theOperationE.GetPtr());
    }
    Session()->Commit();
    // The 0 has reached the database, which shows that the copy was stored without the check that
    // refuses it below.
    EXPECT_EQ(Rows("SELECT WORKTEAMLOTSIZE FROM M_OPERATION WHERE " + Of(theCopyID)), "0\n");
    SQLNullableLong theRefusedID;
    // The same object outside the client's context: now the lot size is checked, the message lands
    // in the original's error object, and no row is left under the second code.
    EXPECT_FALSE(theOperationE->DatabaseDuplicate("OPTDUP2-COPY2", theRefusedID));
    Session()->Commit();
    EXPECT_TRUE(HasMessage(*theOperationE.GetPtr(), BROperation::MSG_TEAM_LOT_SIZE)) << ErrorText(*theOperationE.GetPtr());
    EXPECT_EQ(Count("M_OPERATION", "CODE = 'OPTDUP2-COPY2'"), "0\n");
}

} // namespace
