// A second traced thread: it registers a top cell of its own, enters two
// traced frames (outer, then inner) and stays in them until the object is
// destroyed; then it leaves them and unregisters.
#ifndef TRACEDTHREAD_H
#define TRACEDTHREAD_H

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class TracedThread {
public:
    TracedThread(const char* prmOuterNameP, const char* prmInnerNameP);
    ~TracedThread();
    TracedThread(const TracedThread&) = delete;
    TracedThread& operator=(const TracedThread&) = delete;

    std::uint32_t Id() const { return itsId; }

private:
    void Run(const char* prmOuterNameP, const char* prmInnerNameP);
    void WaitInFrames();

    std::mutex itsMutex;
    std::condition_variable itsChanged;
    bool itsInFrames = false;
    bool itsReleased = false;
    std::uint32_t itsId = 0;
    std::thread itsThread;
};

// What MCDumpThreadStacks writes, as a text.
std::string ThreadStacksText();
// The start of a dump line: "Stack [TID #<id>] ".
std::string StackLineStart(std::uint32_t prmThreadId);
// The dump line of the calling thread with the trace given.
std::string CallingThreadLine(const std::string& prmTrace);

#endif
