/*
 * Checks a customer-order header before it is stored and passes a new order code on to the MOs of
 * its lines. A client's post is held against the saved record and then marked as one; the internal
 * validation adds the rules for the ID, the customer and the dates, and ends with the shared
 * checks of party, status and code. Comparisons with old values apply to stored headers alone,
 * since Saved() gives null for a new one.
 */
#include "BRCOHeader.h"

#include "BRErrorHintScope.h"
#include "BRMO.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "SQLSysParam.h"

#include <cstring>

namespace {
const auto theBRCOHeaderRegistrar = BRObjectTypeRegistrar::Of<BRCOHeader>();
} // namespace

const BRColumns<BRCOHeader> BRCOHeader::COLUMNS = {
    {"COHeaderID", &BRCOHeaderStruct::COHeaderID, IDENTITY},
    {"CustomerID", &BRCOHeaderStruct::CustomerID, References(BRCustomer::OBJECT_NAME, CASCADE_INTERNAL.At(1))},
    {"Code", &BRCOHeaderStruct::Code},
    {"RequestedDate", &BRCOHeaderStruct::RequestedDate},
    {"ConfirmedDate", &BRCOHeaderStruct::ConfirmedDate},
    {"StatusDate", &BRCOHeaderStruct::StatusDate},
    {"COHeaderStatus", &BRCOHeaderStruct::COHeaderStatus, VALUE_LIST},
    {"CreationDate", &BRCOHeaderStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRCOHeaderStruct::ModificationDate},
    {"Note", &BRCOHeader::Note, "NOTEID"},
    {"LineItemsList", &BRCOHeader::LineItemsList, NO_COLUMN, ElementsBy(LINE_HEADER_COLUMN)},
};

void BRCOHeader::ExternalPostValidation()
{
    MCTRACE("BRCOHeader::ExternalPostValidation");
    const BRErrorHintScope theHint(*this);
    if (const BRCOHeaderStruct* theOldP = Saved()) {
        if (Record().COHeaderStatus != theOldP->COHeaderStatus)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_CHANGED);
        if (Record().StatusDate != theOldP->StatusDate)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATUS_DATE_CHANGED);
    }
    // Marked last, so that a refused post leaves no mark behind.
    MarkClientPost();
}

void BRCOHeader::InternalPostValidation()
{
    MCTRACE("BRCOHeader::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    if (const BRCOHeaderStruct* theOldP = Saved()) {
        RefuseChangedID();
        if (!(Record().CustomerID == theOldP->CustomerID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CUSTOMER_CHANGED);
        // Without lines the dates are the header's own.
        if (FkIDExist(BRCOLineItem::TABLE_NAME, LINE_HEADER_COLUMN, GetID()))
            RefuseMissingDates();
    }
    // Runs for new and stored headers alike, after the refusals that need a saved record.
    ValidatePartyStatusAndCode();
}

void BRCOHeader::PassCodeChangeToLines(const BRCOHeaderStruct& prmOld)
{
    if (GetSysParamInt(SysParamNumber("MOD_MOCodeFromCOLine")) == 0 || MCStrICmp(Record().Code, prmOld.Code) == 0)
        return;
    // Narrows the header's lines to those made to order, so the loop expects an MO for each and
    // refuses when one cannot be found.
    DBCondition theMadeToOrder("M_COLINEITEM.MTO");
    theMadeToOrder.EqualLong(1);
    BRIterator<BRCOLineItem> theLines(GetDBConnect());
    theLines.itsCondition = LinesCondition();
    theLines.itsCondition.And(theMadeToOrder);
    while (theLines.Next()) {
        const BRCOLineItemStruct& theLine = (*theLines)->Record();
        const MCEnvelope<BRMO> theMOE = BRMO::GetByID(theLine.MOID, GetDBConnect());
        if (theMOE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MISSING_OBJECT);
        // A code too long for the MO's is cut to it.
        MCStrNCopy(theMOE->Record().Code, MCFormatString("%s-%d", Record().Code, theLine.LineNumber).CStr(),
                   sizeof(theMOE->Record().Code) - 1);
        theMOE->InternalPost(false, 0);
    }
}
