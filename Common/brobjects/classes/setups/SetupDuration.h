// The time a change from one setup to another takes (M_SETUPDURATION), on one
// resource or, with no resource, on every resource. A generic table object
// without an ID of its own: the setup that the change starts from writes the
// rows of its list, and so does a resource for its own.
#ifndef SETUPDURATION_H
#define SETUPDURATION_H

#include "BRKeylessObject.h"

#include <cstdint>

class SetupDuration : public BRKeylessObject<SetupDuration> {
public:
    static constexpr char OBJECT_NAME[] = "SetupDuration";
    static constexpr const char* TABLE_NAME = "M_SETUPDURATION";
    static constexpr int OBJECT_TYPE_ID = 92;

    static const BRColumns<SetupDuration> COLUMNS;

    const SQLNullableLong& GetSetupFromID() const { return itsSetupFromID; }
    void SetSetupFromID(const SQLNullableLong& prmID) { itsSetupFromID = prmID; }
    const SQLNullableLong& GetSetupToID() const { return itsSetupToID; }
    void SetSetupToID(const SQLNullableLong& prmID) { itsSetupToID = prmID; }
    const SQLNullableLong& GetResourceID() const { return itsResourceID; }
    void SetResourceID(const SQLNullableLong& prmID) { itsResourceID = prmID; }
    std::int32_t GetDuration() const { return itsDuration; }
    void SetDuration(std::int32_t prmDuration) { itsDuration = prmDuration; }

private:
    SQLNullableLong itsSetupFromID{INV_ID};
    SQLNullableLong itsSetupToID{INV_ID};
    SQLNullableLong itsResourceID{INV_ID};
    std::int32_t itsDuration = 0;
};

#endif
