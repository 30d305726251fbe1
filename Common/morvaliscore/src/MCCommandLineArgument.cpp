/*
 * Holds one parsed argument as a kind, a name and a value. A default-constructed one has the kind
 * None, which the command line uses both for an empty argument and for a failed lookup.
 */
#include "MCORECommandLine.h"
#include "MCOREdebug.h"

MCCommandLineArgument::MCCommandLineArgument() : itsKind(None)
{
    MCTRACE("MCCommandLineArgument::MCCommandLineArgument");
}

// The kind is stored as given, without a check that it suits the name and value.
MCCommandLineArgument::MCCommandLineArgument(const MCString& prmName, const MCString& prmValue, int prmKind)
    : itsKind(prmKind), itsName(prmName), itsValue(prmValue)
{
    MCTRACE("MCCommandLineArgument::MCCommandLineArgument");
}

MCCommandLineArgument::MCCommandLineArgument(const MCCommandLineArgument& prmOther)
    : itsKind(prmOther.itsKind), itsName(prmOther.itsName), itsValue(prmOther.itsValue)
{
    MCTRACE("MCCommandLineArgument::MCCommandLineArgument");
}

MCCommandLineArgument& MCCommandLineArgument::operator=(const MCCommandLineArgument& prmOther)
{
    MCTRACE("MCCommandLineArgument::operator=");
    itsName = prmOther.itsName;
    itsValue = prmOther.itsValue;
    itsKind = prmOther.itsKind;
    return *this;
}

MCCommandLineArgument::~MCCommandLineArgument()
{
    MCTRACE("MCCommandLineArgument::~MCCommandLineArgument");
}
