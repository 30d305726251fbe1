/*
 * Parks a second thread inside two traced frames, so that a test can dump its stack while it
 * stands still. The constructor returns once the frames are entered; the destructor releases the
 * thread and joins it. itsInFrames and itsReleased, both guarded by itsMutex, carry these two
 * signals.
 */
#include "TracedThread.h"

#include "MCOREdebug.h"
#include "PlatformThread.h"

#include <sstream>
#include <string>

// itsThread is the last member, so the mutex, condition and flags that Run uses exist before the
// thread starts.
TracedThread::TracedThread(const char* prmOuterNameP, const char* prmInnerNameP)
    : itsThread(&TracedThread::Run, this, prmOuterNameP, prmInnerNameP)
{
    std::unique_lock lock(itsMutex);
    itsChanged.wait(lock, [this] { return itsInFrames; });
}

TracedThread::~TracedThread()
{
    {
        const std::lock_guard lock(itsMutex);
        itsReleased = true;
    }
    itsChanged.notify_all();
    itsThread.join();
}

void TracedThread::Run(const char* prmOuterNameP, const char* prmInnerNameP)
{
    itsId = PlatformThreadId();
    MCTraceFrame** const stackPP = MCRegisterThreadStack(itsId, nullptr, nullptr);
    MCTraceSlotPP = stackPP;
    {
        MCTRACE(prmOuterNameP);
        MCTRACE(prmInnerNameP);
        WaitInFrames();
    }
    // Cleared after both frames are left and before the cell is unregistered, so the slot does not
    // keep pointing at it.
    MCTraceSlotPP = nullptr;
    MCUnregisterThreadStack(stackPP);
}

void TracedThread::WaitInFrames()
{
    std::unique_lock lock(itsMutex);
    itsInFrames = true;
    itsChanged.notify_all();
    itsChanged.wait(lock, [this] { return itsReleased; });
}

std::string ThreadStacksText()
{
    std::ostringstream stacks;
    MCDumpThreadStacks(stacks);
    return stacks.str();
}

std::string StackLineStart(std::uint32_t prmThreadId)
{
    return "Stack [TID #" + std::to_string(prmThreadId) + "] ";
}

std::string CallingThreadLine(const std::string& prmTrace)
{
    return "-> " + StackLineStart(PlatformThreadId()) + prmTrace + "\n";
}
