/*
 * Writes a select as a parenthesised part of another statement's text; building it sets the text
 * but prepares and binds nothing.
 */
#include "SQLSelectStatement.h"

#include "SQLStatementOperations.h"

SQLSubSelectStatement::SQLSubSelectStatement() : SQLSelectStatement(nullptr) {}

void SQLSubSelectStatement::BuildText() { SetBuiltText(Operations().SubSelectText(*this)); }

MCString& SQLAppendSubquery(MCString& prmText, SQLSubSelectStatement& prmSubSelect)
{
    prmSubSelect.BuildText();
    prmText += "(" + prmSubSelect.GetSQLText() + ")";
    return prmText;
}
