/*
 * Splits SQL text into quoted and unquoted stretches and examines just the unquoted ones. Both
 * public functions share one scan, which hands over a quoted stretch as a whole and asks a visitor
 * at each other position where to go on. The visitor must return a later position than it was
 * given, or the scan would not end.
 */
#include "SQLTextScan.h"

#include <cctype>
#include <cstring>

bool SQLIsWordCharacter(char prmChar)
{
    // The casts matter where char is signed: isalnum is undefined for negative values other than
    // EOF, and bytes from 0x80 up would compare as negative. Taking those bytes as word characters
    // keeps a multibyte letter in one piece.
    return std::isalnum(static_cast<unsigned char>(prmChar)) != 0 || prmChar == '_' || prmChar == '$'
           || prmChar == '#' || static_cast<unsigned char>(prmChar) >= 0x80;
}

namespace {

// The position after the quoted text that starts at prmStart; a doubled quote
// stays inside it.
std::uint32_t EndOfQuoted(const char* prmTextP, std::uint32_t prmLength, std::uint32_t prmStart)
{
    // Only the kind of quote that opened the text can close it, so an apostrophe inside a
    // double-quoted name is plain text.
    const char theQuote = prmTextP[prmStart];
    std::uint32_t i = prmStart + 1;
    while (i < prmLength) {
        if (prmTextP[i] == theQuote) {
            // Steps over both quotes of a pair. For 'a''b' the index goes 1, 2, 4, 5, and the
            // quote at 5 has no partner, so the result is 6.
            if (i + 1 < prmLength && prmTextP[i + 1] == theQuote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // A quote that is not closed takes in the rest of the text.
    return prmLength;
}

bool IsQuote(char prmChar) { return prmChar == '\'' || prmChar == '"'; }

// Walks a text once: prmQuoted(start, end) for each quoted literal or quoted
// name, whichever quote opens it; prmOutside(index) for each position outside
// them, returning the position to go on from.
template <typename QuotedVisitor, typename OutsideVisitor>
void ScanOutsideLiterals(const MCString& prmText, QuotedVisitor prmQuoted, OutsideVisitor prmOutside)
{
    const char* theTextP = prmText.CStr();
    const std::uint32_t theLength = prmText.Len();
    std::uint32_t i = 0;
    while (i < theLength) {
        if (IsQuote(theTextP[i])) {
            const std::uint32_t theEnd = EndOfQuoted(theTextP, theLength, i);
            prmQuoted(i, theEnd);
            i = theEnd;
        } else {
            i = prmOutside(i);
        }
    }
}

} // namespace

std::vector<SQLWord> SQLWordsOutsideLiterals(const MCString& prmText)
{
    std::vector<SQLWord> theWords;
    const char* theTextP = prmText.CStr();
    const std::uint32_t theLength = prmText.Len();
    ScanOutsideLiterals(
        prmText, [](std::uint32_t, std::uint32_t) {},
        [&](std::uint32_t prmIndex) {
            if (!SQLIsWordCharacter(theTextP[prmIndex]))
                return prmIndex + 1;
            std::uint32_t i = prmIndex;
            // Takes the whole word at once and goes on from its end, so no word is reported again
            // from its middle.
            while (i < theLength && SQLIsWordCharacter(theTextP[i]))
                ++i;
            SQLWord theWord;
            theWord.itsText.Append(prmText, prmIndex, i - prmIndex);
            theWord.itsText.ToUpper();
            // Looks ahead past blanks, so COUNT (X) marks COUNT as a call as COUNT(X) does. The
            // scan itself still resumes at i.
            std::uint32_t theNext = i;
            while (theNext < theLength && theTextP[theNext] == ' ')
                ++theNext;
            theWord.itsIsCall = theNext < theLength && theTextP[theNext] == '(';
            theWords.push_back(theWord);
            return i;
        });
    return theWords;
}

// The comparison is case-sensitive and ignores word boundaries, so prmFromP also matches inside a
// longer word. It must not be empty: an empty text would match without moving the scan forward.
// The replacement is not scanned again.
MCString SQLReplaceOutsideLiterals(const MCString& prmText, const char* prmFromP, const char* prmToP)
{
    MCString theResult;
    const char* theTextP = prmText.CStr();
    const auto theFromLength = static_cast<std::uint32_t>(std::strlen(prmFromP));
    ScanOutsideLiterals(
        prmText,
        [&](std::uint32_t prmStart, std::uint32_t prmEnd) { theResult.Append(prmText, prmStart, prmEnd - prmStart); },
        [&](std::uint32_t prmIndex) {
            if (std::strncmp(theTextP + prmIndex, prmFromP, theFromLength) == 0) {
                theResult += prmToP;
                return prmIndex + theFromLength;
            }
            theResult += theTextP[prmIndex];
            return prmIndex + 1;
        });
    return theResult;
}
