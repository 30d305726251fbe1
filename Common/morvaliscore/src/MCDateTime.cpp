#include "MCOREdatetime.h"
#include "MCOREdateexception.h"
#include "MCOREdebug.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t theFormatBufferCount = 30;
constexpr std::size_t theDateFormatBufferSize = MCDateTime::LONGEST_FORMAT_TEXT + 1;
constexpr int theEarliestYear = 1970;
constexpr int theLatestYear = 2037;
// Two-digit years below this are in the 2000s.
constexpr int theCenturyPivot = 70;
constexpr const char* theLengthErrorP = "Invalid date specified for the date format !";

std::array<std::array<char, theDateFormatBufferSize>, theFormatBufferCount> theFormatBuffers{};
std::atomic<std::size_t> theNextFormatBuffer{0};

char* TakeFormatBuffer()
{
    std::size_t index = theNextFormatBuffer.load();
    while (!theNextFormatBuffer.compare_exchange_weak(index, (index + 1) % theFormatBufferCount)) {
    }
    return theFormatBuffers[index].data();
}

int AsIs(int prmNumber)
{
    return prmNumber;
}

int MonthField(int prmMonth)
{
    return prmMonth - 1;
}

int YearField(int prmYear)
{
    return prmYear - 1900;
}

int TwoDigitYearField(int prmYear)
{
    return YearField(prmYear < theCenturyPivot ? 2000 + prmYear : 1900 + prmYear);
}

// A conversion of the parse: the text characters it consumes, and the
// calendar field it fills with the number read there ("%%" fills none).
struct Conversion {
    char itsLetter;
    std::size_t itsWidth;
    int std::tm::*itsField;
    int (*itsFieldValueP)(int);
};

constexpr Conversion theConversions[] = {
    {'H', 2, &std::tm::tm_hour, AsIs},
    {'M', 2, &std::tm::tm_min, AsIs},
    {'S', 2, &std::tm::tm_sec, AsIs},
    {'d', 2, &std::tm::tm_mday, AsIs},
    {'m', 2, &std::tm::tm_mon, MonthField},
    {'Y', 4, &std::tm::tm_year, YearField},
    {'y', 2, &std::tm::tm_year, TwoDigitYearField},
    {'%', 1, nullptr, nullptr},
};

const Conversion* FindConversion(char prmLetter)
{
    for (const Conversion& conversion : theConversions) {
        if (conversion.itsLetter == prmLetter)
            return &conversion;
    }
    return nullptr;
}

// The text length the pattern asks for: each conversion its width, any other
// character one.
std::size_t ExpectedTextLength(std::string_view prmPattern)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < prmPattern.size(); ++i) {
        if (prmPattern[i] != '%') {
            ++length;
        } else if (++i < prmPattern.size()) {
            const Conversion* conversionP = FindConversion(prmPattern[i]);
            length += conversionP != nullptr ? conversionP->itsWidth : 0;
        }
    }
    return length;
}

// Consumes the next prmWidth characters (fewer at the end of the text) and reads
// a decimal number from them; false when they hold none.
bool TakeNumber(std::string_view& prmText, std::size_t prmWidth, int& prmNumber)
{
    std::array<char, 8> digits{};
    const std::size_t width = prmText.copy(digits.data(), std::min(prmWidth, digits.size() - 1));
    prmText.remove_prefix(width);
    char* endP = nullptr;
    const long number = std::strtol(digits.data(), &endP, 10);
    if (endP == digits.data())
        return false;
    prmNumber = static_cast<int>(number);
    return true;
}

// Reads one conversion into its calendar field; a number that cannot be read
// leaves the field as it is.
void TakeConversion(char prmLetter, std::string_view& prmText, std::tm& prmFields)
{
    const Conversion* conversionP = FindConversion(prmLetter);
    if (conversionP == nullptr) {
        MCDEFAULTASSERT();
        return;
    }
    if (conversionP->itsField == nullptr) {
        prmText.remove_prefix(std::min(conversionP->itsWidth, prmText.size()));
        return;
    }
    int number = 0;
    if (TakeNumber(prmText, conversionP->itsWidth, number))
        prmFields.*(conversionP->itsField) = conversionP->itsFieldValueP(number);
}

// Walks the pattern while text remains. Characters outside conversions
// consume one text character each without being compared.
std::tm ReadFields(std::string_view prmText, std::string_view prmPattern)
{
    std::tm fields{};
    fields.tm_isdst = -1;
    for (std::size_t i = 0; i < prmPattern.size() && !prmText.empty(); ++i) {
        if (prmPattern[i] != '%')
            prmText.remove_prefix(1);
        else
            TakeConversion(++i < prmPattern.size() ? prmPattern[i] : '\0', prmText, fields);
    }
    return fields;
}

bool FieldsInRange(const std::tm& prmFields)
{
    return prmFields.tm_mon >= 0 && prmFields.tm_mon <= 11 && prmFields.tm_mday >= 1 && prmFields.tm_mday <= 31 &&
           prmFields.tm_hour >= 0 && prmFields.tm_hour <= 23 && prmFields.tm_min >= 0 && prmFields.tm_min <= 59 &&
           prmFields.tm_sec >= 0 && prmFields.tm_sec <= 59;
}

bool YearInRange(const std::tm& prmFields)
{
    const int year = prmFields.tm_year + 1900;
    return year >= theEarliestYear && year <= theLatestYear;
}

// t + (t - u), u being t's UTC calendar fields read back as local standard
// time: the local calendar fields counted as UTC, without a daylight-saving hour.
std::int64_t CountedAsUtc(std::time_t prmTime)
{
    std::tm utcFields{};
    gmtime_r(&prmTime, &utcFields);
    utcFields.tm_isdst = 0;
    const std::time_t standardTime = std::mktime(&utcFields);
    return static_cast<std::int64_t>(prmTime) + (prmTime - standardTime);
}

bool InValidRange(std::int64_t prmSeconds)
{
    return prmSeconds >= MCDateTime::MinValue.Value() && prmSeconds <= MCDateTime::MaxValue.Value();
}

// The calendar fields of the seconds read as UTC.
std::tm UtcFields(std::time_t prmSeconds)
{
    std::tm fields{};
    gmtime_r(&prmSeconds, &fields);
    return fields;
}

// The days whose texts a conversion is measured on, each at its first and its
// last second: the morning and the afternoon.
struct SampleDays {
    std::time_t itsFirstDay;
    std::time_t itsLastDay;
};

// Every day of 2036, the last leap year that the values hold whole: each
// weekday in each month, and every number at its widest.
constexpr SampleDays theYearOfWidestNumbers{2082758400, 2082758400 + 365 * 86400};
// Every day that the values hold: a locale's alternative forms change on any
// day (an era's name and year, the first year of an era written as a word).
constexpr SampleDays theWholeRange{MCDateTime::MinValue.Value(), MCDateTime::MaxValue.Value()};

// The length of the conversion that begins the pattern with its '%': flags,
// a width, a modifier, then the conversion's letter.
std::size_t ConversionLength(std::string_view prmPattern)
{
    std::size_t length = 1;
    while (length < prmPattern.size() && std::string_view("_-0^#").find(prmPattern[length]) != std::string_view::npos)
        ++length;
    while (length < prmPattern.size() && prmPattern[length] >= '0' && prmPattern[length] <= '9')
        ++length;
    if (length < prmPattern.size() && (prmPattern[length] == 'E' || prmPattern[length] == 'O'))
        ++length;
    return std::min(length + 1, prmPattern.size());
}

// Whether the conversion asks for the locale's alternative form ("%Ey", "%Od").
bool IsAlternativeForm(std::string_view prmConversion)
{
    return prmConversion.size() > 2 && (prmConversion[prmConversion.size() - 2] == 'E'
                                        || prmConversion[prmConversion.size() - 2] == 'O');
}

// The widest text of one conversion over the sample days; a text that no
// measuring buffer holds counts as that buffer's size.
std::size_t WidestConversion(std::string_view prmConversion)
{
    // A character before the conversion tells an empty text from one that overflows.
    const std::string pattern = "x" + std::string(prmConversion);
    const SampleDays days = IsAlternativeForm(prmConversion) ? theWholeRange : theYearOfWidestNumbers;
    constexpr std::time_t theDay = 86400;
    std::array<char, 256> text{};
    std::size_t widest = 0;
    for (std::time_t day = days.itsFirstDay; day <= days.itsLastDay; day += theDay) {
        for (const std::time_t seconds : {day, day + theDay - 1}) {
            const std::tm fields = UtcFields(seconds);
            const std::size_t length = std::strftime(text.data(), text.size(), pattern.c_str(), &fields);
            if (length == 0)
                return text.size();
            widest = std::max(widest, length - 1);
        }
    }
    return widest;
}

} // namespace

MCDateTime::MCDateTime(std::int32_t prmSeconds) : itsSeconds(prmSeconds)
{
    if (itsSeconds > MaxValue.itsSeconds)
        MCASSERTTEXT("uTCTime_ <= maximum.uTCTime_");
    if (itsSeconds < MinValue.itsSeconds)
        MCASSERTTEXT("uTCTime_ >= minimum.uTCTime_");
}

MCDateTime::MCDateTime(const char* prmTextP, const char* prmPatternP, bool prmValidate)
{
    if (prmTextP == nullptr)
        return;
    std::string_view text(prmTextP);
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (text.size() != ExpectedTextLength(prmPatternP))
        throw MCDateException(theLengthErrorP);
    if (text.empty())
        return;

    std::tm fields = ReadFields(text, prmPatternP);
    if ((prmValidate && !FieldsInRange(fields)) || !YearInRange(fields))
        throw MCDateException(prmTextP);
    const std::int64_t seconds = CountedAsUtc(std::mktime(&fields));
    // Fields that the conversion normalises past either end of the range
    // would not fit the value.
    if (!InValidRange(seconds))
        throw MCDateException(prmTextP);
    itsSeconds = static_cast<std::int32_t>(seconds);
}

// The conversion reads the time zone again each time, and a commit asks for
// the time once for each of its log rows: within one second under one TZ
// setting the answer is the same, so it is kept until either changes.
MCDateTime MCDateTime::LocalStandardNow()
{
    struct LastAnswer {
        std::time_t itsTime = -1;
        std::optional<std::string> itsZone;
        std::int64_t itsSeconds = 0;
    };
    thread_local LastAnswer theLast;
    const std::time_t theNow = std::time(nullptr);
    const char* theZoneP = std::getenv("TZ");
    const bool theSameZone = theZoneP != nullptr ? theLast.itsZone == std::string_view(theZoneP) : !theLast.itsZone;
    if (theNow != theLast.itsTime || !theSameZone) {
        theLast.itsSeconds = CountedAsUtc(theNow);
        theLast.itsTime = theNow;
        if (theZoneP != nullptr)
            theLast.itsZone = theZoneP;
        else
            theLast.itsZone.reset();
    }
    return MCDateTime(static_cast<std::int32_t>(theLast.itsSeconds));
}

std::size_t MCDateTime::WidestText(const char* prmPatternP)
{
    const std::string_view pattern(prmPatternP != nullptr ? prmPatternP : "");
    std::size_t widest = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '%') {
            ++widest;
            ++i;
            continue;
        }
        const std::size_t length = ConversionLength(pattern.substr(i));
        widest += WidestConversion(pattern.substr(i, length));
        i += length;
    }
    return widest;
}

const char* MCDateTime::Format(const char* prmPatternP) const
{
    char* bufferP = TakeFormatBuffer();
    bufferP[0] = '\0';
    if (!InValidRange(itsSeconds))
        return bufferP;
    const std::tm fields = UtcFields(itsSeconds);
    // A text that does not fit leaves the buffer's contents undefined.
    if (std::strftime(bufferP, theDateFormatBufferSize, prmPatternP, &fields) == 0)
        bufferP[0] = '\0';
    return bufferP;
}

std::size_t MCDateTime::TextLength(const char* prmPatternP) const
{
    if (!InValidRange(itsSeconds))
        return 0;
    const std::tm fields = UtcFields(itsSeconds);
    // A character before the pattern tells an empty text from one that overflows.
    const std::string pattern = "x" + std::string(prmPatternP);
    std::string text(LONGEST_MEASURED_TEXT + 2, '\0');
    const std::size_t length = std::strftime(text.data(), text.size(), pattern.c_str(), &fields);
    if (length != 0)
        return length - 1;
    return LONGEST_MEASURED_TEXT;
}

std::ostream& operator<<(std::ostream& prmStream, const MCDateTime& prmDate)
{
    return prmStream << prmDate.Format("%Y/%m/%d %H:%M:%S");
}
