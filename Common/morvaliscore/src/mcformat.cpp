// The formatter of the older C layer: printf conversions one at a time through
// the C library, plus %b (VRAI/FAUX). The result is cut to the destination size.
#include "MCOREclib.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

constexpr const char* theFlags = "-+ #";
constexpr const char* theLetters = "diouxXfegEGcs%npb";

template <typename T>
std::string FormatValue(const std::string& prmSpec, T prmValue)
{
    const int length = std::snprintf(nullptr, 0, prmSpec.c_str(), prmValue);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, prmSpec.c_str(), prmValue);
    return text;
}

// Flags, width and precision of one conversion; a "*" takes its value from the arguments.
struct Conversion {
    std::string itsSpec = "%";
    char itsLength = '\0';
    char itsLetter = '\0';
};

void ReadDigitsOrStar(const char** prmFormatPP, std::string* prmSpecP, va_list* prmArgsP, bool prmPrecision)
{
    const char*& p = *prmFormatPP;
    if (*p == '*') {
        ++p;
        const int value = va_arg(*prmArgsP, int);
        // A negative precision counts as none; a negative width as left justification.
        if (prmPrecision && value < 0)
            prmSpecP->pop_back();
        else
            *prmSpecP += std::to_string(value);
        return;
    }
    while (std::isdigit(static_cast<unsigned char>(*p)))
        *prmSpecP += *p++;
}

Conversion ReadConversion(const char** prmFormatPP, va_list* prmArgsP)
{
    Conversion conversion;
    const char*& p = *prmFormatPP;
    while (*p != '\0' && std::strchr(theFlags, *p) != nullptr)
        conversion.itsSpec += *p++;
    ReadDigitsOrStar(prmFormatPP, &conversion.itsSpec, prmArgsP, false);
    if (*p == '.') {
        conversion.itsSpec += *p++;
        ReadDigitsOrStar(prmFormatPP, &conversion.itsSpec, prmArgsP, true);
    }
    if (*p == 'h' || *p == 'l')
        conversion.itsLength = *p++;
    conversion.itsLetter = *p;
    return conversion;
}

std::string FormatText(const Conversion& prmConversion, const char* prmTextP)
{
    return FormatValue(prmConversion.itsSpec + 's', prmTextP);
}

std::string FormatString(const Conversion& prmConversion, va_list* prmArgsP)
{
    if (prmConversion.itsLength == 'l') {
        const wchar_t* textP = va_arg(*prmArgsP, const wchar_t*);
        return textP != nullptr ? FormatValue(prmConversion.itsSpec + "ls", textP) : FormatText(prmConversion, "NULL");
    }
    const char* textP = va_arg(*prmArgsP, const char*);
    return FormatText(prmConversion, textP != nullptr ? textP : "NULL");
}

std::string FormatArgument(const Conversion& prmConversion, va_list* prmArgsP)
{
    const bool isLong = prmConversion.itsLength == 'l';
    const std::string spec = prmConversion.itsLength != '\0'
                                 ? prmConversion.itsSpec + prmConversion.itsLength + prmConversion.itsLetter
                                 : prmConversion.itsSpec + prmConversion.itsLetter;
    switch (prmConversion.itsLetter) {
    case 'd':
    case 'i':
        return isLong ? FormatValue(spec, va_arg(*prmArgsP, long)) : FormatValue(spec, va_arg(*prmArgsP, int));
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        return isLong ? FormatValue(spec, va_arg(*prmArgsP, unsigned long))
                      : FormatValue(spec, va_arg(*prmArgsP, unsigned));
    case 'c':
        return isLong ? FormatValue(spec, va_arg(*prmArgsP, std::wint_t)) : FormatValue(spec, va_arg(*prmArgsP, int));
    case 's':
        return FormatString(prmConversion, prmArgsP);
    case 'p':
        return FormatValue("&%ld", static_cast<long>(reinterpret_cast<std::intptr_t>(va_arg(*prmArgsP, void*))));
    case 'b': {
        const bool value = isLong ? va_arg(*prmArgsP, long) != 0 : va_arg(*prmArgsP, int) != 0;
        return FormatText(prmConversion, value ? "VRAI" : "FAUX");
    }
    case 'n':
        // Writing through a pointer taken from the arguments is never done: the argument is skipped.
        va_arg(*prmArgsP, int*);
        return {};
    case '%':
        return "%";
    default:
        return FormatValue(spec, va_arg(*prmArgsP, double));
    }
}

} // namespace

int mcvsnfmt(char* prmDestP, const char* prmFormatP, std::size_t prmSize, va_list prmArgs)
{
    va_list args;
    va_copy(args, prmArgs);
    std::string result;
    for (const char* p = prmFormatP; *p != '\0';) {
        if (*p != '%') {
            result += *p++;
            continue;
        }
        const char* startP = p++;
        const Conversion conversion = ReadConversion(&p, &args);
        if (conversion.itsLetter == '\0' || std::strchr(theLetters, conversion.itsLetter) == nullptr) {
            const char* endP = conversion.itsLetter == '\0' ? p : p + 1;
            result += "FMT INV (" + std::string(startP, endP) + ")";
            p = endP;
            continue;
        }
        ++p;
        result += FormatArgument(conversion, &args);
    }
    va_end(args);
    if (prmSize == 0)
        return 0;
    const std::size_t length = result.size() < prmSize - 1 ? result.size() : prmSize - 1;
    std::memcpy(prmDestP, result.data(), length);
    prmDestP[length] = '\0';
    return static_cast<int>(length);
}
