// The pieces of a statement's execution that its source files share: the
// library's error texts, the conversion of field values and the nested
// statements of vector fields.
#ifndef STATEMENTSTEPS_H
#define STATEMENTSTEPS_H

#include "HandleHolder.h"
#include "ImportStatement.h"
#include "MCOREstring.h"

// The library's error text for the handle (0: its own text), line ends turned
// into blanks; empty when there is none.
MCString LibraryErrorText(int prmHandle);

// Sets one field from its value text, converted as the field's type needs.
// Fails with "Can't assign the field<...> to value <...>" and the reason.
void AssignFieldValue(int prmHandle, const MCString& prmFieldName, int prmFieldType, const MCString& prmValue);

// The nested statements that fill the vector field, in line order; fails
// with "Can't access the vector: " when there are none.
const StatementList& NestedStatementsOf(const ImportStatement& prmStatement, const MCString& prmVectorField);

// The nested statements of one vector field carried out on the object.
void ExecuteVectorStatements(ImportStatement& prmStatement, int prmLevel, const HandleHolder& prmObject,
                             const MCString& prmVectorField);

#endif
