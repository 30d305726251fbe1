/*
 * Checks a proposed quantity and date against a purchase-order line, writes them into that line
 * and names the line in labels, error hints and log text. ValidateAgainstTarget compares the line
 * with the state the proposal started from, and ApplyTo then posts the changed line or deletes it.
 * ApplyTo takes the label ready made, because the line it describes may be gone when the method
 * ends. The hint and log methods load line and header afresh and put up with either being absent.
 */
#include "BRPOChangeRcm.h"

#include "BRObjectCode.h"
#include "BRObjectTypeRegistrar.h"
#include "BRPOHeader.h"
#include "BRSupplier.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "TransactionQty.h"

#include <cmath>
#include <cstddef>

namespace {
const auto theBRPOChangeRcmRegistrar = BRObjectTypeRegistrar::Of<BRPOChangeRcm>();

// A header's code and a line number as one label of at most prmWidth
// characters: a code too long for it loses its end, never the line number.
std::string POChangeRcmLineLabel(const char* prmHeaderCodeP, std::int32_t prmLineNumber, std::size_t prmWidth)
{
    const std::string theNumber = "." + std::to_string(prmLineNumber);
    std::string theCode(prmHeaderCodeP);
    // The inner comparison comes before the subtraction because both sizes are unsigned and a
    // negative difference would wrap to a huge length.
    if (theCode.size() + theNumber.size() > prmWidth)
        theCode.resize(prmWidth > theNumber.size() ? prmWidth - theNumber.size() : 0);
    return theCode + theNumber;
}
} // namespace

const BRColumns<BRPOChangeRcm> BRPOChangeRcm::COLUMNS = {
    {"POChangeRcmID", &BRPOChangeRcmStruct::POChangeRcmID, IDENTITY},
    {"POLineItemID", &BRPOChangeRcmStruct::POLineItemID,
     MANDATORY | References(BRPOLineItem::OBJECT_NAME)},
    {"DeletedPOLItem", &BRPOChangeRcmStruct::DeletedPOLItem, READ_ONLY},
    {"Applied", &BRPOChangeRcmStruct::Applied, BOOL},
    {"InitialDate", &BRPOChangeRcmStruct::InitialDate},
    {"RcmDate", &BRPOChangeRcmStruct::RcmDate},
    {"InitialQty", &BRPOChangeRcmStruct::InitialQty, QTY},
    {"RcmQty", &BRPOChangeRcmStruct::RcmQty, QTY | FieldNote(">= 0.0")},
    {"CreationDate", &BRPOChangeRcmStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRPOChangeRcmStruct::ModificationDate},
};

void BRPOChangeRcm::ValidateAgainstTarget()
{
    const MCEnvelope<BRPOLineItem> theLineE = LoadTarget();
    // A stale recommendation to cancel the line must not stop its delete.
    if (IsBeingDeleted(theLineE->GetID(), BRPOLineItem::TABLE_ID))
        return;
    // With 10 to receive at the time of the proposal and 7 now, the difference of 3 is refused.
    // Differences below the tolerance count as rounding.
    if (std::fabs(Record().InitialQty - theLineE->Record().ToReceiveQty) >= QtyTolerance())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_INITIAL_QTY_MOVED);
}

std::string BRPOChangeRcm::DeletedLabel(const BRPOLineItem& prmLine)
{
    const MCEnvelope<BRPOHeader> theHeaderE = BRPOHeader::GetByID(prmLine.Record().POHeaderID, GetDBConnect());
    if (theHeaderE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    // One byte of the field is left for the terminating null.
    return POChangeRcmLineLabel(theHeaderE->Record().Code, prmLine.Record().LineNumber,
                                sizeof(Record().DeletedPOLItem) - 1);
}

void BRPOChangeRcm::ApplyTo(BRPOLineItem& prmLine, const std::string& prmLabel)
{
    const BRPOChangeRcmStruct& theRecord = Record();
    BRPOLineItemStruct& theLine = prmLine.Record();
    // RcmQty is what is still to come, not a new total: with 4 received and 6 recommended,
    // TotalQty becomes 10. An unchanged quantity leaves the total alone, so a proposal of a date
    // only moves no quantity.
    if (IsChangedQty(theRecord.RcmQty, theRecord.InitialQty))
        theLine.TotalQty = MCDouble(theLine.ReceivedQty + theRecord.RcmQty);
    if (theRecord.RcmDate != theRecord.InitialDate)
        theLine.ConfirmedDate = theRecord.RcmDate;
    // A line at another status is posted instead: with 4 received and 0 recommended its total
    // becomes 4.
    if (theLine.POLineItemStatus == 0 && IsZeroQty(theRecord.RcmQty)) {
        // This comes before the delete, whose BeforeDelete settles the recommendations naming the
        // line.
        KeepDeletedTarget(prmLabel);
        prmLine.InternalDelete(false);
        return;
    }
    prmLine.InternalPost(false, 0);
}

void BRPOChangeRcm::SetErrorHint()
{
    MCTRACE("BRPOChangeRcm::SetErrorHint");
    const MCEnvelope<BRPOLineItem> theLineE = BRPOLineItem::GetByID(Record().POLineItemID, GetDBConnect());
    const MCEnvelope<BRPOHeader> theHeaderE = theLineE.IsNull()
                                                  ? MCEnvelope<BRPOHeader>()
                                                  : BRPOHeader::GetByID(theLineE->Record().POHeaderID, GetDBConnect());
    // One test covers both cases, since the header envelope stays empty when the line is not
    // found.
    if (theHeaderE.IsNull()) {
        ClearPendingErrorHint();
        return;
    }
    FormatErrorHint(MSG_OBJECT_TYPE, "%s-%d", theHeaderE->Record().Code, theLineE->Record().LineNumber);
}

void BRPOChangeRcm::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRPOChangeRcm::GetObjectInfoToLog");
    // Emptied first, so that the early returns leave no text of the caller's behind.
    prmText = MCString();
    if (Record().POLineItemID.IsNull())
        return;
    const MCEnvelope<BRPOLineItem> theLineE = BRPOLineItem::GetByID(Record().POLineItemID, GetDBConnect());
    if (theLineE.IsNull())
        return;
    MCString theOrder;
    const MCEnvelope<BRPOHeader> theHeaderE = BRPOHeader::GetByID(theLineE->Record().POHeaderID, GetDBConnect());
    // A missing header or supplier only shortens the text; the quantity is still logged.
    if (!theHeaderE.IsNull()) {
        theOrder = theHeaderE->Record().Code;
        const MCEnvelope<BRSupplier> theSupplierE =
            BRSupplier::GetByID(theHeaderE->Record().SupplierID, GetDBConnect());
        if (!theSupplierE.IsNull())
            AppendLogPart(theOrder, MCString(theSupplierE->Record().Code));
    }
    LogWithQty(prmText, theOrder);
}
