// Growable arrays of the older C layer: elements copied in by value, room
// added a chunk of elements at a time.
#include "MCOREclib.h"

#include <cstring>

namespace {

constexpr int theDefaultChunk = 10;
constexpr int theLargestChunk = 1000000;

} // namespace

// Must run before the first mcchkadd. It drops the element pointer without freeing it, so an array
// in use goes through mcchkfre.
void mcchkini(MCChunkArray* prmArrayP, int prmChunk)
{
    if (prmChunk < 0 || prmChunk > theLargestChunk)
        mcerrdev("CHUNK:%d", prmChunk);
    prmArrayP->itsChunk = prmChunk == 0 ? theDefaultChunk : prmChunk;
    prmArrayP->itsCount = 0;
    prmArrayP->itsCursor = 0;
    prmArrayP->itsCapacity = 0;
    prmArrayP->itsElementsP = nullptr;
}

void mcchkfre(MCChunkArray* prmArrayP)
{
    mcmemfre(prmArrayP->itsElementsP);
    // Keeps the chunk size, so the array can be filled again at once.
    mcchkini(prmArrayP, prmArrayP->itsChunk);
}

void mcchkadd(MCChunkArray* prmArrayP, const void* prmElementP, std::size_t prmSize)
{
    if (prmArrayP->itsChunk <= 0)
        mcerrfat("CHKNUL");
    if (prmArrayP->itsCount == prmArrayP->itsCapacity) {
        // With a chunk of 10, the 11th element raises the capacity from 10 to 20. The block may
        // move, so element pointers do not outlast an add.
        const int capacity = prmArrayP->itsCapacity + prmArrayP->itsChunk;
        const std::size_t bytes = static_cast<std::size_t>(capacity) * prmSize;
        prmArrayP->itsElementsP = prmArrayP->itsElementsP == nullptr ? mcmemmlc(nullptr, bytes)
                                                                     : mcmemrlc(prmArrayP->itsElementsP, bytes);
        prmArrayP->itsCapacity = capacity;
    }
    // The position is computed from prmSize, so each add to an array must pass the same size.
    std::memcpy(static_cast<char*>(prmArrayP->itsElementsP) + prmArrayP->itsCount * prmSize, prmElementP, prmSize);
    ++prmArrayP->itsCount;
}
