// Transactions posted on a session of their own against one item, 800001
// (code BOLT, counted in PC), whose rows are written beside the library; once
// the library has started, quantities snap to the tolerance as in a client's
// process. The rows of the fixture's items and units, 800001 onwards, are
// removed afterwards, with what the test made for them, and the parameters set
// back.
#ifndef TRANSACTIONFIXTURE_H
#define TRANSACTIONFIXTURE_H

#include "BRErrObj.h"
#include "BRItem.h"
#include "BRTransaction.h"
#include "SessionTest.h"
#include "ThrownText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The text of the business error that the call raises; "" when it raises none.
template <class F>
std::string ErrorOf(F&& prmCall)
{
    return FromThrown<BRErrObj>(prmCall, [](const BRErrObj& prmError) { return std::string(prmError.GetText()); });
}

class TransactionTest : public SessionTest {
protected:
    static constexpr std::int32_t ITEM_ID = 800001;
    static constexpr std::int32_t UOM_ID = 800001;
    // A unit of the same class, twelve of the item's unit.
    static constexpr std::int32_t DOZEN_UOM_ID = 800002;

    void SetUp() override;
    void TearDown() override;

    // A new transaction of the item in its main unit, dated 2026-03-04.
    MCEnvelope<BRTransaction> NewTransaction(std::int32_t prmType, double prmQty);
    // Posted as the item posts its adjustments: without validation.
    static void Post(const MCEnvelope<BRTransaction>& prmTransactionE);
    // Deleted as the writers delete transactions, realized ones included:
    // without the client's delete check, in a transaction of its own.
    void Delete(const MCEnvelope<BRTransaction>& prmTransactionE);

    // The item's counter column as committed.
    double StoredItemQty(const char* prmColumnP, std::int32_t prmItemID = ITEM_ID);
    void SetItemQty(const char* prmColumnP, double prmQty);
    void SetSysParam(int prmNumber, int prmValue);
    // The numbers that the query gives, row after row.
    std::vector<double> StoredNumbers(const std::string& prmSQL);

private:
    bool itsWasStarted = false;
};

#endif
