// An MCString's text as a std::string, which the test macros compare and print.
#ifndef MCSTRINGTEXT_H
#define MCSTRINGTEXT_H

#include "MCOREstring.h"

#include <string>

inline std::string Text(const MCString& prmText)
{
    return prmText.CStr();
}

#endif
