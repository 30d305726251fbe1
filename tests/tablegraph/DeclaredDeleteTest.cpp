#include "DeclaredDeleteTest.h"

#include "BRDeclaredDeletes.h"
#include "BRObjectTypeRegistry.h"

#include <set>
#include <string_view>

namespace {

using Action = BRParentDelete::Action;

std::string ActionText(const BRParentDelete& prmDelete)
{
    switch (prmDelete.itsAction) {
    case Action::CASCADE_INTERNAL:
        return "internal";
    case Action::CASCADE_EXTERNAL:
        return "external";
    case Action::CASCADE_OR_REFUSE:
        return "or refuse";
    case Action::REFUSE:
        return "refuse " + std::to_string(prmDelete.itsMessage);
    case Action::NONE:
        break;
    }
    return "none";
}

// One line a step: the columns that select the children, then what the step does.
std::vector<std::string> StepsOf(const char* prmParentP)
{
    std::vector<std::string> theLines;
    for (const BRDeleteStep& theStep : DeclaredDeleteSteps(GetObjectTypeIDByName(prmParentP))) {
        std::string theLine;
        for (const char* theColumnP : theStep.itsColumns)
            theLine += std::string(theColumnP) + " ";
        theLines.push_back(theLine + ActionText(theStep.itsDelete));
    }
    return theLines;
}

// A shift's periods go with it, before it; a setup's refusal comes before any
// cascade, and its durations from and to it go in one step.
INSTANTIATE_TEST_SUITE_P(
    Converted, DeclaredDeleteTest,
    testing::Values(ParentSteps{"Calendar", {"M_RESOURCE.CALENDARID refuse 224005", "M_WORKSHIFT.CALENDARID external"}},
                    ParentSteps{"WorkShift", {"M_PERIOD.WORKSHIFTID external"}},
                    ParentSteps{"Setup",
                                {"M_OPRBLKSETUP.SETUPID refuse 223003", "M_DEFRSCSETUP.SETUPID or refuse",
                                 "M_RSCSETUP.SETUPID or refuse",
                                 "M_SETUPDURATION.SETUPFROMID M_SETUPDURATION.SETUPTOID or refuse",
                                 "M_RSCSPECIFICSETUP.SETUPID or refuse", "M_SCHSETUP.SETUPID or refuse",
                                 "M_DEFAULTSETUPS.SETUPID or refuse"}}),
    ParentName);

TEST_P(DeclaredDeleteTest, TheStepsAreThoseOfTheHandWrittenDelete)
{
    EXPECT_EQ(StepsOf(GetParam().itsParentP), GetParam().itsSteps);
}

// Two children at one step of a parent would leave their order to the registry's.
TEST(DeclaredDeleteStepsTest, EachParentsStepsHaveAnOrderOfTheirOwn)
{
    for (const auto& theItem : GetObjectTypeMap()) {
        const std::vector<BRDeleteStep>& theSteps = DeclaredDeleteSteps(theItem.second.itsType);
        for (std::size_t theIndex = 0; theIndex < theSteps.size(); ++theIndex) {
            const BRDeleteStep& theStep = theSteps[theIndex];
            if (theIndex > 0) {
                EXPECT_LT(theSteps[theIndex - 1].itsDelete.itsStep, theStep.itsDelete.itsStep)
                    << theItem.second.itsName << " step " << theStep.itsDelete.itsStep;
            }
        }
    }
}

// The parents that the tables of every subsystem hold, by the names their
// cases carry.
std::set<std::string, std::less<>> TabledParents()
{
    std::set<std::string, std::less<>> theParents;
    const testing::UnitTest& theUnit = *testing::UnitTest::GetInstance();
    for (int theSuite = 0; theSuite < theUnit.total_test_suite_count(); ++theSuite) {
        const testing::TestSuite& theCases = *theUnit.GetTestSuite(theSuite);
        if (!std::string_view(theCases.name()).ends_with("/DeclaredDeleteTest"))
            continue;
        for (int theCase = 0; theCase < theCases.total_test_count(); ++theCase) {
            const std::string_view theName = theCases.GetTestInfo(theCase)->name();
            theParents.emplace(theName.substr(theName.rfind('/') + 1));
        }
    }
    return theParents;
}

// A parent whose steps no table holds could have them reordered unnoticed.
TEST(DeclaredDeleteStepsTest, EveryParentWithStepsHasItsLineInATable)
{
    const std::set<std::string, std::less<>> theTabled = TabledParents();
    for (const auto& theItem : GetObjectTypeMap()) {
        if (!DeclaredDeleteSteps(theItem.second.itsType).empty()) {
            EXPECT_TRUE(theTabled.contains(theItem.second.itsName)) << theItem.second.itsName;
        }
    }
}

} // namespace

std::string ParentName(const testing::TestParamInfo<ParentSteps>& prmInfo)
{
    return prmInfo.param.itsParentP;
}
