// The follow-ups of resources at MO steps, on rows written beside the
// library: the MO FU-MO with step 10 (milling, in process), step 20 (an oven
// whose resources may follow several steps at once, not started) and step
// 30 (milling, in process), step 10 before steps 20 and 30. The qualified
// team of milling names the mill and the drill (a tool), and the saws model
// whose member is the saw; the lathe, a second machine, and Anna, an
// employee, are qualified for nothing. The milling block needs the setups
// RED (class COLOUR, carried by machines and tools) and HOT (class HEAT,
// carried by neither). System parameter 140 is put back to 0 afterwards.
#ifndef FOLLOWUPFIXTURE_H
#define FOLLOWUPFIXTURE_H

#include "BRErrObj.h"
#include "BRMOStep.h"
#include "DBTransaction.h"
#include "ErrorInScope.h"
#include "MCOREdatetime.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>

class FollowUpTest : public SessionTest {
protected:
    static constexpr std::int32_t STEP_10 = 948001;
    static constexpr std::int32_t STEP_20 = 948002;
    static constexpr std::int32_t STEP_30 = 948003;
    static constexpr std::int32_t MILLING = 948001;
    static constexpr std::int32_t OVEN = 948002;
    static constexpr std::int32_t MILL = 948001;
    static constexpr std::int32_t LATHE = 948002;
    static constexpr std::int32_t ANNA = 948003;
    static constexpr std::int32_t DRILL = 948004;
    static constexpr std::int32_t SAW = 948005;
    static constexpr std::int32_t RED = 948001;
    static constexpr std::int32_t BLUE = 948002;
    static constexpr std::int32_t HOT = 948003;
    static constexpr std::int32_t COLOUR = 948001;
    static constexpr std::int32_t DRILL_MEMBER = 948002;
    static constexpr std::int32_t IN_PROCESS = 3;
    static constexpr std::int32_t INTERRUPTED = 5;

    void SetUp() override;

    static std::time_t Date(const char* prmTextP)
    {
        return MCDateTime(prmTextP, "%Y/%m/%d %H:%M:%S", true).Value();
    }
    static std::string Text(std::int64_t prmValue) { return std::to_string(prmValue); }

    MCEnvelope<BRMOStep> Step(std::int32_t prmID) { return BRMOStep::GetByID(SQLNullableLong(prmID), Session()); }
    void SetSysParam(int prmNumber, int prmValue);
    // The follow-up rows of the fixture's resources, "step|resource" in order.
    std::string FollowUps();
    // The current setups of the fixture's resources, "setup|resource" in order.
    std::string CurrentSetups();
    std::string StatusOf(std::int32_t prmStepID);

    // The business error that the call raises inside a database transaction
    // of the session, which is committed when there is none.
    template <class F>
    std::string ErrorInScope(F&& prmCall)
    {
        return ::ErrorInScope(Session(), prmCall);
    }
};

#endif
