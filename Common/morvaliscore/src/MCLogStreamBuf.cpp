#include "MCLogStreamBuf.h"

#include "MCDebugLog.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "MCOREfatal.h"

#include <cstdlib>
#include <iostream>

namespace {

MCCriticalSection theLogSwitchLock;

constexpr std::size_t theDebuggerLineSize = 256;

const char* TextOrEmpty(const char* prmTextP)
{
    return prmTextP != nullptr ? prmTextP : "";
}

// Holds a flag of the buffer set, under the log-switch lock, for the life of the object.
class LockedFlagScope {
public:
    explicit LockedFlagScope(bool& prmFlag) : itsFlag(prmFlag) { Set(true); }
    ~LockedFlagScope() { Set(false); }
    LockedFlagScope(const LockedFlagScope&) = delete;
    LockedFlagScope& operator=(const LockedFlagScope&) = delete;

private:
    void Set(bool prmValue)
    {
        const MCCriticalSectionGuard guard(theLogSwitchLock);
        itsFlag = prmValue;
    }

    bool& itsFlag;
};

} // namespace

MCLogStreamBuf::MCLogStreamBuf(const MCDebugLog& prmLog)
    : itsLog(prmLog), itsFileStream(&itsFileBuf), itsDebuggerBuf(theDebuggerLineSize),
      itsDebuggerStream(&itsDebuggerBuf)
{
    if (const char* lettersP = std::getenv("MCOUTPUT"))
        AddRequestedDestinations(lettersP);
}

// The library must start whatever MCOUTPUT holds: a letter that is reported
// and thrown is left out.
void MCLogStreamBuf::AddRequestedDestinations(const char* prmLettersP)
{
    for (const char* letterP = prmLettersP; *letterP != '\0'; ++letterP) {
        switch (*letterP) {
        case 'L':
        case 'l':
            itsDestinations |= MCLogToFile;
            break;
        case 'C':
        case 'c':
            itsDestinations |= MCLogToConsole;
            break;
        case 'D':
        case 'd':
            itsDestinations |= MCLogToDebugger;
            break;
        default:
            try {
                MCASSERTTEXT("(\"Invalid value\", 0)");
            } catch (const MCException&) {
            }
        }
    }
}

bool MCLogStreamBuf::IsSwitchNeeded(int prmDestinations) const
{
    if (itsReportingFailure || !itsLog.IsInitialised())
        return false;
    if (prmDestinations == itsDestinations && itsFileBuf.IsOpen())
        return false;
    return prmDestinations != -1 || itsEnabled;
}

// The failure is reported after the log-switch lock is left: the box writes
// to the error log, whose locks come before this one.
void MCLogStreamBuf::SetOutput(int prmDestinations, std::ios_base::openmode prmMode, const char* prmNameP)
{
    MCString failedPath;
    {
        const MCCriticalSectionGuard guard(theLogSwitchLock);
        if (!IsSwitchNeeded(prmDestinations))
            return;
        if (itsFileBuf.IsOpen()) {
            if (prmDestinations != 0)
                itsFileStream << "GOING TO " << itsLog.Directory() << "/" << TextOrEmpty(prmNameP) << std::endl;
            itsFileBuf.Close();
        }
        if (prmDestinations != -1)
            itsDestinations = prmDestinations;
        if ((itsDestinations & MCLogToFile) != 0)
            failedPath = OpenLogFile(prmMode, prmNameP);
        itsEnabled = itsDestinations != 0;
    }
    if (failedPath.Length() != 0)
        ReportUnopenedFile(failedPath);
}

// A file that cannot be opened leaves the other destinations in use.
MCString MCLogStreamBuf::OpenLogFile(std::ios_base::openmode prmMode, const char* prmNameP)
{
    MCASSERT(prmNameP != 0);
    const MCString path = MCString(itsLog.Directory()) + "/" + TextOrEmpty(prmNameP);
    itsOpenFailed = !itsFileBuf.Open(path.CStr(), (prmMode & std::ios_base::app) != 0);
    if (!itsOpenFailed)
        return MCString();
    itsDestinations &= ~MCLogToFile;
    return path;
}

void MCLogStreamBuf::ReportUnopenedFile(const MCString& prmPath)
{
    const LockedFlagScope reporting(itsReportingFailure);
    MCFatalError("Error", ("The file: " + prmPath + " cannot be opened!").CStr());
}

void MCLogStreamBuf::SwitchToErrorLog()
{
    static const bool theDaemon = std::getenv("MDAEMON") != nullptr;
    const int destinations = theDaemon ? MCLogToFile | MCLogToDebugger : MCLogToFile | MCLogToConsole | MCLogToDebugger;
    SetOutput(destinations, std::ios_base::app, itsLog.ErrorFileName());
}

// There is no put area, so every character arrives here.
MCLogStreamBuf::int_type MCLogStreamBuf::overflow(int_type prmCh)
{
    if (traits_type::eq_int_type(prmCh, traits_type::eof()))
        return traits_type::not_eof(prmCh);
    if (!itsFileBuf.IsOpen() && !itsOpenFailed) {
        try {
            SwitchToErrorLog();
        } catch (const MCException&) {
            // Reported by the switch; the character still reaches the other destinations.
        }
    }
    if (!itsEnabled)
        return prmCh;
    const char ch = traits_type::to_char_type(prmCh);
    if ((itsDestinations & MCLogToFile) != 0)
        PutChar(itsFileStream, ch);
    if ((itsDestinations & MCLogToConsole) != 0)
        PutChar(std::cout, ch);
    if ((itsDestinations & MCLogToDebugger) != 0)
        PutChar(itsDebuggerStream, ch);
    return prmCh;
}

void MCLogStreamBuf::PutChar(std::ostream& prmStream, char prmCh)
{
    if (prmCh == '\n')
        prmStream << std::endl;
    else
        prmStream.put(prmCh).flush();
}
