/*
 * Keeps client notifications back per connection until they are published to a queue or discarded.
 * One process-wide list holds the entries of all connections in the order they came, and every
 * operation filters it by connection pointer.
 */
#include "BRHeldNotifications.h"

#include "BRClientNotificationList.h"

#include <algorithm>
#include <vector>

namespace {

struct HeldEntry {
    const DatabaseConnection* itsConnectionP;
    int itsSerialNumber;
    BRClientNotificationEntry itsEntry;
};

// Belongs to the host thread, as every process-wide value of the framework.
std::vector<HeldEntry>& HeldEntries()
{
    static std::vector<HeldEntry> theEntries;
    return theEntries;
}

template <class Predicate>
void EraseIf(Predicate prmPredicate)
{
    auto& theEntries = HeldEntries();
    // remove_if keeps the order of the remaining entries, on which the order of publishing
    // depends.
    theEntries.erase(std::remove_if(theEntries.begin(), theEntries.end(), prmPredicate), theEntries.end());
}

} // namespace

void BRHeldNotifications::Hold(const DatabaseConnection* prmConnectionP, int prmSerialNumber,
                               const BRClientNotificationEntry& prmEntry)
{
    HeldEntries().push_back({prmConnectionP, prmSerialNumber, prmEntry});
}

void BRHeldNotifications::Publish(const DatabaseConnection* prmConnectionP, BRClientNotificationList& prmQueue)
{
    // Add must not hold further entries, because a growing list would invalidate this loop.
    for (const HeldEntry& theHeld : HeldEntries()) {
        if (theHeld.itsConnectionP == prmConnectionP)
            prmQueue.Add(theHeld.itsEntry);
    }
    // Forgetting the entries prevents a second publish from sending them again.
    Forget(prmConnectionP);
}

void BRHeldNotifications::Discard(const DatabaseConnection* prmConnectionP, int prmSerialNumber)
{
    EraseIf([&](const HeldEntry& prmHeld) {
        // Removes the given number and all later ones: of 1, 2 and 3, Discard with 2 leaves 1.
        return prmHeld.itsConnectionP == prmConnectionP && prmHeld.itsSerialNumber >= prmSerialNumber;
    });
}

void BRHeldNotifications::Forget(const DatabaseConnection* prmConnectionP)
{
    EraseIf([&](const HeldEntry& prmHeld) { return prmHeld.itsConnectionP == prmConnectionP; });
}

int BRHeldNotifications::Count(const DatabaseConnection* prmConnectionP)
{
    return static_cast<int>(std::count_if(HeldEntries().begin(), HeldEntries().end(), [&](const HeldEntry& prmHeld) {
        return prmHeld.itsConnectionP == prmConnectionP;
    }));
}
