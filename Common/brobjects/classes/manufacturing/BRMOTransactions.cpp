// The planned material of an MO: each step's forecasts made from the BOM
// lines of its block, stored ones reused, and those no longer wanted removed.
#include "BRMO.h"

#include "BRBOMItem.h"
#include "BRErrObj.h"
#include "BRIterator.h"
#include "BRMOStep.h"
#include "BRObjectMgr.h"
#include "BROperationBlock.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "SQLBindingBuilders.h"
#include "SQLSelectStatement.h"
#include "TransactionQty.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The block of the step as stored; INV_ID when it has none.
SQLNullableLong StoredBlockOf(DatabaseConnection* prmSessionP, const SQLNullableLong& prmStepID)
{
    SQLNullableLong theStepID = prmStepID;
    SQLNullableLong theBlockID{INV_ID};
    SQLSelectStatement theSelect(prmSessionP);
    theSelect.BindNullableLong("M_MOSTEP.OPERATIONBLOCKID", &theBlockID);
    theSelect.AddTable("M_MOSTEP");
    SQLWhereText& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "M_MOSTEP.MOSTEPID = ");
    SQLAppendBoundNullableLong(theWhere, &theStepID);
    theSelect.Execute();
    return theSelect.Fetch() ? theBlockID : SQLNullableLong(INV_ID);
}

// Whether a stored line of the block, not one held in memory, makes the
// transaction: the same item in the same direction, and for a sub-assembly
// only a transaction flagged as one.
bool IsMadeByBlock(DatabaseConnection* prmSessionP, const SQLNullableLong& prmBlockID,
                   const BRTransactionStruct& prmTransaction)
{
    SQLNullableLong theBlockID = prmBlockID;
    SQLNullableLong theItemID = prmTransaction.ItemID;
    std::int32_t theLineType = 0;
    const std::int32_t theNullType = -1;
    SQLSelectStatement theSelect(prmSessionP);
    theSelect.BindLong("M_BOMITEM.BOMITEMTYPE", &theLineType, &theNullType);
    theSelect.AddTable("M_BOMITEM");
    SQLWhereText& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "M_BOMITEM.OPERATIONBLOCKID = ");
    SQLAppendBoundNullableLong(theWhere, &theBlockID);
    SQLAppendText(theWhere, " AND M_BOMITEM.ITEMID = ");
    SQLAppendBoundNullableLong(theWhere, &theItemID);
    theSelect.Execute();
    while (theSelect.Fetch()) {
        switch (theLineType) {
        case BRBOMItem::PRODUCED:
            if (prmTransaction.TransactionType == BRTransaction::TRN_TO_PRODUCE)
                return true;
            break;
        case BRBOMItem::CONSUMED:
            if (prmTransaction.TransactionType == BRTransaction::TRN_TO_CONSUME)
                return true;
            break;
        case BRBOMItem::CONSUMED_AS_LINKED_SUBASSEMBLY:
            if (prmTransaction.TransactionType == BRTransaction::TRN_TO_CONSUME
                && prmTransaction.LinkedSubAssembly != 0)
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

void BRMO::GenerateTransaction(const StepList& prmSteps, const BlockList& prmBlocks,
                               const std::vector<MCEnvelope<BRBOMItem>>& prmLines, bool prmNewMO)
{
    MCTRACE("BRMO::GenerateTransaction");
    const bool theReactivated = IsReactivated();
    const MCEnvelope<BRMO> theSelfE(this);
    for (const MCEnvelope<BRMOStep>& theStepE : prmSteps) {
        if (!theStepE->GetID().IsNull())
            continue;
        theStepE->SetMO(theSelfE);
        theStepE->InternalPost(false, SKIP_EXTERNAL_VALIDATION);
    }
    BRVectorMgr<BRTransaction> theTransactions;
    BRVectorMgr<BRMO> theLinkedMOs;
    if (!prmNewMO) {
        CollectForecasts(theTransactions);
        for (const MCEnvelope<BRMO>& theLinkedE : LinkedMOs())
            theLinkedMOs.AppendLoadedElement(MCEnvelope<BRAPIObj>(theLinkedE));
    }
    for (const MCEnvelope<BRBOMItem>& theLineE : prmLines) {
        const MCEnvelope<BROperationBlock> theBlockE = FindOperationBlock(prmBlocks, theLineE->GetOperationBlockID());
        if (theBlockE.IsNull())
            continue;
        StepList theSteps;
        FindMOStep(prmSteps, theSteps, theBlockE->GetID(), true);
        for (const MCEnvelope<BRMOStep>& theStepE : theSteps) {
            if (!(MCDouble(theStepE->Record().ToProcessQty) > 0.0))
                continue;
            theStepE->SetMO(theSelfE);
            theStepE->GenerateTransaction(theLineE, theLinkedMOs, theTransactions, theReactivated);
        }
    }
    DeleteUnclaimedForecasts(theTransactions, prmSteps);
    ReleaseUnclaimedLinkedMOs(theLinkedMOs);
}

// A linked MO no step wants any more goes while it has not started; a started
// one stays as an MO of its own, its code marked with its ID.
void BRMO::ReleaseUnclaimedLinkedMOs(BRVectorMgr<BRMO>& prmLinkedMOs)
{
    for (int theIndex = 0; theIndex < prmLinkedMOs.GetElementCount(); ++theIndex) {
        const MCEnvelope<BRMO> theLinkedE = prmLinkedMOs.GetAt(theIndex);
        if (theLinkedE->IsNotStarted()) {
            theLinkedE->InternalDelete(false);
            continue;
        }
        BRMOStruct& theRecord = theLinkedE->Record();
        const std::string theSuffix = "-" + std::to_string(theLinkedE->GetID().Value());
        const std::size_t theRoom = sizeof(theRecord.Code) - 1 - theSuffix.size();
        const std::string theCode = std::string(theRecord.Code).substr(0, theRoom) + theSuffix;
        std::snprintf(theRecord.Code, sizeof(theRecord.Code), "%s", theCode.c_str());
        theRecord.LinkedToMOStepID = SQLNullableLong(INV_ID);
        theLinkedE->InternalPost(false, 0);
    }
}

bool BRMO::IsReactivated()
{
    const BRMOStruct* theSavedP = Saved();
    return theSavedP != nullptr && !IsZeroQty(Record().ToProcessQty) && IsZeroQty(theSavedP->ToProcessQty);
}

void BRMO::CollectForecasts(BRVectorMgr<BRTransaction>& prmTransactions)
{
    BRIterator<BRTransaction> theForecasts(GetDBConnect());
    theForecasts.itsCondition = DBCondition("M_TRANSACTION.MOID").EqualID(GetID());
    theForecasts.itsCondition.And(DBCondition("M_TRANSACTION.TRANSACTIONTYPE")
                                      .InList({BRTransaction::TRN_TO_CONSUME, BRTransaction::TRN_TO_PRODUCE}));
    while (theForecasts.Next())
        prmTransactions.AppendLoadedElement(MCEnvelope<BRAPIObj>(*theForecasts));
}

// A transaction of a step outside the list is not this call's to judge; one of
// a step without a block has nothing left to make it.
void BRMO::DeleteUnclaimedForecasts(BRVectorMgr<BRTransaction>& prmTransactions, const StepList& prmSteps)
{
    for (int theIndex = 0; theIndex < prmTransactions.GetElementCount(); ++theIndex) {
        const MCEnvelope<BRTransaction> theTransactionE = prmTransactions.GetAt(theIndex);
        const BRTransactionStruct& theRecord = theTransactionE->Record();
        const bool theStepListed = std::any_of(prmSteps.begin(), prmSteps.end(), [&](const auto& prmStepE) {
            return prmStepE->GetID() == theRecord.MOStepID;
        });
        if (!theStepListed)
            continue;
        const SQLNullableLong theBlockID = StoredBlockOf(GetDBConnect(), theRecord.MOStepID);
        if (theBlockID.IsNull()) {
            theTransactionE->InternalDelete(false);
            continue;
        }
        // A block that the routing's change deleted still answers for what it made.
        if (GetCacheMgr(GetDBConnect())
                ->LoadObjectDeletedToo(BRObjectType(BROperationBlock::OBJECT_NAME), theBlockID)
                .IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        if (IsMadeByBlock(GetDBConnect(), theBlockID, theRecord))
            theTransactionE->InternalDelete(false);
    }
}
