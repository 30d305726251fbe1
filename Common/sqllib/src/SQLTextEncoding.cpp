/*
 * Finds where a zero-terminated text stops being well-formed UTF-8 by stepping over it one
 * character at a time, with the lead byte giving the length and the range allowed for the second
 * byte.
 */
#include "SQLTextEncoding.h"

namespace {

bool IsContinuation(unsigned char prmByte) { return (prmByte & 0xC0) == 0x80; }

// The length of the well-formed character at the text, 0 when there is none;
// the ranges of the second byte rule out overlong forms and surrogates.
std::size_t CharacterLength(const unsigned char* prmTextP)
{
    const unsigned char theLead = prmTextP[0];
    if (theLead < 0x80)
        return 1;
    unsigned char theLow = 0x80;
    unsigned char theHigh = 0xBF;
    std::size_t theLength = 0;
    // C0 and C1 could only begin overlong forms, so they fall through to the refusal.
    if (theLead >= 0xC2 && theLead <= 0xDF) {
        theLength = 2;
    } else if (theLead >= 0xE0 && theLead <= 0xEF) {
        theLength = 3;
        theLow = theLead == 0xE0 ? 0xA0 : 0x80;
        theHigh = theLead == 0xED ? 0x9F : 0xBF;
    } else if (theLead >= 0xF0 && theLead <= 0xF4) {
        theLength = 4;
        theLow = theLead == 0xF0 ? 0x90 : 0x80;
        // A second byte above 8F would pass 10FFFF, the last code point.
        theHigh = theLead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The terminating zero is outside every range, so a character cut off by the end of the text
    // fails here or in the loop before anything beyond it is read.
    if (prmTextP[1] < theLow || prmTextP[1] > theHigh)
        return 0;
    for (std::size_t theIndex = 2; theIndex < theLength; ++theIndex) {
        if (!IsContinuation(prmTextP[theIndex]))
            return 0;
    }
    return theLength;
}

} // namespace

// The offset is that of the malformed character's first byte: 41 E2 28 gives 1, not 2.
std::optional<std::size_t> FirstByteNotUTF8(const char* prmTextP)
{
    const auto* theTextP = reinterpret_cast<const unsigned char*>(prmTextP);
    std::size_t theOffset = 0;
    while (theTextP[theOffset] != 0) {
        const std::size_t theLength = CharacterLength(theTextP + theOffset);
        if (theLength == 0)
            return theOffset;
        theOffset += theLength;
    }
    return std::nullopt;
}
