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
    static constexpr int MSG_ROUTE_GONE = 230013;
    static constexpr int MSG_GROUP_MISSING = 230017;
    static constexpr int MSG_BLOCK_ROUTE_MISSING = 232005;
    static constexpr int MSG_ACTIVE_NOT_FLAG = 237001;

    static const BRColumns<BRAltMOStepRoute> COLUMNS;

    // Clients and imports may give the ID.
    BRAltMOStepRoute() { SetMaySetReadOnly(true); }

    const SQLNullableLong& GetID() const override { return itsAltMOStepRouteID; }
    bool IsIDBased() const override { return true; }

    // A stored route still has its row; the group and the block route it
    // names exist; ActiveRoute is 0 or 1. A refusal is the route's error.
    bool Validate() override;

    const SQLNullableLong& GetAltMOStepGroupID() const { return itsAltMOStepGroupID; }
    const SQLNullableLong& GetAltBlockRouteID() const { return itsAltBlockRouteID; }
    const SQLNullableLong& GetOldAltMOStepRouteID() const { return itsOldAltMOStepRouteID; }
    bool IsActiveRoute() const { return itsActiveRoute != 0; }
    void SetAltMOStepGroupID(const SQLNullableLong& prmID) { itsAltMOStepGroupID = prmID; }
    void SetAltBlockRouteID(const SQLNullableLong& prmID) { itsAltBlockRouteID = prmID; }
    void SetOldAltMOStepRouteID(const SQLNullableLong& prmID) { itsOldAltMOStepRouteID = prmID; }
    // 0 or 1; any other value is kept for the validation to refuse.
    void SetActiveRoute(std::int32_t prmActive) { itsActiveRoute = prmActive; }

private:
    void ValidateRoute();

    SQLNullableLong itsAltMOStepRouteID{INV_ID};
    SQLNullableLong itsAltMOStepGroupID{INV_ID};
    SQLNullableLong itsAltBlockRouteID{INV_ID};
    std::int32_t itsActiveRoute = 0;
    SQLNullableLong itsOldAltMOStepRouteID{INV_ID};
};

#endif
