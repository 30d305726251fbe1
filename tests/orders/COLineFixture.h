// Customer-order lines on a session of their own, over rows written beside
// the library: units PC and MILLI (a thousandth of a piece), the items GEAR
// (made by a validated one-block process that produces it), WASHER (bought) and SPRING (made,
// without a process), the customer TRADER and its order A17. Removed
// afterwards with the lines, MOs, transactions and allocations made for them;
// the system parameters the tests set are put back to 0.
#ifndef COLINEFIXTURE_H
#define COLINEFIXTURE_H

#include "BRCOLineItem.h"
#include "SessionTest.h"

#include <cstdint>
#include <ctime>
#include <string>

class COLineTest : public SessionTest {
public:
    static constexpr std::int32_t PC = 851001;
    static constexpr std::int32_t MILLI = 851002;
    static constexpr std::int32_t GEAR = 851001;
    static constexpr std::int32_t WASHER = 851002;
    static constexpr std::int32_t SPRING = 851003;
    static constexpr std::int32_t GEAR_PROCESS = 851001;
    static constexpr std::int32_t TRADER = 851001;
    static constexpr std::int32_t ORDER = 851001;

    static std::time_t Date(const char* prmTextP);

protected:
    void SetUp() override;
    void TearDown() override;

    void SetSysParam(int prmNumber, const std::string& prmValue);

    // A new line of the order A17 for the item in pieces, asked for the day given.
    MCEnvelope<BRCOLineItem> NewLine(double prmQty, std::int32_t prmItemID = GEAR, bool prmMTO = false);
    // Posted as a client posts it: false with the error in the line's error object.
    static bool Posted(BRCOLineItem& prmLine) { return prmLine.Post(0); }

    // The line's planned deliveries as "type|quantity in thousandths" rows.
    std::string Demands(const BRCOLineItem& prmLine);
    // The date of the line's first planned delivery as the database holds it; 0 without one.
    std::time_t DemandDate(const BRCOLineItem& prmLine);
    // The item's counter, in thousandths.
    std::string ItemCounter(const char* prmColumnP, std::int32_t prmItemID = GEAR);
    // The MOs of the item as "code|to process in thousandths|line" rows, by code.
    std::string MOs(std::int32_t prmItemID = GEAR);

private:
    bool itsWasStarted = false;
};

#endif
