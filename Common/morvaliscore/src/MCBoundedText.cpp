#include "MCOREformat.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// More digits than any double or 64-bit integer writes before a precision
// only adds zeros.
constexpr std::size_t kExactDigits = 1100;

constexpr std::string_view kIntegerLetters = "diouxX";
constexpr std::string_view kFloatLetters = "fFeEgGaA";

bool IsOneOf(char prmLetter, std::string_view prmLetters)
{
    return prmLetters.find(prmLetter) != std::string_view::npos;
}

// Infinities and NaNs hold no digit; they take neither zeros nor zero padding.
bool HasDigit(std::string_view prmBody)
{
    return std::any_of(prmBody.begin(), prmBody.end(), [](char prmCh) { return prmCh >= '0' && prmCh <= '9'; });
}

// Whether zeros that a precision adds are part of the body: integers, and
// fixed, exponent and hexadecimal forms of finite numbers; %g only keeps them
// with '#'.
bool KeepsPrecisionZeros(const MCConversion& prmConversion, std::string_view prmBody)
{
    const char letter = prmConversion.itsLetter;
    if (IsOneOf(letter, kIntegerLetters))
        return true;
    if (letter == 'g' || letter == 'G')
        return prmConversion.Has('#') && HasDigit(prmBody);
    return IsOneOf(letter, kFloatLetters) && HasDigit(prmBody);
}

bool IsZeroPadded(const MCConversion& prmConversion, std::string_view prmBody)
{
    if (!prmConversion.Has('0') || prmConversion.Has('-'))
        return false;
    if (IsOneOf(prmConversion.itsLetter, kIntegerLetters))
        return !prmConversion.itsPrecision;
    return IsOneOf(prmConversion.itsLetter, kFloatLetters) && HasDigit(prmBody);
}

// Zero padding goes behind the sign and a "0x" prefix.
std::size_t SignAndPrefixLength(const MCConversion& prmConversion, std::string_view prmBody)
{
    std::size_t length = !prmBody.empty() && std::strchr("+- ", prmBody.front()) != nullptr ? 1 : 0;
    const std::string_view rest = prmBody.substr(length);
    if (IsOneOf(prmConversion.itsLetter, "xXaA") && (rest.starts_with("0x") || rest.starts_with("0X")))
        length += 2;
    return length;
}

// The conversion without its width and without the flags that only place
// the padding.
std::string BodySpec(const MCConversion& prmConversion, std::optional<std::size_t> prmPrecision)
{
    std::string spec = "%";
    for (const char flag : prmConversion.itsFlags) {
        if (flag != '-' && flag != '0')
            spec += flag;
    }
    if (prmPrecision)
        spec += "." + std::to_string(*prmPrecision);
    return spec + prmConversion.itsLength + prmConversion.itsLetter;
}

template <typename T>
std::string Formatted(const std::string& prmSpec, T prmValue)
{
    const int length = std::snprintf(nullptr, 0, prmSpec.c_str(), prmValue);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, prmSpec.c_str(), prmValue);
    return text;
}

} // namespace

void MCBoundedText::Append(std::string_view prmText)
{
    itsText.append(prmText.substr(0, std::min(prmText.size(), Room())));
}

void MCBoundedText::Append(char prmCh, std::size_t prmCount)
{
    itsText.append(std::min(prmCount, Room()), prmCh);
}

// Only the part of the text that can show is read: up to the precision and
// no further than the width or the room, whichever is larger.
void MCBoundedText::AppendText(const MCConversion& prmConversion, const char* prmTextP)
{
    if (IsFull())
        return;
    const std::size_t readable = std::min(prmConversion.itsPrecision.value_or(static_cast<std::size_t>(-1)),
                                          std::max(prmConversion.itsWidth, Room()));
    const std::size_t length = strnlen(prmTextP, readable);
    AppendPadded(prmConversion, std::string_view(prmTextP, std::min(length, Room())), length);
}

void MCBoundedText::AppendValue(const MCConversion& prmConversion, int prmValue)
{
    AppendFormatted(prmConversion, prmValue);
}

void MCBoundedText::AppendValue(const MCConversion& prmConversion, long prmValue)
{
    AppendFormatted(prmConversion, prmValue);
}

void MCBoundedText::AppendValue(const MCConversion& prmConversion, unsigned prmValue)
{
    AppendFormatted(prmConversion, prmValue);
}

void MCBoundedText::AppendValue(const MCConversion& prmConversion, unsigned long prmValue)
{
    AppendFormatted(prmConversion, prmValue);
}

void MCBoundedText::AppendValue(const MCConversion& prmConversion, double prmValue)
{
    AppendFormatted(prmConversion, prmValue);
}

// A wide text's precision counts the bytes written. It is converted no
// further than the width or the room, whichever is larger, and kept only up to
// the room; a character that the locale cannot write voids the conversion, as
// in the C library.
void MCBoundedText::AppendValue(const MCConversion& prmConversion, const wchar_t* prmTextP)
{
    if (IsFull())
        return;
    const std::size_t readable = std::min(prmConversion.itsPrecision.value_or(static_cast<std::size_t>(-1)),
                                          std::max(prmConversion.itsWidth, Room()));
    std::string kept;
    std::size_t length = 0;
    std::mbstate_t state{};
    for (const wchar_t* charP = prmTextP; *charP != L'\0'; ++charP) {
        std::array<char, MB_LEN_MAX> bytes{};
        const std::size_t size = std::wcrtomb(bytes.data(), *charP, &state);
        if (size == static_cast<std::size_t>(-1))
            return;
        if (length + size > readable)
            break;
        if (length + size <= Room())
            kept.append(bytes.data(), size);
        length += size;
    }
    AppendPadded(prmConversion, kept, length);
}

// A precision beyond the room only adds zeros that cannot show: the body is
// made with a precision that still reaches past the room, and the zeros left
// out count for the width.
template <typename T>
void MCBoundedText::AppendFormatted(const MCConversion& prmConversion, T prmValue)
{
    if (IsFull())
        return;
    std::optional<std::size_t> precision = prmConversion.itsPrecision;
    std::size_t leftOut = 0;
    if (const std::size_t reach = Room() + kExactDigits; precision && *precision > reach) {
        leftOut = *precision - reach;
        precision = reach;
    }
    const std::string body = Formatted(BodySpec(prmConversion, precision), prmValue);
    AppendPadded(prmConversion, body, body.size() + (KeepsPrecisionZeros(prmConversion, body) ? leftOut : 0));
}

void MCBoundedText::AppendPadded(const MCConversion& prmConversion, std::string_view prmBody,
                                 std::size_t prmFullLength)
{
    const std::size_t padding = prmConversion.itsWidth > prmFullLength ? prmConversion.itsWidth - prmFullLength : 0;
    if (prmConversion.Has('-')) {
        Append(prmBody);
        Append(' ', padding);
    } else if (IsZeroPadded(prmConversion, prmBody)) {
        const std::size_t prefix = SignAndPrefixLength(prmConversion, prmBody);
        Append(prmBody.substr(0, prefix));
        Append('0', padding);
        Append(prmBody.substr(prefix));
    } else {
        Append(' ', padding);
        Append(prmBody);
    }
}
