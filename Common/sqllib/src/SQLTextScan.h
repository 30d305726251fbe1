// Reading SQL text that the library wrote, word by word, without looking
// inside quoted literals or quoted names: what a value holds never decides
// how a statement is written.
#ifndef SQLTEXTSCAN_H
#define SQLTEXTSCAN_H

#include "MCOREstring.h"

#include <vector>

struct SQLWord {
    // Upper-cased.
    MCString itsText;
    // Followed by "(": a function call.
    bool itsIsCall = false;
};

// A character of a name or a keyword (UTF-8 letters included).
bool SQLIsWordCharacter(char prmChar);

std::vector<SQLWord> SQLWordsOutsideLiterals(const MCString& prmText);

// Every occurrence of prmFromP outside quoted literals and quoted names
// replaced by prmToP.
MCString SQLReplaceOutsideLiterals(const MCString& prmText, const char* prmFromP, const char* prmToP);

#endif
