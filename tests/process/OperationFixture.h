// Operations on the small plant of the process fixture: the qualified teams
// PRESSERS and OVENS (each with a machine) and HANDS (an employee only), the
// setups RED and BLUE of the class COLOUR and LARGE of the class SIZE. The
// operations a test makes have codes that begin with "OPT"; they are removed
// afterwards with their rows, and the system parameters the test set go
// back to 0.
#ifndef OPERATIONFIXTURE_H
#define OPERATIONFIXTURE_H

#include "BROperation.h"
#include "ProcessFixture.h"

#include <cstdint>
#include <string>
#include <vector>

class OperationTest : public ProcessTest {
public:
    static constexpr std::int32_t PRESSERS = 743001;
    static constexpr std::int32_t HANDS = 743002;
    static constexpr std::int32_t OVENS = 743003;
    static constexpr std::int32_t RED = 743001;
    static constexpr std::int32_t BLUE = 743002;
    static constexpr std::int32_t LARGE = 743003;

protected:

    void SetUp() override;
    void TearDown() override;

    // A new operation of the type that passes every rule: a standard rate of
    // 10 an hour, a fixed duration of 300 seconds, or for batching one link
    // of PRESSERS and no saved setup.
    MCEnvelope<BROperation> NewOperation(const char* prmCodeP, std::int32_t prmOprType);
    // A team link with the rates given (quantity, duration, fixed duration, setup, capacity).
    MCEnvelope<BRAPIObj> NewTeamLink(std::int32_t prmTeamID, std::int32_t prmRateQty, std::int32_t prmRateDuration,
                                     std::int32_t prmFixedDuration = 0, std::int32_t prmCapacity = 1);
    MCEnvelope<BRAPIObj> NewDefaultSetup(std::int32_t prmSetupID);
    // Posted and committed; false with the operation's error.
    bool Posted(BROperation& prmOperation);
    // Set for this test; back to 0 afterwards.
    void SetSysParam(int prmNumber, int prmValue);
    // A row of M_OPRBLKOPR of the operation on a block of the plant.
    void OfferOnBlock(const BROperation& prmOperation, std::int32_t prmBlockID, bool prmUseOprRejects);
    static std::string IdText(const SQLNullableLong& prmID) { return std::to_string(prmID.Value()); }

private:
    std::vector<int> itsSetParams;
};

#endif
