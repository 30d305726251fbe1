// The field map of one object: a chained hash table of its field entries,
// keyed by the descriptor's (upper-case) field name. Its iteration order is
// the order of field lists and column binds, so the hash, the bucket counts,
// the growth rule and insertion at the head of a chain are fixed: a class
// with the same field names in the same insertion order always yields the
// same order.
#ifndef BRFIELDMAP_H
#define BRFIELDMAP_H

#include "BRFieldEntry.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

class BRFieldMap {
    struct Node {
        std::unique_ptr<BRFieldEntry> itsEntryP;
        std::unique_ptr<Node> itsNextP;
    };

public:
    static constexpr std::size_t INITIAL_BUCKETS = 66;

    // Map order: bucket by bucket from the first, each chain from its head.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = BRFieldEntry*;
        using difference_type = std::ptrdiff_t;
        using pointer = BRFieldEntry* const*;
        using reference = BRFieldEntry*;

        const_iterator() = default;
        BRFieldEntry* operator*() const { return itsNodeP->itsEntryP.get(); }
        const_iterator& operator++();
        const_iterator operator++(int)
        {
            const_iterator theOld = *this;
            ++*this;
            return theOld;
        }
        bool operator==(const const_iterator& prmOther) const { return itsNodeP == prmOther.itsNodeP; }

    private:
        friend class BRFieldMap;
        const_iterator(const BRFieldMap* prmMapP, std::size_t prmBucket, const Node* prmNodeP);
        void SkipEmptyBuckets();

        const BRFieldMap* itsMapP = nullptr;
        std::size_t itsBucket = 0;
        const Node* itsNodeP = nullptr;
    };

    BRFieldMap();
    BRFieldMap(const BRFieldMap&) = delete;
    BRFieldMap& operator=(const BRFieldMap&) = delete;

    // Takes the entry; null (and the entry deleted) when its name is present.
    BRFieldEntry* Insert(std::unique_ptr<BRFieldEntry> prmEntryP);
    // Exact byte comparison of the names.
    BRFieldEntry* Find(const char* prmNameP) const;

    std::size_t size() const { return itsCount; }
    bool empty() const { return itsCount == 0; }
    std::size_t BucketCount() const { return itsBuckets.size(); }
    const_iterator begin() const;
    const_iterator end() const { return const_iterator(); }

    static std::uint32_t Hash(const char* prmNameP);

private:
    std::size_t BucketOf(const char* prmNameP) const;
    void Grow();

    std::vector<std::unique_ptr<Node>> itsBuckets;
    std::size_t itsCount = 0;
    std::size_t itsThreshold;
};

#endif
