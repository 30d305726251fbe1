// A qualified team's members and their setup responses as they are written,
// read back, changed and deleted; whether a team has a machine; its copy
// under a new code; the warning of a lone employee of work type 2.
#include "QualifiedTeamFixture.h"

#include "BRRscModelList.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {
// Saves teams and single members through the library and checks the outcome in two ways: by
// reading the tables as text and by loading the objects again, often in a second session. Most
// tests start from SavedTeam, whose three members have fixed IDs, so the expected rows can be
// written out in full. Responses are stored sparingly: none while they equal their class's
// defaults, every one of a team's once a single one differs, and just the differing ones for a
// member saved alone. Deletes are committed before the rows are counted.
std::string QualTeamText(const SQLNullableLong& prmID)
{
    return std::to_string(prmID.Value());
}
} // namespace

class QualTeamWriteTest : public QualTeamTest {
protected:
    // TQTA: a machine member, a machine-model member required twice, an
    // employee member; saved and committed.
    SQLNullableLong SavedTeam(const char* prmCodeP = "TQTA")
    {
        // One employee is required and no tool. The EMPLOYEE_3 member added below meets that
        // number, so the save is not refused.
        MCEnvelope<BRQualifiedTeam> theTeamE = NewTeam(prmCodeP, 1, 0);
        std::strcpy(theTeamE->Record().Description, "Press crew");
        theTeamE->Note().SetText("Night shift", Session());
        theTeamE = With(theTeamE, NewMember(MACHINE_1, NONE));
        // The arguments are resource, model, required quantity and work type, so this member names
        // the model, is required twice and has work type 1.
        theTeamE = With(theTeamE, NewMember(NONE, MACHINE_MODEL, 2, 1));
        theTeamE = With(theTeamE, NewMember(EMPLOYEE_3, NONE));
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // this function returns an ID.
        EXPECT_TRUE(Saved(*theTeamE.GetPtr()));
        return theTeamE->GetID();
    }

    std::string Members(const SQLNullableLong& prmTeamID)
    {
        // A member here names either a resource or a model, so COALESCE sorts by whichever ID is
        // there and the order does not depend on how the rows were inserted. A null column comes
        // out as nothing between two bars.
        return Rows("SELECT RESOURCEID, RSCMODELID, REQUIREDQTY, FOLLOWINGRSC, WORKTYPE, TOOLREQID FROM M_RSCMODELLIST"
                    " WHERE " + MembersOf(prmTeamID) + " ORDER BY COALESCE(RESOURCEID, RSCMODELID)");
    }
};

TEST_F(QualTeamWriteTest, ANewTeamWritesEveryMemberAndReadsThemBackInAnotherSession)
{
    const SQLNullableLong theTeamID = SavedTeam();
    // In the last row the resource is null, the model is 900721, the quantity 2, the following
    // flag 0, the work type 1 and the tool requirement null.
    EXPECT_EQ(Members(theTeamID), "900711||0|0|0|\n900715||0|0|0|\n|900721|2|0|1|\n");
    // Every response at its class's defaults: none stored.
    EXPECT_EQ(StoredResponses(MembersOf(theTeamID)), "");

    // Reading through the second session shows what was stored, not what the objects of the
    // writing session still hold.
    const MCEnvelope<BRQualifiedTeam> theTeamE = BRQualifiedTeam::GetByID(theTeamID, Reader());
    ASSERT_FALSE(theTeamE.IsNull());
    EXPECT_STREQ(theTeamE->Record().Code, "TQTA");
    EXPECT_STREQ(theTeamE->Record().Description, "Press crew");
    EXPECT_EQ(theTeamE->Record().NumberEmpReq, 1);
    // The note's text is loaded by a call of its own before it is compared.
    theTeamE->Note().Load(Reader());
    EXPECT_STREQ(theTeamE->Note().GetText(), "Night shift");
    int theCount = 0;
    ASSERT_TRUE(theTeamE->BRVectorGetElementCount("RscModelList", theCount));
    EXPECT_EQ(theCount, 3);
    MCEnvelope<BRAPIObj> theMemberE;
    // The element is found by field name and by the value as text, so the test does not depend on
    // the order of the list. The list hands out the base type, hence the cast that follows.
    ASSERT_TRUE(theTeamE->BRVectorFindElement(theMemberE, "RscModelList", "RscModelID", "900721"));
    auto& theModelMember = static_cast<BRRscModelList&>(*theMemberE.GetPtr());
    EXPECT_EQ(theModelMember.Record().RequiredQty, 2);
    EXPECT_EQ(theModelMember.Record().WorkType, 1);
    // NewMember was given no team, so the team's ID came to the member on the way into the
    // database.
    EXPECT_EQ(theModelMember.Record().QualifiedTeamID, theTeamID);
    // The machine model's responses: class A used and holding the state, B neither.
    EXPECT_EQ(ResponseOf(theModelMember, CLASS_A).GetState(), 1);
    EXPECT_EQ(ResponseOf(theModelMember, CLASS_A).GetUsed(), 1);
    EXPECT_EQ(ResponseOf(theModelMember, CLASS_B).GetUsed(), 0);
}

TEST_F(QualTeamWriteTest, OneResponseAwayFromItsDefaultMakesTheTeamStoreEveryResponse)
{
    MCEnvelope<BRQualifiedTeam> theTeamE = NewTeam("TQTB");
    theTeamE = With(theTeamE, NewMember(MACHINE_1, NONE));
    MCEnvelope<BRRscModelList> theChangedE = NewMember(NONE, MACHINE_MODEL, 1);
    theTeamE = With(theTeamE, theChangedE);
    // Changed after the member joined the team. The envelope and the team's list share one object,
    // so the team's save sees the change.
    ResponseOf(*theChangedE.GetPtr(), CLASS_B).SetUsed(1);
    ASSERT_TRUE(Saved(*theTeamE.GetPtr()));
    // The mismatch is what makes the save store four rows instead of none. Each row reads class,
    // state, used: the model's class B is "900702|0|1", while the machine's untouched class B is
    // "900702|0|0".
    EXPECT_TRUE(theTeamE->HasSetupRspMismatch());
    // The machine's responses at their defaults are stored too.
    EXPECT_EQ(StoredResponses(MembersOf(theTeamE->GetID())), "900701|1|1\n900702|0|0\n900701|1|1\n900702|0|1\n");

    const MCEnvelope<BRQualifiedTeam> theReadE = BRQualifiedTeam::GetByID(theTeamE->GetID(), Reader());
    MCEnvelope<BRAPIObj> theMemberE;
    ASSERT_TRUE(theReadE->BRVectorFindElement(theMemberE, "RscModelList", "RscModelID", "900721"));
    EXPECT_EQ(ResponseOf(static_cast<BRRscModelList&>(*theMemberE.GetPtr()), CLASS_B).GetUsed(), 1);
}

TEST_F(QualTeamWriteTest, AMemberAloneStoresOnlyWhatDiffersFromTheDefaults)
{
    MCEnvelope<BRRscModelList> theMemberE = NewMember(TOOL_1, NONE);
    // Class A is used by default for a tool, so 0 differs and is stored. The tool holds no state
    // in that class, as the expected "900701|0|0" shows, so clearing the use does not meet the
    // rule against a state without use.
    ResponseOf(*theMemberE.GetPtr(), CLASS_A).SetUsed(0);
    ASSERT_TRUE(Saved(*theMemberE.GetPtr()));
    // The member's ID column exists in both the member table and the response table, so this one
    // condition serves the counts on both.
    const std::string theMember = "RSCMODELLISTID = " + QualTeamText(theMemberE->GetID());
    EXPECT_EQ(StoredResponses(theMember), "900701|0|0\n");

    // Read afresh: the stored row over the defaults.
    MCEnvelope<BRRscModelList> theReadE(BRRscModelList::Create(Reader()));
    ASSERT_TRUE(theReadE->LoadByID(theMemberE->GetID()));
    EXPECT_EQ(ResponseOf(*theReadE.GetPtr(), CLASS_A).GetUsed(), 0);
    EXPECT_EQ(ResponseOf(*theReadE.GetPtr(), CLASS_B).GetUsed(), 0);

    // Removing the response deletes its row; deleting the member deletes them all.
    ResponseOf(*theMemberE.GetPtr(), CLASS_B).SetUsed(1);
    ASSERT_TRUE(Saved(*theMemberE.GetPtr()));
    EXPECT_EQ(StoredResponses(theMember), "900701|0|0\n900702|0|1\n");
    // Element 0 is the response for class A, as the count below confirms: it looks for class
    // 900701 by name. The list change reaches the table with the next save.
    ASSERT_TRUE(theMemberE->SetupRsps().DeleteElement(0));
    ASSERT_TRUE(Saved(*theMemberE.GetPtr()));
    EXPECT_EQ(Count("M_RSCMODELSETUPRSP", theMember + " AND SETUPCLASSID = 900701"), "0\n");
    EXPECT_TRUE(theMemberE->Delete());
    // The delete is committed before the two counts, which then show that the responses left
    // together with the member.
    Session()->Commit();
    EXPECT_EQ(Count("M_RSCMODELSETUPRSP", theMember), "0\n");
    EXPECT_EQ(Count("M_RSCMODELLIST", theMember), "0\n");
}

TEST_F(QualTeamWriteTest, AChangedTeamDeletesItsRemovedMemberAndRewritesTheChangedOne)
{
    const SQLNullableLong theTeamID = SavedTeam();
    const MCEnvelope<BRQualifiedTeam> theTeamE = BRQualifiedTeam::GetByID(theTeamID, Session());
    int theMachineIndex = -1;
    int theCount = 0;
    ASSERT_TRUE(theTeamE->BRVectorGetElementCount("RscModelList", theCount));
    // The members are told apart by what they name and not by position, because the order in which
    // they are loaded is not assumed.
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        MCEnvelope<BRAPIObj> theMemberE;
        theTeamE->BRVectorGetElement(theMemberE, "RscModelList", theIndex);
        auto& theMember = static_cast<BRRscModelList&>(*theMemberE.GetPtr());
        if (theMember.Record().RscModelID.Value() == MACHINE_MODEL) {
            // The field is set by name, and no modified flag is set by hand afterwards, unlike in
            // the tests that change a response directly.
            EXPECT_TRUE(theMember.SetFieldValueAsString("RequiredQty", "1"));
        }
        if (theMember.Record().ResourceID.Value() == MACHINE_1)
            theMachineIndex = theIndex;
    }
    // Deleted after the loop. Removing an element inside it would shift the indexes of those
    // behind it and make the count too high.
    ASSERT_TRUE(theTeamE->BRVectorDeleteElement("RscModelList", theMachineIndex));
    ASSERT_TRUE(Saved(*theTeamE.GetPtr()));
    // 900711 is gone, 900715 is as it was, and the quantity of 900721 went from 2 to 1.
    EXPECT_EQ(Members(theTeamID), "900715||0|0|0|\n|900721|1|0|1|\n");
}

TEST_F(QualTeamWriteTest, ATeamNamedByAnOperationIsNotDeleted)
{
    const SQLNullableLong theTeamID = SavedTeam();
    LinkOperation(theTeamID, 1);
    const MCEnvelope<BRQualifiedTeam> theTeamE = BRQualifiedTeam::GetByID(theTeamID, Session());
    EXPECT_FALSE(theTeamE->Delete());
    // Committed although the delete was refused, so anything it had removed before the refusal
    // would show in the counts below.
    Session()->Commit();
    EXPECT_TRUE(HasMessage(*theTeamE.GetPtr(), 214001)) << ErrorText(*theTeamE.GetPtr());
    EXPECT_EQ(Count("M_RSCMODELLIST", MembersOf(theTeamID)), "3\n");
    EXPECT_EQ(Count("M_QUALIFIEDTEAM", MembersOf(theTeamID)), "1\n");
}

TEST_F(QualTeamWriteTest, ADeletedTeamTakesItsMembersTheirResponsesAndItsNote)
{
    const SQLNullableLong theTeamID = SavedTeam();
    {
        const MCEnvelope<BRQualifiedTeam> theTeamE = BRQualifiedTeam::GetByID(theTeamID, Session());
        MCEnvelope<BRAPIObj> theMemberE;
        ASSERT_TRUE(theTeamE->BRVectorFindElement(theMemberE, "RscModelList", "ResourceID", "900715"));
        ResponseOf(static_cast<BRRscModelList&>(*theMemberE.GetPtr()), CLASS_A).SetUsed(1);
        // The response was changed directly, so the member is flagged by hand for the team's save
        // to take it as changed.
        theMemberE->SetModifiedFlag(true);
        ASSERT_TRUE(Saved(*theTeamE.GetPtr()));
    }
    // Read before the delete, because the team's row is the one place that names the note.
    const std::string theNote = Rows("SELECT NOTEID FROM M_QUALIFIEDTEAM WHERE " + MembersOf(theTeamID));
    EXPECT_NE(StoredResponses(MembersOf(theTeamID)), "");
    const MCEnvelope<BRQualifiedTeam> theTeamE = BRQualifiedTeam::GetByID(theTeamID, Session());
    EXPECT_TRUE(theTeamE->Delete()) << ErrorText(*theTeamE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Count("M_RSCMODELLIST", MembersOf(theTeamID)), "0\n");
    EXPECT_EQ(Count("M_QUALIFIEDTEAM", MembersOf(theTeamID)), "0\n");
    // Counts responses whose member no longer exists. The condition used above cannot find them,
    // since it goes through the members that were just deleted.
    EXPECT_EQ(Count("M_RSCMODELSETUPRSP", "RSCMODELLISTID NOT IN (SELECT RSCMODELLISTID FROM M_RSCMODELLIST)"), "0\n");
    // The query's result ends in a line break, which is cut off so that the ID can stand in the
    // condition.
    EXPECT_EQ(Count("M_NOTE", "NOTEID = " + theNote.substr(0, theNote.size() - 1)), "0\n");
}

TEST_F(QualTeamWriteTest, HasMachineLooksAtMembersOtherThanWorkType2)
{
    struct Case {
        std::int32_t itsResourceID;
        std::int32_t itsModelID;
        std::int32_t itsWorkType;
        bool itsMachine;
    };
    // The first entry spells out Case so that the type of the list can be deduced; the others then
    // need just braces. MACHINE_1 counts with work type 0 and not with 2, while an employee or a
    // tool model does not count even with work type 0.
    for (const Case& theCase : {Case{MACHINE_1, NONE, 0, true}, {MACHINE_1, NONE, 2, false},
                                {NONE, MACHINE_MODEL, 1, true}, {EMPLOYEE_1, NONE, 0, false},
                                {NONE, TOOL_MODEL, 0, false}}) {
        MCEnvelope<BRQualifiedTeam> theTeamE = NewTeam("TQTM");
        // The team is not saved, so the answer comes from the members in memory.
        theTeamE = With(theTeamE, NewMember(theCase.itsResourceID, theCase.itsModelID, 0, theCase.itsWorkType));
        EXPECT_EQ(theTeamE->HasMachine(), theCase.itsMachine) << theCase.itsResourceID << "/" << theCase.itsModelID;
    }
    EXPECT_FALSE(NewTeam("TQTM")->HasMachine());
    // A stored team reads its members first.
    const SQLNullableLong theTeamID = SavedTeam();
    // The saved team has a machine of work type 0 and a machine model of work type 1, and either
    // would be enough.
    EXPECT_TRUE(BRQualifiedTeam::GetByID(theTeamID, Reader())->HasMachine());
}

TEST_F(QualTeamWriteTest, ADuplicateCopiesTheMembersAndTheirResponses)
{
    const SQLNullableLong theTeamID = SavedTeam();
    const MCEnvelope<BRQualifiedTeam> theTeamE = BRQualifiedTeam::GetByID(theTeamID, Session());
    MCEnvelope<BRAPIObj> theMemberE;
    ASSERT_TRUE(theTeamE->BRVectorFindElement(theMemberE, "RscModelList", "ResourceID", "900711"));
    // One response off its default makes the save store the machine's responses, so there are rows
    // for the duplicate to copy.
    ResponseOf(static_cast<BRRscModelList&>(*theMemberE.GetPtr()), CLASS_B).SetUsed(1);
    theMemberE->SetModifiedFlag(true);
    ASSERT_TRUE(Saved(*theTeamE.GetPtr()));

    SQLNullableLong theCopyID;
    // The code is trimmed and put in capitals on the way: " tqtcopy " is stored as TQTCOPY.
    ASSERT_TRUE(theTeamE->DatabaseDuplicate(" tqtcopy ", theCopyID)) << ErrorText(*theTeamE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Rows("SELECT CODE, DESCRIPTION, NUMBEREMPREQ FROM M_QUALIFIEDTEAM WHERE " + MembersOf(theCopyID)),
              "TQTCOPY|Press crew|1\n");
    EXPECT_EQ(Members(theCopyID), Members(theTeamID));
    const std::string theMachine = " AND RESOURCEID = 900711";
    EXPECT_EQ(StoredResponses(MembersOf(theCopyID) + theMachine), "900701|1|1\n900702|0|1\n");
    EXPECT_EQ(StoredResponses(MembersOf(theTeamID) + theMachine), "900701|1|1\n900702|0|1\n");
    // The source is compared with its full text as well, since the comparison of copy and source
    // would also hold if both had changed alike.
    EXPECT_EQ(Members(theTeamID), "900711||0|0|0|\n900715||0|0|0|\n|900721|2|0|1|\n");

    // A code in use: no copy, and the copy's code error on the source.
    SQLNullableLong theRefusedID;
    EXPECT_FALSE(theTeamE->DatabaseDuplicate("TQTCOPY", theRefusedID));
    Session()->Commit();
    EXPECT_TRUE(HasMessage(*theTeamE.GetPtr(), 100020)) << ErrorText(*theTeamE.GetPtr());
    // The two are the source and the first copy. The count of employee 900715 below is 2 for the
    // same reason, so the refused copy left no member behind.
    EXPECT_EQ(Count("M_QUALIFIEDTEAM", "CODE LIKE 'TQT%'"), "2\n");
    EXPECT_EQ(Count("M_RSCMODELLIST", "QUALIFIEDTEAMID IS NOT NULL AND RESOURCEID = 900715"), "2\n");
}

TEST_F(QualTeamWriteTest, TheObjectLogTextIsTheCodeAndAnyDescription)
{
    MCEnvelope<BRQualifiedTeam> theTeamE = NewTeam("TQTL");
    MCString theText;
    theTeamE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "TQTL");
    std::strcpy(theTeamE->Record().Description, "Lathe");
    // The same string is passed again and its old text is replaced, not added to.
    theTeamE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "TQTL | Lathe");
}

TEST_F(QualTeamWriteTest, AnEmployeeOfWorkType2WithoutAMachineBesideItIsWarnedOf)
{
    // A machine of work type 1 does not keep the employee from being warned of, while one of work
    // type 0 does.
    for (const std::int32_t theMachineWorkType : {1, 0}) {
        MCEnvelope<BRQualifiedTeam> theTeamE = NewTeam(theMachineWorkType == 1 ? "TQTW1" : "TQTW0", 1);
        theTeamE = With(theTeamE, NewMember(MACHINE_1, NONE, 0, theMachineWorkType));
        MCEnvelope<BRRscModelList> theEmployeeE = NewMember(EMPLOYEE_1, NONE, 0, 2);
        theTeamE = With(theTeamE, theEmployeeE);
        // The save succeeds in both rounds: the warning informs and does not refuse.
        ASSERT_TRUE(Saved(*theTeamE.GetPtr()));
        bool theWarned = false;
        // The warning is looked for on the employee's member, not on the team.
        for (DBMessage* theWarningP : theEmployeeE->GetWarnings())
            theWarned = theWarned || HasMessage(theWarningP->GetText(), 218015);
        EXPECT_EQ(theWarned, theMachineWorkType == 1);
    }
}

TEST_F(QualTeamWriteTest, ATeamThatLosesItsMachineMayNotServeABatchingOperation)
{
    // Operation type 2 refuses the team without its machine and type 1 lets it pass. The type is
    // also the last character of the team's code, so the rounds save TQTOP2 and TQTOP1.
    for (const auto& [theOprType, theMessage] : {std::pair{2, 214009}, {1, 0}}) {
        const std::string theCode = "TQTOP" + std::to_string(theOprType);
        MCEnvelope<BRQualifiedTeam> theTeamE = NewTeam(theCode.c_str(), 1);
        theTeamE = With(theTeamE, NewMember(MACHINE_1, NONE, 0, 1));
        theTeamE = With(theTeamE, NewMember(EMPLOYEE_3, NONE));
        ASSERT_TRUE(Saved(*theTeamE.GetPtr()));
        // The link needs the team's ID and is made while the team still has its machine, so the
        // rule is first tested by the save that removes it.
        LinkOperation(theTeamE->GetID(), theOprType);
        int theMachineIndex = 0;
        MCEnvelope<BRAPIObj> theFirstE;
        theTeamE->BRVectorGetElement(theFirstE, "RscModelList", 0);
        // The team has two members in an order that is not assumed: if the first is not the
        // machine, the second is.
        if (static_cast<BRRscModelList&>(*theFirstE.GetPtr()).Record().ResourceID.Value() != MACHINE_1)
            theMachineIndex = 1;
        ASSERT_TRUE(theTeamE->BRVectorDeleteElement("RscModelList", theMachineIndex));
        EXPECT_EQ(Refusal(*theTeamE.GetPtr()), theMessage) << theOprType;
        if (theMessage != 0) {
            EXPECT_NE(ErrorText(*theTeamE.GetPtr()).find("TQTOP2 has no machine, but the operation TQTOPR"),
                      std::string::npos)
                << ErrorText(*theTeamE.GetPtr());
        }
        EXPECT_EQ(Count("M_RSCMODELLIST", MembersOf(theTeamE->GetID())), theMessage != 0 ? "2\n" : "1\n");
        // Both rounds use operation 900731, so the first has to remove it before the second can
        // link it again. The link goes first because it names the operation.
        Rows("DELETE FROM M_QUALTEAMLIST WHERE " + MembersOf(theTeamE->GetID())
             + "; DELETE FROM M_OPERATION WHERE OPERATIONID = 900731");
    }
}

TEST_F(QualTeamWriteTest, AMemberGivesTheTypeOfWhatItNamesAndIsClonedWithoutOwner)
{
    // Employees give 1, tools 2 and machines 0, whether the member names a resource or a model.
    for (const auto& [theResourceID, theModelID, theType] :
         {std::tuple{EMPLOYEE_1, NONE, 1}, {TOOL_1, NONE, 2}, {NONE, TOOL_MODEL, 2}, {NONE, MACHINE_MODEL, 0}})
        EXPECT_EQ(NewMember(theResourceID, theModelID)->GetResourceType(), theType) << theResourceID << theModelID;

    MCEnvelope<BRRscModelList> theMemberE = NewMember(NONE, TOOL_MODEL, 2, 1);
    // These IDs name nothing that exists, which does no harm because the member is cloned and not
    // saved. They are set so that the nulls in the clone prove that it dropped them.
    theMemberE->Record().QualifiedTeamID = SQLNullableLong(MISSING);
    theMemberE->Record().ToolReqId = SQLNullableLong(MISSING);
    MCEnvelope<BRAPIObj> theCloneE;
    ResponseOf(*theMemberE.GetPtr(), CLASS_A).SetUsed(0);
    theMemberE->GenericClone(theCloneE, false, MCEnvelope<BRAPIObj>(), false);
    ASSERT_FALSE(theCloneE.IsNull());
    const BRRscModelListStruct& theClone = static_cast<BRRscModelList&>(*theCloneE.GetPtr()).Record();
    EXPECT_TRUE(theClone.QualifiedTeamID.IsNull());
    EXPECT_TRUE(theClone.ToolReqId.IsNull());
    EXPECT_EQ(theClone.RscModelID.Value(), TOOL_MODEL);
    EXPECT_EQ(theClone.RequiredQty, 2);
    // One response per class, the changed one with it.
    auto& theCloneMember = static_cast<BRRscModelList&>(*theCloneE.GetPtr());
    EXPECT_EQ(ResponseOf(theCloneMember, CLASS_A).GetUsed(), 0);
    EXPECT_EQ(ResponseOf(theCloneMember, CLASS_B).GetUsed(), 0);
    // The clone's copied responses must not come on top of a set of default ones. Equal counts
    // rule that out.
    EXPECT_EQ(theCloneMember.SetupRsps().GetElementCount(), theMemberE->SetupRsps().GetElementCount());
}
