// The small plant of the process tests with what a block's post works on: the
// operations KNEAD (its own reject values) and REST, the setups WARM and HOT
// of the class OVEN and COLD of the class COOLER, and the blocks of BAKING
// with multiplier type 0. New blocks join BAKING as PROOF; the rows that the
// tests write for them go afterwards. Parameter 143 is put back to 0.
#ifndef BLOCKFIXTURE_H
#define BLOCKFIXTURE_H

#include "BRBOMItem.h"
#include "BROperationBlock.h"
#include "ProcessFixture.h"

#include <cstdint>
#include <ctime>
#include <string>

class BlockTest : public ProcessTest {
protected:
    static constexpr std::int32_t KNEAD = 700051;
    static constexpr std::int32_t REST = 700052;
    static constexpr std::int32_t OVEN = 700051;
    static constexpr std::int32_t COOLER = 700052;
    static constexpr std::int32_t WARM = 700051;
    static constexpr std::int32_t HOT = 700052;
    static constexpr std::int32_t COLD = 700053;

    void SetUp() override;

    MCEnvelope<BROperationBlock> Block(std::int32_t prmID);
    // A new block PROOF of BAKING: multiplier 1, multiplier type 0, no rows.
    MCEnvelope<BROperationBlock> NewBlock();
    MCEnvelope<BRAPIObj> OperationRow(std::int32_t prmOperationID, std::int32_t prmPriority);
    MCEnvelope<BRAPIObj> SetupRow(std::int32_t prmSetupID);
    // A line of the item in pieces, quantity and period given (0: open).
    MCEnvelope<BRAPIObj> Line(std::int32_t prmItemID, std::int32_t prmType, double prmQty, std::time_t prmStart,
                              std::time_t prmEnd);
    // The element of the block's list as the block holds it.
    static MCEnvelope<BRAPIObj> Element(BROperationBlock& prmBlock, const char* prmListP, int prmIndex);
    static int CountOf(BROperationBlock& prmBlock, const char* prmListP);
    void SetParameter(int prmNumber, int prmValue);
    // Day n of a month, as a date-time value.
    static std::time_t Day(int prmDay) { return 1767225600 + static_cast<std::time_t>(prmDay) * 86400; }
};

#endif
