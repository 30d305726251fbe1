// Number conversion and locale setting of the older C layer.
#include "MCOREclib.h"

#include <clocale>
#include <cstdlib>
#include <string>
#include <strings.h>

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

namespace {

// Clients name a locale by the three-letter code of its language, as they name
// the language itself; Linux knows the locale by its own name.
struct LanguageLocale {
    const char* itsCodeP;
    const char* itsLocaleP;
};

constexpr LanguageLocale kLanguageLocales[] = {
    {"DAN", "da_DK.UTF-8"}, {"DEU", "de_DE.UTF-8"}, {"ENU", "en_US.UTF-8"}, {"ESP", "es_ES.UTF-8"},
    {"FRA", "fr_FR.UTF-8"}, {"JPN", "ja_JP.UTF-8"}, {"NLD", "nl_NL.UTF-8"}, {"PTB", "pt_BR.UTF-8"},
};

const char* LinuxLocaleName(const char* prmLocaleP)
{
    for (const LanguageLocale& entry : kLanguageLocales) {
        if (strcasecmp(prmLocaleP, entry.itsCodeP) == 0)
            return entry.itsLocaleP;
    }
    return prmLocaleP;
}

} // namespace

char* mcsetlocale(const char* prmLocaleP)
{
    return std::setlocale(LC_CTYPE, prmLocaleP == nullptr ? nullptr : LinuxLocaleName(prmLocaleP));
}
