#include "DatabaseFixture.h"
#include "MCStringText.h"
#include "MessageBoxCapture.h"
#include "RenamedTable.h"
#include "ScopedLocale.h"
#include "SQLException.h"
#include "SQLSysParam.h"

#include <gtest/gtest.h>

#include <clocale>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The numbers a connect checks for, as inclusive ranges.
std::vector<int> Numbers(std::initializer_list<std::pair<int, int>> prmRanges)
{
    std::vector<int> theNumbers;
    for (const auto& [theFirst, theLast] : prmRanges)
        for (int theNumber = theFirst; theNumber <= theLast; ++theNumber)
            theNumbers.push_back(theNumber);
    return theNumbers;
}

// A default connection to the seeded database, with the parameter cache off at
// the start and at the end of each test.
class SysParamTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DisableParameterCache();
        itsConnectionP = Database().Connect();
    }

    void TearDown() override
    {
        DisableParameterCache();
        itsConnectionP->Rollback();
    }

    // Changes a value beside the library, as another program would.
    void StoreValue(const char* prmTableP, int prmNumber, const std::string& prmValue)
    {
        Database().RunClient(std::string("UPDATE ") + prmTableP + " SET PARAMVALUE = '" + prmValue
                             + "' WHERE PARAMNUMBER = " + std::to_string(prmNumber) + ";");
    }

    void StoreSysParam(int prmNumber, const std::string& prmValue) { StoreValue("M_SYSPARAM", prmNumber, prmValue); }

    std::string StoredSysParam(int prmNumber)
    {
        return Database().RunClient("SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = "
                                    + std::to_string(prmNumber) + ";");
    }

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

// A database made from db/ holds every parameter the connect expects, and no other.
TEST_F(SysParamTest, TheSeedHoldsEveryParameterTheConnectExpects)
{
    const std::vector<int> theSystemNumbers = Numbers({{0, 33}, {35, 41}, {45, 64}, {66, 70}, {73, 78}, {80, 81},
                                                       {84, 110}, {112, 122}, {124, 152}, {159, 159}});
    const std::vector<int> theInterfaceNumbers = Numbers({{0, 8}, {10, 11}});
    ASSERT_EQ(theSystemNumbers.size(), 142u);
    for (const int theNumber : theSystemNumbers)
        EXPECT_NO_THROW(GetSysParamInt(theNumber)) << theNumber;
    for (const int theNumber : theInterfaceNumbers)
        EXPECT_NO_THROW(GetInterParamInt(theNumber)) << theNumber;
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM M_SYSPARAM;"), "142\n");
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM M_INTERPARAM;"), "11\n");
    // The decimal precision keeps the tolerance of the load; 159 as its upgrade writes it.
    EXPECT_EQ(GetSysParamInt(118), 6);
    EXPECT_EQ(GetSysParamInt(159), 1);
}

TEST_F(SysParamTest, TypedReadsConvertTheStoredText)
{
    StoreSysParam(37, "2");
    StoreSysParam(56, "7");
    StoreSysParam(58, "-1");
    StoreSysParam(67, "1715000000");
    StoreSysParam(120, "not a number");
    StoreSysParam(119, "99999999999");
    StoreValue("M_INTERPARAM", 10, "12");
    const std::string theLongText(249, 'x');
    StoreSysParam(97, "KG   ");
    StoreSysParam(98, theLongText);

    EXPECT_EQ(GetSysParamInt(37), 2);
    EXPECT_EQ(GetSysParamInt(56), 7);
    EXPECT_EQ(GetSysParamInt(58), -1);
    EXPECT_EQ(GetSysParamULong(58), 4294967295u);
    EXPECT_EQ(GetSysParamLong(67), 1715000000);
    EXPECT_EQ(GetSysParamInt(120), 0);
    // Beyond 32 bits a number reads as the largest one, as atoi did there.
    EXPECT_EQ(GetSysParamLong(119), 2147483647);
    EXPECT_EQ(GetInterParamInt(10), 12);
    EXPECT_EQ(Text(GetSysParamString(97)), "KG");
    EXPECT_EQ(Text(GetSysParamString(98)), theLongText);
}

// The stored text keeps "." whatever the locale, on the first read and from the cache.
TEST_F(SysParamTest, ADoubleReadsWithAPointUnderACommaLocale)
{
    const ScopedLocale theLocale(LC_NUMERIC, "fr_FR.utf8");
    if (!theLocale.IsSet())
        GTEST_SKIP() << "fr_FR.utf8 is not installed";
    StoreSysParam(113, "0.25");
    EnableParameterCache();
    EXPECT_DOUBLE_EQ(GetSysParamDouble(113), 0.25);
    EXPECT_DOUBLE_EQ(GetSysParamDouble(113), 0.25);
}

// With the cache on, a second read does not see a change made in the database;
// a write drops the cached value, so the next read returns what was written.
TEST_F(SysParamTest, AWriteIsReadBackThroughTheCache)
{
    EnableParameterCache();
    EXPECT_EQ(GetSysParamInt(60), 0);
    StoreSysParam(60, "4");
    EXPECT_EQ(GetSysParamInt(60), 0);
    itsConnectionP->Commit();

    SetSysParamInt(60, 9);
    EXPECT_EQ(GetSysParamInt(60), 9);
    itsConnectionP->Commit();
    EXPECT_EQ(StoredSysParam(60), "9\n");
    // The value read after the write is cached again.
    StoreSysParam(60, "5");
    EXPECT_EQ(GetSysParamInt(60), 9);
}

TEST_F(SysParamTest, WithTheCacheOffEveryReadGoesToTheDatabase)
{
    EXPECT_EQ(GetSysParamInt(36), 0);
    StoreSysParam(36, "3");
    itsConnectionP->Commit();
    EXPECT_EQ(GetSysParamInt(36), 3);
}

TEST_F(SysParamTest, DisablingTheCacheEmptiesIt)
{
    EnableParameterCache();
    EXPECT_EQ(GetSysParamInt(78), 0);
    StoreSysParam(78, "2");
    itsConnectionP->Commit();
    DisableParameterCache();
    EnableParameterCache();
    EXPECT_EQ(GetSysParamInt(78), 2);
}

TEST_F(SysParamTest, UpdateCachedParameterChangesOnlyTheCache)
{
    UpdateCachedParameter(54, SQLPARAM_SYSTEM, "8");
    EXPECT_EQ(GetSysParamInt(54), 0) << "the cache is off";

    EnableParameterCache();
    UpdateCachedParameter(54, SQLPARAM_SYSTEM, "8");
    UpdateCachedParameter(7, SQLPARAM_INTERFACE, "6");
    UpdateCachedParameter(54, 3, "5");
    EXPECT_EQ(GetSysParamInt(54), 8);
    EXPECT_EQ(GetInterParamInt(7), 6);
    EXPECT_EQ(StoredSysParam(54), "0\n");
    // Each table keeps its own numbers.
    EXPECT_EQ(GetSysParamInt(7), 0);
}

TEST_F(SysParamTest, AMissingParameterRaisesAndIsNotCached)
{
    EnableParameterCache();
    const struct {
        int (*itsReadP)(int);
        int itsNumber;
    } theMissing[] = {{GetSysParamInt, 34}, {GetSysParamInt, 160}, {GetInterParamInt, 9}};
    for (const auto& theCase : theMissing) {
        try {
            theCase.itsReadP(theCase.itsNumber);
            ADD_FAILURE() << "parameter " << theCase.itsNumber << " was read";
        } catch (const SQLException& prmError) {
            EXPECT_EQ(Text(prmError.GetMessage()),
                      "Can not read parameter number " + std::to_string(theCase.itsNumber)
                          + " from parameter table. Contact Technical Support as soon as possible!");
            EXPECT_EQ(prmError.GetNativeCode(), 0);
            EXPECT_EQ(Text(prmError.GetStatementText()), "");
        }
    }
    Database().RunClient("INSERT INTO M_SYSPARAM (SYSPARAMID, PARAMNUMBER, PARAMVALUE) VALUES (900, 34, '11');");
    itsConnectionP->Commit();
    EXPECT_EQ(GetSysParamInt(34), 11);
}

// A write that the database refuses is never reported as done.
TEST_F(SysParamTest, AFailedWriteRaises)
{
    EnableParameterCache();
    EXPECT_EQ(GetSysParamInt(57), 0);
    const RenamedTable theGone(Database(), *itsConnectionP, "M_SYSPARAM");
    EXPECT_THROW(SetSysParamInt(57, 2), SQLException);
    // The write dropped the cached value, so the next read goes to the database.
    const MessageBoxCapture theBoxes;
    EXPECT_THROW(GetSysParamInt(57), SQLException);
}

// A database error of a read is shown in its box, and the read raises.
TEST_F(SysParamTest, AFailedReadShowsTheErrorAndRaises)
{
    const RenamedTable theGone(Database(), *itsConnectionP, "M_INTERPARAM");
    const MessageBoxCapture theBoxes;
    EXPECT_THROW(GetInterParamInt(1), SQLException);
    ASSERT_EQ(theBoxes.Boxes().size(), 1u);
    EXPECT_NE(theBoxes.Boxes()[0].itsText.find("M_InterParam"), std::string::npos) << theBoxes.Boxes()[0].itsText;
}

} // namespace
