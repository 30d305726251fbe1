// Linked MOs: the MO that makes the sub-assembly a step consumes, sized by
// what stock on hand leaves to make and pegged to the step's consumption.
#include "BRMOStep.h"

#include "BRErrObj.h"
#include "BRFirmAllocation.h"
#include "BRItem.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BROperation.h"
#include "BRProcess.h"
#include "BRTransaction.h"
#include "DBTransaction.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLBindingBuilders.h"
#include "SQLSelectStatement.h"
#include "SQLSysParam.h"
#include "TransactionQty.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The last number given to a linked MO of one MO, kept while the library is
// loaded; a step of another MO counts again from what is stored.
struct LinkedCodeCounter {
    SQLNullableLong itsMOID{INV_ID};
    int itsLast = 0;
};
// One counter serves all steps, for one MO at a time. A number handed out is not taken back if its
// linked MO is never posted, so codes can have gaps.
LinkedCodeCounter theLinkedCodeCounter;

// The number after "<code>." of a linked MO's code; 0 without one.
int LinkedNumber(const char* prmCodeP, const std::string& prmPrefix)
{
    if (std::strncmp(prmCodeP, prmPrefix.c_str(), prmPrefix.size()) != 0)
        return 0;
    const char* theDigitsP = prmCodeP + prmPrefix.size();
    // strtol would skip blanks and accept a sign, so a digit has to come first. After the prefix,
    // "12" gives 12, "12.3" also gives 12, and "-5" gives 0.
    if (*theDigitsP < '0' || *theDigitsP > '9')
        return 0;
    const long theNumber = std::strtol(theDigitsP, nullptr, 10);
    // The upper bound keeps the cast within int and leaves room for the counter's increment. A
    // number too long for strtol comes back as LONG_MAX and so counts as 0.
    return theNumber > 0 && theNumber <= 1000000000L ? static_cast<int>(theNumber) : 0;
}

// The highest number of the stored MOs whose code begins with the prefix.
int HighestStoredNumber(DatabaseConnection* prmSessionP, const std::string& prmPrefix)
{
    char theCode[251] = {};
    SQLSelectStatement theSelect(prmSessionP);
    theSelect.BindString("M_MO.CODE", theCode, sizeof(theCode));
    theSelect.AddTable("M_MO");
    SQLWhereText& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "M_MO.CODE LIKE ");
    // A % or _ inside the MO's code acts as a wildcard here, so codes of other MOs may be fetched;
    // LinkedNumber drops them by comparing the prefix exactly. The maximum is taken over numbers
    // because, as text, "9" sorts after "10".
    SQLAppendBoundString(theWhere, MCString((prmPrefix + "%").c_str()));
    theSelect.Execute();
    int theHighest = 0;
    while (theSelect.Fetch())
        theHighest = std::max(theHighest, LinkedNumber(theCode, prmPrefix));
    return theHighest;
}

} // namespace

// Adds to whatever the vector already holds. CreateLinkedMO later takes out the MOs it reuses, so
// the vector shrinks as transactions are matched.
void BRMOStep::CollectLinkedMOs(BRVectorMgr<BRMO>& prmLinkedMOV)
{
    BRIterator<BRMO> theLinked(GetDBConnect());
    theLinked.itsCondition = DBCondition("M_MO.LINKEDTOMOSTEPID").EqualID(GetID());
    while (theLinked.Next())
        prmLinkedMOV.AppendLoadedElement(MCEnvelope<BRAPIObj>(*theLinked));
}

void BRMOStep::CreateLinkedMO(BRVectorMgr<BRMO>& prmLinkedMOV, const MCEnvelope<BRTransaction>& prmTrnP)
{
    MCTRACE("BRMOStep::CreateLinkedMO");
    if (prmTrnP.IsNull())
        MCASSERTTEXT("!prmTrnP.IsNull()");
    BRTransaction& theTransaction = *prmTrnP.GetPtr();
    const MCEnvelope<BRItem> theItemE = BRItem::GetByID(theTransaction.GetItemID(), GetDBConnect());
    if (theItemE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    MCEnvelope<BRMO> theLinkedE;
    for (int theIndex = 0; theIndex < prmLinkedMOV.GetElementCount(); ++theIndex) {
        if (prmLinkedMOV.GetAt(theIndex)->Record().ItemID == theTransaction.GetItemID()) {
            theLinkedE = prmLinkedMOV.GetAt(theIndex);
            // Once taken out, the MO cannot be matched again by a second transaction for the same
            // item.
            prmLinkedMOV.TakeOutElement(theIndex);
            break;
        }
    }
    const bool theExisting = !theLinkedE.IsNull();
    // Has to precede PostMaterial, because it sets the InvFirmAllocQty that the transaction is
    // posted with. The transaction in turn is posted before the linked MO and its peg, which
    // refers to the transaction's ID.
    const double theToMake = QtyLeftToMake(theTransaction, *theItemE.GetPtr(), theLinkedE.GetPtr());
    theTransaction.SetItem(theItemE);
    PostMaterial(prmTrnP);

    if (MCDouble::IsGreater(theToMake, 0.0)) {
        if (!theExisting)
            theLinkedE = NewLinkedMO(theTransaction, *theItemE.GetPtr());
        theLinkedE->Record().ToProcessQty = theToMake;
        theLinkedE->InternalPost(false, 0);
        if (theExisting)
            PegLinkedMO(*theLinkedE.GetPtr(), theTransaction, theToMake);
        return;
    }
    if (!theExisting)
        return;
    // Stock now covers the whole need. An MO that has already produced something is kept with
    // nothing left to process; one that has not is deleted.
    if (MCDouble(theLinkedE->Record().ProcessedQty) > 0.0) {
        theLinkedE->Record().ToProcessQty = 0.0;
        theLinkedE->InternalPost(false, SKIP_VALIDATIONS);
    } else {
        theLinkedE->InternalDelete(false);
    }
}

// Stock covers the need only for a step due to end within the span of
// parameter 119; the transaction's own former cover counts as free.
double BRMOStep::QtyLeftToMake(BRTransaction& prmTransaction, const BRItem& prmItem, const BRMO* prmExistingP)
{
    const MCDouble theNeed = prmTransaction.Record().Qty;
    // Read before the reset below, since it is added back to the free stock later. The reset
    // stands on each early return, where the whole need is to be made and no stock is set aside.
    const MCDouble theFormerCover = prmTransaction.GetInvFirmAllocQty();
    prmTransaction.SetInvFirmAllocQty(0.0);
    const std::int32_t theSpan = GetSysParamInt(SysParamNumber("MOD_StockCoverSpan"));
    if (theSpan <= 0 || DBTransaction::TransactionDate(GetDBConnect()).Value() + theSpan < Record().PlannedEndDate)
        return theNeed;
    const BRItemStruct& theItem = prmItem.Record();
    MCDouble theAvailable = theItem.OnHandQty;
    // The larger of the two quantities counts: with 3 on hand and 8 already processed by the
    // reused MO, 8 are available.
    if (prmExistingP != nullptr && MCDouble::IsGreater(prmExistingP->Record().ProcessedQty, theItem.OnHandQty))
        theAvailable = prmExistingP->Record().ProcessedQty;
    // With a need of 10, 12 available, 9 allocated and a former cover of 4, 12 - 9 + 4 = 7 are
    // free: the transaction is covered for 7 and 3 are left to make.
    const MCDouble theFree = MCDouble(theAvailable - theItem.FirmAllocationQty) + theFormerCover;
    if (!MCDouble::IsGreater(theFree, 0.0))
        return theNeed;
    const MCDouble theShort = theNeed - theFree;
    // An exact match falls through to the lines below: need 10 and free 10 give a cover of 10 and
    // a shortage of 0, for which the caller makes nothing.
    if (static_cast<double>(theShort) < -QtyTolerance()) {
        prmTransaction.SetInvFirmAllocQty(theNeed);
        return 0.0;
    }
    prmTransaction.SetInvFirmAllocQty(theFree);
    return theShort;
}

// Returns the MO unposted; CreateLinkedMO sets its ToProcessQty and posts it.
MCEnvelope<BRMO> BRMOStep::NewLinkedMO(const BRTransaction& prmTransaction, const BRItem& prmItem)
{
    const BRItemStruct& theItem = prmItem.Record();
    // Without a process the item cannot be made. The process and operation are looked up only to
    // name them in the error.
    if (theItem.ProcessID.IsNull()) {
        const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(MO().Record().ProcessID, GetDBConnect());
        const MCEnvelope<BROperation> theOperationE = BROperation::GetByID(Record().OperationID, GetDBConnect());
        if (theProcessE.IsNull() || theOperationE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SUBASSEMBLY_WITHOUT_PROCESS, theProcessE->Record().Code,
                 theOperationE->Record().Code, theItem.Code);
    }
    MCEnvelope<BRMO> theLinkedE(BRMO::Create(GetDBConnect()));
    if (theLinkedE.IsNull())
        MCASSERTTEXT("!lnkMOE.IsNull()");
    BRMOStruct& theRecord = theLinkedE->Record();
    NewLinkedMOCode(theRecord.Code, sizeof(theRecord.Code));
    const BRMOStruct& theMO = MO().Record();
    theRecord.ItemID = prmTransaction.GetItemID();
    theRecord.ProcessID = theItem.ProcessID;
    // The link by which CollectLinkedMOs finds this MO again on a later change of the step.
    theRecord.LinkedToMOStepID = GetID();
    theRecord.UOMID = theItem.UOMID;
    theRecord.MulQtyUOM = 1.0;
    theRecord.TotalQty = prmTransaction.Record().Qty;
    theRecord.Priority = theMO.Priority;
    theRecord.CreatedByRcm = theMO.CreatedByRcm;
    if (theMO.CreatedByRcm != 0)
        theRecord.MOStatus = MO_ON_HOLD;
    theRecord.StatusDate = GetCurrentDate().Value();
    theRecord.PlannedEndDate = Record().PlannedEndDate;
    return theLinkedE;
}

// "<MO code>.<n>": n one above the highest number in use after that prefix,
// counted from what is stored when the counter turns to another MO.
void BRMOStep::NewLinkedMOCode(char* prmCodeP, std::size_t prmSize)
{
    const BRMOStruct& theMO = MO().Record();
    const std::string thePrefix = std::string(theMO.Code) + ".";
    // Stored codes are read only when the MO changes; further calls for the same MO just count on.
    // With A.1 and A.4 stored, the next code is A.5, and the gap is not filled.
    if (!(theLinkedCodeCounter.itsMOID == Record().MOID)) {
        theLinkedCodeCounter.itsMOID = Record().MOID;
        theLinkedCodeCounter.itsLast = HighestStoredNumber(GetDBConnect(), thePrefix);
        BRIterator<BRMO> theLinked(GetDBConnect());
        theLinked.itsCondition = DBCondition("M_MO.LINKEDTOMOSTEPID").EqualID(GetID());
        while (theLinked.Next())
            theLinkedCodeCounter.itsLast =
                std::max(theLinkedCodeCounter.itsLast, LinkedNumber((*theLinked)->Record().Code, thePrefix));
    }
    ++theLinkedCodeCounter.itsLast;
    const std::string theCode = thePrefix + std::to_string(theLinkedCodeCounter.itsLast);
    // Equal size is refused too, since the terminating zero needs a place. Without this check
    // snprintf would cut the number short, and the code could equal one in use.
    if (theCode.size() >= prmSize)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LINKED_CODE_TOO_LONG, theMO.Code);
    std::snprintf(prmCodeP, prmSize, "%s", theCode.c_str());
}

// A reused MO's production keeps one peg to the consumption, of the quantity
// it makes for it.
void BRMOStep::PegLinkedMO(BRMO& prmLinkedMO, const BRTransaction& prmTransaction, double prmQty)
{
    const SQLNullableLong theProductionID = prmLinkedMO.GetSchProductionID();
    BRIterator<BRFirmAllocation> thePegs(GetDBConnect());
    thePegs.itsCondition = DBCondition("M_FIRMALLOCATION.PRODUCTIONID").EqualID(theProductionID);
    thePegs.itsCondition.And(DBCondition("M_FIRMALLOCATION.CONSUMPTIONID").EqualID(prmTransaction.GetID()));
    if (thePegs.Next()) {
        const MCEnvelope<BRFirmAllocation> thePegE = *thePegs;
        // An unchanged peg is not posted again. The quantity is replaced, not added to: a peg of 6
        // with 4 now to make becomes 4.
        if (IsChangedQty(thePegE->Record().Qty, prmQty)) {
            thePegE->Record().Qty = prmQty;
            thePegE->InternalPost(false, 0);
        }
        return;
    }
    const MCEnvelope<BRFirmAllocation> thePegE(BRFirmAllocation::Create(GetDBConnect()));
    if (thePegE.IsNull())
        MCASSERTTEXT("!fallocE.IsNull()");
    BRFirmAllocationStruct& thePeg = thePegE->Record();
    thePeg.ProductionID = theProductionID;
    thePeg.ConsumptionID = prmTransaction.GetID();
    thePeg.FirmAllocType = BRFirmAllocation::LINKED_MO;
    thePeg.Qty = prmQty;
    thePegE->InternalPost(false, 0);
}
