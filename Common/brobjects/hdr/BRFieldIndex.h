// The names of one class's fields: a chained hash table from the descriptor's
// (upper-case) field name to its row in the class's field table. Its order is
// the order of field lists and column binds, so the hash, the bucket counts,
// the growth rule and insertion at the head of a chain are fixed: a class
// with the same field names in the same insertion order always yields the
// same order.
#ifndef BRFIELDINDEX_H
#define BRFIELDINDEX_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class BRFieldIndex {
public:
    static constexpr std::size_t INITIAL_BUCKETS = 66;

    BRFieldIndex();
    BRFieldIndex(const BRFieldIndex&) = delete;
    BRFieldIndex& operator=(const BRFieldIndex&) = delete;

    // False (nothing added) when the name is present. The name is not
    // copied: it must outlive the index.
    bool Insert(const char* prmNameP, std::size_t prmRow);
    // Exact byte comparison of the names.
    std::optional<std::size_t> Find(const char* prmNameP) const;
    // The rows, bucket by bucket from the first, each chain from its head.
    std::vector<std::size_t> Order() const;
    void Clear();

    std::size_t size() const { return itsCount; }
    std::size_t BucketCount() const { return itsBuckets.size(); }

    static std::uint32_t Hash(const char* prmNameP);

private:
    struct Node {
        const char* itsNameP;
        std::size_t itsRow;
        std::unique_ptr<Node> itsNextP;
    };

    std::size_t BucketOf(const char* prmNameP) const;
    void Grow();

    std::vector<std::unique_ptr<Node>> itsBuckets;
    std::size_t itsCount = 0;
    std::size_t itsThreshold;
};

#endif
