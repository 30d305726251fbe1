// The debugger's channel: output goes to standard error, and a break stops
// only when a debugger is attached. Tests can capture the output.
#ifndef PLATFORMDEBUG_H
#define PLATFORMDEBUG_H

#include <functional>

using PlatformDebugOutputHook = std::function<void(const char* prmTextP)>;

void PlatformDebugOutput(const char* prmTextP);
// A hook receives the output instead of standard error; an empty hook restores it.
void PlatformSetDebugOutputHook(PlatformDebugOutputHook prmHook);

bool PlatformIsDebuggerAttached();
void PlatformDebugBreak();

#endif
