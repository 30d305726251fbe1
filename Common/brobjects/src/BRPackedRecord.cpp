/*
 * Compresses a record by replacing its runs of zero bytes with counts, and restores it. Pack
 * splits the bytes into pieces, each a zero count, a byte count and the bytes themselves, and
 * Unpack replays the pieces in the same order. Counts have variable length, so PutCount and
 * TakeCount must agree on their encoding.
 */
#include "BRPackedRecord.h"

#include "MCOREdebug.h"

#include <cstdint>
#include <cstring>

namespace {
// A zero run shorter than this stays among the bytes: its two counts would cost more.
constexpr std::size_t MIN_ZERO_RUN = 4;

// Writes seven bits per byte, lowest first, with the high bit set on all but the last: 300 becomes
// 0xAC 0x02.
void PutCount(std::vector<unsigned char>& prmOut, std::size_t prmCount)
{
    while (prmCount >= 0x80) {
        prmOut.push_back(static_cast<unsigned char>(prmCount | 0x80));
        prmCount >>= 7;
    }
    prmOut.push_back(static_cast<unsigned char>(prmCount));
}

// Moves the caller's pointer past the count, leaving it at whatever follows. 0xAC 0x02 gives 44 +
// (2 << 7) = 300.
std::size_t TakeCount(const unsigned char*& prmInP)
{
    std::size_t theCount = 0;
    for (int theShift = 0;; theShift += 7) {
        const unsigned char theByte = *prmInP++;
        theCount |= static_cast<std::size_t>(theByte & 0x7F) << theShift;
        if ((theByte & 0x80) == 0)
            return theCount;
    }
}

std::size_t ZeroRun(const unsigned char* prmBytesP, std::size_t prmFrom, std::size_t prmSize)
{
    std::size_t theEnd = prmFrom;
    // A word at a time through the long empty texts, which are most of a record.
    std::uint64_t theWord = 0;
    while (theEnd + sizeof theWord <= prmSize) {
        // Copied out because the position need not be aligned for a 64-bit read.
        std::memcpy(&theWord, prmBytesP + theEnd, sizeof theWord);
        if (theWord != 0)
            break;
        theEnd += sizeof theWord;
    }
    // Finishes the run inside the word that stopped the loop above, or in a tail too short for a
    // word, so at most seven steps remain.
    while (theEnd < prmSize && prmBytesP[theEnd] == 0)
        ++theEnd;
    return theEnd - prmFrom;
}
} // namespace

// Pieces of two counts, zeros then bytes, followed by those bytes.
void BRPackedRecord::Pack(const void* prmBytesP, std::size_t prmSize)
{
    const auto* theBytesP = static_cast<const unsigned char*>(prmBytesP);
    // Reused, so that a record costs one allocation of its packed size.
    static thread_local std::vector<unsigned char> thePieces;
    thePieces.clear();
    std::size_t thePos = 0;
    while (thePos < prmSize) {
        const std::size_t theZeros = ZeroRun(theBytesP, thePos, prmSize);
        std::size_t theEnd = thePos + theZeros;
        while (theEnd < prmSize) {
            const std::size_t theRun = ZeroRun(theBytesP, theEnd, prmSize);
            // A run reaching the end of the record closes the piece however short it is. Five
            // zeros, A, B, two zeros, C and one zero pack as 5, 5, A B 0 0 C and then 1, 0: nine
            // bytes for eleven.
            if (theRun >= MIN_ZERO_RUN || theEnd + theRun == prmSize)
                break;
            theEnd += theRun == 0 ? 1 : theRun;
        }
        const std::size_t theLiteral = theEnd - thePos - theZeros;
        PutCount(thePieces, theZeros);
        PutCount(thePieces, theLiteral);
        thePieces.insert(thePieces.end(), theBytesP + thePos + theZeros, theBytesP + theEnd);
        thePos = theEnd;
    }
    itsPacked.assign(thePieces.begin(), thePieces.end());
    itsSize = prmSize;
}

void BRPackedRecord::Unpack(void* prmBytesP, std::size_t prmSize) const
{
    // The size must be the one given to Pack, because the loop compares the position with it only
    // between pieces, not within one.
    MCASSERT(prmSize == itsSize);
    auto* theOutP = static_cast<unsigned char*>(prmBytesP);
    const unsigned char* theInP = itsPacked.data();
    const unsigned char* const theInEndP = theInP + itsPacked.size();
    std::size_t thePos = 0;
    while (theInP < theInEndP && thePos < prmSize) {
        const std::size_t theZeros = TakeCount(theInP);
        const std::size_t theLiteral = TakeCount(theInP);
        std::memset(theOutP + thePos, 0, theZeros);
        std::memcpy(theOutP + thePos + theZeros, theInP, theLiteral);
        theInP += theLiteral;
        thePos += theZeros + theLiteral;
    }
}

void BRPackedRecord::Clear()
{
    // Assigning a new vector gives the memory back, where clear() would keep the capacity.
    itsPacked = std::vector<unsigned char>();
    itsSize = 0;
}
