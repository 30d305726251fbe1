// One field of one object: where its value lives (a member of the object or
// of its record, the memo, or the vector manager), its class's descriptor and
// its flags. The entries of an object live in its field map, side by side.
#ifndef BRFIELDENTRY_H
#define BRFIELDENTRY_H

#include "BRField.h"

#include <cstdint>

class BRFieldEntry {
public:
    static constexpr std::uint32_t READ_ONLY = 0x2;
    static constexpr std::uint32_t WRITE_ONLY = 0x4;
    static constexpr std::uint32_t IDENTITY = 0x8;
    static constexpr std::uint32_t VALUE_LIST = 0x10;
    static constexpr std::uint32_t PARENT_REFERENCE = 0x20;
    static constexpr std::uint32_t HIDDEN = 0x40;
    static constexpr std::uint32_t DURATION = 0x80;
    static constexpr std::uint32_t FOREIGN_KEY = 0x100;
    static constexpr std::uint32_t MANDATORY = 0x200;

    // A boolean field always has a value list.
    BRFieldEntry(void* prmValueP, const BRField* prmFieldP, std::uint32_t prmFlags);
    BRFieldEntry(const BRFieldEntry&) = delete;
    BRFieldEntry& operator=(const BRFieldEntry&) = delete;
    // For the map's storage of its entries.
    BRFieldEntry(BRFieldEntry&&) = default;
    BRFieldEntry& operator=(BRFieldEntry&&) = default;

    const char* GetName() const { return itsFieldP->GetName(); }

    void* GetLocalValueBufP() const { return itsValueP; }
    const BRField& GetField() const { return *itsFieldP; }
    int GetType() const { return itsFieldP->GetType(); }
    int GetBufLen() const { return itsFieldP->GetBufLen(); }
    const BRObjectType& GetFkObjectType() const { return itsFieldP->GetFkObjectType(); }

    std::uint32_t GetFlags() const { return itsFlags; }
    bool HasFlag(std::uint32_t prmFlag) const { return (itsFlags & prmFlag) != 0; }
    void AddFlags(std::uint32_t prmFlags) { itsFlags |= prmFlags; }

protected:
    // For an entry that takes another entry's value into storage of its own.
    void Rebind(void* prmValueP, const BRField* prmFieldP, std::uint32_t prmFlags);

private:
    void* itsValueP;
    const BRField* itsFieldP;
    std::uint32_t itsFlags;
};

#endif
