/*
 * Installs two sets of signal handlers that share only the plain write helpers. The interrupt
 * handler prints a line prepared beforehand and returns. The fault handler names the signal,
 * translates its code for the reporter and ends the process. What the handlers read lies in static
 * storage and is filled in before sigaction makes them reachable.
 */
#include "PlatformSignals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

constexpr std::size_t theInterruptLineSize = 256;
char theInterruptLine[theInterruptLineSize];
std::size_t theInterruptLineLength = 0;

PlatformFaultReporter theFaultReporterP = nullptr;
volatile std::sig_atomic_t theFaultInProgress = 0;
// A report that hangs (a lock held by the faulting code) is ended by SIGALRM.
constexpr unsigned theFaultReportSeconds = 10;

constexpr std::size_t theAlternateStackSize = 256 * 1024;
alignas(16) char theAlternateStack[theAlternateStackSize];
bool theAlternateStackInstalled = false;

// Uses write alone, which may be called in a signal handler, unlike stdio. It gives up on an
// error, as there is nowhere to report one.
void WriteAll(int prmFd, const char* prmTextP, std::size_t prmLength)
{
    while (prmLength > 0) {
        const ssize_t written = write(prmFd, prmTextP, prmLength);
        if (written <= 0)
            return;
        prmTextP += written;
        prmLength -= static_cast<std::size_t>(written);
    }
}

void WriteText(int prmFd, const char* prmTextP)
{
    WriteAll(prmFd, prmTextP, std::strlen(prmTextP));
}

void OnInterrupt(int)
{
    // The interrupted code may be about to read errno, which write can change.
    const int savedErrno = errno;
    WriteAll(STDOUT_FILENO, theInterruptLine, theInterruptLineLength);
    errno = savedErrno;
}

std::uint32_t FloatingPointFaultCode(int prmSiCode)
{
    switch (prmSiCode) {
    case FPE_INTDIV:
        return PlatformFaultIntegerDivideByZero;
    case FPE_INTOVF:
        return PlatformFaultIntegerOverflow;
    case FPE_FLTDIV:
        return PlatformFaultFloatDivideByZero;
    case FPE_FLTOVF:
        return PlatformFaultFloatOverflow;
    case FPE_FLTUND:
        return PlatformFaultFloatUnderflow;
    case FPE_FLTRES:
        return PlatformFaultFloatInexactResult;
    case FPE_FLTSUB:
        return PlatformFaultArrayBoundsExceeded;
    default:
        return PlatformFaultFloatInvalidOperation;
    }
}

// SIGFPE and SIGILL are told apart by si_code; SIGSEGV takes the default.
std::uint32_t FaultCode(int prmSignal, int prmSiCode)
{
    switch (prmSignal) {
    case SIGFPE:
        return FloatingPointFaultCode(prmSiCode);
    case SIGILL:
        return prmSiCode == ILL_PRVOPC || prmSiCode == ILL_PRVREG ? PlatformFaultPrivilegedInstruction
                                                                  : PlatformFaultIllegalInstruction;
    default:
        return PlatformFaultAccessViolation;
    }
}

const char* SignalName(int prmSignal)
{
    switch (prmSignal) {
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "SIGSEGV";
    }
}

void OnFault(int prmSignal, siginfo_t* prmInfoP, void*)
{
    // A fault inside the reporter comes back here and ends the process at once, instead of
    // reporting without end.
    if (theFaultInProgress != 0)
        _exit(128 + prmSignal);
    theFaultInProgress = 1;
    WriteText(STDERR_FILENO, "Processor fault ");
    WriteText(STDERR_FILENO, SignalName(prmSignal));
    WriteText(STDERR_FILENO, ": the process ends.\n");
    // Set before the reporter runs, since the default action of SIGALRM ends the process.
    alarm(theFaultReportSeconds);
    if (theFaultReporterP != nullptr)
        theFaultReporterP(prmSignal, FaultCode(prmSignal, prmInfoP->si_code));
    // _exit runs no exit handlers or static destructors, which could touch the state that faulted.
    _exit(128 + prmSignal);
}

void InstallAlternateStack()
{
    if (theAlternateStackInstalled)
        return;
    stack_t stack{};
    stack.ss_sp = theAlternateStack;
    stack.ss_size = theAlternateStackSize;
    // The flag is set only on success, so a failed attempt is repeated at the next install.
    theAlternateStackInstalled = sigaltstack(&stack, nullptr) == 0;
}

} // namespace

void PlatformInstallInterruptHandlers(const char* prmLineP)
{
    const char* lineP = prmLineP != nullptr ? prmLineP : "";
    // Keeps one byte for the end of line: a text of 300 bytes is cut to 255 and written as 256. No
    // terminator is stored, as the length goes with the text.
    theInterruptLineLength = std::min(std::strlen(lineP), theInterruptLineSize - 1);
    std::memcpy(theInterruptLine, lineP, theInterruptLineLength);
    theInterruptLine[theInterruptLineLength++] = '\n';

    struct sigaction action{};
    action.sa_handler = OnInterrupt;
    // Restarts many system calls that the signal interrupts, instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void PlatformInstallFaultHandlers(PlatformFaultReporter prmReporterP)
{
    theFaultReporterP = prmReporterP;
    InstallAlternateStack();

    struct sigaction action{};
    action.sa_sigaction = OnFault;
    // SA_NODEFER leaves the signal unblocked while OnFault runs, so that a second fault reaches
    // its check; SA_ONSTACK selects the alternate stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGFPE, SIGILL})
        sigaction(signal, &action, nullptr);
}
