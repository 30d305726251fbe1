// The purges of closed orders: every closed customer-order header, purchase-
// order header or MO whose status date lies in a range goes through the
// business delete of its class, with everything that goes with it, in slices
// of 50 committed as the run goes.
#include "BRBaseMemIterator.h"
#include "BRCOHeader.h"
#include "BRClientNotificationList.h"
#include "BRErrObj.h"
#include "BRExportGuard.h"
#include "BRMO.h"
#include "BRMaintenanceRun.h"
#include "BRPOHeader.h"
#include "BRPlainSession.h"
#include "DBCondition.h"
#include "DatabaseConnection.h"
#include "SQLException.h"
#include "orvane.h"

#include <cstdint>
#include <vector>

namespace {
constexpr std::size_t PURGE_SLICE = 50;

// What a purge selects: the closed records of one table in the range of
// status dates, both bounds included.
struct PurgeSelection {
    const char* itsTable;
    const char* itsStatusColumn;
    std::int32_t itsClosedStatus;
    // MOs made for a customer-order line or linked to another MO's step stay.
    bool itsStandaloneOnly;

    DBCondition Condition(std::time_t prmFrom, std::time_t prmTo) const
    {
        const MCString theTable(itsTable);
        DBCondition theCondition(theTable + ".STATUSDATE");
        theCondition.GreaterOrEqualDate(MCDateTime(static_cast<std::int32_t>(prmFrom)));
        theCondition.And(DBCondition(theTable + ".STATUSDATE").LessOrEqualDate(
            MCDateTime(static_cast<std::int32_t>(prmTo))));
        theCondition.And(DBCondition(theTable + "." + itsStatusColumn).EqualLong(itsClosedStatus));
        if (itsStandaloneOnly) {
            theCondition.And(DBCondition(theTable + ".COLINEITEMID").EqualID(SQLNullableLong(INV_ID)));
            theCondition.And(DBCondition(theTable + ".LINKEDTOMOSTEPID").EqualID(SQLNullableLong(INV_ID)));
        }
        return theCondition;
    }
};

constexpr PurgeSelection CO_PURGE{"M_COHEADER", "COHEADERSTATUS", 2, false};
constexpr PurgeSelection PO_PURGE{"M_POHEADER", "POHEADERSTATUS", 2, false};
constexpr PurgeSelection MO_PURGE{"M_MO", "MOSTATUS", 9, true};

// The notification queue off for an MO purge, its flag put back afterwards.
class PurgeNotificationPause {
public:
    PurgeNotificationPause() : itsWasActive(BRBaseObj::GetNotificationList().IsActive())
    {
        BRBaseObj::GetNotificationList().SetActive(false);
    }
    ~PurgeNotificationPause() { BRBaseObj::GetNotificationList().SetActive(itsWasActive); }
    PurgeNotificationPause(const PurgeNotificationPause&) = delete;
    PurgeNotificationPause& operator=(const PurgeNotificationPause&) = delete;

private:
    bool itsWasActive;
};

template <class T>
std::vector<SQLNullableLong> PurgeCandidates(const DBCondition& prmCondition, DatabaseConnection* prmSessionP)
{
    BRBaseMemIterator theRecords(BRObjectType(T::OBJECT_NAME), prmSessionP);
    theRecords.itsCondition = prmCondition;
    std::vector<SQLNullableLong> theIDs;
    while (theRecords.Next())
        theIDs.push_back((*theRecords)->GetID());
    return theIDs;
}

// The record still there and still selected: one that another session
// deleted or reopened meanwhile is left alone.
template <class T>
MCEnvelope<T> PurgeStillSelected(const SQLNullableLong& prmID, const DBCondition& prmCondition,
                            DatabaseConnection* prmSessionP)
{
    MCEnvelope<T> theRecordE = T::GetByID(prmID, prmSessionP);
    if (theRecordE.IsNull() || !prmCondition.Matches(MCEnvelope<BRAPIObj>(theRecordE.GetPtr())))
        return MCEnvelope<T>();
    return theRecordE;
}

template <class T>
void PurgeDeleteStillSelected(const std::vector<SQLNullableLong>& prmIDs, const DBCondition& prmCondition,
                         DatabaseConnection* prmSessionP)
{
    for (const SQLNullableLong& theID : prmIDs) {
        const MCEnvelope<T> theRecordE = PurgeStillSelected<T>(theID, prmCondition, prmSessionP);
        if (!theRecordE.IsNull())
            theRecordE->InternalDelete(false);
    }
}

// The records in slices of PURGE_SLICE, each slice committed. A failure ends
// the run and rolls the open slice back: a refused record's cascade is never
// committed half done. prmRefusedSlice then holds the slice's records deleted
// before a refused one.
template <class T>
bool PurgeInSlices(BRMaintenanceRun& prmRun, const std::vector<SQLNullableLong>& prmCandidates,
                    const DBCondition& prmCondition, int* prmProcessed,
                    std::vector<SQLNullableLong>& prmRefusedSlice)
{
    DatabaseConnection* const theSessionP = prmRun.Session();
    // The deletions since the last durable commit.
    std::vector<SQLNullableLong> theSlice;
    std::size_t theDone = 0;
    DBTransaction theScope(theSessionP);
    for (const SQLNullableLong& theID : prmCandidates) {
        bool theRefused = false;
        const bool theDeleted = prmRun.Guard(theScope, [&] {
            // Counted whether or not it is still there: the count to process was fixed at the start.
            BRMaintenanceRun::CountOne(prmProcessed);
            const MCEnvelope<T> theRecordE = PurgeStillSelected<T>(theID, prmCondition, theSessionP);
            if (theRecordE.IsNull())
                return;
            try {
                theRecordE->InternalDelete(false);
            } catch (const BRErrObj&) {
                theRefused = true;
                throw;
            }
            theSlice.push_back(theID);
            if (++theDone % PURGE_SLICE == 0 && prmRun.CommitSlice(theScope))
                theSlice.clear();
        });
        if (!theDeleted) {
            if (theRefused)
                prmRefusedSlice = theSlice;
            return false;
        }
    }
    return prmRun.Guard(theScope, [&] { theScope.Commit(); });
}

// The slice's records before a refused one deleted again, in a scope of
// their own, and committed: every deletion before the refused record is kept.
template <class T>
void PurgeRedoRefusedSlice(BRMaintenanceRun& prmRun, const std::vector<SQLNullableLong>& prmSlice,
                      const DBCondition& prmCondition)
{
    DBTransaction theScope(prmRun.Session());
    prmRun.Guard(theScope, [&] {
        PurgeDeleteStillSelected<T>(prmSlice, prmCondition, prmRun.Session());
        theScope.Commit();
    });
}

template <class T>
bool PurgeClosed(const PurgeSelection& prmSelection, std::time_t prmFrom, std::time_t prmTo, char* prmErrorMsg,
                 int* prmProcessed, int* prmToProcess)
{
    BRMaintenanceRun::RequireArguments(prmErrorMsg, prmProcessed, prmToProcess);
    if (BRMaintenanceRun::IsReversedRange(prmFrom, prmTo, prmErrorMsg) || BRMaintenanceRun::LacksSession(prmErrorMsg))
        return false;
    BRMaintenanceRun theRun(prmErrorMsg);
    return theRun.Reporting([&] {
        const std::time_t theFrom = BRMaintenanceRun::WithinStoredDates(prmFrom);
        const std::time_t theTo = BRMaintenanceRun::WithinStoredDates(prmTo);
        const DBCondition theCondition = prmSelection.Condition(theFrom, theTo);
        // What the session sees, its own deletions not yet committed included.
        const std::vector<SQLNullableLong> theCandidates = PurgeCandidates<T>(theCondition, theRun.Session());
        *prmToProcess = static_cast<int>(theCandidates.size());
        std::vector<SQLNullableLong> theRefusedSlice;
        const bool theResult = PurgeInSlices<T>(theRun, theCandidates, theCondition, prmProcessed, theRefusedSlice);
        // The refusal's text stays unless the redo fails itself.
        if (!theRefusedSlice.empty())
            PurgeRedoRefusedSlice<T>(theRun, theRefusedSlice, theCondition);
        return theResult;
    });
}
} // namespace

int DeleteCOHeaders(std::time_t prmFrom, std::time_t prmTo, char* prmErrorMsg, int* prmProcessed,
                     int* prmToProcess)
{
    return BRGuardedExport("DeleteCOHeaders", 0, [&]() -> int {
        return PurgeClosed<BRCOHeader>(CO_PURGE, prmFrom, prmTo, prmErrorMsg, prmProcessed, prmToProcess) ? 1 : 0;
    });
}

int DeletePOHeaders(std::time_t prmFrom, std::time_t prmTo, char* prmErrorMsg, int* prmProcessed,
                     int* prmToProcess)
{
    return BRGuardedExport("DeletePOHeaders", 0, [&]() -> int {
        return PurgeClosed<BRPOHeader>(PO_PURGE, prmFrom, prmTo, prmErrorMsg, prmProcessed, prmToProcess) ? 1 : 0;
    });
}

int DeleteMOs(std::time_t prmFrom, std::time_t prmTo, char* prmErrorMsg, int* prmProcessed, int* prmToProcess)
{
    return BRGuardedExport("DeleteMOs", 0, [&]() -> int {
        const PurgeNotificationPause thePause;
        return PurgeClosed<BRMO>(MO_PURGE, prmFrom, prmTo, prmErrorMsg, prmProcessed, prmToProcess) ? 1 : 0;
    });
}
