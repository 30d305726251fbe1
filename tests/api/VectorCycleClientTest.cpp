// Objects that would hold each other through their vectors, as the C client
// (client/VectorCycleClient.c) makes them on the program's database of the
// kind under test: a resource and a scheduled work team, each in the other's
// list, by reading stored rows; the adds of a new or stored resource that
// would make them are refused, as both lists are read-only.
#include "ApiTestSession.h"
#include "VectorCycleClient.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The mill, scheduled by the engine in the team 876001 of a step; the lathe,
// in no team.
constexpr std::int32_t VC_MILL = 876001;
constexpr std::int32_t VC_LATHE = 876002;

constexpr const char* VC_ROWS =
    "INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE, BATCHINGMAXCAP, BATCHINGMINCAP) VALUES"
    " (876001, 'VC-MILL', 0, 1, 1), (876002, 'VC-LATHE', 0, 1, 1);"
    "INSERT INTO M_MOSTEP (MOSTEPID, STEPNUMBER, MOCODE) VALUES (876001, 10, 'VC-MO');"
    "INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE, DURATION, TEAMSTATUS,"
    " CREATIONDATE, MODIFICATIONDATE) VALUES (876001, 876001, 40, '2027-01-04 06:00:00', '2027-01-04 14:00:00',"
    " 28800, 1, '2027-01-03 18:00:00', '2027-01-03 18:00:00');"
    "INSERT INTO M_SCHRSC (SCHWORKTEAMID, RESOURCEID) VALUES (876001, 876001);";

constexpr const char* VC_CLEAN_UP =
    "DELETE FROM M_SCHRSC WHERE SCHWORKTEAMID = 876001; DELETE FROM M_SCHWORKTEAM WHERE SCHWORKTEAMID = 876001;"
    "DELETE FROM M_MOSTEP WHERE MOSTEPID = 876001; DELETE FROM M_RESOURCE WHERE RESOURCEID IN (876001, 876002);";

class VectorCycleClientTest : public ClientScenarioTest {
protected:
    VectorCycleClientTest() : ClientScenarioTest(VC_ROWS, VC_CLEAN_UP) {}
};

struct VectorCycleAdd {
    const char* itsNameP;
    std::int32_t itsResource;
    int itsTeamFirst;
};

void PrintTo(const VectorCycleAdd& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class VectorCycleAddTest : public VectorCycleClientTest, public ::testing::WithParamInterface<VectorCycleAdd> {};

TEST_P(VectorCycleAddTest, NeitherReadOnlyListTakesTheOther)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(VectorCycleAddBack(&theLogin, GetParam().itsResource, GetParam().itsTeamFirst, Report(), ReportSize()),
              0)
        << Report();
}

INSTANTIATE_TEST_SUITE_P(Resources, VectorCycleAddTest,
                         ::testing::Values(VectorCycleAdd{"NewTeamFirst", 0, 1}, VectorCycleAdd{"NewResourceFirst", 0, 0},
                                           VectorCycleAdd{"StoredTeamFirst", VC_LATHE, 1},
                                           VectorCycleAdd{"StoredResourceFirst", VC_LATHE, 0}),
                         [](const ::testing::TestParamInfo<VectorCycleAdd>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

TEST_F(VectorCycleClientTest, StoredRowsThatListEachOtherAreReadBothWays)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(VectorCycleReadBothWays(&theLogin, VC_MILL, Report(), ReportSize()), 0) << Report();
}

// The resource that its team's list reads is the one the session holds: a
// change through either handle is a change of that one object, and both are
// stored.
TEST_F(VectorCycleClientTest, TheResourceReadThroughItsTeamIsTheSessionsOwn)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(VectorCycleChangeBothWays(&theLogin, VC_MILL, "Big mill", "Hall 2", Report(), ReportSize()), 0)
        << Report();
    EXPECT_EQ(Query("SELECT CODE, NAME, LOCATION FROM M_RESOURCE WHERE RESOURCEID = 876001;"), "VC-MILL|Big mill|Hall 2\n");
}

} // namespace
