// The purge exports of closed orders: their arguments checked, the purge of
// the record's class run on the remembered session.
#include "BRExportGuard.h"
#include "BRMOPurge.h"
#include "BRMaintenanceExport.h"
#include "BROrderHeaderPurge.h"
#include "orvane.h"

// The result is 1 when the maintenance run reports success; 0 means that it reported none or that
// an exception reached the guard. The period, the error buffer and the two counters pass through
// unchanged.
int DeleteCOHeaders(std::time_t prmFrom, std::time_t prmTo, char* prmErrorMsg, int* prmProcessed,
                     int* prmToProcess)
{
    return BRGuardedExport("DeleteCOHeaders", 0, [&]() -> int {
        return BRMaintenanceExport::Run(&BROrderHeaderPurge::RunCO, prmFrom, prmTo, prmErrorMsg, prmProcessed,
                                        prmToProcess)
                   ? 1
                   : 0;
    });
}

// Differs from DeleteCOHeaders only in the purge function it hands to the shared run, so a change
// to the arguments has to be made in all three exports.
int DeletePOHeaders(std::time_t prmFrom, std::time_t prmTo, char* prmErrorMsg, int* prmProcessed,
                     int* prmToProcess)
{
    return BRGuardedExport("DeletePOHeaders", 0, [&]() -> int {
        return BRMaintenanceExport::Run(&BROrderHeaderPurge::RunPO, prmFrom, prmTo, prmErrorMsg, prmProcessed,
                                        prmToProcess)
                   ? 1
                   : 0;
    });
}

// Takes the same path with BRMOPurge, whose Run must keep the signature of the two order header
// purges.
int DeleteMOs(std::time_t prmFrom, std::time_t prmTo, char* prmErrorMsg, int* prmProcessed, int* prmToProcess)
{
    return BRGuardedExport("DeleteMOs", 0, [&]() -> int {
        return BRMaintenanceExport::Run(&BRMOPurge::Run, prmFrom, prmTo, prmErrorMsg, prmProcessed, prmToProcess)
                   ? 1
                   : 0;
    });
}
