// The realised transactions of a reported work team. While its step is open,
// the step's forecasts give the realised rows of the reported change and are
// brought to what is still to come; quantities that a reduced report gives
// back return to the firm allocations that pegged them. Once the step is
// completed, corrections follow the realised rows already on the step.
//
// The step's two forecast kinds (transaction types of the inventory): the
// material it consumes (to consume, realised as consumptions dated at the
// team's start) and what it produces (to produce, realised as productions at
// the team's end). Every quantity is read from the step before this report.
#include "BRHstWorkTeam.h"

#include "BRFirmAllocation.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLBindingBuilders.h"
#include "SQLNullIndicator.h"
#include "SQLSelectStatement.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

#include <algorithm>
#include <vector>

namespace {
// A row taken whole: its full quantity is realised at once.
constexpr std::int32_t WHOLE_QUANTITY = 1;
// Parameter 54: 0 realises the consumed material from its forecasts, 1 only
// brings those forecasts to their new quantity, any other value leaves them.
constexpr int MATERIAL_REALISED = 0;
constexpr int MATERIAL_RESCALED = 1;

bool IsWholeQuantity(const BRTransactionStruct& prmRow)
{
    return !SQLIsNullIndicator(prmRow.ConsumptionType.itsIndicator)
           && prmRow.ConsumptionType.itsValue == WHOLE_QUANTITY;
}

void SetConsumptionType(BRTransactionStruct& prmRow, const SQLIntWithIndicator& prmType)
{
    prmRow.ConsumptionType.itsValue = prmType.itsValue;
    if (prmType.itsValue == -1 || SQLIsNullIndicator(prmType.itsIndicator))
        SQLSetNullIndicator(prmRow.ConsumptionType.itsIndicator);
    else
        SQLSetNotNullIndicator(prmRow.ConsumptionType.itsIndicator);
}

void SetWholeQuantity(BRTransactionStruct& prmRow)
{
    prmRow.ConsumptionType.itsValue = WHOLE_QUANTITY;
    SQLSetNotNullIndicator(prmRow.ConsumptionType.itsIndicator);
}

// The smaller of a and b: b when a exceeds it.
double SmallerQty(double prmA, double prmB)
{
    return MCDouble::IsGreater(prmA, prmB) ? prmB : prmA;
}

double NotBelowZero(double prmQty)
{
    return MCDouble::IsLess(prmQty, 0.0) ? 0.0 : prmQty;
}

// A new row of the step after prmSource, with its item, unit, step, MO and
// reference; the caller dates, types and quantifies it.
MCEnvelope<BRTransaction> NewRowFrom(const BRTransaction& prmSource, DatabaseConnection* prmDBConnectP,
                                     std::time_t prmDate, std::int32_t prmType)
{
    MCEnvelope<BRTransaction> theRowE(BRTransaction::Create(prmDBConnectP));
    if (theRowE.IsNull())
        MCASSERTTEXT("!newTrnE.IsNull()");
    const BRTransactionStruct& theSource = prmSource.Record();
    BRTransactionStruct& theRow = theRowE->Record();
    theRow.ItemID = theSource.ItemID;
    theRow.UOMID = theSource.UOMID;
    theRow.MulQtyUOM = theSource.MulQtyUOM;
    theRow.MOStepID = theSource.MOStepID;
    theRow.MOID = theSource.MOID;
    std::copy(std::begin(theSource.Reference), std::end(theSource.Reference), std::begin(theRow.Reference));
    theRow.TransactionDate = prmDate;
    theRow.TransactionType = prmType;
    return theRowE;
}

// What the forecast of the same item is to keep once the new row realises it.
void SetRemainingQty(BRTransaction& prmRow, double prmQty)
{
    const double theQty = MCDouble(prmQty);
    static_cast<BRAPIObj&>(prmRow).SetBRFieldValue("RemainingQty", &theQty);
}

std::vector<MCEnvelope<BRTransaction>> StepRows(DatabaseConnection* prmDBConnectP, const SQLNullableLong& prmMOStepID,
                                                std::int32_t prmType, bool prmWholeOnly)
{
    BRIterator<BRTransaction> theRows(prmDBConnectP);
    theRows.itsCondition = DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(prmType);
    theRows.itsCondition.And(DBCondition("M_TRANSACTION.MOSTEPID").EqualID(prmMOStepID));
    if (prmWholeOnly)
        theRows.itsCondition.And(DBCondition("M_TRANSACTION.CONSUMPTIONTYPE").EqualLong(WHOLE_QUANTITY));
    std::vector<MCEnvelope<BRTransaction>> theFound;
    while (theRows.Next())
        theFound.push_back(*theRows);
    return theFound;
}

// The first firm allocation of the given types whose prmSideColumn names the row.
MCEnvelope<BRFirmAllocation> FirstPeg(DatabaseConnection* prmDBConnectP, const char* prmSideColumnP,
                                      const SQLNullableLong& prmRowID, const std::vector<std::int32_t>& prmTypes)
{
    BRIterator<BRFirmAllocation> thePegs(prmDBConnectP);
    thePegs.itsCondition = DBCondition("M_FIRMALLOCATION.FIRMALLOCTYPE").InList(prmTypes);
    thePegs.itsCondition.And(DBCondition(prmSideColumnP).EqualID(prmRowID));
    if (!thePegs.Next())
        return {};
    return *thePegs;
}

bool IsGone(const BRTransaction& prmRow)
{
    return prmRow.GetObjectModificationState() == BRDBBaseObj::DELETED;
}
} // namespace

// The working quantities of one call, from the team and from the step
// before this report.
struct BRHstWorkTeam::TeamShares {
    ReportedChange itsChange;
    int itsParameter = 0;
    double itsBase = 0.0;
    double itsReportShare = 0.0;
    double itsGoodShare = 0.0;
    double itsNewRemaining = 0.0;
    double itsNewBase = 0.0;
    double itsToProcessQty = 0.0;
    // Nothing would be reported on the step after this report.
    bool itsReturnsToZero = false;
};

BRHstWorkTeam::ReportedChange BRHstWorkTeam::GetReportedChange(bool prmReverse)
{
    const BRHstWorkTeamStruct& theTeam = Record();
    if (prmReverse)
        return {MCDouble(-theTeam.Qty), MCDouble(-theTeam.RejectedQty)};
    const BRHstWorkTeamStruct* theSavedP = Saved();
    if (theSavedP == nullptr)
        return {MCDouble(theTeam.Qty), MCDouble(theTeam.RejectedQty)};
    return {MCDouble(theTeam.Qty - theSavedP->Qty), MCDouble(theTeam.RejectedQty - theSavedP->RejectedQty)};
}

bool BRHstWorkTeam::IsRemainingQtyGiven() const
{
    return !MCDouble::IsEqual(itsRemainingQty, -1.0);
}

const MCEnvelope<BRMOStep>& BRHstWorkTeam::MOStepE()
{
    if (itsMOStepE.IsNull())
        itsMOStepE = BRMOStep::GetByID(Record().MOStepID, GetDBConnect());
    if (itsMOStepE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STEP_MISSING);
    return itsMOStepE;
}

BRMOStep& BRHstWorkTeam::MOStep()
{
    return *MOStepE().GetPtr();
}

void BRHstWorkTeam::CreateTransaction(bool prmReverse)
{
    MCTRACE("BRHstWorkTeam::CreateTransaction");
    const ReportedChange theChange = GetReportedChange(prmReverse);
    BRMOStep& theStep = MOStep();
    const BRMOStepStruct& theRecord = theStep.Record();
    if (IsZeroQty(theChange.itsGood) && IsZeroQty(theChange.itsRejected)
        && MCDouble::IsEqual(itsRemainingQty, theRecord.ToProcessQty))
        return;
    TeamShares theShares;
    theShares.itsChange = theChange;
    theShares.itsParameter = GetSysParamInt(SysParamNumber("MOD_ProductionSide"));
    theShares.itsToProcessQty = theRecord.ToProcessQty;
    const double theOpenScrap = NotBelowZero(MCDouble(theRecord.ForecastedReject - theRecord.RejectedQty));
    theShares.itsBase = MCDouble(theRecord.ToProcessQty + theOpenScrap);
    theShares.itsReportShare =
        MCDouble(MCDouble::Divide(MCDouble(theChange.itsGood + theChange.itsRejected), theShares.itsBase));
    theShares.itsGoodShare = MCDouble(MCDouble::Divide(theChange.itsGood, theRecord.ToProcessQty));
    theShares.itsNewRemaining = IsRemainingQtyGiven()
                                    ? static_cast<double>(MCDouble(itsRemainingQty))
                                    : NotBelowZero(MCDouble(theRecord.ToProcessQty - theChange.itsGood));
    const double theNewOpenScrap = NotBelowZero(
        MCDouble(MCDouble(theRecord.ForecastedReject - theRecord.RejectedQty) - theChange.itsRejected));
    theShares.itsNewBase = MCDouble(theShares.itsNewRemaining + theNewOpenScrap);
    theShares.itsReturnsToZero = IsZeroQty(MCDouble(theRecord.ProcessedQty + theChange.itsGood))
                                 && IsZeroQty(MCDouble(theRecord.RejectedQty + theChange.itsRejected));

    const MCEnvelope<BRMO> theMOE = BRMO::GetByID(theRecord.MOID, GetDBConnect());
    if (theMOE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    theStep.SetMO(theMOE);
    if (theShares.itsParameter == MATERIAL_REALISED || theShares.itsParameter == MATERIAL_RESCALED)
        RealiseToConsume(theShares, theMOE);
    if (theShares.itsParameter == MATERIAL_REALISED && MCDouble::IsLess(theShares.itsReportShare, 0.0)
        && theShares.itsReturnsToZero)
        ReverseWholeQuantity(BRTransaction::TRN_CONSUMPTION, theMOE);
    RealiseToProduce(theShares, theMOE);
    if (MCDouble::IsLess(theShares.itsGoodShare, 0.0) && theShares.itsReturnsToZero)
        ReverseWholeQuantity(BRTransaction::TRN_PRODUCTION, theMOE);
}

// The material of the step: its share of the report consumed, its forecast
// brought to what the rest of the step needs, and what a reduced report
// gives back returned to the linked MO's peg or to the stock it drew.
void BRHstWorkTeam::RealiseToConsume(const TeamShares& prmShares, const MCEnvelope<BRMO>& prmMOE)
{
    const MCEnvelope<BRMOStep>& theStepE = MOStepE();
    const bool theRealised = prmShares.itsParameter == MATERIAL_REALISED;
    for (const MCEnvelope<BRTransaction>& theForecastE :
         StepRows(GetDBConnect(), Record().MOStepID, BRTransaction::TRN_TO_CONSUME, false)) {
        BRTransaction& theForecast = *theForecastE.GetPtr();
        BRTransactionStruct& theRow = theForecast.Record();
        const bool theWhole = IsWholeQuantity(theRow);
        const double theRowShare = MCDouble(MCDouble::Divide(theRow.Qty, prmShares.itsBase));
        const double theRowNewQty = MCDouble(theRowShare * prmShares.itsNewBase);
        if (theRealised && !IsZeroQty(prmShares.itsReportShare)) {
            const MCEnvelope<BRTransaction> theUsedE =
                NewRowFrom(theForecast, GetDBConnect(), Record().StartDate, BRTransaction::TRN_CONSUMPTION);
            SetConsumptionType(theUsedE->Record(), theRow.ConsumptionType);
            if (theWhole) {
                theUsedE->Record().Qty = MCDouble(theRow.Qty);
            } else {
                theUsedE->Record().Qty = MCDouble(prmShares.itsReportShare * theRow.Qty);
                SetRemainingQty(*theUsedE.GetPtr(), theRowNewQty);
            }
            theUsedE->SetMOStep(theStepE);
            theUsedE->SetMO(prmMOE);
            theUsedE->InternalPost(false, 0);
        }
        // The realisation may have used the forecast up.
        if (IsGone(theForecast) || !MCDouble::IsGreater(theRowNewQty, 0.0))
            continue;
        if (theRealised && MCDouble::IsLess(prmShares.itsChange.itsGood, 0.0) && !theWhole) {
            theRow.Qty = theRowNewQty;
            GiveBackToConsume(theForecast, MCDouble(-prmShares.itsChange.itsGood * theRowShare));
            theForecast.SetMOStep(theStepE);
            theForecast.SetMO(prmMOE);
            theForecast.InternalPost(false, SKIP_VALIDATIONS);
        }
        theForecast.SetMOStep(theStepE);
        theForecast.SetMO(prmMOE);
        if (theWhole && !IsZeroQty(prmShares.itsChange.itsGood)) {
            if (!theRealised)
                theForecast.InternalDelete(false);
        } else if ((MCDouble::IsLess(prmShares.itsReportShare, 1.0) || !theRealised)
                   && !MCDouble::IsEqual(theRow.Qty, theRowNewQty)) {
            theRow.Qty = theRowNewQty;
            theForecast.InternalPost(false, SKIP_VALIDATIONS);
        }
    }
}

// The linked MO that pegged this material takes back what its production
// still has free; the rest goes back to the stock allocated to the forecast,
// within what was firmly allocated to it first.
void BRHstWorkTeam::GiveBackToConsume(BRTransaction& prmForecast, double prmQty)
{
    BRTransactionStruct& theRow = prmForecast.Record();
    if (!MCDouble::IsGreater(theRow.OrgFirmAllocQty, 0.0))
        return;
    double theGiveBack = prmQty;
    const MCEnvelope<BRFirmAllocation> thePegE =
        FirstPeg(GetDBConnect(), "M_FIRMALLOCATION.CONSUMPTIONID", prmForecast.GetID(), {BRFirmAllocation::LINKED_MO});
    if (thePegE.IsNull()) {
        theRow.InvFirmAllocQty = MCDouble(theRow.InvFirmAllocQty + theGiveBack);
        return;
    }
    const MCEnvelope<BRTransaction> theProductionE = BRTransaction::GetByID(thePegE->GetProductionID(), GetDBConnect());
    const BRTransactionStruct& theProduction = theProductionE->Record();
    const double theTake = NotBelowZero(
        SmallerQty(theGiveBack, MCDouble(theProduction.Qty - theProduction.FirmAllocationQty)));
    if (MCDouble::IsGreater(theTake, 0.0)) {
        theGiveBack = MCDouble(theGiveBack - theTake);
        thePegE->SetQty(MCDouble(thePegE->GetQty() + theTake));
        thePegE->InternalPost(false, SKIP_VALIDATIONS);
    }
    theRow.InvFirmAllocQty =
        NotBelowZero(SmallerQty(theRow.OrgFirmAllocQty, MCDouble(theRow.InvFirmAllocQty + theGiveBack)));
}

// What the step makes: its share of the good quantity produced, its forecast
// brought to what the rest of the step makes, and what a reduced report
// gives back returned to the order that the production was pegged to.
void BRHstWorkTeam::RealiseToProduce(const TeamShares& prmShares, const MCEnvelope<BRMO>& prmMOE)
{
    const MCEnvelope<BRMOStep>& theStepE = MOStepE();
    for (const MCEnvelope<BRTransaction>& theForecastE :
         StepRows(GetDBConnect(), Record().MOStepID, BRTransaction::TRN_TO_PRODUCE, false)) {
        BRTransaction& theForecast = *theForecastE.GetPtr();
        BRTransactionStruct& theRow = theForecast.Record();
        const bool theWhole = IsWholeQuantity(theRow);
        const double thePerUnit = MCDouble(MCDouble::Divide(theRow.Qty, prmShares.itsToProcessQty));
        const bool theRealises = !IsZeroQty(prmShares.itsGoodShare);
        if (theRealises) {
            const MCEnvelope<BRTransaction> theMadeE =
                NewRowFrom(theForecast, GetDBConnect(), Record().EndDate, BRTransaction::TRN_PRODUCTION);
            SetConsumptionType(theMadeE->Record(), theRow.ConsumptionType);
            if (theWhole) {
                theMadeE->Record().Qty = MCDouble(theRow.Qty);
            } else {
                theMadeE->Record().Qty = MCDouble(theRow.Qty * prmShares.itsGoodShare);
                SetRemainingQty(*theMadeE.GetPtr(), MCDouble(prmShares.itsNewRemaining * thePerUnit));
            }
            theMadeE->SetMOStep(theStepE);
            theMadeE->SetMO(prmMOE);
            theMadeE->InternalPost(false, SKIP_VALIDATIONS);
        }
        if (MCDouble::IsGreater(prmShares.itsNewRemaining, 0.0) && !IsGone(theForecast)) {
            // A whole-quantity forecast goes only with the report that
            // realises it; a report without good quantity leaves it.
            if (theWhole) {
                if (theRealises)
                    theForecast.InternalDelete(false);
            } else if (!theRealises) {
                theRow.Qty = MCDouble(prmShares.itsNewRemaining * thePerUnit);
                theForecast.SetMOStep(theStepE);
                theForecast.SetMO(prmMOE);
                theForecast.InternalPost(false, SKIP_VALIDATIONS);
            }
        }
        if (MCDouble::IsLess(prmShares.itsChange.itsGood, 0.0))
            GiveBackToProduce(theForecast, MCDouble(-prmShares.itsChange.itsGood));
    }
}

// The demand that the production was pegged to (a customer line or a linked
// MO's step) takes back what the report no longer produces, out of the stock
// allocated to it, within what was firmly allocated to it first.
void BRHstWorkTeam::GiveBackToProduce(const BRTransaction& prmForecast, double prmQty)
{
    const MCEnvelope<BRFirmAllocation> thePegE =
        FirstPeg(GetDBConnect(), "M_FIRMALLOCATION.PRODUCTIONID", prmForecast.GetID(),
                 {BRFirmAllocation::MADE_TO_ORDER, BRFirmAllocation::LINKED_MO});
    if (thePegE.IsNull())
        return;
    const MCEnvelope<BRTransaction> theDemandE = BRTransaction::GetByID(thePegE->GetConsumptionID(), GetDBConnect());
    BRTransactionStruct& theDemand = theDemandE->Record();
    double theGiveBack = prmQty;
    if (MCDouble::IsLess(MCDouble(theDemand.InvFirmAllocQty - theGiveBack), 0.0))
        theGiveBack = theDemand.InvFirmAllocQty;
    if (MCDouble::IsGreater(MCDouble(theGiveBack + theDemand.FirmAllocationQty), theDemand.OrgFirmAllocQty))
        theGiveBack = MCDouble(theDemand.OrgFirmAllocQty - theDemand.FirmAllocationQty);
    // Changed in memory only: the peg's post below writes the demand.
    theDemand.InvFirmAllocQty = MCDouble(theDemand.InvFirmAllocQty - theGiveBack);
    thePegE->SetQty(MCDouble(thePegE->GetQty() + theGiveBack));
    thePegE->InternalPost(false, SKIP_VALIDATIONS);
}

// The step comes back to nothing reported: the first whole-quantity row of
// the type is taken back by its negative, which renews its forecast.
void BRHstWorkTeam::ReverseWholeQuantity(std::int32_t prmType, const MCEnvelope<BRMO>& prmMOE)
{
    const std::vector<MCEnvelope<BRTransaction>> theRows =
        StepRows(GetDBConnect(), Record().MOStepID, prmType, true);
    if (theRows.empty())
        return;
    const BRTransaction& theFirst = *theRows.front().GetPtr();
    const MCEnvelope<BRTransaction> theBackE = NewRowFrom(theFirst, GetDBConnect(), Record().StartDate, prmType);
    SetWholeQuantity(theBackE->Record());
    theBackE->Record().Qty = MCDouble(-theFirst.GetQty());
    SetRemainingQty(*theBackE.GetPtr(), theFirst.GetQty());
    theBackE->SetMOStep(MOStepE());
    theBackE->SetMO(prmMOE);
    theBackE->InternalPost(false, SKIP_VALIDATIONS);
}

void BRHstWorkTeam::CreateTransactionFromHst(bool prmReverse)
{
    MCTRACE("BRHstWorkTeam::CreateTransactionFromHst");
    const ReportedChange theChange = GetReportedChange(prmReverse);
    const BRMOStepStruct& theRecord = MOStep().Record();
    if (IsZeroQty(theChange.itsGood) && IsZeroQty(theChange.itsRejected)
        && MCDouble::IsEqual(itsRemainingQty, theRecord.ToProcessQty))
        return;
    const double theReported = MCDouble(theRecord.ProcessedQty + theRecord.RejectedQty);
    const double theReportedChange = MCDouble(theChange.itsGood + theChange.itsRejected);
    if (GetSysParamInt(SysParamNumber("MOD_ProductionSide")) == MATERIAL_REALISED && !IsZeroQty(theReportedChange))
        RealiseFromHst(BRTransaction::TRN_CONSUMPTION, theReported, theReportedChange, theChange);
    if (!IsZeroQty(theChange.itsGood)) {
        const double theProcessed = IsZeroQty(theRecord.ProcessedQty) ? 1.0 : theRecord.ProcessedQty;
        RealiseFromHst(BRTransaction::TRN_PRODUCTION, theProcessed, theChange.itsGood, theChange);
    }
}

// New realised rows of the type in proportion to what each item already has
// on the step: prmChange of every prmBase reported. A whole-quantity item is
// taken back whole when nothing stays reported, else left alone.
void BRHstWorkTeam::RealiseFromHst(std::int32_t prmType, double prmBase, double prmChange,
                                   const ReportedChange& prmReported)
{
    struct Realised {
        double itsQty = 0.0;
        SQLNullableLong itsItemID;
        SQLNullableLong itsTransactionID;
    };
    const BRMOStepStruct& theStep = MOStep().Record();
    const bool theReturnsToZero = IsZeroQty(MCDouble(theStep.ProcessedQty + prmReported.itsGood))
                                  && IsZeroQty(MCDouble(theStep.RejectedQty + prmReported.itsRejected));
    SQLNullableLong theStepID = Record().MOStepID;
    std::int32_t theType = prmType;
    Realised theRead;
    SQLSelectStatement theRows(GetDBConnect());
    theRows.BindDoubleDefault("M_TRANSACTION.QTY", &theRead.itsQty, 0.0);
    theRows.BindNullableLong("M_TRANSACTION.ITEMID", &theRead.itsItemID);
    theRows.BindNullableLong("M_TRANSACTION.TRANSACTIONID", &theRead.itsTransactionID);
    theRows.AddTable("M_TRANSACTION");
    SQLWhereText& theWhere = theRows.GetWhereText();
    SQLAppendText(theWhere, "M_TRANSACTION.MOSTEPID = ");
    SQLAppendBoundNullableLong(theWhere, &theStepID);
    SQLAppendText(theWhere, " AND M_TRANSACTION.TRANSACTIONTYPE = ");
    SQLAppendBoundInt(theWhere, &theType);
    theRows.AppendOrderBy(MCString(" ORDER BY M_TRANSACTION.ITEMID, M_TRANSACTION.TRANSACTIONID"));
    theRows.Execute();
    std::vector<Realised> theRealised;
    while (theRows.Fetch())
        theRealised.push_back(theRead);
    for (auto theGroup = theRealised.begin(); theGroup != theRealised.end();) {
        const auto theEnd = std::find_if(theGroup, theRealised.end(), [&theGroup](const Realised& prmRow) {
            return !(prmRow.itsItemID == theGroup->itsItemID);
        });
        double theSum = 0.0;
        for (auto theRow = theGroup; theRow != theEnd; ++theRow)
            theSum = MCDouble(theSum + theRow->itsQty);
        const MCEnvelope<BRTransaction> theFirstE = BRTransaction::GetByID(theGroup->itsTransactionID, GetDBConnect());
        theGroup = theEnd;
        if (theFirstE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        const BRTransaction& theFirst = *theFirstE.GetPtr();
        const bool theWhole = IsWholeQuantity(theFirst.Record());
        if (theWhole && !theReturnsToZero)
            continue;
        const bool theConsumption = prmType == BRTransaction::TRN_CONSUMPTION;
        const std::time_t theDate = theConsumption ? Record().StartDate : Record().EndDate;
        const MCEnvelope<BRTransaction> theNewE = NewRowFrom(theFirst, GetDBConnect(), theDate, prmType);
        if (theConsumption)
            SetConsumptionType(theNewE->Record(), theFirst.Record().ConsumptionType);
        const double theRatio = MCDouble(MCDouble::Divide(theSum, prmBase));
        theNewE->Record().Qty = theWhole ? MCDouble(-theFirst.GetQty()) : MCDouble(theRatio * prmChange);
        theNewE->InternalPost(false, theConsumption ? 0 : SKIP_VALIDATIONS);
    }
}
