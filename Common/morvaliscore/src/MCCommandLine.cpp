/*
 * Sorts the program's arguments into name-value pairs, switches and plain texts, once, while the
 * object is constructed. Lookups then search the parsed list by name, so they never read the
 * argument array again. ArgPresent and both GetArg forms rest on GetCommandLineArgument and take
 * an argument of kind None as "not found".
 */
#include "MCORECommandLine.h"
#include "MCOREdebug.h"

#include <cstdlib>

MCCommandLine::MCCommandLine(int prmArgCount, char** prmArgValues, char prmArgDelimiter, char prmValueDelimiter,
                             bool prmCaseSensitive)
    : ArgCount(prmArgCount), ArgValues(prmArgValues), ArgDelimiter(prmArgDelimiter),
      ValueDelimiter(prmValueDelimiter), itsCaseSensitive(prmCaseSensitive)
{
    MCTRACE("MCCommandLine::MCCommandLine");
    MCASSERT(ArgDelimiter != ' ');
    MCASSERT(ArgDelimiter != '\t');
    MCASSERT(ArgDelimiter != 0);
    MCASSERT(ValueDelimiter != ' ');
    MCASSERT(ValueDelimiter != '\t');
    MCASSERT(ValueDelimiter != 0);
    MCASSERT(ArgCount >= 0);
    MCASSERT(ArgValues != 0);
    ParseCommandLine();
}

MCCommandLine::~MCCommandLine()
{
    MCTRACE("MCCommandLine::~MCCommandLine");
}

void MCCommandLine::ParseCommandLine()
{
    MCTRACE("MCCommandLine::ParseCommandLine");
    // Parsing appends to the lists without clearing them, so it must run only once per object.
    MCASSERT(AppName == "");
    // An assertion that was answered with "go on" must not lead to reading
    // outside the vector.
    if (ArgValues == nullptr || ArgCount <= 0)
        return;
    AppName = ArgValues[0];
    // The program name at index 0 is kept apart in AppName and can't be found as an argument.
    for (int i = 1; i < ArgCount; ++i)
        itsRawArguments.emplace_back(ArgValues[i]);
    for (const MCString& text : itsRawArguments)
        itsParsedArguments.push_back(ParseArgument(text));
}

// With '/' and '=' as delimiters, "/size=10" has its separator at 5 and gives the name "size" and
// the value "10"; "/size" is a switch, and "size" is plain text.
MCCommandLineArgument MCCommandLine::ParseArgument(const MCString& prmText) const
{
    MCTRACE("MCCommandLine::ParseArgument");
    // Returning here also keeps the next test from looking at the first character of an empty
    // text.
    if (prmText.Len() == 0)
        return MCCommandLineArgument();
    if (prmText.CStr()[0] != ArgDelimiter)
        return MCCommandLineArgument(prmText, "", MCCommandLineArgument::PlainText);
    const std::uint32_t separator = prmText.Find(ValueDelimiter);
    if (separator == MCNPOS)
        return MCCommandLineArgument(prmText.SubString(1), "", MCCommandLineArgument::Switch);
    return MCCommandLineArgument(prmText.SubString(1, separator - 1), prmText.SubString(separator + 1),
                                 MCCommandLineArgument::NameValue);
}

bool MCCommandLine::NamesMatch(const MCString& prmLeft, const MCString& prmRight) const
{
    return itsCaseSensitive ? prmLeft == prmRight : MCToUpperCopy(prmLeft) == MCToUpperCopy(prmRight);
}

MCCommandLineArgument MCCommandLine::GetCommandLineArgument(const MCString& prmName) const
{
    MCTRACE("MCCommandLine::GetCommandLineArgument");
    for (const MCCommandLineArgument& argument : itsParsedArguments) {
        // The kind is not compared: a plain text "size" answers to the name just as the switch
        // does, and the earliest of several matches wins.
        if (NamesMatch(argument.GetName(), prmName))
            return argument;
    }
    return MCCommandLineArgument();
}

bool MCCommandLine::ArgPresent(const MCString& prmName) const
{
    MCTRACE("MCCommandLine::ArgPresent");
    return GetCommandLineArgument(prmName).GetKind() != MCCommandLineArgument::None;
}

int MCCommandLine::GetArg(const MCString& prmName, int prmDefault) const
{
    MCTRACE("MCCommandLine::GetArg");
    const MCCommandLineArgument argument = GetCommandLineArgument(prmName);
    if (argument.GetKind() == MCCommandLineArgument::None)
        return prmDefault;
    // The default serves only for an absent argument: a bare switch, or a value that doesn't start
    // with a number, gives 0.
    return std::atoi(argument.GetValue().CStr());
}

MCString MCCommandLine::GetArg(const MCString& prmName, const MCString& prmDefault) const
{
    MCTRACE("MCCommandLine::GetArg");
    const MCCommandLineArgument argument = GetCommandLineArgument(prmName);
    if (argument.GetKind() == MCCommandLineArgument::None)
        return prmDefault;
    // A switch that is present gives its empty value, not the default.
    return argument.GetValue();
}
