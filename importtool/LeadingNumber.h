// The number at the start of a field value. A value that holds text but no
// number at all is told apart from 0, so that it can be refused; empty and
// blank values read as 0, and "NULL" is left to the caller.
#ifndef LEADINGNUMBER_H
#define LEADINGNUMBER_H

#include "MCOREstring.h"

#include <cstdint>

enum class LeadingNumberKind {
    NUMBER,        // the value begins with a number: itsValue holds it
    BLANK,         // empty or only blanks: itsValue is 0
    NO_NUMBER,     // text without a number at its start: itsValue is 0
    OUT_OF_RANGE,  // a number beyond what the type holds: itsValue is 0
    NOT_WHOLE,     // an integer in exponent notation that is not whole: itsValue is 0
    HEXADECIMAL,   // a value starting 0x or 0X, which no field reads: itsValue is 0
};

template <typename T>
struct LeadingNumber {
    LeadingNumberKind itsKind = LeadingNumberKind::BLANK;
    T itsValue = 0;
};

// Optional blanks and sign, then digits; the decimal point is always '.' and
// the digits after it are dropped ("1.9" gives 1, "-.5" gives 0). A number
// with an exponent is read whole: "1e5" gives 100000, "2.5e-1" is not whole.
LeadingNumber<std::int32_t> ReadLeadingInteger(const MCString& prmText);
// Optional blanks and sign, digits with an optional '.' and fraction, then an
// optional exponent. The decimal point is '.' whatever the C locale says.
LeadingNumber<double> ReadLeadingDecimal(const MCString& prmText);

#endif
