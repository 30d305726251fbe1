/*
 * Copies the old value at once, as setenv may overwrite getenv's text; an empty optional records
 * that the variable was not set.
 */
#include "ScopedEnvironment.h"

#include <cstdlib>

ScopedEnvironment::ScopedEnvironment(const char* prmNameP, const char* prmValueP) : itsName(prmNameP)
{
    if (const char* savedP = std::getenv(prmNameP))
        itsSavedValue = savedP;
    if (prmValueP != nullptr)
        setenv(prmNameP, prmValueP, 1);
    else
        unsetenv(prmNameP);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (itsSavedValue)
        setenv(itsName.c_str(), itsSavedValue->c_str(), 1);
    else
        unsetenv(itsName.c_str());
}
