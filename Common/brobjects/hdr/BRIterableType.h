// What a class gives the typed iterators: its registered type name, whose
// address is the type's handle, and a Create helper that builds a new, empty,
// unsaved object of the class on a session (null: the current one), returned
// as an envelope of the class or of any base of it.
#ifndef BRITERABLETYPE_H
#define BRITERABLETYPE_H

#include "BRAPIObj.h"
#include "BRObjectType.h"

#include <concepts>

template <class T>
concept BRIterableType = std::derived_from<T, BRAPIObj> && requires(DatabaseConnection* prmSessionP) {
    { T::Create(prmSessionP) } -> std::convertible_to<MCEnvelope<BRAPIObj>>;
    { T::OBJECT_NAME } -> std::convertible_to<const char*>;
};

template <BRIterableType T>
BRObjectType BRTypeHandleOf()
{
    return BRObjectType(T::OBJECT_NAME);
}

// A new object of T through its Create helper.
template <BRIterableType T>
MCEnvelope<BRAPIObj> BRCreateObjectOf(DatabaseConnection* prmSessionP)
{
    return MCEnvelope<BRAPIObj>(T::Create(prmSessionP));
}

#endif
