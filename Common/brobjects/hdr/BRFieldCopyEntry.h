// A field entry that holds a copy of another entry's value, so that it stays
// usable after the object it came from is gone: the result of a look-up of a
// field behind a foreign key.
#ifndef BRFIELDCOPYENTRY_H
#define BRFIELDCOPYENTRY_H

#include "BRFieldEntry.h"

#include <cstddef>
#include <vector>

class BRFieldCopyEntry : public BRFieldEntry {
public:
    BRFieldCopyEntry();
    // Takes the source's descriptor, flags (and prmExtraFlags) and value.
    void CopyFrom(const BRFieldEntry& prmSource, std::uint32_t prmExtraFlags);
    // How many bytes an entry's value holds where it is kept; none for a memo or a list.
    static std::size_t ValueSize(const BRFieldEntry& prmEntry);

private:
    std::vector<unsigned char> itsValue;
};

#endif
