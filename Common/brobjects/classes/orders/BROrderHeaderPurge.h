// The purges of closed orders: every closed customer-order or purchase-order
// header (status 2) whose status date lies in a range goes through the
// header's business delete.
#ifndef BRORDERHEADERPURGE_H
#define BRORDERHEADERPURGE_H

#include <ctime>

class BRMaintenanceRun;

class BROrderHeaderPurge {
public:
    // False when the run failed, its text kept by the run.
    static bool RunCO(BRMaintenanceRun& prmRun, std::time_t prmFrom, std::time_t prmTo, int* prmProcessed,
                      int* prmToProcess);
    static bool RunPO(BRMaintenanceRun& prmRun, std::time_t prmFrom, std::time_t prmTo, int* prmProcessed,
                      int* prmToProcess);
};

#endif
