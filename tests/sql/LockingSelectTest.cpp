// A row locked by one session makes a locking select on another fail at once,
// and the failure reads as a lock time-out.
#include "SQLException.h"
#include "SQLSelectStatement.h"
#include "SQLTransaction.h"
#include "StatementTestTable.h"

#include <gtest/gtest.h>

namespace {

// The fixture keeps two sessions on one database: the connection the base class supplies and
// itsOtherP, whose selects meet the locks the first one takes.
class LockingSelectTest : public StatementTest {
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        if (!Database().IsPostgreSQL())
            GTEST_SKIP() << "SQLite writes no row lock: a writer takes the whole database";
        Database().RunClient("INSERT INTO T_STMT (ID, NUM) VALUES (1, 10), (2, 20);");
        itsOtherP = Database().Connect(false);
    }

    void TearDown() override
    {
        // TearDown also runs after a skip in SetUp, when the second connection was never made,
        // hence the test for null. The roll-back ends the row locks that session still holds.
        if (itsOtherP)
            itsOtherP->Rollback();
        StatementTest::TearDown();
    }

    // Reads row prmID on the connection, locking it when prmForUpdate is set.
    static std::int32_t ReadNumber(DatabaseConnection& prmConnection, int prmID, bool prmForUpdate)
    {
        SQLSelectStatement theSelect(&prmConnection);
        std::int32_t theNumber = 0;
        const std::int32_t theNone = -1;
        theSelect.AddTable("T_STMT");
        theSelect.BindInt("NUM", &theNumber, &theNone);
        theSelect.GetWhereText() += MCFormatString("ID = %d", prmID);
        if (prmForUpdate)
            theSelect.SetForUpdate();
        theSelect.Execute();
        theSelect.Fetch();
        return theNumber;
    }

    // True only for an SQLException that reports a lock time-out. A select of row 1 that succeeds
    // gives false, and so does one that fails for another reason.
    static bool FailsWithLockTimeout(DatabaseConnection& prmConnection, bool prmForUpdate)
    {
        try {
            ReadNumber(prmConnection, 1, prmForUpdate);
        } catch (const SQLException& prmError) {
            return prmError.IsLockTimeout();
        }
        return false;
    }

    std::unique_ptr<DatabaseConnection> itsOtherP;
};

TEST_F(LockingSelectTest, ALockedRowRefusesALockingSelectOfAnotherSession)
{
    ASSERT_EQ(ReadNumber(*itsConnectionP, 1, true), 10);
    EXPECT_TRUE(FailsWithLockTimeout(*itsOtherP, true));
    // No roll-back comes after the refused select, so this read also shows that the connection
    // stays usable after a refusal.
    EXPECT_EQ(ReadNumber(*itsOtherP, 1, false), 10) << "a plain select does not wait";
    EXPECT_EQ(ReadNumber(*itsOtherP, 2, true), 20) << "only the row read is locked";
    itsConnectionP->Commit();
    EXPECT_EQ(ReadNumber(*itsOtherP, 1, true), 10) << "the commit releases the lock";
}

TEST_F(LockingSelectTest, ATransactionThatLocksRowsMakesEverySelectLock)
{
    {
        SQLTransaction theTransaction(itsConnectionP.get());
        theTransaction.SetLockRows(true);
        // The select itself asks for no lock here, so the refusal that the other session meets can
        // only come from SetLockRows.
        ASSERT_EQ(ReadNumber(*itsConnectionP, 1, false), 10);
        EXPECT_TRUE(FailsWithLockTimeout(*itsOtherP, true));
        theTransaction.Rollback();
    }
    EXPECT_EQ(ReadNumber(*itsOtherP, 1, true), 10);
}

} // namespace
