// Reported work on the steps of one MO, written in SQL beside the library: the
// MO RW-MO (878001) of 100 PART (878001) by the process RW-ROUTE, whose
// blocks CUT, BORE, PAINT and PACK (878001 to 878004) run the operation
// STANDARD (878001) or, where a test says so, LOTS (878002, lots of 5). The
// steps, their links, transactions and pegs come from each test; the
// materials are STEEL (878002) and OIL (878003), the linked sub-assembly HUB
// (878004). Every row made for these items and this MO, by the fixture, the
// test or the library, is removed afterwards; the system parameters that a
// test sets go back to 0.
#ifndef REPORTEDWORKFIXTURE_H
#define REPORTEDWORKFIXTURE_H

#include "BRErrObj.h"
#include "BRHstWorkTeam.h"
#include "BRMOStep.h"
#include "DBTransaction.h"
#include "MCOREexception.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class ReportedWorkTest : public SessionTest {
public:
    static constexpr std::int32_t PART = 878001;
    static constexpr std::int32_t STEEL = 878002;
    static constexpr std::int32_t OIL = 878003;
    static constexpr std::int32_t HUB = 878004;
    static constexpr std::int32_t MO = 878001;
    // The MO that makes HUB for the step that consumes it.
    static constexpr std::int32_t HUB_MO = 878002;
    static constexpr std::int32_t CUT = 878001;
    static constexpr std::int32_t BORE = 878002;
    static constexpr std::int32_t PAINT = 878003;
    static constexpr std::int32_t PACK = 878004;
    static constexpr std::int32_t STANDARD = 878001;
    static constexpr std::int32_t LOTS = 878002;
    // A date of the reported work: 2026-06-01 08:00 to 12:00.
    static constexpr const char* WORK_START = "2026/06/01 08:00:00";
    static constexpr const char* WORK_END = "2026/06/01 12:00:00";
    // The team that StoredTeam writes in the tests.
    static constexpr std::int32_t REPORTED_TEAM = 878101;

    struct StepRow {
        std::int32_t itsID = 0;
        std::int32_t itsBlock = CUT;
        std::int32_t itsNumber = 10;
        double itsTotal = 100.0;
        double itsToProcess = 100.0;
        double itsProcessed = 0.0;
        double itsRejected = 0.0;
        double itsMultiplier = 1.0;
        double itsForecastedReject = 0.0;
        std::int32_t itsStatus = 3;
        std::int32_t itsOperation = STANDARD;
        std::int32_t itsMOID = MO;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    void StoreStep(const StepRow& prmStep);
    void StoreLink(std::int32_t prmPredID, std::int32_t prmSuccID);
    // A transaction of the MO's step; prmWhole gives it consumption type 1
    // (taken whole), else 0.
    void StoreTransaction(std::int32_t prmID, std::int32_t prmStepID, std::int32_t prmItemID, std::int32_t prmType,
                          double prmQty, bool prmWhole = false, double prmOrgFirmAlloc = 0.0,
                          double prmInvFirmAlloc = 0.0, double prmFirmAllocation = 0.0,
                          std::int32_t prmMOID = MO);
    void StorePeg(std::int32_t prmID, std::int32_t prmProductionID, std::int32_t prmConsumptionID,
                  std::int32_t prmType, double prmQty);
    void SetSysParam(int prmNumber, int prmValue);

    // A new team of the step over the work's dates.
    MCEnvelope<BRHstWorkTeam> NewTeam(std::int32_t prmStepID, double prmQty, double prmRejected = 0.0);
    // A team written as stored before, loaded with its stored record kept as
    // its post keeps it.
    MCEnvelope<BRHstWorkTeam> StoredTeam(std::int32_t prmID, std::int32_t prmStepID, double prmQty,
                                         double prmRejected = 0.0);
    void SetField(BRAPIObj& prmObject, const char* prmNameP, double prmValue);
    void SetField(BRAPIObj& prmObject, const char* prmNameP, std::int32_t prmValue);

    // The transactions of the step as stored: "type|item|qty|consumption
    // type|date" by type, item, date and quantity; the consumption type -1
    // when null, the date start or end of the work, else planned.
    std::vector<std::string> StepTransactions(std::int32_t prmStepID);
    // "total|to process|processed|rejected" of the stored step.
    std::string StepQuantities(std::int32_t prmStepID);
    // "to process" of each stored step of the MO, by step number.
    std::vector<std::string> ToProcessOfSteps();
    std::vector<std::string> Lines(const std::string& prmSQL);
    std::string Count(const std::string& prmTable, const std::string& prmWhere)
    {
        const std::vector<std::string> theLines = Lines("SELECT COUNT(*) FROM " + prmTable + " WHERE " + prmWhere);
        return theLines.empty() ? "" : theLines.front();
    }

    // The error text of the team's save by a client, or of its delete, each
    // in a transaction of its own committed when it passes; "" then.
    std::string Save(BRHstWorkTeam& prmTeam) { return prmTeam.Post(0) ? "" : ErrorText(prmTeam); }
    std::string Delete(BRHstWorkTeam& prmTeam)
    {
        DBTransaction theScope(Session());
        if (!prmTeam.Delete())
            return ErrorText(prmTeam);
        return theScope.Commit() ? "" : "not committed";
    }

    // Runs the call inside a transaction scope of the session, committed
    // when it raises nothing; the text of what it raised, else "".
    template <class F>
    std::string InScope(F&& prmCall)
    {
        DBTransaction theScope(Session());
        try {
            prmCall();
        } catch (const BRErrObj& prmError) {
            return prmError.GetText();
        } catch (const MCException& prmError) {
            return prmError.what();
        }
        return theScope.Commit() ? "" : "not committed";
    }

    static std::time_t Date(const char* prmTextP);

private:
    bool itsWasStarted = false;
    std::int32_t itsNextLinkID = 878001;
};

#endif
