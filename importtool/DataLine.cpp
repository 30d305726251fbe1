/*
 * Cuts a line into its parts once, in the constructor; the other methods only read those parts.
 * The values are split off before the head is put in upper case, which keeps their case, and the
 * '=' is looked for in the head alone, so one among the values names no variable.
 */
#include "DataLine.h"

#include "DefinitionParser.h"
#include "ImportStatement.h"

DataLine::DataLine(const MCString& prmLine) : itsLine(prmLine)
{
    const int colon = FindOutsideQuotes(prmLine, ':');
    MCString head = prmLine;
    if (colon >= 0) {
        head = prmLine.SubString(0, static_cast<std::uint32_t>(colon));
        itsValues = Trim(prmLine.SubString(static_cast<std::uint32_t>(colon) + 1));
    }
    head.ToUpper();
    const std::uint32_t equalSign = head.Find('=');
    if (equalSign != MCNPOS) {
        itsVariableName =
            DefinitionRecord::CutName(Trim(head.SubString(0, equalSign)), ImportStatement::kMaxVariableNameLength);
        head = head.SubString(equalSign + 1);
    }
    itsHead = Trim(head);
    // For it = insert(Item): "a", 1 the variable is IT, the head INSERT(ITEM) and the keyword part
    // INSERT. Leaving the arguments out keeps a type name from being taken for a keyword.
    const int open = FindOutsideQuotes(itsHead, '(');
    itsKeywordPart = open >= 0 ? itsHead.SubString(0, static_cast<std::uint32_t>(open)) : itsHead;
}

bool DataLine::HasParentheses() const
{
    return itsHead.Find('(') != MCNPOS && itsHead.Find(')') != MCNPOS;
}

bool DataLine::HasValuesWithoutColon() const
{
    const std::uint32_t close = itsHead.FindLast(')');
    return itsLine.Find(':') == MCNPOS && close != MCNPOS && close + 1 < itsHead.Len();
}

std::vector<MCString> DataLine::Arguments(SplitMode prmMode) const
{
    std::vector<MCString> arguments;
    SplitArguments(arguments, ArgumentTextOf(itsHead), ',', prmMode);
    return arguments;
}

MCString DataLine::NestedText() const
{
    MCString text;
    if (itsVariableName.Len() > 0) {
        text += itsVariableName;
        text += '=';
    }
    text += itsHead;
    if (itsValues.Len() > 0) {
        text += ": ";
        text += itsValues;
    }
    return text;
}
