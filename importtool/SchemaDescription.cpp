#include "SchemaDescription.h"

#include "MCOREdebug.h"
#include "SchemaFields.h"
#include "TextOperations.h"
#include "orvane.h"

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

MCString TypeText(const SchemaField& prmField)
{
    if (prmField.itsType == BR_APITYPE_VECTOR)
        return prmField.itsElementType.Len() > 0 ? " <VECTOR of " + prmField.itsElementType + "> "
                                                 : MCString(" <VECTOR> ");
    const MCString name = FieldTypeName(prmField.itsType);
    return name.Len() > 0 ? " <" + name + "> " : MCString("");
}

void DisplayField(const MCString& prmTypeName, const SchemaField& prmField)
{
    std::cout << "\t\t" << prmField.itsName << TypeText(prmField);
    if (prmField.itsNote.Len() > 0)
        std::cout << prmField.itsNote << ' ';
    std::cout << FlagsText(prmField, "(MANDATORY) ");
    if (prmField.itsDefault.Len() > 0)
        std::cout << " Default: " << prmField.itsDefault << ' ';
    if (prmField.Has(BR_FIELD_VALUE_LIST))
        DisplayValueList(ValueListOf(prmTypeName, prmField.itsName));
    std::cout << '\n';
}

bool HasVectorField(const std::vector<SchemaField>& prmFields, const MCString& prmName)
{
    for (const SchemaField& field : prmFields) {
        if (field.itsType == BR_APITYPE_VECTOR && field.itsName == prmName)
            return true;
    }
    return false;
}

// "Name=Type:" and the names of the chosen fields, separated by ", ".
template <typename Choice>
MCString DefinitionLine(const MCString& prmName, const MCString& prmTypeName, const std::vector<SchemaField>& prmFields,
                        Choice prmChoose)
{
    MCString line = prmName + "Def=" + prmTypeName + ":";
    const char* separatorP = "";
    for (const SchemaField& field : prmFields) {
        if (prmChoose(field)) {
            line += separatorP;
            line += field.itsName;
            separatorP = ", ";
        }
    }
    return line;
}

// The definitions of the elements of the type's vector fields, each ending in
// CR LF. Each names the element type as its object type: a nested statement
// is checked against that type's fields and its object built as one. Types
// whose lists share name and element type share one definition: a definition
// written already is not written again, so that the section reads back. A
// list whose name an earlier list of another element type took is named
// after its element type instead (a reported team's ResourceList beside a
// model's).
MCString ElementDefinitions(const std::vector<SchemaField>& prmFields, std::set<std::string>& prmWritten,
                            std::map<std::string, std::string>& prmNames)
{
    MCString definitions;
    for (const SchemaField& vector : prmFields) {
        if (vector.itsType != BR_APITYPE_VECTOR || vector.itsFlags == BR_FIELD_READ_ONLY)
            continue;
        const std::vector<SchemaField> elementFields = SchemaFieldsOf(vector.itsElementType);
        if (HasVectorField(elementFields, vector.itsName))
            continue;
        // A list named as its element type (a team's RscModelList) is served
        // by that type's own definition, whose name would be taken twice.
        if (CompareNoCase(vector.itsName, vector.itsElementType) && BRIsKindOfBaseObject(vector.itsElementType) != 0)
            continue;
        const auto [name, isNew] = prmNames.emplace(vector.itsName.CStr(), vector.itsElementType.CStr());
        const bool isTaken = !isNew && name->second != vector.itsElementType.CStr();
        // Named after its element type, a list of business objects is served
        // by that type's own definition too (a purchase order's LineItemsList
        // beside a customer order's).
        if (isTaken && BRIsKindOfBaseObject(vector.itsElementType) != 0)
            continue;
        const MCString definition = DefinitionLine(isTaken ? vector.itsElementType : vector.itsName,
                                                   vector.itsElementType, elementFields, IsElementDefinitionField);
        if (!prmWritten.insert(definition.CStr()).second)
            continue;
        definitions += definition;
        definitions += "\r\n";
    }
    return definitions;
}

}

// Identity alone and read-only alone are the library's to set: an import never gives them.
bool IsElementDefinitionField(const SchemaField& prmField)
{
    return prmField.itsFlags != BR_FIELD_IDENTITY && prmField.itsFlags != BR_FIELD_READ_ONLY;
}

// The library names its fields in upper case: the two dates that it keeps
// itself are recognised by their whole names without regard to case.
bool IsDefinitionField(const SchemaField& prmField)
{
    return prmField.itsType != BR_APITYPE_VECTOR && !CompareNoCase(prmField.itsName, "CreationDate") &&
           !CompareNoCase(prmField.itsName, "ModificationDate") && IsElementDefinitionField(prmField);
}

void DisplaySupportedObjectsAndFields()
{
    MCTRACE("DisplaySupportedObjectsAndFields");
    for (const MCString& typeName : SortedSchemaTypeNames()) {
        std::cout << '\t' << typeName << '\n';
        DisplayFields(typeName);
    }
    std::cout << std::flush;
}

void DisplayFields(const MCString& prmTypeName)
{
    MCTRACE("DisplayFields");
    for (const SchemaField& field : SchemaFieldsOf(prmTypeName))
        DisplayField(prmTypeName, field);
}

void DisplayValueList(const MCString& prmValues)
{
    MCTRACE("DisplayValueList");
    std::cout << '\n';
    for (const MCString& value : SplitTabList(prmValues))
        std::cout << "\t\t\t" << value << '\n';
}

void DisplayDefinitions()
{
    MCTRACE("DisplayDefinitions");
    std::cout << ";Definitions for all Business Rules objects. \n[Format]\n\n";
    MCString elementDefinitions;
    std::set<std::string> writtenElementDefinitions;
    std::map<std::string, std::string> elementTypesByName;
    for (const MCString& typeName : SortedSchemaTypeNames()) {
        if (BRIsKindOfBaseObject(typeName) == 0)
            continue;
        const std::vector<SchemaField> fields = SchemaFieldsOf(typeName);
        std::cout << DefinitionLine(typeName, typeName, fields, IsDefinitionField) << '\n';
        elementDefinitions += ElementDefinitions(fields, writtenElementDefinitions, elementTypesByName);
    }
    std::cout << elementDefinitions << std::endl;
}
