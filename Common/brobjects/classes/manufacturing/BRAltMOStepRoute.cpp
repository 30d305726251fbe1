#include "BRAltMOStepRoute.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theBRAltMOStepRouteRegistrar = BRObjectTypeRegistrar::Of<BRAltMOStepRoute>();
} // namespace

const BRColumns<BRAltMOStepRoute> BRAltMOStepRoute::COLUMNS = {
    {"AltMOStepRouteID", &BRAltMOStepRoute::itsAltMOStepRouteID, "ALTMOSTEPROUTEID", IDENTITY},
    {"AltMOStepGroupID", &BRAltMOStepRoute::itsAltMOStepGroupID, "ALTMOSTEPGROUPID",
     FieldNote("must exist") | References("AltMOStepGroup")},
    {"AltBlockRouteID", &BRAltMOStepRoute::itsAltBlockRouteID, "ALTBLOCKROUTEID", References("AltBlockRoute")},
    {"ActiveRoute", &BRAltMOStepRoute::itsActiveRoute, "ACTIVEROUTE", BOOL},
    {"OldAltMOStepRouteID", &BRAltMOStepRoute::itsOldAltMOStepRouteID, NO_COLUMN},
};
