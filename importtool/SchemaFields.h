// What the library tells of its object types and their fields, through its
// description exports, copied at once (the exports' texts are reused).
#ifndef SCHEMAFIELDS_H
#define SCHEMAFIELDS_H

#include "MCOREstring.h"

#include <vector>

struct SchemaField {
    bool Has(unsigned int prmFlag) const { return (itsFlags & prmFlag) != 0; }

    MCString itsName;
    int itsType = 0;            // the API type code
    unsigned int itsFlags = 0;  // the flag bits
    MCString itsElementType;    // a vector field's element type, may be empty
    MCString itsForeignType;    // the type a field refers to, may be empty
    MCString itsDefault;
    MCString itsNote;
};

// The object type names in the library's order.
std::vector<MCString> SchemaTypeNames();
// The same in ascending byte order.
std::vector<MCString> SortedSchemaTypeNames();
// The type's fields in the library's order; none for a type the library does not list.
std::vector<SchemaField> SchemaFieldsOf(const MCString& prmTypeName);
// The allowed values of a value-list field, TAB-separated as the library gives them.
MCString ValueListOf(const MCString& prmTypeName, const MCString& prmFieldName);
// The name of a plain field type ("STRING", "INT", "LONG", "DOUBLE", "DATE",
// "MEMO"); empty for a vector and any other code.
const char* FieldTypeName(int prmType);
// The texts of the field's flags in their fixed order; the mandatory flag's
// text is the caller's, as the text and HTML forms mark it differently.
MCString FlagsText(const SchemaField& prmField, const char* prmMandatoryTextP);
// The items of a TAB-separated list of the library.
std::vector<MCString> SplitTabList(const MCString& prmList);

#endif
