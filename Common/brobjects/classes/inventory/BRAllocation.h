// What firm and temporary allocations share: a peg of part of a supply
// transaction (the production: to receive or to produce) to part of a demand
// transaction (the consumption: to deliver or to consume). The class T gives
// its record S (ProductionID, ConsumptionID, Qty, the ID and dates), the
// record's type member as TYPE_FIELD, its highest type and the message that
// refuses any other, and UpdateTrnQty, which carries the allocation's change
// into its two transactions.
#ifndef BRALLOCATION_H
#define BRALLOCATION_H

#include "BRErrorHintScope.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRKeyedRecord.h"
#include "BRObjectMgr.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"

#include <cmath>
#include <cstdio>

template <class T, class S>
class BRAllocation : public BRKeyedRecord<T, S> {
public:
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_QTY_NOT_POSITIVE = 100006;
    static constexpr int MSG_NO_PRODUCTION = 220001;
    static constexpr int MSG_NO_CONSUMPTION = 220002;
    // The smallest quantity that counts, whatever the tolerance.
    static constexpr double QTY_EPSILON = 1e-6;

    // Set while the allocation changes because one of its transactions is
    // allocation bookkeeping: a released quantity then stays reserved for the
    // consumption, against stock on hand.
    bool GetFollowUp() const { return itsFollowUp; }
    void SetFollowUp(bool prmOn) { itsFollowUp = prmOn; }
    double GetQty() const { return this->Record().Qty; }
    void SetQty(double prmQty) { this->Record().Qty = MCDouble(prmQty); }
    const SQLNullableLong& GetProductionID() const { return this->Record().ProductionID; }
    const SQLNullableLong& GetConsumptionID() const { return this->Record().ConsumptionID; }

    void InitAttributes() override
    {
        BRKeyedRecord<T, S>::InitAttributes();
        this->Record().*T::TYPE_FIELD = -1;
        itsFollowUp = false;
    }

    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override
    {
        if (!this->CloneWholeRecord(prmOutE, prmCopyAll, prmExistingE, prmNoVectors)) {
            BRAPIObj::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
            return;
        }
        if (prmOutE.IsNull())
            MCASSERTTEXT("!clonedE.IsNull()");
        static_cast<T&>(*prmOutE.GetPtr()).SetFollowUp(itsFollowUp);
    }

    // The quantity goes off both transactions before the row does.
    void BeforeDelete() override
    {
        MCTRACE("BRAllocation::BeforeDelete");
        const BRErrorHintScope theHint(*this);
        static_cast<T&>(*this).UpdateTrnQty(true);
    }

    // The quantity, and the code of the item of the production (else of the
    // consumption) when that transaction is there.
    void GetObjectInfoToLog(MCString& prmText) override
    {
        MCTRACE("BRAllocation::GetObjectInfoToLog");
        const SQLNullableLong& theID = !GetProductionID().IsNull() ? GetProductionID() : GetConsumptionID();
        const MCEnvelope<BRItem> theItemE = ItemOf(BRTransaction::GetByID(theID, this->GetDBConnect()));
        prmText = FormatQty();
        if (!theItemE.IsNull()) {
            prmText += " | ";
            prmText += theItemE->Record().Code;
        }
    }

    // Takes up to prmQty off the allocation and returns what it took: all of
    // it deletes the allocation, a part is written with the allocation's
    // rules, unless a post of it is running, which then writes it.
    double TakeOff(double prmQty)
    {
        const double theQty = GetQty();
        const double thePart = theQty - prmQty > MCDouble::GetTolerance() ? prmQty : theQty;
        if (std::fabs(thePart - theQty) < MCDouble::GetTolerance()) {
            this->InternalDelete(false);
            return thePart;
        }
        SetQty(theQty - thePart);
        if (!BRBaseObj::IsBeingPosted(this->GetID(), T::TABLE_ID))
            this->InternalPost(false, 0);
        return thePart;
    }

    // Deletes every allocation of the transaction as consumption, or as
    // production, inside the caller's scope, each with the follow-up flag given.
    static void DeleteCons(const SQLNullableLong& prmID, DatabaseConnection* prmSessionP, bool prmFollowUp)
    {
        DeleteWhere(prmID, prmSessionP, prmFollowUp, "CONSUMPTIONID");
    }
    static void DeleteProd(const SQLNullableLong& prmID, DatabaseConnection* prmSessionP, bool prmFollowUp)
    {
        DeleteWhere(prmID, prmSessionP, prmFollowUp, "PRODUCTIONID");
    }

protected:
    // The rules every allocation meets, in this order: a stored allocation
    // keeps its ID, both transactions exist, the type is in range, the
    // quantity is above zero.
    void ValidateRecord()
    {
        this->RefuseChangedID();
        if (!this->IDExist(BRTransaction::TABLE_NAME, "TRANSACTIONID", GetProductionID()))
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_PRODUCTION);
        if (!this->IDExist(BRTransaction::TABLE_NAME, "TRANSACTIONID", GetConsumptionID()))
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_CONSUMPTION);
        if (!IsTypeInRange())
            this->ThrowErr(BRErrObj::RULE_VIOLATION, T::MSG_BAD_TYPE);
        if (GetQty() < QTY_EPSILON)
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_QTY_NOT_POSITIVE);
    }

    bool IsTypeInRange() const
    {
        const std::int32_t theType = this->Record().*T::TYPE_FIELD;
        return theType >= 0 && theType <= T::MAX_TYPE;
    }

    // The quantity as last stored; 0 for a new allocation.
    double SavedQty()
    {
        const S* theSavedP = this->Saved();
        return theSavedP != nullptr ? theSavedP->Qty : 0.0;
    }

    // What the post or delete changes of the pegged quantity.
    double QtyChange(bool prmDeleting)
    {
        return MCDouble(prmDeleting ? -GetQty() : GetQty() - SavedQty());
    }

    // The transaction from the session's object manager; 100087 when there is none.
    MCEnvelope<BRTransaction> LoadTransaction(const SQLNullableLong& prmID)
    {
        MCEnvelope<BRTransaction> theTransactionE = BRTransaction::GetByID(prmID, this->GetDBConnect());
        if (theTransactionE.IsNull())
            this->ThrowErr(BRErrObj::RULE_VIOLATION, BRDBBaseObj::MSG_OBJECT_NOT_FOUND);
        return theTransactionE;
    }

    // Adds the change through the tolerance; a counter that falls below zero
    // is an internal error, which aborts the post.
    static void AddNotBelowZero(double& prmCounter, double prmChange, const char* prmTextP)
    {
        prmCounter = MCDouble(prmCounter + prmChange);
        if (MCDouble::IsLess(prmCounter, 0.0))
            MCASSERTTEXT(prmTextP);
    }

    // Written inside the caller's scope with its internal validation, unless
    // a post of it is running already, which then writes the change.
    static void PostUnlessPosting(BRTransaction& prmTransaction)
    {
        if (!BRBaseObj::IsBeingPosted(prmTransaction.GetID(), BRTransaction::TABLE_ID))
            prmTransaction.InternalPost(false, 0);
    }

    // The item's code and the quantity, as error hints show the allocation;
    // the production is read even when deleted in the session. A production
    // or item that is not there leaves the code out, so that the rules can
    // still name what is missing.
    MCString HintDetails()
    {
        BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(this->GetDBConnect());
        MCEnvelope<BRTransaction> theProductionE;
        if (theMgrP != nullptr && !GetProductionID().IsNull())
            theProductionE = MCEnvelope<BRTransaction>(
                theMgrP->LoadObjectDeletedToo(BRObjectType(BRTransaction::OBJECT_NAME), GetProductionID()));
        const MCEnvelope<BRItem> theItemE = ItemOf(theProductionE);
        return MCString(theItemE.IsNull() ? "" : theItemE->Record().Code) + " : " + FormatQty();
    }

private:
    MCEnvelope<BRItem> ItemOf(const MCEnvelope<BRTransaction>& prmTransactionE)
    {
        if (prmTransactionE.IsNull())
            return MCEnvelope<BRItem>();
        return BRItem::GetByID(prmTransactionE->GetItemID(), this->GetDBConnect());
    }

    // The quantity with as many decimals as the tolerance resolves.
    MCString FormatQty() const
    {
        const double theTolerance = MCDouble::GetTolerance();
        const int theDecimals = theTolerance > 0.0 && theTolerance < 1.0
                                    ? static_cast<int>(std::lround(-std::log10(theTolerance)))
                                    : 0;
        char theText[64];
        std::snprintf(theText, sizeof(theText), "%.*lf", theDecimals, GetQty());
        return MCString(theText);
    }

    static void DeleteWhere(const SQLNullableLong& prmID, DatabaseConnection* prmSessionP, bool prmFollowUp,
                            const char* prmColumnP)
    {
        BRIterator<T> theAllocations(prmSessionP);
        theAllocations.itsCondition = DBCondition(MCString(T::TABLE_NAME) + "." + prmColumnP);
        theAllocations.itsCondition.EqualID(prmID);
        while (theAllocations.Next()) {
            const MCEnvelope<T> theAllocationE = *theAllocations;
            theAllocationE->SetFollowUp(prmFollowUp);
            theAllocationE->InternalDelete(false);
        }
    }

    bool itsFollowUp = false;
};

#endif
