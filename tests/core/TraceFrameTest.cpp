/*
 * Checks how trace frames put themselves on the cell that MCTraceSlotPP points to and take
 * themselves off again. A frame saves the top it finds, so that leaving its scope, by a return or
 * an exception, makes the caller the top once more. The tests compare the cell itself or the text
 * of ThreadStacksText; the last one breaks the order by hand and looks for the report in the error
 * log.
 */
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "PlatformThread.h"
#include "TestLogFiles.h"
#include "TracedThread.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

void ThrowingInner()
{
    MCTRACE("TraceFrame::ThrowingInner");
    throw std::runtime_error("passes three frames");
}

void ThrowingMiddle()
{
    MCTRACE("TraceFrame::ThrowingMiddle");
    ThrowingInner();
}

void ThrowingOuter()
{
    MCTRACE("TraceFrame::ThrowingOuter");
    ThrowingMiddle();
}

int TracedSquare(int prmValue)
{
    MCTRACE("TraceFrame::TracedSquare");
    return prmValue * prmValue;
}

} // namespace

TEST(TraceFrame, UntracedThreadLeavesNoFrame)
{
    MCTraceFrame** savedPP = MCTraceSlotPP;
    // A null slot stands for a thread without a trace. The frame must cope with it both when it is
    // made and when it ends, so the slot is restored only after the inner block.
    MCTraceSlotPP = nullptr;
    {
        MCTRACE("Untraced::Call");
    }
    EXPECT_EQ(MCTraceSlotPP, nullptr);
    MCTraceSlotPP = savedPP;
}

TEST(TraceFrame, FramesLinkToTheirCaller)
{
    MCTRACE("TraceFrame::Caller");
    const MCTraceFrame* callerP = *MCTraceSlotPP;
    {
        const MCTraceFrame callee("TraceFrame::Callee");
        EXPECT_EQ(*MCTraceSlotPP, &callee);
        EXPECT_EQ(callee.Saved(), callerP);
        EXPECT_STREQ(callee.Name(), "TraceFrame::Callee");
    }
    EXPECT_EQ(*MCTraceSlotPP, callerP);
}

TEST(TraceFrame, AnExceptionPopsEveryFrameItPasses)
{
    MCTRACE("TraceFrame::Catcher");
    EXPECT_THROW(ThrowingOuter(), std::runtime_error);
    EXPECT_EQ(ThreadStacksText(), CallingThreadLine("TraceFrame::Catcher"));
}

TEST(TraceFrame, OtherThreadsLeaveTheLoadingThreadsTraceAlone)
{
    MCTRACE("TraceFrame::Main");
    const MCTraceFrame* topP = *MCTraceSlotPP;
    int square = 0;
    std::thread([&square] { square = TracedSquare(7); }).join();
    EXPECT_EQ(square, 49);
    EXPECT_EQ(*MCTraceSlotPP, topP);
    EXPECT_EQ(ThreadStacksText(), CallingThreadLine("TraceFrame::Main"));
}

// The frame below the top is left first: the failure is logged, nothing is
// thrown out of the destructor, and the top becomes the frame's caller.
TEST(TraceFrame, AFrameLeftOutOfOrderIsReported)
{
    InitTestDebugLog();
    // Made before the frame is misplaced, so that the report counts as new text.
    const FileTail errorLog(TestErrorLogPath());
    MCTRACE("TraceFrame::Outer");
    MCTraceFrame* const outerP = *MCTraceSlotPP;
    // The optional allows the frame to be ended at a chosen moment instead of at the end of the
    // scope.
    std::optional<MCTraceFrame> misplaced;
    misplaced.emplace("TraceFrame::Misplaced");
    *MCTraceSlotPP = outerP;
    // The destructor finds outerP on top instead of its own frame. As its saved caller is outerP
    // too, the top is right afterwards and the outer frame can end in the normal way.
    misplaced.reset();
    EXPECT_EQ(*MCTraceSlotPP, outerP);
    const std::string entry = errorLog.NewText();
    EXPECT_NE(entry.find("ERROR: Assertion failed: \"*lastPP == this\" (File: "), std::string::npos) << entry;
    EXPECT_NE(entry.find("MCTraceFrame.cpp: "), std::string::npos) << entry;
    EXPECT_NE(entry.find(CallingThreadLine("TraceFrame::Outer")), std::string::npos) << entry;
}
