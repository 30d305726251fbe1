#include "DefinitionRecord.h"

#include "TextOperations.h"
#include "orvane.h"

int DefinitionRecord::FieldIndex(const MCString& prmFieldName) const
{
    for (std::size_t index = itsFields.size(); index > 0; --index) {
        if (CompareNoCase(itsFields[index - 1], prmFieldName))
            return static_cast<int>(index - 1);
    }
    return -1;
}

bool DefinitionRecord::IsFieldOfObject(const MCString& prmFieldReference) const
{
    if (itsObjectTypeName.Len() == 0)
        return false;
    const char* fieldsP = BRGetObjectFields(itsObjectTypeName);
    const MCString fields = fieldsP != nullptr ? fieldsP : "";
    if (fields.Len() == 0)
        return false;
    return ContainsDelimitedWord(fields, FieldPartOf(prmFieldReference), '\t');
}

MCString DefinitionRecord::FieldPartOf(const MCString& prmFieldReference)
{
    const std::uint32_t dot = prmFieldReference.Find('.');
    return dot == MCNPOS ? prmFieldReference : prmFieldReference.SubString(0, dot);
}

MCString DefinitionRecord::CutName(const MCString& prmName, std::size_t prmLimit)
{
    if (prmName.Len() <= prmLimit)
        return prmName;
    // Whole characters only: a multibyte character that does not fit is left out.
    std::vector<char> buffer(prmLimit + 1);
    MCStrNCopy(buffer.data(), prmName, static_cast<std::uint32_t>(prmLimit));
    return buffer.data();
}
