/*
 * Copies the old locale's name before setting the new one, because a later setlocale may overwrite
 * that string.
 */
#include "ScopedLocale.h"

#include <clocale>

ScopedLocale::ScopedLocale(int prmCategory, const char* prmLocaleP)
    : itsCategory(prmCategory), itsSavedLocale(std::setlocale(prmCategory, nullptr))
{
    itsIsSet = std::setlocale(prmCategory, prmLocaleP) != nullptr;
}

ScopedLocale::~ScopedLocale()
{
    std::setlocale(itsCategory, itsSavedLocale.c_str());
}
