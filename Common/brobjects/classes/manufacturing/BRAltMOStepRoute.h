// An MO's alternative step route (M_ALTMOSTEPROUTE): the MO's copy of one
// route of an alternative block group; ActiveRoute marks the route the MO
// runs. OldAltMOStepRouteID, never stored, asks the MO's post to switch from
// that route to this one. A generic table object with an ID of its own.
#ifndef BRALTMOSTEPROUTE_H
#define BRALTMOSTEPROUTE_H

#include "BRTypedObject.h"
#include "SQLNullableLong.h"

#include <cstdint>

class BRAltMOStepRoute : public BRTypedObject<BRAltMOStepRoute> {
public:
    static constexpr char OBJECT_NAME[] = "AltMOStepRoute";
    static constexpr const char* TABLE_NAME = "M_ALTMOSTEPROUTE";
    static constexpr int OBJECT_TYPE_ID = 8;

    static const BRColumns<BRAltMOStepRoute> COLUMNS;

    // Clients and imports may give the ID.
    BRAltMOStepRoute() { SetMaySetReadOnly(true); }

    const SQLNullableLong& GetID() const override { return itsAltMOStepRouteID; }
    bool IsIDBased() const override { return true; }

    const SQLNullableLong& GetAltMOStepGroupID() const { return itsAltMOStepGroupID; }
    bool IsActiveRoute() const { return itsActiveRoute != 0; }

private:
    SQLNullableLong itsAltMOStepRouteID{INV_ID};
    SQLNullableLong itsAltMOStepGroupID{INV_ID};
    SQLNullableLong itsAltBlockRouteID{INV_ID};
    std::int32_t itsActiveRoute = 0;
    SQLNullableLong itsOldAltMOStepRouteID{INV_ID};
};

#endif
