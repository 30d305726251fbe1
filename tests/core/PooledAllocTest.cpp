/*
 * Checks the pooled allocator at two levels: the free functions PooledAlloc and PooledFree, which
 * route a request to a size class, and MCOREfactory, the block pool behind a class. Table-driven
 * cases pin the class limits and chunk sizes, while plain tests follow chunks as blocks are taken
 * and given back. The pools behind the free functions are shared by the whole process and read
 * their switches once, so tests that depend on a first allocation do their work in
 * RunInFreshProcess and compare the text it returns. Tests that build their own MCOREfactory need
 * no such isolation.
 */
#include "FreshProcess.h"
#include "MCOREfactory.h"
#include "MCOREpool.h"
#include "TestLogFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The offset lets a test ask about the address behind a header instead of the block's own start. A
// null pointer with offset 0 counts as aligned, so check for null separately.
bool IsAligned(const void* prmP, std::size_t prmOffset = 0)
{
    return (reinterpret_cast<std::uintptr_t>(prmP) + prmOffset) % MCOREfactory::kBlockAlignment == 0;
}

struct SizeClassCase {
    std::size_t itsRequest;
    int itsClass;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failing case is shown as raw bytes.
void PrintTo(const SizeClassCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsRequest << " bytes";
}

class PooledSizeClassTest : public ::testing::TestWithParam<SizeClassCase> {};

// The whole request fits and is aligned whichever class serves it; the header
// in front names the class.
TEST_P(PooledSizeClassTest, RequestTakesItsClass)
{
    const SizeClassCase& sizeCase = GetParam();
    void* blockP = PooledAlloc(sizeCase.itsRequest);
    // Has to be an ASSERT: the lines below write through the pointer, and a null one would crash
    // the whole test program.
    ASSERT_NE(blockP, nullptr);
    EXPECT_EQ(PooledBlockClass(blockP), sizeCase.itsClass);
    EXPECT_TRUE(IsAligned(blockP));
    // Writes the full request, so a class whose blocks are too small would be overrun here.
    std::memset(blockP, 0xA5, sizeCase.itsRequest);
    PooledFree(blockP);
}

// Each pair sits on either side of a class limit. A block holds the request plus 4 bytes: 4 + 4 =
// 8 is class 0, and 5 needs the next size, 12. Classes step by 4 bytes up to 128 (124 + 4, class
// 30), then by 64: 188 + 4 = 192 is class 31 and 8188 + 4 = 8192 is class 156, the last. From 8189
// on the heap serves the request.
INSTANTIATE_TEST_SUITE_P(Classes, PooledSizeClassTest,
                         ::testing::Values(SizeClassCase{1, 0}, SizeClassCase{4, 0}, SizeClassCase{5, 1},
                                           SizeClassCase{8, 1}, SizeClassCase{9, 2}, SizeClassCase{124, 30}, SizeClassCase{125, 31},
                                           SizeClassCase{188, 31}, SizeClassCase{189, 32},
                                           SizeClassCase{8124, 155}, SizeClassCase{8125, 156},
                                           SizeClassCase{8188, 156}, SizeClassCase{8189, kPooledHeapClass},
                                           SizeClassCase{100000, kPooledHeapClass}),
                         [](const auto& prmInfo) { return "Bytes" + std::to_string(prmInfo.param.itsRequest); });

TEST(PooledAllocTest, ZeroBytesGiveNullAndNullIsFreedQuietly)
{
    EXPECT_EQ(PooledAlloc(0), nullptr);
    PooledFree(nullptr);
}

// Two live blocks of one class are distinct and keep their contents apart.
TEST(PooledAllocTest, LiveBlocksDoNotOverlap)
{
    // With 4 bytes added, 20 bytes take a 24-byte block, and 64 KB holds 2730 of those, so 3000
    // live blocks cannot all come from one such chunk.
    std::vector<char*> blocks;
    for (int index = 0; index < 3000; ++index) {
        blocks.push_back(static_cast<char*>(PooledAlloc(20)));
        // The remainder modulo 251 gives neighbouring blocks different fill bytes, so a write that
        // spills into the next block shows up below.
        std::memset(blocks.back(), index % 251, 20);
    }
    for (int index = 0; index < 3000; ++index) {
        // First and last byte are compared, the two an overlapping neighbour would hit. The cast
        // matches what memset stored, since fill values above 127 turn negative where char is
        // signed.
        EXPECT_EQ(blocks[index][0], static_cast<char>(index % 251)) << index;
        EXPECT_EQ(blocks[index][19], static_cast<char>(index % 251)) << index;
    }
    for (char* blockP : blocks)
        PooledFree(blockP);
}

// The first block of a class makes a chunk of 64 KB worth of blocks.
TEST(PooledAllocDeathTest, FirstChunkHoldsSixtyFourKilobytesOfBlocks)
{
    // The counts hold only for a pool nobody has used yet; blocks taken by other tests in this
    // process could already have added chunks.
    const std::string result = RunInFreshProcess(CurrentTestLogFolder(), [] {
        std::string text;
        // The requests land in blocks of 8, 64 and 8192 bytes, three different classes, so each
        // pass meets an untouched pool.
        for (const std::size_t request : {std::size_t{1}, std::size_t{60}, std::size_t{8188}}) {
            void* blockP = PooledAlloc(request);
            const MCOREfactory* poolP = PooledPool(PooledBlockClass(blockP));
            text += std::to_string(poolP->BlockSize()) + ":" + std::to_string(poolP->TotalBlocks()) + ":" +
                    std::to_string(poolP->ChunkCount()) + " ";
            PooledFree(blockP);
        }
        return text;
    });
    // Block size, total blocks and chunk count per request. Each product is 65536: 8 * 8192, 64 *
    // 1024 and 8192 * 8.
    EXPECT_EQ(result, "8:8192:1 64:1024:1 8192:8:1 ");
}

struct SwitchCase {
    const char* itsVariableP;  // null: neither is set
    bool itsPooled;
};

// Streaming a null char pointer is undefined, so the case without a variable gets a text of its
// own.
void PrintTo(const SwitchCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << (prmCase.itsVariableP != nullptr ? prmCase.itsVariableP : "no switch");
}

// GoogleTest runs suites whose names end in DeathTest ahead of the others, so keep the ending when
// renaming.
class PooledSwitchDeathTest : public ::testing::TestWithParam<SwitchCase> {};

// The switches are read at the first allocation and never again: setting one
// later changes nothing.
TEST_P(PooledSwitchDeathTest, SwitchChosenAtFirstAllocationHolds)
{
    const SwitchCase& switchCase = GetParam();
    const std::string result = RunInFreshProcess(CurrentTestLogFolder(), [&] {
        // Must come before the first PooledAlloc in this process, since that call fixes the
        // choice.
        if (switchCase.itsVariableP != nullptr)
            setenv(switchCase.itsVariableP, "1", 1);
        void* firstP = PooledAlloc(16);
        const bool firstPooled = PooledPool(0) != nullptr;
        // Tries to switch pooling off after the choice was made; the second allocation must behave
        // like the first.
        setenv("MC_NO_MEMPOOL", "1", 1);
        void* secondP = PooledAlloc(16);
        // 16 bytes plus 4 make a 20-byte block, class (20 - 8) / 4 = 3. The null check comes
        // first, so the class is asked for only when pools exist.
        const bool secondPooled = PooledPool(0) != nullptr && PooledBlockClass(secondP) == 3;
        PooledFree(firstP);
        PooledFree(secondP);
        return std::string(firstPooled ? "pooled" : "heap") + "/" + (secondPooled ? "pooled" : "heap");
    });
    EXPECT_EQ(result, switchCase.itsPooled ? "pooled/pooled" : "heap/heap");
}

INSTANTIATE_TEST_SUITE_P(Switches, PooledSwitchDeathTest,
                         ::testing::Values(SwitchCase{nullptr, true}, SwitchCase{"MC_NO_MEMPOOL", false},
                                           SwitchCase{"MC_NO_FACTORY", false}),
                         [](const auto& prmInfo) {
                             // Building a std::string from null is undefined, hence the test. The
                             // result becomes part of the test name, which may hold only letters,
                             // digits and underscores.
                             return std::string(prmInfo.param.itsVariableP != nullptr ? prmInfo.param.itsVariableP
                                                                                      : "Neither");
                         });

// A growing pool doubles its chunks up to 64 KB and then keeps that size.
TEST(BlockPoolTest, GrowingChunksDoubleUpToTheLimit)
{
    // 16 blocks of 64 bytes make a first chunk of 1 KB.
    MCOREfactory pool(64, 16, true);
    std::vector<void*> blocks;
    std::vector<std::size_t> totals;
    while (totals.size() < 8) {
        blocks.push_back(pool.Allocate());
        // A changed total means that the allocation just made added a chunk.
        if (totals.empty() || totals.back() != pool.TotalBlocks())
            totals.push_back(pool.TotalBlocks());
    }
    // The chunks hold 16, 32, 64, 128, 256, 512, 1024 and again 1024 blocks; 1024 * 64 bytes is
    // the 64 KB limit.
    EXPECT_EQ(totals, (std::vector<std::size_t>{16, 48, 112, 240, 496, 1008, 2032, 3056}));
    EXPECT_FALSE(pool.Grows());
    for (void* blockP : blocks)
        pool.Free(blockP);
}

struct ChunkLimitCase {
    std::size_t itsBlockSize;
    std::size_t itsAsked;
    std::size_t itsBlocksPerChunk;
    std::size_t itsRoundedSize;
};

void PrintTo(const ChunkLimitCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsBlockSize << " bytes, " << prmCase.itsAsked << " asked";
}

class BlockPoolLimitTest : public ::testing::TestWithParam<ChunkLimitCase> {};

// A chunk has to hold between 1 KB and 64 KB, whatever block count was asked for.
TEST_P(BlockPoolLimitTest, ChunkSizeStaysWithinOneAndSixtyFourKilobytes)
{
    const ChunkLimitCase& limitCase = GetParam();
    MCOREfactory pool(limitCase.itsBlockSize, limitCase.itsAsked, false);
    EXPECT_EQ(pool.BlockSize(), limitCase.itsRoundedSize);
    EXPECT_EQ(pool.BlocksPerChunk(), limitCase.itsBlocksPerChunk);
}

// Asking for 10 blocks of 8 bytes is raised to 1024 / 8 = 128, and 100000 is cut to 65536 / 8 =
// 8192. Size 10 is rounded up to 12, and 200 * 12 = 2400 bytes lies within the limits, so the
// count stays.
INSTANTIATE_TEST_SUITE_P(Limits, BlockPoolLimitTest,
                         ::testing::Values(ChunkLimitCase{8, 10, 128, 8}, ChunkLimitCase{8, 100000, 8192, 8},
                                           ChunkLimitCase{10, 200, 200, 12}, ChunkLimitCase{8192, 1, 1, 8192},
                                           ChunkLimitCase{8192, 100, 8, 8192}),
                         [](const auto& prmInfo) {
                             return "Size" + std::to_string(prmInfo.param.itsBlockSize) + "Asked" +
                                    std::to_string(prmInfo.param.itsAsked);
                         });

// Chunks go back only once the pool is wholly free after a peak above one chunk.
TEST(BlockPoolTest, ChunksReleasedWhenFreeAfterPeakAboveOneChunk)
{
    // 32 blocks of 32 bytes are exactly 1 KB, so one chunk holds 32 blocks and the 33rd allocation
    // below needs a second.
    MCOREfactory pool(32, 32, false);
    void* loneP = pool.Allocate();
    pool.Free(loneP);
    // The pool is wholly free here too, but its peak never passed one chunk, so the chunk is kept.
    EXPECT_EQ(pool.TotalBlocks(), 32u);

    std::vector<void*> blocks;
    for (int index = 0; index < 33; ++index)
        blocks.push_back(pool.Allocate());
    EXPECT_EQ(pool.ChunkCount(), 2u);
    // Frees all but the last block; one block in use is enough to keep both chunks.
    for (std::size_t index = 0; index + 1 < blocks.size(); ++index)
        pool.Free(blocks[index]);
    EXPECT_EQ(pool.TotalBlocks(), 64u);
    pool.Free(blocks.back());
    EXPECT_EQ(pool.TotalBlocks(), 0u);
    EXPECT_EQ(pool.ChunkCount(), 0u);
    // The peak outlives the release of the chunks.
    EXPECT_EQ(pool.PeakInUse(), 33u);
}

// Blocks lie so that the bytes after a header of the given size are aligned,
// and a freed block is handed out again with its first word cleared.
TEST(BlockPoolTest, BlocksAlignedAtTheirOffsetAndReused)
{
    MCOREfactory pool(12, 64, false, 4);
    void* firstP = pool.Allocate();
    void* secondP = pool.Allocate();
    EXPECT_TRUE(IsAligned(firstP, 4));
    EXPECT_TRUE(IsAligned(secondP, 4));
    // Fills the block with non-zero bytes so that the cleared first word can be told from leftover
    // content.
    std::memset(secondP, 0xFF, 12);
    pool.Free(secondP);
    void* againP = pool.Allocate();
    // The block freed last is handed out before those the chunk has not used yet.
    EXPECT_EQ(againP, secondP);
    // Starts non-null so that the null found afterwards must come from the block. memcpy reads the
    // word without requiring the block to be aligned for a pointer.
    void* firstWord = reinterpret_cast<void*>(1);
    std::memcpy(&firstWord, againP, sizeof firstWord);
    EXPECT_EQ(firstWord, nullptr);
    pool.Free(firstP);
    pool.Free(againP);
}

} // namespace
