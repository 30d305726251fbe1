// The engine stop in the database: the engine's running jobs get the stop
// status, the foreign-key indexes and constraints it took away are restored
// and its lock row is removed. Kinds as in BREngineStopKinds.h.
#ifndef BRENGINESTOP_H
#define BRENGINESTOP_H

#include "BREngineStopKinds.h"

class DatabaseConnection;

// On the default connection: 1 when the stop was written and committed, 0
// when it failed and was rolled back (also for a kind that names none).
int StopEngineInDatabase(int prmKind);
// The indexes, then the constraints, then the lock row, each whatever the one
// before gave: true when the indexes and the constraints were all restored.
bool CleanUpAfterEngine(int prmKind, DatabaseConnection& prmConnection, std::span<const BREngineIndex> prmIndexes,
                        std::span<const char* const> prmConstraintTables);
// True when every index was made again, or existed; the first failure ends
// the walk.
bool RecreateEngineIndexes(DatabaseConnection& prmConnection, std::span<const BREngineIndex> prmIndexes);
// True when the constraints of every table that exists were enabled; the
// first failure ends the walk. Tables that do not exist are skipped.
bool EnableEngineConstraints(DatabaseConnection& prmConnection, std::span<const char* const> prmTables);
// True when the delete of the kind's lock rows ran, in a transaction scope of
// its own (nested in an open one, it commits nothing itself).
bool DeleteEngineLockRow(int prmKind, DatabaseConnection& prmConnection);

#endif
