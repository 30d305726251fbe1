/*
 * Maps MO change recommendations to their table and carries one into its MO. ApplyTo changes the
 * MO in memory and then either deletes it or posts it, while the error hint and the log text look
 * the MO up by its ID and allow for its absence.
 */
#include "BRMOChangeRcm.h"

#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "TransactionQty.h"

namespace {
const auto theBRMOChangeRcmRegistrar = BRObjectTypeRegistrar::Of<BRMOChangeRcm>();
} // namespace

const BRColumns<BRMOChangeRcm> BRMOChangeRcm::COLUMNS = {
    {"MOChangeRcmID", &BRMOChangeRcmStruct::MOChangeRcmID, IDENTITY},
    {"MOID", &BRMOChangeRcmStruct::MOID, MANDATORY | References(BRMO::OBJECT_NAME)},
    {"DeletedMO", &BRMOChangeRcmStruct::DeletedMO, READ_ONLY},
    {"Applied", &BRMOChangeRcmStruct::Applied, BOOL},
    {"InitialDate", &BRMOChangeRcmStruct::InitialDate},
    {"RcmDate", &BRMOChangeRcmStruct::RcmDate, FieldNote("RcmDate or RcmQty must be changed")},
    {"InitialQty", &BRMOChangeRcmStruct::InitialQty, QTY | FieldNote("> 0")},
    {"RcmQty", &BRMOChangeRcmStruct::RcmQty, QTY | FieldNote("> 0. RcmQty or RcmDate must be changed")},
    {"CreationDate", &BRMOChangeRcmStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRMOChangeRcmStruct::ModificationDate},
};

std::string BRMOChangeRcm::DeletedLabel(const BRMO& prmMO) const
{
    return prmMO.Record().Code;
}

void BRMOChangeRcm::ApplyTo(BRMO& prmMO, const std::string& prmLabel)
{
    const BRMOChangeRcmStruct& theRecord = Record();
    const bool theCancel = IsZeroQty(theRecord.RcmQty);
    const bool theNotStarted = prmMO.IsNotStarted();
    // A recommended quantity of zero is written only to an MO already started. With 100 initially
    // and 0 recommended, a started MO is posted with 0, while one not started keeps its quantity
    // and is deleted below; with 80 recommended, both are posted with 80.
    if (IsChangedQty(theRecord.RcmQty, theRecord.InitialQty) && !(theCancel && theNotStarted)) {
        prmMO.SetQtyUpdateOrigin(0);
        prmMO.Record().ToProcessQty = MCDouble(theRecord.RcmQty);
    }
    // An unchanged date is not written, so a recommendation for the quantity alone leaves the MO's
    // planned end as it is.
    if (theRecord.RcmDate != theRecord.InitialDate)
        prmMO.Record().PlannedEndDate = theRecord.RcmDate;
    if (theCancel && theNotStarted) {
        // The label is kept before the delete, while the MO still exists.
        KeepDeletedTarget(prmLabel);
        prmMO.InternalDelete(false);
        return;
    }
    prmMO.InternalPost(false, 0);
}

void BRMOChangeRcm::SetErrorHint()
{
    MCTRACE("BRMOChangeRcm::SetErrorHint");
    const MCEnvelope<BRMO> theMOE = BRMO::GetByID(Record().MOID, GetDBConnect());
    if (theMOE.IsNull()) {
        ClearPendingErrorHint();
        return;
    }
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", theMOE->Record().Code);
}

void BRMOChangeRcm::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRMOChangeRcm::GetObjectInfoToLog");
    MCString theMOCode;
    // Without a reference there is nothing to look up; the text is then built with an empty MO
    // code.
    if (!Record().MOID.IsNull()) {
        const MCEnvelope<BRMO> theMOE = BRMO::GetByID(Record().MOID, GetDBConnect());
        if (!theMOE.IsNull())
            theMOCode = theMOE->Record().Code;
    }
    LogWithQty(prmText, theMOCode);
}
