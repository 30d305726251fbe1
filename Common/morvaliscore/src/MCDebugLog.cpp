#include "MCDebugLog.h"

#include "MCAssertReport.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "PlatformMessageBox.h"
#include "PlatformSignals.h"

namespace {

MCCriticalSection theErrorLogLock;

// Boxes reach the error log as entries; a box never fails for its log.
void LogMessageBox(const char* prmCaptionP, const char* prmTextP)
{
    try {
        MCLogError(nullptr, 0, (MCString(prmCaptionP) + ": " + prmTextP).CStr(), false);
    } catch (const MCException&) {
    }
}

// Runs in the fault handler, which ends the process after it: nothing may
// unwind out of it.
void ReportProcessorFault(int prmSignal, std::uint32_t prmCode)
{
    try {
        const MCString text = MCFormatString("Processor fault %s (signal %d): the process ends",
                                             MCSignalException::CodeName(static_cast<int>(prmCode)), prmSignal);
        MCLogError(nullptr, 0, text.CStr(), false);
    } catch (...) {
    }
}

} // namespace

MCDebugLog::MCDebugLog() : itsBuffer(*this), itsStream(&itsBuffer)
{
}

// Created by the first debug initialiser, so it outlives every initialiser.
std::unique_ptr<MCDebugLog>& MCDebugLog::InstanceP()
{
    static std::unique_ptr<MCDebugLog> theLogP;
    return theLogP;
}

void MCDebugLog::Create()
{
    InstanceP() = std::make_unique<MCDebugLog>();
    PlatformSetMessageBoxLogger(&LogMessageBox);
}

void MCDebugLog::Destroy()
{
    PlatformSetMessageBoxLogger(nullptr);
    InstanceP().reset();
}

MCDebugLog* MCDebugLog::Instance()
{
    return InstanceP().get();
}

// Processor faults are reported instead of being turned into exceptions, and
// the floating-point control word is left as the host set it.
void MCDebugLog::Init(const char* prmDirectoryP, const char* prmErrorFileP)
{
    itsInitialised = true;
    PlatformInstallFaultHandlers(&ReportProcessorFault);
    if (prmDirectoryP != nullptr)
        itsPath = prmDirectoryP;
    if (prmErrorFileP != nullptr)
        itsErrorFileName = prmErrorFileP;
    MCASSERT(itsPath.Length() != 0);
    MCASSERT(itsErrorFileName.Length() != 0);
}

void MCInitDebugLog(const char* prmDirectoryP, const char*, const char*, const char* prmErrorFileP)
{
    if (MCDebugLog* logP = MCDebugLog::Instance())
        logP->Init(prmDirectoryP, prmErrorFileP);
}

std::ostream& MCGetDebugLogStream()
{
    static std::ostream theNullStream(nullptr);
    MCDebugLog* logP = MCDebugLog::Instance();
    return logP != nullptr ? logP->Stream() : theNullStream;
}

const char* MCGetDebugLogDirectory()
{
    const MCDebugLog* logP = MCDebugLog::Instance();
    return logP != nullptr ? logP->Directory() : "";
}

const char* MCGetErrorLogFileName()
{
    const MCDebugLog* logP = MCDebugLog::Instance();
    return logP != nullptr ? logP->ErrorFileName() : "";
}

bool MCIsDebugLogInitialised()
{
    const MCDebugLog* logP = MCDebugLog::Instance();
    return logP != nullptr && logP->IsInitialised();
}

// A log file that cannot be opened has been reported by the switch; the entry
// still reaches the console and the debugger.
void MCLogError(const char* prmFileP, int prmLine, const char* prmTextP, bool prmDebugMark)
{
    const MCCriticalSectionGuard guard(theErrorLogLock);
    MCDebugLog* logP = MCDebugLog::Instance();
    if (logP == nullptr || !logP->IsInitialised())
        return;
    try {
        logP->Buffer().SwitchToErrorLog();
    } catch (const MCException&) {
    }
    logP->Stream().clear();
    MCWriteErrorEntry(logP->Stream(), prmFileP, prmLine, prmTextP, MCAssertReportNesting(), prmDebugMark);
}
