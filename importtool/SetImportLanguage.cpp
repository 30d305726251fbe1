/*
 * Upper-cases the code and sets it as language, then as locale; a failure is only printed, and the
 * second step still runs.
 */
#include "ImportRun.h"

#include "orvane.h"

#include <iostream>

void SetImportLanguage(const MCString& prmLanguage)
{
    MCString code(prmLanguage);
    code.ToUpper();
    std::cout << "Setting language: " << code << std::endl;
    if (BRSetLanguage(code.CStr()) != 0)
        std::cout << "Error changing language to " << code << ". (BRSetLanguage)";
    if (BRSetLocale(code.CStr()) != 0)
        std::cout << "Error changing locale to " << code << ". (setlocale)";
}
