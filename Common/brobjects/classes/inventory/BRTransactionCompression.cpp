#include "BRTransactionCompression.h"

#include "BRBaseMemIterator.h"
#include "BRItem.h"
#include "BRMaintenanceRun.h"
#include "BRTransaction.h"
#include "DBCondition.h"
#include "DBTransaction.h"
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
#include <iterator>
#include <vector>

namespace {
constexpr int COMPRESS_SLICE = 100;
constexpr int COMPRESS_ROWS_PER_FETCH = 10000;

// The transactions that one group's sum replaces.
struct CompressGroup {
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

// The group's rows in the range as the session sees them: inside a client's
// transaction, rows it deleted but has not yet written are left out, and
// rows it added or changed are in.
std::vector<MCEnvelope<BRTransaction>> RowsOfGroup(std::time_t prmFrom, std::time_t prmTo,
                                                   const CompressGroup& prmGroup, DatabaseConnection* prmSessionP)
{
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
    std::vector<MCEnvelope<BRTransaction>> theResult;
    while (theRows.Next())
        theResult.emplace_back(static_cast<BRTransaction*>((*theRows).GetPtr()));
    return theResult;
}

// A group is compressed while more than one of its rows is left.
bool IsStillGroup(const std::vector<MCEnvelope<BRTransaction>>& prmRows)
{
    return prmRows.size() > 1;
}

// The replaced rows, smallest quantity first; each goes with its business
// delete, which takes its quantity back.
void DeleteTransactions(std::vector<MCEnvelope<BRTransaction>> prmReplaced)
{
    const MCTraceFrame theFrame("DeleteTransactions");
    std::stable_sort(prmReplaced.begin(), prmReplaced.end(), [](const auto& prmLeftE, const auto& prmRightE) {
        return prmLeftE->GetQty() < prmRightE->GetQty() - QtyTolerance();
    });
    for (const MCEnvelope<BRTransaction>& theRowE : prmReplaced)
        theRowE->InternalDelete(false);
}

// Inside a client's transaction the groups' query does not see what the
// transaction changed and has not yet written, an earlier run's deletions
// among them: a group with fewer than two rows left is no group.
int DropReplacedGroups(std::vector<CompressGroup>& prmGroups, std::time_t prmFrom, std::time_t prmTo,
                       DatabaseConnection* prmSessionP)
{
    if (DBTransaction::FindInnermost(prmSessionP) == nullptr)
        return 0;
    const auto theGone = std::remove_if(prmGroups.begin(), prmGroups.end(), [&](const CompressGroup& prmGroup) {
        return !IsStillGroup(RowsOfGroup(prmFrom, prmTo, prmGroup, prmSessionP));
    });
    const auto theDropped = static_cast<int>(std::distance(theGone, prmGroups.end()));
    prmGroups.erase(theGone, prmGroups.end());
    return theDropped;
}

class CompressRun {
public:
    CompressRun(BRMaintenanceRun& prmRun, std::time_t prmFrom, std::time_t prmTo)
        : itsRun(prmRun), itsFrom(prmFrom), itsTo(prmTo),
          itsReference(MessageLib::DefaultText(BRTransactionCompression::MSG_COMPRESSED_REFERENCE))
    {
    }

    // The sum of the group's rows as one new transaction, posted unless it is
    // zero, and the rows it replaces deleted: the sum is taken from exactly
    // the rows that go.
    void Compress(const CompressGroup& prmGroup)
    {
        MCASSERT(!(prmGroup.itsType % 2));
        const std::vector<MCEnvelope<BRTransaction>> theReplaced =
            RowsOfGroup(itsFrom, itsTo, prmGroup, itsRun.Session());
        if (!IsStillGroup(theReplaced))
            return;
        double theSum = 0.0;
        for (const MCEnvelope<BRTransaction>& theRowE : theReplaced)
            theSum += theRowE->GetQty();
        if (itsItemE.IsNull() || !(itsItemE->GetID() == prmGroup.itsItemID))
            itsItemE = BRItem::GetByID(prmGroup.itsItemID, itsRun.Session());
        MCASSERT(!itsItemE.IsNull());
        MCEnvelope<BRTransaction> theSumE(
            static_cast<BRTransaction*>(BRTransaction::Create(itsRun.Session()).GetPtr()));
        BRTransactionStruct& theRecord = theSumE->Record();
        theRecord.Qty = MCDouble(theSum);
        theRecord.TransactionDate = static_cast<std::time_t>(itsRun.RunDate().Value());
        theRecord.TransactionType = prmGroup.itsType;
        theRecord.ItemID = prmGroup.itsItemID;
        theRecord.UOMID = itsItemE->Record().UOMID;
        theRecord.COLineItemID = prmGroup.itsCOLineItemID;
        theRecord.MOStepID = prmGroup.itsMOStepID;
        theRecord.POLineItemID = prmGroup.itsPOLineItemID;
        theRecord.MulQtyUOM = MCDouble(itsItemE->ConvertUOM(itsItemE->Record().UOMID));
        MCStrNCopy(theRecord.Reference, itsReference.CStr(), sizeof theRecord.Reference - 1);
        if (!IsZeroQty(theSum))
            theSumE->InternalPost(false, 0);
        DeleteTransactions(theReplaced);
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
        std::vector<CompressGroup> theGroups = ReadCompressGroups(theFrom, theTo, prmRun.Session());
        *prmToProcess -= DropReplacedGroups(theGroups, theFrom, theTo, prmRun.Session());
        CompressNegativeQtyOff theParameter(prmRun.Session());
        const bool theCompressed = CompressGroups(prmRun, theFrom, theTo, theGroups, prmProcessed);
        // A run that leaves the parameter at 0 has failed, whatever it compressed.
        theParameter.Restore();
        return theCompressed;
    });
}
