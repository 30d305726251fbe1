/*
 * Registers the type that holds a resource's setup, maps its fields to columns, and finds a row's
 * setup class by way of its setup. The class has a field entry here but is not stored.
 */
#include "RscSetup.h"

#include "BRObjectTypeRegistrar.h"
#include "BRSetup.h"
#include "MCOREdebug.h"

namespace {
const auto theRscSetupRegistrar = BRObjectTypeRegistrar::Of<RscSetup>();
} // namespace

const BRColumns<RscSetup> RscSetup::COLUMNS = {
    {"SetupID", &RscSetup::itsSetupID, MANDATORY | References("Setup", CASCADE_OR_REFUSE.At(3))},
    {"ResourceID", &RscSetup::itsResourceID, MANDATORY | References("Resource")},
    {"FollowupDate", &RscSetup::itsFollowupDate, MANDATORY},
    {"SetupClassID", &RscSetup::itsSetupClassID, NO_COLUMN, MANDATORY | References("SetupClass")},
};

const SQLNullableLong& RscSetup::GetSetupClassID()
{
    MCTRACE("RscSetup::GetSetupClassID");
    // A class already read, or a row without a setup, is answered without a database read.
    if (!itsSetupClassID.IsNull() || itsSetupID.IsNull())
        return itsSetupClassID;
    const MCEnvelope<BRSetup> theSetupE = BRSetup::GetByID(itsSetupID, GetDBConnect());
    if (theSetupE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    itsSetupClassID = theSetupE->Record().SetupClassID;
    return itsSetupClassID;
}
