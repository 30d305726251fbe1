// A plant and an MO written in SQL beside the library, for the MO's rules to
// work on. The process ROUTING of the item GEAR has five blocks that branch
// after A and join again at D:
//
//        +-> B --+
//   A ---+       +--> D --> E        (D and E form an indivisible group)
//        +-> C --+
//
// A consumes STEEL in proportion to the quantity, B consumes OIL once a lot,
// C consumes PAINT per batch of its multiplier, D consumes the sub-assembly
// HUB that a linked MO makes by HUB's process HUB_MADE (its one block H
// produces HUB), and E produces GEAR. B runs the operation
// LOTS (three lots), C the operation LOT_SIZE (lots of 40), the others
// STANDARD. The MO rows come from the test: StoreMO writes an MO of GEAR,
// StoreSteps its steps (one per block, numbered 10 to 50) with their links
// and the indivisible set of D and E. Every row of these items, their
// processes and their MOs, made by the fixture or the test, is removed
// afterwards.
#ifndef MOFIXTURE_H
#define MOFIXTURE_H

#include "BRMO.h"
#include "BRMOStep.h"
#include "DBTransaction.h"
#include "SessionTest.h"
#include "SQLNullableLong.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class MOTest : public SessionTest {
public:
    static constexpr std::int32_t UNIT = 760001;
    // Items.
    static constexpr std::int32_t GEAR = 760001;
    static constexpr std::int32_t STEEL = 760002;
    static constexpr std::int32_t OIL = 760003;
    static constexpr std::int32_t PAINT = 760004;
    static constexpr std::int32_t HUB = 760005;
    static constexpr std::int32_t ROUTING = 760001;
    static constexpr std::int32_t HUB_MADE = 760009;
    // Blocks of ROUTING.
    static constexpr std::int32_t A = 760001;
    static constexpr std::int32_t B = 760002;
    static constexpr std::int32_t C = 760003;
    static constexpr std::int32_t D = 760004;
    static constexpr std::int32_t E = 760005;
    // The indivisible group of D and E.
    static constexpr std::int32_t GROUP = 760001;
    // Operations.
    static constexpr std::int32_t STANDARD = 760001;
    static constexpr std::int32_t LOTS = 760002;
    static constexpr std::int32_t LOT_SIZE = 760003;
    static constexpr std::int32_t LOT_COUNT = 3;
    static constexpr std::int32_t LOT_QTY = 40;
    // BOM lines, one of each kind.
    static constexpr std::int32_t A_STEEL = 760001;
    static constexpr std::int32_t B_OIL = 760002;
    static constexpr std::int32_t C_PAINT = 760003;
    static constexpr std::int32_t D_HUB = 760004;
    static constexpr std::int32_t E_GEAR = 760005;
    // The MO of StoreMO, a second MO of GEAR, and the steps of StoreSteps
    // (the block's ID with the MO's last digit in the hundreds).
    static constexpr std::int32_t MO = 760001;
    static constexpr std::int32_t OTHER_MO = 760002;
    static constexpr std::int32_t STEP_A = 760101;
    static constexpr std::int32_t STEP_B = 760102;
    static constexpr std::int32_t STEP_C = 760103;
    static constexpr std::int32_t STEP_D = 760104;
    static constexpr std::int32_t STEP_E = 760105;
    // The indivisible set of STEP_D and STEP_E.
    static constexpr std::int32_t SET = 760100;
    // The links of ROUTING, predecessor first.
    static const std::vector<std::pair<std::int32_t, std::int32_t>> BLOCK_LINKS;

protected:
    void SetUp() override;

    // An MO of GEAR by ROUTING in status 0, dated 2030-01-07 08:00 (its
    // planned material is dated, and not before today), not yet with steps.
    void StoreMO(std::int32_t prmMOID = MO, double prmQty = 100.0, const std::string& prmCode = "MO-1");
    // The MO's steps for the five blocks, in status 0 at the MO's status
    // date, each with the MO's
    // quantity, numbered 10 to 50 in block order, linked as the blocks are,
    // with D and E in one indivisible set. The step of block b of MO m has
    // the ID StepID(m, b), the set the ID SetID(m).
    void StoreSteps(std::int32_t prmMOID = MO, double prmQty = 100.0);
    // One step row of the MO; its code is the MO's.
    void StoreStep(std::int32_t prmStepID, std::int32_t prmMOID, std::int32_t prmBlockID, std::int32_t prmStepNumber,
                   std::int32_t prmStatus = 0, double prmQty = 100.0);
    void StoreStepLink(std::int32_t prmMOID, std::int32_t prmPredID, std::int32_t prmSuccID);
    // The ID of the step of block prmBlockID that StoreSteps writes for the MO.
    static std::int32_t StepID(std::int32_t prmMOID, std::int32_t prmBlockID);
    static std::int32_t SetID(std::int32_t prmMOID) { return StepID(prmMOID, 760000); }

    MCEnvelope<BRMO> LoadMO(std::int32_t prmMOID = MO);
    MCEnvelope<BRMOStep> LoadStep(std::int32_t prmStepID);

    // The error text of a post with the validations that prmFlags leaves
    // (0: a client's save, both), committed when it passes; "" then.
    template <class T> std::string Save(T& prmObject, int prmFlags = 0)
    {
        DBTransaction theScope(Session());
        if (!prmObject.Post(prmFlags))
            return ErrorText(prmObject);
        EXPECT_TRUE(theScope.Commit());
        return "";
    }

    std::string Count(const std::string& prmTable, const std::string& prmWhere)
    {
        return Rows("SELECT COUNT(*) FROM " + prmTable + " WHERE " + prmWhere);
    }
    static SQLNullableLong ID(std::int32_t prmValue) { return SQLNullableLong(prmValue); }

private:
    std::int32_t itsNextLinkID = 760001;
};

#endif
