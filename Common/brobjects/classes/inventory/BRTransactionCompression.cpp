#include "BRTransactionCompression.h"

#include "BRBaseMemIterator.h"
#include "BRItem.h"
#include "BRMaintenanceRun.h"
#include "BRTransaction.h"
#include "DBCondition.h"
#include "DatabaseConnection.h"
#include "MCOREclib.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "MessageLib.h"
#include "SQLArrayCursor.h"
#include "SQLDateTime.h"
#include "SQLSysParam.h"
#include "SQLTextBuilders.h"
#include "SQLUpdateStatement.h"
#include "TransactionQty.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
constexpr int COMPRESS_SLICE = 100;
constexpr int COMPRESS_ROWS_PER_FETCH = 10000;

// The transactions that one group's sum replaces.
struct CompressGroup {
    double itsSum = 0.0;
    std::int32_t itsType = 0;
    SQLNullableLong itsItemID;
    SQLNullableLong itsMOStepID;
    SQLNullableLong itsPOLineItemID;
    SQLNullableLong itsCOLineItemID;
};

// The finished transactions of the range: realised types only, and those of
// an order line or MO step once it is closed or completed. Only groups of
// more than one row are compressed.
void AppendCompressibleGroups(MCString& prmText, std::time_t prmFrom, std::time_t prmTo)
{
    SQLAppendText(prmText, "M_TRANSACTION.TRANSACTIONDATE BETWEEN ");
    SQLAppendDate(prmText, SQLDateTime(prmFrom));
    SQLAppendText(prmText, " AND ");
    SQLAppendDate(prmText, SQLDateTime(prmTo));
    SQLAppendText(prmText,
                  " AND ((M_TRANSACTION.TRANSACTIONTYPE=4 AND (M_TRANSACTION.COLINEITEMID IS NULL "
                  "or exists (select '1' from m_colineitem c where m_transaction.colineitemid = c.colineitemid "
                  "and c.colineitemstatus = 2)))"
                  " OR (M_TRANSACTION.TRANSACTIONTYPE=2 AND (M_TRANSACTION.POLINEITEMID IS NULL "
                  "or exists (select '1' from m_polineitem b where m_transaction.polineitemid = b.polineitemid "
                  "and b.polineitemstatus = 2)))"
                  " OR (M_TRANSACTION.TRANSACTIONTYPE=0)"
                  " OR (M_TRANSACTION.TRANSACTIONTYPE in (8,6)  AND (M_TRANSACTION.MOSTEPID IS NULL "
                  "or exists (select '1' from m_mostep d where d.mostepid = m_transaction.mostepid "
                  "and d.mostepstatus = 6))))"
                  " GROUP BY M_TRANSACTION.ITEMID, M_TRANSACTION.TRANSACTIONTYPE, M_TRANSACTION.MOSTEPID, "
                  "M_TRANSACTION.COLINEITEMID,M_TRANSACTION.POLINEITEMID having count(*) > 1");
}

int GetTransactionToCompressCount(std::time_t prmFrom, std::time_t prmTo, DatabaseConnection* prmSessionP)
{
    const MCTraceFrame theFrame("GetTransactionToCompressCount");
    char theOne[11] = {};
    SQLArrayCursor theGroups(prmSessionP);
    theGroups.BindString("'1'", theOne, sizeof theOne);
    theGroups.AddTable("M_TRANSACTION");
    AppendCompressibleGroups(theGroups.GetWhereText(), prmFrom, prmTo);
    theGroups.Execute(COMPRESS_ROWS_PER_FETCH);
    int theCount = 0;
    while (theGroups.Fetch())
        ++theCount;
    return theCount;
}

// Read whole before the run writes, so that its own new rows and deletions
// never meet an open cursor.
std::vector<CompressGroup> ReadCompressGroups(std::time_t prmFrom, std::time_t prmTo, DatabaseConnection* prmSessionP)
{
    CompressGroup theRow;
    const std::int32_t theNoType = 0;
    SQLArrayCursor theGroups(prmSessionP);
    theGroups.BindDoubleDefault("SUM(M_TRANSACTION.QTY)", &theRow.itsSum, 0.0);
    theGroups.BindInt("M_TRANSACTION.TRANSACTIONTYPE", &theRow.itsType, &theNoType);
    theGroups.BindNullableLong("M_TRANSACTION.ITEMID", &theRow.itsItemID);
    theGroups.BindNullableLong("M_TRANSACTION.MOSTEPID", &theRow.itsMOStepID);
    theGroups.BindNullableLong("M_TRANSACTION.POLINEITEMID", &theRow.itsPOLineItemID);
    theGroups.BindNullableLong("M_TRANSACTION.COLINEITEMID", &theRow.itsCOLineItemID);
    theGroups.AddTable("M_TRANSACTION");
    AppendCompressibleGroups(theGroups.GetWhereText(), prmFrom, prmTo);
    theGroups.Execute(COMPRESS_ROWS_PER_FETCH);
    std::vector<CompressGroup> theResult;
    while (theGroups.Fetch())
        theResult.push_back(theRow);
    return theResult;
}

// System parameter 57 (what a negative quantity causes) at 0 for the run: the
// replaced rows may take a quantity below zero for a moment. The value found
// is written back durably, in a scope of its own on the run's session that
// joins the client's transaction when one is open: by Restore, whose failure
// is the run's, or, when the run ends by an exception, on the way out.
class CompressNegativeQtyOff {
public:
    explicit CompressNegativeQtyOff(DatabaseConnection* prmSessionP)
        : itsSessionP(prmSessionP), itsFound(GetSysParamInt(SysParamNumber("MOD_NegativeQty")))
    {
        Write(0);
    }
    ~CompressNegativeQtyOff()
    {
        if (itsRestored)
            return;
        try {
            Write(itsFound);
        } catch (...) {
            MCLogError(__FILE__, __LINE__, "System parameter 57 could not be put back after a compression.", false);
        }
    }
    CompressNegativeQtyOff(const CompressNegativeQtyOff&) = delete;
    CompressNegativeQtyOff& operator=(const CompressNegativeQtyOff&) = delete;

    void Restore()
    {
        itsRestored = true;
        Write(itsFound);
    }

private:
    void Write(int prmValue) const
    {
        DBTransaction theScope(itsSessionP);
        SQLUpdateStatement theUpdate(itsSessionP);
        theUpdate.SetInt("ParamValue", prmValue);
        UpdateParameterRow(SysParamNumber("MOD_NegativeQty"), SQLPARAM_SYSTEM, theUpdate);
        theScope.Commit();
    }

    DatabaseConnection* itsSessionP;
    int itsFound;
    bool itsRestored = false;
};

// The group's rows in the range, the new one excepted, smallest quantity
// first; each goes with its business delete, which takes its quantity back.
void DeleteTransactions(std::time_t prmFrom, std::time_t prmTo, const CompressGroup& prmGroup,
                        const SQLNullableLong& prmKeepID, DatabaseConnection* prmSessionP)
{
    const MCTraceFrame theFrame("DeleteTransactions");
    BRBaseMemIterator theRows(BRObjectType(BRTransaction::OBJECT_NAME), prmSessionP);
    DBCondition theCondition("M_TRANSACTION.TRANSACTIONDATE");
    theCondition.LessOrEqualDate(MCDateTime(static_cast<std::int32_t>(prmTo)));
    theCondition.And(DBCondition("M_TRANSACTION.TRANSACTIONDATE")
                         .GreaterOrEqualDate(MCDateTime(static_cast<std::int32_t>(prmFrom))));
    theCondition.And(DBCondition("M_TRANSACTION.ITEMID").EqualID(prmGroup.itsItemID));
    theCondition.And(DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(prmGroup.itsType));
    theCondition.And(DBCondition("M_TRANSACTION.MOSTEPID").EqualID(prmGroup.itsMOStepID));
    theCondition.And(DBCondition("M_TRANSACTION.COLINEITEMID").EqualID(prmGroup.itsCOLineItemID));
    theCondition.And(DBCondition("M_TRANSACTION.POLINEITEMID").EqualID(prmGroup.itsPOLineItemID));
    theRows.itsCondition = theCondition;
    std::vector<MCEnvelope<BRTransaction>> theReplaced;
    while (theRows.Next()) {
        MCEnvelope<BRTransaction> theRowE(static_cast<BRTransaction*>((*theRows).GetPtr()));
        if (!(theRowE->GetID() == prmKeepID))
            theReplaced.push_back(theRowE);
    }
    std::stable_sort(theReplaced.begin(), theReplaced.end(), [](const auto& prmLeftE, const auto& prmRightE) {
        return prmLeftE->GetQty() < prmRightE->GetQty() - QtyTolerance();
    });
    for (const MCEnvelope<BRTransaction>& theRowE : theReplaced)
        theRowE->InternalDelete(false);
}

class CompressRun {
public:
    CompressRun(BRMaintenanceRun& prmRun, std::time_t prmFrom, std::time_t prmTo)
        : itsRun(prmRun), itsFrom(prmFrom), itsTo(prmTo),
          itsReference(MessageLib::DefaultText(BRTransactionCompression::MSG_COMPRESSED_REFERENCE))
    {
    }

    // The group's sum as one new transaction, posted unless it is zero, and
    // the rows it replaces deleted.
    void Compress(const CompressGroup& prmGroup)
    {
        MCASSERT(!(prmGroup.itsType % 2));
        if (itsItemE.IsNull() || !(itsItemE->GetID() == prmGroup.itsItemID))
            itsItemE = BRItem::GetByID(prmGroup.itsItemID, itsRun.Session());
        MCASSERT(!itsItemE.IsNull());
        MCEnvelope<BRTransaction> theSumE(
            static_cast<BRTransaction*>(BRTransaction::Create(itsRun.Session()).GetPtr()));
        BRTransactionStruct& theRecord = theSumE->Record();
        theRecord.Qty = MCDouble(prmGroup.itsSum);
        theRecord.TransactionDate = static_cast<std::time_t>(itsRun.RunDate().Value());
        theRecord.TransactionType = prmGroup.itsType;
        theRecord.ItemID = prmGroup.itsItemID;
        theRecord.UOMID = itsItemE->Record().UOMID;
        theRecord.COLineItemID = prmGroup.itsCOLineItemID;
        theRecord.MOStepID = prmGroup.itsMOStepID;
        theRecord.POLineItemID = prmGroup.itsPOLineItemID;
        theRecord.MulQtyUOM = MCDouble(itsItemE->ConvertUOM(itsItemE->Record().UOMID));
        MCStrNCopy(theRecord.Reference, itsReference.CStr(), sizeof theRecord.Reference - 1);
        if (!IsZeroQty(prmGroup.itsSum))
            theSumE->InternalPost(false, 0);
        DeleteTransactions(itsFrom, itsTo, prmGroup, theSumE->GetID(), itsRun.Session());
    }

private:
    BRMaintenanceRun& itsRun;
    std::time_t itsFrom;
    std::time_t itsTo;
    MCString itsReference;
    // Consecutive groups of one item load it once.
    MCEnvelope<BRItem> itsItemE;
};

bool CompressGroups(BRMaintenanceRun& prmRun, std::time_t prmFrom, std::time_t prmTo,
                    const std::vector<CompressGroup>& prmGroups, int* prmProcessed)
{
    CompressRun theCompression(prmRun, prmFrom, prmTo);
    DBTransaction theScope(prmRun.Session());
    return prmRun.Guard(theScope, [&] {
        int theDone = 0;
        for (const CompressGroup& theGroup : prmGroups) {
            BRMaintenanceRun::CountOne(prmProcessed);
            theCompression.Compress(theGroup);
            if (++theDone % COMPRESS_SLICE == 0)
                prmRun.CommitSlice(theScope);
        }
        theScope.Commit();
    });
}
} // namespace

bool BRTransactionCompression::Run(BRMaintenanceRun& prmRun, std::time_t prmFrom, std::time_t prmTo,
                                   int* prmProcessed, int* prmToProcess)
{
    return prmRun.Reporting([&] {
        const std::time_t theFrom = BRMaintenanceRun::WithinStoredDates(prmFrom);
        const std::time_t theTo = BRMaintenanceRun::WithinStoredDates(prmTo);
        *prmToProcess = GetTransactionToCompressCount(theFrom, theTo, prmRun.Session());
        const std::vector<CompressGroup> theGroups = ReadCompressGroups(theFrom, theTo, prmRun.Session());
        CompressNegativeQtyOff theParameter(prmRun.Session());
        const bool theCompressed = CompressGroups(prmRun, theFrom, theTo, theGroups, prmProcessed);
        // A run that leaves the parameter at 0 has failed, whatever it compressed.
        theParameter.Restore();
        return theCompressed;
    });
}
