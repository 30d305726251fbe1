/*
 * Builds a date error by passing its message to MCException.
 */
#include "MCOREdateexception.h"

MCDateException::MCDateException(const char* prmMessageP) : MCException(prmMessageP)
{
}
