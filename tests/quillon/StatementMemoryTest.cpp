/*
 * Checks that an ImportStatement takes its memory from a pool and gives it back once its envelope
 * lets go, and skips itself where the environment switches the pools off.
 */
#include "ImportStatement.h"
#include "MCOREpool.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(StatementMemoryTest, StatementsComeFromTheToolsPoolsAndGoBackToThem)
{
    if (std::getenv("MC_NO_MEMPOOL") != nullptr || std::getenv("MC_NO_FACTORY") != nullptr)
        GTEST_SKIP() << "the pools are switched off in this environment";
    StatementEnvelope statement(new ImportStatement);
    const int blockClass = PooledBlockClass(statement.GetPtr());
    ASSERT_LT(blockClass, kPooledHeapClass);
    const MCOREfactory* poolP = PooledPool(blockClass);
    ASSERT_NE(poolP, nullptr);
    const auto inUseBefore = poolP->InUse();
    // Assigning an empty envelope drops the only reference to the statement, which frees its
    // block.
    statement = StatementEnvelope();
    EXPECT_EQ(poolP->InUse(), inUseBefore - 1);
}
