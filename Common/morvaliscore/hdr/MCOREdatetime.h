// Calendar time of the core library, and the day-number date.
//
// An MCDateTime counts the seconds since 1970/01/01 00:00:00 of the local
// wall clock, as if its calendar fields were UTC. Kept free of heavy
// includes: the debug log stamps its entries with it.
#ifndef MCOREDATETIME_H
#define MCOREDATETIME_H

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>

class MCDateTime {
public:
    static const MCDateTime MinValue;
    static const MCDateTime MaxValue;

    MCDateTime() = default;
    // Asserts that the seconds lie between MinValue and MaxValue.
    explicit MCDateTime(std::int32_t prmSeconds);
    // Reads prmTextP by a strftime-like pattern (%Y %y %m %d %H %M %S %%);
    // throws MCDateException when the text does not fit. A null text gives 0.
    MCDateTime(const char* prmTextP, const char* prmPatternP, bool prmValidate);

    // The local standard time now (no daylight-saving hour), counted as UTC.
    static MCDateTime LocalStandardNow();

    constexpr std::int32_t Value() const { return itsSeconds; }

    // strftime of the value read as UTC into one of 30 rotating buffers: the
    // text stays valid for 30 further calls. "" outside MinValue .. MaxValue,
    // and "" when the text would be longer than LONGEST_FORMAT_TEXT.
    const char* Format(const char* prmPatternP) const;
    static constexpr std::size_t LONGEST_FORMAT_TEXT = 29;
    // The length of the longest text that the pattern can give in the
    // current locale: each conversion at its widest over the values a date
    // holds (names, numbers, the morning and the afternoon, and, in a
    // locale's alternative forms, every day).
    static std::size_t WidestText(const char* prmPatternP);
    // The length of the value's text in the pattern, however long, up to
    // LONGEST_MEASURED_TEXT; 0 outside MinValue .. MaxValue.
    std::size_t TextLength(const char* prmPatternP) const;
    static constexpr std::size_t LONGEST_MEASURED_TEXT = 4096;

    auto operator<=>(const MCDateTime&) const = default;

private:
    struct Unchecked {};
    constexpr MCDateTime(std::int32_t prmSeconds, Unchecked) : itsSeconds(prmSeconds) {}

    std::int32_t itsSeconds = 0;
};

inline constexpr MCDateTime MCDateTime::MinValue{0, Unchecked{}};
// One day below the largest 32-bit value.
inline constexpr MCDateTime MCDateTime::MaxValue{0x7FFEAE7F, Unchecked{}};

// Writes the value as "%Y/%m/%d %H:%M:%S".
std::ostream& operator<<(std::ostream& prmStream, const MCDateTime& prmDate);

// A date as a day number; its operations belong to the import tool.
class MCDate {
public:
    static const MCDate Origin;          // 1 January 1899
    static const MCDate NullValue;
    static const MCDate MaxValue;
    static const MCDate Offset18991230;  // 30 December 1899 counted from Origin

    // Asserts that the day number is not negative.
    explicit MCDate(std::int32_t prmDays);

    std::int32_t Days() const { return itsDays; }

    // Consecutive days have consecutive numbers; month and year are taken as
    // unsigned 16-bit values.
    static std::int32_t DayNumber(std::int32_t prmDay, std::int32_t prmMonth, std::int32_t prmYear);

private:
    std::int32_t itsDays;
};

#endif
