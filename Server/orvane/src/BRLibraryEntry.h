// What the library entry found at load, for the exports that depend on it.
#ifndef BRLIBRARYENTRY_H
#define BRLIBRARYENTRY_H

#include <string>

class BRLibraryEntry {
public:
    // ZENTROVALOGFILES, else TMP, else TEMP, else "/tmp".
    static std::string LogDirectory();
    // The message library could not start at load: every connect fails with the text.
    static bool MessageLibFailed();
    static const char* MessageLibErrorText();
};

#endif
