/*
 * Sets up order lines for planned transactions to refer to, posts such transactions and reads back
 * the quantities that the database holds. SetUp must have run before Planned, which puts the ids
 * of its two lines into the records. The reading functions query the tables through Rows and not
 * the objects in memory, so they show what a post really stored.
 */
#include "AllocationFixture.h"

#include <cstdio>

namespace {
// The allocations of the fixture's transactions.
const std::string theFixtureAllocations =
    "PRODUCTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE ITEMID BETWEEN 800001 AND 800002)"
    " OR CONSUMPTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE ITEMID BETWEEN 800001 AND 800002)";
} // namespace

void AllocationTest::SetUp()
{
    // Both removals are requested ahead of the base fixture's SetUp, because their condition finds
    // the allocations through M_TRANSACTION and would match none once the transactions were gone.
    RemoveAfterwards("M_FIRMALLOCATION", "FIRMALLOCID", theFixtureAllocations);
    RemoveAfterwards("M_TEMPALLOCATION", "TEMPALLOCID", theFixtureAllocations);
    TransactionTest::SetUp();
    // Follows the base SetUp, since the lines refer to headers, an item and a unit that are not
    // inserted here.
    Database().RunClient(
        "INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, LINENUMBER, ITEMID, UOMID, TOTALQTY, RECEIVEDQTY,"
        " TORECEIVEQTY) VALUES (800001, 800001, 1, 800001, 800001, 1000, 0, 0);"
        "INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, DELIVEREDQTY,"
        " TODELIVERQTY, REQUESTEDDATE) VALUES (800001, 800001, 800001, 800001, 1, 1000, 0, 0, '2026-03-01 00:00:00');");
}

MCEnvelope<BRTransaction> AllocationTest::Planned(std::int32_t prmType, double prmQty, int prmDay)
{
    MCEnvelope<BRTransaction> theTransactionE = NewTransaction(prmType, prmQty);
    BRTransactionStruct& theRecord = theTransactionE->Record();
    if (prmType == BRTransaction::TRN_TO_RECEIVE || prmType == BRTransaction::TRN_RECEIPT)
        theRecord.POLineItemID = 800001;
    if (prmType == BRTransaction::TRN_TO_DELIVER || prmType == BRTransaction::TRN_DELIVERY)
        theRecord.COLineItemID = 800001;
    char theDate[32];
    // Two digits for the day, so that 4 gives 2026/03/04 to fit the pattern below.
    std::snprintf(theDate, sizeof(theDate), "2026/03/%02d 00:00:00", prmDay);
    theRecord.TransactionDate = MCDateTime(theDate, "%Y/%m/%d %H:%M:%S", true).Value();
    Post(theTransactionE);
    return theTransactionE;
}

double AllocationTest::StoredTrnQty(const MCEnvelope<BRTransaction>& prmTransactionE, const char* prmColumnP)
{
    // The transaction must still be stored: without a row the text is empty and stod throws. The
    // line break at the end of a row does not disturb the conversion.
    return std::stod(Rows(std::string("SELECT ") + prmColumnP + " FROM M_TRANSACTION WHERE TRANSACTIONID = "
                          + std::to_string(prmTransactionE->GetID().Value())));
}

double AllocationTest::StoredAllocationQty(const char* prmTableP, const char* prmIDColumnP,
                                           const SQLNullableLong& prmID)
{
    const std::string theText = Rows(std::string("SELECT QTY FROM ") + prmTableP + " WHERE " + prmIDColumnP + " = "
                                     + std::to_string(prmID.Value()));
    // A missing row has to differ from a stored 0, which a temporary allocation can be cut down
    // to.
    return theText.empty() ? GONE : std::stod(theText);
}

int AllocationTest::AllocationCount(const char* prmTableP)
{
    return std::stoi(Rows(std::string("SELECT COUNT(*) FROM ") + prmTableP + " WHERE " + theFixtureAllocations));
}
