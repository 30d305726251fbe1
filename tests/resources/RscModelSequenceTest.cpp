// A resource model's ResourceList: stored as sequence rows numbered 1..n in
// list order, read back in that order, rewritten only when the list was used,
// removed with the model (for the ZQV client a tool model's resources go too)
// and carried by a duplicate.
#include "RscModelFixture.h"

#include "ClientContextScope.h"
#include "ResourceLink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// IDs become decimal text here for the expected "resource|number" lines, for SQL conditions and
// for the key given to BRVectorDeleteElement.
std::string Text(std::int32_t prmID)
{
    return std::to_string(prmID);
}

// The link is created on the model's own connection, because the tests pass models of Session() as
// well as of Reader(). A failed ASSERT_TRUE leaves only this helper, so the calling test goes on
// after it.
void AddLink(BRRscModel& prmModel, std::int32_t prmResourceID)
{
    const MCEnvelope<BRAPIObj> theLinkE = ResourceLink::Create(prmModel.GetDBConnect());
    static_cast<ResourceLink&>(*theLinkE.GetPtr()).SetResourceID(SQLNullableLong(prmResourceID));
    ASSERT_TRUE(prmModel.BRVectorAddElement("ResourceList", theLinkE));
}

// Reading the count and the elements counts as use of the list, so a post after this call
// renumbers the rows, as the ReadOnly case shows. The checks are EXPECT_TRUE because the ASSERT
// macros cannot stand in a function that returns a value.
std::vector<std::int32_t> ListOf(BRRscModel& prmModel)
{
    int theCount = 0;
    EXPECT_TRUE(prmModel.BRVectorGetElementCount("ResourceList", theCount));
    std::vector<std::int32_t> theResources;
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        MCEnvelope<BRAPIObj> theLinkE;
        EXPECT_TRUE(prmModel.BRVectorGetElement(theLinkE, "ResourceList", theIndex));
        theResources.push_back(
            static_cast<std::int32_t>(static_cast<ResourceLink&>(*theLinkE.GetPtr()).GetResourceID().Value()));
    }
    return theResources;
}

// The case tables below are built outside the fixture class, so these names work only while the
// IDs are public there.
constexpr std::int32_t M1 = RscModelTest::MACHINE_ID;
constexpr std::int32_t M2 = RscModelTest::SECOND_MACHINE_ID;
constexpr std::int32_t M3 = RscModelTest::THIRD_MACHINE_ID;

TEST_F(RscModelTest, TheListIsStoredInListOrderAndReadBackInThatOrderInANewSession)
{
    for (const std::int32_t theMachine : {M1, M2, M3})
        AddResource(theMachine, 0, SQLNullableLong(INV_ID));
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM20", 0);
    // The order M3, M1, M2 differs from the order of the IDs, so rows sorted or numbered by ID
    // would fail the checks below.
    for (const std::int32_t theMachine : {M3, M1, M2})
        AddLink(*theModelE.GetPtr(), theMachine);
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    EXPECT_EQ(Sequence(theModelE->GetID()), Text(M3) + "|1\n" + Text(M1) + "|2\n" + Text(M2) + "|3\n");
    // Loading gives a second model object, so the order checked next comes from the stored rows
    // and not from the list filled above.
    const MCEnvelope<BRRscModel> theReadE = BRRscModel::GetByID(theModelE->GetID(), Reader());
    ASSERT_FALSE(theReadE.IsNull());
    EXPECT_EQ(ListOf(*theReadE.GetPtr()), (std::vector<std::int32_t>{M3, M1, M2}));
}

// The change runs on a stored model between its loading and its post. The sequence is the complete
// result expected, so an empty text means that no row is left.
struct RewriteCase {
    const char* itsNameP;
    std::function<void(BRRscModel&)> itsChange;
    std::string itsSequence; // "resource|number" lines in number order
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of the case type.
void PrintTo(const RewriteCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class RscModelRewriteTest : public RscModelTest, public ::testing::WithParamInterface<RewriteCase> {};

// The stored rows are numbered 5, 7, 9 (M1, M3, M2) as no post of the model writes them.
TEST_P(RscModelRewriteTest, APostRewritesTheSequenceOnlyWhenTheListWasUsed)
{
    const RewriteCase& theCase = GetParam();
    for (const std::int32_t theMachine : {M1, M2, M3})
        AddResource(theMachine, 0, SQLNullableLong(INV_ID));
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM21", 0);
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    // The gaps tell a rewrite from rows left alone: a rewrite numbers 1, 2, 3, while untouched
    // rows keep 5, 7, 9. As M2 has 9 and M3 has 7, the stored order is neither that of the IDs nor
    // that of the inserts.
    AddSequence(theModelE->GetID(), M1, 5);
    AddSequence(theModelE->GetID(), M2, 9);
    AddSequence(theModelE->GetID(), M3, 7);
    MCEnvelope<BRRscModel> theStoredE = BRRscModel::GetByID(theModelE->GetID(), Reader());
    ASSERT_FALSE(theStoredE.IsNull());
    // The changed description gives the post something to write even in the Untouched case, which
    // then shows that saving the record alone leaves the rows as they are.
    std::strcpy(theStoredE->Record().Description, "changed");
    theCase.itsChange(*theStoredE.GetPtr());
    EXPECT_TRUE(theStoredE->Post(0)) << ErrorText(*theStoredE.GetPtr());
    Reader()->Commit();
    EXPECT_EQ(Sequence(theModelE->GetID()), theCase.itsSequence);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RscModelRewriteTest,
    ::testing::Values(
        RewriteCase{"Untouched", [](BRRscModel&) {},
                    Text(M1) + "|5\n" + Text(M3) + "|7\n" + Text(M2) + "|9\n"},
        RewriteCase{"ReadOnly", [](BRRscModel& prmModel) { ListOf(prmModel); },
                    Text(M1) + "|1\n" + Text(M3) + "|2\n" + Text(M2) + "|3\n"},
        RewriteCase{"ElementRemoved",
                    [](BRRscModel& prmModel) {
                        // The link is chosen by its value, here the text "900324". M2 moves up
                        // from third to second place and gets number 2, so no gap stays.
                        ASSERT_TRUE(prmModel.BRVectorDeleteElement("ResourceList", "ResourceID", Text(M3).c_str()));
                    },
                    Text(M1) + "|1\n" + Text(M2) + "|2\n"},
        RewriteCase{"ElementAdded",
                    [](BRRscModel& prmModel) {
                        ListOf(prmModel);
                        // Taking M1 out and adding it again moves it from first to last: M1, M3,
                        // M2 becomes M3, M2, M1.
                        ASSERT_TRUE(prmModel.BRVectorDeleteElement("ResourceList", "ResourceID", Text(M1).c_str()));
                        AddLink(prmModel, M1);
                    },
                    Text(M3) + "|1\n" + Text(M2) + "|2\n" + Text(M1) + "|3\n"},
        RewriteCase{"ClearedAndRefilled",
                    [](BRRscModel& prmModel) {
                        // Clearing is a use of the list too, even when nothing was read before. M2
                        // then starts again at 1 instead of its stored 9.
                        ASSERT_TRUE(prmModel.BRVectorClearAll("ResourceList"));
                        AddLink(prmModel, M2);
                    },
                    Text(M2) + "|1\n"},
        RewriteCase{"Cleared",
                    [](BRRscModel& prmModel) { ASSERT_TRUE(prmModel.BRVectorClearAll("ResourceList")); }, ""}),
    [](const ::testing::TestParamInfo<RewriteCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

TEST_F(RscModelTest, ARefusedListLeavesTheStoredSequence)
{
    AddResource(M1, 0, SQLNullableLong(INV_ID));
    AddResource(TOOL_ID, 2, SQLNullableLong(INV_ID));
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM22", 0);
    AddLink(*theModelE.GetPtr(), M1);
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    // The list now holds a valid machine and a tool in a model of type 0; the one wrong element
    // refuses the whole post.
    AddLink(*theModelE.GetPtr(), TOOL_ID);
    EXPECT_FALSE(theModelE->Post(0));
    // The rollback drops whatever the refused post may have written, so the check below sees the
    // rows of the first save.
    Session()->Rollback();
    EXPECT_TRUE(HasMessage(*theModelE.GetPtr(), BRRscModel::MSG_OTHER_RESOURCE_TYPE)) << ErrorText(*theModelE.GetPtr());
    EXPECT_EQ(Sequence(theModelE->GetID()), Text(M1) + "|1\n");
}

struct SequenceDeleteCase {
    const char* itsNameP;
    int itsContext;
    std::int32_t itsType;
    bool itsResourcesDeleted;
};

void PrintTo(const SequenceDeleteCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class RscModelSequenceDeleteTest : public RscModelTest, public ::testing::WithParamInterface<SequenceDeleteCase> {};

TEST_P(RscModelSequenceDeleteTest, TheModelsSequenceRowsGoWithItAndForZQVAToolModelsResources)
{
    const SequenceDeleteCase& theCase = GetParam();
    // M1 and M2 serve the employee case as well, because AddResource gives them the type of the
    // case.
    const std::vector<std::int32_t> theResources =
        theCase.itsType == BRRscModel::TOOL ? std::vector<std::int32_t>{TOOL_ID, SECOND_TOOL_ID}
                                              : std::vector<std::int32_t>{M1, M2};
    for (const std::int32_t theResource : theResources)
        AddResource(theResource, theCase.itsType, SQLNullableLong(INV_ID));
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM23", theCase.itsType);
    for (const std::int32_t theResource : theResources)
        AddLink(*theModelE.GetPtr(), theResource);
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    // The first resource now names the model in its own row, while the second is tied to it only
    // by the sequence. The delete has to deal with both kinds of tie.
    Rows("UPDATE M_RESOURCE SET RSCMODELID = " + Text(static_cast<std::int32_t>(theModelE->GetID().Value()))
         + " WHERE RESOURCEID = " + Text(theResources[0]));
    const std::string theOwn = "RESOURCEID IN (" + Text(theResources[0]) + ", " + Text(theResources[1]) + ")";
    // The context is entered after the save, so it applies to the delete and not to the
    // preparation.
    const ClientContextScope theContext(theCase.itsContext);
    EXPECT_TRUE(Deleted(*theModelE.GetPtr())) << ErrorText(*theModelE.GetPtr());
    EXPECT_EQ(Count("M_RSCMODEL", "CODE = 'TRM23'"), "0\n");
    EXPECT_EQ(Count("M_RSCSEQUENCE", theOwn), "0\n");
    EXPECT_EQ(Count("M_RESOURCE", theOwn), theCase.itsResourcesDeleted ? "0\n" : "2\n");
    // Where the resources stay, the first one must have lost its reference to the deleted model.
    EXPECT_EQ(Count("M_RESOURCE", theOwn + " AND RSCMODELID IS NOT NULL"), "0\n");
}

// The resources go only when context 4 and type 2 meet; the other rows change one or both of these
// and keep them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RscModelSequenceDeleteTest,
    ::testing::Values(SequenceDeleteCase{"MachineModel", 0, 0, false},
                      SequenceDeleteCase{"ToolModel", 0, 2, false},
                      SequenceDeleteCase{"ToolModelForTheImportTool", 2, 2, false},
                      SequenceDeleteCase{"MachineModelForZQV", 4, 0, false},
                      SequenceDeleteCase{"EmployeeModelForZQV", 4, 1, false},
                      SequenceDeleteCase{"ToolModelForZQV", 4, 2, true}),
    [](const ::testing::TestParamInfo<SequenceDeleteCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

TEST_F(RscModelTest, ADuplicateCarriesTheSequenceInItsOrder)
{
    for (const std::int32_t theMachine : {M1, M2, M3})
        AddResource(theMachine, 0, SQLNullableLong(INV_ID));
    MCEnvelope<BRRscModel> theModelE = NewModel("TRM24", 0);
    for (const std::int32_t theMachine : {M2, M3, M1})
        AddLink(*theModelE.GetPtr(), theMachine);
    ASSERT_TRUE(Saved(*theModelE.GetPtr()));
    // The list of this freshly loaded source is not touched before the duplication, so the copy
    // cannot depend on a caller having read it.
    const MCEnvelope<BRRscModel> theSourceE = BRRscModel::GetByID(theModelE->GetID(), Reader());
    ASSERT_FALSE(theSourceE.IsNull());
    SQLNullableLong theCopyID;
    ASSERT_TRUE(theSourceE->DatabaseDuplicate("TRM24COPY", theCopyID)) << ErrorText(*theSourceE.GetPtr());
    Reader()->Commit();
    const std::string theOrder = Text(M2) + "|1\n" + Text(M3) + "|2\n" + Text(M1) + "|3\n";
    EXPECT_EQ(Sequence(theCopyID), theOrder);
    EXPECT_EQ(Sequence(theModelE->GetID()), theOrder);
}

} // namespace
