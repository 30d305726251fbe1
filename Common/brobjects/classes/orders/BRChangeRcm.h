// What the recommendations to change an order (an MO, a purchase-order line)
// share: each proposes a new quantity, a new date, or both, beside the values
// its target had when the proposal was made. It is stored unapplied and
// applied once, by a post with Applied set, in the same transaction as the
// change of its target; afterwards it stays as it is. When its target is
// deleted it keeps the target's label instead of its reference.
//
// The class T names its target's ID member (TARGET_FIELD), its column here
// (TARGET_COLUMN) and in the target's table (TARGET_ID_COLUMN), the member
// holding the label (DELETED_FIELD), its own
// messages for a missing target and a changed target, whether an initial
// date of 0 passes, and gives:
//   std::string DeletedLabel(Target&);  the target's label
//   void ApplyTo(Target&, const std::string& prmLabel);  the change
//   void ValidateAgainstTarget();  what every post checks against the target
//   class BRMOChangeRcm : public BRChangeRcm<BRMOChangeRcm, BRMOChangeRcmStruct, BRMO> { ... };
#ifndef BRCHANGERCM_H
#define BRCHANGERCM_H

#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRKeyedRecord.h"
#include "BRObjectMgrConstants.h"
#include "MCOREdebug.h"
#include "TransactionQty.h"

#include <cstdio>
#include <string>
#include <vector>

template <class T, class S, class Target>
class BRChangeRcm : public BRKeyedRecord<T, S> {
public:
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_APPLIED_RANGE = 100034;
    static constexpr int MSG_INITIAL_DATE = 208002;
    static constexpr int MSG_ONLY_APPLY = 208003;
    static constexpr int MSG_RCM_QTY_NEGATIVE = 208004;
    static constexpr int MSG_RCM_DATE_MISSING = 208005;
    static constexpr int MSG_NOTHING_CHANGED = 208008;

    // A recommendation to cancel the target: from a quantity to none.
    bool IsCancel() const { return !IsZeroQty(this->Record().InitialQty) && IsZeroQty(this->Record().RcmQty); }

    // The recommendations of a target being deleted: one to cancel it, not
    // yet applied, is applied by the delete and stays; the others go. One
    // whose own post is running is left to it.
    static void SettleForDeleted(const Target& prmTarget)
    {
        BRIterator<T> theRcms(prmTarget.GetDBConnect());
        theRcms.itsCondition = DBCondition(T::TARGET_COLUMN).EqualID(prmTarget.GetID());
        std::vector<MCEnvelope<T>> theFound;
        while (theRcms.Next())
            theFound.push_back(*theRcms);
        const bool theTargetDeleted = BRBaseObj::IsBeingDeleted(prmTarget.GetID(), Target::TABLE_ID);
        for (const MCEnvelope<T>& theRcmE : theFound) {
            if (BRBaseObj::IsBeingPosted(theRcmE->GetID(), T::TABLE_ID))
                continue;
            if (theTargetDeleted && theRcmE->IsCancel() && theRcmE->Record().Applied == 0) {
                theRcmE->Record().Applied = 1;
                theRcmE->InternalPost(false, 0);
            } else {
                theRcmE->InternalDelete(false);
            }
        }
    }

    // A new recommendation names an existing target; a stored one may only
    // be applied, and keeps its target. The values are checked on every post.
    void InternalPostValidation() override
    {
        const BRErrorHintScope theHint(*this);
        const S& theRecord = this->Record();
        const S* theSavedP = this->Saved();
        if (theSavedP == nullptr) {
            if (!this->IDExist(Target::TABLE_NAME, T::TARGET_ID_COLUMN, theRecord.*T::TARGET_FIELD))
                this->ThrowErr(BRErrObj::RULE_VIOLATION, T::MSG_TARGET_MISSING);
        } else {
            ValidateUpdate(*theSavedP);
        }
        ValidateValues();
        static_cast<T&>(*this).ValidateAgainstTarget();
    }

    // An applied recommendation changes its target, or records it as deleted
    // when the target's own delete applies it.
    void AfterPost() override
    {
        if (this->Record().Applied == 0) {
            if (this->Saved() != nullptr)
                MCASSERTTEXT("GetApplied() == TRUE");
            return;
        }
        const MCEnvelope<Target> theTargetE = LoadTarget();
        T& theSelf = static_cast<T&>(*this);
        const std::string theLabel = theSelf.DeletedLabel(*theTargetE.GetPtr());
        if (BRBaseObj::IsBeingDeleted(theTargetE->GetID(), Target::TABLE_ID)) {
            KeepDeletedTarget(theLabel);
            return;
        }
        theSelf.ApplyTo(*theTargetE.GetPtr(), theLabel);
    }

protected:
    // The target; 100087 when it is not there.
    MCEnvelope<Target> LoadTarget()
    {
        MCEnvelope<Target> theTargetE = Target::GetByID(this->Record().*T::TARGET_FIELD, this->GetDBConnect());
        if (theTargetE.IsNull())
            this->ThrowErr(BRErrObj::RULE_VIOLATION, BRDBBaseObj::MSG_OBJECT_NOT_FOUND);
        return theTargetE;
    }

    // The target is deleted: the recommendation keeps its label (cut to the
    // field's width) and is written before the target's row goes.
    void KeepDeletedTarget(const std::string& prmLabel)
    {
        S& theRecord = this->Record();
        std::snprintf(theRecord.*T::DELETED_FIELD, sizeof(theRecord.*T::DELETED_FIELD), "%s", prmLabel.c_str());
        theRecord.*T::TARGET_FIELD = SQLNullableLong(INV_ID);
        this->SetObjectModificationState(BRDBBaseObj::MODIFIED, false);
        this->SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
        this->LinkInCacheMgr(false, true);
    }

    // Nothing beyond the shared rules, unless T says otherwise.
    void ValidateAgainstTarget() {}

    // The recommended quantity after the target's log text, if any.
    void LogWithQty(MCString& prmText, const MCString& prmTargetText) const
    {
        prmText = prmTargetText;
        if (prmText.Length() != 0)
            prmText += " | ";
        char theQty[64] = {};
        std::snprintf(theQty, sizeof(theQty), "%lf", this->Record().RcmQty);
        prmText += theQty;
    }

private:
    // A stored recommendation is posted again only to be applied.
    void ValidateUpdate(const S& prmSaved)
    {
        const S& theRecord = this->Record();
        if (this->IsIDChanged())
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ID_CHANGED);
        if (!(theRecord.*T::TARGET_FIELD == prmSaved.*T::TARGET_FIELD))
            this->ThrowErr(BRErrObj::RULE_VIOLATION, T::MSG_TARGET_CHANGED);
        if (theRecord.Applied != 1 || prmSaved.Applied != 0)
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ONLY_APPLY);
    }

    void ValidateValues()
    {
        const S& theRecord = this->Record();
        if (theRecord.Applied != 0 && theRecord.Applied != 1)
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_APPLIED_RANGE);
        if (theRecord.RcmQty < -QtyTolerance())
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RCM_QTY_NEGATIVE);
        if (theRecord.InitialDate < 0 || (theRecord.InitialDate == 0 && !T::INITIAL_DATE_MAY_BE_NONE))
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_INITIAL_DATE);
        if (theRecord.RcmDate <= 0)
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RCM_DATE_MISSING);
        if (!IsChangedQty(theRecord.RcmQty, theRecord.InitialQty) && theRecord.InitialDate == theRecord.RcmDate)
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOTHING_CHANGED);
    }
};

#endif
