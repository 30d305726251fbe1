// One [Format] definition: a name, an object type of the library and the
// ordered fields whose values the [Data] statements supply.
#ifndef DEFINITIONRECORD_H
#define DEFINITIONRECORD_H

#include "MCOREstring.h"

#include <vector>

class DefinitionRecord {
public:
    static constexpr std::size_t kMaxNameLength = 39;

    // The index of the last field equal to the name without regard to case, or -1.
    int FieldIndex(const MCString& prmFieldName) const;
    // The part of the reference before its first '.' is a field of the object type.
    bool IsFieldOfObject(const MCString& prmFieldReference) const;
    // The part of a field reference before its first '.'.
    static MCString FieldPartOf(const MCString& prmFieldReference);
    // The name as stored: at most prmLimit bytes of whole characters.
    static MCString CutName(const MCString& prmName, std::size_t prmLimit = kMaxNameLength);

    bool itsValid = false;
    MCString itsName;            // at most kMaxNameLength characters
    MCString itsObjectTypeName;  // at most kMaxNameLength characters
    std::vector<MCString> itsFields;
};

using DefinitionTable = std::vector<DefinitionRecord>;

#endif
