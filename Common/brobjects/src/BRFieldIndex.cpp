/*
 * Maps field names to row numbers with a chained hash table. Names are held as pointers and not
 * copied, so they must outlive their nodes or be dropped by Clear first. Order lists the rows as
 * the buckets hold them, which makes the hash, the initial size and the growth rule part of the
 * visible result.
 */
#include "BRFieldIndex.h"

#include <cstring>

namespace {
constexpr double MAX_LOAD_FACTOR = 0.75;

std::size_t ThresholdOf(std::size_t prmBuckets)
{
    // Rounds down: 11 buckets give 8, so the ninth name triggers growth.
    return static_cast<std::size_t>(static_cast<double>(prmBuckets) * MAX_LOAD_FACTOR);
}
} // namespace

BRFieldIndex::BRFieldIndex() : itsBuckets(INITIAL_BUCKETS), itsThreshold(ThresholdOf(INITIAL_BUCKETS)) {}

std::uint32_t BRFieldIndex::Hash(const char* prmNameP)
{
    // Each character counts as a signed byte, 15 times at even and 9 times at
    // odd positions; the sum wraps in 32 bits.
    std::uint32_t theSum = 0;
    for (std::size_t thePos = 0; prmNameP[thePos] != '\0'; ++thePos) {
        const auto theChar = static_cast<std::int32_t>(static_cast<signed char>(prmNameP[thePos]));
        // "AB" gives 65 * 15 + 66 * 9 = 1569.
        theSum += static_cast<std::uint32_t>(theChar * (thePos % 2 == 0 ? 15 : 9));
    }
    return theSum;
}

std::size_t BRFieldIndex::BucketOf(const char* prmNameP) const
{
    return (Hash(prmNameP) & 0x7FFFFFFFu) % itsBuckets.size();
}

std::optional<std::size_t> BRFieldIndex::Find(const char* prmNameP) const
{
    for (const Node* theNodeP = itsBuckets[BucketOf(prmNameP)].get(); theNodeP != nullptr;
         theNodeP = theNodeP->itsNextP.get()) {
        if (std::strcmp(theNodeP->itsNameP, prmNameP) == 0)
            return theNodeP->itsRow;
    }
    return std::nullopt;
}

bool BRFieldIndex::Insert(const char* prmNameP, std::size_t prmRow)
{
    // A duplicate name leaves the first row in place.
    if (Find(prmNameP))
        return false;
    std::unique_ptr<Node>& theHeadP = itsBuckets[BucketOf(prmNameP)];
    // The old chain moves into the new node before the head is replaced, so the newest name comes
    // first in its bucket.
    theHeadP = std::make_unique<Node>(Node{prmNameP, prmRow, std::move(theHeadP)});
    if (++itsCount > itsThreshold)
        Grow();
    return true;
}

void BRFieldIndex::Grow()
{
    std::vector<std::unique_ptr<Node>> theOldBuckets = std::move(itsBuckets);
    // The new buckets must be in place before the loop, since BucketOf divides by their number. 11
    // buckets become 23, with a threshold of 17.
    itsBuckets = std::vector<std::unique_ptr<Node>>(2 * theOldBuckets.size() + 1);
    itsThreshold = ThresholdOf(itsBuckets.size());
    for (std::unique_ptr<Node>& theChainP : theOldBuckets) {
        while (theChainP != nullptr) {
            std::unique_ptr<Node> theNodeP = std::move(theChainP);
            // The chain advances before the node's link is overwritten below; otherwise the
            // remaining nodes would be lost.
            theChainP = std::move(theNodeP->itsNextP);
            std::unique_ptr<Node>& theHeadP = itsBuckets[BucketOf(theNodeP->itsNameP)];
            theNodeP->itsNextP = std::move(theHeadP);
            theHeadP = std::move(theNodeP);
        }
    }
}

std::vector<std::size_t> BRFieldIndex::Order() const
{
    std::vector<std::size_t> theRows;
    theRows.reserve(itsCount);
    for (const std::unique_ptr<Node>& theChainP : itsBuckets) {
        for (const Node* theNodeP = theChainP.get(); theNodeP != nullptr; theNodeP = theNodeP->itsNextP.get())
            theRows.push_back(theNodeP->itsRow);
    }
    return theRows;
}

void BRFieldIndex::Clear()
{
    // Going back to the initial size lets the same insertions produce the same order again.
    itsBuckets = std::vector<std::unique_ptr<Node>>(INITIAL_BUCKETS);
    itsCount = 0;
    itsThreshold = ThresholdOf(INITIAL_BUCKETS);
}
