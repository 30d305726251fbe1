#include "BRFieldMap.h"

#include <cstring>

namespace {
constexpr double MAX_LOAD_FACTOR = 0.75;

std::size_t ThresholdOf(std::size_t prmBuckets)
{
    return static_cast<std::size_t>(static_cast<double>(prmBuckets) * MAX_LOAD_FACTOR);
}
} // namespace

BRFieldMap::BRFieldMap() : itsBuckets(INITIAL_BUCKETS), itsThreshold(ThresholdOf(INITIAL_BUCKETS)) {}

std::uint32_t BRFieldMap::Hash(const char* prmNameP)
{
    // Each character counts as a signed byte, 15 times at even and 9 times at
    // odd positions; the sum wraps in 32 bits.
    std::uint32_t theSum = 0;
    for (std::size_t thePos = 0; prmNameP[thePos] != '\0'; ++thePos) {
        const auto theChar = static_cast<std::int32_t>(static_cast<signed char>(prmNameP[thePos]));
        theSum += static_cast<std::uint32_t>(theChar * (thePos % 2 == 0 ? 15 : 9));
    }
    return theSum;
}

std::size_t BRFieldMap::BucketOf(const char* prmNameP) const
{
    return (Hash(prmNameP) & 0x7FFFFFFFu) % itsBuckets.size();
}

BRFieldEntry* BRFieldMap::Find(const char* prmNameP) const
{
    for (const Node* theNodeP = itsBuckets[BucketOf(prmNameP)].get(); theNodeP != nullptr;
         theNodeP = theNodeP->itsNextP.get()) {
        if (std::strcmp(theNodeP->itsEntryP->GetName(), prmNameP) == 0)
            return theNodeP->itsEntryP.get();
    }
    return nullptr;
}

BRFieldEntry* BRFieldMap::Insert(std::unique_ptr<BRFieldEntry> prmEntryP)
{
    if (Find(prmEntryP->GetName()) != nullptr)
        return nullptr;
    std::unique_ptr<Node>& theHeadP = itsBuckets[BucketOf(prmEntryP->GetName())];
    auto theNodeP = std::make_unique<Node>(Node{std::move(prmEntryP), std::move(theHeadP)});
    theHeadP = std::move(theNodeP);
    BRFieldEntry* theEntryP = theHeadP->itsEntryP.get();
    if (++itsCount > itsThreshold)
        Grow();
    return theEntryP;
}

void BRFieldMap::Grow()
{
    std::vector<std::unique_ptr<Node>> theOldBuckets = std::move(itsBuckets);
    itsBuckets = std::vector<std::unique_ptr<Node>>(2 * theOldBuckets.size() + 1);
    itsThreshold = ThresholdOf(itsBuckets.size());
    for (std::unique_ptr<Node>& theChainP : theOldBuckets) {
        while (theChainP != nullptr) {
            std::unique_ptr<Node> theNodeP = std::move(theChainP);
            theChainP = std::move(theNodeP->itsNextP);
            std::unique_ptr<Node>& theHeadP = itsBuckets[BucketOf(theNodeP->itsEntryP->GetName())];
            theNodeP->itsNextP = std::move(theHeadP);
            theHeadP = std::move(theNodeP);
        }
    }
}

BRFieldMap::const_iterator BRFieldMap::begin() const
{
    const_iterator theIterator(this, 0, itsBuckets.empty() ? nullptr : itsBuckets[0].get());
    theIterator.SkipEmptyBuckets();
    return theIterator;
}

BRFieldMap::const_iterator::const_iterator(const BRFieldMap* prmMapP, std::size_t prmBucket, const Node* prmNodeP)
    : itsMapP(prmMapP), itsBucket(prmBucket), itsNodeP(prmNodeP)
{
}

void BRFieldMap::const_iterator::SkipEmptyBuckets()
{
    while (itsNodeP == nullptr && ++itsBucket < itsMapP->itsBuckets.size())
        itsNodeP = itsMapP->itsBuckets[itsBucket].get();
}

BRFieldMap::const_iterator& BRFieldMap::const_iterator::operator++()
{
    itsNodeP = itsNodeP->itsNextP.get();
    SkipEmptyBuckets();
    return *this;
}
