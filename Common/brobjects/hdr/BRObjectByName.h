// An object reached by its registered type name: for a class that holds
// objects of a type above its own, which it never needs to reach as its class.
#ifndef BROBJECTBYNAME_H
#define BROBJECTBYNAME_H

#include "BRAPIObj.h"

class DatabaseConnection;

// As GetByID of the type's class: the object with that ID from the session's
// object manager (null: the current session), loaded and cached when not
// held yet; empty when there is none, it is deleted or the type is unknown.
MCEnvelope<BRAPIObj> GetObjectByID(const char* prmTypeNameP, const SQLNullableLong& prmID,
                                   DatabaseConnection* prmSessionP);

#endif
