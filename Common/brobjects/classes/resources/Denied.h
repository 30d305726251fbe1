// A denied pair of resources (M_DENIED): a machine and an employee or a tool
// that may not work together. A generic table object without an ID of its
// own, read, checked and written by the resource as an allowed pair is.
#ifndef DENIED_H
#define DENIED_H

#include "BRTypedObject.h"
#include "SQLNullableLong.h"

#include <cstdint>

class Denied : public BRTypedObject<Denied> {
public:
    static constexpr char OBJECT_NAME[] = "Denied";
    static constexpr const char* TABLE_NAME = "M_DENIED";
    static constexpr int OBJECT_TYPE_ID = 28;

    const SQLNullableLong& GetID() const override;
    static const BRColumns<Denied> COLUMNS;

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
