// The Oracle DATE: century + 100, year in the century + 100, month, day, and
// hour, minute and second each + 1.
#include "SQLDateTime.h"
#include "SQLDateTimeOperations.h"

namespace {

void StoreOracleDate(unsigned char* prmBufferP, const std::tm& prmFields)
{
    // tm_year counts from 1900, so the first two bytes are right for 1900 to 2099: 1999 (99) is
    // stored as 119 and 199, 2024 (124) as 120 and 124.
    prmBufferP[0] = static_cast<unsigned char>(119 + (prmFields.tm_year >= 100 ? 1 : 0));
    prmBufferP[1] = static_cast<unsigned char>(prmFields.tm_year < 100 ? prmFields.tm_year + 100 : prmFields.tm_year);
    prmBufferP[2] = static_cast<unsigned char>(prmFields.tm_mon + 1);
    prmBufferP[3] = static_cast<unsigned char>(prmFields.tm_mday);
    prmBufferP[4] = static_cast<unsigned char>(prmFields.tm_hour + 1);
    prmBufferP[5] = static_cast<unsigned char>(prmFields.tm_min + 1);
    prmBufferP[6] = static_cast<unsigned char>(prmFields.tm_sec + 1);
}

void LoadOracleDate(const unsigned char* prmBufferP, std::tm& prmFields)
{
    prmFields.tm_sec = prmBufferP[6] - 1;
    prmFields.tm_min = prmBufferP[5] - 1;
    prmFields.tm_hour = prmBufferP[4] - 1;
    prmFields.tm_mday = prmBufferP[3];
    prmFields.tm_mon = prmBufferP[2] - 1;
    // 12000 takes off both offsets of 100 and the 1900 years: 120 * 100 + 124 - 12000 = 124, which
    // is 2024.
    prmFields.tm_year = prmBufferP[0] * 100 + prmBufferP[1] - 12000;
}

} // namespace

// The pattern matches the NLS_DATE_FORMAT set at logon, which lets Oracle read a plain quoted
// literal as a date; change both together.
const SQLDateTimeOperations theOracleDateTimeOperations = {
    .StoreFields = StoreOracleDate,
    .LoadFields = LoadOracleDate,
    .itsBufferLength = SQLDateTime::ORACLE_BUFFER_LENGTH,
    .itsLiteralPrefixP = "'",
    .itsLiteralPatternP = "%d/%m/%Y %H:%M:%S",
    .itsLiteralSuffixP = "'",
};
