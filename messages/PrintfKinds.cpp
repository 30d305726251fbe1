/*
 * Works out which arguments a printf text consumes by walking from one '%' to the next.
 * ScanPrintfKinds cuts each conversion into flags, width, precision, length modifier and letter,
 * and KindOf maps the last two to one kind letter. The kinds are gathered in text order, and the
 * first conversion that cannot be mapped ends the scan with a result from Refused that holds only
 * the reason.
 */
#include "PrintfKinds.h"

#include <algorithm>

namespace {

constexpr std::string_view kFlags = "-+ #0'";
constexpr std::string_view kDigits = "0123456789";

// Cuts the longest run of characters from prmSet off the front of prmText; the run may be empty,
// as flags and digits are optional.
std::string_view TakeAny(std::string_view& prmText, std::string_view prmSet)
{
    const std::size_t end = std::min(prmText.find_first_not_of(prmSet), prmText.size());
    const std::string_view taken = prmText.substr(0, end);
    prmText.remove_prefix(end);
    return taken;
}

std::string_view LengthModifier(std::string_view prmText)
{
    // The two-letter modifiers come first: with "h" ahead of "hh", "%hhd" would leave an 'h' where
    // the letter is expected.
    for (const std::string_view modifier : {"hh", "ll", "h", "l", "L", "j", "z", "t", "q"}) {
        if (prmText.starts_with(modifier))
            return modifier;
    }
    return {};
}

// The kind of one conversion, or '\0' when no argument kind fits it.
char KindOf(std::string_view prmModifier, char prmConversion)
{
    // Arguments for h and hh are promoted to int when passed, so they need no kind of their own.
    const bool plain = prmModifier.empty() || prmModifier == "h" || prmModifier == "hh";
    switch (prmConversion) {
    case 'd':
    case 'i':
        return plain ? 'd' : prmModifier == "l" ? 'l' : '\0';
    case 'c':
        return prmModifier.empty() ? 'd' : '\0';
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        return plain ? 'u' : '\0';
    case 's':
        return prmModifier.empty() ? 's' : '\0';
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        return prmModifier.empty() || prmModifier == "l" ? 'f' : '\0';
    default:
        return '\0';
    }
}

PrintfKinds Refused(std::string_view prmConversion, const char* prmReasonP)
{
    return {std::nullopt, "conversion \"" + std::string(prmConversion) + "\" " + prmReasonP, {}};
}

} // namespace

PrintfKinds ScanPrintfKinds(std::string_view prmText)
{
    PrintfKinds scanned{std::string(), "", {}};
    for (std::size_t percent = prmText.find('%'); percent != std::string_view::npos;
         percent = prmText.find('%', percent)) {
        const std::string_view conversion = prmText.substr(percent);
        std::string_view rest = conversion.substr(1);
        if (rest.starts_with('%')) {
            scanned.itsConversions.push_back({percent, 2, MCConversion{"", 0, std::nullopt, "", '%'}, '\0'});
            percent += 2;
            continue;
        }
        MCConversion fields;
        fields.itsFlags = TakeAny(rest, kFlags);
        fields.itsWidth = MCSizeOfDigits(TakeAny(rest, kDigits));
        if (rest.starts_with('.')) {
            rest.remove_prefix(1);
            fields.itsPrecision = MCSizeOfDigits(TakeAny(rest, kDigits));
        }
        fields.itsLength = LengthModifier(rest);
        rest.remove_prefix(fields.itsLength.size());
        // Counts from the '%' up to and including the letter. For "%-5.2lf kg" the conversion view
        // has 10 characters and rest "f kg" has 4, giving 10 - 4 + 1 = 7.
        const std::size_t length = conversion.size() - rest.size() + (rest.empty() ? 0 : 1);
        const std::string_view written = conversion.substr(0, length);
        if (rest.starts_with('*'))
            return Refused(written, "takes its width or precision from an argument, which is not allowed");
        // Has to come before rest.front(), which needs a character.
        if (rest.empty())
            return Refused(written, "is incomplete");
        fields.itsLetter = rest.front();
        const char kind = KindOf(fields.itsLength, fields.itsLetter);
        if (kind == '\0')
            return Refused(written, "has no argument kind (allowed: %s %d %i %c %u %x %X %o %ld %li %f %e %g)");
        *scanned.itsKinds += kind;
        scanned.itsConversions.push_back({percent, length, fields, kind});
        percent += length;
    }
    return scanned;
}
