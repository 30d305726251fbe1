// How each database kind keeps a date in the buffer of an SQLDateTime, and how
// it writes the date's literal.
#ifndef SQLDATETIMEOPERATIONS_H
#define SQLDATETIMEOPERATIONS_H

#include <cstdint>
#include <ctime>

struct SQLDateTimeOperations {
    void (*StoreFields)(unsigned char* prmBufferP, const std::tm& prmFields);
    void (*LoadFields)(const unsigned char* prmBufferP, std::tm& prmFields);
    std::int32_t itsBufferLength;
    // The literal: prefix, the date by the pattern, suffix.
    const char* itsLiteralPrefixP;
    const char* itsLiteralPatternP;
    const char* itsLiteralSuffixP;
};

extern const SQLDateTimeOperations theOracleDateTimeOperations;
extern const SQLDateTimeOperations theODBCDateTimeOperations;

#endif
