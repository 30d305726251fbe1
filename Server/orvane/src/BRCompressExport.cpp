// The transaction compression export: its arguments checked, the
// compression run on the remembered session (BRTransactionCompression).
#include "BRExportGuard.h"
#include "BRMaintenanceExport.h"
#include "BRTransactionCompression.h"
#include "orvane.h"

int CompressTransactions(std::time_t prmFrom, std::time_t prmTo, char* prmErrorMsg, int* prmProcessed,
                          int* prmToProcess)
{
    return BRGuardedExport("CompressTransactions", 0, [&]() -> int {
        return BRMaintenanceExport::Run(&BRTransactionCompression::Run, prmFrom, prmTo, prmErrorMsg, prmProcessed,
                                        prmToProcess)
                   ? 1
                   : 0;
    });
}
