// Purchase-order lines on the orders' rows: the order PO-A of ACME asked for
// 2026/03/01, and a unit PAIR of two pieces. The system parameters the tests
// set are put back to 0 afterwards.
#ifndef POLINEFIXTURE_H
#define POLINEFIXTURE_H

#include "BRPOHeader.h"
#include "BRPOLineItem.h"
#include "OrdersFixture.h"

#include <cstdint>
#include <ctime>
#include <string>

class POLineTest : public OrdersTest {
public:
    static constexpr std::int32_t ORDER = 800001;
    static constexpr std::int32_t PAIR = 800002;
    // Of a mass class, which BOLT does not measure in.
    static constexpr std::int32_t KG = 800003;
    // NUT, for the cases that change the item.
    static constexpr std::int32_t OTHER_ITEM = NUT;

    static std::time_t Date(const char* prmTextP);

    void SetSysParam(int prmNumber, const std::string& prmValue);
    void Run(const std::string& prmSQL) { Rows(prmSQL); }
    // KG, removed afterwards.
    void AddUnitOfAnotherClass();
    // A new line 1 of PO-A for BOLT in pieces, asked for 2026/03/10.
    MCEnvelope<BRPOLineItem> NewLine(double prmQty);
    // Posted as a client posts it: false with the error in the line's error object.
    static bool Posted(BRBaseObj& prmObject) { return prmObject.Post(0); }
    void Repost(BRPOLineItem& prmLine) { ASSERT_TRUE(Posted(prmLine)) << ErrorText(prmLine); }
    // A receipt of the line's item booked against the line on the line's
    // session; the line is then taken as its session holds it.
    void Receive(MCEnvelope<BRPOLineItem>& prmLineE, double prmQty, const char* prmDateP);

    // The line's planned receipts as "quantity in thousandths|date" rows.
    std::string PlannedReceipts(const BRPOLineItem& prmLine);
    // The item's counter, in thousandths.
    std::string ItemCounter(const char* prmColumnP, std::int32_t prmItemID = BOLT);
    std::string LineRow(const SQLNullableLong& prmID, const char* prmColumnsP);

protected:
    void SetUp() override;
    void TearDown() override;

private:
    bool itsWasStarted = false;
};

#endif
