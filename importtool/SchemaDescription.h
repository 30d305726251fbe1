// The schema described on the console: every object type with its fields
// (/SCHEMA), and a ready-made [Format] section for every business object
// type (/DEFINITION).
#ifndef SCHEMADESCRIPTION_H
#define SCHEMADESCRIPTION_H

#include "MCOREstring.h"
#include "SchemaFields.h"

void DisplaySupportedObjectsAndFields();
// One line per field of the object type.
void DisplayFields(const MCString& prmTypeName);
// A line end, then each allowed value of the TAB-separated list on a line of its own.
void DisplayValueList(const MCString& prmValues);
void DisplayDefinitions();

// A field of a business object type that its definition lists: no vector,
// neither of the two dates the library keeps, not set by the library alone.
bool IsDefinitionField(const SchemaField& prmField);
// A field of a vector's element type that the element definition lists.
bool IsElementDefinitionField(const SchemaField& prmField);

#endif
