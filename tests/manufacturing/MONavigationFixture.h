// Steps and routing links made in memory, as the structure of an MO is built
// before it is written, beside the plant of the MO fixture; and system
// parameters set for one test and put back afterwards. itsMOE is a new MO,
// not stored.
#ifndef MONAVIGATIONFIXTURE_H
#define MONAVIGATIONFIXTURE_H

#include "BRMO.h"
#include "BRMOStep.h"
#include "BROprBlkSuccPred.h"
#include "MOFixture.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class MONavigationTest : public MOTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Committed at once; the value found first is put back after the test.
    void SetSysParam(int prmNumber, int prmValue);

    MCEnvelope<BRMOStep> Step(std::int32_t prmBlockID, std::int32_t prmNumber = 0);
    BRMO::StepList Steps(const std::vector<std::pair<std::int32_t, std::int32_t>>& prmBlocksAndNumbers);
    BRMO::LinkList Links(const std::vector<std::pair<std::int32_t, std::int32_t>>& prmPredsAndSuccs);
    static std::vector<std::int32_t> Numbers(const BRMO::StepList& prmSteps);
    // An alternative step group of the MO with one active route, on which an
    // alternative step ALT_STEP of block D has the quantity given; the MO's
    // step of D names it. The MO and its steps must be stored.
    void StoreAltRoute(double prmAltToProcessQty);
    static constexpr std::int32_t ALT_GROUP = 760001;
    static constexpr std::int32_t ALT_STEP = 760001;
    // The text of the business error that the call raises; "" when none.
    template <class F> static std::string BusinessError(F&& prmCall);

    MCEnvelope<BRMO> itsMOE;

private:
    std::map<int, int> itsFormerParams;
};

#include "ThrownText.h"

template <class F>
std::string MONavigationTest::BusinessError(F&& prmCall)
{
    return FromThrown<BRErrObj>(prmCall, [](const BRErrObj& prmError) { return std::string(prmError.GetText()); });
}

#endif
