// Levelled work teams and constraints are the engine's rows as it gives them:
// generic objects that the library neither checks nor refuses.
#include "DBTransaction.h"
#include "LvlConstraint.h"
#include "LvlWorkTeam.h"
#include "ScheduleFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

using LevelledRecordTest = ScheduleTest;

TEST_F(LevelledRecordTest, ALevelledTeamIsTakenAsGiven)
{
    MCEnvelope<BRAPIObj> theTeamE = LvlWorkTeam::Create(Session());
    const std::time_t theStart = Date("2027/01/05 08:00:00");
    const std::time_t theEnd = Date("2027/01/05 06:00:00");
    ASSERT_TRUE(theTeamE->SetFieldValueAsString("ResourceID", std::to_string(MILL).c_str()));
    ASSERT_TRUE(theTeamE->SetBRFieldValue("StartDate", &theStart));
    ASSERT_TRUE(theTeamE->SetBRFieldValue("EndDate", &theEnd));
    DBTransaction theScope(Session());
    EXPECT_TRUE(static_cast<BRDBBaseObj&>(*theTeamE.GetPtr()).Post());
    EXPECT_TRUE(theScope.Commit());
    EXPECT_EQ(Count("M_LVLWORKTEAM", "RESOURCEID = 877001 AND MOSTEPID IS NULL AND ENDDATE < STARTDATE"), "1\n");
}

// The descriptor tells clients -1, the engine's unset date; a new object holds 0.
TEST_F(LevelledRecordTest, TheDefaultDateOfTheDescriptorIsNotTheNewObjects)
{
    MCEnvelope<BRAPIObj> theTeamE = LvlWorkTeam::Create(Session());
    char theDefault[64] = {};
    theTeamE->GetBRFieldDefaultValueAsString("StartDate", theDefault, sizeof(theDefault) - 1);
    EXPECT_EQ(std::string(theDefault), "-1");
    std::time_t theStart = 99;
    ASSERT_TRUE(theTeamE->GetBRFieldValue("StartDate", &theStart, sizeof(theStart)));
    EXPECT_EQ(theStart, 0);
}

} // namespace
