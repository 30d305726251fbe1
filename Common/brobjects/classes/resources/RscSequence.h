// A resource's membership of a resource model (M_RSCSEQUENCE) with its place
// in the model's ordered list of resources, from 1. A generic table object
// without an ID of its own.
#ifndef RSCSEQUENCE_H
#define RSCSEQUENCE_H

#include "BRKeylessObject.h"
#include "SQLNullableLong.h"

#include <cstdint>

class RscSequence : public BRKeylessObject<RscSequence> {
public:
    static constexpr char OBJECT_NAME[] = "RscSequence";
    static constexpr const char* TABLE_NAME = "M_RSCSEQUENCE";
    static constexpr int OBJECT_TYPE_ID = 80;

    static const BRColumns<RscSequence> COLUMNS;

    const SQLNullableLong& GetResourceID() const { return itsResourceID; }
    const SQLNullableLong& GetRscModelID() const { return itsRscModelID; }
    std::int32_t GetSequenceNumber() const { return itsSequenceNumber; }
    void SetResourceID(const SQLNullableLong& prmID) { itsResourceID = prmID; }
    void SetRscModelID(const SQLNullableLong& prmID) { itsRscModelID = prmID; }
    void SetSequenceNumber(std::int32_t prmNumber) { itsSequenceNumber = prmNumber; }

private:
    SQLNullableLong itsResourceID{INV_ID};
    SQLNullableLong itsRscModelID{INV_ID};
    std::int32_t itsSequenceNumber = 0;
};

#endif
