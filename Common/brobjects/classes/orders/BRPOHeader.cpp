#include "BRPOHeader.h"

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "BRSupplier.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"

#include <algorithm>
#include <array>

namespace {
const auto theBRPOHeaderRegistrar = BRObjectTypeRegistrar::Of<BRPOHeader>();

constexpr std::int32_t NO_STATUS = -1;
constexpr std::time_t LATEST_DATE = MCDateTime::MaxValue.Value();

// The status of a group of lines from the status of the lines seen so far and
// the status of the next one.
constexpr std::array<std::array<std::int32_t, 3>, 3> theCombinedStatus = {{{0, 1, 1}, {1, 1, 1}, {1, 1, 2}}};

// A header date changed from prmOld to prmNew: the line's date that followed it.
std::time_t FollowedDate(std::time_t prmOld, std::time_t prmNew, std::time_t prmLineDate)
{
    if (prmNew > prmOld && prmLineDate == prmOld)
        return prmNew;
    if (prmNew < prmOld && prmLineDate > prmNew)
        return prmNew;
    return prmLineDate;
}
} // namespace

const BRColumns<BRPOHeader> BRPOHeader::COLUMNS = {
    {"POHeaderID", &BRPOHeaderStruct::POHeaderID, "POHEADERID", IDENTITY},
    {"SupplierID", &BRPOHeaderStruct::SupplierID, "SUPPLIERID", MANDATORY | References(BRSupplier::OBJECT_NAME)},
    {"Code", &BRPOHeaderStruct::Code, "CODE", MANDATORY},
    {"RequestedDate", &BRPOHeaderStruct::RequestedDate, "REQUESTEDDATE", MANDATORY},
    {"ConfirmedDate", &BRPOHeaderStruct::ConfirmedDate, "CONFIRMEDDATE"},
    // The default is the date at which the process first describes the type.
    {"StatusDate", &BRPOHeaderStruct::StatusDate, "STATUSDATE",
     DefaultAtBuild([]() -> std::int32_t { return GetCurrentDate().Value(); }) | FieldNote("default is current date")},
    {"POHeaderStatus", &BRPOHeaderStruct::POHeaderStatus, "POHEADERSTATUS", VALUE_LIST},
    {"CreationDate", &BRPOHeaderStruct::CreationDate, "CREATIONDATE", READ_ONLY},
    {"ModificationDate", &BRPOHeaderStruct::ModificationDate, "MODIFICATIONDATE"},
    {"Note", &BRPOHeader::Note, "NOTEID"},
    {"LineItemsList", &BRPOHeader::itsLineItemsList, NO_COLUMN},
};

void BRPOHeader::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll,
                              const MCEnvelope<BRAPIObj>& prmExistingE, bool prmNoVectors)
{
    MCTRACE("BRPOHeader::GenericClone()");
    BRKeyedRecord::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
    if (!prmCopyAll || !prmNoVectors || prmOutE.IsNull())
        return;
    auto& theClone = static_cast<BRPOHeader&>(*prmOutE.GetPtr());
    CarryNoteInto(theClone);
    theClone.itsExtValidationDone = itsExtValidationDone;
    theClone.itsPostingLines = itsPostingLines;
}

void BRPOHeader::InitAttributes()
{
    MCTRACE("BRPOHeader::InitAttributes");
    BRKeyedRecord::InitAttributes();
    Record().StatusDate = GetCurrentDate().Value();
    ResetNote();
    itsLineItemsList.ResetChanges(true);
    itsLineItemsList.SetLoaded(false);
    itsExtValidationDone = 0;
    itsPostingLines = 0;
    itsRemovedLinesDone = 0;
}

// Lines.

DBCondition BRPOHeader::LinesCondition() const
{
    DBCondition theCondition("M_POLINEITEM.POHEADERID");
    theCondition.EqualID(GetID());
    return theCondition;
}

void BRPOHeader::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRPOHeader::OnReadVector");
    // The field map keeps field names in upper case.
    if (GetID().IsNull() || MCStrICmp(prmVectorNameP, "LineItemsList") != 0)
        return;
    BRIterator<BRPOLineItem> theLines(GetDBConnect());
    theLines.itsCondition = LinesCondition();
    while (theLines.Next())
        itsLineItemsList.AppendLoadedElement(*theLines);
}

// A list loaded before one of its lines was deleted still holds that line:
// the deleted line no longer counts.
std::vector<MCEnvelope<BRPOLineItem>> BRPOHeader::CurrentLines()
{
    itsLineItemsList.Load(this);
    std::vector<MCEnvelope<BRPOLineItem>> theLines;
    for (int theIndex = 0; theIndex < itsLineItemsList.GetElementCount(); ++theIndex) {
        MCEnvelope<BRPOLineItem> theLineE = itsLineItemsList.GetAt(theIndex);
        if (!theLineE.IsNull() && theLineE->GetObjectModificationState() != DELETED)
            theLines.push_back(theLineE);
    }
    return theLines;
}

bool BRPOHeader::HasLines()
{
    return !CurrentLines().empty();
}

bool BRPOHeader::HasLineWithStatus(std::int32_t prmFirst, std::int32_t prmSecond)
{
    DBCondition theStatus("M_POLINEITEM.POLINEITEMSTATUS");
    theStatus.EqualLong(prmFirst);
    DBCondition theOtherStatus("M_POLINEITEM.POLINEITEMSTATUS");
    theOtherStatus.EqualLong(prmSecond);
    theStatus.Or(theOtherStatus);
    BRIterator<BRPOLineItem> theLines(GetDBConnect());
    theLines.itsCondition = LinesCondition();
    theLines.itsCondition.And(theStatus);
    return theLines.Next();
}

// Status and dates.

void BRPOHeader::CheckStatus(std::int32_t prmStatus)
{
    if (prmStatus < 0 || prmStatus > 2)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_OF_LINES);
}

std::int32_t BRPOHeader::StatusAfterLineChange(std::int32_t prmHeaderStatus, std::int32_t prmLineStatus)
{
    CheckStatus(prmHeaderStatus);
    CheckStatus(prmLineStatus);
    if (prmHeaderStatus == prmLineStatus)
        return prmHeaderStatus;
    if (prmLineStatus == 1)
        return 1;
    // The header leaves a uniform status only while other lines keep it from
    // reaching the line's.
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

void BRPOHeader::ResetWithoutLines()
{
    Record().POHeaderStatus = 0;
    Record().StatusDate = GetCurrentDate().Value();
    Record().RequestedDate = GetCurrentDate().Value();
    Record().ConfirmedDate = 0;
}

void BRPOHeader::EvalStatusAndDates(BRPOLineItem* prmLineP, bool prmEvalStatus)
{
    MCTRACE("BRPOHeader::EvalStatusAndDates");
    const std::vector<MCEnvelope<BRPOLineItem>> theLines = CurrentLines();
    // The earliest status date seen of each status.
    std::array<std::time_t, 3> theStatusDates = {LATEST_DATE, LATEST_DATE, LATEST_DATE};
    std::time_t theRequested = 0;
    std::time_t theConfirmed = 0;
    std::int32_t theStatus = NO_STATUS;
    for (const MCEnvelope<BRPOLineItem>& theLineE : theLines) {
        const BRPOLineItemStruct& theLine = theLineE->Record();
        if (prmLineP == nullptr && prmEvalStatus) {
            const std::int32_t theLineStatus = theLine.POLineItemStatus;
            CheckStatus(theLineStatus);
            theStatus = theStatus == NO_STATUS ? theLineStatus : theCombinedStatus[theStatus][theLineStatus];
            theStatusDates[theLineStatus] = std::min(theStatusDates[theLineStatus], theLine.StatusDate);
        }
        theRequested = std::max(theRequested, theLine.RequestedDate);
        theConfirmed = std::max(theConfirmed, theLine.ConfirmedDate);
    }
    if (prmLineP != nullptr) {
        const BRPOLineItemStruct& theLine = prmLineP->Record();
        const std::int32_t theHeaderStatus = Record().POHeaderStatus;
        theStatus = prmEvalStatus ? StatusAfterLineChange(theHeaderStatus, theLine.POLineItemStatus) : theHeaderStatus;
        CheckStatus(theStatus);
        if (theStatus != theHeaderStatus) {
            theStatusDates.fill(theLine.StatusDate);
        } else if (theStatus == theLine.POLineItemStatus) {
            theStatusDates[theStatus] = std::min(Record().StatusDate, theLine.StatusDate);
        } else {
            theStatusDates[theStatus] = Record().StatusDate;
        }
    }
    if (theStatus == NO_STATUS) {
        ResetWithoutLines();
        return;
    }
    Record().POHeaderStatus = theStatus;
    if (theStatus == 1 && theStatusDates[1] == LATEST_DATE)
        Record().StatusDate = theStatusDates[2];
    else
        Record().StatusDate = theStatusDates[theStatus];
    Record().RequestedDate = theRequested;
    if (theConfirmed > 0)
        Record().ConfirmedDate = theConfirmed;
}

void BRPOHeader::EvaluateLineItemDate()
{
    MCTRACE("BRPOHeader::EvaluateLineItemDate");
    const BRPOHeaderStruct& theOld = *Saved();
    BRIterator<BRPOLineItem> theLines(GetDBConnect());
    theLines.itsCondition = LinesCondition();
    while (theLines.Next()) {
        const MCEnvelope<BRPOLineItem> theLineE = *theLines;
        BRPOLineItemStruct& theLine = theLineE->Record();
        const std::time_t theConfirmed =
            FollowedDate(theOld.ConfirmedDate, Record().ConfirmedDate, theLine.ConfirmedDate);
        const std::time_t theRequested =
            FollowedDate(theOld.RequestedDate, Record().RequestedDate, theLine.RequestedDate);
        if (theConfirmed == theLine.ConfirmedDate && theRequested == theLine.RequestedDate)
            continue;
        theLine.ConfirmedDate = theConfirmed;
        theLine.RequestedDate = theRequested;
        if (!IsBeingPosted(theLineE->GetID(), BRPOLineItem::TABLE_ID))
            theLineE->InternalPost(false, 0);
    }
}

// Post.

void BRPOHeader::ExternalPostValidation()
{
    MCTRACE("BRPOHeader::ExternalPostValidation");
    itsExtValidationDone = 1;
}

void BRPOHeader::InternalPostValidation()
{
    MCTRACE("BRPOHeader::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    if (Saved() != nullptr) {
        RefuseChangedID();
        if (Record().RequestedDate <= 0)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_REQUESTED_DATE);
        if (Record().ConfirmedDate < 0)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_CONFIRMED_DATE);
    }
    if (!IDExist(BRSupplier::TABLE_NAME, "M_SUPPLIER.SUPPLIERID", Record().SupplierID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_SUPPLIER);
    if (Record().POHeaderStatus < 0 || Record().POHeaderStatus > 2)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_OUT_OF_RANGE);
    ValidateOwnCode();
}

void BRPOHeader::BeforePost()
{
    MCTRACE("BRPOHeader::BeforePost");
    if (Saved() != nullptr)
        return;
    if (Record().RequestedDate == 0)
        Record().RequestedDate = Record().ConfirmedDate != 0 ? Record().ConfirmedDate : GetCurrentDate().Value();
    if (Record().StatusDate == 0) {
        Record().POHeaderStatus = 0;
        Record().StatusDate = GetCurrentDate().Value();
    }
}

void BRPOHeader::AfterPost()
{
    MCTRACE("BRPOHeader::AfterPost");
    const BRPOHeaderStruct* theOldP = Saved();
    if (theOldP != nullptr && itsExtValidationDone != 0
        && (theOldP->ConfirmedDate != Record().ConfirmedDate || theOldP->RequestedDate != Record().RequestedDate))
        EvaluateLineItemDate();
    DeleteRemovedLines();
    PostChangedLines();
    DeleteEmptiedNote();
}

void BRPOHeader::DeleteRemovedLines()
{
    if (itsRemovedLinesDone != 0 || (!itsLineItemsList.HasDeletedElements() && !itsLineItemsList.IsCleared()))
        return;
    itsRemovedLinesDone = 1;
    std::vector<SQLNullableLong> theIDs;
    for (const MCEnvelope<BRAPIObj>& theLineE : itsLineItemsList.GetDeletedElements()) {
        if (theLineE->GetID().IsNull())
            MCASSERTTEXT("(*polIter)->GetID() != INV_ID");
        theIDs.push_back(theLineE->GetID());
    }
    if (theIDs.empty())
        return;
    DeleteChildren<BRPOLineItem>(GetDBConnect(), DBCondition("M_POLINEITEM.POLINEITEMID").InIDs(theIDs),
                                 BRCascade::EXTERNAL);
}

void BRPOHeader::PostChangedLines()
{
    if (itsPostingLines != 0)
        return;
    itsPostingLines = 1;
    try {
        for (int theIndex = 0; theIndex < itsLineItemsList.GetElementCount(); ++theIndex) {
            const MCEnvelope<BRPOLineItem> theLineE = itsLineItemsList.GetAt(theIndex);
            theLineE->Record().POHeaderID = GetID();
            const int theStatus = itsLineItemsList.GetElementStatus(theIndex);
            if (theStatus == BRVectorMgrBase::ADDED || theStatus == BRVectorMgrBase::MODIFIED)
                theLineE->InternalPost(true, 0);
        }
    } catch (...) {
        itsPostingLines = 0;
        throw;
    }
    itsPostingLines = 0;
}

// Delete.

void BRPOHeader::BeforeDelete()
{
    MCTRACE("BRPOHeader::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    for (const MCEnvelope<BRPOLineItem>& theLineE : CurrentLines())
        theLineE->InternalDelete(false);
}

// Texts.

void BRPOHeader::SetErrorHint()
{
    MCTRACE("BRPOHeader::SetErrorHint()");
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}

void BRPOHeader::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRPOHeader::GetObjectInfoToLog");
    prmText = Record().Code;
    if (Record().SupplierID.IsNull())
        return;
    const MCEnvelope<BRSupplier> theSupplierE = BRSupplier::GetByID(Record().SupplierID, GetDBConnect());
    if (theSupplierE.IsNull())
        return;
    prmText += " | ";
    prmText += theSupplierE->Record().Code;
}
