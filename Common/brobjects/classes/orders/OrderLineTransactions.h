// What becomes of an order line's transactions when the line is deleted: the
// realized ones (receipts, deliveries) outlive it, detached from it and named
// by the order's code and the line number; its other transactions go with it.
#ifndef ORDERLINETRANSACTIONS_H
#define ORDERLINETRANSACTIONS_H

#include "BRIterator.h"
#include "BRTransaction.h"
#include "MCOREstring.h"

#include <cstdint>
#include <functional>
#include <string>

// prmLinkP is the transactions' column that names the line (COLineItemID or
// POLineItemID); prmReferenceF gives the text that names the kept ones, asked
// for once when the first is met.
inline void DetachRealizedAndDeleteOthers(BRDBBaseObj& prmLine, const char* prmColumnP,
                                          SQLNullableLong BRTransactionStruct::*prmLinkP, std::int32_t prmKeptType,
                                          const std::function<std::string()>& prmReferenceF)
{
    BRIterator<BRTransaction> theTransactions(prmLine.GetDBConnect());
    theTransactions.itsCondition = DBCondition(prmColumnP);
    theTransactions.itsCondition.EqualID(prmLine.GetID());
    std::string theReference;
    while (theTransactions.Next()) {
        const MCEnvelope<BRTransaction> theTransactionE = *theTransactions;
        if (theTransactionE->GetTransactionType() != prmKeptType) {
            theTransactionE->InternalDelete(false);
            continue;
        }
        if (theReference.empty())
            theReference = prmReferenceF();
        BRTransactionStruct& theKept = theTransactionE->Record();
        MCStrNCopy(theKept.SourceRefCode, theReference.c_str(), sizeof(theKept.SourceRefCode) - 1);
        theKept.*prmLinkP = SQLNullableLong(INV_ID);
        theTransactionE->SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
        theTransactionE->InternalPost(false, 0);
    }
}

#endif
