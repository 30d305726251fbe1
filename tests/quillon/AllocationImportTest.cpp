// Firm and temporary allocations through an import file, on planned receipts
// and deliveries written beside the library: pegs made, changed and deleted,
// refusals of the allocations' rules, and an error file that, corrected,
// completes the import.
#include "PlannedTransactionRows.h"
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const std::vector<CorrectableRefusal> kAllocationRefusals{
    {"INSERT(FirmDef): 900703, 900704",
     ";*ERROR: ZENT [205065] An allocation pegs a planned receipt or production to a planned delivery or consumption.",
     {"900703, 900704, 0, 1", "900702, 900704, 0, 1"}},
    {"INSERT(FirmDef): 900701, 900704",
     ";*ERROR: ZENT [220006] The quantity allocated is more than the production or the consumption has free.",
     {"900701, 900704, 0, 9", "900701, 900704, 0, 2"}},
    {"INSERT(TempDef): 900702, 900704",
     ";*ERROR: ZENT [220004] The temporary allocation type must lie between 0 and 2.",
     {"900702, 900704, 3, 1", "900702, 900704, 2, 1"}},
};

// The test's allocations: those of its planned receipts.
const std::string kOwnAllocations = " WHERE PRODUCTIONID BETWEEN 900701 AND 900702";
const std::string kFirm = "SELECT PRODUCTIONID, CONSUMPTIONID, FIRMALLOCTYPE, CAST(QTY AS INTEGER) FROM M_FIRMALLOCATION"
                          + kOwnAllocations + " ORDER BY 1, 2;";
const std::string kTemp = "SELECT PRODUCTIONID, CONSUMPTIONID, TEMPALLOCTYPE, CAST(QTY AS INTEGER) FROM M_TEMPALLOCATION"
                          + kOwnAllocations + " ORDER BY 1, 2;";
// Each transaction's firm and temporary allocation quantities.
constexpr char kPegged[] = "SELECT TRANSACTIONID, CAST(FIRMALLOCATIONQTY AS INTEGER), CAST(TEMPALLOCATIONQTY AS INTEGER)"
                           " FROM M_TRANSACTION WHERE ITEMID = 900701 ORDER BY 1;";

class AllocationImportTest : public QuillonImportTest {
protected:
    void SetUp() override
    {
        QuillonImportTest::SetUp();
        Query(PlannedTransactionRows(900701, "QA"));
    }

    void TearDown() override
    {
        Query(PlannedTransactionCleanUp(900701));
        QuillonImportTest::TearDown();
    }
};

TEST_F(AllocationImportTest, AllocationsImportAndTheCorrectedErrorFileCompletes)
{
    const std::string errors = ImportRefused(ImportFileOfTests("allocations.txt"), kAllocationRefusals);
    // The peg raised from 4 to 6 took 2 of the temporary allocation of its delivery.
    EXPECT_EQ(Query(kFirm), "900701|900703|0|6\n");
    EXPECT_EQ(Query(kTemp), "900702|900703|1|2\n");
    EXPECT_EQ(Query(kPegged), "900701|6|0\n900702|0|2\n900703|6|2\n900704|0|0\n");

    ImportCorrected(errors, kAllocationRefusals, "allocations-corrected");
    // The new peg of 900702 took 1 of that receipt's temporary allocation.
    EXPECT_EQ(Query(kFirm), "900701|900703|0|6\n900701|900704|0|2\n900702|900704|0|1\n");
    EXPECT_EQ(Query(kTemp), "900702|900703|1|1\n900702|900704|2|1\n");
    EXPECT_EQ(Query(kPegged), "900701|8|0\n900702|1|2\n900703|6|1\n900704|3|1\n");
}

} // namespace
