/*
 * Runs ReadLeadingInteger and ReadLeadingDecimal over the same texts and compares the kind and the
 * value each returns with the expected ones. The rows of one table go through ExpectReadings,
 * which calls both readers on a text. The last test sends two more rows the same way under a
 * locale whose decimal sign is the comma.
 */
#include "LeadingNumber.h"
#include "ScopedLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using Kind = LeadingNumberKind;

// Gives a kind as text, so that a failed comparison prints its name instead of a bare enumerator
// value.
const char* NameOf(Kind prmKind)
{
    switch (prmKind) {
    case Kind::NUMBER:
        return "NUMBER";
    case Kind::BLANK:
        return "BLANK";
    case Kind::NO_NUMBER:
        return "NO_NUMBER";
    case Kind::OUT_OF_RANGE:
        return "OUT_OF_RANGE";
    case Kind::NOT_WHOLE:
        return "NOT_WHOLE";
    case Kind::HEXADECIMAL:
        return "HEXADECIMAL";
    }
    // Reached only by a value without a case above; two such kinds would compare as equal, so a
    // new kind needs its own case.
    return "?";
}

// One text with what each reader must return for it; where a kind is not NUMBER, its value is 0.
struct NumberCase {
    std::string itsText;
    Kind itsIntegerKind;
    // An exponent counts before the fraction is judged: 1.5e3 gives 1500 and 1.25e1, being 12.5,
    // is NOT_WHOLE, while 0.5x without an exponent is cut to 0.
    std::int32_t itsInteger;
    Kind itsDecimalKind;
    // Has the wider range: 3e9 is a number here but OUT_OF_RANGE as an integer, and 1e-999 becomes
    // 0.
    double itsDecimal;
};

// Both readers over one table: the integer is what stands before the decimal point.
const NumberCase theCases[] = {
    {"", Kind::BLANK, 0, Kind::BLANK, 0.0},
    {" \t ", Kind::BLANK, 0, Kind::BLANK, 0.0},
    {"12abc", Kind::NUMBER, 12, Kind::NUMBER, 12.0},
    {" -7", Kind::NUMBER, -7, Kind::NUMBER, -7.0},
    {"+3", Kind::NUMBER, 3, Kind::NUMBER, 3.0},
    {"abc", Kind::NO_NUMBER, 0, Kind::NO_NUMBER, 0.0},
    {"NULL", Kind::NO_NUMBER, 0, Kind::NO_NUMBER, 0.0},
    {"1.5e3", Kind::NUMBER, 1500, Kind::NUMBER, 1500.0},
    {"1e5", Kind::NUMBER, 100000, Kind::NUMBER, 100000.0},
    {"-2.5E2kg", Kind::NUMBER, -250, Kind::NUMBER, -250.0},
    {"1.25e1", Kind::NOT_WHOLE, 0, Kind::NUMBER, 12.5},
    {"3e9", Kind::OUT_OF_RANGE, 0, Kind::NUMBER, 3e9},
    {"-2.147483648e9", Kind::NUMBER, -2147483647 - 1, Kind::NUMBER, -2147483648.0},
    {"2.5E-1x", Kind::NOT_WHOLE, 0, Kind::NUMBER, 0.25},
    {"7e", Kind::NUMBER, 7, Kind::NUMBER, 7.0},
    {"7e+", Kind::NUMBER, 7, Kind::NUMBER, 7.0},
    {"-.5", Kind::NUMBER, 0, Kind::NUMBER, -0.5},
    {"5.", Kind::NUMBER, 5, Kind::NUMBER, 5.0},
    {".", Kind::NO_NUMBER, 0, Kind::NO_NUMBER, 0.0},
    {"-", Kind::NO_NUMBER, 0, Kind::NO_NUMBER, 0.0},
    {"+-1", Kind::NO_NUMBER, 0, Kind::NO_NUMBER, 0.0},
    {"- 1", Kind::NO_NUMBER, 0, Kind::NO_NUMBER, 0.0},
    {"1,5", Kind::NUMBER, 1, Kind::NUMBER, 1.0},
    {"0x1A", Kind::HEXADECIMAL, 0, Kind::HEXADECIMAL, 0.0},
    {" -0X1p3", Kind::HEXADECIMAL, 0, Kind::HEXADECIMAL, 0.0},
    {"0x", Kind::HEXADECIMAL, 0, Kind::HEXADECIMAL, 0.0},
    {"0.5x", Kind::NUMBER, 0, Kind::NUMBER, 0.5},
    {"inf", Kind::NO_NUMBER, 0, Kind::NO_NUMBER, 0.0},
    {"nan", Kind::NO_NUMBER, 0, Kind::NO_NUMBER, 0.0},
    {"\"5\"", Kind::NO_NUMBER, 0, Kind::NO_NUMBER, 0.0},
    {"2147483647", Kind::NUMBER, 2147483647, Kind::NUMBER, 2147483647.0},
    {"-2147483648", Kind::NUMBER, -2147483647 - 1, Kind::NUMBER, -2147483648.0},
    {"2147483648", Kind::OUT_OF_RANGE, 0, Kind::NUMBER, 2147483648.0},
    {"-2147483649", Kind::OUT_OF_RANGE, 0, Kind::NUMBER, -2147483649.0},
    {"99999999999999999999", Kind::OUT_OF_RANGE, 0, Kind::NUMBER, 1e20},
    {"000000000000000000042", Kind::NUMBER, 42, Kind::NUMBER, 42.0},
    {"1e999", Kind::OUT_OF_RANGE, 0, Kind::OUT_OF_RANGE, 0.0},
    {"-1e999", Kind::OUT_OF_RANGE, 0, Kind::OUT_OF_RANGE, 0.0},
    {"1e-999", Kind::NOT_WHOLE, 0, Kind::NUMBER, 0.0},
    {std::string(400, '9'), Kind::OUT_OF_RANGE, 0, Kind::OUT_OF_RANGE, 0.0},
};

void ExpectReadings(const NumberCase& prmCase)
{
    // Names the row in a failure message, cut to 40 characters because one row holds 400 digits.
    SCOPED_TRACE("\"" + prmCase.itsText.substr(0, 40) + "\"");
    const LeadingNumber<std::int32_t> integer = ReadLeadingInteger(prmCase.itsText.c_str());
    EXPECT_STREQ(NameOf(integer.itsKind), NameOf(prmCase.itsIntegerKind));
    EXPECT_EQ(integer.itsValue, prmCase.itsInteger);
    const LeadingNumber<double> decimal = ReadLeadingDecimal(prmCase.itsText.c_str());
    EXPECT_STREQ(NameOf(decimal.itsKind), NameOf(prmCase.itsDecimalKind));
    // Allows for rounding in the last places of a double.
    EXPECT_DOUBLE_EQ(decimal.itsValue, prmCase.itsDecimal);
}

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfAValue)
{
    for (const NumberCase& numberCase : theCases)
        ExpectReadings(numberCase);
}

// The library may switch the C locale; a stored file writes its decimals with '.'.
TEST(LeadingNumber, TheDecimalPointIsAlwaysThePoint)
{
    const ScopedLocale comma(LC_ALL, "fr_FR.UTF-8");
    // Without the locale the point would stay the decimal sign and the readings below would prove
    // nothing.
    if (!comma.IsSet())
        GTEST_SKIP() << "the locale fr_FR.UTF-8 is not installed";
    ExpectReadings({"1.25", Kind::NUMBER, 1, Kind::NUMBER, 1.25});
    // A reader that followed the locale would return 1.25 here, and 1 for the text above.
    ExpectReadings({"1,25", Kind::NUMBER, 1, Kind::NUMBER, 1.0});
}

} // namespace
