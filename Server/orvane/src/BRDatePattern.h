// A session's date pattern against the text a date field gives, which holds
// MCDateTime::LONGEST_FORMAT_TEXT characters: a pattern whose text can grow
// beyond it would give a date as "", the null date's text.
#ifndef BRDATEPATTERN_H
#define BRDATEPATTERN_H

#include <cstddef>

class MCDateTime;

class BRDatePattern {
public:
    // Whether every date's text in the pattern fits, each field at its widest
    // in the current locale; else the library's error text says how wide it
    // can grow.
    static bool Fits(const char* prmPatternP);
    // Whether the date's own text in the pattern fits; else the library's
    // error text says how wide it is.
    static bool Fits(const char* prmPatternP, const MCDateTime& prmDate);

private:
    static bool FitsWidth(const char* prmPatternP, std::size_t prmWidth);
};

#endif
