// The formatter of the older C layer: printf conversions one at a time through
// the C library, plus %b (VRAI/FAUX). Only what fits the destination is made.
#include "MCOREclib.h"
#include "MCOREformat.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

constexpr const char* theFlags = "-+ #";
constexpr const char* theLetters = "diouxXfegEGcs%npb";

std::size_t ReadNumber(const char** prmFormatPP)
{
    const char* startP = *prmFormatPP;
    while (std::isdigit(static_cast<unsigned char>(**prmFormatPP)))
        ++*prmFormatPP;
    // Leaves the format pointer at the first character that is not a digit; the digits may be none
    // at all.
    return MCSizeOfDigits(std::string_view(startP, static_cast<std::size_t>(*prmFormatPP - startP)));
}

std::size_t Magnitude(int prmValue)
{
    // Negated as long long, because the smallest int has no positive counterpart in int.
    return prmValue < 0 ? static_cast<std::size_t>(-static_cast<long long>(prmValue)) : static_cast<std::size_t>(prmValue);
}

// A "*" takes its value from the arguments: a negative width means left
// justification, a negative precision none.
void ReadWidth(const char** prmFormatPP, MCConversion* prmConversionP, va_list* prmArgsP)
{
    if (**prmFormatPP != '*') {
        prmConversionP->itsWidth = ReadNumber(prmFormatPP);
        return;
    }
    ++*prmFormatPP;
    const int width = va_arg(*prmArgsP, int);
    if (width < 0)
        prmConversionP->itsFlags += '-';
    // An argument of -8 thus becomes the flag '-' and the width 8.
    prmConversionP->itsWidth = Magnitude(width);
}

void ReadPrecision(const char** prmFormatPP, MCConversion* prmConversionP, va_list* prmArgsP)
{
    if (**prmFormatPP != '*') {
        prmConversionP->itsPrecision = ReadNumber(prmFormatPP);
        return;
    }
    ++*prmFormatPP;
    if (const int precision = va_arg(*prmArgsP, int); precision >= 0)
        prmConversionP->itsPrecision = static_cast<std::size_t>(precision);
}

// A width that starts with '0' asks for zero padding.
MCConversion ReadConversion(const char** prmFormatPP, va_list* prmArgsP)
{
    MCConversion conversion;
    const char*& p = *prmFormatPP;
    // The NUL test is needed because strchr also matches the NUL that ends theFlags. In "%05d" the
    // '0' becomes a flag and 5 the width.
    while (*p != '\0' && (std::strchr(theFlags, *p) != nullptr || *p == '0'))
        conversion.itsFlags += *p++;
    ReadWidth(prmFormatPP, &conversion, prmArgsP);
    if (*p == '.') {
        ++p;
        ReadPrecision(prmFormatPP, &conversion, prmArgsP);
    }
    // Takes one length letter only. In "%lld" the second 'l' becomes the conversion letter, which
    // is not in theLetters, so the output is "FMT INV (%ll)" followed by a plain "d".
    if (*p == 'h' || *p == 'l')
        conversion.itsLength = *p++;
    // The letter is not stepped over, since it may be the NUL that ends the format.
    conversion.itsLetter = *p;
    return conversion;
}

void AppendString(MCBoundedText& prmOut, const MCConversion& prmConversion, va_list* prmArgsP)
{
    if (prmConversion.itsLength == "l") {
        const wchar_t* textP = va_arg(*prmArgsP, const wchar_t*);
        if (textP != nullptr) {
            prmOut.AppendValue(prmConversion, textP);
            return;
        }
        prmOut.AppendText(prmConversion, "NULL");
        return;
    }
    const char* textP = va_arg(*prmArgsP, const char*);
    // A null pointer prints as the word NULL, under the same width and precision as a text.
    prmOut.AppendText(prmConversion, textP != nullptr ? textP : "NULL");
}

void AppendArgument(MCBoundedText& prmOut, const MCConversion& prmConversion, va_list* prmArgsP)
{
    const bool isLong = prmConversion.itsLength == "l";
    // Each case must take exactly the type that was passed, or the arguments after it are misread.
    // Types shorter than int arrive as int, so 'h' needs no case of its own.
    switch (prmConversion.itsLetter) {
    case 'd':
    case 'i':
        return isLong ? prmOut.AppendValue(prmConversion, va_arg(*prmArgsP, long))
                      : prmOut.AppendValue(prmConversion, va_arg(*prmArgsP, int));
    case 'o':
    case 'u':
    case 'x':
    case 'X':
        return isLong ? prmOut.AppendValue(prmConversion, va_arg(*prmArgsP, unsigned long))
                      : prmOut.AppendValue(prmConversion, va_arg(*prmArgsP, unsigned));
    case 'c':
        return isLong ? prmOut.AppendValue(prmConversion, static_cast<unsigned>(va_arg(*prmArgsP, std::wint_t)))
                      : prmOut.AppendValue(prmConversion, va_arg(*prmArgsP, int));
    case 's':
        return AppendString(prmOut, prmConversion, prmArgsP);
    case 'p':
        // Addresses come out in decimal after "&", without regard to width or flags.
        return prmOut.Append(
            "&" + std::to_string(static_cast<long>(reinterpret_cast<std::intptr_t>(va_arg(*prmArgsP, void*)))));
    case 'b': {
        const bool value = isLong ? va_arg(*prmArgsP, long) != 0 : va_arg(*prmArgsP, int) != 0;
        return prmOut.AppendText(prmConversion, value ? "VRAI" : "FAUX");
    }
    case 'n':
        // Writing through a pointer taken from the arguments is never done: the argument is skipped.
        va_arg(*prmArgsP, int*);
        return;
    case '%':
        return prmOut.Append("%");
    default:
        // Only the floating-point letters get here, as mcvsnfmt has turned away letters outside
        // theLetters; a float arrives as double.
        return prmOut.AppendValue(prmConversion, va_arg(*prmArgsP, double));
    }
}

} // namespace

int mcvsnfmt(char* prmDestP, const char* prmFormatP, std::size_t prmSize, va_list prmArgs)
{
    // With no room even for a NUL, the destination is left untouched.
    if (prmSize == 0)
        return 0;
    va_list args;
    // The helpers advance the list through a pointer. A local copy has the true va_list type,
    // while a parameter may have decayed to a pointer where va_list is an array.
    va_copy(args, prmArgs);
    MCBoundedText result(prmSize - 1);
    // Stops once the text is full, so the conversions after that are not read.
    for (const char* p = prmFormatP; *p != '\0' && !result.IsFull();) {
        if (*p != '%') {
            result.Append(*p++, 1);
            continue;
        }
        const char* startP = p++;
        const MCConversion conversion = ReadConversion(&p, &args);
        if (conversion.itsLetter == '\0' || std::strchr(theLetters, conversion.itsLetter) == nullptr) {
            // At the end of the format p stays on the NUL, which ends the loop. Otherwise the bad
            // letter is included: "%q" gives "FMT INV (%q)", and its argument is not consumed.
            const char* endP = conversion.itsLetter == '\0' ? p : p + 1;
            result.Append("FMT INV (" + std::string(startP, endP) + ")");
            p = endP;
            continue;
        }
        ++p;
        AppendArgument(result, conversion, &args);
    }
    va_end(args);
    const std::string& text = result.Text();
    std::memcpy(prmDestP, text.data(), text.size());
    prmDestP[text.size()] = '\0';
    // Returns the bytes written, not the length the full text would have had, as vsnprintf does.
    return static_cast<int>(text.size());
}
