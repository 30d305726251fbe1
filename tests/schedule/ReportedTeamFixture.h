// Reported work teams on an MO of their own, over rows written beside the
// library: the MO RP-MO makes 10 RP-PART by the steps 10 (block CUT), 20
// (block PAINT, a count point) and 30 (block PACK), linked 10 -> 20 -> 30,
// each with 10 to process. Block CUT consumes 2 RP-STEEL a part, block
// PACK produces the part: step 10 is to consume 20 steel, step 30 to
// produce the 10 parts. The resources are the machine RP-MILL, the employee RP-ANNA,
// whose calendar works 06:00-10:00 and 10:30-14:00 on 2026-03-02, and the
// tool RP-DRILL; the qualified team of the steps' operation names the mill
// and Anna. Block CUT needs the setup RP-RED, which machines carry. The
// reported teams, their resource rows, follow-ups, current setups and
// transactions are removed afterwards, and the system parameters the test
// set are put back.
#ifndef REPORTEDTEAMFIXTURE_H
#define REPORTEDTEAMFIXTURE_H

#include "BRHstWorkTeam.h"
#include "BRMOStep.h"
#include "ErrorInScope.h"
#include "MCOREdatetime.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

class ReportedTeamTest : public SessionTest {
protected:
    static constexpr std::int32_t MO = 871001;
    static constexpr std::int32_t STEP_10 = 871001;
    static constexpr std::int32_t STEP_20 = 871002;
    static constexpr std::int32_t STEP_30 = 871003;
    static constexpr std::int32_t PAINT = 871002;
    static constexpr std::int32_t MILL = 871001;
    static constexpr std::int32_t ANNA = 871002;
    static constexpr std::int32_t DRILL = 871003;
    static constexpr std::int32_t MISSING = 871999;
    static constexpr std::int32_t CUT_SETUP = 871001;

    void SetUp() override;
    void TearDown() override;

    static std::time_t Date(const char* prmTextP)
    {
        return MCDateTime(prmTextP, "%Y/%m/%d %H:%M:%S", true).Value();
    }
    // The parameter's value for this test; put back afterwards.
    void SetSysParam(int prmNumber, int prmValue);
    // A new team of the step, 2026-03-02 from prmStart to prmEnd (hh:mm),
    // with prmQty good and the resources of the list, not yet posted.
    MCEnvelope<BRHstWorkTeam> NewTeam(std::int32_t prmStepID, double prmQty, const char* prmStartP,
                                      const char* prmEndP, std::initializer_list<std::int32_t> prmResources = {});
    MCEnvelope<BRHstWorkTeam> StoredTeam(const SQLNullableLong& prmID);
    static void AddResource(BRHstWorkTeam& prmTeam, std::int32_t prmResourceID);
    // The error text of the team's save by a client, in a transaction of
    // its own, committed when it passes.
    std::string Save(BRHstWorkTeam& prmTeam);
    std::string Delete(BRHstWorkTeam& prmTeam);
    // The error the call raises inside a transaction, committed when none.
    template <class F>
    std::string ErrorInScope(F&& prmCall)
    {
        return ::ErrorInScope(Session(), prmCall);
    }

    // Rows as stored, one text a row; whole numbers without decimals, as
    // every database's client prints them alike then.
    static std::string Numbers(const std::string& prmRows);
    std::string Teams();
    std::string ResourceRows();
    std::string Experience();
    std::string FollowUps();
    std::string CurrentSetups();
    std::string Steps();
    // The MO's transactions, "step|item|type|qty" by step, type and ID, and
    // the counters of its items, "item|on hand|to consume|to produce".
    std::string Transactions();
    std::string ItemCounters();
    std::string Count(const std::string& prmTable, const std::string& prmWhere)
    {
        return Rows("SELECT COUNT(*) FROM " + prmTable + " WHERE " + prmWhere);
    }

private:
    bool itsWasStarted = false;
    int itsContextBefore = 0;
};

#endif
