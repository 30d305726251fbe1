// The field map of one object: its class's field table, which every object of
// the class shares, and where this object's values are, one entry a row of
// the table. Found and listed by the table's names and order.
#ifndef BRFIELDMAP_H
#define BRFIELDMAP_H

#include "BRFieldEntry.h"
#include "BRFieldTable.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

class BRFieldMap {
public:
    // The table's order of the fields.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = BRFieldEntry*;
        using difference_type = std::ptrdiff_t;
        using pointer = BRFieldEntry* const*;
        using reference = BRFieldEntry*;

        const_iterator() = default;
        BRFieldEntry* operator*() const { return itsMapP->EntryAt(*itsRowP); }
        const_iterator& operator++()
        {
            ++itsRowP;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator theOld = *this;
            ++*this;
            return theOld;
        }
        bool operator==(const const_iterator& prmOther) const { return itsRowP == prmOther.itsRowP; }

    private:
        friend class BRFieldMap;
        const_iterator(const BRFieldMap* prmMapP, const std::size_t* prmRowP) : itsMapP(prmMapP), itsRowP(prmRowP) {}

        const BRFieldMap* itsMapP = nullptr;
        const std::size_t* itsRowP = nullptr;
    };

    BRFieldMap() = default;
    BRFieldMap(const BRFieldMap&) = delete;
    BRFieldMap& operator=(const BRFieldMap&) = delete;

    // Forgets the entries and takes the class's table, whose rows the
    // entries then added follow one for one.
    void Start(const BRFieldTable& prmTable);
    BRFieldEntry& Add(void* prmValueP, const BRField* prmFieldP, std::uint32_t prmFlags);
    // Exact byte comparison of the names.
    BRFieldEntry* Find(const char* prmNameP) const;

    // The fields with a name of their own.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    const_iterator begin() const;
    const_iterator end() const;

private:
    BRFieldEntry* EntryAt(std::size_t prmRow) const;

    const BRFieldTable* itsTableP = nullptr;
    // Mutable through the map as the entries were when each had its own node.
    mutable std::vector<BRFieldEntry> itsEntries;
};

#endif
