// The decimal precision (system parameter MOD_DecimalPrecision): the number
// of decimals below which a quantity counts as zero. Only the digits that a
// double holds make a precision: with more, the quantity tolerance would be
// no margin at all, and with fewer than none it would grow until every
// quantity counted as zero.
#ifndef BRDECIMALPRECISION_H
#define BRDECIMALPRECISION_H

#include <limits>

class BRDecimalPrecision {
public:
    static constexpr int MOST_DECIMALS = std::numeric_limits<double>::digits10;

    // False, with the library's error text naming the value, when the value
    // set or refreshed for the parameter of that number and table type is a
    // decimal precision that no double holds, or a text without a number;
    // true for any other.
    static bool Accepts(int prmNumber, int prmType, const char* prmValueP);
    // The quantity tolerance from the stored precision; a stored text that
    // is no precision leaves the tolerance as it was.
    static void ApplyStored();

private:
    static bool IsPrecision(const char* prmTextP);
};

#endif
