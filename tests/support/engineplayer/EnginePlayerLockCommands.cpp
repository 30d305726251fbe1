// What the engine does to the database before it works: its lock row, and
// the foreign-key indexes and constraints of its tables taken away.
#include "BREngineStopKinds.h"
#include "DatabaseConnection.h"
#include "EnginePlayerCommands.h"
#include "SQLInsertStatement.h"
#include "SQLStatement.h"

#include <string>

namespace {

// lockrow KIND: the engine's lock row, committed.
std::string WriteLockRow(DatabaseConnection& prmConnection, const std::vector<std::string>& prmWords)
{
    const BREngineStopKind& theKind = *BREngineStopKindOf(EnginePlayerStopKind(prmWords, 0));
    SQLInsertStatement theInsert(&prmConnection);
    theInsert.AddTable("M_LOCK");
    theInsert.SetIdentityColumn("M_LOCK.LOCKID");
    char theOwner[61] = {};
    std::string(theKind.itsLockOwnerP).copy(theOwner, sizeof theOwner - 1);
    char theTable[] = "ALL";
    theInsert.BindString("M_LOCK.ENGINE", theOwner, sizeof theOwner);
    theInsert.BindString("M_LOCK.TABLENAME", theTable, sizeof theTable);
    SQLNullableLong theID;
    theInsert.ExecuteAndGetID(theID);
    prmConnection.Commit();
    return "locked " + std::to_string(theID.Value());
}

// dropindexes KIND: the kind's foreign-key indexes dropped; answers how many
// existed.
std::string DropIndexes(DatabaseConnection& prmConnection, const std::vector<std::string>& prmWords)
{
    const BREngineStopKind& theKind = *BREngineStopKindOf(EnginePlayerStopKind(prmWords, 0));
    SQLStatement theStatement(&prmConnection);
    int theDropped = 0;
    for (const BREngineIndex& theIndex : theKind.itsIndexes)
        if (theStatement.DropIndex(theIndex.itsNameP, theIndex.itsTableP).Len() > 0)
            ++theDropped;
    return "dropped " + std::to_string(theDropped);
}

// disableconstraints KIND: the constraints of the kind's tables disabled and
// committed; answers for how many tables the database did it.
std::string DisableConstraints(DatabaseConnection& prmConnection, const std::vector<std::string>& prmWords)
{
    const BREngineStopKind& theKind = *BREngineStopKindOf(EnginePlayerStopKind(prmWords, 0));
    SQLStatement theStatement(&prmConnection);
    int theDisabled = 0;
    for (const char* theTableP : theKind.itsConstraintTables)
        if (theStatement.DisableTableConstraints(theTableP))
            ++theDisabled;
    prmConnection.Commit();
    return "disabled " + std::to_string(theDisabled);
}

const EnginePlayerCommand theLockRow("lockrow", WriteLockRow);
const EnginePlayerCommand theDropIndexes("dropindexes", DropIndexes);
const EnginePlayerCommand theDisableConstraints("disableconstraints", DisableConstraints);

} // namespace
