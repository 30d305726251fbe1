/*
 * Keeps a private copy of each non-null text handed out.
 */
#include "BRResultText.h"

const char* BRResultText::HandOut(const char* prmTextP)
{
    if (prmTextP == nullptr)
        return nullptr;
    itsText = prmTextP;
    return itsText.CStr();
}
