// The test build of the shared library waits between two status reads of an
// engine start for ORVANE_TEST_ENGINE_WAIT_MS milliseconds when that is set,
// so that a start whose job is never taken ends in a moment; the shipped
// library always waits a second.
#include "BREngine.h"

#include <cstdint>
#include <cstdlib>

namespace {
constexpr std::uint32_t SHIPPED_WAIT_MS = 1000;

std::uint32_t TestPollWait()
{
    const char* theValueP = std::getenv("ORVANE_TEST_ENGINE_WAIT_MS");
    return theValueP != nullptr && *theValueP != '\0' ? static_cast<std::uint32_t>(std::strtoul(theValueP, nullptr, 10))
                                                     : SHIPPED_WAIT_MS;
}

const bool theInstalled = (BREngine::SetPollWait(&TestPollWait), true);
} // namespace
