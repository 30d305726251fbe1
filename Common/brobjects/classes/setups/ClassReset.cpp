#include "ClassReset.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theClassResetRegistrar = BRObjectTypeRegistrar::Of<ClassReset>();
} // namespace

const BRColumns<ClassReset> ClassReset::COLUMNS = {
    {"AffectedByID", &ClassReset::itsAffectedByID, "AFFECTEDBYID", MANDATORY | References("SetupClass")},
    {"AffectsID", &ClassReset::itsAffectsID, "AFFECTSID", MANDATORY | References("SetupClass")},
};
