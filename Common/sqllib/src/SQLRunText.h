// A statement text of the library's own run on a plain SQLStatement of the
// connection, as the schema operations and upgrades send theirs.
#ifndef SQLRUNTEXT_H
#define SQLRUNTEXT_H

#include "DatabaseConnection.h"
#include "MCOREstring.h"

// A failure raises the statement's SQLException.
void SQLRunText(DatabaseConnection& prmConnection, const MCString& prmText);
// A failure gives false.
bool SQLTryText(DatabaseConnection& prmConnection, const MCString& prmText);

#endif
