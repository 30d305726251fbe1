#include "DefinitionRecord.h"

#include "TextOperations.h"
#include "orvane.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

// An object type's field list, upper-cased whole and name by name.
struct UpperFields {
    MCString itsList;
    std::unordered_set<std::string> itsNames;
};

// The library's field list of a type is the same for the whole run: built and
// upper-cased once per type rather than for every field of every statement.
// An unknown type is asked again each time.
const UpperFields* FieldsOf(const MCString& prmObjectTypeName)
{
    static std::unordered_map<std::string, UpperFields> theTypes;
    const std::string theKey = prmObjectTypeName.CStr();
    const auto theIter = theTypes.find(theKey);
    if (theIter != theTypes.end())
        return &theIter->second;
    const char* fieldsP = BRGetObjectFields(prmObjectTypeName);
    if (fieldsP == nullptr || *fieldsP == '\0')
        return nullptr;
    UpperFields theFields;
    theFields.itsList = MCToUpperCopy(fieldsP);
    const std::string theList = theFields.itsList.CStr();
    for (std::size_t start = 0; start <= theList.size();) {
        const std::size_t end = std::min(theList.find('\t', start), theList.size());
        if (end > start)
            theFields.itsNames.insert(theList.substr(start, end - start));
        start = end + 1;
    }
    return &theTypes.emplace(theKey, std::move(theFields)).first->second;
}

} // namespace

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
    const UpperFields* fieldsP = FieldsOf(itsObjectTypeName);
    if (fieldsP == nullptr)
        return false;
    const MCString word = FieldPartOf(prmFieldReference);
    // A word with a tab in it may span names of the list, as the list's own search finds it.
    if (word.Find('\t') != MCNPOS)
        return ContainsDelimitedWord(fieldsP->itsList, word, '\t');
    return fieldsP->itsNames.count(MCToUpperCopy(word).CStr()) > 0;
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
