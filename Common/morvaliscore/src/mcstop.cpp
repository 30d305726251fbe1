// The stop handler of the older C layer. Inside the shared library a fatal
// error never ends the host process: it is reported and logged, and the call
// that met it fails with an MCException. Only a program that owns its process
// (the import tool) ends there, as the older layer always did.
#include "MCOREclib.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "MCOREfatal.h"

#include <cstdlib>
#include <string>

namespace {

MCErrorCallback theErrorCallback = nullptr;
bool theInStop = false;
int theStopDepth = 0;
bool theLeftBlocksReported = false;

// Counts one stop for as long as it runs, however it ends.
class StopScope {
public:
    StopScope()
    {
        theInStop = true;
        ++theStopDepth;
    }
    ~StopScope()
    {
        if (--theStopDepth == 0)
            theInStop = false;
    }
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;
};

// Ends a va_list however the call that uses it ends.
class ArgsEnd {
public:
    explicit ArgsEnd(va_list& prmArgs) : itsArgs(prmArgs) {}
    ~ArgsEnd() { va_end(itsArgs); }
    ArgsEnd(const ArgsEnd&) = delete;
    ArgsEnd& operator=(const ArgsEnd&) = delete;

private:
    va_list& itsArgs;
};

bool IsSet(const char* prmVariableP)
{
    return std::getenv(prmVariableP) != nullptr;
}

int CallErrorCallback(const char* prmFormatP, va_list prmArgs)
{
    va_list args;
    va_copy(args, prmArgs);
    const ArgsEnd argsEnd(args);
    return theErrorCallback(prmFormatP, nullptr, theStopDepth, args);
}

std::string FormatMessage(const char* prmFormatP, va_list prmArgs)
{
    va_list sizeArgs;
    va_copy(sizeArgs, prmArgs);
    const int length = std::vsnprintf(nullptr, 0, prmFormatP, sizeArgs);
    va_end(sizeArgs);
    if (length <= 0)
        return {};
    std::string message(static_cast<std::size_t>(length), '\0');
    va_list args;
    va_copy(args, prmArgs);
    std::vsnprintf(message.data(), message.size() + 1, prmFormatP, args);
    va_end(args);
    return message;
}

// An error that only stops on a development site: there the callback decides.
bool ShouldStop(const char* prmFormatP, va_list prmArgs)
{
    if (!IsSet("MGODEVSITE"))
        return false;
    const StopScope scope;
    return theErrorCallback == nullptr || CallErrorCallback(prmFormatP, prmArgs) != 0;
}

void WriteReport(bool prmHeader, const std::string& prmMessage)
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (!prmHeader) {
        std::fprintf(stderr, "\n%s", prmMessage.c_str());
        return;
    }
    std::fputs("\rSYS ERR : ", stderr);
    if (theStopDepth != 1)
        std::fprintf(stderr, "(%d) ", theStopDepth);
    std::fprintf(stderr, "%s\nSTACK = %s\n", prmMessage.c_str(), "NO STACK");
}

[[noreturn]] void EndProcess(bool prmDaemon)
{
    mcexit();
    if (!prmDaemon)
        std::getchar();
    std::exit(1);
}

// Reports the error; then the import tool ends, the library throws.
[[noreturn]] void FatalStop(bool prmHeader, const char* prmFormatP, va_list prmArgs)
{
    const StopScope scope;
    const bool daemon = IsSet("MDAEMON");
    const std::string message = FormatMessage(prmFormatP, prmArgs);
    if (!daemon)
        WriteReport(prmHeader, message);
    if (theErrorCallback != nullptr)
        CallErrorCallback(prmFormatP, prmArgs);
    if (MCFatalEndsProcess())
        EndProcess(daemon);
    MCLogError(__FILE__, __LINE__, message.c_str(), false);
    throw MCException(message.c_str());
}

} // namespace

void mcseterrcallback(MCErrorCallback prmCallback)
{
    theErrorCallback = prmCallback;
}

void mcstop(bool prmAsk, bool prmHeader, const char* prmFormatP, va_list prmArgs)
{
    if (prmAsk && !ShouldStop(prmFormatP, prmArgs))
        return;
    FatalStop(prmHeader, prmFormatP, prmArgs);
}

void mcerrdev(const char* prmFormatP, ...)
{
    va_list args;
    va_start(args, prmFormatP);
    const ArgsEnd argsEnd(args);
    mcstop(true, true, prmFormatP, args);
}

void mcerrfat(const char* prmFormatP, ...)
{
    va_list args;
    va_start(args, prmFormatP);
    const ArgsEnd argsEnd(args);
    FatalStop(true, prmFormatP, args);
}

void mcerrnoh(const char* prmFormatP, ...)
{
    va_list args;
    va_start(args, prmFormatP);
    const ArgsEnd argsEnd(args);
    FatalStop(false, prmFormatP, args);
}

void mcexit()
{
    const int leftBlocks = mcmemnbm();
    if (theLeftBlocksReported || leftBlocks <= 0 || theInStop || !IsSet("NBMLC"))
        return;
    theLeftBlocksReported = true;
    mcerrdev("NBMLC = %d", leftBlocks);
}
