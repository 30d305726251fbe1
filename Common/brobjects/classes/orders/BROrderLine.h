// What the customer-order and purchase-order lines share: one item of an
// order under its header, in the item's main unit, with what was done of it
// (delivered or received) and what is still open, kept as one planned
// transaction dated at the line's confirmed date, else its requested date.
// Its status (0 nothing done, 1 partly done, 2 nothing left open) and status
// date follow its quantities and its realised transactions.
//   class BRPOLineItem : public BROrderLine<BRPOLineItem, BRPOLineItemStruct, BRPOHeader> { ... };
// T names, beside the keyed record's constants: HEADER_FIELD, STATUS_FIELD,
// DONE_FIELD and OPEN_FIELD of its record with UNSET_OPEN (what OPEN_FIELD
// holds until the post computes it); its columns LINE_HEADER_COLUMN and
// LINE_NUMBER_COLUMN; the transactions' link to it, TRN_LINE_COLUMN and
// TRN_LINK_FIELD, with PLANNED_TYPE and REALIZED_TYPE; MSG_NO_HEADER_LOADED,
// MSG_NO_ITEM_LOADED and MSG_DONE_CHANGED; CrossRef with CROSSREF_PARTY_COLUMN
// and CROSSREF_ITEM_COLUMN; KeepsNegativeOpen() (whether an open quantity
// below nothing stays) and DROPS_EMPTY_HEADER_IN_ZQV.
#ifndef BRORDERLINE_H
#define BRORDERLINE_H

#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "BRObjectCode.h"
#include "BRTransaction.h"
#include "DBCondition.h"
#include "HeldObject.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "OrderLineTransactions.h"
#include "QtyUnitConversion.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

template <class T, class S, class H>
class BROrderLine : public BRNotedRecord<T, BRKeyedRecord<T, S>> {
    using Noted = BRNotedRecord<T, BRKeyedRecord<T, S>>;

public:
    using BRKeyedRecord<T, S>::Record;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_STATUS_CHANGED = 100010;
    static constexpr int MSG_STATUS_DATE_CHANGED = 100011;
    static constexpr int MSG_ITEM_CHANGED = 200005;
    static constexpr int MSG_UOM_NOT_OF_ITEM = 200010;
    static constexpr int MSG_LINE_NUMBER_USED = 200011;
    static constexpr int MSG_LINE_NUMBER_RANGE = 200012;
    static constexpr int MSG_TOTAL_NOT_POSITIVE = 200014;
    static constexpr int LAST_LINE_NUMBER = 99999;

    void InitAttributes() override
    {
        MCTRACE("BROrderLine::InitAttributes");
        BRKeyedRecord<T, S>::InitAttributes();
        this->ResetNote();
        itsUnitConversion.Reset();
    }

    // The conversion asked of the next post travels with a whole clone.
    void CarryBeyondRecordInto(T& prmClone) const override
    {
        static_cast<BROrderLine&>(prmClone).itsUnitConversion.ConvertUOM() = itsUnitConversion.ConvertUOM();
    }

    // TotalQty as a client gives it in UOMID; only TotalQty is converted.
    QtyUnitConversion* UnitConversion() override { return &itsUnitConversion; }
    std::int32_t& ConvertUOM() { return itsUnitConversion.ConvertUOM(); }

    // A client may set neither what the realised transactions count nor the
    // status.
    void ExternalPostValidation() override
    {
        MCTRACE("BROrderLine::ExternalPostValidation");
        const BRErrorHintScope theHint(*this);
        const S* theSavedP = this->Saved();
        if (theSavedP == nullptr)
            return;
        if (IsChangedQty(Record().*T::DONE_FIELD, theSavedP->*T::DONE_FIELD))
            this->ThrowErr(BRErrObj::RULE_VIOLATION, T::MSG_DONE_CHANGED);
        if (Status() != theSavedP->*T::STATUS_FIELD)
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_CHANGED);
    }

    // The requested date of the header for a line without one, the quantity
    // in the main unit, what is left open and the status from it.
    void BeforePost() override
    {
        MCTRACE("BROrderLine::BeforePost");
        S& theRecord = Record();
        itsOpenUnsetBeforePost = !IsChangedQty(theRecord.*T::OPEN_FIELD, T::UNSET_OPEN);
        if (theRecord.RequestedDate == 0)
            theRecord.RequestedDate = Header().Record().RequestedDate;
        ConvertToMainUnit();
        const S* theSavedP = this->Saved();
        // A changed total sets what is left open before the status follows
        // it, so that the post that completes the line also ends its plan.
        if (!IsChangedQty(theRecord.*T::OPEN_FIELD, T::UNSET_OPEN)
            || (theSavedP != nullptr && IsChangedQty(theRecord.TotalQty, theSavedP->TotalQty)))
            theRecord.*T::OPEN_FIELD = OpenOfTotal();
        if (theSavedP == nullptr) {
            Status() = 0;
            theRecord.StatusDate = BRBaseObj::GetCurrentDate().Value();
            return;
        }
        DeriveStatus();
        if (!IsZeroQty(theRecord.*T::DONE_FIELD))
            TakeLatestRealizedDate();
    }

    // A refused post posted nothing: the next one derives what is left open
    // as this one would have. The record holds a quantity in the main unit
    // then, the converted one or the saved one, so only what the client gives
    // again is converted.
    void OnException() override
    {
        Noted::OnException();
        ReleaseHeader();
        if (itsOpenUnsetBeforePost)
            Record().*T::OPEN_FIELD = T::UNSET_OPEN;
        itsOpenUnsetBeforePost = false;
    }

    // A post that went through keeps what it derived.
    void SaveOldStruct() override
    {
        Noted::SaveOldStruct();
        itsOpenUnsetBeforePost = false;
    }

    // The header's code, the item's code and the description, those there are.
    void GetObjectInfoToLog(MCString& prmText) override
    {
        MCTRACE("BROrderLine::GetObjectInfoToLog");
        prmText = HeaderCode();
        AppendLogPart(prmText, GetObjectCode("Item", Record().ItemID, this->GetDBConnect()));
        AppendLogPart(prmText, Record().Description);
    }

    // The header's post hands each of its lines the header itself.
    void SetHeader(const MCEnvelope<H>& prmHeaderE) { itsHeaderE = prmHeaderE; }

    // The line's planned transaction; INV_ID when it has none.
    SQLNullableLong GetPlannedID()
    {
        MCTRACE("BROrderLine::GetPlannedID");
        BRIterator<BRTransaction> thePlanned(this->GetDBConnect());
        thePlanned.SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
        thePlanned.itsCondition = DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(T::PLANNED_TYPE);
        thePlanned.itsCondition.And(DBCondition(T::TRN_LINE_COLUMN).EqualID(this->GetID()));
        if (!thePlanned.Next())
            return SQLNullableLong(INV_ID);
        return (*thePlanned)->GetID();
    }

protected:
    std::int32_t& Status() { return Record().*T::STATUS_FIELD; }

    // The header and the item, read when first needed and kept while the
    // record names them.
    H& Header() { return HeldObjectNamed(*this, itsHeaderE, Record().*T::HEADER_FIELD, T::MSG_NO_HEADER_LOADED); }
    BRItem& Item() { return HeldObjectNamed(*this, itsItemE, Record().ItemID, T::MSG_NO_ITEM_LOADED); }

    // The line holds its header only while it or its header is being posted
    // or deleted: the header lists its lines, and a lasting hold both ways
    // would keep both alive once the session lets them go.
    void ReleaseHeader() { itsHeaderE = MCEnvelope<H>(); }

    // The code of the header when there is one, else empty.
    MCString HeaderCode() { return GetObjectCode(H::OBJECT_NAME, Record().*T::HEADER_FIELD, this->GetDBConnect()); }

    // Rules of InternalPostValidation.

    // A given number must be free in the header, and the next automatic
    // number is then asked of the header again. An automatic number follows
    // the last one handed out for the same header, unless another line holds
    // it already. Numbers lie within 1..99999.
    void NumberLine()
    {
        S& theRecord = Record();
        const SQLNullableLong theHeaderID = theRecord.*T::HEADER_FIELD;
        if (theRecord.LineNumber > 0) {
            if (IsNumberOfAnotherLine(theRecord.LineNumber))
                this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LINE_NUMBER_USED);
            theLastNumberedHeader = theHeaderID;
            theLastLineNumber = 0;
        } else {
            std::int32_t theNumber = 0;
            if (theLastNumberedHeader == theHeaderID && theLastLineNumber != 0
                && !IsNumberOfAnotherLine(theLastLineNumber + 1))
                theNumber = theLastLineNumber + 1;
            if (theNumber == 0)
                theNumber = Header().GetNewLineNumber();
            theRecord.LineNumber = theNumber;
            theLastNumberedHeader = theHeaderID;
            theLastLineNumber = theNumber;
        }
        if (theRecord.LineNumber < 1 || theRecord.LineNumber > LAST_LINE_NUMBER)
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LINE_NUMBER_RANGE, LAST_LINE_NUMBER);
    }

    void ValidateUnit()
    {
        BRItem& theItem = Item();
        if (!theItem.IsValidUOM(Record().UOMID))
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_UOM_NOT_OF_ITEM, theItem.Record().Code);
    }

    // A party without cross references orders any item; one with cross
    // references only the items they name.
    void ValidateCrossReference(int prmMessage)
    {
        const DBCondition theParty =
            DBCondition(T::CROSSREF_PARTY_COLUMN).EqualID(Header().Record().*H::PARTY_FIELD);
        BRIterator<typename T::CrossRef> theAny(this->GetDBConnect());
        theAny.itsCondition = theParty;
        if (!theAny.Next())
            return;
        BRIterator<typename T::CrossRef> theOfItem(this->GetDBConnect());
        theOfItem.itsCondition = theParty;
        theOfItem.itsCondition.And(DBCondition(T::CROSSREF_ITEM_COLUMN).EqualID(Record().ItemID));
        if (!theOfItem.Next())
            this->ThrowErr(BRErrObj::RULE_VIOLATION, prmMessage);
    }

    // What was done lies within the fraction of prmFractionParam around what
    // was open, or around the total when it grew beyond that; a new line has
    // nothing open yet: its total is the base. prmCheckParam 0 checks
    // nothing, 1 warns, any other value refuses.
    void ValidateDoneTolerance(int prmCheckParam, int prmFractionParam, int prmMessage)
    {
        const S& theRecord = Record();
        const int theCheck = GetSysParamInt(prmCheckParam);
        const double theDone = theRecord.*T::DONE_FIELD;
        if (IsZeroQty(theDone) || theCheck == 0)
            return;
        const double theTolerance = QtyTolerance();
        const double theFraction = MCDouble(GetSysParamDouble(prmFractionParam));
        const S* theSavedP = this->Saved();
        double theBase = theRecord.TotalQty;
        if (theSavedP != nullptr && theRecord.TotalQty - theSavedP->*T::OPEN_FIELD <= theTolerance)
            theBase = theSavedP->*T::OPEN_FIELD;
        const double theMargin = MCDouble(theFraction * theBase);
        const double theUpper = MCDouble(theBase + theMargin);
        const double theLower = MCDouble(theBase - theMargin);
        if (theDone - theUpper <= theTolerance && theLower - theDone <= theTolerance)
            return;
        if (theCheck == 1)
            this->LogWarning(prmMessage);
        else
            this->ThrowErr(BRErrObj::RULE_VIOLATION, prmMessage);
    }

    // Steps of AfterPost.

    // A line whose dates only moved raises the header's dates and is spared
    // the evaluation when both were raised so.
    void EvaluateHeader()
    {
        MCTRACE("BROrderLine::EvaluateHeader");
        H& theHeader = Header();
        const S& theRecord = Record();
        const S* theSavedP = this->Saved();
        if (theSavedP != nullptr && theSavedP->*T::STATUS_FIELD == theRecord.*T::STATUS_FIELD) {
            auto& theDates = theHeader.Record();
            const bool theConfirmedRaised = theRecord.ConfirmedDate > theDates.ConfirmedDate;
            const bool theRequestedRaised = theRecord.RequestedDate > theDates.RequestedDate;
            if (theConfirmedRaised)
                theDates.ConfirmedDate = theRecord.ConfirmedDate;
            if (theRequestedRaised)
                theDates.RequestedDate = theRecord.RequestedDate;
            if (!theConfirmedRaised || !theRequestedRaised)
                theHeader.EvalStatusAndDates(&Self(), false);
        } else {
            theHeader.EvalStatusAndDates(&Self(), true);
        }
        if (!BRBaseObj::IsBeingPosted(theHeader.GetID(), H::TABLE_ID))
            theHeader.InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
    }

    // A new line, or one whose dates or status changed, evaluates its header.
    void EvaluateHeaderWhenChanged()
    {
        const S* theSavedP = this->Saved();
        const S& theRecord = Record();
        if (theSavedP == nullptr || theSavedP->ConfirmedDate != theRecord.ConfirmedDate
            || theSavedP->RequestedDate != theRecord.RequestedDate
            || theSavedP->*T::STATUS_FIELD != theRecord.*T::STATUS_FIELD)
            EvaluateHeader();
    }

    std::time_t PlannedDate() const
    {
        return Record().ConfirmedDate != 0 ? Record().ConfirmedDate : Record().RequestedDate;
    }

    // A new planned transaction of the quantity, posted with or without its
    // validation; its ID.
    SQLNullableLong NewPlanned(double prmQty, bool prmValidated)
    {
        const MCEnvelope<BRTransaction> thePlannedE(BRTransaction::Create(this->GetDBConnect()));
        MCASSERT(!thePlannedE.IsNull());
        BRTransactionStruct& thePlanned = thePlannedE->Record();
        thePlanned.ItemID = Record().ItemID;
        thePlanned.UOMID = Item().Record().UOMID;
        thePlanned.MulQtyUOM = 1.0;
        thePlanned.*T::TRN_LINK_FIELD = this->GetID();
        thePlanned.TransactionType = T::PLANNED_TYPE;
        thePlanned.TransactionDate = PlannedDate();
        thePlanned.Qty = MCDouble(prmQty);
        thePlannedE->InternalPost(false, prmValidated ? 0 : BRBaseObj::SKIP_VALIDATIONS);
        return thePlannedE->GetID();
    }

    // A new confirmed date moves the planned transaction; a new requested
    // date alone does not.
    void MovePlanned(SQLNullableLong& prmPlannedID)
    {
        prmPlannedID = GetPlannedID();
        if (prmPlannedID.IsNull())
            return;
        const MCEnvelope<BRTransaction> thePlannedE = LoadTransaction(prmPlannedID);
        thePlannedE->Record().TransactionDate = PlannedDate();
        thePlannedE->InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
    }

    // The planned transaction holds what is left open (BeforePost has derived
    // it from a changed total): made again when the line opens again, gone
    // when the line is complete, resized otherwise. The one resized, or kept
    // as it was, when it is not being posted itself; else empty.
    MCEnvelope<BRTransaction> UpdatePlanned(SQLNullableLong& prmPlannedID)
    {
        MCTRACE("BROrderLine::UpdatePlanned");
        const double theOpen = Record().*T::OPEN_FIELD;
        if (prmPlannedID.IsNull())
            prmPlannedID = GetPlannedID();
        if (prmPlannedID.IsNull()) {
            if (theOpen > QtyTolerance())
                prmPlannedID = NewPlanned(theOpen, false);
            return MCEnvelope<BRTransaction>();
        }
        if (Status() == 2) {
            LoadTransaction(prmPlannedID)->InternalDelete(false);
            prmPlannedID = SQLNullableLong(INV_ID);
            return MCEnvelope<BRTransaction>();
        }
        if (BRBaseObj::IsBeingPosted(prmPlannedID, BRTransaction::TABLE_ID))
            return MCEnvelope<BRTransaction>();
        const MCEnvelope<BRTransaction> thePlannedE = LoadTransaction(prmPlannedID);
        if (IsChangedQty(thePlannedE->GetQty(), theOpen)) {
            thePlannedE->Record().Qty = MCDouble(theOpen);
            thePlannedE->InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
        }
        return thePlannedE;
    }

    // The planned transaction of the old item goes in a scope of its own,
    // which must succeed: a line never has two. Its replacement plans the
    // whole total of the new item; a line without one gets none.
    void ReplacePlannedOfItem(SQLNullableLong& prmPlannedID)
    {
        MCTRACE("BROrderLine::ReplacePlannedOfItem");
        const SQLNullableLong theOldID = GetPlannedID();
        if (theOldID.IsNull())
            return;
        const MCEnvelope<BRTransaction> theOldE = LoadTransaction(theOldID);
        if (!theOldE->Delete())
            this->ThrowErr(*theOldE->GetErrObj());
        prmPlannedID = NewPlanned(Record().TotalQty, true);
    }

    // Steps of the delete.

    // The realised transactions outlive the line, named by the header's code
    // and the line number; its other transactions go with it.
    void DetachRealizedTransactions()
    {
        DetachRealizedAndDeleteOthers(*this, T::TRN_LINE_COLUMN, T::TRN_LINK_FIELD, T::REALIZED_TYPE, [this]() {
            return std::string(Header().Record().Code) + ":" + std::to_string(Record().LineNumber);
        });
    }

    // The header, unless its own delete runs, is evaluated again from the
    // lines left and posted; where T says so, a client of context 4 deletes
    // a header left without lines instead.
    void EvaluateHeaderAfterDelete()
    {
        if (!BRBaseObj::IsBeingDeleted(Record().*T::HEADER_FIELD, H::TABLE_ID)) {
            H& theHeader = Header();
            if (T::DROPS_EMPTY_HEADER_IN_ZQV && BRClientContext::IsZQVClient() && !theHeader.HasLines()) {
                theHeader.InternalDelete(false);
            } else {
                theHeader.EvalStatusAndDates(nullptr, true);
                theHeader.InternalPost(false, 0);
            }
        }
        ReleaseHeader();
    }

    MCEnvelope<BRTransaction> LoadTransaction(const SQLNullableLong& prmID)
    {
        MCEnvelope<BRTransaction> theTransactionE = BRTransaction::GetByID(prmID, this->GetDBConnect());
        if (theTransactionE.IsNull())
            this->ThrowErr(BRErrObj::RULE_VIOLATION, BRDBBaseObj::MSG_OBJECT_NOT_FOUND);
        return theTransactionE;
    }

    // Not stored: ConvertUOM, and whether a client gave TotalQty or UOMID
    // since the line was read or posted.
    QtyUnitConversion itsUnitConversion{QtyUnitConversion::Giver::CLIENT, {&Record().TotalQty, &Record().UOMID}};

private:
    T& Self() { return static_cast<T&>(*this); }

    bool IsNumberOfAnotherLine(std::int32_t prmNumber)
    {
        const S* theSavedP = this->Saved();
        BRIterator<T> theLines(this->GetDBConnect());
        theLines.itsCondition = DBCondition(T::LINE_HEADER_COLUMN).EqualID(Record().*T::HEADER_FIELD);
        theLines.itsCondition.And(DBCondition(T::LINE_NUMBER_COLUMN).EqualLong(prmNumber));
        while (theLines.Next()) {
            const MCEnvelope<T> theLineE = *theLines;
            if (theLineE.GetPtr() == &Self())
                continue;
            if (theSavedP == nullptr || !(theLineE->GetID() == theSavedP->*T::ID_FIELD))
                return true;
        }
        return false;
    }

    // What is left open of the total; below nothing it is nothing, unless
    // the line keeps a negative rest.
    double OpenOfTotal()
    {
        const double theOpen = Record().TotalQty - Record().*T::DONE_FIELD;
        if (theOpen < QtyTolerance() && !(theOpen < -QtyTolerance() && Self().KeepsNegativeOpen()))
            return 0.0;
        return MCDouble(theOpen);
    }

    void ConvertToMainUnit()
    {
        if (!itsUnitConversion.IsDue(*this))
            return;
        S& theRecord = Record();
        const S* theSavedP = this->Saved();
        if (theSavedP == nullptr || !(theSavedP->UOMID == theRecord.UOMID))
            theRecord.MulQtyUOM = Item().ConvertUOM(theRecord.UOMID);
        theRecord.TotalQty = Item().DivideByFactor(theRecord.TotalQty, MCDouble(theRecord.MulQtyUOM));
        itsUnitConversion.Reset();
    }

    void DeriveStatus()
    {
        const S& theRecord = Record();
        if (IsZeroQty(theRecord.*T::OPEN_FIELD))
            Status() = 2;
        else
            Status() = IsZeroQty(theRecord.*T::DONE_FIELD) ? 0 : 1;
    }

    // The status date is the latest realised transaction's date when that is
    // later; the header shows it too.
    void TakeLatestRealizedDate()
    {
        S& theRecord = Record();
        BRIterator<BRTransaction> theRealized(this->GetDBConnect());
        theRealized.SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
        theRealized.itsCondition = DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(T::REALIZED_TYPE);
        theRealized.itsCondition.And(DBCondition(T::TRN_LINE_COLUMN).EqualID(this->GetID()));
        std::vector<SQLNullableLong> theIDs;
        while (theRealized.Next())
            theIDs.push_back((*theRealized)->GetID());
        for (const SQLNullableLong& theID : theIDs)
            theRecord.StatusDate = std::max(theRecord.StatusDate, LoadTransaction(theID)->GetTransactionDate());
        Header().Record().StatusDate = theRecord.StatusDate;
    }

    // The automatic line numbers of the process: the header whose line was
    // numbered last and the number it got; 0 asks the header again.
    inline static SQLNullableLong theLastNumberedHeader{INV_ID};
    inline static std::int32_t theLastLineNumber = 0;

    MCEnvelope<H> itsHeaderE;
    MCEnvelope<BRItem> itsItemE;
    // Whether what is left open was still unset before the post under way,
    // for its refusal to give back.
    bool itsOpenUnsetBeforePost = false;
};

#endif
