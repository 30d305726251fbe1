// The [Data] section read line by line into statements, queued one line late
// so that the MEMO and M_ lines that follow a statement still reach it.
#ifndef DATARUN_H
#define DATARUN_H

#include "DefinitionRecord.h"
#include "ImportFileReader.h"
#include "ImportStatement.h"

// False when a DELETE names an unknown object type or an unsupported command was met.
bool ParseDataAndImport(StatementList& prmQueue, ImportFileReader& prmReader, const DefinitionTable& prmDefinitions);

#endif
