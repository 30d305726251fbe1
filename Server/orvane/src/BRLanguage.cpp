#include "BRLanguage.h"

namespace {
// Belongs to the host thread.
bool theJapanese = false;
} // namespace

bool BRLanguage::IsJapanese()
{
    return theJapanese;
}

void BRLanguage::SetJapanese(bool prmOn)
{
    theJapanese = prmOn;
}
