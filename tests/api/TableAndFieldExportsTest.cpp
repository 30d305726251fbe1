// Exports that work on tables directly (IDs reserved in M_SEQUENCE, the
// object log emptied) and those that describe a type's fields, as a client
// calls them through orvane.h.
#include "ApiTestSession.h"
#include "HeldReservation.h"
#include "ScopedEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>

using ::testing::AnyOf;
using ::testing::HasSubstr;

namespace {

using TableExportsTest = KindSessionTest;

// A session whose data source lets a lock wait without end: on SQLite a
// second data source on the program's file with the driver's busy time-out
// at 0, on PostgreSQL the server's lock_timeout 0 asked for at connect. The
// Oracle kind's client has no such setting.
int ConnectWithEndlessLockWaits(const TestDatabase& prmDatabase)
{
    if (prmDatabase.IsPostgreSQL()) {
        const ScopedEnvironment theOptions("PGOPTIONS", "-c lock_timeout=0");
        return ConnectTestSession(prmDatabase);
    }
    if (prmDatabase.IsOracle())
        return ConnectTestSession(prmDatabase);
    constexpr const char* ENDLESS_SOURCE = "orvaneendless";
    std::ofstream(prmDatabase.Folder() + "/odbc.ini", std::ios::app)
        << "[" << ENDLESS_SOURCE << "]\nDriver=SQLite3\nDatabase=" << prmDatabase.Folder()
        << "/orvane.db\nTimeout=0\nJournalMode=WAL\nFKSupport=1\n";
    return BRDBConnect(prmDatabase.User().c_str(), prmDatabase.Password().c_str(), ENDLESS_SOURCE);
}

// Whatever the data source says, a lock wait ends after the library's lock
// time-out of 2 s with the lock's message; the reservation is refused, not
// made once the other writer lets go.
TEST_F(TableExportsTest, AReservationGivesUpWaitingForAnotherWriterAfterTheLockTimeOut)
{
    const int theWaiter = ConnectWithEndlessLockWaits(Database());
    ASSERT_NE(theWaiter, 0) << LastAPIError();
    ASSERT_GT(BRGetNextUniqueIDForTable(theWaiter, "T_TESTCHILD", 1), 0) << LastAPIError();
    std::int32_t theFirst = 0;
    std::string theText;
    {
        // Held far longer than the time-out: a wait without one would end
        // with the reservation made.
        const HeldReservation theHeld(Database(), "T_TESTCHILD", std::chrono::seconds(30));
        theFirst = BRGetNextUniqueIDForTable(theWaiter, "T_TESTCHILD", 1);
        theText = LastAPIError();
    }
    EXPECT_EQ(theFirst, -1);
    EXPECT_THAT(theText, AnyOf(HasSubstr("lock"), HasSubstr("busy")));
    BRDBDisconnect(theWaiter);
}

TEST_F(TableExportsTest, ReservedIDsAreNeverGivenAgainNorToNewObjects)
{
    const std::int32_t theFirst = BRGetNextUniqueIDForTable(itsSession, "T_TESTPARENT", 5);
    const std::int32_t theSecond = BRGetNextUniqueIDForTable(itsSession, "T_TESTPARENT", 5);
    ASSERT_GT(theFirst, 0) << LastAPIError();
    EXPECT_EQ(theSecond, theFirst + 5);
    const int theParent = BRGetNewObjectHandle(itsSession, "TestParent");
    ASSERT_EQ(BRSetFieldValueAsString(theParent, "Code", "TE-RESERVED"), BR_OK);
    ASSERT_EQ(BRSaveObject(theParent), BR_OK) << BRGetLastError(theParent);
    std::int32_t theSaved = 0;
    ASSERT_EQ(BRGetObjectID(theParent, &theSaved), BR_OK);
    EXPECT_TRUE(theSaved < theFirst || theSaved >= theSecond + 5) << theSaved << " lies in a reserved block";
    EXPECT_EQ(BRGetNextUniqueIDForTable(0, "T_TESTPARENT", 5), -1);
    BRDestroyObject(theParent);
}

// A table without a row in M_SEQUENCE gets one that starts above its rows;
// the reservation is kept at once, where other sessions see it.
TEST_F(TableExportsTest, FirstReservationOfATableStartsAboveItsLargestID)
{
    Query("DELETE FROM M_SEQUENCE WHERE TABLENAME = 'T_TESTGRANDCHILD';"
          "INSERT INTO T_TESTPARENT (PARENTID, CODE) VALUES (881000, 'TE-HOLDER');"
          "INSERT INTO T_TESTCHILD (CHILDID, PARENTID, CODE) VALUES (881000, 881000, 'TE-CHILD');"
          "INSERT INTO T_TESTGRANDCHILD (GRANDCHILDID, CHILDID, CODE) VALUES (881234, 881000, 'TE-GRAND');");
    EXPECT_EQ(BRGetNextUniqueIDForTable(itsSession, "T_TESTGRANDCHILD", 3), 881235) << LastAPIError();
    EXPECT_EQ(BRGetNextUniqueIDForTable(itsSession, "T_TESTGRANDCHILD", 1), 881238);
    EXPECT_EQ(Query("SELECT CURVAL FROM M_SEQUENCE WHERE TABLENAME = 'T_TESTGRANDCHILD';"), "881239\n");
    Query("DELETE FROM T_TESTGRANDCHILD WHERE GRANDCHILDID = 881234; DELETE FROM T_TESTCHILD WHERE CHILDID = 881000;"
          "DELETE FROM T_TESTPARENT WHERE PARENTID = 881000;");
}

TEST_F(TableExportsTest, DeleteLogRecordsEmptiesTheObjectLogOnlyWithoutAText)
{
    Query("INSERT INTO M_OBJECTSLOG (TABLENAME, MODIFICATIONDATE, OBJECTID, STATUS, TABLEACTION) VALUES"
          " ('M_ITEM', '2026-01-05 10:00:00', 1, 0, 1), ('M_UOM', '2026-01-05 10:00:00', 2, 0, 2);");
    EXPECT_EQ(BRDeleteLogRecords(itsSession, "M"), BR_NOTHING_DONE);
    EXPECT_EQ(BRDeleteLogRecords(0, nullptr), BR_NOTHING_DONE);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_OBJECTSLOG;"), "2\n");
    EXPECT_EQ(BRDeleteLogRecords(itsSession, nullptr), BR_OK) << LastAPIError();
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_OBJECTSLOG;"), "0\n");
}

// What the description exports say of the test parent's fields.
struct FieldCase {
    const char* itsFieldP;
    int itsType;
    int itsFlags;
    const char* itsVectorTypeP;
    int itsLength;
};

void PrintTo(const FieldCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsFieldP;
}

class FieldInfoTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldInfoTest, DescribesTheField)
{
    const FieldCase& theCase = GetParam();
    int theType = -1;
    int theFlags = -1;
    const char* theVectorTypeP = nullptr;
    int theLength = -1;
    int theForeignType = -1;
    ASSERT_EQ(BRGetFieldInfo("TestParent", theCase.itsFieldP, &theType, &theFlags, &theVectorTypeP, &theLength,
                             &theForeignType),
              BR_OK);
    EXPECT_EQ(theType, theCase.itsType);
    EXPECT_EQ(theFlags & theCase.itsFlags, theCase.itsFlags);
    ASSERT_NE(theVectorTypeP, nullptr);
    EXPECT_STREQ(theVectorTypeP, theCase.itsVectorTypeP);
    EXPECT_EQ(theLength, theCase.itsLength);
    EXPECT_EQ(BRGetMaxStringFieldLength("TestParent", theCase.itsFieldP), theLength);
}

INSTANTIATE_TEST_SUITE_P(
    TestParentFields, FieldInfoTest,
    ::testing::Values(FieldCase{"Code", BR_APITYPE_TEXT, BR_FIELD_MANDATORY, "", 21},
                      FieldCase{"CreatedBy", BR_APITYPE_TEXT, BR_FIELD_READ_ONLY, "", 31},
                      FieldCase{"Priority", BR_APITYPE_INTEGER, 0, "", 4},
                      FieldCase{"Children", BR_APITYPE_VECTOR, 0, "TestChild", 4}),
    [](const ::testing::TestParamInfo<FieldCase>& prmInfo) { return std::string(prmInfo.param.itsFieldP); });

TEST(FieldInfo, UnknownTypeOrFieldIsNotDescribed)
{
    int theType = -1;
    int theFlags = -1;
    const char* theVectorTypeP = nullptr;
    int theLength = -1;
    int theForeignType = -1;
    EXPECT_EQ(BRGetFieldInfo("NoSuchType", "Code", &theType, &theFlags, &theVectorTypeP, &theLength, &theForeignType),
              BR_NOTHING_DONE);
    EXPECT_NE(BRGetFieldInfo("TestParent", "NoSuchField", &theType, &theFlags, &theVectorTypeP, &theLength,
                             &theForeignType),
              BR_OK);
    EXPECT_EQ(BRGetMaxStringFieldLength("TestParent", "NoSuchField"), 0);
    EXPECT_EQ(BRGetMaxStringFieldLength("NoSuchType", "Code"), 0);
}

// The default in the field's own binary form, written only for a known field.
TEST(FieldDefault, IsWrittenInTheFieldsOwnForm)
{
    int thePriority = 0;
    BRGetFieldDefaultValue("TestParent", "Priority", &thePriority);
    EXPECT_EQ(thePriority, 5);
    double theRate = 0.0;
    BRGetFieldDefaultValue("TestParent", "Rate", &theRate);
    EXPECT_EQ(theRate, 1.0);
    int theActive = 0;
    BRGetFieldDefaultValue("TestParent", "Active", &theActive);
    EXPECT_EQ(theActive, 1);
    int theUntouched = 77;
    BRGetFieldDefaultValue("TestParent", "NoSuchField", &theUntouched);
    BRGetFieldDefaultValue("NoSuchType", "Priority", &theUntouched);
    EXPECT_EQ(theUntouched, 77);
}

} // namespace
