// Call trace, debug support start-up, assertions and the error log.
#ifndef MCOREDEBUG_H
#define MCOREDEBUG_H

#include <cstdint>
#include <mutex>
#include <ostream>

// One frame of the per-thread call trace; a local of the traced function.
class MCTraceFrame {
public:
    explicit MCTraceFrame(const char* prmNameP) noexcept;
    ~MCTraceFrame();
    MCTraceFrame(const MCTraceFrame&) = delete;
    MCTraceFrame& operator=(const MCTraceFrame&) = delete;

    const char* Name() const { return itsNameP; }
    const MCTraceFrame* Saved() const { return itsSavedP; }

private:
    const char* itsNameP;
    MCTraceFrame* itsSavedP = nullptr;
    MCTraceFrame** itsLastPP;
};

// The trace slot: the address of this thread's top cell, null on untraced threads.
extern thread_local MCTraceFrame** MCTraceSlotPP;

inline MCTraceFrame::MCTraceFrame(const char* prmNameP) noexcept : itsNameP(prmNameP), itsLastPP(MCTraceSlotPP)
{
    if (itsLastPP != nullptr) {
        itsSavedP = *itsLastPP;
        *itsLastPP = this;
    }
}

#define MCTRACE_CONCAT2(a, b) a##b
#define MCTRACE_CONCAT(a, b) MCTRACE_CONCAT2(a, b)
#define MCTRACE(name) const MCTraceFrame MCTRACE_CONCAT(theMCTraceFrame, __LINE__)(name)

// Brings the debug support up with the first instance and down with the last.
class MCDebugInitializer {
public:
    MCDebugInitializer();
    ~MCDebugInitializer();
    MCDebugInitializer(const MCDebugInitializer&) = delete;
    MCDebugInitializer& operator=(const MCDebugInitializer&) = delete;
};

static MCDebugInitializer theMCDebugInitializer;

MCTraceFrame** MCRegisterThreadStack(std::uint32_t prmThreadId, void* prmThreadRecordP, MCTraceFrame** prmStackPP);
void MCUnregisterThreadStack(MCTraceFrame** prmStackPP);
void MCDumpThreadStacks(std::ostream& prmStream);

// The core library's locks: re-entrant for the thread that holds them.
using MCCriticalSection = std::recursive_mutex;
MCCriticalSection* MCInitCriticalSection(MCCriticalSection* prmSectionP, bool prmEnterNow);
void MCDeleteCriticalSection(MCCriticalSection* prmSectionP);
void MCEnterCriticalSection(MCCriticalSection* prmSectionP);
void MCLeaveCriticalSection(MCCriticalSection* prmSectionP);
using MCCriticalSectionGuard = std::lock_guard<MCCriticalSection>;

// Assertions.
void MCAssertFailed(const char* prmExpressionP, const char* prmFileP, int prmLine);
bool MCReportAssertion(const char* prmFileP, int prmLine, const char* prmTextP, bool prmFatal);
bool MCIsAssertIgnored(const char* prmFileP, int prmLine);

#define MCASSERT(expr)                                   \
    do {                                                 \
        if (!(expr))                                     \
            MCAssertFailed(#expr, __FILE__, __LINE__);   \
    } while (false)
#define MCDEFAULTASSERT() MCAssertFailed("(\"Default assertion failed\", 0)", __FILE__, __LINE__)
#define MCASSERTTEXT(text) MCAssertFailed(text, __FILE__, __LINE__)

// Debug log and error entries. Only the directory and the error file name of
// the initialisation are used; the error log is appended to, never truncated.
void MCInitDebugLog(const char* prmDirectoryP, const char* prmDebugFileP, const char* prmMonitorFileP,
                    const char* prmErrorFileP);
std::ostream& MCGetDebugLogStream();
const char* MCGetDebugLogDirectory();
const char* MCGetErrorLogFileName();
bool MCIsDebugLogInitialised();
void MCLogError(const char* prmFileP, int prmLine, const char* prmTextP, bool prmDebugMark);
void MCWriteErrorEntry(std::ostream& prmStream, const char* prmFileP, int prmLine, const char* prmTextP,
                       int prmNesting, bool prmDebugMark);

#endif
