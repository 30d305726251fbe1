/*
 * Keeps one process-wide list of file and line pairs, which Contains searches from the front and
 * Add extends without looking for duplicates.
 */
#include "MCAssertIgnoreList.h"

#include <algorithm>

MCAssertIgnoreList& MCAssertIgnoreList::Instance()
{
    static MCAssertIgnoreList theList;
    return theList;
}

bool MCAssertIgnoreList::Contains(const char* prmFileP, int prmLine) const
{
    // A null file name is looked up as an empty one.
    const char* fileP = prmFileP != nullptr ? prmFileP : "";
    return std::any_of(itsEntries.begin(), itsEntries.end(), [fileP, prmLine](const Entry& prmEntry) {
        return prmEntry.itsLine == prmLine && prmEntry.itsFile.IsEqual(fileP, false);
    });
}

void MCAssertIgnoreList::Add(const char* prmFileP, int prmLine)
{
    itsEntries.push_back(Entry{MCString(prmFileP), prmLine});
}
