// A pair of resources in one of the pair tables (allowed or denied): a
// machine and an employee or a tool, without an ID of its own. In a
// resource's list InvertRelation marks a pair in which that resource is the
// to side; it is never stored.
#ifndef BRRESOURCEPAIR_H
#define BRRESOURCEPAIR_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

#include <cstdint>

template <class T>
class BRResourcePair : public BRKeylessObject<T> {
public:
    const SQLNullableLong& GetToRscID() const { return itsToRscID; }
    const SQLNullableLong& GetFromRscID() const { return itsFromRscID; }
    void SetToRscID(const SQLNullableLong& prmID) { itsToRscID = prmID; }
    void SetFromRscID(const SQLNullableLong& prmID) { itsFromRscID = prmID; }
    bool IsInverted() const { return itsInvertRelation != 0; }
    void SetInverted(bool prmInverted) { itsInvertRelation = prmInverted ? 1 : 0; }

protected:
    SQLNullableLong itsToRscID{INV_ID};
    SQLNullableLong itsFromRscID{INV_ID};
    std::int32_t itsInvertRelation = 0;
};

#endif
