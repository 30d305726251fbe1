/*
 * Checks how Oracle statements are turned into SQLite ones, and which facts are taken out of the
 * text on the way. A table of cases feeds one parameterised test, which translates each text under
 * a fixed session date format and compares the kind, the SQL and the two lock flags. Separate
 * tests cover what the table has no columns for: names, values, the enable flag and other date
 * formats.
 */
#include "StandInTranslation.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Decides which literals in the cases are read as dates, so changing it changes the expected
// texts.
constexpr const char* theSessionFormatP = "DD/MM/YYYY HH24:MI:SS";

using Kind = StandInTranslation::Kind;

struct TranslationCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // that GoogleTest accepts there.
    const char* itsNameP;
    const char* itsOracleP;
    Kind itsKind;
    // Compared character by character, spacing included: A=:1 is expected as A = ?1, and
    // float(126) as float (126), while the case of keywords stays as written.
    const char* itsSQLiteP;
    // Expected for FOR UPDATE and for LOCK TABLE. The FOR UPDATE clause itself is gone from the
    // SQLite text, so this flag is what remains of it.
    bool itsLocks;
    // Expected only where the statement says NOWAIT; a plain FOR UPDATE locks with this flag
    // false.
    bool itsNoWait;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TranslationCase. A failure then shows the Oracle text instead of the bytes of the struct.
void PrintTo(const TranslationCase& prmCase, std::ostream* prmStreamP) { *prmStreamP << prmCase.itsOracleP; }

class StandInTranslationTest : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(StandInTranslationTest, WritesTheSQLiteForm)
{
    const TranslationCase& theCase = GetParam();
    const StandInTranslation theTranslation = StandInTranslation::Of(theCase.itsOracleP, theSessionFormatP);
    EXPECT_EQ(theTranslation.itsKind, theCase.itsKind);
    EXPECT_EQ(theTranslation.itsSQL, theCase.itsSQLiteP);
    EXPECT_EQ(theTranslation.itsLocks, theCase.itsLocks);
    EXPECT_EQ(theTranslation.itsNoWait, theCase.itsNoWait);
}

// In the outer joins the table marked (+) goes to the right of LEFT JOIN, whatever the order in
// FROM: C, B, A with A.K = B.K(+) and B.L = C.L(+) starts from A, then joins B, then C. Marked
// conditions on the same pair of tables share one ON, and an unmarked one such as a.MOID = 4 stays
// in WHERE. A literal must also be a real day to be rewritten: 31/12/1999 becomes 1999-12-31, but
// 31/02/1999 is left as text.
const TranslationCase theCases[] = {
    {"PlainSelect", "SELECT ITEMID FROM M_ITEM", Kind::Query, "SELECT ITEMID FROM M_ITEM", false, false},
    {"SysdateFromDual", "SELECT SYSDATE FROM Dual", Kind::Query, "SELECT datetime('now','localtime') FROM Dual",
     false, false},
    {"DateLiteralInTheSessionFormat", "SELECT A FROM T WHERE T.D<'31/12/1999 23:59:59' AND T.S='abc'", Kind::Query,
     "SELECT A FROM T WHERE T.D < '1999-12-31 23:59:59' AND T.S = 'abc'", false, false},
    {"NoDateThatDoesNotExist", "SELECT A FROM T WHERE T.D='31/02/1999 00:00:00'", Kind::Query,
     "SELECT A FROM T WHERE T.D = '31/02/1999 00:00:00'", false, false},
    {"ToDateKeepsItsArguments", "SELECT TO_DATE('31/12/1999','DD/MM/YYYY') FROM Dual", Kind::Query,
     "SELECT TO_DATE ('31/12/1999', 'DD/MM/YYYY') FROM Dual", false, false},
    {"PlaceholdersKeepTheirNumbers", "UPDATE T SET A=:1 WHERE B=:12", Kind::Update, "UPDATE T SET A = ?1 WHERE B = ?12",
     false, false},
    {"LockingSelectWithNowait", "SELECT A FROM T WHERE T.B=1 FOR UPDATE NOWAIT", Kind::Query,
     "SELECT A FROM T WHERE T.B = 1", true, true},
    {"LockingSelectThatWaits", "SELECT A FROM T ORDER BY A FOR UPDATE", Kind::Query, "SELECT A FROM T ORDER BY A",
     true, false},
    {"OuterJoin", "SELECT M_MO.MOID FROM M_MO,M_ITEM WHERE M_MO.ITEMID = M_ITEM.ITEMID(+)", Kind::Query,
     "SELECT M_MO.MOID FROM M_MO LEFT JOIN M_ITEM ON M_MO.ITEMID = M_ITEM.ITEMID", false, false},
    {"OuterJoinBesideOtherConditions",
     "SELECT a.X FROM M_ITEM i, M_MO a WHERE a.MOID = 4 AND a.ITEMID = i.ITEMID (+) AND a.UOMID = i.UOMID(+) "
     "ORDER BY a.X FOR UPDATE NOWAIT",
     Kind::Query, "SELECT a.X FROM M_MO a LEFT JOIN M_ITEM i ON a.ITEMID = i.ITEMID AND a.UOMID = i.UOMID WHERE a.MOID = 4 ORDER BY a.X",
     true, true},
    {"OuterJoinChain", "SELECT A.X FROM C, B, A WHERE A.K = B.K(+) AND B.L = C.L(+)", Kind::Query,
     "SELECT A.X FROM A LEFT JOIN B ON A.K = B.K LEFT JOIN C ON B.L = C.L", false, false},
    {"OuterJoinInsideASubSelect", "SELECT X FROM T WHERE T.Y IN (SELECT A.Y FROM A, B WHERE A.K = B.K(+))",
     Kind::Query, "SELECT X FROM T WHERE T.Y IN (SELECT A.Y FROM A LEFT JOIN B ON A.K = B.K)", false, false},
    {"Minus", "SELECT A FROM T MINUS SELECT A FROM U", Kind::Query, "SELECT A FROM T EXCEPT SELECT A FROM U", false,
     false},
    {"InsertWithDate", "INSERT INTO T (A,D) VALUES (:1,'01/02/2003 04:05:06')", Kind::Insert,
     "INSERT INTO T (A, D) VALUES (?1, '2003-02-01 04:05:06')", false, false},
    {"DeleteWithSysdate", "DELETE FROM T WHERE T.D<SYSDATE", Kind::Delete,
     "DELETE FROM T WHERE T.D < datetime('now','localtime')", false, false},
    {"StorageClauses",
     "create table M_SCHBATCH (SCHBATCHID float(126) not null,constraint SCHBATCH_P primary key (SCHBATCHID) using index "
     "tablespace KXV_INDEX storage (pctincrease 50)) tablespace KXV_DATA storage (pctincrease 50)",
     Kind::Definition,
     "create table M_SCHBATCH (SCHBATCHID float (126) not null, constraint SCHBATCH_P primary key (SCHBATCHID))",
     false, false},
    {"DropTableCascade", "drop table M_LINKTYPE cascade constraints", Kind::Definition, "drop table M_LINKTYPE", false,
     false},
    {"CreateIndexWithStorage", "CREATE UNIQUE INDEX X_1 ON T (A ASC, B ASC) TABLESPACE USERS STORAGE (PCTINCREASE 0)",
     Kind::Definition, "CREATE UNIQUE INDEX X_1 ON T (A ASC, B ASC)", false, false},
    {"Truncate", "TRUNCATE TABLE M_ITEM DROP STORAGE", Kind::Definition, "DELETE FROM M_ITEM", false, false},
    {"Rename", "rename M_BOMITEM to M_BOMITEM_TMP", Kind::Definition, "ALTER TABLE M_BOMITEM RENAME TO M_BOMITEM_TMP",
     false, false},
    {"LockTable", "lock table M_ITEM in exclusive mode nowait", Kind::Lock, "", true, true},
    {"IsolationLevel", "SET TRANSACTION ISOLATION LEVEL READ COMMITTED", Kind::Nothing, "", false, false},
};

INSTANTIATE_TEST_SUITE_P(Texts, StandInTranslationTest, ::testing::ValuesIn(theCases),
                         [](const ::testing::TestParamInfo<TranslationCase>& prmInfo) {
                             // Names each case by its text, as in WritesTheSQLiteForm/PlainSelect,
                             // where GoogleTest would otherwise use its index.
                             return std::string(prmInfo.param.itsNameP);
                         });

TEST(StandInTranslation, SessionAndConstraintStatementsNameWhatTheyChange)
{
    const StandInTranslation theSetting =
        StandInTranslation::Of("ALTER SESSION SET NLS_DATE_FORMAT='DD/MM/YYYY HH24:MI:SS'", theSessionFormatP);
    EXPECT_EQ(theSetting.itsKind, Kind::SessionSetting);
    EXPECT_EQ(theSetting.itsName, "NLS_DATE_FORMAT");
    // The value comes without the quotes of the statement.
    EXPECT_EQ(theSetting.itsValue, "DD/MM/YYYY HH24:MI:SS");

    const StandInTranslation theLock = StandInTranslation::Of("lock table m_item in exclusive mode nowait", "");
    // The locked table keeps the case it was written in, unlike the table of a constraint
    // statement below.
    EXPECT_EQ(theLock.itsName, "m_item");

    const StandInTranslation theDisable =
        StandInTranslation::Of("alter table m_mostep disable constraint M_MOSTEP_FK0 cascade ", theSessionFormatP);
    EXPECT_EQ(theDisable.itsKind, Kind::ConstraintStatus);
    // For a constraint the value holds the table and the name holds the constraint. The table is
    // expected in upper case although the statement says m_mostep.
    EXPECT_EQ(theDisable.itsValue, "M_MOSTEP");
    EXPECT_EQ(theDisable.itsName, "M_MOSTEP_FK0");
    EXPECT_FALSE(theDisable.itsEnable);
    EXPECT_TRUE(StandInTranslation::Of("alter table m_mostep enable constraint X", "").itsEnable);
}

TEST(StandInTranslation, DateLiteralsFollowTheSessionsFormat)
{
    // The format has no time part, so the time becomes midnight, and the RR year 26 is read as
    // 2026.
    EXPECT_EQ(StandInTranslation::Of("SELECT 1 FROM Dual WHERE '14-DEC-26' = 'x'", "DD-MON-RR").itsSQL,
              "SELECT 1 FROM Dual WHERE '2026-12-14 00:00:00' = 'x'");
    // The same literal does not fit this format and stays as it is: the session's format decides,
    // not whether the text looks like a date.
    EXPECT_EQ(StandInTranslation::Of("SELECT 1 FROM Dual WHERE '14-DEC-26' = 'x'", theSessionFormatP).itsSQL,
              "SELECT 1 FROM Dual WHERE '14-DEC-26' = 'x'");
}

} // namespace
