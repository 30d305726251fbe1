/*
 * Exercises code generation, quantity rounding and a few small rule helpers, the first two against
 * a real database. Both depend on a system parameter: a test first commits a value through
 * SetParameter, then calls the generator or RoundQty, and the teardown sets the values back to 0.
 * Taken codes come from rows inserted by plain SQL or from posted parents. The two tests with a
 * second session form a pair, of which one skips itself on Oracle and the other everywhere else.
 */
#include "BRSharedRules.h"
#include "CodeGenerator.h"
#include "DBTransaction.h"
#include "SQLException.h"
#include "SQLSysParam.h"
#include "SessionObjectTest.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iomanip>
#include <ostream>
#include <string>

namespace {

// Both constants are the numbers by which the parameters are addressed, not a width or a rounding
// digit; the values are set per test.
constexpr int CODE_WIDTH = 56;
constexpr int ROUNDING = 37;

// Sets the parameters in the test's database, committed, and puts the neutral
// values back afterwards.
class SystemParameterTest : public SessionObjectTest {
protected:
    void TearDown() override
    {
        // The values were committed, so no roll-back could remove them. They are reset before the
        // base class tears down, while the session is still there to write with.
        SetParameter(CODE_WIDTH, 0);
        SetParameter(ROUNDING, 0);
        SessionObjectTest::TearDown();
    }

    // The commit makes the value visible to a second connection too. Call this before opening a
    // DBTransaction, as the tests here do, because it commits on the same session.
    void SetParameter(int prmNumber, int prmValue)
    {
        SetSysParamInt(prmNumber, prmValue);
        Session()->Commit();
    }
};

class CodeGeneratorTest : public SystemParameterTest {
protected:
    // Goes past Post, so no object and none of its checks take part. The code is pasted between
    // quotes as it is and must not hold a quote itself.
    void StoreParent(const char* prmCode)
    {
        Rows(std::string("INSERT INTO T_TESTPARENT (PARENTID, CODE) VALUES (") + std::to_string(++itsNextID) + ", '"
             + prmCode + "')");
    }

    // The parent with the empty code only serves as the object the generator works for; it is
    // never posted. The text is copied into a std::string before the temporary that owns it is
    // destroyed.
    std::string Generated(const char* prmPrefixP, std::int32_t prmCounter)
    {
        MCEnvelope<TestParent> theParentE = NewParent("");
        return CodeGenerator::GenerateCode(*theParentE.GetPtr(), "T_TESTPARENT.CODE", prmPrefixP,
                                           SQLNullableLong(prmCounter))
            .CStr();
    }

    // Incremented before use, so the first stored row gets 900001. Each test has its own fixture
    // object and starts from the same number again.
    int itsNextID = 900000;
};

TEST_F(CodeGeneratorTest, TheCounterIsPaddedToTheWidthOfTheParameter)
{
    // The width counts the digits alone: 42 becomes 000042 and the prefix comes on top, eight
    // characters in all.
    SetParameter(CODE_WIDTH, 6);
    EXPECT_EQ(Generated("MO", 42), "MO000042");
    SetParameter(CODE_WIDTH, 3);
    EXPECT_EQ(Generated("", 7), "007");
    EXPECT_EQ(Generated(nullptr, 7), "007") << "no prefix counts as an empty one";
    // The width is a minimum: 12345 has five digits against a width of 2 and none is cut off.
    SetParameter(CODE_WIDTH, 2);
    EXPECT_EQ(Generated("MO", 12345), "MO12345") << "a wider counter is written in full";
}

TEST_F(CodeGeneratorTest, ATakenCodeMovesTheCounterOn)
{
    SetParameter(CODE_WIDTH, 6);
    // The counter starts at 42, finds 000042 and 000043 taken and stops at 44, the first free one.
    StoreParent("MO000042");
    StoreParent("MO000043");
    EXPECT_EQ(Generated("MO", 42), "MO000044");
}

TEST_F(CodeGeneratorTest, TheTextFormAppendsTheFirstFreeNumber)
{
    // Without a counter the text itself is the first candidate, so the free ITEM-B comes back
    // unchanged. ITEM-A is taken, and so is ITEM-A-1, which leaves ITEM-A-2.
    StoreParent("ITEM-A");
    StoreParent("ITEM-A-1");
    MCEnvelope<TestParent> theParentE = NewParent("");
    EXPECT_STREQ(CodeGenerator::GenerateCode(*theParentE.GetPtr(), "T_TESTPARENT.CODE", "ITEM-B").CStr(), "ITEM-B");
    EXPECT_STREQ(CodeGenerator::GenerateCode(*theParentE.GetPtr(), "T_TESTPARENT.CODE", "ITEM-A").CStr(),
                 "ITEM-A-2");
}

TEST_F(CodeGeneratorTest, APrefixThatNoCodeMayHoldIsRefusedInsteadOfTriedForever)
{
    MCEnvelope<TestParent> theParentE = NewParent("");
    // A higher counter changes only the digits, never the prefix, so a search for an acceptable
    // code would not end; the error has to come from the prefix itself.
    EXPECT_THROW(CodeGenerator::GenerateCode(*theParentE.GetPtr(), "T_TESTPARENT.CODE", "A,B", SQLNullableLong(1)),
                 BRErrObj);
}

// The check of a new code locks it until the session's transaction ends: the
// other session cannot take the same code meanwhile (it gets the lock error
// after the lock time-out), and after the commit it sees the stored row.
TEST_F(CodeGeneratorTest, TwoSessionsThatTakeTheSameCodeNeverStoreItTwice)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "no lock on codes is built for Oracle: see WithoutALockOnCodesTheUniqueKeyRefusesTheSecondRow";
    SetParameter(CODE_WIDTH, 6);
    // Declared before theSecondE, so the object is destroyed before the connection it was created
    // on.
    const std::unique_ptr<DatabaseConnection> theOtherP = Database().Connect(false);
    MCEnvelope<TestParent> theFirstE = NewParent("");
    MCEnvelope<TestParent> theSecondE = NewSessionObject<TestParent>(theOtherP.get());
    // Called twice on purpose, as each call must search afresh: once while the first session holds
    // the code, once after its commit.
    const auto theSecondCode = [&] {
        return CodeGenerator::GenerateCode(*theSecondE.GetPtr(), "T_TESTPARENT.CODE", "TP", SQLNullableLong(1));
    };
    {
        // The open scope keeps the first session's transaction, and with it the lock on TP000001,
        // alive across the other session's attempt.
        DBTransaction theScope(Session());
        std::strcpy(theFirstE->Record().Code, Generated("TP", 1).c_str());
        ASSERT_TRUE(theFirstE->Post(0)) << ErrorText(*theFirstE.GetPtr());
        EXPECT_THROW(theSecondCode(), SQLException) << "the first session holds the code until its commit";
        // Ends the transaction in which the second session's attempt failed, before it tries
        // again.
        theOtherP->Rollback();
        ASSERT_TRUE(theScope.Commit());
    }
    // The search starts at counter 1 again, now finds the committed TP000001 and moves on to
    // TP000002.
    std::strcpy(theSecondE->Record().Code, theSecondCode().CStr());
    EXPECT_STREQ(theSecondE->Record().Code, "TP000002") << "the second sees the first one's row";
    EXPECT_TRUE(theSecondE->Post(0)) << ErrorText(*theSecondE.GetPtr());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM T_TESTPARENT WHERE CODE = 'TP000001'"), "1\n");
    theOtherP->Rollback();
}

// Oracle has no lock on codes: both sessions take the same code, and the
// unique key refuses the second row.
TEST_F(CodeGeneratorTest, WithoutALockOnCodesTheUniqueKeyRefusesTheSecondRow)
{
    if (!Database().IsOracle())
        GTEST_SKIP() << "the other kinds lock a new code: see TwoSessionsThatTakeTheSameCodeNeverStoreItTwice";
    SetParameter(CODE_WIDTH, 6);
    const std::unique_ptr<DatabaseConnection> theOtherP = Database().Connect(false);
    MCEnvelope<TestParent> theFirstE = NewParent("");
    MCEnvelope<TestParent> theSecondE = NewSessionObject<TestParent>(theOtherP.get());
    {
        DBTransaction theScope(Session());
        std::strcpy(theFirstE->Record().Code, Generated("TP", 1).c_str());
        ASSERT_TRUE(theFirstE->Post(0)) << ErrorText(*theFirstE.GetPtr());
        // The first session's row is posted but not committed, so this search cannot see it and
        // also ends at TP000001.
        const MCString theSecondCode = CodeGenerator::GenerateCode(*theSecondE.GetPtr(), "T_TESTPARENT.CODE", "TP",
                                                                   SQLNullableLong(1));
        std::strcpy(theSecondE->Record().Code, theSecondCode.CStr());
        EXPECT_STREQ(theFirstE->Record().Code, theSecondE->Record().Code) << "neither saw the other's code";
        ASSERT_TRUE(theScope.Commit());
    }
    // Posted only after the first commit. Oracle makes an insert wait while another transaction
    // holds the same key uncommitted, and in a single thread that wait would never end.
    EXPECT_FALSE(theSecondE->Post(0)) << "the unique key refuses the second row";
    EXPECT_EQ(theSecondE->GetErrObj()->GetNumber(), BRBaseObj::MSG_DUPLICATE_KEY) << ErrorText(*theSecondE.GetPtr());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM T_TESTPARENT WHERE CODE = 'TP000001'"), "1\n");
    theOtherP->Rollback();
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold no blanks.
struct RoundingCase {
    int itsMode;
    double itsQty;
    double itsExpected;
    const char* itsName;
};

// GoogleTest finds this function by the type's namespace and uses it in its output. At the default
// precision of six digits 2.9999995 would print as 3.
void PrintTo(const RoundingCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << std::setprecision(10) << "mode " << prmCase.itsMode << ", " << prmCase.itsQty << " gives " << prmCase.itsExpected;
}

// WithParamInterface adds only GetParam to the fixture; TestWithParam would bring in a second
// testing::Test base.
class RoundQtyTest : public SystemParameterTest, public ::testing::WithParamInterface<RoundingCase> {};

TEST_P(RoundQtyTest, RoundsAsTheParameterSays)
{
    SetParameter(ROUNDING, GetParam().itsMode);
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundQty(MCDouble(GetParam().itsQty))), GetParam().itsExpected);
}

// ROUND_UPPER goes towards plus infinity and ROUND_LOWER towards minus infinity, so -2.3 gives -2
// and -3. A quantity very close to a whole number counts as that number first: 2.9999995 rounded
// down gives 3, not 2, and 2.0000004 rounded up gives 2, not 3.
INSTANTIATE_TEST_SUITE_P(
    Modes, RoundQtyTest,
    ::testing::Values(RoundingCase{NO_ROUND, 2.3, 2.3, "NoneKeeps"}, RoundingCase{ROUND_UPPER, 2.3, 3.0, "Up"},
                      RoundingCase{ROUND_NEAREST, 2.3, 2.0, "NearestDown"},
                      RoundingCase{ROUND_LOWER, 2.3, 2.0, "Down"},
                      RoundingCase{ROUND_UPPER, 2.5, 3.0, "HalfUp"},
                      RoundingCase{ROUND_NEAREST, 2.5, 3.0, "HalfNearest"},
                      RoundingCase{ROUND_LOWER, 2.5, 2.0, "HalfDown"},
                      RoundingCase{ROUND_LOWER, 2.9999995, 3.0, "JustBelowWholeDown"},
                      RoundingCase{ROUND_UPPER, 2.0000004, 2.0, "JustAboveWholeUp"},
                      RoundingCase{ROUND_UPPER, -2.3, -2.0, "NegativeUp"},
                      RoundingCase{ROUND_LOWER, -2.3, -3.0, "NegativeDown"},
                      RoundingCase{ROUND_LOWER, -2.0000004, -2.0, "NegativeJustBelowWholeDown"},
                      RoundingCase{ROUND_UPPER, -2.9999995, -3.0, "NegativeJustAboveWholeUp"},
                      RoundingCase{ROUND_UPPER, 0.0000004, 0.0, "BelowToleranceIsZero"}),
    [](const ::testing::TestParamInfo<RoundingCase>& prmInfo) { return std::string(prmInfo.param.itsName); });

// Only spaces count as blank, a tab does not. The provisional code must match exactly: one
// trailing blank or a longer marker is an ordinary code.
TEST(SharedRulesTest, BlankAndProvisionalCodes)
{
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank("   "));
    EXPECT_FALSE(IsBlank("\t"));
    EXPECT_FALSE(IsBlank(" A "));
    EXPECT_TRUE(IsAutoCodeTmp("__AUTO_CODE_TMP__"));
    EXPECT_FALSE(IsAutoCodeTmp("__AUTO_CODE_TMP__ "));
    EXPECT_FALSE(IsAutoCodeTmp("__POH_AUTO_CODE_TMP__"));
}

// The arguments are start and end of the first range, then of the second. Both ends belong to
// their range, so 10 to 20 meets 20 to 30 but not 21 to 30.
TEST(SharedRulesTest, DateRangesOverlap)
{
    EXPECT_TRUE(DatesOverlap(10, 20, 15, 30));
    EXPECT_TRUE(DatesOverlap(10, 20, 20, 30)) << "a shared end point overlaps";
    EXPECT_FALSE(DatesOverlap(10, 20, 21, 30));
    EXPECT_FALSE(DatesOverlap(10, 20, 1, 9));
    EXPECT_TRUE(DatesOverlap(10, 0, 50, 60)) << "an open first range reaches every later one";
    EXPECT_FALSE(DatesOverlap(10, 0, 1, 0)) << "an open second range counts as ending at 0";
}

TEST_F(SessionObjectTest, TypeDescriptionsAreReadInTheLibrarysLanguage)
{
    // Both rows share type number 77 and differ in language, so the description shows which
    // language was picked. Number 78 has no row and gives an empty text.
    Rows("INSERT INTO M_LABELTYPE (LABELTYPEID, TYPENUMBER, TYPELANGUAGE, TYPENAME, TYPEDESCRIPTION) "
         "VALUES (990001, 77, 'ENU', 'T', 'seventy-seven'), (990002, 77, 'FRA', 'T', 'soixante-dix-sept')");
    EXPECT_STREQ(GetTypeDescription("M_LABELTYPE", 77).CStr(), "seventy-seven");
    EXPECT_STREQ(GetTypeDescription("M_LABELTYPE", 78).CStr(), "");
    Rows("DELETE FROM M_LABELTYPE WHERE LABELTYPEID IN (990001, 990002)");
}

TEST_F(SessionObjectTest, APictureIsDeletedByItsID)
{
    // The check below reads the whole table, so it must be empty before these two rows go in.
    Rows("INSERT INTO M_PICTURE (PICTUREID) VALUES (41), (42)");
    DeletePicture(SQLNullableLong(41));
    Session()->Commit();
    EXPECT_EQ(Rows("SELECT PICTUREID FROM M_PICTURE"), "42\n");
    Rows("DELETE FROM M_PICTURE");
}

} // namespace
