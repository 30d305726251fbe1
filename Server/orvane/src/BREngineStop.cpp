/*
 * Ends an engine's work from the database side. StopEngine is the guarded entry to
 * StopEngineInDatabase, which opens one transaction on the default connection, asks the running
 * jobs to stop and then lets CleanUpAfterEngine restore the indexes and constraints and delete the
 * lock row. A clean-up step that gives false does not by itself prevent the commit, while an
 * exception that reaches the outer catch, or a failed commit, rolls back. Kind numbers index
 * theEngineStopKinds, where 1 is recommendation and 2 is level, the reverse of BREngine::Kind.
 */
#include "BREngineStop.h"

#include "BRAPIObjects.h"
#include "BRExportGuard.h"
#include "DBTransaction.h"
#include "DatabaseConnection.h"
#include "SQLBindingBuilders.h"
#include "SQLDeleteStatement.h"
#include "SQLTextBuilders.h"
#include "SQLTextHookSuspension.h"
#include "SQLTransaction.h"
#include "SQLUpdateStatement.h"
#include "orvane.h"

namespace {

constexpr std::int32_t STOP_REQUESTED = 4;

// A table whose first column has no name counts as missing.
bool TableExists(DatabaseConnection& prmConnection, const char* prmTableP)
{
    return prmConnection.GetColumnName(prmTableP, 1).Len() > 0;
}

// JOBSTATUS 4 for every job the engine has taken and not ended (1, 2 or 3).
void RequestStopOfRunningJobs(DatabaseConnection& prmConnection, const BREngineStopKind& prmKind)
{
    // The update is bound to the address of this variable, so it has to stay in scope until
    // Execute has run.
    std::int32_t theStopStatus = STOP_REQUESTED;
    SQLUpdateStatement theUpdate(&prmConnection);
    theUpdate.AddTable(prmKind.itsMonitorTableP);
    theUpdate.BindLong(prmKind.itsStatusColumnP, &theStopStatus);
    SQLAppendText(theUpdate.GetWhereText(), prmKind.itsStatusColumnP);
    SQLAppendText(theUpdate.GetWhereText(), " IN (1,2,3)");
    theUpdate.Execute();
}

} // namespace

// An empty list gives true, which is the case for the recommendation and level kinds: their
// entries name no indexes.
bool RecreateEngineIndexes(DatabaseConnection& prmConnection, std::span<const BREngineIndex> prmIndexes)
{
    const SQLTextHookSuspension theSuspension;
    try {
        SQLStatement theStatement(&prmConnection);
        for (const BREngineIndex& theIndex : prmIndexes)
            theStatement.RecreateIndex(theIndex.itsNameP, EngineIndexCreationText(prmConnection.GetDBMSIndex(),
                                                                                   prmConnection.GetVendor(), theIndex));
        return true;
    } catch (...) {
        return false;
    }
}

bool EnableEngineConstraints(DatabaseConnection& prmConnection, std::span<const char* const> prmTables)
{
    try {
        SQLStatement theStatement(&prmConnection);
        for (const char* theTableP : prmTables) {
            // The existence test comes first, so a missing table is passed over instead of ending
            // the walk.
            if (TableExists(prmConnection, theTableP) && !theStatement.EnableTableConstraints(theTableP))
                return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool DeleteEngineLockRow(int prmKind, DatabaseConnection& prmConnection)
{
    const BREngineStopKind* theKindP = BREngineStopKindOf(prmKind);
    if (theKindP == nullptr)
        return false;
    SQLTransaction theScope(&prmConnection);
    // Caught inside the scope: a failure here must not roll back the stop
    // that the scope is nested in.
    try {
        SQLDeleteStatement theDelete(&prmConnection);
        theDelete.AddTable("M_LOCK");
        SQLAppendText(theDelete.GetWhereText(), "M_LOCK.ENGINE = ");
        SQLAppendBoundString(theDelete.GetWhereText(), theKindP->itsLockOwnerP);
        theDelete.Execute();
        return theScope.Commit();
    } catch (...) {
        return false;
    }
}

bool CleanUpAfterEngine(int prmKind, DatabaseConnection& prmConnection, std::span<const BREngineIndex> prmIndexes,
                        std::span<const char* const> prmConstraintTables)
{
    // Both results go into locals before they are combined. Joined directly with &&, a failed
    // index would keep the constraints from being enabled.
    const bool theIndexesMade = RecreateEngineIndexes(prmConnection, prmIndexes);
    const bool theConstraintsEnabled = EnableEngineConstraints(prmConnection, prmConstraintTables);
    // The lock row's result is left out of the return value, which speaks for the indexes and
    // constraints alone.
    DeleteEngineLockRow(prmKind, prmConnection);
    return theIndexesMade && theConstraintsEnabled;
}

int StopEngineInDatabase(int prmKind)
{
    const BREngineStopKind* theKindP = BREngineStopKindOf(prmKind);
    if (theKindP == nullptr)
        return 0;
    DatabaseConnection* theConnectionP = BRAPIObjects::DefaultConnection();
    if (theConnectionP == nullptr)
        return 0;
    // Has to come before the transaction object on the next line, which is opened on the same
    // connection.
    DBTransaction::EndIdleRead(theConnectionP);
    SQLTransaction theTransaction(theConnectionP);
    try {
        RequestStopOfRunningJobs(*theConnectionP, *theKindP);
        // The result is not looked at: the stop request is committed even when an index or a
        // constraint could not be restored.
        CleanUpAfterEngine(prmKind, *theConnectionP, theKindP->itsIndexes, theKindP->itsConstraintTables);
        if (theTransaction.Commit())
            return 1;
        theTransaction.Rollback();
    } catch (...) {
        theTransaction.Rollback();
    }
    return 0;
}

int StopEngine(int prmKind)
{
    return BRGuardedExport("Orvane::StopEngine", 0, [&] { return StopEngineInDatabase(prmKind); });
}
