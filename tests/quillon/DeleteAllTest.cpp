// DELETE_ALL in chunks: the batch transaction it finds is committed first,
// every chunk is committed, a new batch transaction follows; an object that
// cannot be deleted fails the statement and nothing else is left.
#include "ImportSettings.h"
#include "ImportTransactions.h"
#include "StatementExecutionSupport.h"
#include "orvane.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

const char* const kCommit = "Committing transaction...OK.\n";

// The log of the last statement: from the line where it begins.
std::string LastStatementLog(const std::string& prmLog)
{
    // The log grows over the whole test, so the search runs from the end to skip earlier
    // statements. A log without such a line makes substr throw, which fails the test.
    return prmLog.substr(prmLog.rfind("0   : Creating a new <UOM>"));
}

class DeleteAllTest : public StatementExecutionTest {
protected:
    void SetUp() override
    {
        StatementExecutionTest::SetUp();
        Define("UnitDef=UOM:Code,UOMSystemID,Multiplier\n");
        InsertUnits();
        std::string values;
        // Makes the units T01 to T60 with the ids 800101 to 800160, so a unit's number can be read
        // from its id. With 25 to a chunk they fall into chunks of 25, 25 and 10.
        for (int index = 1; index <= 60; ++index) {
            char row[64];
            std::snprintf(row, sizeof row, "%s(%d, 800001, 'T%02d', 1)", index > 1 ? ", " : "", 800100 + index, index);
            values += row;
        }
        Rows("INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES " + values);
        ImportSettings::Get().itsBatchSize = 25;
    }

    std::string UnitCount() { return Rows("SELECT COUNT(*) FROM M_UOM WHERE CODE LIKE 'T%'"); }
};

TEST_F(DeleteAllTest, CommitsTheOpenBatchEveryChunkAndTheEndThenOpensANewBatch)
{
    ImportTransactions& transactions = ImportTransactions::Get();
    transactions.Begin(itsSession, BR_TRANSACTION_CLIENT);
    ASSERT_EQ(transactions.Stack().size(), 1U);
    // Kept to show later that the transaction on the stack is another one and not the old one left
    // open.
    const int batch = transactions.Stack().back();
    // Work of the batch before the DELETE_ALL is committed with it.
    ASSERT_EQ(ExecuteLine("INSERT(UnitDef): BEFORE, 800001, 1"), "") << ErrorFileText();

    ASSERT_EQ(ExecuteLine("DELETE_ALL(UOM, 'T%')"), "");
    EXPECT_EQ(UnitCount(), "0\n");
    // BEFORE was inserted in the batch and does not match T%, so its presence shows that the batch
    // was committed and not rolled back.
    EXPECT_EQ(Rows("SELECT CODE FROM M_UOM ORDER BY CODE"), "BEFORE\nBOX\nPC\n");
    // The open batch, the chunks ending at the 25th and 50th deletion, the last chunk.
    EXPECT_EQ(LastStatementLog(LogText()), "0   : Creating a new <UOM>... OK\n0   : Deleting ALL objects UOM where"
                                           " CODE LIKE 'T%' " + std::string(kCommit) + kCommit + kCommit + kCommit +
                                               "OK\n");
    ASSERT_EQ(transactions.Stack().size(), 1U);
    EXPECT_NE(transactions.Stack().back(), batch) << "a new batch transaction";
    EXPECT_EQ(BREndTransaction(batch, 1), 1) << "the first batch transaction is ended";
}

TEST_F(DeleteAllTest, WithoutAnOpenTransactionItCommitsItsChunksAndLeavesNone)
{
    ImportSettings::Get().itsBatchSize = 0;  // /NOBATCH: chunks of 25
    // The pattern stands here without quotes and in the test above with them; both reach the log
    // as CODE LIKE 'T%'.
    ASSERT_EQ(ExecuteLine("DELETE_ALL(UOM, T%)"), "");
    EXPECT_EQ(UnitCount(), "0\n");
    // One commit fewer than in the test above, since there is no open batch to commit first: only
    // the three chunks.
    EXPECT_EQ(LastStatementLog(LogText()), "0   : Creating a new <UOM>... OK\n0   : Deleting ALL objects UOM where"
                                           " CODE LIKE 'T%' " + std::string(kCommit) + kCommit + kCommit + "OK\n");
    EXPECT_TRUE(ImportTransactions::Get().Stack().empty());
}

TEST_F(DeleteAllTest, AnObjectThatCannotBeDeletedFailsTheStatementAndTheRestIsDeleted)
{
    // The item uses unit 800130, which is T30, so exactly one of the 60 deletions is refused, in
    // the middle of the second chunk.
    Rows("INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (810001, 800130, 'USES-T30')");
    ImportTransactions::Get().Begin(itsSession, BR_TRANSACTION_CLIENT);
    const std::string failure = ExecuteLine("DELETE_ALL(UOM, T%)");
    EXPECT_NE(failure.find("The unit of measure is the unit of an item and cannot be deleted."), std::string::npos)
        << failure;
    EXPECT_NE(failure.find("(1 objects could not be deleted)"), std::string::npos) << failure;
    EXPECT_EQ(Rows("SELECT CODE FROM M_UOM WHERE CODE LIKE 'T%'"), "T30\n");
    EXPECT_EQ(ImportTransactions::Get().Stack().size(), 1U) << "the run goes on in a batch transaction";
    EXPECT_NE(LogText().find("ERROR. See Error File.\n"), std::string::npos);
}

TEST_F(DeleteAllTest, APatternIsOneLiteralWhateverItHolds)
{
    // Doubled quotes are SQL's way to write one, so the stored code is Q' OR 'A'<'B.
    Rows("INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800201, 800001, 'Q'' OR ''A''<''B', 1)");
    // If the quote in the pattern ended the literal, the condition would go on with OR 'a'<'b',
    // which is true for each row, and the 60 units would be gone. The lower-case pattern also has
    // to find the upper-case code.
    ASSERT_EQ(ExecuteLine("DELETE_ALL(UOM, \"q' OR 'a'<'b\")"), "");
    EXPECT_EQ(UnitCount(), "60\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_UOM WHERE UOMID = 800201"), "0\n");
    // The same check with a pattern that would become CODE LIKE 'X' OR CODE LIKE '%' if its quote
    // took effect.
    ASSERT_EQ(ExecuteLine("DELETE_ALL(UOM, \"X' OR CODE LIKE '%\")"), "");
    EXPECT_EQ(UnitCount(), "60\n");
}

TEST_F(DeleteAllTest, AConditionTheLibraryCannotReadFailsInsteadOfDeletingNothing)
{
    // No unit has a code of 60 T's, so the count stays 60 either way; only the message tells a
    // refused condition from one that matched nothing.
    const std::string failure = ExecuteLine("DELETE_ALL(UOM, " + std::string(60, 'T') + ")");
    EXPECT_NE(failure, "");
    EXPECT_EQ(UnitCount(), "60\n");
}

} // namespace
