// Saves of the steps of the MO fixture's MO (MO-1 with its five steps, stored
// in status 0 with 100 to process), beside a machine PRESS, an employee
// WORKER and three step groups without members: SEQUENCE and OTHER_SEQUENCE
// (type 1) and BATCH (type 2). System parameters are set for one test and put back afterwards.
#ifndef STEPPOSTFIXTURE_H
#define STEPPOSTFIXTURE_H

#include "MONavigationFixture.h"

#include <cstdint>
#include <ctime>
#include <string>

class StepPostTest : public MONavigationTest {
public:
    static constexpr std::int32_t PRESS = 760001;
    static constexpr std::int32_t WORKER = 760002;
    static constexpr std::int32_t SEQUENCE = 760001;
    static constexpr std::int32_t BATCH = 760002;
    static constexpr std::int32_t OTHER_SEQUENCE = 760003;
    // Dates well before and well after any test's run.
    static constexpr std::time_t PAST = 1700000000;
    static constexpr std::time_t FUTURE = 1900000000;
    static constexpr std::time_t HOUR = 3600;

protected:
    void SetUp() override;

    // The columns of the step's row as stored, "|" between them.
    std::string StepRow(std::int32_t prmStepID, const std::string& prmColumns);
    std::string MORow(const std::string& prmColumns);
    // One quantity of the step's row or of the MO's row, as stored.
    double StepQty(std::int32_t prmStepID, const std::string& prmColumn);
    double MOQty(const std::string& prmColumn);
    // A new step of block B of the MO, not saved, valid as it stands.
    MCEnvelope<BRMOStep> NewStep(std::int32_t prmStepNumber);
    static std::string Text(std::int64_t prmValue) { return std::to_string(prmValue); }
};

#endif
