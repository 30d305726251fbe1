/*
 * Checks the text rules of the ODBC back end without opening a connection: how a connection string
 * is put together, how a driver is recognised from its name and library, and which DBMS names map
 * to a vendor. The tests share no fixture and no state. Most of them walk a table of cases, so a
 * new rule is usually one more row.
 */
#include "ODBCConnectionString.h"
#include "ODBCVendor.h"
#include "SQLException.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

namespace {

// A value with ';', a brace or a blank at either end goes into braces, and a '}' inside it is
// doubled so that it does not end the value: a}b{c becomes {a}}b{c}. A null or empty database adds
// no DATABASE attribute.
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

// SQLite's driver has no login: its string holds the data source, the
// database file when one is named and the busy time-out, nothing else.
TEST(BackEndTextTest, SQLiteConnectionStringHoldsNoLogin)
{
    // Null and empty both mean that no file is named, so DATABASE is left out.
    EXPECT_STREQ(ODBCSQLiteConnectionString("plant", nullptr, 2000), "DSN=plant;Timeout=2000");
    EXPECT_STREQ(ODBCSQLiteConnectionString("plant", "", 2000), "DSN=plant;Timeout=2000");
    EXPECT_STREQ(ODBCSQLiteConnectionString("plant", "/var/plant.db", 1500), "DSN=plant;DATABASE=/var/plant.db;Timeout=1500");
}

// Only a driver known to read braced values may receive one; every other
// would read a different value, or an attribute of the caller's choice. Only
// SQLite's driver is given its busy time-out in the connection string.
TEST(BackEndTextTest, DriversAreKnownByTheFileOfTheirLibrary)
{
    struct Case {
        const char* itsDriverP;
        const char* itsLibraryP;
        bool itsReadsBraces;
        bool itsIsSQLite;
    };
    // The library's file name decides, whatever its folder or version suffix, so "Plant database"
    // counts as psqlODBC. With an empty library the driver text is used if it is itself a library
    // path; a bare name such as "SQLite3" or "PostgreSQL" is then not recognised.
    const Case theCases[] = {
        {"PostgreSQL ANSI", "psqlodbca.so", true, false},
        {"Plant database", "/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so", true, false},
        {"ODBC Driver 18 for SQL Server", "/opt/microsoft/msodbcsql18/lib64/libmsodbcsql-18.3.so.2.1", true, false},
        {"/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so", "", true, false},
        {"SQLite3", "libsqlite3odbc.so", false, true},
        {"Plant file", "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc-0.9998.so", false, true},
        {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", "", false, true},
        {"SQLite3", "", false, false},
        {"FreeTDS", "/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so", false, false},
        {"MySQL ODBC 8.0", "libmyodbc8w.so", false, false},
        {"PostgreSQL", "", false, false},
        {"", "", false, false},
    };
    for (const Case& theCase : theCases) {
        EXPECT_EQ(ODBCDriverReadsBraces(theCase.itsDriverP, theCase.itsLibraryP), theCase.itsReadsBraces)
            << theCase.itsDriverP << " / " << theCase.itsLibraryP;
        EXPECT_EQ(ODBCDriverIsSQLite(theCase.itsDriverP, theCase.itsLibraryP), theCase.itsIsSQLite)
            << theCase.itsDriverP << " / " << theCase.itsLibraryP;
    }
}

TEST(BackEndTextTest, TheDBMSCheckAcceptsItsThreeNamesInAnyCase)
{
    EXPECT_EQ(ODBCVendorOfDBMSName("Microsoft SQL Server"), SQLVENDOR_SQLSERVER);
    EXPECT_EQ(ODBCVendorOfDBMSName("PostgreSQL"), SQLVENDOR_POSTGRESQL);
    EXPECT_EQ(ODBCVendorOfDBMSName("SQLite"), SQLVENDOR_SQLITE);
    EXPECT_EQ(ODBCVendorOfDBMSName("MICROSOFT sql server"), SQLVENDOR_SQLSERVER);
}

// The whole name has to match: "Microsoft SQL Server 2019" and "SQLite3" begin with an accepted
// name and are still refused.
TEST(BackEndTextTest, TheDBMSCheckRefusesEveryOtherName)
{
    for (const char* theNameP : {"Orvane Test DBMS", "MySQL", "Microsoft SQL Server 2019", "", "SQLite3"})
        EXPECT_EQ(ThrownText<SQLException>([&] { ODBCVendorOfDBMSName(theNameP); }), "DBMS Vendor not supported.")
            << theNameP;
}

} // namespace
