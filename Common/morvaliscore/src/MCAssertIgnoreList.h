// The places (file and line) whose failed assertions the developer chose to
// ignore always. Guarded by the ignore-list lock of the assertions.
#ifndef MCASSERTIGNORELIST_H
#define MCASSERTIGNORELIST_H

#include "MCOREstring.h"

#include <vector>

class MCAssertIgnoreList {
public:
    // The list is created with the debug support, so it outlives every debug
    // initialiser and an assertion at the final one still finds it.
    static MCAssertIgnoreList& Instance();

    // File names compare exactly, letter case included.
    bool Contains(const char* prmFileP, int prmLine) const;
    void Add(const char* prmFileP, int prmLine);

private:
    struct Entry {
        MCString itsFile;
        int itsLine;
    };

    std::vector<Entry> itsEntries;
};

#endif
