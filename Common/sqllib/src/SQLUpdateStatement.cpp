/*
 * Carries out an update through its base classes, with the text supplied by Operations().
 */
#include "SQLUpdateStatement.h"

#include "SQLStatementOperations.h"

SQLUpdateStatement::SQLUpdateStatement(DatabaseConnection* prmConnectionP) : SQLModifyStatement(prmConnectionP) {}

void SQLUpdateStatement::Execute()
{
    SQLStatement::Execute();
    // Reached only when the execution above returns normally; an exception from it skips this
    // step.
    ClearWhenUnbound();
}

void SQLUpdateStatement::Clear()
{
    ClearStatement();
    ClearAssignments();
}

void SQLUpdateStatement::BuildText() { BuildFrom(Operations().UpdateText(*this)); }

std::int32_t SQLUpdateStatement::ExecuteMany(std::int32_t prmRows) { return ExecuteRows(prmRows); }
