// The rules of a qualified team's save and of its members' saves, case by
// case with the message that refuses each (0: saved).
#include "QualifiedTeamFixture.h"

#include "BRClientContext.h"

#include <functional>
#include <ostream>

namespace {

// Runs one parameterised test over two tables of cases, one for whole teams and one for members
// saved alone. Each case builds its unsaved object through a function, since the object needs the
// fixture of the running test while the tables are filled before any test starts. The test sets
// the system parameter, builds the object, sets the client context and then saves, comparing the
// message of the refusal with the expected one. After a refusal it also counts rows, so that a
// save that reports an error but still writes is caught.
struct QualTeamRuleCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // letters and digits without spaces.
    const char* itsNameP;
    // Called once inside the test body with the running fixture. It returns the object unsaved,
    // because the save itself is what the test measures.
    std::function<MCEnvelope<BRBaseObj>(QualTeamTest&)> itsPrepare;
    int itsMessage;
    // System parameter 125 and the client context of the save.
    int itsParameter125 = 0;
    // Both trailing fields may be left out of a case. A case that needs a context must still write
    // the parameter before it: "214011, 0, 4" is message 214011, parameter 0, context 4.
    int itsContext = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failing case would be printed as raw bytes.
void PrintTo(const QualTeamRuleCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

using T = QualTeamTest;

// Builds a team in memory without saving it. The default code is the one that the row count after
// a refusal looks for, so a change here must be made there too.
MCEnvelope<BRBaseObj> Team(T& prmTest, std::int32_t prmEmployees, std::int32_t prmTools,
                           std::initializer_list<MCEnvelope<BRRscModelList>> prmMembers, const char* prmCodeP = "TQTNEW")
{
    MCEnvelope<BRQualifiedTeam> theTeamE = prmTest.NewTeam(prmCodeP, prmEmployees, prmTools);
    // With hands back the team to go on with, so its result replaces the envelope at each step. An
    // empty list leaves the team without members, which the first three team cases rely on.
    for (const MCEnvelope<BRRscModelList>& theMemberE : prmMembers)
        theTeamE = T::With(theTeamE, theMemberE);
    return MCEnvelope<BRBaseObj>(theTeamE);
}

// The model is left at NONE, so the member names a resource alone. The cases for a member that
// names both or neither call NewMember directly instead.
MCEnvelope<BRRscModelList> Resource(T& prmTest, std::int32_t prmResourceID, std::int32_t prmRequiredQty = 0,
                                    std::int32_t prmWorkType = 0)
{
    return prmTest.NewMember(prmResourceID, T::NONE, prmRequiredQty, prmWorkType);
}

// Takes no work type, so a model member gets the default of NewMember.
MCEnvelope<BRRscModelList> Model(T& prmTest, std::int32_t prmModelID, std::int32_t prmRequiredQty = 0)
{
    return prmTest.NewMember(T::NONE, prmModelID, prmRequiredQty);
}

// A machine member whose response for class A is changed by the function.
MCEnvelope<BRRscModelList> MachineWith(T& prmTest, std::int32_t prmResourceID,
                                       const std::function<void(RscModelSetupRsp&)>& prmChange)
{
    MCEnvelope<BRRscModelList> theMemberE = Resource(prmTest, prmResourceID);
    // The response is changed in place, through a reference into the member, before the member
    // joins a team or is saved. The function sees the response with its defaults, so a case states
    // just what differs.
    prmChange(T::ResponseOf(*theMemberE.GetPtr(), T::CLASS_A));
    return theMemberE;
}

// Neighbouring cases differ in one value to show what decides the result. The same employee twice
// gives 221004 when one employee is required but 218001 when none is. With parameter 125 set, a
// team that requires a tool and names a missing resource gives 214011 and not 100087, so that
// check comes before the members are looked up.
const QualTeamRuleCase TEAM_CASES[] = {
    {"NoMembersAndNothingRequired", [](T& t) { return Team(t, 0, 0, {}); }, 218001},
    {"NoMembersAndAnEmployeeRequired", [](T& t) { return Team(t, 1, 0, {}); }, 214002},
    {"NoMembersAndAToolRequired", [](T& t) { return Team(t, 0, 1, {}); }, 214003},
    {"OneMachine", [](T& t) { return Team(t, 0, 0, {Resource(t, T::MACHINE_1)}); }, 0},
    {"AMachineOfWorkType2StillCounts", [](T& t) { return Team(t, 0, 0, {Resource(t, T::MACHINE_1, 0, 2)}); }, 0},
    {"AMachineModel", [](T& t) { return Team(t, 0, 0, {Model(t, T::MACHINE_MODEL)}); }, 0},
    {"OnlyARequiredMember", [](T& t) { return Team(t, 0, 0, {Model(t, T::EMPLOYEE_MODEL, 2)}); }, 0},
    {"NegativeEmployees", [](T& t) { return Team(t, -1, 0, {Resource(t, T::MACHINE_1)}); }, 214002},
    {"NegativeTools", [](T& t) { return Team(t, 0, -1, {Resource(t, T::MACHINE_1)}); }, 214003},
    {"EmptyCode", [](T& t) { return Team(t, 0, 0, {Resource(t, T::MACHINE_1)}, "  "); }, 100019},
    {"CommaInCode", [](T& t) { return Team(t, 0, 0, {Resource(t, T::MACHINE_1)}, "TQT,A"); }, 100021},
    {"TwoEmployeesAndAModelRepeatingOne",
     [](T& t) {
         // Employees count once, however many members supply them. The next two cases show the
         // sum: EMPLOYEE_1 with the model falls short of three, while EMPLOYEE_3 with the model
         // reaches three. The model therefore repeats EMPLOYEE_1 and not EMPLOYEE_3.
         return Team(t, 2, 0,
                     {Resource(t, T::EMPLOYEE_1), Resource(t, T::EMPLOYEE_3), Model(t, T::EMPLOYEE_MODEL)});
     },
     0},
    {"ThreeEmployeesFromTwoDistinct",
     [](T& t) { return Team(t, 3, 0, {Resource(t, T::EMPLOYEE_1), Model(t, T::EMPLOYEE_MODEL)}); }, 214002},
    {"ThreeEmployeesFromThreeDistinct",
     [](T& t) { return Team(t, 3, 0, {Resource(t, T::EMPLOYEE_3), Model(t, T::EMPLOYEE_MODEL)}); }, 0},
    {"RequiredModelShortOfResources",
     [](T& t) { return Team(t, 0, 0, {Resource(t, T::EMPLOYEE_3), Model(t, T::EMPLOYEE_MODEL, 3)}); }, 214002},
    {"RequiredToolModelShortOfResources",
     [](T& t) { return Team(t, 0, 0, {Resource(t, T::MACHINE_1), Model(t, T::TOOL_MODEL, 3)}); }, 214003},
    {"RequiredEmployeesBeyondTheDistinctOnes",
     [](T& t) { return Team(t, 1, 0, {Resource(t, T::EMPLOYEE_1), Model(t, T::EMPLOYEE_MODEL, 2)}); }, 214002},
    {"RequiredEmployeeResourceBesideTheNumber",
     [](T& t) { return Team(t, 1, 0, {Resource(t, T::EMPLOYEE_1), Resource(t, T::EMPLOYEE_3, 1)}); }, 0},
    {"ToolsRequiredAndSupplied", [](T& t) { return Team(t, 0, 2, {Model(t, T::TOOL_MODEL)}); }, 0},
    {"ToolsRequiredBeyondSupply", [](T& t) { return Team(t, 0, 2, {Resource(t, T::TOOL_1)}); }, 214003},
    {"ToolsRequiredWithParameter125", [](T& t) { return Team(t, 0, 1, {Model(t, T::TOOL_MODEL)}); }, 214011, 1},
    {"ToolsRequiredInContext4", [](T& t) { return Team(t, 0, 1, {Model(t, T::TOOL_MODEL)}); }, 214011, 0, 4},
    {"ParameterSetWithoutTools", [](T& t) { return Team(t, 0, 0, {Resource(t, T::MACHINE_1)}); }, 0, 1},
    {"ParameterBeforeAnyMember", [](T& t) { return Team(t, 0, 1, {Resource(t, T::MISSING)}); }, 214011, 1},
    {"SameEmployeeTwice",
     [](T& t) { return Team(t, 1, 0, {Resource(t, T::EMPLOYEE_1), Resource(t, T::EMPLOYEE_1)}); }, 221004},
    {"SameEmployeeTwiceNothingRequired",
     [](T& t) { return Team(t, 0, 0, {Resource(t, T::EMPLOYEE_1), Resource(t, T::EMPLOYEE_1)}); }, 218001},
    {"SameModelRequiredAndNot",
     [](T& t) { return Team(t, 0, 0, {Model(t, T::EMPLOYEE_MODEL, 2), Model(t, T::EMPLOYEE_MODEL)}); }, 0},
    {"SameModelTwiceNotRequired",
     [](T& t) { return Team(t, 1, 0, {Model(t, T::EMPLOYEE_MODEL), Model(t, T::EMPLOYEE_MODEL)}); }, 219034},
    {"SameModelTwiceRequired",
     [](T& t) { return Team(t, 0, 0, {Model(t, T::EMPLOYEE_MODEL, 1), Model(t, T::EMPLOYEE_MODEL, 1)}); }, 219034},
    {"MachinesOfDifferentWorkTypes",
     [](T& t) { return Team(t, 0, 0, {Resource(t, T::MACHINE_1, 0, 0), Resource(t, T::MACHINE_2, 0, 1)}); }, 214004},
    {"MachinesFollowingDiffer",
     [](T& t) {
         MCEnvelope<BRRscModelList> theFollowingE = Resource(t, T::MACHINE_2);
         // Just the second machine gets the value, so the two machines differ in this one field
         // and 214004 can have no other cause.
         theFollowingE->Record().FollowingRsc = 1;
         return Team(t, 0, 0, {Resource(t, T::MACHINE_1), theFollowingE});
     },
     214004},
    {"MachinesWithAnotherState",
     [](T& t) {
         // The first machine keeps its default responses and the second loses the state of class
         // A. The case after this one makes the same change on both machines and is saved, so it
         // is the difference that refuses, not the value 0.
         return Team(t, 0, 0,
                     {Resource(t, T::MACHINE_1), MachineWith(t, T::MACHINE_2, [](RscModelSetupRsp& r) { r.SetState(0); })});
     },
     214004},
    {"MachinesAlikeWithTheSameChange",
     [](T& t) {
         const auto theChange = [](RscModelSetupRsp& r) { r.SetState(0); };
         return Team(t, 0, 0, {MachineWith(t, T::MACHINE_1, theChange), MachineWith(t, T::MACHINE_2, theChange)});
     },
     0},
    {"AMachineAndAnEmployeeNeedNotBeAlike",
     [](T& t) { return Team(t, 1, 0, {Resource(t, T::MACHINE_1, 0, 1), Resource(t, T::EMPLOYEE_1, 0, 0)}); }, 0},
    {"MissingResource", [](T& t) { return Team(t, 0, 0, {Resource(t, T::MISSING)}); }, 100087},
    // Counted as a model member; reading its setup responses refuses it.
    {"MemberNamingBoth",
     [](T& t) { return Team(t, 0, 0, {t.NewMember(T::MACHINE_1, T::MACHINE_MODEL)}); }, 218018},
    {"MemberNamingNeither", [](T& t) { return Team(t, 0, 0, {t.NewMember(T::NONE, T::NONE)}); }, 218017},
};

// A member saved on its own, without an owner unless the case gives one.
const QualTeamRuleCase MEMBER_CASES[] = {
    {"Resource", [](T& t) { return MCEnvelope<BRBaseObj>(Resource(t, T::MACHINE_1, 1)); }, 0},
    {"ResourceRequiringTwo", [](T& t) { return MCEnvelope<BRBaseObj>(Resource(t, T::MACHINE_1, 2)); }, 218006},
    {"ModelRequiringTwo", [](T& t) { return MCEnvelope<BRBaseObj>(Model(t, T::MACHINE_MODEL, 2)); }, 0},
    {"Both", [](T& t) { return MCEnvelope<BRBaseObj>(t.NewMember(T::MACHINE_1, T::MACHINE_MODEL)); }, 218003},
    {"Neither", [](T& t) { return MCEnvelope<BRBaseObj>(t.NewMember(T::NONE, T::NONE)); }, 218003},
    {"MissingResource", [](T& t) { return MCEnvelope<BRBaseObj>(Resource(t, T::MISSING)); }, 219038},
    {"MissingModel", [](T& t) { return MCEnvelope<BRBaseObj>(Model(t, T::MISSING)); }, 219014},
    {"MissingTeam",
     [](T& t) {
         MCEnvelope<BRRscModelList> theMemberE = Resource(t, T::MACHINE_1);
         // The member has a valid resource, so the reference to a team that does not exist is what
         // gives 100059.
         theMemberE->Record().QualifiedTeamID = SQLNullableLong(T::MISSING);
         return MCEnvelope<BRBaseObj>(theMemberE);
     },
     100059},
    {"MissingToolRequirement",
     [](T& t) {
         MCEnvelope<BRRscModelList> theMemberE = Resource(t, T::TOOL_1);
         theMemberE->Record().ToolReqId = SQLNullableLong(T::MISSING);
         return MCEnvelope<BRBaseObj>(theMemberE);
     },
     100059},
    {"EmployeeHoldingTheState",
     [](T& t) {
         MCEnvelope<BRRscModelList> theMemberE = Resource(t, T::EMPLOYEE_1);
         // The state is set on class B of an otherwise valid employee member. The team cases save
         // the same employee with untouched responses.
         T::ResponseOf(*theMemberE.GetPtr(), T::CLASS_B).SetState(1);
         return MCEnvelope<BRBaseObj>(theMemberE);
     },
     218005},
    {"StateWithoutUse",
     [](T& t) { return MCEnvelope<BRBaseObj>(MachineWith(t, T::MACHINE_1, [](RscModelSetupRsp& r) { r.SetUsed(0); })); },
     218010},
    {"StateNotAFlag",
     [](T& t) { return MCEnvelope<BRBaseObj>(MachineWith(t, T::MACHINE_1, [](RscModelSetupRsp& r) { r.SetState(2); })); },
     218012},
    {"UseNotAFlag",
     [](T& t) { return MCEnvelope<BRBaseObj>(MachineWith(t, T::MACHINE_1, [](RscModelSetupRsp& r) { r.SetUsed(2); })); },
     218013},
    {"ClassTwice",
     [](T& t) {
         MCEnvelope<BRRscModelList> theMemberE = Resource(t, T::MACHINE_1);
         const MCEnvelope<RscModelSetupRsp> theExtraE(RscModelSetupRsp::Create(t.Session()));
         theExtraE->SetSetupClassID(SQLNullableLong(T::CLASS_A));
         // The member already has its response for class A, and the list accepts a second one. The
         // duplicate is therefore found by the save, with 218004, and not when it is added.
         EXPECT_TRUE(theMemberE->SetupRsps().AddElement(MCEnvelope<BRAPIObj>(theExtraE)));
         return MCEnvelope<BRBaseObj>(theMemberE);
     },
     218004},
    {"WorkType3", [](T& t) { return MCEnvelope<BRBaseObj>(Resource(t, T::MACHINE_1, 0, 3)); }, 218014},
    {"EmployeeOfWorkType2", [](T& t) { return MCEnvelope<BRBaseObj>(Resource(t, T::EMPLOYEE_1, 0, 2)); }, 0},
};

} // namespace

// Joins the fixture with the case parameter, so that the running test can be passed to a case's
// function as a QualTeamTest.
class QualTeamRuleTest : public QualTeamTest, public ::testing::WithParamInterface<QualTeamRuleCase> {
public:
    using QualTeamTest::Session;
};

TEST_P(QualTeamRuleTest, SavedOrRefusedWithItsMessage)
{
    const QualTeamRuleCase& theCase = GetParam();
    if (theCase.itsParameter125 != 0)
        SetParameter125(theCase.itsParameter125);
    const MCEnvelope<BRBaseObj> theObjectE = theCase.itsPrepare(*this);
    // Set after the object is built, so the context bears on the save and not on the preparation.
    // It is set for context 0 too, which keeps an earlier case's context out of this save.
    BRClientContext::Set(theCase.itsContext);
    EXPECT_EQ(Refusal(*theObjectE.GetPtr()), theCase.itsMessage) << ErrorText(*theObjectE.GetPtr());
    if (theCase.itsMessage != 0) {
        // Each count is text that ends in a line break, so two zero counts join to "0\n0\n".
        // 900711 is the ID of MACHINE_1.
        EXPECT_EQ(Count("M_QUALIFIEDTEAM", "CODE = 'TQTNEW'") + Count("M_RSCMODELLIST", "RESOURCEID = 900711"),
                  "0\n0\n");
    }
}

// The prefixes Team and Member keep the two tables apart in the test names. Both tables have a
// case called MissingResource, which would otherwise clash.
INSTANTIATE_TEST_SUITE_P(Team, QualTeamRuleTest, ::testing::ValuesIn(TEAM_CASES),
                         [](const auto& prmInfo) { return std::string(prmInfo.param.itsNameP); });
INSTANTIATE_TEST_SUITE_P(Member, QualTeamRuleTest, ::testing::ValuesIn(MEMBER_CASES),
                         [](const auto& prmInfo) { return std::string(prmInfo.param.itsNameP); });
