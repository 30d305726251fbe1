#include "MCOREdebug.h"

#include <gtest/gtest.h>

TEST(TraceFrame, UntracedThreadLeavesNoFrame)
{
    MCTraceFrame** savedPP = MCTraceSlotPP;
    MCTraceSlotPP = nullptr;
    {
        MCTRACE("Untraced::Call");
    }
    EXPECT_EQ(MCTraceSlotPP, nullptr);
    MCTraceSlotPP = savedPP;
}
