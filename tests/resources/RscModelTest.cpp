// A resource model's save checks its record and its resource list, its delete
// is refused while members name it except for the ZQV client, which deletes
// the members with it, and a duplicate copies it under a new code.
#include "RscModelFixture.h"

#include "BRRscModelList.h"
#include "ClientContextScope.h"
#include "HstResourceLink.h"
#include "ResourceLink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The change is applied to the record of a new model of type 0, then the resources are linked in
// the order given, and the post must end with the message number.
struct RuleCase {
    const char* itsNameP;
    std::function<void(BRRscModelStruct&)> itsChange;
    std::vector<std::int32_t> itsResources;
    int itsMessage; // 0: saved
};

void PrintTo(const RuleCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// The copy does not check the length, so the code has to fit the record's field together with its
// terminating zero.
void Code(BRRscModelStruct& prmRecord, const char* prmCodeP)
{
    std::strcpy(prmRecord.Code, prmCodeP);
}

class RscModelRuleTest : public RscModelTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RscModelRuleTest, ANewModelIsSavedOrRefused)
{
    const RuleCase& theCase = GetParam();
    // This stored code is what the CodeTaken case collides with. That case writes "trmtaken" in
    // small letters, so the comparison must not depend on the case of the letters.
    const MCEnvelope<BRRscModel> theTakenE = NewModel("TRMTAKEN", 0);
    ASSERT_TRUE(Saved(*theTakenE.GetPtr()));
    // Both resources exist in the database, so the case that links the tool to a machine model
    // fails for its type and not because the tool is missing.
    AddResource(MACHINE_ID, 0, SQLNullableLong(INV_ID));
    AddResource(TOOL_ID, 2, SQLNullableLong(INV_ID));
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM1", 0);
    // The change comes after NewModel and so can override the code and the type set there.
    theCase.itsChange(theModelE->Record());
    for (const std::int32_t theResource : theCase.itsResources) {
        const MCEnvelope<BRAPIObj> theLinkE = ResourceLink::Create(Session());
        static_cast<ResourceLink&>(*theLinkE.GetPtr()).SetResourceID(SQLNullableLong(theResource));
        ASSERT_TRUE(theModelE->BRVectorAddElement("ResourceList", theLinkE));
    }
    // Post is called directly because a refusal is an expected result here, not an error to
    // report. The commit follows even a refused post, so that a row written before the refusal
    // would show up in the count at the end.
    const bool thePosted = theModelE->Post(0);
    Session()->Commit();
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(*theModelE.GetPtr());
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(*theModelE.GetPtr(), theCase.itsMessage)) << ErrorText(*theModelE.GetPtr());
    // A refusal must also say which kind of object it concerns, so the text is checked for this
    // prefix besides the number.
    EXPECT_NE(ErrorText(*theModelE.GetPtr()).find("Resource model: "), std::string::npos)
        << ErrorText(*theModelE.GetPtr());
    EXPECT_EQ(Count("M_RSCMODEL", "CODE = 'TRM1'"), "0\n");
}

// The values sit close to the limits. A weight of -0.0000005 still passes and -0.000002 does not,
// so the tolerance lies between them. Type -1 has a message of its own, while -2 and 3 share
// another. Resource 5 does not exist: alone with the machine it is reported as missing, but listed
// twice it is reported as a duplicate.
INSTANTIATE_TEST_SUITE_P(
    Cases, RscModelRuleTest,
    ::testing::Values(
        RuleCase{"Defaults", [](BRRscModelStruct&) {}, {}, 0},
        RuleCase{"TypeUnset", [](BRRscModelStruct& prmR) { prmR.RscModelType = -1; }, {}, 221001},
        RuleCase{"TypeThree", [](BRRscModelStruct& prmR) { prmR.RscModelType = 3; }, {}, 221002},
        RuleCase{"TypeBelowUnset", [](BRRscModelStruct& prmR) { prmR.RscModelType = -2; }, {}, 221002},
        RuleCase{"ToolType", [](BRRscModelStruct& prmR) { prmR.RscModelType = 2; }, {}, 0},
        RuleCase{"LossWeightWithinTolerance", [](BRRscModelStruct& prmR) { prmR.LossWeight = -0.0000005; }, {}, 0},
        RuleCase{"LossWeightNegative", [](BRRscModelStruct& prmR) { prmR.LossWeight = -0.000002; }, {}, 219025},
        RuleCase{"SetupWeightNegative", [](BRRscModelStruct& prmR) { prmR.SetupWeight = -0.000002; }, {}, 219027},
        RuleCase{"GradationWeightNegative", [](BRRscModelStruct& prmR) { prmR.GradationWeight = -1.0; }, {}, 219028},
        RuleCase{"LossBeforeSetupWeight",
                 [](BRRscModelStruct& prmR) {
                     // Both weights are wrong, and the expected number is that of the loss weight,
                     // 219025, not 219027 of the setup weight.
                     prmR.LossWeight = -1.0;
                     prmR.SetupWeight = -1.0;
                 },
                 {}, 219025},
        RuleCase{"DynamicBufferNegative", [](BRRscModelStruct& prmR) { prmR.DynamicBuffer = -1; }, {}, 219003},
        RuleCase{"WeightBeforeType",
                 [](BRRscModelStruct& prmR) {
                     // With buffer and type both wrong the buffer's 219003 is expected, not
                     // 221001. Together with TypeBeforeCode this fixes the order of the checks:
                     // buffer, then type, then code.
                     prmR.RscModelType = -1;
                     prmR.DynamicBuffer = -1;
                 },
                 {}, 219003},
        RuleCase{"CodeEmpty", [](BRRscModelStruct& prmR) { Code(prmR, ""); }, {}, 100019},
        RuleCase{"CodeTaken", [](BRRscModelStruct& prmR) { Code(prmR, "trmtaken"); }, {}, 100020},
        RuleCase{"CodeWithApostrophe", [](BRRscModelStruct& prmR) { Code(prmR, "TRM'1"); }, {}, 100021},
        RuleCase{"TypeBeforeCode",
                 [](BRRscModelStruct& prmR) {
                     // An empty code alone gives 100019; with a wrong type beside it the type's
                     // message is the one expected.
                     prmR.RscModelType = 3;
                     Code(prmR, "");
                 },
                 {}, 221002},
        // The same resource twice is refused before any resource is looked for.
        RuleCase{"ResourceTwice", [](BRRscModelStruct&) {}, {5, 9, 5}, 221004},
        RuleCase{"ResourceMissing", [](BRRscModelStruct&) {}, {RscModelTest::MACHINE_ID, 5}, 212010},
        RuleCase{"ResourceOfAnotherType", [](BRRscModelStruct&) {}, {RscModelTest::MACHINE_ID, RscModelTest::TOOL_ID},
                 219012},
        RuleCase{"ToolsOfAToolModel", [](BRRscModelStruct& prmR) { prmR.RscModelType = 2; }, {RscModelTest::TOOL_ID},
                 0}),
    [](const ::testing::TestParamInfo<RuleCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

TEST_F(RscModelTest, AStoredModelReadsBackWithEveryFieldAndItsNote)
{
    // The code is given with spaces around it and in small letters, and has to come back as
    // "TRM2".
    MCEnvelope<BRRscModel> theModelE = NewModel(" trm2 ", 1);
    BRRscModelStruct& theRecord = theModelE->Record();
    std::strcpy(theRecord.Description, "Lathes of hall 2");
    // The values differ from the defaults of a new model, for example 2.5 against 1.0 and a tool
    // constraint of 0 against 1, so a field that is not written or not read back would be noticed.
    theRecord.LossWeight = 2.5;
    theRecord.GradationWeight = 0.5;
    theRecord.SetupWeight = 3.0;
    theRecord.DynamicBuffer = 4;
    theRecord.ToolSchConstraint = 0;
    theModelE->Note().SetText("Two shifts only", Session());
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    const MCEnvelope<BRRscModel> theReadE = BRRscModel::GetByID(theModelE->GetID(), Reader());
    ASSERT_FALSE(theReadE.IsNull());
    const BRRscModelStruct& theRead = theReadE->Record();
    EXPECT_STREQ(theRead.Code, "TRM2");
    EXPECT_STREQ(theRead.Description, "Lathes of hall 2");
    EXPECT_EQ(theRead.RscModelType, 1);
    // Exact comparison works because 2.5, 0.5 and 3.0 have exact binary forms; a value such as 0.1
    // might need a tolerance after its way through the database.
    EXPECT_DOUBLE_EQ(theRead.LossWeight, 2.5);
    EXPECT_DOUBLE_EQ(theRead.GradationWeight, 0.5);
    EXPECT_DOUBLE_EQ(theRead.SetupWeight, 3.0);
    EXPECT_EQ(theRead.DynamicBuffer, 4);
    EXPECT_EQ(theRead.ToolSchConstraint, 0);
    // The test does not set this date itself, so a value other than 0 has to come from saving.
    EXPECT_NE(theRead.CreationDate, 0);
    // The note is loaded by a call of its own before its text is read; GetByID alone is not relied
    // on for it.
    theReadE->Note().Load(Reader());
    EXPECT_STREQ(theReadE->Note().GetText(), "Two shifts only");
}

TEST_F(RscModelTest, ANewModelHasTheDefaultsOfItsFields)
{
    // The model comes straight from Create because NewModel already sets a code and a type. The
    // type of -1 is not one that can be saved: posting it unchanged gives 221001, so a caller has
    // to choose a type first.
    const MCEnvelope<BRRscModel> theModelE(BRRscModel::Create(Session()));
    const BRRscModelStruct& theRecord = theModelE->Record();
    EXPECT_TRUE(theModelE->GetID().IsNull());
    EXPECT_EQ(theRecord.RscModelType, -1);
    EXPECT_DOUBLE_EQ(theRecord.LossWeight, 1.0);
    EXPECT_DOUBLE_EQ(theRecord.GradationWeight, 1.0);
    EXPECT_DOUBLE_EQ(theRecord.SetupWeight, 1.0);
    EXPECT_EQ(theRecord.DynamicBuffer, 0);
    EXPECT_EQ(theRecord.ToolSchConstraint, 1);
}

TEST_F(RscModelTest, TheObjectLogNamesTheCodeAndADescriptionWhenThereIsOne)
{
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM3", 0);
    MCString theText;
    theModelE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText, "TRM3");
    std::strcpy(theModelE->Record().Description, "Presses");
    // The same text object is passed again, so the call has to replace its content; appending
    // would give "TRM3TRM3 | Presses".
    theModelE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText, "TRM3 | Presses");
}

TEST_F(RscModelTest, TheListRefusesAnElementOfAnotherType)
{
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM4", 0);
    EXPECT_FALSE(theModelE->BRVectorAddElement("ResourceList", HstResourceLink::Create(Session())));
    // The second add shows that the refusal was due to the type of the element and that the list
    // can still be used after it.
    EXPECT_TRUE(theModelE->BRVectorAddElement("ResourceList", ResourceLink::Create(Session())));
}

TEST_F(RscModelTest, TheLinkTypesHaveNoTableAndStartUnset)
{
    const MCEnvelope<BRAPIObj> theLinkE = ResourceLink::Create(Session());
    const MCEnvelope<BRAPIObj> theHstLinkE = HstResourceLink::Create(Session());
    // The references point to objects held by the two envelopes, so the envelopes have to stay in
    // scope as long as the references are used.
    const auto& theLink = static_cast<const ResourceLink&>(*theLinkE.GetPtr());
    const auto& theHstLink = static_cast<const HstResourceLink&>(*theHstLinkE.GetPtr());
    EXPECT_STREQ(theLink.GetTableName(), "");
    EXPECT_STREQ(theHstLink.GetTableName(), "");
    EXPECT_TRUE(theLink.GetID().IsNull());
    EXPECT_TRUE(theLink.GetResourceID().IsNull());
    EXPECT_EQ(theHstLink.GetResourceType(), -1);
    EXPECT_TRUE(theHstLink.GetResourceID().IsNull());
    EXPECT_TRUE(theHstLink.GetRscModelListID().IsNull());
}

// Delete.

TEST_F(RscModelTest, AModelThatNoMemberNamesIsDeleted)
{
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM5", 0);
    theModelE->Note().SetText("Gone with it", Session());
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    // The note's ID has to be read before the delete, because afterwards no model row is left to
    // give it.
    const std::string theNote = Rows("SELECT NOTEID FROM M_RSCMODEL WHERE CODE = 'TRM5'");
    EXPECT_TRUE(Deleted(*theModelE.GetPtr())) << ErrorText(*theModelE.GetPtr());
    EXPECT_EQ(Count("M_RSCMODEL", "CODE = 'TRM5'"), "0\n");
    // Rows ends its line with a newline, which is cut off before the ID goes into the condition:
    // "57\n" becomes "57".
    EXPECT_EQ(Count("M_NOTE", "NOTEID = " + theNote.substr(0, theNote.size() - 1)), "0\n");
}

// The owner column decides what the member row belongs to, a qualified team or a tool requirement,
// and is handed to AddMember as it stands.
struct DeleteCase {
    const char* itsNameP;
    int itsContext;
    std::int32_t itsType;
    const char* itsOwnerColumnP;
    int itsMessage; // 0: deleted with its members
};

void PrintTo(const DeleteCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class RscModelDeleteTest : public RscModelTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(RscModelDeleteTest, AModelThatAMemberNamesIsRefusedOrTakesTheMemberWithIt)
{
    const DeleteCase& theCase = GetParam();
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM6", theCase.itsType);
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    // The member needs the ID that the model got when it was saved, so it can only be written
    // after that.
    AddMember(MEMBER_ID, theModelE->GetID(), theCase.itsOwnerColumnP);
    const std::string theModel = "RSCMODELID = " + std::to_string(theModelE->GetID().Value());
    const std::string theMember = "RSCMODELLISTID = " + std::to_string(MEMBER_ID);
    const ClientContextScope theContext(theCase.itsContext);
    const bool theDeleted = Deleted(*theModelE.GetPtr());
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(theDeleted) << ErrorText(*theModelE.GetPtr());
        EXPECT_EQ(Count("M_RSCMODEL", theModel), "0\n");
        EXPECT_EQ(Count("M_RSCMODELLIST", theMember), "0\n");
        EXPECT_EQ(Count("M_RSCMODELSETUPRSP", theMember), "0\n");
        // Only a tool model takes the tool requirement of its member along.
        if (std::strcmp(theCase.itsOwnerColumnP, "TOOLREQID") == 0) {
            // The requirement was written with the ID of the member, so MEMBER_ID finds it here. A
            // machine model removes the member but leaves the requirement, hence "1\n" for type 0.
            EXPECT_EQ(Count("M_TOOLREQ", "TOOLREQID = " + std::to_string(MEMBER_ID)),
                      theCase.itsType == BRRscModel::TOOL ? "0\n" : "1\n");
        }
        return;
    }
    EXPECT_FALSE(theDeleted);
    EXPECT_TRUE(HasMessage(*theModelE.GetPtr(), theCase.itsMessage)) << ErrorText(*theModelE.GetPtr());
    // A refusal must leave everything in place: the model, its member and the one setup response
    // that AddMember wrote.
    EXPECT_EQ(Count("M_RSCMODEL", theModel), "1\n");
    EXPECT_EQ(Count("M_RSCMODELLIST", theMember), "1\n");
    EXPECT_EQ(Count("M_RSCMODELSETUPRSP", theMember), "1\n");
}

// Contexts 0 and 2 refuse with 221003 and context 4 deletes, whatever the type or owner. The last
// two rows differ only in the type and so show that it alone decides about the tool requirement.
INSTANTIATE_TEST_SUITE_P(
    Cases, RscModelDeleteTest,
    ::testing::Values(DeleteCase{"MachineModelOfATeam", 0, 0, "QUALIFIEDTEAMID", 221003},
                      DeleteCase{"ToolModelOfAToolRequirement", 0, 2, "TOOLREQID", 221003},
                      DeleteCase{"MachineModelOfATeamForTheImportTool", 2, 0, "QUALIFIEDTEAMID", 221003},
                      DeleteCase{"MachineModelOfATeamForZQV", 4, 0, "QUALIFIEDTEAMID", 0},
                      DeleteCase{"EmployeeModelOfATeamForZQV", 4, 1, "QUALIFIEDTEAMID", 0},
                      DeleteCase{"ToolModelOfATeamForZQV", 4, 2, "QUALIFIEDTEAMID", 0},
                      DeleteCase{"MachineModelOfAToolRequirementForZQV", 4, 0, "TOOLREQID", 0},
                      DeleteCase{"ToolModelOfAToolRequirementForZQV", 4, 2, "TOOLREQID", 0}),
    [](const ::testing::TestParamInfo<DeleteCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

TEST_F(RscModelTest, TheZQVDeleteClearsThePendingHint)
{
    const ClientContextScope theContext(4);
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM7", 0);
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    // The hint is set without an object, so it is shared and could turn up in the message of some
    // other one. It is planted after the save, so that only the delete can be what empties it.
    BRDBBaseObj::SetPendingErrorHint(BRRscModel::MSG_OBJECT_TYPE, "LEFT BY ANOTHER OBJECT");
    EXPECT_TRUE(Deleted(*theModelE.GetPtr()));
    EXPECT_STREQ(BRDBBaseObj::GetPendingErrorHint(), "");
}

TEST_F(RscModelTest, AChangedWeightBufferOrToolConstraintReachesTheModelsResources)
{
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM10", 0);
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    AddResource(MACHINE_ID, 0, theModelE->GetID());
    const std::string theMachine = "RESOURCEID = " + std::to_string(MACHINE_ID);
    std::strcpy(theModelE->Record().Description, "Only the text");
    // A difference of 0.0000001 is too small to count as a changed weight, and a description is
    // nothing the resources take over. This save must therefore leave the resource's buffer at 7.
    theModelE->Record().SetupWeight += 0.0000001;
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    EXPECT_EQ(Rows("SELECT DYNAMICBUFFER FROM M_RESOURCE WHERE " + theMachine), "7\n") << "the resource is not posted";
    // These are real changes, and one save has to carry both to the resource: its buffer goes from
    // 7 to 1 and its loss weight becomes 4.
    theModelE->Record().DynamicBuffer = 1;
    theModelE->Record().LossWeight = 4.0;
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    EXPECT_EQ(Count("M_RESOURCE", theMachine + " AND DYNAMICBUFFER = 1 AND LOSSWEIGHT = 4"), "1\n");
}

TEST_F(RscModelTest, ANewModelPushesNothingToResourcesThatNameItsID)
{
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM11", 0);
    theModelE->Record().DynamicBuffer = 2;
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    AddResource(MACHINE_ID, 0, theModelE->GetID());
    EXPECT_EQ(Rows("SELECT DYNAMICBUFFER FROM M_RESOURCE WHERE RESOURCEID = " + std::to_string(MACHINE_ID)), "7\n");
}

TEST_F(RscModelTest, TheModelsResourcesLoseItInEveryContext)
{
    // The model is of type 0, so even in context 4 its resource stays and only loses the
    // reference.
    for (const int theContext : {0, 4}) {
        const ClientContextScope theScope(theContext);
        MCEnvelope<BRRscModel> theModelE = NewModel("TRM12", 0);
        ASSERT_TRUE(Saved(*theModelE.GetPtr()));
        AddResource(MACHINE_ID, 0, theModelE->GetID());
        EXPECT_TRUE(Deleted(*theModelE.GetPtr())) << ErrorText(*theModelE.GetPtr());
        EXPECT_EQ(Count("M_RSCMODEL", "CODE = 'TRM12'"), "0\n");
        EXPECT_EQ(Count("M_RESOURCE", "RESOURCEID = " + std::to_string(MACHINE_ID) + " AND RSCMODELID IS NULL"), "1\n");
        // The next pass inserts a resource with the same ID, so this one has to be gone by then.
        // The code TRM12 is free again because the model was deleted.
        Rows("DELETE FROM M_RESOURCE WHERE RESOURCEID = " + std::to_string(MACHINE_ID));
    }
}

// Duplication.

TEST_F(RscModelTest, ADuplicateCopiesTheRecordAndTheNoteUnderTheNewCode)
{
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM8", 2);
    // As in the test of reading back, the values are not the defaults, so a copy that was merely
    // created anew would be told from a real one.
    std::strcpy(theModelE->Record().Description, "Drills");
    theModelE->Record().LossWeight = 2.0;
    theModelE->Record().GradationWeight = 3.0;
    theModelE->Record().SetupWeight = 4.0;
    theModelE->Record().DynamicBuffer = 5;
    theModelE->Record().ToolSchConstraint = 0;
    theModelE->Note().SetText("Sharpen weekly", Session());
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    SQLNullableLong theCopyID;
    ASSERT_TRUE(theModelE->DatabaseDuplicate("trm8copy", theCopyID)) << ErrorText(*theModelE.GetPtr());
    // The copy is read through Reader() below, so it has to be committed first.
    Session()->Commit();
    const MCEnvelope<BRRscModel> theCopyE = BRRscModel::GetByID(theCopyID, Reader());
    ASSERT_FALSE(theCopyE.IsNull());
    const BRRscModelStruct& theCopy = theCopyE->Record();
    EXPECT_STREQ(theCopy.Code, "TRM8COPY");
    EXPECT_STREQ(theCopy.Description, "Drills");
    EXPECT_EQ(theCopy.RscModelType, 2);
    EXPECT_DOUBLE_EQ(theCopy.LossWeight, 2.0);
    EXPECT_DOUBLE_EQ(theCopy.GradationWeight, 3.0);
    EXPECT_DOUBLE_EQ(theCopy.SetupWeight, 4.0);
    EXPECT_EQ(theCopy.DynamicBuffer, 5);
    EXPECT_EQ(theCopy.ToolSchConstraint, 0);
    theCopyE->Note().Load(Reader());
    EXPECT_STREQ(theCopyE->Note().GetText(), "Sharpen weekly");
    EXPECT_EQ(Count("M_RSCMODEL", "CODE IN ('TRM8', 'TRM8COPY') AND NOTEID IS NOT NULL"), "2\n");
    // Two different note IDs mean that the copy has a note of its own. With a shared one, deleting
    // either model would take the text from the other, since a model's note is deleted with it.
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT NOTEID) FROM M_RSCMODEL WHERE CODE IN ('TRM8', 'TRM8COPY')"), "2\n");
}

TEST_F(RscModelTest, ADuplicateUnderACodeInUseWritesNothing)
{
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM9", 0);
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    const MCEnvelope<BRRscModel> theOtherE = NewModel("TRM9TAKEN", 0);
    ASSERT_TRUE(Saved(*theOtherE.GetPtr()));
    SQLNullableLong theCopyID;
    EXPECT_FALSE(theModelE->DatabaseDuplicate("TRM9TAKEN", theCopyID));
    // The rollback comes before the count, so that the count shows only what was committed
    // earlier.
    Session()->Rollback();
    EXPECT_TRUE(HasMessage(*theModelE.GetPtr(), 100020)) << ErrorText(*theModelE.GetPtr());
    // The caller's ID must stay null after a refusal, so it cannot be mistaken for that of a copy.
    EXPECT_TRUE(theCopyID.IsNull());
    // The pattern matches TRM9 and TRM9TAKEN, the two models saved above; a third row would be a
    // copy.
    EXPECT_EQ(Count("M_RSCMODEL", "CODE LIKE 'TRM9%'"), "2\n");
}

} // namespace
