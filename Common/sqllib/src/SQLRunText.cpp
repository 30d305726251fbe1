/*
 * Runs a ready SQL text on a connection, letting a failure through as an exception or turning it
 * into false.
 */
#include "SQLRunText.h"

#include "SQLException.h"
#include "SQLStatement.h"

void SQLRunText(DatabaseConnection& prmConnection, const MCString& prmText)
{
    SQLStatement theStatement(&prmConnection);
    theStatement.SetText(prmText);
    theStatement.Execute();
}

// Only SQLException becomes false; other exception types still reach the caller.
bool SQLTryText(DatabaseConnection& prmConnection, const MCString& prmText)
{
    try {
        SQLRunText(prmConnection, prmText);
        return true;
    } catch (const SQLException&) {
        return false;
    }
}
