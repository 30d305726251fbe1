// Whether a value about to be stored in a field differs from the value the
// field holds: the change flags of BOM lines and operation rows, and the
// quantity or unit a client gives, compare before the framework stores. IDs,
// dates and integers compare as they are, doubles exactly, a boolean by the
// byte the framework stores.
#ifndef FIELDVALUECHANGE_H
#define FIELDVALUECHANGE_H

#include "BRField.h"
#include "BRFieldEntry.h"
#include "SQLNullableLong.h"

#include <cstdint>
#include <cstring>
#include <ctime>

namespace FieldValueChange {

template <class V>
bool Differs(const void* prmCurrentP, const void* prmNewP)
{
    V theCurrent{};
    V theNew{};
    std::memcpy(&theCurrent, prmCurrentP, sizeof(V));
    std::memcpy(&theNew, prmNewP, sizeof(V));
    return !(theCurrent == theNew);
}

// False for a field of another kind (a text, a vector).
inline bool Differs(const BRFieldEntry& prmEntry, const void* prmNewP)
{
    const void* theCurrentP = prmEntry.GetLocalValueBufP();
    switch (prmEntry.GetType()) {
    case BRField::BR_ID:
        return !(*static_cast<const SQLNullableLong*>(theCurrentP) == *static_cast<const SQLNullableLong*>(prmNewP));
    case BRField::BR_DOUBLE:
    case BRField::BR_QTY:
        return Differs<double>(theCurrentP, prmNewP);
    case BRField::BR_DATETIME:
        return Differs<std::time_t>(theCurrentP, prmNewP);
    case BRField::BR_BOOL:
        return Differs<unsigned char>(theCurrentP, prmNewP);
    case BRField::BR_INT:
    case BRField::BR_LONG:
    case BRField::BR_ULONG:
    case BRField::BR_DATE:
        return Differs<std::int32_t>(theCurrentP, prmNewP);
    default:
        return false;
    }
}

} // namespace FieldValueChange

#endif
