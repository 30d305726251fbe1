// The text that makes an index of the engine's tables again, in the form of
// each kind of database; SQL Server and Oracle, which cannot be run here, are
// checked by their text.
#include "BREngineStopKinds.h"
#include "SQLTypes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct IndexTextCase {
    const char* itsNameP;
    int itsDBMSIndex;
    int itsVendor;
    // A reference into the engine's own table, not a copy, so the expected texts are checked
    // against the definitions themselves.
    const BREngineIndex& itsIndex;
    const char* itsExpectedP;
};

void PrintTo(const IndexTextCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP << " " << prmCase.itsIndex.itsNameP;
}

// Both are picked by position, so a change of order in theScheduleIndexes also changes which index
// the expected texts must describe.
const BREngineIndex& theTwoColumns = theScheduleIndexes[2];
const BREngineIndex& theOneColumn = theScheduleIndexes[0];

// SQL Server, PostgreSQL and SQLite share the ODBC value and differ only by vendor. Oracle writes
// asc after every column, the others after the last one only. SQL Server then names where the
// index is stored and Oracle its tablespace and growth, while PostgreSQL and SQLite end at the
// bracket.
const IndexTextCase theCases[] = {
    {"SQLServer", SQLDBMS_ODBC, SQLVENDOR_SQLSERVER, theTwoColumns,
     " create index SCHSETUPSCHRES_F on M_SCHSETUP (SCHWORKTEAMID, RESOURCEID asc) on kxv_index"},
    {"Oracle", SQLDBMS_ORACLE, SQLVENDOR_ORACLE, theTwoColumns,
     " create index SCHSETUPSCHRES_F on M_SCHSETUP (SCHWORKTEAMID asc, RESOURCEID asc) tablespace KXV_INDEX storage "
     "( pctincrease 50 )"},
    {"OracleOneColumn", SQLDBMS_ORACLE, SQLVENDOR_ORACLE, theOneColumn,
     " create index RSCSCH_F on M_SCHRSC (RESOURCEID asc) tablespace KXV_INDEX storage ( pctincrease 50 )"},
    {"PostgreSQL", SQLDBMS_ODBC, SQLVENDOR_POSTGRESQL, theTwoColumns,
     " create index SCHSETUPSCHRES_F on M_SCHSETUP (SCHWORKTEAMID, RESOURCEID asc)"},
    {"SQLite", SQLDBMS_ODBC, SQLVENDOR_SQLITE, theOneColumn, " create index RSCSCH_F on M_SCHRSC (RESOURCEID asc)"},
};

class EngineIndexTextTest : public ::testing::TestWithParam<IndexTextCase> {};

TEST_P(EngineIndexTextTest, IsWrittenInTheFormOfTheDatabase)
{
    const IndexTextCase& theCase = GetParam();
    EXPECT_STREQ(EngineIndexCreationText(theCase.itsDBMSIndex, theCase.itsVendor, theCase.itsIndex).CStr(),
                 theCase.itsExpectedP);
}

std::string CaseName(const ::testing::TestParamInfo<IndexTextCase>& prmInfo)
{
    // GoogleTest accepts only letters, digits and underscores here and wants each name once, which
    // the names in the table must respect.
    return prmInfo.param.itsNameP;
}

INSTANTIATE_TEST_SUITE_P(Databases, EngineIndexTextTest, ::testing::ValuesIn(theCases), CaseName);

} // namespace
