// The [Data] commands: the keyword of a line and the parsers that turn it
// into a statement (main commands) or attach it to earlier statements (MEMO
// and the M_ commands). Parsers throw QuillonException with the text that the
// data run reports as a syntax error.
#ifndef DATACOMMANDS_H
#define DATACOMMANDS_H

#include "DataLine.h"
#include "DefinitionRecord.h"
#include "ImportStatement.h"

enum DataCommand {
    COMMAND_MEMO,
    COMMAND_M_INSERTEX,
    COMMAND_M_INSERT,
    COMMAND_M_UPDATE,
    COMMAND_M_DELETE_ALL,
    COMMAND_M_DELETE,
    COMMAND_UPDATE,
    COMMAND_DELETE_ALL,
    COMMAND_DELETE,
    COMMAND_CREATE,
    COMMAND_INSERT,
    COMMAND_BEGIN_TRANSACTION,
    COMMAND_BEGIN_BATCH,
    COMMAND_END_TRANSACTION,
    COMMAND_END_BATCH,
    COMMAND_UNSUPPORTED,
};

// The first keyword, in the commands' order, that the keyword part contains.
DataCommand FindCommand(const MCString& prmKeywordPart);
bool IsNestedCommand(DataCommand prmCommand);

// Main commands: true when the statement is to be queued.
bool ParseInsert(ImportStatement& prmStatement, const DataLine& prmLine, const DefinitionTable& prmDefinitions);
bool ParseUpdate(ImportStatement& prmStatement, const DataLine& prmLine, const DefinitionTable& prmDefinitions);
bool ParseCreate(ImportStatement& prmStatement, const DataLine& prmLine, const DefinitionTable& prmDefinitions);
// DELETE and DELETE_ALL alike; the object type is checked by the run.
bool ParseDelete(ImportStatement& prmStatement, const DataLine& prmLine);

// What MEMO and the M_ commands reach: the statements made by the nested
// lines since the last main line, and the latest M_INSERT, M_UPDATE or
// M_INSERTEX statement.
struct NestedLines {
    StatementList itsStatements;
    StatementEnvelope itsLatest;
};

// MEMO and the M_ commands, on the lines of the main statement that they belong to.
void ParseNestedCommand(DataCommand prmCommand, ImportStatement& prmOwner, NestedLines& prmNested,
                        const DataLine& prmLine, const DefinitionTable& prmDefinitions, int prmNumber);

// The candidate when the field is one of its object type's fields, else the
// newest nested statement whose object type has it; null when none has.
ImportStatement* FindStatementWithField(const MCString& prmField, ImportStatement& prmCandidate,
                                        const StatementList& prmNested);

#endif
