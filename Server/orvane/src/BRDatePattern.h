// A session's date pattern against the text a date field gives, which holds
// MCDateTime::LONGEST_FORMAT_TEXT characters: a pattern whose text can grow
// beyond it would give a date as "", the null date's text.
#ifndef BRDATEPATTERN_H
#define BRDATEPATTERN_H

class BRDatePattern {
public:
    // Whether every date's text in the pattern fits, each field at its widest
    // in the current locale; else the library's error text says how wide it
    // can grow.
    static bool Fits(const char* prmPatternP);
};

#endif
