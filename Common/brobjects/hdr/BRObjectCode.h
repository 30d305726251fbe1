// A field of an object named by its type and ID, as text, for the error hints
// and log texts that name the objects a record refers to. Read through the
// session's object manager, so that an object held in memory gives its
// current value.
#ifndef BROBJECTCODE_H
#define BROBJECTCODE_H

#include "MCOREstring.h"
#include "SQLNullableLong.h"

class DatabaseConnection;

// Empty for INV_ID, a type that is not registered, an object that is not
// there, or a field it does not have.
MCString GetObjectFieldText(const char* prmTypeNameP, const SQLNullableLong& prmID, DatabaseConnection* prmSessionP,
                            const char* prmFieldNameP);

inline MCString GetObjectCode(const char* prmTypeNameP, const SQLNullableLong& prmID,
                              DatabaseConnection* prmSessionP)
{
    return GetObjectFieldText(prmTypeNameP, prmID, prmSessionP, "Code");
}

// Appends a part of a log text, after " | " when the text holds something
// already; an empty part appends nothing.
void AppendLogPart(MCString& prmText, const MCString& prmPart);

#endif
