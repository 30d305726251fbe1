// The [Format] section read into the definition table, and the lookups that
// give a statement its definition and its values.
#ifndef DEFINITIONPARSER_H
#define DEFINITIONPARSER_H

#include "DefinitionRecord.h"
#include "ImportFileReader.h"
#include "ImportStatement.h"

// False when a definition name is given twice: the import stops before [Data].
bool ParseDefinitions(DefinitionTable& prmDefinitions, ImportFileReader& prmReader);
void LookupDefinition(DefinitionRecord& prmDefinition, const MCString& prmHead, const DefinitionTable& prmDefinitions,
                      int prmArgumentIndex);
void AssignValues(const MCString& prmValueText, ImportStatement& prmStatement, char prmSeparator);
// The text between the first '(' and the last ')' of a statement head; the whole head without them.
MCString ArgumentTextOf(const MCString& prmHead);
// The first occurrence of the character outside double-quoted stretches, or -1.
int FindOutsideQuotes(const MCString& prmText, char prmCh);

#endif
