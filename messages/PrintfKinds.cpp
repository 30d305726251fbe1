#include "PrintfKinds.h"

namespace {

constexpr std::string_view kFlags = "-+ #0'";
constexpr std::string_view kDigits = "0123456789";

std::string_view SkipAny(std::string_view prmText, std::string_view prmSet)
{
    const std::size_t end = prmText.find_first_not_of(prmSet);
    return end == std::string_view::npos ? std::string_view() : prmText.substr(end);
}

std::string_view LengthModifier(std::string_view prmText)
{
    for (const std::string_view modifier : {"hh", "ll", "h", "l", "L", "j", "z", "t", "q"}) {
        if (prmText.starts_with(modifier))
            return modifier;
    }
    return {};
}

// The kind of one conversion, or '\0' when no argument kind fits it.
char KindOf(std::string_view prmModifier, char prmConversion)
{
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
    return {std::nullopt, "conversion \"" + std::string(prmConversion) + "\" " + prmReasonP};
}

} // namespace

PrintfKinds ScanPrintfKinds(std::string_view prmText)
{
    std::string kinds;
    for (std::size_t percent = prmText.find('%'); percent != std::string_view::npos;
         percent = prmText.find('%', percent)) {
        const std::string_view conversion = prmText.substr(percent);
        std::string_view rest = conversion.substr(1);
        if (rest.starts_with('%')) {
            percent += 2;
            continue;
        }
        rest = SkipAny(SkipAny(rest, kFlags), kDigits);
        if (rest.starts_with('.'))
            rest = SkipAny(rest.substr(1), kDigits);
        const std::string_view modifier = LengthModifier(rest);
        rest.remove_prefix(modifier.size());
        const std::size_t length = conversion.size() - rest.size() + (rest.empty() ? 0 : 1);
        const std::string_view written = conversion.substr(0, length);
        if (rest.starts_with('*'))
            return Refused(written, "takes its width or precision from an argument, which is not allowed");
        if (rest.empty())
            return Refused(written, "is incomplete");
        const char kind = KindOf(modifier, rest.front());
        if (kind == '\0')
            return Refused(written, "has no argument kind (allowed: %s %d %i %c %u %x %X %o %ld %li %f %e %g)");
        kinds += kind;
        percent += length;
    }
    return {kinds, ""};
}
