#include "BRMOChangeRcm.h"

#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRObjectMgrConstants.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "TransactionQty.h"

#include <cstdio>
#include <vector>

namespace {
const auto theBRMOChangeRcmRegistrar = BRObjectTypeRegistrar::Of<BRMOChangeRcm>();
} // namespace

const BRColumns<BRMOChangeRcm> BRMOChangeRcm::COLUMNS = {
    {"MOChangeRcmID", &BRMOChangeRcmStruct::MOChangeRcmID, "MOCHANGERCMID", IDENTITY},
    {"MOID", &BRMOChangeRcmStruct::MOID, "MOID", MANDATORY | References(BRMO::OBJECT_NAME)},
    {"DeletedMO", &BRMOChangeRcmStruct::DeletedMO, "DELETEDMO", READ_ONLY},
    {"Applied", &BRMOChangeRcmStruct::Applied, "APPLIED", BOOL},
    {"InitialDate", &BRMOChangeRcmStruct::InitialDate, "INITIALDATE"},
    {"RcmDate", &BRMOChangeRcmStruct::RcmDate, "RCMDATE", FieldNote("RcmDate or RcmQty must be changed")},
    {"InitialQty", &BRMOChangeRcmStruct::InitialQty, "INITIALQTY", QTY | FieldNote("> 0")},
    {"RcmQty", &BRMOChangeRcmStruct::RcmQty, "RCMQTY", QTY | FieldNote("> 0. RcmQty or RcmDate must be changed")},
    {"CreationDate", &BRMOChangeRcmStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRMOChangeRcmStruct::ModificationDate, "MODIFICATIONDATE"},
};

bool BRMOChangeRcm::IsCancel() const
{
    return !IsZeroQty(Record().InitialQty) && IsZeroQty(Record().RcmQty);
}

void BRMOChangeRcm::SettleForDeletedMO(const BRMO& prmMO)
{
    BRIterator<BRMOChangeRcm> theRcms(prmMO.GetDBConnect());
    theRcms.itsCondition = DBCondition("M_MOCHANGERCM.MOID").EqualID(prmMO.GetID());
    std::vector<MCEnvelope<BRMOChangeRcm>> theFound;
    while (theRcms.Next())
        theFound.push_back(*theRcms);
    const bool theMODeleted = IsBeingDeleted(prmMO.GetID(), BRMO::TABLE_ID);
    for (const MCEnvelope<BRMOChangeRcm>& theRcmE : theFound) {
        if (IsBeingPosted(theRcmE->GetID(), TABLE_ID))
            continue;
        if (theMODeleted && theRcmE->IsCancel() && theRcmE->Record().Applied == 0) {
            theRcmE->Record().Applied = 1;
            theRcmE->InternalPost(false, 0);
        } else {
            theRcmE->InternalDelete(false);
        }
    }
}

void BRMOChangeRcm::InternalPostValidation()
{
    MCTRACE("BRMOChangeRcm::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRMOChangeRcmStruct& theRecord = Record();
    const BRMOChangeRcmStruct* theSavedP = Saved();
    if (theSavedP == nullptr) {
        if (!IDExist(BRMO::TABLE_NAME, "M_MO.MOID", theRecord.MOID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MO_MISSING);
    } else {
        ValidateUpdate(*theSavedP);
    }
    if (theRecord.Applied != 0 && theRecord.Applied != 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_APPLIED_RANGE);
    if (theRecord.RcmQty < -QtyTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RCM_QTY_NEGATIVE);
    if (theRecord.InitialDate < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_INITIAL_DATE_NEGATIVE);
    if (theRecord.RcmDate <= 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RCM_DATE_MISSING);
    if (theRecord.InitialDate == theRecord.RcmDate && !IsChangedQty(theRecord.RcmQty, theRecord.InitialQty))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOTHING_CHANGED);
}

// A stored recommendation is posted again only to be applied.
void BRMOChangeRcm::ValidateUpdate(const BRMOChangeRcmStruct& prmSaved)
{
    const BRMOChangeRcmStruct& theRecord = Record();
    if (IsIDChanged())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ID_CHANGED);
    if (!(theRecord.MOID == prmSaved.MOID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MO_CHANGED);
    if (theRecord.Applied != 1 || prmSaved.Applied != 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ONLY_APPLY);
}

void BRMOChangeRcm::AfterPost()
{
    MCTRACE("BRMOChangeRcm::AfterPost");
    if (Record().Applied == 0) {
        if (Saved() != nullptr)
            MCASSERTTEXT("GetApplied() == TRUE");
        return;
    }
    const MCEnvelope<BRMO> theMOE = BRMO::GetByID(Record().MOID, GetDBConnect());
    if (theMOE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // The MO's own delete applies a recommendation that cancels it.
    if (IsBeingDeleted(theMOE->GetID(), BRMO::TABLE_ID)) {
        KeepDeletedMO(*theMOE.GetPtr());
        return;
    }
    ApplyTo(*theMOE.GetPtr());
}

void BRMOChangeRcm::ApplyTo(BRMO& prmMO)
{
    const BRMOChangeRcmStruct& theRecord = Record();
    const bool theCancel = IsZeroQty(theRecord.RcmQty);
    const bool theNotStarted = prmMO.IsNotStarted();
    if (IsChangedQty(theRecord.RcmQty, theRecord.InitialQty) && !(theCancel && theNotStarted)) {
        prmMO.SetQtyUpdateOrigin(0);
        prmMO.Record().ToProcessQty = MCDouble(theRecord.RcmQty);
    }
    if (theRecord.RcmDate != theRecord.InitialDate)
        prmMO.Record().PlannedEndDate = theRecord.RcmDate;
    if (theCancel && theNotStarted) {
        KeepDeletedMO(prmMO);
        prmMO.InternalDelete(false);
        return;
    }
    prmMO.InternalPost(false, 0);
}

void BRMOChangeRcm::KeepDeletedMO(const BRMO& prmMO)
{
    BRMOChangeRcmStruct& theRecord = Record();
    std::snprintf(theRecord.DeletedMO, sizeof(theRecord.DeletedMO), "%s", prmMO.Record().Code);
    theRecord.MOID = SQLNullableLong(INV_ID);
    SetObjectModificationState(MODIFIED, false);
    SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
    LinkInCacheMgr(false, true);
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
    prmText = MCString();
    if (!Record().MOID.IsNull()) {
        const MCEnvelope<BRMO> theMOE = BRMO::GetByID(Record().MOID, GetDBConnect());
        if (!theMOE.IsNull()) {
            prmText += theMOE->Record().Code;
            prmText += " | ";
        }
    }
    char theQty[64] = {};
    std::snprintf(theQty, sizeof(theQty), "%lf", Record().RcmQty);
    prmText += theQty;
}
