/*
 * Runs a delete whose text comes from Operations(), and calls ClearWhenUnbound only after a
 * successful run.
 */
#include "SQLDeleteStatement.h"

#include "SQLStatementOperations.h"

SQLDeleteStatement::SQLDeleteStatement(DatabaseConnection* prmConnectionP) : SQLStatement(prmConnectionP) {}

void SQLDeleteStatement::Execute()
{
    SQLStatement::Execute();
    ClearWhenUnbound();
}

void SQLDeleteStatement::BuildText() { BuildFrom(Operations().DeleteText(*this)); }
