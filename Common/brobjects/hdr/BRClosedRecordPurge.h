// The purge of closed records: every record of T's table that a condition
// picks goes through T's business delete, with everything that goes with it,
// in slices of 50 committed as the run goes.
#ifndef BRCLOSEDRECORDPURGE_H
#define BRCLOSEDRECORDPURGE_H

#include "BRAPIObj.h"
#include "BRBaseMemIterator.h"
#include "BRErrObj.h"
#include "BRMaintenanceRun.h"
#include "DBCondition.h"
#include "DBTransaction.h"
#include "MCOREdatetime.h"
#include "MCOREstring.h"
#include "SQLNullableLong.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <vector>

class DatabaseConnection;

template <class T>
class BRClosedRecordPurge {
public:
    // The records of T's table in the closed status whose status dates lie
    // in the range, both bounds included.
    static DBCondition ClosedInRange(const char* prmStatusColumnP, std::int32_t prmClosedStatus, std::time_t prmFrom,
                                     std::time_t prmTo)
    {
        const MCString theTable(T::TABLE_NAME);
        const std::time_t theFrom = BRMaintenanceRun::WithinStoredDates(prmFrom);
        const std::time_t theTo = BRMaintenanceRun::WithinStoredDates(prmTo);
        DBCondition theCondition(theTable + ".STATUSDATE");
        theCondition.GreaterOrEqualDate(MCDateTime(static_cast<std::int32_t>(theFrom)));
        theCondition.And(DBCondition(theTable + ".STATUSDATE").LessOrEqualDate(
            MCDateTime(static_cast<std::int32_t>(theTo))));
        theCondition.And(DBCondition(theTable + "." + prmStatusColumnP).EqualLong(prmClosedStatus));
        return theCondition;
    }

    // prmToProcess becomes the number of records the condition picks,
    // prmProcessed counts each one worked on. False when the run failed, its
    // text kept by the run.
    static bool Run(BRMaintenanceRun& prmRun, const DBCondition& prmCondition, int* prmProcessed, int* prmToProcess)
    {
        return prmRun.Reporting([&] {
            // What the session sees, its own deletions not yet committed included.
            const std::vector<SQLNullableLong> theCandidates = Candidates(prmCondition, prmRun.Session());
            *prmToProcess = static_cast<int>(theCandidates.size());
            std::vector<SQLNullableLong> theRefusedSlice;
            const bool theResult = InSlices(prmRun, theCandidates, prmCondition, prmProcessed, theRefusedSlice);
            // The refusal's text stays unless the redo fails itself.
            if (!theRefusedSlice.empty())
                RedoRefusedSlice(prmRun, theRefusedSlice, prmCondition);
            return theResult;
        });
    }

private:
    static constexpr std::size_t SLICE = 50;

    static std::vector<SQLNullableLong> Candidates(const DBCondition& prmCondition, DatabaseConnection* prmSessionP)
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
    static MCEnvelope<T> StillSelected(const SQLNullableLong& prmID, const DBCondition& prmCondition,
                                       DatabaseConnection* prmSessionP)
    {
        MCEnvelope<T> theRecordE = T::GetByID(prmID, prmSessionP);
        if (theRecordE.IsNull() || !prmCondition.Matches(MCEnvelope<BRAPIObj>(theRecordE.GetPtr())))
            return MCEnvelope<T>();
        return theRecordE;
    }

    static void DeleteStillSelected(const std::vector<SQLNullableLong>& prmIDs, const DBCondition& prmCondition,
                                    DatabaseConnection* prmSessionP)
    {
        for (const SQLNullableLong& theID : prmIDs) {
            const MCEnvelope<T> theRecordE = StillSelected(theID, prmCondition, prmSessionP);
            if (!theRecordE.IsNull())
                theRecordE->InternalDelete(false);
        }
    }

    // The records in slices of SLICE, each slice committed. A failure ends
    // the run and rolls the open slice back: a refused record's cascade is never
    // committed half done. prmRefusedSlice then holds the slice's records deleted
    // before a refused one.
    static bool InSlices(BRMaintenanceRun& prmRun, const std::vector<SQLNullableLong>& prmCandidates,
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
                const MCEnvelope<T> theRecordE = StillSelected(theID, prmCondition, theSessionP);
                if (theRecordE.IsNull())
                    return;
                try {
                    theRecordE->InternalDelete(false);
                } catch (const BRErrObj&) {
                    theRefused = true;
                    throw;
                }
                theSlice.push_back(theID);
                if (++theDone % SLICE == 0 && prmRun.CommitSlice(theScope))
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
    static void RedoRefusedSlice(BRMaintenanceRun& prmRun, const std::vector<SQLNullableLong>& prmSlice,
                                 const DBCondition& prmCondition)
    {
        DBTransaction theScope(prmRun.Session());
        prmRun.Guard(theScope, [&] {
            DeleteStillSelected(prmSlice, prmCondition, prmRun.Session());
            theScope.Commit();
        });
    }
};

#endif
