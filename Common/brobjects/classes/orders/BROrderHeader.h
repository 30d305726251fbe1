// What the customer-order and purchase-order headers share: the lines of one
// order of one party (customer or supplier) under an order code, held in the
// vector field LineItemsList. The header's status, status date and requested
// and confirmed dates follow its lines: 0 while every line is at 0, 2 when
// every line is at 2, 1 otherwise. A client's change of the header's dates
// goes down to the lines; the header's post deletes the lines removed from
// LineItemsList and posts the added and changed ones; deleting the header
// deletes its lines.
//   class BRPOHeader : public BROrderHeader<BRPOHeader, BRPOHeaderStruct, BRPOLineItem> { ... };
// T names, beside the keyed record's constants: Party (the party's class),
// PARTY_FIELD and PARTY_ID_COLUMN (its ID in the header and its table),
// STATUS_FIELD (the header's status), LINE_STATUS_FIELD and LINE_HEADER_FIELD
// (of the line's record), the line's columns LINE_ID_COLUMN,
// LINE_HEADER_COLUMN, LINE_STATUS_COLUMN and LINE_NUMBER_COLUMN, and the
// messages MSG_NO_PARTY and MSG_STATUS_OUT_OF_RANGE, and whether an
// evaluation of the dates alone takes the status date of the line
// (STATUS_DATE_WITH_DATES), and whether a removed line must have been stored
// (REMOVED_LINES_STORED: a line never stored is a failed assertion; else it
// has no row to delete and is left out). T may hide PassCodeChangeToLines (what the lines
// make of a changed code).
#ifndef BRORDERHEADER_H
#define BRORDERHEADER_H

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRKeyedRecord.h"
#include "BRNotedRecord.h"
#include "BRVectorMgr.h"
#include "DBCondition.h"
#include "MCOREdatetime.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <type_traits>
#include <utility>
#include <vector>

namespace BROrderStatus {
constexpr std::int32_t NONE = -1;
constexpr std::time_t LATEST_DATE = MCDateTime::MaxValue.Value();

// The status of a group of lines from the status of the lines seen so far and
// the status of the next one.
constexpr std::array<std::array<std::int32_t, 3>, 3> COMBINED = {{{0, 1, 1}, {1, 1, 1}, {1, 1, 2}}};

// A header date changed from prmOld to prmNew: the line's date that followed it.
constexpr std::time_t FollowedDate(std::time_t prmOld, std::time_t prmNew, std::time_t prmLineDate)
{
    if (prmNew > prmOld && prmLineDate == prmOld)
        return prmNew;
    if (prmNew < prmOld && prmLineDate > prmNew)
        return prmNew;
    return prmLineDate;
}
} // namespace BROrderStatus

template <class T, class S, class L>
class BROrderHeader : public BRNotedRecord<T, BRKeyedRecord<T, S>> {
public:
    using LineStruct = std::remove_cvref_t<decltype(std::declval<L&>().Record())>;
    using BRKeyedRecord<T, S>::Record;
    static constexpr int MSG_ID_CHANGED = 100009;
    static constexpr int MSG_STATUS_OF_LINES = 100034;
    static constexpr int MSG_MISSING_OBJECT = 100087;
    static constexpr int MSG_NO_REQUESTED_DATE = 203001;
    static constexpr int MSG_NEGATIVE_CONFIRMED_DATE = 203002;

    BRVectorMgr<L>& LineItemsList() { return itsLineItemsList; }

    // Whether LineItemsList, loaded when it is not, holds a line that is not deleted.
    bool HasLines() { return !CurrentLines().empty(); }

    // The number of a new line: the highest of the header's lines, rows and
    // lines held in memory alike, plus 1.
    std::int32_t GetNewLineNumber()
    {
        MCTRACE("BROrderHeader::GetNewLineNumber");
        BRIterator<L> theLines(this->GetDBConnect());
        theLines.itsCondition = LinesCondition();
        return theLines.Max(T::LINE_NUMBER_COLUMN) + 1;
    }

    // Recomputes the status, status date and dates in memory from the lines:
    // without a line all of them, with a line as far as that line's change
    // requires; with prmEvalStatus clear the requested and confirmed dates
    // only. A header without lines is reset. Nothing is posted.
    void EvalStatusAndDates(L* prmLineP, bool prmEvalStatus)
    {
        MCTRACE("BROrderHeader::EvalStatusAndDates");
        // The earliest status date seen of each status.
        std::array<std::time_t, 3> theStatusDates = {BROrderStatus::LATEST_DATE, BROrderStatus::LATEST_DATE,
                                                     BROrderStatus::LATEST_DATE};
        std::time_t theRequested = 0;
        std::time_t theConfirmed = 0;
        std::int32_t theStatus = BROrderStatus::NONE;
        for (const MCEnvelope<L>& theLineE : CurrentLines(prmLineP)) {
            const LineStruct& theLine = theLineE->Record();
            if (prmLineP == nullptr && prmEvalStatus) {
                const std::int32_t theLineStatus = theLine.*T::LINE_STATUS_FIELD;
                CheckStatus(theLineStatus);
                theStatus = theStatus == BROrderStatus::NONE ? theLineStatus
                                                             : BROrderStatus::COMBINED[theStatus][theLineStatus];
                theStatusDates[theLineStatus] = std::min(theStatusDates[theLineStatus], theLine.StatusDate);
            }
            theRequested = std::max(theRequested, theLine.RequestedDate);
            theConfirmed = std::max(theConfirmed, theLine.ConfirmedDate);
        }
        if (prmLineP != nullptr && prmEvalStatus)
            theStatus = StatusForLine(prmLineP->Record(), theStatusDates);
        else if (prmLineP != nullptr)
            theStatus = T::STATUS_DATE_WITH_DATES ? StatusDatesForLine(Status(), prmLineP->Record(), theStatusDates)
                                                  : Status();
        if (theStatus == BROrderStatus::NONE) {
            ResetWithoutLines();
            return;
        }
        Status() = theStatus;
        const bool theTakesStatusDate = prmEvalStatus || T::STATUS_DATE_WITH_DATES;
        if (theTakesStatusDate && theStatus == 1 && theStatusDates[1] == BROrderStatus::LATEST_DATE)
            Record().StatusDate = theStatusDates[2];
        else if (theTakesStatusDate)
            Record().StatusDate = theStatusDates[theStatus];
        Record().RequestedDate = theRequested;
        if (theConfirmed > 0)
            Record().ConfirmedDate = theConfirmed;
    }

    // The flags of a post under way travel with a whole clone.
    void CarryBeyondRecordInto(T& prmClone) const override
    {
        BROrderHeader& theCopy = prmClone;
        theCopy.itsExtValidationDone = itsExtValidationDone;
        theCopy.itsPostingLines = itsPostingLines;
    }

    void InitAttributes() override
    {
        MCTRACE("BROrderHeader::InitAttributes");
        BRKeyedRecord<T, S>::InitAttributes();
        Record().StatusDate = BRBaseObj::GetCurrentDate().Value();
        this->ResetNote();
        itsLineItemsList.ResetChanges(true);
        itsLineItemsList.SetLoaded(false);
        itsExtValidationDone = 0;
        itsPostingLines = 0;
        itsRemovedLinesDone = 0;
    }

    // A new header gets a requested date and its status date; a stored one is
    // left as it is.
    void BeforePost() override
    {
        MCTRACE("BROrderHeader::BeforePost");
        if (this->Saved() != nullptr)
            return;
        if (Record().RequestedDate == 0)
            Record().RequestedDate =
                Record().ConfirmedDate != 0 ? Record().ConfirmedDate : BRBaseObj::GetCurrentDate().Value();
        if (Record().StatusDate == 0) {
            Status() = 0;
            Record().StatusDate = BRBaseObj::GetCurrentDate().Value();
        }
    }

    // A client's date changes go down to the lines, a code change to what the
    // lines make of it; the lines removed from LineItemsList are deleted, the
    // added and changed ones posted.
    void AfterPost() override
    {
        MCTRACE("BROrderHeader::AfterPost");
        const S* theOldP = this->Saved();
        // Only the client's own change of the dates goes down, once: a post
        // nested in this one, or a later internal post of the same batch,
        // carries dates that the lines gave the header.
        const bool theClientPost = std::exchange(itsExtValidationDone, 0) != 0;
        if (theOldP != nullptr && theClientPost
            && (theOldP->ConfirmedDate != Record().ConfirmedDate || theOldP->RequestedDate != Record().RequestedDate))
            EvaluateLineItemDate();
        if (theOldP != nullptr)
            Self().PassCodeChangeToLines(*theOldP);
        // The removed lines are deleted once a post: a post nested in this one
        // leaves them, a later one deletes the lines removed since.
        if (itsRemovedLinesDone == 0) {
            itsRemovedLinesDone = 1;
            const RemovedLinesDone theDone(itsRemovedLinesDone);
            DeleteRemovedLines();
            PostChangedLines();
        } else {
            PostChangedLines();
        }
        this->DeleteEmptiedNote();
        ReleaseLines();
    }

    // Every line goes with its own delete; a refusal refuses the header's.
    // Not declared on the line's row: the lines are the header's list, each
    // handed this header, so that its delete evaluates this header.
    void BeforeDelete() override
    {
        MCTRACE("BROrderHeader::BeforeDelete");
        const BRErrorHintScope theHint(*this);
        for (const MCEnvelope<L>& theLineE : CurrentLines()) {
            HandTo(*theLineE.GetPtr());
            theLineE->InternalDelete(false);
        }
    }

    void SetErrorHint() override
    {
        MCTRACE("BROrderHeader::SetErrorHint()");
        this->FormatErrorHint(T::MSG_OBJECT_TYPE, "%s", Record().Code);
    }

    // The order's code and its party's.
    void GetObjectInfoToLog(MCString& prmText) override
    {
        MCTRACE("BROrderHeader::GetObjectInfoToLog");
        prmText = Record().Code;
        if ((Record().*T::PARTY_FIELD).IsNull())
            return;
        const auto thePartyE = T::Party::GetByID(Record().*T::PARTY_FIELD, this->GetDBConnect());
        if (thePartyE.IsNull())
            return;
        prmText += " | ";
        prmText += thePartyE->Record().Code;
    }

    // A refused client's post carries no dates down: a later post of the
    // header by its lines is not the client's.
    void OnException() override
    {
        BRNotedRecord<T, BRKeyedRecord<T, S>>::OnException();
        ReleaseLines();
        itsExtValidationDone = 0;
    }

    // The header with a copy of each of its lines under the new code: nothing
    // done, the whole quantity open. A refused copy's error becomes this
    // header's.
    bool DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID) override
    {
        MCTRACE("BROrderHeader::DatabaseDuplicate");
        MCASSERT(prmNewCodeP != nullptr);
        MCASSERT(std::strlen(prmNewCodeP) > 0);
        return this->RunInOwnScope([&]() {
            MCEnvelope<BRAPIObj> theCopyE;
            this->GenericClone(theCopyE, false, MCEnvelope<BRAPIObj>(), true);
            MCASSERT(!theCopyE.IsNull());
            auto& theCopy = static_cast<T&>(*theCopyE.GetPtr());
            theCopy.SetID(SQLNullableLong(INV_ID));
            MCStrNCopy(theCopy.Record().Code, prmNewCodeP, sizeof(theCopy.Record().Code) - 1);
            theCopy.InternalPost(false, 0);
            prmNewID = theCopy.GetID();
            itsLineItemsList.Load(this);
            for (int theIndex = 0; theIndex < itsLineItemsList.GetElementCount(); ++theIndex)
                static_cast<BROrderHeader&>(theCopy).PostCopyOf(*itsLineItemsList.GetAt(theIndex).GetPtr());
        });
    }

    // What T may hide: nothing.
    void PassCodeChangeToLines(const S& /*prmOld*/) {}

protected:
    std::int32_t& Status() { return Record().*T::STATUS_FIELD; }

    // A client's post: its date changes go down to the lines.
    void MarkClientPost() { itsExtValidationDone = 1; }

    // The header's lines as the typed iterator walks them: objects in memory
    // first, then rows.
    DBCondition LinesCondition() const
    {
        DBCondition theCondition(T::LINE_HEADER_COLUMN);
        theCondition.EqualID(this->GetID());
        return theCondition;
    }

    // The rules of the header's own fields: the party exists, the status is
    // one of the three, the code is given, well formed and not taken.
    void ValidatePartyStatusAndCode()
    {
        if (!this->IDExist(T::Party::TABLE_NAME, T::PARTY_ID_COLUMN, Record().*T::PARTY_FIELD))
            this->ThrowErr(BRErrObj::RULE_VIOLATION, T::MSG_NO_PARTY);
        if (Status() < 0 || Status() > 2)
            this->ThrowErr(BRErrObj::RULE_VIOLATION, T::MSG_STATUS_OUT_OF_RANGE);
        this->ValidateOwnCode();
    }

    // A stored header's dates as its lines keep them.
    void RefuseMissingDates()
    {
        if (Record().RequestedDate <= 0)
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_REQUESTED_DATE);
        if (Record().ConfirmedDate < 0)
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_CONFIRMED_DATE);
    }

private:
    // Clears the flag when the post that set it ends.
    class RemovedLinesDone {
    public:
        explicit RemovedLinesDone(unsigned char& prmFlag) : itsFlag(prmFlag) {}
        ~RemovedLinesDone() { itsFlag = 0; }
        RemovedLinesDone(const RemovedLinesDone&) = delete;
        RemovedLinesDone& operator=(const RemovedLinesDone&) = delete;

    private:
        unsigned char& itsFlag;
    };

    T& Self() { return static_cast<T&>(*this); }

    // The line uses this header instead of reading its own. The lines hold
    // the header only while it is posted: the header lists them, and a
    // lasting hold both ways would keep both alive.
    void HandTo(L& prmLine) { prmLine.SetHeader(MCEnvelope<T>(&Self())); }

    void ReleaseLines()
    {
        for (int theIndex = 0; theIndex < itsLineItemsList.GetElementCount(); ++theIndex)
            itsLineItemsList.GetAt(theIndex)->SetHeader(MCEnvelope<T>());
    }

    // A copy of the line, of another header, under this header.
    void PostCopyOf(L& prmLine)
    {
        MCEnvelope<BRAPIObj> theCopyE;
        prmLine.GenericClone(theCopyE, false, MCEnvelope<BRAPIObj>(), false);
        MCASSERT(!theCopyE.IsNull());
        auto& theCopy = static_cast<L&>(*theCopyE.GetPtr());
        LineStruct& theLine = theCopy.Record();
        theCopy.SetID(SQLNullableLong(INV_ID));
        theLine.*T::LINE_HEADER_FIELD = this->GetID();
        theLine.*L::DONE_FIELD = MCDouble(0.0);
        theLine.*L::OPEN_FIELD = MCDouble(theLine.TotalQty);
        HandTo(theCopy);
        theCopy.InternalPost(false, 0);
    }

    // A list loaded before one of its lines was deleted still holds that line:
    // the deleted line no longer counts. A list loaded before the posted line
    // was made lacks it: the line joins the list, so that the header counts it.
    std::vector<MCEnvelope<L>> CurrentLines(L* prmPostedLineP = nullptr)
    {
        itsLineItemsList.Load(this);
        std::vector<MCEnvelope<L>> theLines;
        bool theHasPostedLine = false;
        for (int theIndex = 0; theIndex < itsLineItemsList.GetElementCount(); ++theIndex) {
            MCEnvelope<L> theLineE = itsLineItemsList.GetAt(theIndex);
            theHasPostedLine = theHasPostedLine || theLineE.GetPtr() == prmPostedLineP;
            if (!theLineE.IsNull() && theLineE->GetObjectModificationState() != BRDBBaseObj::DELETED)
                theLines.push_back(theLineE);
        }
        if (prmPostedLineP != nullptr && !theHasPostedLine) {
            const MCEnvelope<L> thePostedE(prmPostedLineP);
            itsLineItemsList.AppendLoadedElement(thePostedE);
            theLines.push_back(thePostedE);
        }
        return theLines;
    }

    // Whether a line of the header has one of the statuses.
    bool HasLineWithStatus(std::int32_t prmFirst, std::int32_t prmSecond)
    {
        DBCondition theStatus(T::LINE_STATUS_COLUMN);
        theStatus.EqualLong(prmFirst);
        DBCondition theOtherStatus(T::LINE_STATUS_COLUMN);
        theOtherStatus.EqualLong(prmSecond);
        theStatus.Or(theOtherStatus);
        BRIterator<L> theLines(this->GetDBConnect());
        theLines.itsCondition = LinesCondition();
        theLines.itsCondition.And(theStatus);
        return theLines.Next();
    }

    void CheckStatus(std::int32_t prmStatus)
    {
        if (prmStatus < 0 || prmStatus > 2)
            this->ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_OF_LINES);
    }

    // The header's status after the line's change from the header's status
    // to the line's status.
    std::int32_t StatusAfterLineChange(std::int32_t prmHeaderStatus, std::int32_t prmLineStatus)
    {
        CheckStatus(prmHeaderStatus);
        CheckStatus(prmLineStatus);
        if (prmHeaderStatus == prmLineStatus)
            return prmHeaderStatus;
        if (prmLineStatus == 1)
            return 1;
        // The header leaves a uniform status only while other lines keep it
        // from reaching the line's.
        switch (prmHeaderStatus * 3 + prmLineStatus) {
        case 0 * 3 + 2:
            return HasLineWithStatus(0, 0) ? 1 : 2;
        case 1 * 3 + 0:
            return HasLineWithStatus(1, 2) ? 1 : 0;
        case 1 * 3 + 2:
            return HasLineWithStatus(1, 0) ? 1 : 2;
        default: // 2 to 0
            return HasLineWithStatus(2, 2) ? 1 : 0;
        }
    }

    // The status after one line's change, and the status dates it leaves.
    std::int32_t StatusForLine(const LineStruct& prmLine, std::array<std::time_t, 3>& prmDates)
    {
        const std::int32_t theStatus = StatusAfterLineChange(Status(), prmLine.*T::LINE_STATUS_FIELD);
        return StatusDatesForLine(theStatus, prmLine, prmDates);
    }

    // The status dates that the line leaves when the header takes the status:
    // the line's when the header changes status, the earlier of the header's
    // and the line's when both have it, else the header's.
    std::int32_t StatusDatesForLine(std::int32_t prmStatus, const LineStruct& prmLine,
                                    std::array<std::time_t, 3>& prmDates)
    {
        const std::int32_t theLineStatus = prmLine.*T::LINE_STATUS_FIELD;
        CheckStatus(prmStatus);
        if (prmStatus != Status())
            prmDates.fill(prmLine.StatusDate);
        else if (prmStatus == theLineStatus)
            prmDates[prmStatus] = std::min(Record().StatusDate, prmLine.StatusDate);
        else
            prmDates[prmStatus] = Record().StatusDate;
        return prmStatus;
    }

    void ResetWithoutLines()
    {
        Status() = 0;
        Record().StatusDate = BRBaseObj::GetCurrentDate().Value();
        Record().RequestedDate = BRBaseObj::GetCurrentDate().Value();
        Record().ConfirmedDate = 0;
    }

    // The lines that followed the header's old dates follow its new ones.
    void EvaluateLineItemDate()
    {
        MCTRACE("BROrderHeader::EvaluateLineItemDate");
        const S& theOld = *this->Saved();
        // The client's dates: a line posted below evaluates this header again
        // and may raise them in memory before the next line is compared.
        const std::time_t theNewConfirmed = Record().ConfirmedDate;
        const std::time_t theNewRequested = Record().RequestedDate;
        BRIterator<L> theLines(this->GetDBConnect());
        theLines.itsCondition = LinesCondition();
        while (theLines.Next()) {
            const MCEnvelope<L> theLineE = *theLines;
            LineStruct& theLine = theLineE->Record();
            const std::time_t theConfirmed =
                BROrderStatus::FollowedDate(theOld.ConfirmedDate, theNewConfirmed, theLine.ConfirmedDate);
            const std::time_t theRequested =
                BROrderStatus::FollowedDate(theOld.RequestedDate, theNewRequested, theLine.RequestedDate);
            if (theConfirmed == theLine.ConfirmedDate && theRequested == theLine.RequestedDate)
                continue;
            theLine.ConfirmedDate = theConfirmed;
            theLine.RequestedDate = theRequested;
            if (BRBaseObj::IsBeingPosted(theLineE->GetID(), L::TABLE_ID))
                continue;
            HandTo(*theLineE.GetPtr());
            theLineE->InternalPost(false, 0);
        }
    }

    // Each removed line goes through its own delete; the first refusal
    // refuses the header's post. A line deleted by an earlier post of the
    // same open transaction is not deleted again.
    void DeleteRemovedLines()
    {
        if (!itsLineItemsList.HasDeletedElements() && !itsLineItemsList.IsCleared())
            return;
        std::vector<SQLNullableLong> theIDs;
        for (const MCEnvelope<BRAPIObj>& theLineE : itsLineItemsList.GetDeletedElements()) {
            if (theLineE->GetID().IsNull()) {
                if (T::REMOVED_LINES_STORED)
                    MCASSERTTEXT("(*lineIter)->GetID() != INV_ID");
                continue;
            }
            if (static_cast<const L&>(*theLineE.GetPtr()).GetObjectModificationState() != BRDBBaseObj::DELETED)
                theIDs.push_back(theLineE->GetID());
        }
        if (theIDs.empty())
            return;
        DeleteChildrenOrRefuse<L>(*this, DBCondition(T::LINE_ID_COLUMN).InIDs(theIDs));
    }

    // Every line of the list is handed the header and names it; the added and
    // changed ones are posted as by a client, except a line whose own post
    // (a receipt's or delivery's count, say) is running and evaluates this
    // header: its counted quantity is the system's change, not a client's.
    void PostChangedLines()
    {
        for (int theIndex = 0; theIndex < itsLineItemsList.GetElementCount(); ++theIndex)
            HandTo(*itsLineItemsList.GetAt(theIndex).GetPtr());
        if (itsPostingLines != 0)
            return;
        itsPostingLines = 1;
        try {
            for (int theIndex = 0; theIndex < itsLineItemsList.GetElementCount(); ++theIndex) {
                const MCEnvelope<L> theLineE = itsLineItemsList.GetAt(theIndex);
                theLineE->Record().*T::LINE_HEADER_FIELD = this->GetID();
                const int theStatus = itsLineItemsList.GetElementStatus(theIndex);
                if ((theStatus == BRVectorMgrBase::ADDED || theStatus == BRVectorMgrBase::MODIFIED)
                    && !BRBaseObj::IsBeingPosted(theLineE->GetID(), L::TABLE_ID))
                    theLineE->InternalPost(true, 0);
            }
        } catch (...) {
            itsPostingLines = 0;
            throw;
        }
        itsPostingLines = 0;
    }

    BRVectorMgr<L> itsLineItemsList;
    // Set by a client's post until its AfterPost takes it.
    unsigned char itsExtValidationDone = 0;
    // Guards against a post nested in this one.
    unsigned char itsPostingLines = 0;
    unsigned char itsRemovedLinesDone = 0;
};

#endif
