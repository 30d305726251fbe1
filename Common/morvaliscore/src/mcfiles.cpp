// File opening of the older C layer: retried while interrupted by a signal.
#include "MCOREclib.h"

#include <cerrno>
#include <string>

namespace {

constexpr std::size_t theLongestMode = 11;

} // namespace

bool mcopnfic(const char* prmPathP, const char* prmModeP, bool prmMustOpen, std::FILE** prmFilePP)
{
    // Only the first 11 characters of the mode are used.
    const std::string mode = std::string(prmModeP).substr(0, theLongestMode);
    do {
        // Cleared so that an EINTR left by an earlier call does not cause another try.
        errno = 0;
        *prmFilePP = std::fopen(prmPathP, mode.c_str());
    } while (*prmFilePP == nullptr && errno == EINTR);
    if (*prmFilePP == nullptr && prmMustOpen)
        mcerrfat("OPEN : %s %s", prmPathP, mode.c_str());
    return *prmFilePP != nullptr;
}

void mcclofic(std::FILE** prmFilePP)
{
    // The pointer is nulled after closing, so a second call does nothing.
    if (*prmFilePP == nullptr)
        return;
    std::fclose(*prmFilePP);
    *prmFilePP = nullptr;
}
