// User moves of MO steps: a move is kept only when the resource may run the
// step's operation, the limit date of the schedule allows it and the step
// keeps its place in its group, among the linked groups and between the steps
// of its firmly pegged material; a step has one move at a time.
#include "BRUserMOStepMove.h"
#include "MONavigationFixture.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

namespace {

// Seconds in an hour: time_t differences are taken as seconds here, so hour offsets are multiplied
// by this before they are added to a date.
constexpr std::int32_t HOUR = 3600;

// Stores two MOs, one qualified team and three resources, then saves moves through Move. The step
// times are fixed by the set-up, so a test can name a new date as an offset from the start of
// STEP_D.
class UserMoveTest : public MONavigationTest {
public:
    // Resources: a member of TEAM itself, one through its model, one outside.
    static constexpr std::int32_t DIRECT = 768001;
    // Belongs to TEAM only by way of MODEL. The SQL of SetUp spells these ids as literals, so a
    // changed constant needs the same change there.
    static constexpr std::int32_t BY_MODEL = 768002;
    static constexpr std::int32_t OUTSIDE = 768003;
    static constexpr std::int32_t MODEL = 768001;
    // The qualified team of the operation STANDARD.
    static constexpr std::int32_t TEAM = 768001;
    // The step of OTHER_MO that makes the HUB that STEP_D consumes.
    static constexpr std::int32_t PRODUCER = 760205;

protected:
    void SetUp() override
    {
        // The clean-up is registered before any row is stored, and rows that refer to others are
        // named ahead of the rows they refer to: steps let go of their groups first, and list
        // entries come before resources, models and the team.
        RunAfterwards("UPDATE M_MOSTEP SET MOSTEPGROUPID = NULL WHERE MOSTEPGROUPID BETWEEN 768001 AND 768003");
        RemoveAfterwards("M_MOSTEPGROUPSP", "MOSTEPGROUPSPID", "MOSTEPGROUPSPID = 768001");
        RemoveAfterwards("M_MOSTEPGROUP", "MOSTEPGROUPID", "MOSTEPGROUPID BETWEEN 768001 AND 768003");
        // Matches by resource or by step, so a move that names only one of the two is covered as
        // well.
        RemoveAfterwards("M_USERMOSTEPMOVE", "USERMOSTEPMOVEID",
                         "RESOURCEID BETWEEN 768001 AND 768003 OR MOSTEPID IN (SELECT MOSTEPID FROM M_MOSTEP WHERE"
                         " MOID IN (760001, 760002))");
        RunAfterwards("DELETE FROM M_QUALTEAMLIST WHERE QUALIFIEDTEAMID = 768001;"
                      "DELETE FROM M_RSCSEQUENCE WHERE RESOURCEID BETWEEN 768001 AND 768003");
        RemoveAfterwards("M_RSCMODELLIST", "RSCMODELLISTID", "RSCMODELLISTID BETWEEN 768001 AND 768002");
        RemoveAfterwards("M_RESOURCE", "RESOURCEID", "RESOURCEID BETWEEN 768001 AND 768003");
        RemoveAfterwards("M_RSCMODEL", "RSCMODELID", "RSCMODELID = 768001");
        RemoveAfterwards("M_QUALIFIEDTEAM", "QUALIFIEDTEAMID", "QUALIFIEDTEAMID = 768001");
        MONavigationTest::SetUp();
        StoreMO();
        StoreSteps();
        StoreMO(OTHER_MO, 10.0, "SUPPLIER");
        StoreSteps(OTHER_MO, 10.0);
        // The first update gives the steps of both MOs 03-01 08:00 to 12:00 and the second then
        // shifts 760104 and 760105 by a day, so their order matters. Only operation 760001 gets
        // the team. Resource 768001 is listed in it directly, 768002 has model 768001 through its
        // sequence row and that model is listed, and 768003 has neither. The allocation ties
        // production 768002 of step 760205 to consumption 768001 of step 760104.
        Rows("UPDATE M_MOSTEP SET SCHSTARTDATE = '2026-03-01 08:00:00', SCHENDDATE = '2026-03-01 12:00:00'"
             " WHERE MOID IN (760001, 760002);"
             "UPDATE M_MOSTEP SET SCHSTARTDATE = '2026-03-02 08:00:00', SCHENDDATE = '2026-03-02 12:00:00'"
             " WHERE MOSTEPID IN (760104, 760105);"
             "INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE) VALUES (768001, 'MOVERS');"
             "INSERT INTO M_QUALTEAMLIST (OPERATIONID, QUALIFIEDTEAMID, PRODRATEQTY, PRODRATEDURATION,"
             " FIXEDDURATION, SETUPDURATION) VALUES (760001, 768001, 1, 60, 0, 0);"
             "INSERT INTO M_RSCMODEL (RSCMODELID, CODE) VALUES (768001, 'PRESSES');"
             "INSERT INTO M_RESOURCE (RESOURCEID, CODE) VALUES (768001, 'DIRECT'), (768002, 'BY-MODEL'),"
             " (768003, 'OUTSIDE');"
             "INSERT INTO M_RSCSEQUENCE (RESOURCEID, RSCMODELID, SEQUENCENUMBER) VALUES (768002, 768001, 1);"
             "INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, RSCMODELID, QUALIFIEDTEAMID, RESOURCEID) VALUES"
             " (768001, NULL, 768001, 768001), (768002, 768001, 768001, NULL);"
             // SUPPLIER's step E makes HUB, firmly pegged to what STEP_D consumes.
             "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, MOSTEPID, MOID, QTY, MULQTYUOM,"
             " TRANSACTIONTYPE) VALUES (768001, 760005, 760001, 760104, 760001, 10, 1, 5),"
             " (768002, 760005, 760001, 760205, 760002, 10, 1, 7);"
             "INSERT INTO M_FIRMALLOCATION (FIRMALLOCID, PRODUCTIONID, CONSUMPTIONID, FIRMALLOCTYPE, QTY) VALUES"
             " (768001, 768002, 768001, 0, 10)");
        // Read back after the updates, so the offsets rest on the date as the record holds it and
        // not on a second conversion of the SQL text.
        itsBase = LoadStep(STEP_D)->Record().SchStartDate;
    }

    // The text of the refusal of a new move; "" when it was saved.
    std::string Move(std::int32_t prmStepID, std::int32_t prmResourceID, std::time_t prmNewDate,
                     MCEnvelope<BRUserMOStepMove>* prmMoveP = nullptr)
    {
        const MCEnvelope<BRUserMOStepMove> theMoveE(BRUserMOStepMove::Create(Session()));
        theMoveE->Record().MOStepID = ID(prmStepID);
        theMoveE->Record().ResourceID = ID(prmResourceID);
        theMoveE->Record().NewDate = prmNewDate;
        // Handed out before the save, so that the caller can still look up the messages of a move
        // that was refused.
        if (prmMoveP != nullptr)
            *prmMoveP = theMoveE;
        return Save(*theMoveE.GetPtr());
    }
    // Valid once SetUp has read itsBase. Hours(-20) is 20 * 3600 seconds before 03-02 08:00, which
    // is 03-01 12:00.
    std::time_t Hours(std::int32_t prmHours) const { return itsBase + prmHours * HOUR; }

    // The scheduled start of STEP_D: 2026-03-02 08:00.
    std::time_t itsBase = 0;
};

// GoogleTest builds the cases before a fixture is set up, when itsBase is not known yet. They
// therefore hold hour offsets, which the test body turns into dates.
struct MoveCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* itsNameP;
    std::int32_t itsStepID;
    // The set-up stores no resource 768999, so that id stands for one that does not exist.
    std::int32_t itsResourceID;
    // Hours from the scheduled start of STEP_D; none: no date.
    std::optional<std::int32_t> itsNewDate;
    // The limit date of the schedule in the same hours; none: no limit.
    std::optional<std::int32_t> itsLimit;
    // Run after the set-up and before the move; null leaves the rows as the set-up stored them.
    const char* itsSQLP;
    // 0: the move is kept.
    int itsMessage;
};

// Found by GoogleTest through the namespace of MoveCase; without it a failing case would be shown
// as raw bytes.
void PrintTo(const MoveCase& prmCase, std::ostream* prmOutP)
{
    *prmOutP << prmCase.itsNameP;
}

class UserMoveRuleTest : public UserMoveTest, public testing::WithParamInterface<MoveCase> {};

// Checks both sides of the outcome: the messages on the move object and the rows left in the
// table. A kept move has an empty refusal and one row, a refused one carries the expected message
// and has no row.
TEST_P(UserMoveRuleTest, KeepsOnlyAMoveThePlantCanCarryOut)
{
    const MoveCase& theCase = GetParam();
    if (theCase.itsSQLP != nullptr)
        Rows(theCase.itsSQLP);
    // With the limit at offset 0, STEP_D starts exactly on it and may go to -1 but not to 0 or 1.
    // STEP_A starts 24 hours before it and may go even to 24. The cast to int holds, as a date in
    // 2026 is about 1.77 billion seconds.
    if (theCase.itsLimit)
        SetSysParam(SysParamNumber("MOD_MoveLimitDate"), static_cast<int>(Hours(*theCase.itsLimit)));
    MCEnvelope<BRUserMOStepMove> theMoveE;
    // Offset 0 is a real date, the start of STEP_D. Only a case without an offset passes the time
    // 0, which counts as no date.
    const std::string theError =
        Move(theCase.itsStepID, theCase.itsResourceID, theCase.itsNewDate ? Hours(*theCase.itsNewDate) : 0,
             &theMoveE);
    const std::string theKept = Count("M_USERMOSTEPMOVE", "RESOURCEID BETWEEN 768001 AND 768003");
    if (theCase.itsMessage == 0) {
        EXPECT_EQ(theError, "");
        EXPECT_EQ(theKept, "1\n");
    } else {
        EXPECT_TRUE(HasMessage(*theMoveE.GetPtr(), theCase.itsMessage)) << theError;
        EXPECT_EQ(theKept, "0\n");
    }
}

// Three groups: GROUPED of SUPPLIER's steps A, D and E in this order, from
// 03-01 08:00 to 20:00, four hours each; EARLY of STEP_A (03-01 08:00 to
// 12:00), linked before LATE of STEP_E (03-02 08:00 to 12:00).
const char* const GROUPS =
    "INSERT INTO M_MOSTEPGROUP (MOSTEPGROUPID, CODE) VALUES (768001, 'GROUPED'), (768002, 'EARLY'), (768003, 'LATE');"
    "INSERT INTO M_MOSTEPGROUPSP (MOSTEPGROUPSPID, MOSTEPGROUPPREDID, MOSTEPGROUPSUCCID) VALUES (768001, 768002, 768003);"
    "UPDATE M_MOSTEP SET MOSTEPGROUPID = 768001, GROUPSEQNUMBER = 1 WHERE MOSTEPID = 760201;"
    "UPDATE M_MOSTEP SET MOSTEPGROUPID = 768001, GROUPSEQNUMBER = 2, SCHSTARTDATE = '2026-03-01 12:00:00',"
    " SCHENDDATE = '2026-03-01 16:00:00' WHERE MOSTEPID = 760204;"
    "UPDATE M_MOSTEP SET MOSTEPGROUPID = 768001, GROUPSEQNUMBER = 3, SCHSTARTDATE = '2026-03-01 16:00:00',"
    " SCHENDDATE = '2026-03-01 20:00:00' WHERE MOSTEPID = 760205;"
    "UPDATE M_MOSTEP SET MOSTEPGROUPID = 768002, GROUPSEQNUMBER = 1 WHERE MOSTEPID = 760101;"
    "UPDATE M_MOSTEP SET MOSTEPGROUPID = 768003, GROUPSEQNUMBER = 1 WHERE MOSTEPID = 760105";

// The table below stands outside the fixture classes, so it needs these names at namespace level;
// the fixture's constants are public for that reason.
constexpr std::int32_t STEP_A = MOTest::STEP_A;
constexpr std::int32_t STEP_E = MOTest::STEP_E;
// Second step of GROUPED, between neighbours that end at 12:00 and start at 16:00 on 03-01. Four
// hours long, it fits only from offset -20: from -21 it starts at 11:00, before the first has
// ended, and from -19 it ends at 17:00, after the third has started.
constexpr std::int32_t MIDDLE = 760204;
constexpr std::int32_t STEP_D = MOTest::STEP_D;
constexpr std::int32_t DIRECT = UserMoveTest::DIRECT;
constexpr std::int32_t PRODUCER = UserMoveTest::PRODUCER;

// The order rules are tested in pairs, one move that just touches its neighbour and is kept, and
// one an hour further that is refused. STEP_D may start at -20, 03-01 12:00, the moment its
// material is ready, but not at -21. STEP_E follows the same two offsets behind the group EARLY.
// STEP_A from -4 runs 04:00 to 08:00 on 03-02 and ends as LATE starts, while from -3 it ends an
// hour too late. The last case repeats that late end without groups, where the sequence numbers
// alone must not refuse it.
INSTANTIATE_TEST_SUITE_P(
    Rules, UserMoveRuleTest,
    testing::Values(
        MoveCase{"NoResource", STEP_A, -1, -20, {}, nullptr, BRUserMOStepMove::MSG_NO_RESOURCE},
        MoveCase{"MissingResource", STEP_A, 768999, -20, {}, nullptr, BRUserMOStepMove::MSG_NO_RESOURCE},
        MoveCase{"NoStep", -1, DIRECT, -20, {}, nullptr, BRUserMOStepMove::MSG_NO_MO_STEP},
        MoveCase{"NoNewDate", STEP_A, DIRECT, {}, {}, nullptr, BRUserMOStepMove::MSG_NO_NEW_DATE},
        MoveCase{"BatchingOperation", STEP_A, DIRECT, -20, {},
                 "UPDATE M_OPERATION SET OPRTYPE = 2 WHERE OPERATIONID = 760001",
                 BRUserMOStepMove::MSG_STEP_NOT_MOVABLE},
        MoveCase{"ScheduledAtTheLimitMovedAfterIt", STEP_D, DIRECT, 1, 0, nullptr,
                 BRUserMOStepMove::MSG_PAST_LIMIT_DATE},
        MoveCase{"ScheduledAtTheLimitMovedToIt", STEP_D, DIRECT, 0, 0, nullptr, BRUserMOStepMove::MSG_PAST_LIMIT_DATE},
        MoveCase{"ScheduledAtTheLimitMovedBeforeIt", STEP_D, DIRECT, -1, 0, nullptr, 0},
        MoveCase{"ScheduledBeforeTheLimitMovedAfterIt", STEP_A, DIRECT, 24, 0, nullptr, 0},
        MoveCase{"DirectMemberOfTheTeam", STEP_A, DIRECT, -20, {}, nullptr, 0},
        MoveCase{"MemberThroughItsModel", STEP_A, UserMoveTest::BY_MODEL, -20, {}, nullptr, 0},
        MoveCase{"NotAMember", STEP_A, UserMoveTest::OUTSIDE, -20, {}, nullptr,
                 BRUserMOStepMove::MSG_RESOURCE_NOT_QUALIFIED},
        MoveCase{"StartsBeforeItsMaterialIsMade", STEP_D, DIRECT, -21, {}, nullptr, BRUserMOStepMove::MSG_OUT_OF_ORDER},
        MoveCase{"StartsWhenItsMaterialIsMade", STEP_D, DIRECT, -20, {}, nullptr, 0},
        // Four hours long: from 05:00 it ends at 09:00, after its consumer starts.
        MoveCase{"EndsAfterItsProductionIsTaken", PRODUCER, DIRECT, -3, {}, nullptr,
                 BRUserMOStepMove::MSG_OUT_OF_ORDER},
        MoveCase{"EndsWhenItsProductionIsTaken", PRODUCER, DIRECT, -4, {}, nullptr, 0},
        MoveCase{"StartsBeforeTheEarlierStepOfItsGroupEnds", MIDDLE, DIRECT, -21, {}, GROUPS,
                 BRUserMOStepMove::MSG_OUT_OF_ORDER},
        MoveCase{"EndsAfterTheLaterStepOfItsGroupStarts", MIDDLE, DIRECT, -19, {}, GROUPS,
                 BRUserMOStepMove::MSG_OUT_OF_ORDER},
        MoveCase{"StaysBetweenTheStepsOfItsGroup", MIDDLE, DIRECT, -20, {}, GROUPS, 0},
        MoveCase{"StartsBeforeThePredecessorGroupEnds", STEP_E, DIRECT, -21, {}, GROUPS,
                 BRUserMOStepMove::MSG_OUT_OF_ORDER},
        MoveCase{"StartsWhenThePredecessorGroupEnds", STEP_E, DIRECT, -20, {}, GROUPS, 0},
        MoveCase{"EndsAfterTheSuccessorGroupStarts", STEP_A, DIRECT, -3, {}, GROUPS,
                 BRUserMOStepMove::MSG_OUT_OF_ORDER},
        MoveCase{"EndsWhenTheSuccessorGroupStarts", STEP_A, DIRECT, -4, {}, GROUPS, 0},
        // Steps without a group have no order among themselves.
        MoveCase{"UngroupedStepsKeepNoGroupOrder", STEP_A, DIRECT, -3, {},
                 "UPDATE M_MOSTEP SET GROUPSEQNUMBER = 1 WHERE MOSTEPID = 760101;"
                 "UPDATE M_MOSTEP SET GROUPSEQNUMBER = 2 WHERE MOSTEPID = 760105",
                 0}),
    [](const testing::TestParamInfo<MoveCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

// The second move of STEP_A goes to another resource, so the replacement has to go by step and not
// by resource. The row left must have the second move's ID, and the move of STEP_E, saved in
// between, must survive.
TEST_F(UserMoveTest, ANewMoveReplacesTheStepsEarlierOne)
{
    MCEnvelope<BRUserMOStepMove> theFirstE;
    MCEnvelope<BRUserMOStepMove> theSecondE;
    ASSERT_EQ(Move(STEP_A, DIRECT, Hours(-20), &theFirstE), "");
    ASSERT_EQ(Move(STEP_E, DIRECT, Hours(-20)), "");
    ASSERT_EQ(Move(STEP_A, UserMoveTest::BY_MODEL, Hours(-19), &theSecondE), "");
    EXPECT_EQ(Count("M_USERMOSTEPMOVE", "MOSTEPID = " + std::to_string(STEP_A)), "1\n");
    EXPECT_EQ(Count("M_USERMOSTEPMOVE", "USERMOSTEPMOVEID = " + std::to_string(theSecondE->GetID().Value())), "1\n");
    EXPECT_EQ(Count("M_USERMOSTEPMOVE", "MOSTEPID = " + std::to_string(STEP_E)), "1\n");
}

// Saves the same object a second time under an ID one higher. The save has to be refused, and the
// step still has a single row, so no second one was written under the new ID.
TEST_F(UserMoveTest, AStoredMoveKeepsItsID)
{
    MCEnvelope<BRUserMOStepMove> theMoveE;
    ASSERT_EQ(Move(STEP_A, DIRECT, Hours(-20), &theMoveE), "");
    const SQLNullableLong theID = theMoveE->GetID();
    theMoveE->SetID(ID(theID.Value() + 1));
    EXPECT_TRUE(HasMessage(Save(*theMoveE.GetPtr()).c_str(), BRUserMOStepMove::MSG_POSTED_AGAIN));
    EXPECT_EQ(Count("M_USERMOSTEPMOVE", "MOSTEPID = " + std::to_string(STEP_A)), "1\n");
}

// The set-up gives a qualified team to operation 760001 alone. This refusal is recognised by the
// text of the failed check, not by a message number, so rewording that condition in the code
// breaks this test.
TEST_F(UserMoveTest, AStepOfAnOperationWithoutQualifiedTeamCannotBeMoved)
{
    EXPECT_NE(Move(STEP_B, DIRECT, Hours(-20)).find("!qualTeamIDV.empty()"), std::string::npos);
    EXPECT_EQ(Count("M_USERMOSTEPMOVE", "MOSTEPID = " + std::to_string(STEP_B)), "0\n");
}

// The text starts with a known value to show that a move without a step leaves it untouched. The
// move is never saved: setting the step on its record is enough for the MO's code to be found.
TEST_F(UserMoveTest, TheObjectLogNamesTheMOOfTheStep)
{
    const MCEnvelope<BRUserMOStepMove> theMoveE(BRUserMOStepMove::Create(Session()));
    MCString theText("unchanged");
    theMoveE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "unchanged");
    theMoveE->Record().MOStepID = ID(STEP_A);
    theMoveE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "MO-1");
}

} // namespace
