/*
 * Checks that a critical section can be entered again by its owner, and becomes free only when
 * leaves match entries, the one made by MCInitCriticalSection with true included.
 */
#include "MCOREdebug.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Needs a second thread, since the owner's own try_lock would succeed by re-entry. The join makes
// reading taken safe.
bool IsFreeForAnotherThread(MCCriticalSection& prmSection)
{
    bool taken = false;
    std::thread([&] {
        taken = prmSection.try_lock();
        if (taken)
            prmSection.unlock();
    }).join();
    return taken;
}

} // namespace

TEST(CriticalSection, IsReEnteredByItsOwnerAndFreedByTheLastLeave)
{
    MCCriticalSection section;
    EXPECT_EQ(MCInitCriticalSection(&section, true), &section);
    EXPECT_FALSE(IsFreeForAnotherThread(section));
    MCEnterCriticalSection(&section);
    MCLeaveCriticalSection(&section);
    EXPECT_FALSE(IsFreeForAnotherThread(section));
    MCLeaveCriticalSection(&section);
    EXPECT_TRUE(IsFreeForAnotherThread(section));
    MCDeleteCriticalSection(&section);
}

TEST(CriticalSection, InitialisedWithoutEnteringIsFree)
{
    MCCriticalSection section;
    MCInitCriticalSection(&section, false);
    EXPECT_TRUE(IsFreeForAnotherThread(section));
    {
        const MCCriticalSectionGuard guard(section);
        EXPECT_FALSE(IsFreeForAnotherThread(section));
    }
    EXPECT_TRUE(IsFreeForAnotherThread(section));
}
