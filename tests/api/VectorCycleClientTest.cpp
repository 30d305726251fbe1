// Objects that would hold each other through their vectors, as the C client
// (client/VectorCycleClient.c) makes them on the program's database of the
// kind under test: a resource and a scheduled work team, each in the other's
// list, by reading stored rows; the adds of a new or stored resource that
// would make them are refused, as both lists are read-only.
#include "ApiTestSession.h"
#include "VectorCycleClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

using ::testing::AllOf;
using ::testing::HasSubstr;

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

// The mill's scheduled team stays as the engine stored it: a client's clear
// and add of its read-only list are refused, and the list is still read.
TEST_F(VectorCycleClientTest, TheMillKeepsItsStoredTeamThroughARefusedClearAndAdd)
{
    const int theSession = ConnectTestSession(Database());
    ASSERT_NE(theSession, 0) << LastAPIError();
    const int theResource = BRGetObjectHandleFromId(theSession, "Resource", VC_MILL);
    const int theTeam = BRGetNewObjectHandle(theSession, "SchWorkTeam");
    ASSERT_NE(theResource, 0) << LastAPIError();
    EXPECT_EQ(BRClearVector(theResource, "SCHWORKTEAMLIST"), BR_NOTHING_DONE);
    EXPECT_EQ(BRAddElementToVector(theResource, "SCHWORKTEAMLIST", theTeam), BR_FAILED);
    int theCount = -1;
    EXPECT_EQ(BRGetElementCountOfVector(theResource, "SCHWORKTEAMLIST", &theCount), BR_OK);
    EXPECT_EQ(theCount, 1);
    std::array<int, 4> theElements{};
    int theDelivered = static_cast<int>(theElements.size());
    EXPECT_EQ(BRGetVectorElement(theResource, "SCHWORKTEAMLIST", 0, theElements.data(), &theDelivered), BR_OK);
    ASSERT_EQ(theDelivered, 1);
    std::int32_t theTeamID = 0;
    EXPECT_EQ(BRGetObjectID(theElements[0], &theTeamID), BR_OK);
    EXPECT_EQ(theTeamID, 876001);
    BRDBDisconnect(theSession);
}

// A delete is refused as an add is, through either list of the resource and
// its scheduled team that read each other: both keep their element, and the
// two are let go once the client releases them (the sanitizer build finds no
// leak at the disconnect).
TEST_F(VectorCycleClientTest, NeitherListTakesADeleteAndTheTwoAreLetGo)
{
    const int theSession = ConnectTestSession(Database());
    ASSERT_NE(theSession, 0) << LastAPIError();
    const int theResource = BRGetObjectHandleFromId(theSession, "Resource", VC_MILL);
    ASSERT_NE(theResource, 0) << LastAPIError();
    int theTeam = 0;
    int theDelivered = 1;
    ASSERT_EQ(BRGetVectorElement(theResource, "SCHWORKTEAMLIST", 0, &theTeam, &theDelivered), BR_OK);
    int theListed = 0;
    theDelivered = 1;
    ASSERT_EQ(BRGetVectorElement(theTeam, "RESOURCELIST", 0, &theListed, &theDelivered), BR_OK);

    EXPECT_EQ(BRDeleteVectorElement(theResource, "SCHWORKTEAMLIST", 0), BR_FAILED);
    EXPECT_THAT(BRGetLastError(theResource), AllOf(HasSubstr("SCHWORKTEAMLIST"), HasSubstr("read-only")));
    EXPECT_EQ(BRDeleteVectorElementEx(theResource, "SCHWORKTEAMLIST", "SchWorkTeamID", "876001"), BR_NOTHING_DONE);
    EXPECT_EQ(BRDeleteVectorElement(theTeam, "RESOURCELIST", 0), BR_FAILED);
    for (const auto& [theOwner, theField] : {std::pair{theResource, "SCHWORKTEAMLIST"}, {theTeam, "RESOURCELIST"}}) {
        int theCount = -1;
        EXPECT_EQ(BRGetElementCountOfVector(theOwner, theField, &theCount), BR_OK);
        EXPECT_EQ(theCount, 1) << theField;
    }
    BRReleaseHandle(theListed);
    BRReleaseHandle(theTeam);
    BRReleaseHandle(theResource);
    BRDBDisconnect(theSession);
}

} // namespace
