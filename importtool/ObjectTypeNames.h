// The object type names that the library supports, asked once per run.
#ifndef OBJECTTYPENAMES_H
#define OBJECTTYPENAMES_H

#include "MCOREstring.h"

// The name is one of the library's object types, without regard to case.
bool IsValidObjectName(const MCString& prmName);

#endif
