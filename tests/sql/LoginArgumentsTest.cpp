/*
 * Feeds made-up command lines to DBLoginArguments::Parse and checks the fields it fills, then
 * checks which back end SelectDBMSIndex picks from the parsed type. No database is needed, as the
 * tests work on strings and index values alone.
 */
#include "DBLoginArguments.h"
#include "SQLTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DBLoginArguments Parse(std::vector<const char*> prmArguments)
{
    prmArguments.insert(prmArguments.begin(), "program");
    return DBLoginArguments::Parse(static_cast<int>(prmArguments.size()), prmArguments.data());
}

TEST(LoginArgumentsTest, UserAndDataSourceAreLowerCasedPasswordAndDatabaseKeepTheirCase)
{
    // A key may follow a slash, a dash or, as in the next test, nothing, and its own case does not
    // matter. The type comes out in upper case, and FILE.TXT, which has no key, changes none of
    // the checked fields.
    const DBLoginArguments theArguments =
        Parse({"/USER:Scott", "/PSW:TiGer", "-DSN:Plant", "/DB:Plant1", "/DBTYPE:SqlServer", "FILE.TXT"});
    EXPECT_STREQ(theArguments.itsUser, "scott");
    EXPECT_STREQ(theArguments.itsPassword, "TiGer");
    EXPECT_STREQ(theArguments.itsDataSource, "plant");
    EXPECT_STREQ(theArguments.itsDatabase, "Plant1");
    EXPECT_STREQ(theArguments.itsDBMSType, "SQLSERVER");
}

// The fallback is the user name after lower-casing: Scott gives the password scott. With no user
// either, the password is empty, not null.
TEST(LoginArgumentsTest, WithoutAPasswordTheUserNameIsThePassword)
{
    EXPECT_STREQ(Parse({"user:Scott"}).itsPassword, "scott");
    EXPECT_STREQ(Parse({}).itsPassword, "");
}

// A key counts only at the start of an argument: a value holding another key
// cannot overwrite that value.
TEST(LoginArgumentsTest, KeysCountOnlyAtTheStart)
{
    const DBLoginArguments theArguments =
        Parse({"/user:scott", "/psw:a/user:admin", "/dsn:plant", "x/db:other", "/DB:plant1/dbtype:oracle"});
    EXPECT_STREQ(theArguments.itsUser, "scott");
    EXPECT_STREQ(theArguments.itsPassword, "a/user:admin");
    EXPECT_STREQ(theArguments.itsDatabase, "plant1/dbtype:oracle");
    EXPECT_STREQ(theArguments.itsDBMSType, "");
}

TEST(LoginArgumentsTest, TheLastOfARepeatedKeyHolds)
{
    EXPECT_STREQ(Parse({"/dsn:first", "/dsn:second"}).itsDataSource, "second");
}

TEST(LoginArgumentsTest, TheDBMSTypeSelectsTheBackEnd)
{
    // Each recognised type, and the empty one, starts from the opposite back end, so an answer
    // that merely kept the current index would fail. The unknown type sybase is tried from both
    // and must keep whichever was current.
    struct Case {
        const char* itsTypeP;
        int itsCurrent;
        int itsExpected;
    };
    const Case theCases[] = {
        {"/dbtype:SqlServer", SQLDBMS_ORACLE, SQLDBMS_ODBC}, {"/dbtype:informix", SQLDBMS_ORACLE, SQLDBMS_ODBC},
        {"/dbtype:odbc", SQLDBMS_ORACLE, SQLDBMS_ODBC},      {"/dbtype:PostgreSQL", SQLDBMS_ORACLE, SQLDBMS_ODBC},
        {"/dbtype:sqlite", SQLDBMS_ORACLE, SQLDBMS_ODBC},    {"/dbtype:oracle", SQLDBMS_ODBC, SQLDBMS_ORACLE},
        {"/dbtype:oracle8", SQLDBMS_ODBC, SQLDBMS_ORACLE},   {"/dbtype:", SQLDBMS_ODBC, SQLDBMS_ORACLE},
        {"/dbtype:sybase", SQLDBMS_ODBC, SQLDBMS_ODBC},      {"/dbtype:sybase", SQLDBMS_ORACLE, SQLDBMS_ORACLE},
    };
    for (const Case& theCase : theCases)
        EXPECT_EQ(Parse({theCase.itsTypeP}).SelectDBMSIndex(theCase.itsCurrent), theCase.itsExpected)
            << theCase.itsTypeP << " from " << theCase.itsCurrent;
}

} // namespace
