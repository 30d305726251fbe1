#include "BRDatePattern.h"

#include "BRAPIErrorText.h"
#include "MCOREdatetime.h"

#include <cstddef>

namespace {
constexpr int MSG_DATE_PATTERN_TOO_WIDE = 100148;
} // namespace

bool BRDatePattern::Fits(const char* prmPatternP)
{
    const std::size_t theWidest = MCDateTime::WidestText(prmPatternP);
    if (theWidest <= MCDateTime::LONGEST_FORMAT_TEXT)
        return true;
    BRAPIErrorText::SetFormatted(MSG_DATE_PATTERN_TOO_WIDE, prmPatternP, static_cast<int>(theWidest),
                                 static_cast<int>(MCDateTime::LONGEST_FORMAT_TEXT));
    return false;
}
