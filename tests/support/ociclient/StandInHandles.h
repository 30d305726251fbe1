// The objects behind the data areas of the stand-in client: the data area holds
// a number, never an address, so a data area that was logged off or closed
// finds nothing instead of freed memory.
#ifndef STANDINHANDLES_H
#define STANDINHANDLES_H

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

template <class Object> class StandInHandles {
public:
    std::uint64_t Add(std::unique_ptr<Object> prmObjectP)
    {
        const std::lock_guard<std::mutex> theLock(itsMutex);
        itsObjects[++itsLastNumber] = std::move(prmObjectP);
        return itsLastNumber;
    }

    Object* Find(std::uint64_t prmNumber)
    {
        const std::lock_guard<std::mutex> theLock(itsMutex);
        const auto theFound = itsObjects.find(prmNumber);
        return theFound != itsObjects.end() ? theFound->second.get() : nullptr;
    }

    std::unique_ptr<Object> Remove(std::uint64_t prmNumber)
    {
        const std::lock_guard<std::mutex> theLock(itsMutex);
        const auto theFound = itsObjects.find(prmNumber);
        if (theFound == itsObjects.end())
            return nullptr;
        std::unique_ptr<Object> theObjectP = std::move(theFound->second);
        itsObjects.erase(theFound);
        return theObjectP;
    }

    // Removes every object for which prmPredicate holds.
    template <class Predicate> void RemoveIf(Predicate prmPredicate)
    {
        const std::lock_guard<std::mutex> theLock(itsMutex);
        std::erase_if(itsObjects, [&](const auto& prmEntry) { return prmPredicate(*prmEntry.second); });
    }

    // The number kept in a data area's client bytes.
    template <class Area> static std::uint64_t NumberIn(const Area& prmArea)
    {
        std::uint64_t theNumber = 0;
        std::memcpy(&theNumber, prmArea.itsClientTail, sizeof theNumber);
        return theNumber;
    }
    template <class Area> static void SetNumberIn(Area& prmArea, std::uint64_t prmNumber)
    {
        std::memcpy(prmArea.itsClientTail, &prmNumber, sizeof prmNumber);
    }

private:
    std::mutex itsMutex;
    std::map<std::uint64_t, std::unique_ptr<Object>> itsObjects;
    std::uint64_t itsLastNumber = 0;
};

#endif
