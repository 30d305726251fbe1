// Reads values from an INI file: "[section]" lines, "key = value" lines and
// ';' comments. Section and key names match without regard to letter case over
// the length of the shorter name.
#ifndef MCINIREADER_H
#define MCINIREADER_H

#include "MCOREstring.h"

#include <fstream>

class MCIniReader {
public:
    // Opens the file for reading only; a file that cannot be opened yields
    // the defaults.
    explicit MCIniReader(const char* prmPathP);

    // The value of the key in the section, or the default when the file, the
    // section, the key or its value is missing. The value's blank- or
    // tab-separated words are joined by single blanks.
    MCString GetValue(const char* prmSectionP, const char* prmKeyP, const char* prmDefaultP);

private:
    bool SkipToSection(const char* prmSectionP);
    bool ReadLine(std::string& prmLine);

    std::ifstream itsStream;
};

#endif
