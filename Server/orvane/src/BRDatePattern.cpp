/*
 * Both public checks only measure a width, that of the widest text or of one date's text, and pass
 * it to FitsWidth, which compares it with the limit and sets the error text for both.
 */
#include "BRDatePattern.h"

#include "BRAPIErrorText.h"
#include "MCOREdatetime.h"

#include <cstddef>

namespace {
constexpr int MSG_DATE_PATTERN_TOO_WIDE = 100148;
} // namespace

bool BRDatePattern::Fits(const char* prmPatternP)
{
    return FitsWidth(prmPatternP, MCDateTime::WidestText(prmPatternP));
}

bool BRDatePattern::Fits(const char* prmPatternP, const MCDateTime& prmDate)
{
    return FitsWidth(prmPatternP, prmDate.TextLength(prmPatternP));
}

bool BRDatePattern::FitsWidth(const char* prmPatternP, std::size_t prmWidth)
{
    // A text of exactly the limit still fits.
    if (prmWidth <= MCDateTime::LONGEST_FORMAT_TEXT)
        return true;
    BRAPIErrorText::SetFormatted(MSG_DATE_PATTERN_TOO_WIDE, prmPatternP, static_cast<int>(prmWidth),
                                 static_cast<int>(MCDateTime::LONGEST_FORMAT_TEXT));
    return false;
}
