// Base of the scenarios of the maintenance client (client/MaintenanceClient.c)
// on the database kind under test: the rows are set up before each test and
// removed after it; each run happens in a session of its own.
#ifndef MAINTENANCESCENARIO_H
#define MAINTENANCESCENARIO_H

#include "ApiTestSession.h"
#include "MaintenanceClient.h"
#include "WallClock.h"

#include <gtest/gtest.h>

#include <string>

// The texts of the maintenance runs' own messages.
constexpr const char* MAINTENANCE_REVERSED_RANGE = "The start date of the range is later than its end date.";
constexpr const char* MAINTENANCE_COMPRESSED_REFERENCE = "Compressed transactions";

class MaintenanceScenarioTest : public ClientScenarioTest {
protected:
    using ClientScenarioTest::ClientScenarioTest;

    // A run of the job in a session of its own; the counters start as the
    // caller of the export sets them, processed at prmProcessed and the count
    // to process at -1, so that a run that leaves them shows it.
    MaintenanceClientRun Run(int prmJob, std::time_t prmFrom, std::time_t prmTo, int prmContext = BR_CONTEXT_DEFAULT,
                             int prmNotifications = 1, int prmProcessed = 0, bool prmInClientTransaction = false)
    {
        MaintenanceClientRun theRun{};
        theRun.inClientTransaction = prmInClientTransaction ? 1 : 0;
        theRun.job = prmJob;
        theRun.from = prmFrom;
        theRun.to = prmTo;
        theRun.contextBefore = prmContext;
        theRun.notificationsBefore = prmNotifications;
        theRun.processed = prmProcessed;
        theRun.toProcess = -1;
        const ApiClientLogin theLogin = Login();
        EXPECT_EQ(MaintenanceClientRunJob(&theLogin, &theRun, Report(), ReportSize()), 0) << Report();
        return theRun;
    }

    // The result and counters of a run as one line, "result processed/toProcess".
    static std::string Outcome(const MaintenanceClientRun& prmRun)
    {
        return std::to_string(prmRun.result) + " " + std::to_string(prmRun.processed) + "/"
               + std::to_string(prmRun.toProcess);
    }
};

#endif
