/*
 * Hands out blocks of one size, cut from larger chunks taken from malloc. Free blocks form a list
 * whose links lie in the blocks themselves, so Allocate and Free work at its head. An empty list
 * makes Allocate add a chunk, and chunks go back to the heap only together.
 */
#include "MCOREfactory.h"

#include "MCOREdebug.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kMinChunkBytes = 1024;
constexpr std::size_t kMaxChunkBytes = 65536;

void* NextFree(const void* prmBlockP)
{
    void* nextP = nullptr;
    // Copied bytewise because the lead can leave a block's start unaligned for a pointer.
    std::memcpy(&nextP, prmBlockP, sizeof nextP);
    return nextP;
}

} // namespace

// A block must hold at least the free-list link. The lead shifts every block so that the byte at
// prmAlignedOffset is aligned: with an offset of 4 it is kBlockAlignment - 4.
MCOREfactory::MCOREfactory(std::size_t prmBlockSize, std::size_t prmBlocksPerChunk, bool prmGrow,
                           std::size_t prmAlignedOffset)
    : itsBlockSize(RoundUp(std::max(prmBlockSize, sizeof(void*)), 4)),
      itsStride(RoundUp(itsBlockSize, kBlockAlignment)),
      itsLead((kBlockAlignment - prmAlignedOffset % kBlockAlignment) % kBlockAlignment),
      itsMaxBlocksPerChunk(std::max<std::size_t>(1, kMaxChunkBytes / itsBlockSize)),
      itsGrow(prmGrow)
{
    // For 8-byte blocks the request is held between 128 and 8192 blocks per chunk.
    const std::size_t minBlocks = std::max<std::size_t>(1, kMinChunkBytes / itsBlockSize);
    itsBlocksPerChunk = std::clamp(prmBlocksPerChunk, std::min(minBlocks, itsMaxBlocksPerChunk), itsMaxBlocksPerChunk);
}

MCOREfactory::~MCOREfactory()
{
    ReleaseChunks();
}

std::size_t MCOREfactory::ChunkCount() const
{
    std::size_t count = 0;
    for (const Chunk* chunkP = itsChunksP; chunkP != nullptr; chunkP = chunkP->itsNextP)
        ++count;
    return count;
}

void MCOREfactory::PushFree(void* prmBlockP)
{
    std::memcpy(prmBlockP, &itsFreeListP, sizeof itsFreeListP);
    itsFreeListP = prmBlockP;
}

void MCOREfactory::AddChunk()
{
    // malloc's memory is aligned for any type, so is every block's aligned offset.
    const std::size_t bytes = itsLead + itsBlocksPerChunk * itsStride;
    void* memoryP = std::malloc(bytes);
    auto* chunkP = static_cast<Chunk*>(std::malloc(sizeof(Chunk)));
    if (memoryP == nullptr || chunkP == nullptr) {
        std::free(memoryP);
        std::free(chunkP);
        MCReportAssertion("MCOREfactory", 149, "allocatedP->allocatedP_!= 0", true);
        return;
    }
    *chunkP = Chunk{itsChunksP, memoryP, bytes};
    itsChunksP = chunkP;
    char* firstP = static_cast<char*>(memoryP) + itsLead;
    // Pushed from last to first, so the lowest address is handed out first.
    for (std::size_t index = itsBlocksPerChunk; index-- > 0;)
        PushFree(firstP + index * itsStride);
    itsTotalBlocks += itsBlocksPerChunk;
    itsFreeBlocks += itsBlocksPerChunk;
    if (itsGrow) {
        itsBlocksPerChunk *= 2;
        if (itsBlocksPerChunk >= itsMaxBlocksPerChunk) {
            itsBlocksPerChunk = itsMaxBlocksPerChunk;
            itsGrow = false;
        }
    }
}

void* MCOREfactory::Allocate()
{
    if (itsFreeListP == nullptr)
        AddChunk();
    void* blockP = itsFreeListP;
    if (blockP == nullptr)
        return nullptr;
    itsFreeListP = NextFree(blockP);
    // Only the link is cleared; the rest of the block keeps its old bytes.
    std::memset(blockP, 0, sizeof(void*));
    --itsFreeBlocks;
    itsPeakInUse = std::max(itsPeakInUse, InUse());
    return blockP;
}

void MCOREfactory::Free(void* prmBlockP)
{
    if (prmBlockP == nullptr)
        return;
    PushFree(prmBlockP);
    ++itsFreeBlocks;
    // While chunk sizes still double, all blocks together number fewer than the next chunk would
    // hold, so the chunks are kept. Release starts once growth has stopped and the peak has
    // exceeded one chunk.
    if (itsFreeBlocks == itsTotalBlocks && itsPeakInUse > itsBlocksPerChunk)
        ReleaseChunks();
}

void MCOREfactory::ReleaseChunks()
{
    while (itsChunksP != nullptr) {
        Chunk* nextP = itsChunksP->itsNextP;
        std::free(itsChunksP->itsMemoryP);
        std::free(itsChunksP);
        itsChunksP = nextP;
    }
    // The list points into the freed chunks, so it must be emptied with them.
    itsFreeListP = nullptr;
    itsTotalBlocks = 0;
    itsFreeBlocks = 0;
}
