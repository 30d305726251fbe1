// An MO's alternative step group (M_ALTMOSTEPGROUP): the MO's copy of one
// alternative block group of its process. AltMOSType 2 fixes the MO's choice
// of route in the group: the steps of its other routes have nothing left to
// process. A generic table object with an ID of its own.
#ifndef BRALTMOSTEPGROUP_H
#define BRALTMOSTEPGROUP_H

#include "BRTypedObject.h"
#include "SQLNullableLong.h"

#include <cstdint>

class BRAltMOStepGroup : public BRTypedObject<BRAltMOStepGroup> {
public:
    static constexpr char OBJECT_NAME[] = "AltMOStepGroup";
    static constexpr const char* TABLE_NAME = "M_ALTMOSTEPGROUP";
    static constexpr int OBJECT_TYPE_ID = 7;
    // AltMOSType: the route chosen can no longer change.
    static constexpr std::int32_t ROUTE_FIXED = 2;

    static const BRColumns<BRAltMOStepGroup> COLUMNS;

    // Clients and imports may give the ID.
    BRAltMOStepGroup() { SetMaySetReadOnly(true); }

    const SQLNullableLong& GetID() const override { return itsAltMOStepGroupID; }
    bool IsIDBased() const override { return true; }

    const SQLNullableLong& GetAltBlockGroupID() const { return itsAltBlockGroupID; }
    const SQLNullableLong& GetMOID() const { return itsMOID; }
    // The MO's copy of the process's block group.
    void SetGroupOf(const SQLNullableLong& prmMOID, const SQLNullableLong& prmAltBlockGroupID);
    std::int32_t GetAltMOSType() const { return itsAltMOSType; }
    // Sets the type; fixing the route of a stored group takes what is left
    // to process off the alternative steps of its inactive routes, which are
    // posted. The group itself is written by the caller.
    void SetAltMOSType(std::int32_t prmType);

private:
    void ClearInactiveRoutes();

    SQLNullableLong itsAltMOStepGroupID{INV_ID};
    SQLNullableLong itsAltBlockGroupID{INV_ID};
    SQLNullableLong itsMOID{INV_ID};
    std::int32_t itsAltMOSType = 0;
};

#endif
