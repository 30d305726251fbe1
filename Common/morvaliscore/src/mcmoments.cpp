// Moments of the older C layer: seconds of local wall-clock time since a date
// origin, daylight saving counted as the hour it adds.
#include "MCOREclib.h"

#include <cstring>

namespace {

constexpr int theLastOriginYear = 99;
constexpr std::time_t theSecondsPerHour = 3600;
constexpr MCMoment theSecondsPerMinute = 60;
constexpr std::time_t theLatestTime = 0x7FFFFFFE;
constexpr int theTextBufferCount = 6;
constexpr std::size_t theTextBufferSize = 40;

// One second before the origin midnight, so that moment 1 is 00:00:00 of January 1 and 0 stays
// free as the empty moment.
std::time_t theOriginTime = 0;

std::time_t theDaylightSavingHour = -1;
bool theDaylightSaving = false;

char theTextBuffers[theTextBufferCount][theTextBufferSize];
int theNextTextBuffer = 0;

// Asks localtime_r only when the hour changes and otherwise returns the cached flag.
bool IsDaylightSaving(std::time_t prmNow)
{
    const std::time_t hour = prmNow - prmNow % theSecondsPerHour;
    if (hour != theDaylightSavingHour) {
        std::tm fields{};
        theDaylightSaving = localtime_r(&prmNow, &fields) != nullptr && fields.tm_isdst > 0;
        theDaylightSavingHour = hour;
    }
    return theDaylightSaving;
}

} // namespace

void mcsetorg(int prmYear)
{
    if (prmYear < 0 || prmYear > theLastOriginYear)
        mcerrfat("ORGINV");
    std::tm fields{};
    fields.tm_year = prmYear;
    // The month stays 0, January, but a day of 0 would mean the last day before it.
    fields.tm_mday = 1;
    fields.tm_isdst = 0;
    theOriginTime = std::mktime(&fields) - 1;
}

MCMoment mctmplcl(bool prmPrecise)
{
    const std::time_t now = std::time(nullptr);
    const std::time_t shift = IsDaylightSaving(now) ? theSecondsPerHour : 0;
    const auto moment = static_cast<MCMoment>(now + shift - theOriginTime);
    return prmPrecise ? moment : mcmmtmin(moment);
}

MCMoment mcmmtmin(MCMoment prmMoment)
{
    // Minutes begin at moment 1, hence the shift by one: 61 to 120 all give 61.
    return (prmMoment - 1) / theSecondsPerMinute * theSecondsPerMinute + 1;
}

std::tm* mcmmttm(MCMoment prmMoment, std::tm* prmFieldsP)
{
    std::memset(prmFieldsP, 0, sizeof *prmFieldsP);
    if (prmMoment == 0)
        return prmFieldsP;
    std::time_t time = theOriginTime + prmMoment;
    if (time > theLatestTime)
        time = theLatestTime;
    if (localtime_r(&time, prmFieldsP) == nullptr)
        mcerrfat("Invalid date conversion : %d", prmMoment);
    // The moment already holds the daylight hour and localtime_r adds it again: 14:00 in summer
    // first comes out as 15:00, so an hour is taken off and the fields are made anew.
    if (prmFieldsP->tm_isdst > 0) {
        time -= theSecondsPerHour;
        localtime_r(&time, prmFieldsP);
    }
    return prmFieldsP;
}

// The result lies in one of six buffers used in turn: the caller must not free it, and the sixth
// later call overwrites it.
const char* prndat(const std::tm* prmFieldsP, const char* prmFormatP)
{
    char* bufferP = theTextBuffers[theNextTextBuffer];
    theNextTextBuffer = (theNextTextBuffer + 1) % theTextBufferCount;
    // strftime returns 0 when the text does not fit and leaves the buffer undefined.
    if (std::strftime(bufferP, theTextBufferSize, prmFormatP, prmFieldsP) == 0)
        bufferP[0] = '\0';
    return bufferP;
}

const char* mcMomentToString(MCMoment prmMoment, const char* prmFormatP)
{
    std::tm fields{};
    return prndat(mcmmttm(prmMoment, &fields), prmFormatP);
}

const char* mcmmtstr(MCMoment prmMoment)
{
    return mcMomentToString(prmMoment, "%Y.%m.%d %H:%M:%S");
}
