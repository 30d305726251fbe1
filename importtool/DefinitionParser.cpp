/*
 * Turns definition lines of the form name=object:field,field into a table, and later matches
 * statements against it. ParseDefinitions fills the table from the reader's format section.
 * LookupDefinition then picks the entry that a statement's head names, and AssignValues splits the
 * value text against that entry's fields, so the table must be filled and the lookup done first.
 * Malformed definition lines go to the error file and are skipped, while a repeated name ends the
 * parse with false.
 */
#include "DefinitionParser.h"

#include "HeldRecords.h"
#include "ImportSettings.h"
#include "QuillonException.h"
#include "TextOperations.h"

#include <iostream>

namespace {

const char* const kMissingEqualSign = "Invalid definition.  Unable to find \"=\". ";
const char* const kMissingObjectName = "Can't find the Object Name in definition ";

// A refused definition line: its reason on the console, and reason and line
// commented out in the error file, after its header so that the records that
// follow still stand in its [Data] section.
void RefuseDefinitionLine(const MCString& prmReason, const MCString& prmLine)
{
    std::cout << prmReason << std::endl;
    std::ostream& errorFile = ImportSettings::Get().itsErrorFile;
    WriteErrorFileHeader(errorFile);
    errorFile << ';' << prmReason << "\n;" << prmLine << '\n';
}

bool IsDefined(const DefinitionTable& prmDefinitions, const MCString& prmName)
{
    for (const DefinitionRecord& definition : prmDefinitions) {
        if (CompareNoCase(definition.itsName, prmName))
            return true;
    }
    return false;
}

// Fills the definition from a line of the form name=object:field,field,...;
// false when the line is refused.
bool ReadDefinitionLine(DefinitionRecord& prmDefinition, const MCString& prmLine)
{
    const std::uint32_t equalSign = prmLine.Find('=');
    // Without this test the MCNPOS position would go into the substring arithmetic below.
    if (equalSign == MCNPOS) {
        RefuseDefinitionLine(kMissingEqualSign, prmLine);
        return false;
    }
    prmDefinition.itsName = DefinitionRecord::CutName(Trim(prmLine.SubString(0, equalSign)));
    // The object name follows the '=': a ':' before it belongs to the name.
    const std::uint32_t colon = prmLine.Find(':', equalSign);
    if (colon == MCNPOS) {
        RefuseDefinitionLine(MCString(kMissingObjectName) + prmDefinition.itsName, prmLine);
        return false;
    }
    // In "Cust=Table:id,name" the '=' is at 4 and the ':' at 10, so 10 - 4 - 1 = 5 characters from
    // position 5 give "Table".
    prmDefinition.itsObjectTypeName =
        DefinitionRecord::CutName(Trim(prmLine.SubString(equalSign + 1, colon - equalSign - 1)));
    SplitArguments(prmDefinition.itsFields, prmLine.SubString(colon + 1), ',');
    return true;
}

}

// False only for a duplicate name; entries added before it stay in the table. An input without a
// format section is no error and adds nothing.
bool ParseDefinitions(DefinitionTable& prmDefinitions, ImportFileReader& prmReader)
{
    ImportSettings& settings = ImportSettings::Get();
    const MCString& fileName =
        settings.itsFormatFileName.Len() > 0 ? settings.itsFormatFileName : settings.itsDataFileName;
    std::cout << "Parsing Definitions from:\t" << fileName << '\t' << std::flush;

    MCString line;
    while (prmReader.CurrentSection() == SECTION_NONE && prmReader.ReadLine(line)) {
    }
    if (prmReader.CurrentSection() != SECTION_FORMAT)
        return true;

    // The section is tested after the read, so a line that takes the reader out of the format
    // section is not parsed as a definition.
    while (prmReader.ReadLine(line) && prmReader.CurrentSection() == SECTION_FORMAT) {
        DefinitionRecord definition;
        if (!ReadDefinitionLine(definition, line))
            continue;
        // Names that differ only in case count as duplicates, because LookupDefinition ignores
        // case too and would only ever find the first.
        if (IsDefined(prmDefinitions, definition.itsName)) {
            std::cout << "Duplicate definition name: " << definition.itsName << std::endl;
            settings.itsLogFile << "Duplicate definition name: " << definition.itsName << "\nAborting Import\n";
            return false;
        }
        prmDefinitions.push_back(std::move(definition));
    }
    std::cout << "Done." << std::endl;
    return true;
}

void LookupDefinition(DefinitionRecord& prmDefinition, const MCString& prmHead, const DefinitionTable& prmDefinitions,
                      int prmArgumentIndex)
{
    std::vector<MCString> arguments;
    SplitArguments(arguments, ArgumentTextOf(prmHead), ',');
    // A negative index becomes a huge unsigned value, so it yields the empty name just as an index
    // past the last argument does.
    const std::size_t index = static_cast<std::size_t>(prmArgumentIndex);
    const MCString name = index < arguments.size() ? arguments[index] : MCString();
    for (const DefinitionRecord& definition : prmDefinitions) {
        if (CompareNoCase(definition.itsName, name)) {
            prmDefinition.itsName = definition.itsName;
            prmDefinition.itsFields = definition.itsFields;
            prmDefinition.itsObjectTypeName = definition.itsObjectTypeName;
            prmDefinition.itsValid = definition.itsValid;
            return;
        }
    }
    throw QuillonException(MCString("Invalid definition ") + name);
}

// Surplus items are dropped and recorded, but the statement keeps its first values: five items for
// three fields leave three. With too few items the value list is shorter than the field list, so
// callers can't index it by field count.
void AssignValues(const MCString& prmValueText, ImportStatement& prmStatement, char prmSeparator)
{
    std::vector<MCString> items;
    SplitArguments(items, prmValueText, prmSeparator, SplitMode{.itsQuoteAware = true, .itsFunctionAware = true});
    const std::size_t fieldCount = prmStatement.itsDefinition.itsFields.size();
    prmStatement.itsValues.clear();
    // A bare pair of quotes stands for an empty value.
    for (std::size_t index = 0; index < items.size() && index < fieldCount; ++index)
        prmStatement.itsValues.push_back(items[index] == "\"\"" ? MCString() : items[index]);
    if (items.size() > fieldCount)
        HeldRecords::Get().AddParsed(prmStatement, "More fields than the definition.", true);
}

// The first '(' pairs with the last ')', so nested calls survive: "f(a,g(b))" gives "a,g(b)". A
// head without such a pair is returned whole.
MCString ArgumentTextOf(const MCString& prmHead)
{
    const std::uint32_t open = prmHead.Find('(');
    const std::uint32_t close = prmHead.FindLast(')');
    if (open == MCNPOS || close == MCNPOS || close < open)
        return prmHead;
    return prmHead.SubString(open + 1, close - open - 1);
}

// For ',' in "a,b",c with its quotes the result is 5, since the comma at 2 is quoted. An unclosed
// quote hides the rest of the text.
int FindOutsideQuotes(const MCString& prmText, char prmCh)
{
    bool inQuotes = false;
    for (std::uint32_t index = 0; index < prmText.Len(); ++index) {
        const char ch = prmText.CStr()[index];
        if (ch == '"')
            inQuotes = !inQuotes;
        else if (ch == prmCh && !inQuotes)
            return static_cast<int>(index);
    }
    return -1;
}
