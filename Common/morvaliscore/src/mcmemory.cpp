// Counted heap allocation of the older C layer: every live block is counted,
// so that blocks left behind at exit can be reported.
#include "MCOREclib.h"

#include <cstdlib>

namespace {

int theAllocationCount = 0;

} // namespace

void* mcmemmlc(void* prmPreviousP, std::size_t prmSize)
{
    if (prmPreviousP != nullptr)
        mcerrdev("!= NULL");
    if (prmSize == 0)
        return nullptr;
    void* blockP = std::malloc(prmSize);
    if (blockP == nullptr)
        mcerrfat("MEM size=<%zu>", prmSize);
    ++theAllocationCount;
    return blockP;
}

void* mcmemrlc(void* prmBlockP, std::size_t prmSize)
{
    if (prmBlockP == nullptr) {
        mcerrdev("== NULL");
        return mcmemmlc(nullptr, prmSize);
    }
    if (prmSize == 0) {
        mcmemfre(prmBlockP);
        return nullptr;
    }
    void* blockP = std::realloc(prmBlockP, prmSize);
    if (blockP == nullptr)
        mcerrfat("MEM realloc size = %zu", prmSize);
    return blockP;
}

void mcmemfre(void* prmBlockP)
{
    if (prmBlockP == nullptr)
        return;
    if (theAllocationCount <= 0)
        mcerrdev("NBALL");
    std::free(prmBlockP);
    --theAllocationCount;
}

int mcmemnbm()
{
    return theAllocationCount;
}
