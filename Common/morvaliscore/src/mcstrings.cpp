// Character-aware string helpers and the wildcard matcher of the older C layer.
#include "MCOREclib.h"
#include "MCOREstring.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

std::size_t mcchrlen(const char* prmTextP)
{
    // A byte below 0x80 where a character starts is a character of its own in
    // every multibyte encoding a locale can have: most text is plain ASCII.
    if (static_cast<unsigned char>(*prmTextP) < 0x80 || MB_CUR_MAX == 1)
        return 1;
    std::mbstate_t state{};
    const std::size_t length = std::mbrlen(prmTextP, MB_CUR_MAX, &state);
    // An invalid or cut sequence steps one byte, so that a walk always ends.
    if (length == 0 || length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2))
        return 1;
    return length;
}

const char* mcstrnxt(const char* prmTextP)
{
    return prmTextP + mcchrlen(prmTextP);
}

const char* mcstrstr(const char* prmTextP, const char* prmPatternP)
{
    if (MB_CUR_MAX == 1)
        return std::strstr(prmTextP, prmPatternP);
    const std::size_t patternLength = std::strlen(prmPatternP);
    for (const char* p = prmTextP; *p != '\0'; p = mcstrnxt(p)) {
        if (std::strncmp(p, prmPatternP, patternLength) == 0)
            return p;
    }
    return patternLength == 0 ? prmTextP + std::strlen(prmTextP) : nullptr;
}

const char* mcstrchr(const char* prmTextP, char prmCh)
{
    for (const char* p = prmTextP; *p != '\0'; p = mcstrnxt(p)) {
        if (*p == prmCh && mcchrlen(p) == 1)
            return p;
    }
    return nullptr;
}

char* mcstrdup(const char* prmTextP)
{
    if (prmTextP == nullptr)
        return nullptr;
    const std::size_t size = std::strlen(prmTextP) + 1;
    char* copyP = static_cast<char*>(mcmemmlc(nullptr, size));
    std::memcpy(copyP, prmTextP, size);
    return copyP;
}

char* mcstrcac(char* prmTextP, char prmCh, int prmMode)
{
    if (prmMode == 0 || prmMode == 2) {
        std::size_t leading = 0;
        while (prmTextP[leading] == prmCh && prmTextP[leading] != '\0')
            ++leading;
        std::memmove(prmTextP, prmTextP + leading, std::strlen(prmTextP + leading) + 1);
        if (leading > 0 && *prmTextP == '\0')
            return prmTextP;
    }
    if (prmMode == 1 || prmMode == 2) {
        std::size_t length = std::strlen(prmTextP);
        while (length > 0 && prmTextP[length - 1] == prmCh)
            --length;
        prmTextP[length] = '\0';
    }
    return prmTextP;
}

char* mcstrctb(char* prmTextP)
{
    return mcstrcac(prmTextP, ' ', 1);
}

char* mcstrcab(char* prmTextP)
{
    return mcstrcac(prmTextP, ' ', 2);
}

char* mcrmvbl(char* prmTextP)
{
    char* outP = prmTextP;
    for (const char* inP = prmTextP; *inP != '\0'; ++inP) {
        if (*inP != ' ')
            *outP++ = *inP;
    }
    *outP = '\0';
    return prmTextP;
}

namespace {

// "[c1-c2]" with single-byte bounds; prmClassPP is left behind the "]".
bool MatchRange(const char* prmTextP, const char** prmClassPP)
{
    const char* classP = *prmClassPP;
    if (classP[1] == '\0' || classP[2] != '-' || classP[3] == '\0' || classP[4] != ']')
        return false;
    if (mcchrlen(classP + 1) != 1 || mcchrlen(classP + 3) != 1 || mcchrlen(prmTextP) != 1)
        return false;
    *prmClassPP = classP + 5;
    const auto ch = static_cast<unsigned char>(*prmTextP);
    return ch >= static_cast<unsigned char>(classP[1]) && ch <= static_cast<unsigned char>(classP[3]);
}

bool SameCharacter(const char* prmTextP, const char* prmPatternP)
{
    const std::size_t length = mcchrlen(prmTextP);
    return mcchrlen(prmPatternP) == length && std::memcmp(prmTextP, prmPatternP, length) == 0;
}

// Whether the pattern element at *prmPatternPP (not a star) matches the text
// character; on a match *prmPatternPP is left behind the element.
bool MatchElement(const char* prmTextP, const char** prmPatternPP)
{
    const char* patternP = *prmPatternPP;
    switch (*patternP) {
    case '\0':
    case ']':
        return false;
    case '[':
        return MatchRange(prmTextP, prmPatternPP);
    case '?':
        ++*prmPatternPP;
        return true;
    default:
        if (!SameCharacter(prmTextP, patternP))
            return false;
        *prmPatternPP = mcstrnxt(patternP);
        return true;
    }
}

// Every element other than a star matches exactly one character, so only the
// last star seen needs another try: on a mismatch it takes one more character
// and the pattern after it starts again. Earlier stars could only take less of
// the text, which a later star can equally take. The work is bounded by the
// product of the two lengths.
bool MatchPattern(const char* prmTextP, const char* prmPatternP)
{
    const char* afterStarP = nullptr;
    const char* starTextP = nullptr;
    while (*prmTextP != '\0') {
        if (*prmPatternP == '*') {
            while (*prmPatternP == '*')
                ++prmPatternP;
            if (*prmPatternP == '\0')
                return true;
            afterStarP = prmPatternP;
            starTextP = prmTextP;
        } else if (MatchElement(prmTextP, &prmPatternP)) {
            prmTextP = mcstrnxt(prmTextP);
        } else if (afterStarP != nullptr) {
            starTextP = mcstrnxt(starTextP);
            prmTextP = starTextP;
            prmPatternP = afterStarP;
        } else {
            return false;
        }
    }
    while (*prmPatternP == '*')
        ++prmPatternP;
    return *prmPatternP == '\0';
}

} // namespace

bool mcstrptn(const char* prmTextP, const char* prmPatternP, bool prmIgnoreCase)
{
    if (prmTextP == nullptr || prmPatternP == nullptr)
        return false;
    if (!prmIgnoreCase)
        return MatchPattern(prmTextP, prmPatternP);
    char* textP = mcstrdup(prmTextP);
    char* patternP = mcstrdup(prmPatternP);
    const bool matched = MatchPattern(MCStrUpper(textP), MCStrUpper(patternP));
    mcmemfre(patternP);
    mcmemfre(textP);
    return matched;
}
