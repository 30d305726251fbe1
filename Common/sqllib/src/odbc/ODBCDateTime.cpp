// The ODBC timestamp structure, kept in the buffer of an SQLDateTime.
#include "SQLDateTime.h"
#include "SQLDateTimeOperations.h"

#include <sql.h>

#include <cstring>

namespace {

// Both functions below copy the whole structure, so a buffer of another size would be overrun or
// partly filled.
static_assert(sizeof(SQL_TIMESTAMP_STRUCT) == SQLDateTime::ODBC_BUFFER_LENGTH);

void StoreTimestamp(unsigned char* prmBufferP, const std::tm& prmFields)
{
    // Zeroing also sets the fraction, for which std::tm has no field.
    SQL_TIMESTAMP_STRUCT theTimestamp{};
    // std::tm counts years from 1900 and months from 0: 124 and 1 become 2024 and 2.
    theTimestamp.year = static_cast<SQLSMALLINT>(prmFields.tm_year + 1900);
    theTimestamp.month = static_cast<SQLUSMALLINT>(prmFields.tm_mon + 1);
    theTimestamp.day = static_cast<SQLUSMALLINT>(prmFields.tm_mday);
    theTimestamp.hour = static_cast<SQLUSMALLINT>(prmFields.tm_hour);
    theTimestamp.minute = static_cast<SQLUSMALLINT>(prmFields.tm_min);
    theTimestamp.second = static_cast<SQLUSMALLINT>(prmFields.tm_sec);
    std::memcpy(prmBufferP, &theTimestamp, sizeof theTimestamp);
}

void LoadTimestamp(const unsigned char* prmBufferP, std::tm& prmFields)
{
    SQL_TIMESTAMP_STRUCT theTimestamp;
    // Copied rather than cast, as a byte buffer need not be aligned for the structure.
    std::memcpy(&theTimestamp, prmBufferP, sizeof theTimestamp);
    prmFields.tm_sec = theTimestamp.second;
    prmFields.tm_min = theTimestamp.minute;
    prmFields.tm_hour = theTimestamp.hour;
    prmFields.tm_mday = theTimestamp.day;
    // Undoes the offsets of StoreTimestamp; the fraction is dropped, and tm_wday, tm_yday and
    // tm_isdst keep what the caller had in them.
    prmFields.tm_mon = theTimestamp.month - 1;
    prmFields.tm_year = theTimestamp.year - 1900;
}

} // namespace

// Prefix, pattern and suffix together spell the ODBC escape, such as {ts '2024-02-05 09:30:00'}.
const SQLDateTimeOperations theODBCDateTimeOperations = {
    .StoreFields = StoreTimestamp,
    .LoadFields = LoadTimestamp,
    .itsBufferLength = SQLDateTime::ODBC_BUFFER_LENGTH,
    .itsLiteralPrefixP = "{ts '",
    .itsLiteralPatternP = "%Y-%m-%d %H:%M:%S",
    .itsLiteralSuffixP = "'}",
};
