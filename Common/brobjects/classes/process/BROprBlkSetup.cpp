/*
 * Checks that a block's setup row names an existing setup and derives the setup's class from it.
 * The class is filled in by Validate or SetSetupClassID, so it can be out of date after SetupID
 * changes until one of them runs.
 */
#include "BROprBlkSetup.h"

#include "BRObjectTypeRegistrar.h"
#include "BRSetup.h"
#include "MCOREdebug.h"

namespace {
const auto theBROprBlkSetupRegistrar = BRObjectTypeRegistrar::Of<BROprBlkSetup>();

constexpr int SETUP_CODE_SIZE = 251;
} // namespace

const BRColumns<BROprBlkSetup> BROprBlkSetup::COLUMNS = {
    {"OperationBlockID", &BROprBlkSetup::itsOperationBlockID,
     READ_ONLY | PARENT_REFERENCE | References("OperationBlock", CASCADE_EXTERNAL.At(2))},
    {"SetupClassID", &BROprBlkSetup::itsSetupClassID, NO_COLUMN, MANDATORY | References("SetupClass")},
    {"SetupID", &BROprBlkSetup::itsSetupID, MANDATORY | References("Setup", Refuse(BRSetup::MSG_NEEDED_BY_BLOCK).At(1))},
};

bool BROprBlkSetup::Validate()
{
    MCTRACE("BROprBlkSetup::Validate");
    if (itsSetupID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_SUCH_SETUP);
    try {
        // An ID without a stored setup is refused here; the second message is left for a setup
        // that is stored but yields no object.
        if (!IDExist("M_SETUP", "M_SETUP.SETUPID", itsSetupID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_SUCH_SETUP);
        const MCEnvelope<BRSetup> theSetupE = BRSetup::GetByID(itsSetupID, GetDBConnect());
        if (theSetupE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        // Overwrites any class set earlier, so a mismatch is replaced, not refused.
        itsSetupClassID = theSetupE->Record().SetupClassID;
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
        return false;
    }
    return BRKeylessObject::Validate();
}

MCString BROprBlkSetup::GetSetupCode()
{
    // Zero-filled, so the result is an empty string if nothing is written.
    char theCode[SETUP_CODE_SIZE] = {};
    GetFieldValueAsString("SetupID.code", theCode, SETUP_CODE_SIZE);
    return MCString(theCode);
}

std::function<void()> BROprBlkSetup::OwnerLinksRestorer()
{
    return RestorerOf(itsOperationBlockID);
}
