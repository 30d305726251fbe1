/*
 * Checks the text that ThreadStacksText builds from the registered threads: a line for each one
 * with its open frames from the innermost outwards, or NO STACK! when it has none. Frames come
 * from MCTRACE scopes, further lines from a TracedThread or from direct calls of
 * MCRegisterThreadStack with made-up ids. The tests share the registry and the calling thread's
 * MCTraceSlotPP, so a test that changes either has to put it back, or the exact texts expected by
 * later tests no longer match.
 */
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "PlatformThread.h"
#include "ThrownText.h"
#include "TracedThread.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

void TracedInner(std::string& prmDump)
{
    MCTRACE("ThreadStack::Inner");
    // The dump has to be taken here, while all three frames are open; each return takes one of
    // them off.
    prmDump = ThreadStacksText();
}

void TracedMiddle(std::string& prmDump)
{
    MCTRACE("ThreadStack::Middle");
    TracedInner(prmDump);
}

void TracedOuter(std::string& prmDump)
{
    MCTRACE("ThreadStack::Outer");
    TracedMiddle(prmDump);
}

} // namespace

TEST(ThreadStack, LoadingThreadBetweenTracedCallsHasNoStack)
{
    EXPECT_EQ(ThreadStacksText(), CallingThreadLine("NO STACK!"));
}

TEST(ThreadStack, PrintsTheInnermostFrameFirst)
{
    std::string dump;
    TracedOuter(dump);
    EXPECT_EQ(dump, CallingThreadLine("ThreadStack::Inner < ThreadStack::Middle < ThreadStack::Outer"));
    EXPECT_EQ(ThreadStacksText(), CallingThreadLine("NO STACK!"));
}

TEST(ThreadStack, DumpOnAnotherThreadHasNoArrow)
{
    MCTRACE("ThreadStack::Main");
    std::string dump;
    // The new thread is not registered, so the dump holds the main thread's line alone, without
    // the mark of a calling thread. The join makes the text complete before it is read.
    std::thread([&dump] { dump = ThreadStacksText(); }).join();
    EXPECT_EQ(dump, StackLineStart(PlatformThreadId()) + "ThreadStack::Main\n");
}

TEST(ThreadStack, EveryRegisteredThreadHasItsLineInRegistrationOrder)
{
    MCTRACE("ThreadStack::Main");
    const TracedThread worker("Worker::Run", "Worker::Step");
    EXPECT_EQ(ThreadStacksText(), CallingThreadLine("ThreadStack::Main") + StackLineStart(worker.Id()) +
                                      "Worker::Step < Worker::Run\n");
}

TEST(ThreadStack, UnregisteringKeepsTheOrderOfTheOthers)
{
    MCTraceFrame** const firstPP = MCRegisterThreadStack(11, nullptr, nullptr);
    MCTraceFrame** const secondPP = MCRegisterThreadStack(12, nullptr, nullptr);
    ASSERT_NE(firstPP, nullptr);
    ASSERT_NE(secondPP, nullptr);
    EXPECT_EQ(*firstPP, nullptr);
    MCUnregisterThreadStack(firstPP);
    EXPECT_EQ(ThreadStacksText(), CallingThreadLine("NO STACK!") + StackLineStart(12) + "NO STACK!\n");
    MCUnregisterThreadStack(secondPP);
    EXPECT_EQ(ThreadStacksText(), CallingThreadLine("NO STACK!"));
}

TEST(ThreadStack, EmptyRegistryHasNoStack)
{
    // The cell is kept so that the same one can be registered again below; MCTraceSlotPP goes on
    // pointing to it in the meantime.
    MCTraceFrame** const loadingPP = MCTraceSlotPP;
    MCUnregisterThreadStack(loadingPP);
    EXPECT_EQ(ThreadStacksText(), "Stack: NO STACK!\n");
    EXPECT_EQ(MCRegisterThreadStack(PlatformThreadId(), nullptr, loadingPP), loadingPP);
    EXPECT_EQ(ThreadStacksText(), CallingThreadLine("NO STACK!"));
}

TEST(ThreadStack, UnregisteringAnUnknownTopCellFails)
{
    MCTraceFrame* unknownTopP = nullptr;
    // The cell holds null, so the failure cannot come from the check for an empty trace, which the
    // next test provokes.
    EXPECT_EQ(ThrownText<MCException>([&] { MCUnregisterThreadStack(&unknownTopP); }),
              "Assertion failed: \"(\"Default assertion failed\", 0)\"");
}

TEST(ThreadStack, AThreadLeavesTheRegistryOnlyWithAnEmptyTrace)
{
    MCTraceFrame** const stackPP = MCRegisterThreadStack(21, nullptr, nullptr);
    MCTraceFrame** const savedSlotPP = MCTraceSlotPP;
    // Points the slot at the new cell just long enough for the frame below to be pushed there. The
    // frame ends after the slot has been switched back, and the last unregistering succeeds only
    // if it was taken off its own cell all the same.
    MCTraceSlotPP = stackPP;
    {
        MCTRACE("ThreadStack::Busy");
        MCTraceSlotPP = savedSlotPP;
        EXPECT_EQ(ThrownText<MCException>([&] { MCUnregisterThreadStack(stackPP); }),
                  "Assertion failed: \"*prmStackPP == 0\"");
        EXPECT_EQ(ThreadStacksText(), CallingThreadLine("NO STACK!") + StackLineStart(21) + "ThreadStack::Busy\n");
    }
    MCUnregisterThreadStack(stackPP);
    EXPECT_EQ(ThreadStacksText(), CallingThreadLine("NO STACK!"));
}

TEST(ThreadStack, OnlyTheLastInitializerBringsTheSupportDown)
{
    MCTraceFrame** const slotPP = MCTraceSlotPP;
    const bool initialised = MCIsDebugLogInitialised();
    {
        const MCDebugInitializer another;
    }
    EXPECT_EQ(MCTraceSlotPP, slotPP);
    EXPECT_EQ(MCIsDebugLogInitialised(), initialised);
    EXPECT_EQ(ThreadStacksText(), CallingThreadLine("NO STACK!"));
}
