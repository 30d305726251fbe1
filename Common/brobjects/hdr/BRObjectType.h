// The handle of a registered object type: the address of the name text that
// the type's class registered. Two objects are of one type exactly when their
// handles are equal; the null handle is no type.
#ifndef BROBJECTTYPE_H
#define BROBJECTTYPE_H

#include <compare>

class BRObjectType {
public:
    constexpr BRObjectType() = default;
    constexpr explicit BRObjectType(const char* prmRegisteredNameP) : itsNameP(prmRegisteredNameP) {}

    constexpr bool IsNull() const { return itsNameP == nullptr; }
    // The name text as the class registered it; null for the null handle.
    constexpr const char* GetRegisteredNameP() const { return itsNameP; }

    // Ordered by address, so that maps can be keyed by type.
    auto operator<=>(const BRObjectType&) const = default;

private:
    const char* itsNameP = nullptr;
};

#endif
