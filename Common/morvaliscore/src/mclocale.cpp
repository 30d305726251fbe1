// Number conversion and locale setting of the older C layer.
#include "MCOREclib.h"

#include <clocale>
#include <cstdlib>
#include <string>

double mcatof(const char* prmTextP)
{
    // The text always writes the decimal point as "."; the C library reads the locale's.
    std::string text(prmTextP);
    const char* decimalPointP = std::localeconv()->decimal_point;
    if (decimalPointP != nullptr && *decimalPointP != '\0' && *decimalPointP != '.') {
        for (char& ch : text) {
            if (ch == '.')
                ch = *decimalPointP;
        }
    }
    return std::atof(text.c_str());
}

char* mcsetlocale(const char* prmLocaleP)
{
    return std::setlocale(LC_CTYPE, prmLocaleP);
}
