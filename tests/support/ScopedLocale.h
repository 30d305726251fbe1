// Sets one category of the C runtime's locale for the life of the object and
// restores what was set before.
#ifndef SCOPEDLOCALE_H
#define SCOPEDLOCALE_H

#include <string>

class ScopedLocale {
public:
    ScopedLocale(int prmCategory, const char* prmLocaleP);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // False when the locale is not installed; the category is then unchanged.
    bool IsSet() const { return itsIsSet; }

private:
    int itsCategory;
    std::string itsSavedLocale;
    bool itsIsSet;
};

#endif
