// One queued statement carried out through the library's exports: its object
// found or created, its fields and vectors set, then saved or deleted. Every
// failure is thrown as a QuillonException with the text for the error file.
#ifndef STATEMENTEXECUTION_H
#define STATEMENTEXECUTION_H

#include "HandleHolder.h"
#include "ImportStatement.h"
#include "MCOREstring.h"

// The data run calls it with prmElement false, level 0 and no holder. A given
// holder is taken over: released, returned or bound to a variable.
HolderRef ExecuteStatement(ImportStatement& prmStatement, bool prmElement, int prmLevel, HolderRef prmGiven);
// Null when no object was found or created; the message then says why.
HolderRef RetrieveObject(ImportStatement& prmStatement, MCString& prmMessage, bool prmCreate);
// The last BRDestroyObject result, 0 when nothing was deleted.
int ExecuteDeleteAll(int prmSession, const MCString& prmObjectTypeName, const MCString& prmCondition);
// Seconds of a duration text; its leading integer when the library cannot read it.
void ParseDuration(const MCString& prmText, int& prmSeconds);

#endif
