#include "BRMOPurge.h"

#include "BRClientNotificationList.h"
#include "BRClosedRecordPurge.h"
#include "BRMO.h"

namespace {
// The notification queue off for an MO purge, its flag put back afterwards.
class MOPurgeNotificationPause {
public:
    MOPurgeNotificationPause() : itsWasActive(BRBaseObj::GetNotificationList().IsActive())
    {
        BRBaseObj::GetNotificationList().SetActive(false);
    }
    ~MOPurgeNotificationPause() { BRBaseObj::GetNotificationList().SetActive(itsWasActive); }
    MOPurgeNotificationPause(const MOPurgeNotificationPause&) = delete;
    MOPurgeNotificationPause& operator=(const MOPurgeNotificationPause&) = delete;

private:
    bool itsWasActive;
};
} // namespace

bool BRMOPurge::Run(BRMaintenanceRun& prmRun, std::time_t prmFrom, std::time_t prmTo, int* prmProcessed,
                    int* prmToProcess)
{
    const MOPurgeNotificationPause thePause;
    using Purge = BRClosedRecordPurge<BRMO>;
    DBCondition theCondition = Purge::ClosedInRange("MOSTATUS", MO_COMPLETED, prmFrom, prmTo);
    // MOs made for a customer-order line or linked to another MO's step stay.
    theCondition.And(DBCondition("M_MO.COLINEITEMID").EqualID(SQLNullableLong(INV_ID)));
    theCondition.And(DBCondition("M_MO.LINKEDTOMOSTEPID").EqualID(SQLNullableLong(INV_ID)));
    return Purge::Run(prmRun, theCondition, prmProcessed, prmToProcess);
}
