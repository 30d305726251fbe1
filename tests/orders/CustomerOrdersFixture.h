// Customers, their cross references and customer orders over the orders'
// fixture: headers and lines written as rows beside the library, with the
// customer SHOP and the items BOLT and NUT of the orders' fixture. Removed
// afterwards, children first: the transactions and allocations of the lines
// and of the items, the lines and headers of every customer the test made or
// wrote (codes SHOP and GARAGE...), the MOs and processes of the items, the
// cross references of those customers and the customers.
#ifndef CUSTOMERORDERSFIXTURE_H
#define CUSTOMERORDERSFIXTURE_H

#include "BRCOHeader.h"
#include "BRCOLineItem.h"
#include "BRClientContext.h"
#include "DBTransaction.h"
#include "MCOREdatetime.h"
#include "OrdersFixture.h"

#include <cstdint>
#include <ctime>
#include <string>

// A line's row: ten of BOLT; status 0 nothing delivered, 1 four delivered, 2 all.
struct LineRow {
    std::int32_t itsNumber;
    std::int32_t itsStatus;
    const char* itsStatusDateP;
    const char* itsRequestedP;
    // Null: not confirmed.
    const char* itsConfirmedP = nullptr;
};

class CustomerOrdersTest : public OrdersTest {
protected:
    void SetUp() override;

    // A header of SHOP by its row, in the status and with the dates given
    // (dates "YYYY/MM/DD hh:mm:ss"; null: none).
    SQLNullableLong StoreHeader(const char* prmCodeP, std::int32_t prmStatus, const char* prmStatusDateP,
                                const char* prmRequestedP, const char* prmConfirmedP = nullptr,
                                std::int32_t prmCustomerID = SHOP);
    SQLNullableLong StoreLine(const SQLNullableLong& prmHeaderID, const LineRow& prmLine);
    // The line made to order, with an MO of BOLT in status 0 under the code,
    // by the process BOLT-MADE (without blocks).
    SQLNullableLong StoreMadeToOrder(const SQLNullableLong& prmLineID, const char* prmCodeP);

    MCEnvelope<BRCOHeader> LoadHeader(const SQLNullableLong& prmID) { return BRCOHeader::GetByID(prmID, Session()); }

private:
    std::int32_t itsNextID = 800101;
    bool itsProcessStored = false;
};

#endif
