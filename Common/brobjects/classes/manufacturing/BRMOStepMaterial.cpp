// An MO step's planned material: the forecast transactions that its BOM
// lines give it, made, reused and rescaled.
#include "BRMOStep.h"

#include "BRBOMItem.h"
#include "BRErrObj.h"
#include "BRItem.h"
#include "BRMO.h"
#include "BRProcessRoutingView.h"
#include "BRSharedRules.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "PlannedMaterial.h"
#include "SQLNullIndicator.h"
#include "SQLBindingBuilders.h"
#include "SQLSelectStatement.h"
#include "TransactionQty.h"

#include <optional>

namespace {

// A transaction the step may take over for the line, and the quantity of the
// line's alternate whose item it holds (0 for the line's own item).
struct Candidate {
    int itsIndex = -1;
    double itsAltQty = 0.0;
};

// The alternate quantity of the line for the transaction's item, when the
// transaction is on an alternate; nothing otherwise.
std::optional<double> AlternateQty(BRBOMItem& prmLine, const BRTransactionStruct& prmTransaction)
{
    if (prmTransaction.AlternateItem == 0)
        return std::nullopt;
    for (const MCEnvelope<BRAPIObj>& theAltE : BRProcessRoutingView::ElementsOf(prmLine, BRBOMItem::BOM_ALT_ITEM_LIST)) {
        const auto& theAlt = static_cast<const BRBOMAltItem&>(*theAltE.GetPtr());
        if (theAlt.GetItemID() == prmTransaction.ItemID)
            return theAlt.GetQty();
    }
    return std::nullopt;
}

Candidate FindReusable(BRBOMItem& prmLine, BRVectorMgr<BRTransaction>& prmTrnV, const SQLNullableLong& prmStepID)
{
    for (int theIndex = 0; theIndex < prmTrnV.GetElementCount(); ++theIndex) {
        const BRTransactionStruct& theRecord = prmTrnV.GetAt(theIndex)->Record();
        if (!(theRecord.MOStepID == prmStepID))
            continue;
        std::optional<double> theAltQty;
        if (theRecord.ItemID == prmLine.GetItemID())
            theAltQty = 0.0;
        else
            theAltQty = AlternateQty(prmLine, theRecord);
        if (!theAltQty)
            continue;
        const std::int32_t theType = PlannedTransactionType(prmLine);
        if (theType == -1 || theType == theRecord.TransactionType)
            return {theIndex, *theAltQty};
    }
    return {};
}

} // namespace

void BRMOStep::GenerateTransaction(const MCEnvelope<BRBOMItem>& prmBOMItemE, BRVectorMgr<BRMO>& prmLinkedMOV,
                                   BRVectorMgr<BRTransaction>& prmTrnV, bool prmForce)
{
    MCTRACE("BRMOStep::GenerateTransaction");
    BRBOMItem& theLine = *prmBOMItemE.GetPtr();
    const BRMOStepStruct& theStep = Record();
    if (IsZeroQty(theStep.ToProcessQty))
        MCASSERTTEXT("GetToProcessQty() != 0.0");
    const std::int32_t theConsumption = theLine.GetConsumptionType();
    // Once the step has started, its fixed quantities are what was set out.
    if (ExistsInDB() && MCDouble(theStep.ProcessedQty + theStep.RejectedQty) > 0.0
        && theConsumption == FIXED_PER_LOT)
        return;
    // The MO goes with every transaction the step posts.
    MO();
    const MCEnvelope<BRItem> theItemE = BRItem::GetByID(theLine.GetItemID(), GetDBConnect());
    if (theItemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);

    const Candidate theFound = FindReusable(theLine, prmTrnV, GetID());
    MCEnvelope<BRTransaction> theTransactionE;
    if (theFound.itsIndex >= 0) {
        theTransactionE = prmTrnV.GetAt(theFound.itsIndex);
        prmTrnV.TakeOutElement(theFound.itsIndex);
    } else {
        theTransactionE = MCEnvelope<BRTransaction>(BRTransaction::Create(GetDBConnect()));
        if (theTransactionE.IsNull())
            MCASSERTTEXT("!trnE.IsNull()");
    }
    const bool theIsFound = theFound.itsIndex >= 0;
    BRTransactionStruct& theRecord = theTransactionE->Record();
    if (!prmForce && theIsFound && theConsumption == FIXED_PER_LOT
        && MCDouble(theRecord.Qty) == theLine.GetQty())
        return;
    theRecord.Qty = PlannedQty(theLine, theRecord.Qty);
    if (theIsFound && !(theRecord.ItemID == theLine.GetItemID()) && (theConsumption != FIXED_PER_LOT || prmForce))
        theRecord.Qty = MCDouble(theFound.itsAltQty * theRecord.Qty) / theLine.GetQty();

    theRecord.ConsumptionType.itsValue = theConsumption;
    SQLSetNotNullIndicator(theRecord.ConsumptionType.itsIndicator);
    if (IsConsumedLine(theLine))
        theRecord.PctRequired = theLine.GetPctRequired();
    if (theLine.GetBOMItemType() == BRBOMItem::CONSUMED_AS_LINKED_SUBASSEMBLY)
        theRecord.LinkedSubAssembly = 1;
    if (!theIsFound)
        StampNewTransaction(theRecord, theLine, theItemE->Record().UOMID);
    theTransactionE->SetItem(theItemE);
    PostOrLink(theTransactionE, prmLinkedMOV);
}

// A linked sub-assembly's consumption is posted with its linked MO.
void BRMOStep::PostOrLink(const MCEnvelope<BRTransaction>& prmTransactionE, BRVectorMgr<BRMO>& prmLinkedMOV)
{
    const BRTransactionStruct& theRecord = prmTransactionE->Record();
    if (theRecord.LinkedSubAssembly == 1 && theRecord.TransactionType == BRTransaction::TRN_TO_CONSUME)
        CreateLinkedMO(prmLinkedMOV, prmTransactionE);
    else
        PostMaterial(prmTransactionE);
}

// The quantity that the line asks of the step by its consumption type;
// prmCurrent stays for a type outside the table.
double BRMOStep::PlannedQty(const BRBOMItem& prmLine, double prmCurrent) const
{
    return PlannedLineQty(prmLine, Record(), itsLotShare, prmCurrent);
}

// Who a new transaction belongs to, what it moves and when: at the step's
// scheduled end, else its planned end, else its status date.
void BRMOStep::StampNewTransaction(BRTransactionStruct& prmRecord, const BRBOMItem& prmLine,
                                   const SQLNullableLong& prmUOMID) const
{
    const BRMOStepStruct& theStep = Record();
    prmRecord.MOID = theStep.MOID;
    prmRecord.MOStepID = GetID();
    prmRecord.ItemID = prmLine.GetItemID();
    prmRecord.UOMID = prmUOMID;
    prmRecord.MulQtyUOM = 1.0;
    if (theStep.SchEndDate != 0)
        prmRecord.TransactionDate = theStep.SchEndDate;
    else if (theStep.PlannedEndDate != 0)
        prmRecord.TransactionDate = theStep.PlannedEndDate;
    else
        prmRecord.TransactionDate = theStep.StatusDate;
    const std::int32_t theType = PlannedTransactionType(prmLine);
    if (theType != -1)
        prmRecord.TransactionType = theType;
}

// Written with the step and its MO handed over, without the checks a client's
// save gets.
void BRMOStep::PostMaterial(const MCEnvelope<BRTransaction>& prmTransactionE)
{
    prmTransactionE->SetMOStep(MCEnvelope<BRMOStep>(this));
    prmTransactionE->SetMO(itsMOE);
    prmTransactionE->InternalPost(false, SKIP_VALIDATIONS);
}

void BRMOStep::GenerateTransactionForBOMItem(const MCEnvelope<BRBOMItem>& prmBOMItemE)
{
    BRVectorMgr<BRMO> theNoLinkedMOs;
    BRVectorMgr<BRTransaction> theNone;
    GenerateTransaction(prmBOMItemE, theNoLinkedMOs, theNone, false);
}

void BRMOStep::UpdateTrnQty(BRVectorMgr<BRTransaction>& prmTrnV)
{
    MCTRACE("BRMOStep::UpdateTrnQty");
    const double theNewQty = Record().ToProcessQty;
    if (IsZeroQty(theNewQty))
        return;
    const double theOldQty = StoredToProcessQty();
    // Nothing to scale from: the quantities stay as they are.
    if (IsZeroQty(theOldQty))
        return;
    BRVectorMgr<BRMO> theLinkedMOs;
    CollectLinkedMOs(theLinkedMOs);
    const MCDouble theRatio = MCDouble(theNewQty) / theOldQty;
    for (int theIndex = 0; theIndex < prmTrnV.GetElementCount(); ++theIndex) {
        const MCEnvelope<BRTransaction> theTransactionE = prmTrnV.GetAt(theIndex);
        BRTransactionStruct& theRecord = theTransactionE->Record();
        if (theRecord.ConsumptionType.itsValue != FIXED_PER_LOT)
            theRecord.Qty = theRatio * theRecord.Qty;
        PostOrLink(theTransactionE, theLinkedMOs);
    }
}

// The quantity as last loaded or posted, else as stored; 0 for a step never stored.
double BRMOStep::StoredToProcessQty()
{
    if (Saved() != nullptr)
        return Saved()->ToProcessQty;
    double theQty = 0.0;
    const double theNullIsZero = 0.0;
    SQLNullableLong theStepID = GetID();
    SQLSelectStatement theSelect(GetDBConnect());
    theSelect.BindDouble("M_MOSTEP.TOPROCESSQTY", &theQty, &theNullIsZero);
    theSelect.AddTable("M_MOSTEP");
    SQLWhereText& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "M_MOSTEP.MOSTEPID = ");
    SQLAppendBoundNullableLong(theWhere, &theStepID);
    theSelect.Execute();
    return theSelect.Fetch() ? theQty : 0.0;
}
