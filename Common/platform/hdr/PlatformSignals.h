// Signals in place of the console-control handler and of the processor-fault
// exceptions.
#ifndef PLATFORMSIGNALS_H
#define PLATFORMSIGNALS_H

#include <cstdint>

// SIGINT, SIGTERM and SIGHUP write the line and an end of line to standard
// output, and the run goes on.
void PlatformInstallInterruptHandlers(const char* prmLineP);

// Exception codes of the processor faults, as the platform numbers them.
enum PlatformFaultCode : std::uint32_t {
    PlatformFaultAccessViolation = 0xC0000005u,
    PlatformFaultIllegalInstruction = 0xC000001Du,
    PlatformFaultArrayBoundsExceeded = 0xC000008Cu,
    PlatformFaultFloatDivideByZero = 0xC000008Eu,
    PlatformFaultFloatInexactResult = 0xC000008Fu,
    PlatformFaultFloatInvalidOperation = 0xC0000090u,
    PlatformFaultFloatOverflow = 0xC0000091u,
    PlatformFaultFloatUnderflow = 0xC0000093u,
    PlatformFaultIntegerDivideByZero = 0xC0000094u,
    PlatformFaultIntegerOverflow = 0xC0000095u,
    PlatformFaultPrivilegedInstruction = 0xC0000096u,
};

using PlatformFaultReporter = void (*)(int prmSignal, std::uint32_t prmCode);

// SIGSEGV, SIGFPE and SIGILL write a line to standard error, call the reporter
// with the signal and its fault code, and end the process with exit code
// 128 + signal: a fault is never returned into. The handler runs on an
// alternate stack on the installing thread, so a stack overflow is reported too.
void PlatformInstallFaultHandlers(PlatformFaultReporter prmReporterP);

#endif
