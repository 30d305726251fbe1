/*
 * Turns calendar dates into running day numbers and defines the fixed dates built from them.
 */
#include "MCOREdatetime.h"
#include "MCOREdebug.h"

#include <limits>

const MCDate MCDate::Origin(MCDate::DayNumber(1, 1, 1899));
const MCDate MCDate::NullValue(0);
const MCDate MCDate::MaxValue(std::numeric_limits<std::int32_t>::max());
// Reads Origin, so it must stay defined after it: 693900 - 693537 = 363 days.
const MCDate MCDate::Offset18991230(MCDate::DayNumber(30, 12, 1899) - MCDate::Origin.Days());

MCDate::MCDate(std::int32_t prmDays) : itsDays(prmDays)
{
    if (itsDays < 0)
        MCASSERTTEXT("days_ >= 0");
}

std::int32_t MCDate::DayNumber(std::int32_t prmDay, std::int32_t prmMonth, std::int32_t prmYear)
{
    // Counted from March, so that the leap day ends the year.
    auto month = static_cast<std::uint16_t>(prmMonth);
    auto year = static_cast<std::uint16_t>(prmYear);
    if (month <= 2) {
        // January and February become months 10 and 11 of the year before: 1 January 1899 counts
        // in 1898.
        month += 9;
        --year;
    } else {
        month -= 3;
    }
    return (month * 153 + 2) / 5 + (year / 100 * 146097) / 4 + (year % 100 * 1461) / 4 + prmDay;
}
