// The schema maintenance members of SQLStatement: each runs the operation of
// the statement's connection, which works through statements of its own.
#include "DBConnectionOperations.h"
#include "SQLStatement.h"

namespace {

// Looks the operations up from the connection on each call, so the members below use nothing of
// the statement but itsConnectionP: neither its text nor its parameters matter.
const DBConnectionOperations& OperationsOf(DatabaseConnection& prmConnection)
{
    return DBBackEndAccess::Operations(prmConnection);
}

} // namespace

// The result is the operation's own. False is passed on and not turned into an exception here, so
// the caller has to test it; the same holds for the other members that return bool.
bool SQLStatement::DisableAllConstraints()
{
    return OperationsOf(*itsConnectionP).DisableAllConstraints(*itsConnectionP);
}

bool SQLStatement::EnableAllConstraints() { return OperationsOf(*itsConnectionP).EnableAllConstraints(*itsConnectionP); }

bool SQLStatement::DisableTableConstraints(const MCString& prmTable)
{
    return OperationsOf(*itsConnectionP).DisableTableConstraints(*itsConnectionP, prmTable);
}

bool SQLStatement::EnableTableConstraints(const MCString& prmTable)
{
    return OperationsOf(*itsConnectionP).EnableTableConstraints(*itsConnectionP, prmTable);
}

// There is no loop here: prmAttempts goes to the operation, which does any repeating.
bool SQLStatement::DisableTableConstraintsRetry(const MCString& prmTable, int prmAttempts)
{
    return OperationsOf(*itsConnectionP).DisableTableConstraintsRetry(*itsConnectionP, prmTable, prmAttempts);
}

bool SQLStatement::LockTable(const MCString& prmTable)
{
    return OperationsOf(*itsConnectionP).LockTable(*itsConnectionP, prmTable);
}

bool SQLStatement::EmptyTable(const MCString& prmTable)
{
    return OperationsOf(*itsConnectionP).EmptyTable(*itsConnectionP, prmTable);
}

MCString SQLStatement::DropIndex(const MCString& prmIndex, const MCString& prmTable)
{
    return OperationsOf(*itsConnectionP).DropIndex(*itsConnectionP, prmIndex, prmTable);
}

// Returns nothing, so a caller learns of a failure only if the operation raises.
void SQLStatement::RecreateIndex(const MCString& prmIndex, const MCString& prmCreationText)
{
    OperationsOf(*itsConnectionP).RecreateIndex(*itsConnectionP, prmIndex, prmCreationText);
}
