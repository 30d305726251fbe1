// What a client adjusts through orvane.h: the system parameters by their
// names, the parameter cache, the date pattern of a session and the C locale.
#include "ApiTestSession.h"
#include "SQLSystemParameters.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <string>

using ::testing::HasSubstr;

namespace {

class SessionSettingsTest : public KindSessionTest {
protected:
    std::string Parameter(const char* prmNameP)
    {
        std::array<char, BR_PARAM_VALUE_SIZE> theValue{};
        EXPECT_EQ(BRGetParameter(itsSession, BR_PARAM_SYSTEM, prmNameP, theValue.data()), BR_OK) << LastAPIError();
        return theValue.data();
    }

    // A new on-hand quantity below zero for the stored item, saved: the
    // number of warnings of the save.
    int WarningsOfANegativeQuantity(double prmQuantity)
    {
        const int theItem = BRGetObjectHandleFromId(itsSession, "Item", 890001);
        EXPECT_EQ(BRSetFieldValueAsDouble(theItem, "NewOnHandQty", prmQuantity), BR_OK);
        EXPECT_EQ(BRSaveObject(theItem), BR_OK) << BRGetLastError(theItem);
        return BRGetWarningSize(theItem);
    }
};

// Every system parameter that the library reads, by its name: set to another
// value, which its number's row holds and a read gives back, then set back.
TEST_F(SessionSettingsTest, EveryParameterIsSetByItsNameAndReadBack)
{
    for (const SQLSystemParameter& theParameter : SQL_SYSTEM_PARAMETERS) {
        SCOPED_TRACE(theParameter.itsNameP);
        const std::string theOld = Parameter(theParameter.itsNameP);
        const std::string theOther = theOld == "4" ? "5" : "4";
        if (BRSetParameter(itsSession, BR_PARAM_SYSTEM, theParameter.itsNameP, theOther.c_str()) != BR_OK) {
            ADD_FAILURE() << LastAPIError();
            continue;
        }
        EXPECT_EQ(Query("SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = "
                        + std::to_string(theParameter.itsNumber) + ";"),
                  theOther + "\n");
        EXPECT_EQ(Parameter(theParameter.itsNameP), theOther);
        EXPECT_EQ(BRSetParameter(itsSession, BR_PARAM_SYSTEM, theParameter.itsNameP, theOld.c_str()), BR_OK);
        EXPECT_EQ(Parameter(theParameter.itsNameP), theOld);
    }
}

TEST_F(SessionSettingsTest, ParameterIsFoundOnlyByItsNameAndOnlyInItsOwnTable)
{
    std::array<char, BR_PARAM_VALUE_SIZE> theValue{};
    EXPECT_EQ(BRSetParameter(itsSession, BR_PARAM_SYSTEM, "MOD_NoSuchParameter", "1"), BR_FAILED);
    EXPECT_THAT(LastAPIError(), HasSubstr("MOD_NoSuchParameter"));
    EXPECT_EQ(BRSetParameter(itsSession, BR_PARAM_INTER, "MOD_CodeWidth", "1"), BR_FAILED);
    EXPECT_EQ(BRGetParameter(itsSession, BR_PARAM_INTER, "MOD_CodeWidth", theValue.data()), BR_FAILED);
    EXPECT_EQ(Query("SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = 56;"), "0\n");
}

// The library follows its cache, not the table: a value written beside it
// counts once a client refreshes the cache with it.
TEST_F(SessionSettingsTest, RefreshedParameterRulesTheNextSaveWithoutTouchingTheTable)
{
    Query("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (890001, 'SS-CLASS');"
          "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (890001, 890001, 'SS-SYS', 1);"
          "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (890001, 890001, 'SS-KG', 1);"
          "INSERT INTO M_ITEM (ITEMID, CODE, UOMID, ITEMTYPE, ONHANDQTY) VALUES (890001, 'SS-ITEM', 890001, 0, 0);"
          "UPDATE M_SYSPARAM SET PARAMVALUE = '1' WHERE PARAMNUMBER = 57;");
    ASSERT_EQ(BRRefreshParameter(57, BR_PARAM_SYSTEM, "0"), BR_OK);
    EXPECT_EQ(WarningsOfANegativeQuantity(-1.0), 0);
    Query("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 57;");
    ASSERT_EQ(BRRefreshParameter(57, BR_PARAM_SYSTEM, "1"), BR_OK);
    EXPECT_EQ(WarningsOfANegativeQuantity(-2.0), 1);
    BRRefreshParameter(57, BR_PARAM_SYSTEM, "0");
}

// The depth of the organisation tree, set by name, rules the next saves of
// the session's resources: from 1 a resource needs a work centre, at 0 it
// may not get one.
TEST_F(SessionSettingsTest, TreeDepthSetByNameRulesTheNextResourceSavesOfTheSession)
{
    Query("INSERT INTO M_WORKCENTER (WORKCENTERID, CODE) VALUES (890101, 'SS-WC');");
    {
        const ParameterByName theDepth(itsSession, "MOD_RscTreeLevel");
        ASSERT_EQ(theDepth.Set("1"), BR_OK) << LastAPIError();
        const int theResource = BRGetNewObjectHandle(itsSession, "Resource");
        ASSERT_EQ(BRSetFieldValueAsString(theResource, "Code", "SS-RSC"), BR_OK);
        ASSERT_EQ(BRSetFieldValueAsLong(theResource, "RscType", 0), BR_OK);
        EXPECT_EQ(BRSaveObject(theResource), BR_FAILED);
        EXPECT_THAT(BRGetLastError(theResource), HasSubstr("must belong to a work center"));
        ASSERT_EQ(BRSetFieldValueAsLong(theResource, "WorkCenterID", 890101), BR_OK);
        ASSERT_EQ(theDepth.Set("0"), BR_OK) << LastAPIError();
        EXPECT_EQ(BRSaveObject(theResource), BR_FAILED);
        EXPECT_THAT(BRGetLastError(theResource), HasSubstr("cannot have a work center"));
        ASSERT_EQ(theDepth.Set("1"), BR_OK) << LastAPIError();
        EXPECT_EQ(BRSaveObject(theResource), BR_OK) << BRGetLastError(theResource);
        BRReleaseHandle(theResource);
    }
    EXPECT_EQ(Query("SELECT WORKCENTERID FROM M_RESOURCE WHERE CODE = 'SS-RSC';"), "890101\n");
    Query("DELETE FROM M_RESOURCE WHERE CODE = 'SS-RSC'; DELETE FROM M_WORKCENTER WHERE WORKCENTERID = 890101;");
}

TEST_F(SessionSettingsTest, DatePatternOfOneSessionShapesItsDatesOnly)
{
    const int theOther = ConnectTestSession(Database());
    ASSERT_NE(theOther, 0) << LastAPIError();
    EXPECT_EQ(BRSetDateFormat(itsSession, "%Y-%m-%d %H.%M"), BR_OK);
    EXPECT_EQ(BRSetDateFormat(itsSession, nullptr), BR_NOTHING_DONE);
    std::array<char, 64> theText{};
    const int theMine = BRGetNewObjectHandle(itsSession, "TestParent");
    const int theTheirs = BRGetNewObjectHandle(theOther, "TestParent");
    EXPECT_EQ(BRSetFieldValueAsDate(theMine, "StartDate", "2026-03-10 08.30"), BR_OK) << BRGetLastError(theMine);
    EXPECT_EQ(BRGetFieldValueAsDate(theMine, "StartDate", theText.data(), static_cast<int>(theText.size())), BR_OK);
    EXPECT_STREQ(theText.data(), "2026-03-10 08.30");
    EXPECT_EQ(BRSetFieldValueAsDate(theTheirs, "StartDate", "2026-03-10 08.30"), BR_FAILED);
    EXPECT_EQ(BRSetFieldValueAsDate(theTheirs, "StartDate", "10/03/2026 08:30:00"), BR_OK);
    EXPECT_EQ(BRGetFieldValueAsDate(theTheirs, "StartDate", theText.data(), static_cast<int>(theText.size())), BR_OK);
    EXPECT_STREQ(theText.data(), "10/03/2026 08:30:00");
    BRReleaseHandle(theMine);
    BRReleaseHandle(theTheirs);
    BRDBDisconnect(theOther);
}

// An empty language is refused as one without texts is, with the message
// library's reason and no report of an assertion; the texts stay English.
TEST_F(SessionSettingsTest, AnEmptyLanguageIsRefusedAsAMissingOne)
{
    for (const char* theLanguageP : {"XYZ", ""}) {
        SCOPED_TRACE(theLanguageP);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int theLanguage = BRSetLanguage(theLanguageP);
        const std::string theText = LastAPIError();
        const int theLocale = BRSetLocale(theLanguageP);
        const std::string theOutput =
            ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(theLanguage, BR_NOTHING_DONE);
        EXPECT_EQ(theLocale, BR_NOTHING_DONE);
        EXPECT_THAT(theText, HasSubstr("language code")) << theText;
        EXPECT_EQ(theText.find("Assertion failed"), std::string::npos) << theText;
        EXPECT_EQ(theOutput, "");
    }
    std::int32_t theCount = 0;
    EXPECT_EQ(BRGetObjectDBCount("NoSuchType", "", &theCount), BR_FAILED);
    EXPECT_EQ(LastAPIError(), "NoSuchType is not a known object type.");
}

TEST_F(SessionSettingsTest, LocaleIsTakenWhenTheSystemHasIt)
{
    EXPECT_EQ(BRSetLocale("xx_NOWHERE.UTF-8"), BR_NOTHING_DONE);
    EXPECT_EQ(BRSetLocale("C"), BR_OK);
    EXPECT_EQ(BRSetLocale("en_US.UTF-8"), BR_OK);
    EXPECT_EQ(BRSetLocale(""), BR_NOTHING_DONE);
    EXPECT_EQ(BRSetLocale("C"), BR_OK);
}

} // namespace
