// An allowed pair of resources (M_ALLOWED): a machine and an employee or a
// tool that the plant lets work together. A generic table object without an
// ID of its own; the resource lists, checks and writes its pairs. In a
// resource's list InvertRelation marks a pair in which that resource is the
// to side; it is never stored.
#ifndef ALLOWED_H
#define ALLOWED_H

#include "BRTypedObject.h"
#include "SQLNullableLong.h"

#include <cstdint>

class Allowed : public BRTypedObject<Allowed> {
public:
    static constexpr char OBJECT_NAME[] = "Allowed";
    static constexpr const char* TABLE_NAME = "M_ALLOWED";
    static constexpr int OBJECT_TYPE_ID = 2;

    const SQLNullableLong& GetID() const override;
    static const BRColumns<Allowed> COLUMNS;

    const SQLNullableLong& GetToRscID() const { return itsToRscID; }
    const SQLNullableLong& GetFromRscID() const { return itsFromRscID; }
    void SetToRscID(const SQLNullableLong& prmID) { itsToRscID = prmID; }
    void SetFromRscID(const SQLNullableLong& prmID) { itsFromRscID = prmID; }
    bool IsInverted() const { return itsInvertRelation != 0; }
    void SetInverted(bool prmInverted) { itsInvertRelation = prmInverted ? 1 : 0; }

private:
    SQLNullableLong itsToRscID{INV_ID};
    SQLNullableLong itsFromRscID{INV_ID};
    std::int32_t itsInvertRelation = 0;
};

#endif
