/*
 * Passes debug text to one replaceable hook, and finds a debugger by reading the process's own
 * status under /proc.
 */
#include "PlatformDebug.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Built on first use, so that static initializers elsewhere can already write output.
PlatformDebugOutputHook& TheHook()
{
    static PlatformDebugOutputHook theHook;
    return theHook;
}

} // namespace

void PlatformDebugOutput(const char* prmTextP)
{
    const char* textP = prmTextP != nullptr ? prmTextP : "";
    if (TheHook())
        TheHook()(textP);
    else
        std::fputs(textP, stderr);
}

void PlatformSetDebugOutputHook(PlatformDebugOutputHook prmHook)
{
    TheHook() = std::move(prmHook);
}

bool PlatformIsDebuggerAttached()
{
    // Linux gives the tracer's process id on this line, 0 when there is none.
    static constexpr const char theTracerKey[] = "TracerPid:";
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(theTracerKey, 0) == 0)
            return std::stol(line.substr(sizeof theTracerKey - 1)) != 0;
    }
    return false;
}

void PlatformDebugBreak()
{
    // Untraced, SIGTRAP would by default end the process.
    if (PlatformIsDebuggerAttached())
        std::raise(SIGTRAP);
}
