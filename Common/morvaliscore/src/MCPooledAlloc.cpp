/*
 * Serves small requests from a pool per size class and larger ones from malloc. The first
 * allocation chooses between pools and plain heap from the environment. Except in plain heap mode,
 * a header before the payload records the class, and PooledFree reads it to find where the block
 * belongs. At exit the pools are destroyed once no block is in use, and later requests go to
 * malloc.
 */
#include "MCOREpool.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr std::size_t kHeaderBytes = sizeof(std::uint32_t);
// A heap block keeps its header just before bytes aligned for any type.
constexpr std::size_t kHeapLead = MCOREfactory::kBlockAlignment;
constexpr std::size_t kSmallLimit = 128;
constexpr std::size_t kLargeLimit = 8192;
constexpr int kSmallClasses = 31;
constexpr std::size_t kChunkRequestBytes = 131072;

// Classes 0 to 30 have blocks of 8, 12 and so on to 128 bytes; from class 31 they run 192, 256 and
// on to 8192.
constexpr std::size_t ClassBlockSize(int prmClass)
{
    return prmClass < kSmallClasses ? 8 + 4 * static_cast<std::size_t>(prmClass)
                                    : 192 + 64 * static_cast<std::size_t>(prmClass - kSmallClasses);
}

// The need includes the header: a request of 20 bytes needs 24 and gets class 4, while a need of
// 130 rounds up to 192 and gets class 31.
constexpr int ClassOfNeed(std::size_t prmNeeded)
{
    if (prmNeeded <= 7)
        return 0;
    if (prmNeeded <= kSmallLimit)
        return static_cast<int>((MCOREfactory::RoundUp(prmNeeded, 4) - 8) / 4);
    if (prmNeeded <= kLargeLimit)
        return 30 + static_cast<int>((MCOREfactory::RoundUp(prmNeeded, 64) - 128) / 64);
    return kPooledHeapClass;
}

static_assert(ClassBlockSize(kPooledClassCount - 1) == kLargeLimit);
static_assert(ClassOfNeed(kLargeLimit) == kPooledClassCount - 1);

using Pools = std::array<std::unique_ptr<MCOREfactory>, kPooledClassCount>;

// Heap blocks carry no header, so Heap must never change to or from another mode once blocks
// exist.
enum class Mode { Unchosen, Heap, Pools, TornDown };

struct AllocatorState {
    Mode itsMode = Mode::Unchosen;
    bool itsExiting = false;
    std::unique_ptr<Pools> itsPoolsP;
};

// Blocks may be released by destructors of static objects after the exit
// step, so the state is never destroyed.
AllocatorState& State()
{
    static AllocatorState* const theStateP = new AllocatorState;
    return *theStateP;
}

void WriteHeader(void* prmPayloadP, int prmClass)
{
    const auto value = static_cast<std::uint32_t>(prmClass);
    std::memcpy(static_cast<char*>(prmPayloadP) - kHeaderBytes, &value, kHeaderBytes);
}

void* HeapAllocWithHeader(std::size_t prmSize)
{
    // Without this test the added lead could wrap and give a block that is too small.
    if (prmSize > SIZE_MAX - kHeapLead)
        return nullptr;
    void* blockP = std::malloc(kHeapLead + prmSize);
    if (blockP == nullptr)
        return nullptr;
    void* payloadP = static_cast<char*>(blockP) + kHeapLead;
    WriteHeader(payloadP, kPooledHeapClass);
    return payloadP;
}

void TearDownWhenIdle(AllocatorState& prmState)
{
    // Live blocks lie in the pools' chunks, so one block in use postpones the teardown; PooledFree
    // then tries again after each pooled block it returns.
    for (const auto& poolP : *prmState.itsPoolsP)
        if (poolP->InUse() != 0)
            return;
    prmState.itsPoolsP.reset();
    prmState.itsMode = Mode::TornDown;
}

void ExitStep()
{
    AllocatorState& state = State();
    state.itsExiting = true;
    if (state.itsMode == Mode::Pools)
        TearDownWhenIdle(state);
}

void SetUpPools(AllocatorState& prmState)
{
    std::atexit(&ExitStep);
    prmState.itsPoolsP = std::make_unique<Pools>();
    for (int index = 0; index < kPooledClassCount; ++index) {
        // The request is twice what the factory allows per chunk, so each pool starts at its cap:
        // 16384 blocks of 8 bytes become 8192. The header offset makes the payload aligned, not
        // the block start.
        const std::size_t blockSize = ClassBlockSize(index);
        (*prmState.itsPoolsP)[index] =
            std::make_unique<MCOREfactory>(blockSize, kChunkRequestBytes / blockSize, true, kHeaderBytes);
    }
    prmState.itsMode = Mode::Pools;
}

bool SwitchedOn(const char* prmNameP)
{
    // Setting the variable to any value switches the pools off.
    return std::getenv(prmNameP) == nullptr;
}

void ChooseMode(AllocatorState& prmState)
{
    if (SwitchedOn("MC_NO_MEMPOOL") && SwitchedOn("MC_NO_FACTORY"))
        SetUpPools(prmState);
    else
        prmState.itsMode = Mode::Heap;
}

void* AllocateBlock(AllocatorState& prmState, std::size_t prmSize)
{
    switch (prmState.itsMode) {
    case Mode::Heap:
        return std::malloc(prmSize);
    case Mode::TornDown:
        // The header is still written, since PooledFree reads it in this mode.
        return HeapAllocWithHeader(prmSize);
    default:
        break;
    }
    // The size is tested before the header is added, so the sum cannot wrap. A request of 8190
    // passes the test but needs 8194, and so goes to the heap.
    const int poolClass = prmSize > kLargeLimit ? kPooledHeapClass : ClassOfNeed(prmSize + kHeaderBytes);
    if (poolClass == kPooledHeapClass)
        return HeapAllocWithHeader(prmSize);
    void* blockP = (*prmState.itsPoolsP)[poolClass]->Allocate();
    if (blockP == nullptr)
        return nullptr;
    void* payloadP = static_cast<char*>(blockP) + kHeaderBytes;
    WriteHeader(payloadP, poolClass);
    return payloadP;
}

} // namespace

void* PooledAlloc(std::size_t prmSize)
{
    if (prmSize == 0)
        return nullptr;
    AllocatorState& state = State();
    if (state.itsMode == Mode::Unchosen)
        ChooseMode(state);
    void* blockP = AllocateBlock(state, prmSize);
    if (blockP == nullptr) {
        // The handler runs once and the allocation is not retried, so a handler that returns
        // leaves the caller with null.
        if (const std::new_handler handlerP = std::get_new_handler())
            handlerP();
    }
    return blockP;
}

void PooledFree(void* prmBlockP)
{
    if (prmBlockP == nullptr)
        return;
    AllocatorState& state = State();
    // Must come before the header is read, because blocks of this mode have none.
    if (state.itsMode == Mode::Heap) {
        std::free(prmBlockP);
        return;
    }
    const int poolClass = PooledBlockClass(prmBlockP);
    char* startP = static_cast<char*>(prmBlockP) - kHeaderBytes;
    // Needs no pool, so it also works after the teardown.
    if (poolClass == kPooledHeapClass) {
        std::free(static_cast<char*>(prmBlockP) - kHeapLead);
        return;
    }
    (*state.itsPoolsP)[poolClass]->Free(startP);
    if (state.itsExiting)
        TearDownWhenIdle(state);
}

int PooledBlockClass(const void* prmBlockP)
{
    // Valid only for a non-null block that carries a header, so not in Heap mode.
    std::uint32_t value = 0;
    std::memcpy(&value, static_cast<const char*>(prmBlockP) - kHeaderBytes, kHeaderBytes);
    return static_cast<int>(value);
}

const MCOREfactory* PooledPool(int prmClass)
{
    const AllocatorState& state = State();
    if (state.itsMode != Mode::Pools || prmClass < 0 || prmClass >= kPooledClassCount)
        return nullptr;
    return (*state.itsPoolsP)[prmClass].get();
}
