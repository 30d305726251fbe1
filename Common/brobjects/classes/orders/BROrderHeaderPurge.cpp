/*
 * Both purges share one template: the header class fixes the record type, while its status column,
 * the closed status and the dates form the condition handed to the purge run, whose result returns
 * unchanged.
 */
#include "BROrderHeaderPurge.h"

#include "BRCOHeader.h"
#include "BRClosedRecordPurge.h"
#include "BRPOHeader.h"

namespace {
// One value serves both header types, so changing it changes both purges.
constexpr std::int32_t ORDER_HEADER_CLOSED = 2;

// T and the column name must match; the compiler cannot check a name passed as text.
template <class T>
bool PurgeClosedHeaders(const char* prmStatusColumnP, BRMaintenanceRun& prmRun, std::time_t prmFrom,
                        std::time_t prmTo, int* prmProcessed, int* prmToProcess)
{
    using Purge = BRClosedRecordPurge<T>;
    return Purge::Run(prmRun, Purge::ClosedInRange(prmStatusColumnP, ORDER_HEADER_CLOSED, prmFrom, prmTo),
                      prmProcessed, prmToProcess);
}
} // namespace

bool BROrderHeaderPurge::RunCO(BRMaintenanceRun& prmRun, std::time_t prmFrom, std::time_t prmTo, int* prmProcessed,
                               int* prmToProcess)
{
    return PurgeClosedHeaders<BRCOHeader>("COHEADERSTATUS", prmRun, prmFrom, prmTo, prmProcessed, prmToProcess);
}

bool BROrderHeaderPurge::RunPO(BRMaintenanceRun& prmRun, std::time_t prmFrom, std::time_t prmTo, int* prmProcessed,
                               int* prmToProcess)
{
    return PurgeClosedHeaders<BRPOHeader>("POHEADERSTATUS", prmRun, prmFrom, prmTo, prmProcessed, prmToProcess);
}
