// Durations written as text: numbers, each followed by a unit word of the
// message texts ("1HOUR30MINUTES" once blanks are gone and case is upper).
#include "BRExportGuard.h"
#include "MCOREclib.h"
#include "MessageLib.h"
#include "orvane.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace {
struct UnitWord {
    MCString itsWord;
    double itsSeconds;
};

// In the order they are tried: seconds, minutes, hours, weeks, days.
std::vector<UnitWord> UnitWords()
{
    static constexpr struct {
        int itsMessage;
        double itsSeconds;
    } theUnits[] = {{615006, 1.0}, {615007, 60.0}, {615008, 3600.0}, {615009, 604800.0}, {615010, 86400.0}};
    std::vector<UnitWord> theWords;
    for (const auto& theUnit : theUnits) {
        MCString theWord = MessageLib::DefaultText(theUnit.itsMessage);
        theWord.ToUpper();
        theWords.push_back(UnitWord{theWord, theUnit.itsSeconds});
    }
    return theWords;
}

const UnitWord* MatchUnit(const std::vector<UnitWord>& prmWords, const char* prmTextP)
{
    for (const UnitWord& theWord : prmWords) {
        if (theWord.itsWord.Length() > 0 && std::strncmp(prmTextP, theWord.itsWord.CStr(), theWord.itsWord.Length()) == 0)
            return &theWord;
    }
    return nullptr;
}

// A decimal number with an optional sign and exponent, as numbers are read
// elsewhere: "0x10" is a 0 followed by no unit word, never sixteen. The text's
// end is given, so that reading every term costs the length of the text once.
bool ReadDecimal(const char*& prmCursorP, const char* prmTextEndP, double& prmNumber)
{
    const char* theStartP = *prmCursorP == '+' ? prmCursorP + 1 : prmCursorP;
    if (theStartP != prmCursorP && *theStartP == '-')
        return false;
    const auto [theEndP, theError] = std::from_chars(theStartP, prmTextEndP, prmNumber, std::chars_format::general);
    if (theError != std::errc() || !std::isfinite(prmNumber))
        return false;
    prmCursorP = theEndP;
    return true;
}

// The seconds of the terms read, or of those read before the failing point.
bool ReadDuration(const char* prmTextP, double& prmSeconds, double& prmWholeSeconds)
{
    const std::vector<UnitWord> theWords = UnitWords();
    const char* const theTextEndP = prmTextP + std::strlen(prmTextP);
    const char* theCursorP = prmTextP;
    while (*theCursorP != '\0') {
        double theNumber = 0.0;
        if (!ReadDecimal(theCursorP, theTextEndP, theNumber))
            return false;
        const UnitWord* theUnitP = *theCursorP != '\0' ? MatchUnit(theWords, theCursorP) : nullptr;
        if (theUnitP == nullptr)
            return false;
        const double theTerm = theNumber * theUnitP->itsSeconds;
        prmSeconds += theTerm;
        prmWholeSeconds += std::trunc(theTerm);
        theCursorP += theUnitP->itsWord.Length();
    }
    return true;
}
} // namespace

int BRStringToDuration(char* prmTextP, std::int32_t* prmSecondsP)
{
    return BRGuardedExport("(API)::BRStringToDuration()", static_cast<int>(BR_NOTHING_DONE), [&] {
        if (prmTextP == nullptr || prmSecondsP == nullptr)
            return static_cast<int>(BR_NOTHING_DONE);
        *prmSecondsP = 0;
        mcrmvbl(prmTextP);
        MCStrUpper(prmTextP);
        if (*prmTextP == '\0')
            return static_cast<int>(BR_NOTHING_DONE);
        double theSeconds = 0.0;
        double theWholeSeconds = 0.0;
        const bool theRead = ReadDuration(prmTextP, theSeconds, theWholeSeconds);
        const double theResult = theRead ? std::floor(theSeconds + 0.5) : theWholeSeconds;
        // A sum beyond 32 bits is no duration a field can hold.
        if (!(theResult > -2147483649.0 && theResult < 2147483648.0))
            return static_cast<int>(BR_NOTHING_DONE);
        *prmSecondsP = static_cast<std::int32_t>(theResult);
        return static_cast<int>(theRead ? BR_OK : BR_NOTHING_DONE);
    });
}
