#include "ClassReset.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theRegistrar = BRObjectTypeRegistrar::Of<ClassReset>();

const SQLNullableLong theNoID{INV_ID};
} // namespace

const SQLNullableLong& ClassReset::GetID() const
{
    return theNoID;
}

const BRColumns<ClassReset> ClassReset::COLUMNS = {
    {"AffectedByID", &ClassReset::itsAffectedByID, "AFFECTEDBYID", MANDATORY | References("SetupClass")},
    {"AffectsID", &ClassReset::itsAffectsID, "AFFECTSID", MANDATORY | References("SetupClass")},
};
