// A pool of fixed-size blocks carved from chunks of heap memory. Free blocks
// are linked through their first word, so a block is handed out and taken
// back in constant time; a chunk is allocated only when the pool runs dry.
#ifndef MCOREFACTORY_H
#define MCOREFACTORY_H

#include <cstddef>

class MCOREfactory {
public:
    static constexpr std::size_t kBlockAlignment = alignof(std::max_align_t);

    // The value rounded up to a multiple.
    static constexpr std::size_t RoundUp(std::size_t prmValue, std::size_t prmMultiple)
    {
        return (prmValue + prmMultiple - 1) / prmMultiple * prmMultiple;
    }

    // Each block lies so that the address prmAlignedOffset bytes into it is
    // aligned for any type: a block's stride in its chunk is its size rounded
    // up to that alignment, while the counts and chunk sizes follow the size.
    MCOREfactory(std::size_t prmBlockSize, std::size_t prmBlocksPerChunk, bool prmGrow,
                 std::size_t prmAlignedOffset = 0);
    ~MCOREfactory();
    MCOREfactory(const MCOREfactory&) = delete;
    MCOREfactory& operator=(const MCOREfactory&) = delete;

    void* Allocate();
    // A null block is ignored.
    void Free(void* prmBlockP);
    void ReleaseChunks();

    std::size_t BlockSize() const { return itsBlockSize; }
    std::size_t BlocksPerChunk() const { return itsBlocksPerChunk; }
    bool Grows() const { return itsGrow; }
    std::size_t TotalBlocks() const { return itsTotalBlocks; }
    std::size_t FreeBlocks() const { return itsFreeBlocks; }
    std::size_t InUse() const { return itsTotalBlocks - itsFreeBlocks; }
    std::size_t PeakInUse() const { return itsPeakInUse; }
    std::size_t ChunkCount() const;

private:
    struct Chunk {
        Chunk* itsNextP;
        void* itsMemoryP;
        std::size_t itsBytes;
    };
    void AddChunk();
    void PushFree(void* prmBlockP);

    std::size_t itsBlockSize;
    std::size_t itsStride;
    std::size_t itsLead;
    std::size_t itsBlocksPerChunk;
    std::size_t itsMaxBlocksPerChunk;
    bool itsGrow;
    std::size_t itsTotalBlocks = 0;
    std::size_t itsFreeBlocks = 0;
    std::size_t itsPeakInUse = 0;
    Chunk* itsChunksP = nullptr;
    // Linked through the blocks' first bytes, which need not be pointer-aligned.
    void* itsFreeListP = nullptr;
};

#endif
