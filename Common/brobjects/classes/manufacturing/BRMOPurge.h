// The purge of completed MOs: every completed MO whose status date lies in a
// range, made neither for a customer-order line nor for another MO's step,
// goes through the MO's business delete, with the notification queue off.
#ifndef BRMOPURGE_H
#define BRMOPURGE_H

#include <ctime>

class BRMaintenanceRun;

class BRMOPurge {
public:
    // False when the run failed, its text kept by the run.
    static bool Run(BRMaintenanceRun& prmRun, std::time_t prmFrom, std::time_t prmTo, int* prmProcessed,
                    int* prmToProcess);
};

#endif
