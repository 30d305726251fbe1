// Short time texts for the import tool's console and file names. Each result
// lies in one of 30 rotating buffers of 30 characters, shared by both
// functions, so it stays valid until 30 further calls.
#ifndef MCORETIMETEXT_H
#define MCORETIMETEXT_H

#include <cstdint>

// [-][D days, ]HH:MM:SS
const char* ElapsedText(std::int64_t prmSeconds);
// The UTC calendar fields of the value formatted with the strftime pattern (at
// most 29 characters); empty for a value below 0 or above 2147397247.
const char* FormatTime(std::int64_t prmTime, const char* prmPatternP);
// The time shifted by the local zone's standard offset (daylight saving not
// applied), so that FormatTime shows local standard time.
std::int64_t LocalStandardTime(std::int64_t prmTime);

#endif
