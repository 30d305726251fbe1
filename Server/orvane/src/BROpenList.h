// The open iterators or transactions that clients hold: each owned by the
// list under a number of its own, in the order of opening, with the session
// it belongs to. A client knows them by number only, so a number that was
// never given out or whose object has ended names nothing; numbers are never
// given out twice.
#ifndef BROPENLIST_H
#define BROPENLIST_H

#include <algorithm>
#include <memory>
#include <vector>

class DatabaseConnection;

template <class T>
class BROpenList {
public:
    int Add(std::unique_ptr<T> prmObjectP, const DatabaseConnection* prmSessionP)
    {
        const int theNumber = itsNextNumber++;
        itsEntries.push_back(Entry{theNumber, prmSessionP, std::move(prmObjectP)});
        return theNumber;
    }

    // Null for a number that names no open object.
    T* Find(int prmNumber) const
    {
        const auto theFound = FindEntry(prmNumber);
        return theFound != itsEntries.end() ? theFound->itsObjectP.get() : nullptr;
    }

    // The number of an open object; 0 for any other.
    int NumberOf(const T* prmObjectP) const
    {
        const auto theFound = std::find_if(itsEntries.begin(), itsEntries.end(), [prmObjectP](const Entry& prmEntry) {
            return prmEntry.itsObjectP.get() == prmObjectP;
        });
        return theFound != itsEntries.end() ? theFound->itsNumber : 0;
    }

    // Out of the list, and owned by the caller; null when not open.
    std::unique_ptr<T> Take(int prmNumber)
    {
        const auto theFound = FindEntry(prmNumber);
        if (theFound == itsEntries.end())
            return nullptr;
        std::unique_ptr<T> theObjectP = std::move(theFound->itsObjectP);
        itsEntries.erase(theFound);
        return theObjectP;
    }

    // The numbers of the session's open objects, newest first.
    std::vector<int> NewestFirstOf(const DatabaseConnection* prmSessionP) const
    {
        std::vector<int> theNumbers;
        for (auto theEntry = itsEntries.rbegin(); theEntry != itsEntries.rend(); ++theEntry) {
            if (theEntry->itsSessionP == prmSessionP)
                theNumbers.push_back(theEntry->itsNumber);
        }
        return theNumbers;
    }

private:
    struct Entry {
        int itsNumber;
        const DatabaseConnection* itsSessionP;
        std::unique_ptr<T> itsObjectP;
    };

    template <class Entries>
    static auto FindIn(Entries& prmEntries, int prmNumber)
    {
        return std::find_if(prmEntries.begin(), prmEntries.end(),
                            [prmNumber](const Entry& prmEntry) { return prmEntry.itsNumber == prmNumber; });
    }
    auto FindEntry(int prmNumber) const { return FindIn(itsEntries, prmNumber); }
    auto FindEntry(int prmNumber) { return FindIn(itsEntries, prmNumber); }

    std::vector<Entry> itsEntries;
    int itsNextNumber = 1;
};

#endif
