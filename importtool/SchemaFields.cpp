/*
 * Reads the library's description of its object types and turns it into plain values that the
 * schema output can keep. The type list and each type's field list arrive as TAB-separated text
 * and are split into names, and every field name is then filled out by a series of calls into one
 * record. The remaining functions turn type codes and flag bits into display text. Nothing is
 * cached, so each request asks the library again.
 */
#include "SchemaFields.h"

#include "TextOperations.h"
#include "orvane.h"

#include <algorithm>
#include <utility>

namespace {

// The buffer sizes the tool gives the default and note exports.
constexpr int kDefaultBufferSize = 101;
constexpr int kNoteBufferSize = 100;

MCString CopyOf(const char* prmTextP)
{
    // A null text becomes an empty one, so callers test only the length.
    return MCString(prmTextP != nullptr ? prmTextP : "");
}

SchemaField DescribeField(const MCString& prmTypeName, const MCString& prmFieldName)
{
    SchemaField field;
    field.itsName = prmFieldName;
    field.itsType = BRGetFieldType(prmTypeName, prmFieldName);
    field.itsFlags = BRGetFieldFlagsMask(prmTypeName, prmFieldName);
    field.itsElementType = CopyOf(BRGetVectorObjectsName(prmTypeName, prmFieldName));
    field.itsForeignType = CopyOf(BRGetForeignObjectType(prmTypeName, prmFieldName));
    // Both buffers start as empty strings, so a call that writes nothing leaves an empty default
    // or note.
    char defaultText[kDefaultBufferSize] = "";
    BRGetFieldDefaultValueAsString(prmTypeName, prmFieldName, defaultText, kDefaultBufferSize);
    field.itsDefault = defaultText;
    char note[kNoteBufferSize] = "";
    BRGetFieldNote(prmTypeName, prmFieldName, note, kNoteBufferSize);
    field.itsNote = note;
    return field;
}

}

const char* FieldTypeName(int prmType)
{
    // Vectors land in the default case too; their text is built by the caller from the element
    // type.
    switch (prmType) {
    case BR_APITYPE_TEXT:
        return "STRING";
    case BR_APITYPE_INTEGER:
        return "INT";
    case BR_APITYPE_LONG:
        return "LONG";
    case BR_APITYPE_REAL:
        return "DOUBLE";
    case BR_APITYPE_DATE:
        return "DATE";
    case BR_APITYPE_MEMO:
        return "MEMO";
    default:
        return "";
    }
}

MCString FlagsText(const SchemaField& prmField, const char* prmMandatoryTextP)
{
    // The order here is the order of output. A read-only foreign key gives "(READ-ONLY) (FOREIGN
    // KEY)"; the space comes from the first text, as the last three have none.
    const std::pair<unsigned int, const char*> flagTexts[] = {
        {BR_FIELD_READ_ONLY, "(READ-ONLY) "}, {BR_FIELD_WRITE_ONLY, "(WRITE-ONLY) "},
        {BR_FIELD_MANDATORY, prmMandatoryTextP}, {BR_FIELD_IDENTITY, "(IDENTITY)"},
        {BR_FIELD_DURATION, "(DURATION)"},     {BR_FIELD_FOREIGN_KEY, "(FOREIGN KEY)"},
    };
    MCString text;
    for (const auto& [flag, flagText] : flagTexts) {
        if (prmField.Has(flag))
            text += flagText;
    }
    return text;
}

std::vector<MCString> SplitTabList(const MCString& prmList)
{
    std::vector<MCString> items;
    SplitArguments(items, prmList, '\t');
    return items;
}

std::vector<MCString> SchemaTypeNames()
{
    return SplitTabList(CopyOf(BRGetObjectsName()));
}

std::vector<MCString> SortedSchemaTypeNames()
{
    std::vector<MCString> names = SchemaTypeNames();
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<SchemaField> SchemaFieldsOf(const MCString& prmTypeName)
{
    // The library has no prototype of a type it does not list: asking would fail.
    std::vector<SchemaField> fields;
    if (!IsInList(SchemaTypeNames(), prmTypeName))
        return fields;
    for (const MCString& fieldName : SplitTabList(CopyOf(BRGetObjectFields(prmTypeName))))
        fields.push_back(DescribeField(prmTypeName, fieldName));
    return fields;
}

MCString ValueListOf(const MCString& prmTypeName, const MCString& prmFieldName)
{
    // The call needs somewhere to put the two bounds, but only the text is passed on.
    int lowest = 0;
    int highest = 0;
    return CopyOf(BRGetValueListFieldInfo(prmTypeName, prmFieldName, &lowest, &highest));
}
