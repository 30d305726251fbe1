// Named arguments of an argument vector: with the prefix '/' and the value
// separator ':', "/DB:PLANT" is the argument DB with the value PLANT.
#ifndef MCORECOMMANDLINE_H
#define MCORECOMMANDLINE_H

#include "MCOREstring.h"

#include <cstdint>
#include <vector>

class MCCommandLineArgument {
public:
    enum Kind : int {
        Switch = 0,     // prefix and name
        NameValue = 1,  // prefix, name, separator, value
        PlainText = 2,  // no prefix: the whole text is the name
        None = 3,       // an empty text, or a look-up that found nothing
    };

    MCCommandLineArgument();
    MCCommandLineArgument(const MCString& prmName, const MCString& prmValue, int prmKind);
    MCCommandLineArgument(const MCCommandLineArgument& prmOther);
    MCCommandLineArgument& operator=(const MCCommandLineArgument& prmOther);
    ~MCCommandLineArgument();

    int GetKind() const { return itsKind; }
    const MCString& GetName() const { return itsName; }
    const MCString& GetValue() const { return itsValue; }

private:
    int itsKind;
    MCString itsName;
    MCString itsValue;
};

class MCCommandLine {
public:
    // Parses at once; the vector is not copied and must live until then. Its
    // first entry is the program name. Without case sensitivity names are
    // compared in upper case.
    MCCommandLine(int prmArgCount, char** prmArgValues, char prmArgDelimiter, char prmValueDelimiter,
                  bool prmCaseSensitive);
    virtual ~MCCommandLine();
    MCCommandLine(const MCCommandLine&) = delete;
    MCCommandLine& operator=(const MCCommandLine&) = delete;

    void ParseCommandLine();
    MCCommandLineArgument ParseArgument(const MCString& prmText) const;

    // The first argument with that name; kind None when there is none.
    MCCommandLineArgument GetCommandLineArgument(const MCString& prmName) const;
    bool ArgPresent(const MCString& prmName) const;
    // The value through atoi (0 for a switch), or the default when absent.
    int GetArg(const MCString& prmName, int prmDefault) const;
    // The value ("" for a switch), or the default when absent.
    MCString GetArg(const MCString& prmName, const MCString& prmDefault) const;

    const MCString& GetAppName() const { return AppName; }
    const std::vector<MCString>& GetRawArguments() const { return itsRawArguments; }
    const std::vector<MCCommandLineArgument>& GetParsedArguments() const { return itsParsedArguments; }

private:
    bool NamesMatch(const MCString& prmLeft, const MCString& prmRight) const;

    int ArgCount;
    char** ArgValues;
    MCString AppName;
    char ArgDelimiter;
    char ValueDelimiter;
    bool itsCaseSensitive;
    std::vector<MCString> itsRawArguments;
    std::vector<MCCommandLineArgument> itsParsedArguments;
};

// Suspends the calling thread.
void MCSleep(std::uint32_t prmMilliseconds);

#endif
