/*
 * Reads the number at the start of a text in two steps: FindDecimalSpan marks its parts by form
 * alone, then a reader converts them. ReadLeadingInteger adds up the integer digits itself and
 * turns to WholeNumberOf only for an exponent; ReadLeadingDecimal converts the whole span as a
 * double. Text after the number is ignored.
 */
#include "LeadingNumber.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

constexpr const char* theWhiteSpace = " \t\n\v\f\r";

bool IsDigit(char prmCh)
{
    return prmCh >= '0' && prmCh <= '9';
}

// Returns prmAt unchanged when no digit stands there; the callers compare positions to detect an
// empty run.
std::size_t SkipDigits(std::string_view prmText, std::size_t prmAt)
{
    while (prmAt < prmText.size() && IsDigit(prmText[prmAt]))
        ++prmAt;
    return prmAt;
}

// The decimal number at the start of a value, found by its form alone.
struct DecimalSpan {
    LeadingNumberKind itsKind = LeadingNumberKind::BLANK;
    std::string_view itsSign;
    std::string_view itsIntegerDigits;
    std::string_view itsNumber;  // sign, digits, fraction and exponent
    bool itsHasExponent = false;
};

// For " -12.5e3kg" the sign is "-", the integer digits are "12" and the number is "-12.5e3".
DecimalSpan FindDecimalSpan(std::string_view prmText)
{
    DecimalSpan span;
    const std::size_t start = prmText.find_first_not_of(theWhiteSpace);
    if (start == std::string_view::npos)
        return span;
    std::size_t at = start;
    if (prmText[at] == '+' || prmText[at] == '-')
        ++at;
    span.itsSign = prmText.substr(start, at - start);
    // Read as decimal, 0x1A would be a silent 0.
    if (prmText.substr(at, 2) == "0x" || prmText.substr(at, 2) == "0X") {
        span.itsKind = LeadingNumberKind::HEXADECIMAL;
        return span;
    }
    const std::size_t integerEnd = SkipDigits(prmText, at);
    span.itsIntegerDigits = prmText.substr(at, integerEnd - at);
    std::size_t end = integerEnd;
    if (end < prmText.size() && prmText[end] == '.')
        end = SkipDigits(prmText, end + 1);
    // The fraction counts only when a digit follows the point: "5." and ".5" are numbers, "."
    // alone is not.
    const bool hasDigits = integerEnd > at || end > integerEnd + 1;
    if (!hasDigits) {
        span.itsKind = LeadingNumberKind::NO_NUMBER;
        return span;
    }
    if (end < prmText.size() && (prmText[end] == 'e' || prmText[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < prmText.size() && (prmText[exponent] == '+' || prmText[exponent] == '-'))
            ++exponent;
        const std::size_t exponentEnd = SkipDigits(prmText, exponent);
        // An exponent without digits is left out of the number: "1e+" reads as 1 and does not
        // count as having an exponent.
        if (exponentEnd > exponent) {
            end = exponentEnd;
            span.itsHasExponent = true;
        }
    }
    span.itsKind = LeadingNumberKind::NUMBER;
    span.itsNumber = prmText.substr(start, end - start);
    return span;
}

// A result beyond the doubles is an overflow; one too close to 0 for them an underflow.
struct Conversion {
    double itsValue = 0.0;
    bool itsOverflow = false;
    bool itsUnderflow = false;
};

// The "C" locale's conversion, independent of what the process set with setlocale.
Conversion ConvertInCLocale(std::string_view prmNumber)
{
    static const locale_t theCLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    errno = 0;
    // The copy ends the text where the span ends; a string_view has no terminator of its own, and
    // strtod_l needs one.
    const double value = strtod_l(std::string(prmNumber).c_str(), nullptr, theCLocale);
    const bool outOfRange = errno == ERANGE;
    // ERANGE is reported for both extremes, and only an infinite result tells overflow from
    // underflow. errno is cleared first because a successful conversion leaves an old value in
    // place.
    return {value, outOfRange && std::isinf(value), outOfRange && !std::isinf(value)};
}

// An integer written with an exponent: its value, when it is whole and an int32.
LeadingNumber<std::int32_t> WholeNumberOf(const DecimalSpan& prmSpan)
{
    const Conversion conversion = ConvertInCLocale(prmSpan.itsNumber);
    const double value = conversion.itsValue;
    // The range is tested before the cast, which is undefined for a double outside int32. "3e9"
    // stops here.
    if (conversion.itsOverflow || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return {LeadingNumberKind::OUT_OF_RANGE, 0};
    // Underflow is tested apart, since "1e-400" may convert to 0 and would then pass as whole.
    if (conversion.itsUnderflow || value != std::trunc(value))
        return {LeadingNumberKind::NOT_WHOLE, 0};
    return {LeadingNumberKind::NUMBER, static_cast<std::int32_t>(value)};
}

} // namespace

LeadingNumber<std::int32_t> ReadLeadingInteger(const MCString& prmText)
{
    const DecimalSpan span = FindDecimalSpan(prmText.CStr());
    if (span.itsKind != LeadingNumberKind::NUMBER)
        return {span.itsKind, 0};
    if (span.itsHasExponent)
        return WholeNumberOf(span);
    const bool negative = span.itsSign == "-";
    // Accumulated towards the sign, so that the lowest int32 is reachable.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    // Holds the digits without their sign; the limit is 2147483648 for a negative number and
    // 2147483647 otherwise. Testing after each digit keeps the int64 from overflowing however long
    // the text is. With no integer digits, as in "-.5", it stays 0.
    std::int64_t magnitude = 0;
    for (const char digit : span.itsIntegerDigits) {
        magnitude = magnitude * 10 + (digit - '0');
        if (magnitude > limit)
            return {LeadingNumberKind::OUT_OF_RANGE, 0};
    }
    return {LeadingNumberKind::NUMBER, static_cast<std::int32_t>(negative ? -magnitude : magnitude)};
}

LeadingNumber<double> ReadLeadingDecimal(const MCString& prmText)
{
    const DecimalSpan span = FindDecimalSpan(prmText.CStr());
    if (span.itsKind != LeadingNumberKind::NUMBER)
        return {span.itsKind, 0.0};
    const Conversion conversion = ConvertInCLocale(span.itsNumber);
    // Underflow is not refused here: the tiny or zero result is returned as a number.
    if (conversion.itsOverflow)
        return {LeadingNumberKind::OUT_OF_RANGE, 0.0};
    return {LeadingNumberKind::NUMBER, conversion.itsValue};
}
