// The rules of a resource's save, case by case under the tree depth the case
// sets, and what the save adjusts: the code, the tool fields, the values of a
// new model; a scheduled row naming a team that is gone does not block it.
#include "ResourceFixture.h"

#include "BRSchWorkTeam.h"
#include "DBTransaction.h"
#include "RscDownTime.h"
#include "SchRsc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Runs two tables of cases through one parameterised test and follows them with separate tests for
// what a post changes in the database. A case holds a function that builds an unsaved or changed
// resource inside the running test, using the fixture's chainable helpers. The test body then sets
// the tree depth, posts, commits and looks for the expected message. SetUp supplies the work
// centre, setup classes, setups and models that the cases name by fixed ID, and registers their
// removal. The forward declaration is needed because the case type names the fixture in a function
// signature before the fixture, which takes that case type as its parameter, can be defined.
class ResourceValidationTest;

namespace {

// One save: the resource to post, the tree depth it is posted under, and the
// message that refuses it (0: saved).
struct ResourceRuleCase {
    // Serves both as the printed form of the case and as the last part of the test's name, so it
    // must be unique within its table and hold only letters, digits and underscores.
    const char* itsNameP;
    // Called from the test body, when SetUp has already run, so it may save other resources first
    // and build on their IDs.
    std::function<MCEnvelope<BRResource>(ResourceValidationTest&)> itsPrepare;
    // The number looked for in the error text of a refused post; other messages beside it do not
    // fail the case.
    int itsMessage;
    // Set after itsPrepare has run, so a preparation may use another depth for its own saves.
    // Cases that leave it out are posted at depth 0.
    int itsDepth = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ResourceRuleCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ResourceRuleCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

// The fixed IDs keep these rows apart from each other and let SetUp name them in the removal
// conditions as well as in the inserts.
constexpr std::int32_t VALIDATION_WORK_CENTER_ID = 900501;
constexpr std::int32_t CLASS_ID = 900511;
constexpr std::int32_t OTHER_CLASS_ID = 900512;
// SETUP_ID and SAME_CLASS_SETUP_ID belong to CLASS_ID, OTHER_CLASS_SETUP_ID to OTHER_CLASS_ID. The
// cases on durations and current setups rest on this split.
constexpr std::int32_t SETUP_ID = 900521;
constexpr std::int32_t SAME_CLASS_SETUP_ID = 900522;
constexpr std::int32_t OTHER_CLASS_SETUP_ID = 900523;
constexpr std::int32_t MACHINE_MODEL_ID = 900531;
constexpr std::int32_t EMPLOYEE_MODEL_ID = 900532;
// The step's ID lies between the team IDs. That does no harm to the removal of teams by range,
// because steps are kept in a table of their own.
constexpr std::int32_t TEAM_ID = 900541;
constexpr std::int32_t STEP_ID = 900542;
constexpr std::int32_t SECOND_TEAM_ID = 900543;
constexpr std::int32_t OTHERS_TEAM_ID = 900544;
// Must never be inserted in any table: the cases use it as a calendar, work centre, model,
// partner, setup and setup class that does not exist.
constexpr std::int32_t VALIDATION_MISSING_ID = 900599;
// Eight in the morning in UTC: 1780387200 leaves 28800 when divided by the 86400 seconds of a day,
// which is 8 times 3600. The down times are built as offsets from it.
constexpr std::time_t EIGHT = 1780387200;
constexpr std::time_t HOUR = 3600;

} // namespace

// The parameter interface is added to the ordinary fixture, so TEST_P and TEST_F can share the
// helpers. GetParam may be called only from the TEST_P body, as the TEST_F tests have no
// parameter.
class ResourceValidationTest : public ResourceTest, public ::testing::WithParamInterface<ResourceRuleCase> {
public:
    // Registers removals from the rows that refer to others towards the rows referred to: what
    // names a resource comes before the base's SetUp, models and work centres, which a resource
    // names, after it. Only then are the shared rows inserted. A new test that writes to a further
    // table needs its removal placed by the same order.
    void SetUp() override
    {
        // Resources get their IDs when they are saved, so they are found by code. A test resource
        // whose code does not begin with TRS would leave its dependent rows outside these
        // conditions.
        const std::string theOwn = "(SELECT RESOURCEID FROM M_RESOURCE WHERE CODE LIKE 'TRS%')";
        for (const char* theTableP : {"M_SETUPDURATION", "M_RSCSETUP", "M_RSCSPECIFICSETUP", "M_DEFRSCSETUP",
                                      "M_DEFRSCSETUPCLASS", "M_RSCSEQUENCE", "M_SCHRSC"})
            RemoveAfterwards(theTableP, "RESOURCEID", "RESOURCEID IN " + theOwn);
        RemoveAfterwards("M_RSCDOWNTIME", "RESOURCEID", "RESOURCEID IN " + theOwn, true);
        // A pair can name an own resource on either side, depending on how it was entered, so both
        // columns are registered for the allowed and the denied pairs.
        RemoveAfterwards("M_ALLOWED", "ALLOWEDFROMRSCID", "ALLOWEDFROMRSCID IN " + theOwn);
        RemoveAfterwards("M_ALLOWED", "ALLOWEDTORSCID", "ALLOWEDTORSCID IN " + theOwn);
        RemoveAfterwards("M_DENIED", "DENIEDFROMRSCID", "DENIEDFROMRSCID IN " + theOwn);
        RemoveAfterwards("M_DENIED", "DENIEDTORSCID", "DENIEDTORSCID IN " + theOwn);
        RemoveAfterwards("M_SCHWORKTEAM", "SCHWORKTEAMID",
                         "SCHWORKTEAMID BETWEEN " + std::to_string(TEAM_ID) + " AND " + std::to_string(OTHERS_TEAM_ID));
        RemoveAfterwards("M_MOSTEP", "MOSTEPID", "MOSTEPID = " + std::to_string(STEP_ID));
        // Selected by class and not by setup ID, so a further setup added to either class is
        // covered without a change here.
        RemoveAfterwards("M_SETUP", "SETUPID", "SETUPCLASSID IN (" + std::to_string(CLASS_ID) + ", "
                                                   + std::to_string(OTHER_CLASS_ID) + ")");
        RemoveAfterwards("M_SETUPCLASS", "SETUPCLASSID", "SETUPCLASSID IN (" + std::to_string(CLASS_ID) + ", "
                                                             + std::to_string(OTHER_CLASS_ID) + ")");
        ResourceTest::SetUp();
        RemoveAfterwards("M_RSCMODEL", "RSCMODELID", "RSCMODELID IN (" + std::to_string(MACHINE_MODEL_ID) + ", "
                                                         + std::to_string(EMPLOYEE_MODEL_ID) + ")");
        RemoveAfterwards("M_WORKCENTER", "WORKCENTERID", "WORKCENTERID = " + std::to_string(VALIDATION_WORK_CENTER_ID));
        // The inserts are collected in one string and sent together at the end, in the order in
        // which they depend on each other: classes stand before the setups that name them.
        std::string theRows = "INSERT INTO M_WORKCENTER (WORKCENTERID, CODE) VALUES ("
                              + std::to_string(VALIDATION_WORK_CENTER_ID) + ", 'TRSWC');";
        for (const auto& [theClassID, theCode] : {std::pair{CLASS_ID, "TRSVCLASS1"}, {OTHER_CLASS_ID, "TRSVCLASS2"}})
            theRows += "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, STATECOUNT, MCHUSED, MCHSTATE,"
                       " TOOLUSED, TOOLSTATE, EMPUSED, SCHSETUP, SEQUENCENUMBER) VALUES ("
                       + std::to_string(theClassID) + ", '" + theCode + "', 0, 0, 1, 1, 1, 1, 0, 0, 0);";
        // The ID is part of the code, as in TRSVSETUP900521, which keeps the codes distinct within
        // a class.
        for (const auto& [theSetupID, theClassID] :
             {std::pair{SETUP_ID, CLASS_ID}, {SAME_CLASS_SETUP_ID, CLASS_ID}, {OTHER_CLASS_SETUP_ID, OTHER_CLASS_ID}})
            theRows += "INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE, GRADATIONLEVEL) VALUES ("
                       + std::to_string(theSetupID) + ", " + std::to_string(theClassID) + ", 'TRSVSETUP"
                       + std::to_string(theSetupID) + "', 0);";
        // Type 0 matches machines and 1 employees. The weights 2.5, 3.5 and 4.5, the buffer 7 and
        // the constraint 0 all differ from what a new resource carries (1, 1, 1, 0 and 1), so a
        // test can tell whether the model's values were taken over.
        for (const auto& [theModelID, theType] : {std::pair{MACHINE_MODEL_ID, 0}, {EMPLOYEE_MODEL_ID, 1}})
            theRows += "INSERT INTO M_RSCMODEL (RSCMODELID, CODE, RSCMODELTYPE, LOSSWEIGHT, GRADATIONWEIGHT,"
                       " SETUPWEIGHT, DYNAMICBUFFER, TOOLSCHCONSTRAINT) VALUES (" + std::to_string(theModelID)
                       + ", 'TRSVMODEL" + std::to_string(theModelID) + "', " + std::to_string(theType)
                       + ", 2.5, 3.5, 4.5, 7, 0);";
        Rows(theRows);
    }

    using ResourceTest::NewResource;
    using ResourceTest::SetParameter;

    // Makes an unsaved resource: type 0 is a machine, 1 an employee and 2 a tool. The code must
    // begin with TRS to be covered by the removals; the default serves the cases in which the code
    // does not matter.
    MCEnvelope<BRResource> Of(std::int32_t prmType, const char* prmCodeP = "TRSNEW")
    {
        MCEnvelope<BRResource> theResourceE = NewResource(prmCodeP);
        theResourceE->Record().RscType = prmType;
        return theResourceE;
    }

    // For partners and for holders of a code: the caller needs only the ID or the fact that the
    // row exists. A test that stores several resources of one type must give each its own code.
    SQLNullableLong Stored(const char* prmCodeP, std::int32_t prmType)
    {
        MCEnvelope<BRResource> theResourceE = Of(prmType, prmCodeP);
        Saved(*theResourceE.GetPtr());
        return theResourceE->GetID();
    }

    // Returns the resource as read back from the database and not the object that was saved, so
    // the next post is judged as a change to a stored resource, with the stored values to compare
    // against.
    MCEnvelope<BRResource> Stored(MCEnvelope<BRResource> prmResourceE)
    {
        Saved(*prmResourceE.GetPtr());
        return Reread(prmResourceE->GetID());
    }

    // A new element of the list: an object of the type with the fields given as text.
    static MCEnvelope<BRResource> With(MCEnvelope<BRResource> prmResourceE, const char* prmListP,
                                       const char* prmTypeP,
                                       std::initializer_list<std::pair<const char*, std::string>> prmFields)
    {
        // The helper returns a value, so it can use only the EXPECT macros; the ASSERT macros need
        // a function returning void. The type name must be the one that the list holds.
        const MCEnvelope<BRAPIObj> theElementE = BRAPIObj::ConstructNewObject(prmTypeP, prmResourceE->GetDBConnect());
        EXPECT_FALSE(theElementE.IsNull()) << prmTypeP;
        for (const auto& [theFieldP, theValue] : prmFields)
            EXPECT_TRUE(theElementE->SetFieldValueAsString(theFieldP, theValue.c_str())) << theFieldP;
        EXPECT_TRUE(prmResourceE->BRVectorAddElement(prmListP, theElementE)) << prmListP;
        return prmResourceE;
    }

    // Sets only the partner's side of the pair; the other side is the resource that owns the list.
    // For the allowed list without inversion the partner goes into AllowedToRscID and
    // InvertRelation is 0; inverted, it goes into AllowedFromRscID with 1. Any list name other
    // than AllowedList is treated as the denied list.
    static MCEnvelope<BRResource> WithPair(MCEnvelope<BRResource> prmResourceE, const char* prmListP,
                                           const SQLNullableLong& prmPartner, bool prmInverted)
    {
        const bool theAllowed = std::string(prmListP) == "AllowedList";
        const char* theFieldP = theAllowed ? (prmInverted ? "AllowedFromRscID" : "AllowedToRscID")
                                           : (prmInverted ? "DeniedFromRscID" : "DeniedToRscID");
        return With(std::move(prmResourceE), prmListP, theAllowed ? "Allowed" : "Denied",
                    {{theFieldP, Text(prmPartner)}, {"InvertRelation", prmInverted ? "1" : "0"}});
    }

    // Efficiency and times go in as numbers and not as text. This matters for the tolerance case:
    // std::to_string keeps six decimals and could not carry -0.0000005 exactly. The default of 0.5
    // lies well inside the accepted range, so cases about spans do not fail on efficiency.
    static MCEnvelope<BRResource> WithDownTime(MCEnvelope<BRResource> prmResourceE, std::time_t prmStart,
                                               std::time_t prmEnd, double prmEfficiency = 0.5)
    {
        const MCEnvelope<RscDownTime> theDownTimeE(RscDownTime::Create(prmResourceE->GetDBConnect()));
        theDownTimeE->SetEfficiency(prmEfficiency);
        theDownTimeE->SetSpan(prmStart, prmEnd);
        EXPECT_TRUE(prmResourceE->BRVectorAddElement("DownTimeList", MCEnvelope<BRAPIObj>(theDownTimeE)));
        return prmResourceE;
    }

    // Works for the current, specific and default setups alike, since the element types all carry
    // a SetupID. List name and type name must be given as a matching pair.
    static MCEnvelope<BRResource> WithSetup(MCEnvelope<BRResource> prmResourceE, const char* prmListP,
                                            const char* prmTypeP, std::int32_t prmSetupID)
    {
        return With(std::move(prmResourceE), prmListP, prmTypeP, {{"SetupID", std::to_string(prmSetupID)}});
    }

    // Both setups are passed as they are, so a case can make either end missing or take the two
    // from different classes.
    static MCEnvelope<BRResource> WithDuration(MCEnvelope<BRResource> prmResourceE, std::int32_t prmFromID,
                                               std::int32_t prmToID)
    {
        return With(std::move(prmResourceE), "SetupDurationList", "SetupDuration",
                    {{"SetupFromID", std::to_string(prmFromID)}, {"SetupToID", std::to_string(prmToID)},
                     {"Duration", "60"}});
    }

    // Sets nothing but the model, so the cases on this list turn on the model alone: whether it
    // exists, has the resource's type and is listed once.
    static MCEnvelope<BRResource> WithModel(MCEnvelope<BRResource> prmResourceE, std::int32_t prmModelID)
    {
        return With(std::move(prmResourceE), "ModelList", "RscSequence", {{"RscModelID", std::to_string(prmModelID)}});
    }

    // Takes any callable on the record and hands the same resource back, so calls can be nested
    // with the With helpers and with Stored.
    template <class F>
    static MCEnvelope<BRResource> Changed(MCEnvelope<BRResource> prmResourceE, F prmChange)
    {
        prmChange(prmResourceE->Record());
        return prmResourceE;
    }
};

namespace {

using Test = ResourceValidationTest;
using Record = BRResourceStruct;

// Wraps a change to the record into a preparation. Nothing is built while the table is being
// filled: the machine is made when the test calls the function, once SetUp has run. The change is
// captured by copy because the returned function outlives this call.
template <class F>
std::function<MCEnvelope<BRResource>(Test&)> Machine(F prmChange)
{
    return [prmChange](Test& prmTest) { return Test::Changed(prmTest.Of(0), prmChange); };
}

// Cases on single fields of the record. The first posts an unchanged machine and has to be saved;
// it shows that the refusals after it come from the one change each makes. Limits are tried from
// both sides where it matters: a loss weight of -0.01 is refused, while -0.0000005 counts as zero.
const ResourceRuleCase theRecordCases[] = {
    {"AMachineAsMadeIsSaved", Machine([](Record&) {}), 0},
    {"CalendarMissing", Machine([](Record& prmR) { prmR.CalendarID = SQLNullableLong(VALIDATION_MISSING_ID); }), 219013},
    {"NewWithWorkCenterAtDepth0",
     Machine([](Record& prmR) { prmR.WorkCenterID = SQLNullableLong(VALIDATION_WORK_CENTER_ID); }), 219021},
    {"StoredMovedOffItsWorkCenterAtDepth0",
     [](Test& prmTest) {
         // A new resource with a work centre is refused at depth 0, so the first save needs depth
         // 1. The test body sets depth 0 again before the post that is judged.
         prmTest.SetParameter(78, 1);
         return Test::Changed(prmTest.Stored(Test::Changed(prmTest.Of(0), [](Record& prmR) {
                                  // The inner change gives the machine its work centre before it
                                  // is stored, the outer one clears it on the copy read back. Only
                                  // the second is judged.
                                  prmR.WorkCenterID = SQLNullableLong(VALIDATION_WORK_CENTER_ID);
                              })),
                              [](Record& prmR) { prmR.WorkCenterID = SQLNullableLong(INV_ID); });
     },
     219022},
    {"StoredKeepingItsWorkCenterAtDepth0",
     [](Test& prmTest) {
         // The counterpart of the case above: a work centre that was stored under depth 1 and is
         // left unchanged does not stop a post at depth 0.
         prmTest.SetParameter(78, 1);
         return prmTest.Stored(
             Test::Changed(prmTest.Of(0), [](Record& prmR) { prmR.WorkCenterID = SQLNullableLong(VALIDATION_WORK_CENTER_ID); }));
     },
     0},
    {"NoWorkCenterAtDepth1", Machine([](Record&) {}), 219023, 1},
    {"NoWorkCenterAtDepth2", Machine([](Record&) {}), 219023, 2},
    {"WorkCenterMissingAtDepth2", Machine([](Record& prmR) { prmR.WorkCenterID = SQLNullableLong(VALIDATION_MISSING_ID); }),
     100058, 2},
    {"WorkCenterAtDepth3", Machine([](Record& prmR) { prmR.WorkCenterID = SQLNullableLong(VALIDATION_WORK_CENTER_ID); }), 0, 3},
    {"ModelMissing", Machine([](Record& prmR) { prmR.RscModelID = SQLNullableLong(VALIDATION_MISSING_ID); }), 219014},
    {"NegativeHourlyCost", Machine([](Record& prmR) { prmR.HourlyStdCost = -0.01; }), 219026},
    {"NegativeLossWeight", Machine([](Record& prmR) { prmR.LossWeight = -0.01; }), 219025},
    {"NegativeSetupWeight", Machine([](Record& prmR) { prmR.SetupWeight = -0.01; }), 219027},
    {"NegativeGradationWeight", Machine([](Record& prmR) { prmR.GradationWeight = -0.01; }), 219028},
    {"WeightWithinTheTolerance", Machine([](Record& prmR) { prmR.LossWeight = -0.0000005; }), 0},
    {"NegativeExperience", Machine([](Record& prmR) { prmR.Experience = -1; }), 219024},
    {"TypeUnset", Machine([](Record& prmR) { prmR.RscType = -1; }), 219002},
    {"TypeBeyondTool", Machine([](Record& prmR) { prmR.RscType = 3; }), 219001},
    {"NegativeDynamicBuffer", Machine([](Record& prmR) { prmR.DynamicBuffer = -1; }), 219003},
    {"MaxCapBelow1", Machine([](Record& prmR) { prmR.BatchingMaxCap = 0; }), 219004},
    {"MinCapAboveMaxCap",
     Machine([](Record& prmR) {
         // Both caps are at least 1, so only their order, 3 above 2, is wrong. The next case sets
         // both to 2 and shows that equal caps are accepted.
         prmR.BatchingMinCap = 3;
         prmR.BatchingMaxCap = 2;
     }),
     219005},
    {"MinCapEqualToMaxCap",
     Machine([](Record& prmR) {
         prmR.BatchingMinCap = 2;
         prmR.BatchingMaxCap = 2;
     }),
     0},
    {"MinCapBelow1", Machine([](Record& prmR) { prmR.BatchingMinCap = 0; }), 219005},
    {"NegativeSetupProdRatio", Machine([](Record& prmR) { prmR.SetupProdRatio = -0.01; }), 219006},
    {"LevelConstraint2", Machine([](Record& prmR) { prmR.LevelConstraint = 2; }), 219040},
    {"ToolUse3", Machine([](Record& prmR) { prmR.ToolUse = 3; }), 219041},
    {"NegativeToolMaxUse", Machine([](Record& prmR) { prmR.ToolMaxUse = -1; }), 219042},
    {"NegativeToolRework", Machine([](Record& prmR) { prmR.ToolRework = -1; }), 219043},
    {"ToolInUseWithoutMaxUse",
     Machine([](Record& prmR) {
         // ToolMaxUse stays as the new resource has it. With the tool in use, a rework limit alone
         // is not enough.
         prmR.ToolUse = 1;
         prmR.ToolRework = 2;
     }),
     219044},
    {"ToolInUseWithItsLimits",
     Machine([](Record& prmR) {
         // Takes the other value of ToolUse that counts as in use, so 1 and 2 are both covered
         // between this case and the one before; 3 is already refused as a value.
         prmR.ToolUse = 2;
         prmR.ToolMaxUse = 5;
         prmR.ToolRework = 2;
     }),
     0},
    {"InfiniteCapacity2", Machine([](Record& prmR) { prmR.InfiniteCapacity = 2; }), 219056},
    {"CodeOfBlanks", Machine([](Record& prmR) { std::strcpy(prmR.Code, "   "); }), 100019},
    {"CodeWithAnApostrophe", Machine([](Record& prmR) { std::strcpy(prmR.Code, "TRS'X"); }), 100021},
    {"CodeWithAComma", Machine([](Record& prmR) { std::strcpy(prmR.Code, "TRS,X"); }), 100021},
    {"CodeWithADoubleQuote", Machine([](Record& prmR) { std::strcpy(prmR.Code, "TRS\"X"); }), 100021},
    {"CodeOfAnotherMachine",
     [](Test& prmTest) {
         // The new code differs from the stored one in case and in the blanks around it. The
         // refusal shows that codes are compared after trimming and conversion to upper case.
         prmTest.Stored("TRSSAME", 0);
         return Test::Changed(prmTest.Of(0), [](Record& prmR) { std::strcpy(prmR.Code, " trssame "); });
     },
     100020},
    {"CodeOfAnEmployee",
     [](Test& prmTest) {
         // The same clash of codes, but with an employee: a code has to be unique only among
         // resources of one type.
         prmTest.Stored("TRSSAME", 1);
         return Test::Changed(prmTest.Of(0), [](Record& prmR) { std::strcpy(prmR.Code, "trssame"); });
     },
     0},
};

// Cases on the lists a resource owns. They mostly add one or two elements to a valid resource, and
// repeated elements are put in one save, so the rule has to compare the elements with each other
// and not with stored rows.
const ResourceRuleCase theListCases[] = {
    {"AllowedPairTwiceTheOtherWayRound",
     [](Test& prmTest) {
         // The first element runs from the new machine to the employee, the second from the
         // employee to the machine. The columns differ, but the two resources are the same, so it
         // counts as one pair given twice.
         const SQLNullableLong theEmployee = prmTest.Stored("TRSEMP", 1);
         return Test::WithPair(Test::WithPair(prmTest.Of(0), "AllowedList", theEmployee, false), "AllowedList",
                               theEmployee, true);
     },
     219029},
    {"AllowedPairsSharingTheirToSide",
     [](Test& prmTest) {
         // Employee and tool are both on the from side and the machine is the to side of both
         // pairs. One shared side does not make a duplicate.
         const SQLNullableLong theEmployee = prmTest.Stored("TRSEMP", 1);
         const SQLNullableLong theTool = prmTest.Stored("TRSTOOL", 2);
         return Test::WithPair(Test::WithPair(prmTest.Of(0), "AllowedList", theEmployee, true), "AllowedList",
                               theTool, true);
     },
     0},
    {"AllowedPartnerMissing",
     [](Test& prmTest) { return Test::WithPair(prmTest.Of(0), "AllowedList", SQLNullableLong(VALIDATION_MISSING_ID), false); },
     219015},
    {"AllowedPartnerUnset",
     [](Test& prmTest) { return Test::WithPair(prmTest.Of(0), "AllowedList", SQLNullableLong(INV_ID), false); },
     219015},
    {"AllowedPairOfTwoMachines",
     [](Test& prmTest) {
         // Together with the neighbouring cases this marks out the rule: a machine may be paired
         // with an employee or a tool, but not with another machine.
         return Test::WithPair(prmTest.Of(0), "AllowedList", prmTest.Stored("TRSMCH", 0), false);
     },
     219058},
    {"AllowedPairOfATool",
     [](Test& prmTest) {
         // Neither side is a machine here, which is refused with the same message as two machines.
         return Test::WithPair(prmTest.Of(2), "AllowedList", prmTest.Stored("TRSEMP", 1), true);
     },
     219058},
    {"DeniedPairTwice",
     [](Test& prmTest) {
         // The denied list has its own message for a repeated pair, so both lists need a case.
         const SQLNullableLong theTool = prmTest.Stored("TRSTOOL", 2);
         return Test::WithPair(Test::WithPair(prmTest.Of(0), "DeniedList", theTool, false), "DeniedList", theTool,
                               false);
     },
     219030},
    {"DeniedPartnerMissing",
     [](Test& prmTest) { return Test::WithPair(prmTest.Of(1), "DeniedList", SQLNullableLong(VALIDATION_MISSING_ID), true); },
     219016},
    {"DeniedPairOfAnEmployeeAndAMachine",
     [](Test& prmTest) { return Test::WithPair(prmTest.Of(1), "DeniedList", prmTest.Stored("TRSMCH", 0), false); },
     0},
    {"DownTimeEndingBeforeItStarts",
     [](Test& prmTest) { return Test::WithDownTime(prmTest.Of(0), EIGHT, EIGHT - 1); }, 219008},
    {"DownTimeAtFullEfficiency",
     [](Test& prmTest) { return Test::WithDownTime(prmTest.Of(0), EIGHT, EIGHT + HOUR, 1.0); }, 219045},
    {"DownTimeAtNegativeEfficiency",
     [](Test& prmTest) { return Test::WithDownTime(prmTest.Of(0), EIGHT, EIGHT + HOUR, -0.01); }, 219045},
    {"DownTimeJustBelowFullEfficiency",
     [](Test& prmTest) { return Test::WithDownTime(prmTest.Of(0), EIGHT, EIGHT + HOUR, 0.999); }, 0},
    {"DownTimeWithinTheToleranceOfZero",
     [](Test& prmTest) { return Test::WithDownTime(prmTest.Of(0), EIGHT, EIGHT + HOUR, -0.0000005); }, 0},
    {"DownTimesThatTouch",
     [](Test& prmTest) {
         // The spans are 8 to 10 and 10 to 12. The end of one may be the start of the next, so the
         // comparison must not count equal times as an overlap.
         return Test::WithDownTime(Test::WithDownTime(prmTest.Of(0), EIGHT, EIGHT + 2 * HOUR), EIGHT + 2 * HOUR,
                                   EIGHT + 4 * HOUR);
     },
     0},
    {"DownTimesThatOverlap",
     [](Test& prmTest) {
         // The spans are 8 to 10 and 9 to 11, which share the hour from 9 to 10.
         return Test::WithDownTime(Test::WithDownTime(prmTest.Of(0), EIGHT, EIGHT + 2 * HOUR), EIGHT + HOUR,
                                   EIGHT + 3 * HOUR);
     },
     219009},
    {"DownTimeWithinAnother",
     [](Test& prmTest) {
         // The span from 9 to 10 lies wholly within 8 to 12. Looking only for a second span that
         // ends after the first would miss it. The resource is a tool, which gets the same message
         // as a machine.
         return Test::WithDownTime(Test::WithDownTime(prmTest.Of(2), EIGHT, EIGHT + 4 * HOUR), EIGHT + HOUR,
                                   EIGHT + 2 * HOUR);
     },
     219009},
    {"DownTimesOfAnEmployeeThatOverlap",
     [](Test& prmTest) {
         // The same spans as for the machine, but an employee's overlap is reported under a
         // message of its own.
         return Test::WithDownTime(Test::WithDownTime(prmTest.Of(1), EIGHT, EIGHT + 2 * HOUR), EIGHT + HOUR,
                                   EIGHT + 3 * HOUR);
     },
     219055},
    {"CurrentSetupMissing",
     [](Test& prmTest) { return Test::WithSetup(prmTest.Of(0), "SetupList", "RscSetup", VALIDATION_MISSING_ID); }, 219017},
    {"LaterCurrentSetupMissing",
     [](Test& prmTest) {
         // The first setup exists and the second does not. The expected number differs from the
         // case above, where the missing setup is the only one, so the place in the list decides
         // which message appears.
         return Test::WithSetup(Test::WithSetup(prmTest.Of(0), "SetupList", "RscSetup", SETUP_ID), "SetupList",
                                "RscSetup", VALIDATION_MISSING_ID);
     },
     100087},
    {"TwoCurrentSetupsOfOneClass",
     [](Test& prmTest) {
         // The setups are different but both belong to CLASS_ID: a resource can have only one
         // current setup in a class.
         return Test::WithSetup(Test::WithSetup(prmTest.Of(0), "SetupList", "RscSetup", SETUP_ID), "SetupList",
                                "RscSetup", SAME_CLASS_SETUP_ID);
     },
     219031},
    {"DurationFromAMissingSetup",
     [](Test& prmTest) { return Test::WithDuration(prmTest.Of(0), VALIDATION_MISSING_ID, SETUP_ID); }, 219018},
    {"DurationToAMissingSetup",
     [](Test& prmTest) { return Test::WithDuration(prmTest.Of(0), SETUP_ID, VALIDATION_MISSING_ID); }, 219019},
    {"DurationAcrossSetupClasses",
     [](Test& prmTest) { return Test::WithDuration(prmTest.Of(0), SETUP_ID, OTHER_CLASS_SETUP_ID); }, 219011},
    {"DurationWithinOneClass",
     [](Test& prmTest) { return Test::WithDuration(prmTest.Of(0), SETUP_ID, SAME_CLASS_SETUP_ID); }, 0},
    {"SpecificSetupOfAMachine",
     [](Test& prmTest) { return Test::WithSetup(prmTest.Of(0), "SpecificSetupList", "RscSpecificSetup", SETUP_ID); },
     219001},
    {"SpecificSetupTwice",
     [](Test& prmTest) {
         // The list is open to tools only, so the resource is of type 2; a machine would already
         // be refused for its type, as in the case above.
         return Test::WithSetup(Test::WithSetup(prmTest.Of(2), "SpecificSetupList", "RscSpecificSetup", SETUP_ID),
                                "SpecificSetupList", "RscSpecificSetup", SETUP_ID);
     },
     219031},
    {"SpecificSetupMissing",
     [](Test& prmTest) {
         // A setup that is named but does not exist gives another message than an element whose
         // setup was never set, which the next case covers.
         return Test::WithSetup(prmTest.Of(2), "SpecificSetupList", "RscSpecificSetup", VALIDATION_MISSING_ID);
     },
     100087},
    {"SpecificSetupUnset",
     [](Test& prmTest) { return Test::With(prmTest.Of(2), "SpecificSetupList", "RscSpecificSetup", {}); }, 219017},
    {"SpecificSetupsOfATool",
     [](Test& prmTest) {
         // Two setups of one class are accepted here, unlike in the list of current setups: only
         // the same setup twice is a duplicate.
         return Test::WithSetup(Test::WithSetup(prmTest.Of(2), "SpecificSetupList", "RscSpecificSetup", SETUP_ID),
                                "SpecificSetupList", "RscSpecificSetup", SAME_CLASS_SETUP_ID);
     },
     0},
    {"DefaultSetupTwice",
     [](Test& prmTest) {
         return Test::WithSetup(Test::WithSetup(prmTest.Of(0), "DefSetupList", "DefRscSetup", SETUP_ID),
                                "DefSetupList", "DefRscSetup", SETUP_ID);
     },
     219031},
    {"DefaultSetupMissing",
     [](Test& prmTest) { return Test::WithSetup(prmTest.Of(0), "DefSetupList", "DefRscSetup", VALIDATION_MISSING_ID); }, 219017},
    {"DefaultClassTwice",
     [](Test& prmTest) {
         // A local step that adds the same default class each time it is applied; applying it
         // twice gives two equal elements in one save.
         const auto theClass = [](MCEnvelope<BRResource> prmResourceE) {
             return Test::With(std::move(prmResourceE), "DefSetupClassList", "DefRscSetupClass",
                               {{"SetupClassID", std::to_string(CLASS_ID)}, {"DefDuration", "60"}});
         };
         return theClass(theClass(prmTest.Of(0)));
     },
     219032},
    {"DefaultClassMissing",
     [](Test& prmTest) {
         return Test::With(prmTest.Of(0), "DefSetupClassList", "DefRscSetupClass",
                           {{"SetupClassID", std::to_string(VALIDATION_MISSING_ID)}});
     },
     219017},
    {"ModelTwice",
     [](Test& prmTest) { return Test::WithModel(Test::WithModel(prmTest.Of(0), MACHINE_MODEL_ID), MACHINE_MODEL_ID); },
     219034},
    {"ListedModelMissing", [](Test& prmTest) { return Test::WithModel(prmTest.Of(0), VALIDATION_MISSING_ID); }, 219020},
    {"ListedModelOfAnotherType", [](Test& prmTest) { return Test::WithModel(prmTest.Of(0), EMPLOYEE_MODEL_ID); },
     219012},
    {"ListedModelOfItsType", [](Test& prmTest) { return Test::WithModel(prmTest.Of(1), EMPLOYEE_MODEL_ID); }, 0},
};

// GoogleTest appends this to the test's name, as in
// Record/ResourceValidationTest.IsSavedOrRefusedWithItsMessage/CalendarMissing, which lets a
// single case be selected by a filter.
std::string CaseName(const ::testing::TestParamInfo<ResourceRuleCase>& prmInfo)
{
    return prmInfo.param.itsNameP;
}

} // namespace

// The order of steps matters: preparation, then depth, then post. Setting the depth first would
// let a preparation that changes parameter 78 decide the depth of the judged post.
TEST_P(ResourceValidationTest, IsSavedOrRefusedWithItsMessage)
{
    const ResourceRuleCase& theCase = GetParam();
    const MCEnvelope<BRResource> theResourceE = theCase.itsPrepare(*this);
    SetParameter(78, theCase.itsDepth);
    // The reference stays valid because the envelope is held to the end of the test; the error
    // text is read from this same object after the post.
    BRResource& theResource = *theResourceE.GetPtr();
    const bool thePosted = theResource.Post(0);
    // Runs for a refused post as well as for a saved one, before anything is checked, so neither
    // outcome leaves the checks inside an open piece of work.
    Session()->Commit();
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(theResource);
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(theResource, theCase.itsMessage)) << ErrorText(theResource);
    // A refusal must also say which kind of object it concerns, not just carry the right number.
    EXPECT_NE(ErrorText(theResource).find("Resource: "), std::string::npos) << ErrorText(theResource);
}

// Both tables use the same test body; the prefixes Record and Lists keep their names apart.
INSTANTIATE_TEST_SUITE_P(Record, ResourceValidationTest, ::testing::ValuesIn(theRecordCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Lists, ResourceValidationTest, ::testing::ValuesIn(theListCases), CaseName);

TEST_F(ResourceValidationTest, ACodeIsStoredTrimmedInUpperCaseAndOneWithAnApostropheNeverReachesTheDatabase)
{
    // Only the outer blanks go: the blank between the two words is expected to stay, giving TRS
    // AB.
    MCEnvelope<BRResource> theResourceE = Of(0, "  trs ab ");
    ASSERT_TRUE(Saved(*theResourceE.GetPtr()));
    EXPECT_EQ(Rows("SELECT CODE FROM M_RESOURCE WHERE RESOURCEID = " + Text(theResourceE->GetID())), "TRS AB\n");

    // The code would end an SQL text literal early if it were pasted into a statement, so the
    // check has to refuse it before any statement is built from it.
    MCEnvelope<BRResource> theQuotedE = Of(0, "TRS' OR '1' = '1");
    EXPECT_FALSE(theQuotedE->Post(0));
    const std::string theError = ErrorText(*theQuotedE.GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRDBBaseObj::MSG_CODE_BAD_CHARACTER)) << theError;
    EXPECT_EQ(theError.find("[226"), std::string::npos) << "no database error: " << theError;
    Session()->Rollback();
    // The doubled apostrophe stands for a single one inside an SQL literal, so the pattern matches
    // codes that begin with TRS and an apostrophe.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RESOURCE WHERE CODE LIKE 'TRS''%'"), "0\n");
}

TEST_F(ResourceValidationTest, AToolNotInUseIsStoredWithoutLimits)
{
    // ToolUse is left as made, which is not in use. The limits 5 and 3 are valid in themselves, so
    // the save succeeds and sets them to 0 instead of refusing them.
    MCEnvelope<BRResource> theToolE = Changed(Of(2), [](Record& prmR) {
        prmR.ToolMaxUse = 5;
        prmR.ToolRework = 3;
    });
    ASSERT_TRUE(Saved(*theToolE.GetPtr()));
    EXPECT_EQ(Rows("SELECT TOOLUSE, TOOLMAXUSE, TOOLREWORK FROM M_RESOURCE WHERE RESOURCEID = "
                   + Text(theToolE->GetID())),
              "0|0|0\n");
}

TEST_F(ResourceValidationTest, AStoredResourceMovedToAnotherModelTakesTheModelsValuesANewOneKeepsItsOwn)
{
    // Loss, gradation and setup weight, dynamic buffer and tool constraint as stored.
    const auto theValues = [this](const SQLNullableLong& prmID) {
        const Record& theStored = Reread(prmID)->Record();
        return std::to_string(theStored.LossWeight) + "|" + std::to_string(theStored.GradationWeight) + "|"
               + std::to_string(theStored.SetupWeight) + "|" + std::to_string(theStored.DynamicBuffer) + "|"
               + std::to_string(theStored.ToolSchConstraint);
    };
    // The model is set before the first save. The values expected afterwards are those of a new
    // resource, not the 2.5, 3.5 and 4.5 of the model.
    MCEnvelope<BRResource> theNewE =
        Changed(Of(0, "TRSNEWMODEL"), [](Record& prmR) { prmR.RscModelID = SQLNullableLong(MACHINE_MODEL_ID); });
    ASSERT_TRUE(Saved(*theNewE.GetPtr()));
    EXPECT_EQ(theValues(theNewE->GetID()), "1.000000|1.000000|1.000000|0|1") << "a new resource keeps its own values";

    // Stored without a model and read back, so setting the model is a change to a stored resource,
    // and this is what makes the save copy the model's values.
    MCEnvelope<BRResource> theStoredE = Reread(Stored("TRSMOVED", 0));
    theStoredE->Record().RscModelID = SQLNullableLong(MACHINE_MODEL_ID);
    ASSERT_TRUE(Saved(*theStoredE.GetPtr()));
    EXPECT_EQ(theValues(theStoredE->GetID()), "2.500000|3.500000|4.500000|7|0");
}

TEST_F(ResourceValidationTest, AScheduledRowOfATeamThatIsGoneDoesNotBlockAPost)
{
    const SQLNullableLong theResourceID = Stored("TRSSCHED", 0);
    Rows("INSERT INTO M_MOSTEP (MOSTEPID) VALUES (" + std::to_string(STEP_ID) + ");"
         " INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID) VALUES (" + std::to_string(TEAM_ID) + ", "
         + std::to_string(STEP_ID) + ")");
    // The scheduled row is what ties the resource to the team; deleting the team later has to
    // leave such a row behind for the test to mean anything.
    Rows("INSERT INTO M_SCHRSC (SCHWORKTEAMID, RESOURCEID) VALUES (" + std::to_string(TEAM_ID) + ", "
         + Text(theResourceID) + ")");
    // Read while the team still exists; the post further down happens after it is gone.
    MCEnvelope<BRResource> theResourceE = Reread(theResourceID);
    DBTransaction theScope(Session());
    // Gone for the session: deleted in its open transaction by the library's
    // own cascade (a client may not delete it), which takes its rows along;
    // a row naming it comes again in the same transaction.
    const MCEnvelope<BRSchWorkTeam> theTeamE = BRSchWorkTeam::GetByID(SQLNullableLong(TEAM_ID), Session());
    ASSERT_FALSE(theTeamE.IsNull());
    theTeamE->InternalDelete(false);
    const MCEnvelope<BRAPIObj> theRowE = SchRsc::Create(Session());
    // The setter takes the address of the value, so the ID needs a named variable.
    const SQLNullableLong theTeamID(TEAM_ID);
    ASSERT_TRUE(theRowE->SetBRFieldValue("SchWorkTeamID", &theTeamID));
    ASSERT_TRUE(theRowE->SetBRFieldValue("ResourceID", &theResourceID));
    ASSERT_TRUE(static_cast<BRDBBaseObj&>(*theRowE.GetPtr()).Post());
    std::strcpy(theResourceE->Record().Name, "posted");
    EXPECT_TRUE(theResourceE->Post(0)) << ErrorText(*theResourceE.GetPtr());
    int theCount = 0;
    // Shows that the situation is real: reading the list does fail on the missing team, so the
    // post succeeded without depending on that list.
    EXPECT_THROW(theResourceE->BRVectorGetElementCount("SchWorkTeamList", theCount), BRErrObj)
        << "the list itself cannot be read";
    EXPECT_TRUE(HasMessage(*theResourceE.GetPtr(), BRResource::MSG_NOT_FOUND)) << ErrorText(*theResourceE.GetPtr());
}

// The read-only list holds the teams that the resource's scheduled rows name,
// and a post, which empties it, writes nothing for it: the rows stay.
TEST_F(ResourceValidationTest, TheScheduledTeamListHoldsTheTeamsOfTheResourcesRowsOnly)
{
    const SQLNullableLong theResourceID = Stored("TRSTEAMS", 0);
    const SQLNullableLong theOtherID = Stored("TRSOTHER", 0);
    // One step is enough for all three teams, and it comes first because the team rows name it.
    std::string theRows = "INSERT INTO M_MOSTEP (MOSTEPID) VALUES (" + std::to_string(STEP_ID) + ");";
    for (const std::int32_t theTeamID : {TEAM_ID, SECOND_TEAM_ID, OTHERS_TEAM_ID})
        theRows += " INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID) VALUES (" + std::to_string(theTeamID) + ", "
                   + std::to_string(STEP_ID) + ");";
    // Two teams go to the resource under test and the third to the other one. A list that ignored
    // the resource would hold 3 elements instead of 2.
    for (const auto& [theTeamID, theRscID] : {std::pair{TEAM_ID, theResourceID}, {SECOND_TEAM_ID, theResourceID},
                                              {OTHERS_TEAM_ID, theOtherID}})
        theRows += " INSERT INTO M_SCHRSC (SCHWORKTEAMID, RESOURCEID) VALUES (" + std::to_string(theTeamID) + ", "
                   + Text(theRscID) + ");";
    Rows(theRows);
    const std::string theTeamRows = "SELECT COUNT(*) FROM M_SCHRSC WHERE RESOURCEID = " + Text(theResourceID);

    MCEnvelope<BRResource> theResourceE = Reread(theResourceID);
    int theCount = 0;
    ASSERT_TRUE(theResourceE->BRVectorGetElementCount("SchWorkTeamList", theCount));
    ASSERT_EQ(theCount, 2);
    std::vector<std::int32_t> theTeamIDs;
    MCEnvelope<BRAPIObj> theTeamE;
    for (int theIndex = 0; theIndex < theCount; ++theIndex) {
        ASSERT_TRUE(theResourceE->BRVectorGetElement(theTeamE, "SchWorkTeamList", theIndex));
        EXPECT_EQ(theTeamE->GetObjectName(), MCString(BRSchWorkTeam::OBJECT_NAME));
        theTeamIDs.push_back(theTeamE->GetID().Value());
    }
    // The test makes no demand on the order of the list, so the IDs are sorted before they are
    // compared.
    std::sort(theTeamIDs.begin(), theTeamIDs.end());
    EXPECT_EQ(theTeamIDs, (std::vector<std::int32_t>{TEAM_ID, SECOND_TEAM_ID}));

    std::strcpy(theResourceE->Record().Name, "posted");
    ASSERT_TRUE(Saved(*theResourceE.GetPtr()));
    // The count is taken from the table after the post, since the list in the object would not
    // show whether rows had been deleted.
    EXPECT_EQ(Rows(theTeamRows), "2\n");
}

TEST_F(ResourceValidationTest, AnEmptiedNoteGivesItsRowUpWithThePost)
{
    MCEnvelope<BRResource> theResourceE = Of(0, "TRSNOTED");
    // The note is set on the resource before its first save, and the count of 1 that follows
    // confirms that this one save also wrote the note's row.
    theResourceE->Note().SetText("TRS emptied note", Session());
    ASSERT_TRUE(Saved(*theResourceE.GetPtr()));
    const std::string theNotes = "SELECT COUNT(*) FROM M_NOTE WHERE NOTE = 'TRS emptied note'";
    ASSERT_EQ(Rows(theNotes), "1\n");

    MCEnvelope<BRResource> theReadE = Reread(theResourceE->GetID());
    // The stored note is loaded before it is emptied, so the change applies to the existing note
    // of the resource that was read back.
    theReadE->Note().Load(Session());
    theReadE->Note().SetText("", Session());
    ASSERT_TRUE(Saved(*theReadE.GetPtr()));
    EXPECT_EQ(Rows(theNotes), "0\n");
}
