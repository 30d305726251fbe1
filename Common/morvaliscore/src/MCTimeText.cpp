/*
 * Formats durations and times as text and shifts a UTC time to local standard time. ElapsedText
 * and FormatTime both return pointers into one ring of 30 static buffers, so a result is
 * overwritten by the 30th later call to either. Callers do not free it and must copy what they
 * want to keep.
 */
#include "MCOREtimetext.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr int kBufferCount = 30;
constexpr std::size_t kBufferSize = 30;
constexpr std::int64_t kLatestTime = 2147397247;

char* NextBuffer()
{
    static char theBuffers[kBufferCount][kBufferSize];
    static int theNext = 0;
    char* bufferP = theBuffers[theNext];
    theNext = (theNext + 1) % kBufferCount;
    bufferP[0] = '\0';
    return bufferP;
}

} // namespace

const char* ElapsedText(std::int64_t prmSeconds)
{
    char* bufferP = NextBuffer();
    const char* signP = prmSeconds < 0 ? "-" : "";
    // The magnitude as unsigned, so that the smallest value negates too.
    const std::uint64_t magnitude = prmSeconds < 0 ? 0 - static_cast<std::uint64_t>(prmSeconds)
                                                   : static_cast<std::uint64_t>(prmSeconds);
    const std::uint64_t days = magnitude / 86400;
    const std::uint64_t rest = magnitude % 86400;
    const auto hours = static_cast<unsigned>(rest / 3600);
    // 93784 seconds are 1 day and a rest of 7384, which gives 2 hours, 123 % 60 = 3 minutes and 4
    // seconds: "1 days, 02:03:04".
    const auto minutes = static_cast<unsigned>(rest / 60 % 60);
    const auto seconds = static_cast<unsigned>(rest % 60);
    // Formatted in full first: only the copy into the rotating buffer may cut it.
    char text[64];
    if (days > 0)
        std::snprintf(text, sizeof text, "%s%" PRIu64 " days, %02u:%02u:%02u", signP, days, hours, minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%s%02u:%02u:%02u", signP, hours, minutes, seconds);
    const std::size_t length = std::min(std::strlen(text), kBufferSize - 1);
    std::memcpy(bufferP, text, length);
    bufferP[length] = '\0';
    return bufferP;
}

const char* FormatTime(std::int64_t prmTime, const char* prmPatternP)
{
    char* bufferP = NextBuffer();
    // Times out of range and a null pattern give an empty text, not a null pointer.
    if (prmTime < 0 || prmTime > kLatestTime || prmPatternP == nullptr)
        return bufferP;
    const auto time = static_cast<std::time_t>(prmTime);
    std::tm fields{};
    // strftime returns 0 when the text does not fit and leaves the buffer undefined, so it is
    // emptied again.
    if (gmtime_r(&time, &fields) != nullptr && std::strftime(bufferP, kBufferSize, prmPatternP, &fields) == 0)
        bufferP[0] = '\0';
    return bufferP;
}

std::int64_t LocalStandardTime(std::int64_t prmTime)
{
    const auto time = static_cast<std::time_t>(prmTime);
    std::tm fields{};
    if (gmtime_r(&time, &fields) == nullptr)
        return prmTime;
    // Keeps summer time out of the conversion.
    fields.tm_isdst = 0;
    const std::time_t utcFieldsAsLocal = std::mktime(&fields);
    if (utcFieldsAsLocal == static_cast<std::time_t>(-1))
        return prmTime;
    // One hour east of UTC, 7200 has the fields 02:00, which read as local time are 3600; the
    // difference of 3600 is added, giving 10800.
    return prmTime + (prmTime - static_cast<std::int64_t>(utcFieldsAsLocal));
}
