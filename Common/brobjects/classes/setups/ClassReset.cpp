/*
 * Registers ClassReset and binds its two mandatory links to setup classes; both cascade alike, so
 * deleting the class on either side takes the reset with it.
 */
#include "ClassReset.h"

#include "BRObjectTypeRegistrar.h"

namespace {
const auto theClassResetRegistrar = BRObjectTypeRegistrar::Of<ClassReset>();
} // namespace

const BRColumns<ClassReset> ClassReset::COLUMNS = {
    {"AffectedByID", &ClassReset::itsAffectedByID, MANDATORY | References("SetupClass", CASCADE_EXTERNAL.At(4))},
    {"AffectsID", &ClassReset::itsAffectsID, MANDATORY | References("SetupClass", CASCADE_EXTERNAL.At(4))},
};

// Only AffectedByID is covered, the link that BRSetupClass::BRVectorAddElement may fill in on a
// caller's element.
std::function<void()> ClassReset::OwnerLinksRestorer()
{
    return RestorerOf(itsAffectedByID);
}
