#include "ODBCConnectionString.h"
#include "ODBCVendor.h"
#include "SQLException.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

namespace {

TEST(BackEndTextTest, ConnectionStringQuotesEveryValueThatCouldAddAnAttribute)
{
    struct Case {
        const char* itsDataSourceP;
        const char* itsPasswordP;
        const char* itsDatabaseP;
        const char* itsExpectedP;
    };
    const Case theCases[] = {
        {"plant", "tiger", "plant1", "DSN=plant;UID=scott;PWD=tiger;DATABASE=plant1"},
        {"plant", "tiger", nullptr, "DSN=plant;UID=scott;PWD=tiger"},
        {"plant", "tiger", "", "DSN=plant;UID=scott;PWD=tiger"},
        {"plant", "a;DATABASE=x", nullptr, "DSN=plant;UID=scott;PWD={a;DATABASE=x}"},
        {"plant", "a}b{c", nullptr, "DSN=plant;UID=scott;PWD={a}}b{c}"},
        {"plant", " padded ", nullptr, "DSN=plant;UID=scott;PWD={ padded }"},
        {"p;UID=sa", "tiger", "db}x", "DSN={p;UID=sa};UID=scott;PWD=tiger;DATABASE={db}}x}"},
    };
    for (const Case& theCase : theCases)
        EXPECT_STREQ(ODBCConnectionString(theCase.itsDataSourceP, "scott", theCase.itsPasswordP, theCase.itsDatabaseP),
                     theCase.itsExpectedP);
}

TEST(BackEndTextTest, TheDBMSCheckAcceptsItsThreeNamesInAnyCase)
{
    EXPECT_EQ(ODBCVendorOfDBMSName("Microsoft SQL Server"), SQLVENDOR_SQLSERVER);
    EXPECT_EQ(ODBCVendorOfDBMSName("PostgreSQL"), SQLVENDOR_POSTGRESQL);
    EXPECT_EQ(ODBCVendorOfDBMSName("SQLite"), SQLVENDOR_SQLITE);
    EXPECT_EQ(ODBCVendorOfDBMSName("MICROSOFT sql server"), SQLVENDOR_SQLSERVER);
}

TEST(BackEndTextTest, TheDBMSCheckRefusesEveryOtherName)
{
    for (const char* theNameP : {"Orvane Test DBMS", "MySQL", "Microsoft SQL Server 2019", "", "SQLite3"})
        EXPECT_EQ(ThrownText<SQLException>([&] { ODBCVendorOfDBMSName(theNameP); }), "DBMS Vendor not supported.")
            << theNameP;
}

} // namespace
