// What a client adjusts through orvane.h: the system parameters by their
// names, the parameter cache, the date pattern of a session and the C locale.
#include "ApiTestSession.h"

#include <gmock/gmock.h>

#include <array>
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

// The number behind each name that the library's classes read.
struct NamedParameter {
    const char* itsNameP;
    int itsNumber;
};

class ParameterNameTest : public SessionSettingsTest, public ::testing::WithParamInterface<NamedParameter> {};

TEST_P(ParameterNameTest, SetByItsNameWritesItsNumbersRowAndReadsBack)
{
    const NamedParameter& theParameter = GetParam();
    const std::string theWhere = " WHERE PARAMNUMBER = " + std::to_string(theParameter.itsNumber) + ";";
    const std::string theStored = Query("SELECT PARAMVALUE FROM M_SYSPARAM" + theWhere);
    ASSERT_EQ(BRSetParameter(itsSession, BR_PARAM_SYSTEM, theParameter.itsNameP, "4"), BR_OK) << LastAPIError();
    EXPECT_EQ(Query("SELECT PARAMVALUE FROM M_SYSPARAM" + theWhere), "4\n");
    EXPECT_EQ(Parameter(theParameter.itsNameP), "4");
    const std::string theOld = theStored.substr(0, theStored.find('\n'));
    EXPECT_EQ(BRSetParameter(itsSession, BR_PARAM_SYSTEM, theParameter.itsNameP, theOld.c_str()), BR_OK);
    EXPECT_EQ(Parameter(theParameter.itsNameP), theOld);
}

INSTANTIATE_TEST_SUITE_P(
    EveryParameterTheClassesRead, ParameterNameTest,
    ::testing::Values(NamedParameter{"MOD_QtyRounding", 37}, NamedParameter{"MOD_CodeWidth", 56},
                      NamedParameter{"MOD_NegativeQty", 57}, NamedParameter{"MOD_SupplierChoice", 110},
                      NamedParameter{"MOD_DecimalPrecision", 118}, NamedParameter{"MOD_ZQVInterface", 125},
                      NamedParameter{"MOD_ZQVClient", 149}, NamedParameter{"MOD_DefaultSetupPriority", 159}),
    [](const ::testing::TestParamInfo<NamedParameter>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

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

TEST_F(SessionSettingsTest, LocaleIsTakenWhenTheSystemHasIt)
{
    EXPECT_EQ(BRSetLocale("xx_NOWHERE.UTF-8"), BR_NOTHING_DONE);
    EXPECT_EQ(BRSetLocale("C"), BR_OK);
    EXPECT_EQ(BRSetLocale("en_US.UTF-8"), BR_OK);
    EXPECT_EQ(BRSetLocale(""), BR_NOTHING_DONE);
    EXPECT_EQ(BRSetLocale("C"), BR_OK);
}

} // namespace
