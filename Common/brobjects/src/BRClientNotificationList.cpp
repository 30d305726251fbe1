/*
 * Queues notifications first in, first out while the list is active. itsCount is kept beside the
 * container, so every insertion and removal must adjust it.
 */
#include "BRClientNotificationList.h"

#include "MCOREdebug.h"

#include <cstring>

void BRClientNotificationList::Add(const BRClientNotificationEntry& prmEntry)
{
    if (prmEntry == INVALIDNOTIFICATIONENTRY)
        MCASSERTTEXT("prmEntry != INVALIDNOTIFICATIONENTRY");
    if (!itsActive)
        return;
    NotificationList.push_back(prmEntry);
    ++itsCount;
}

BRClientNotificationEntry BRClientNotificationList::GetNext()
{
    // An inactive list answers like an empty one, so a caller can read until it gets the invalid
    // entry.
    if (!itsActive || IsEmpty())
        return INVALIDNOTIFICATIONENTRY;
    BRClientNotificationEntry Entry = NotificationList.front();
    if (Entry == INVALIDNOTIFICATIONENTRY)
        MCASSERTTEXT("Entry != INVALIDNOTIFICATIONENTRY");
    NotificationList.pop_front();
    --itsCount;
    return Entry;
}

void BRClientNotificationList::DeleteForTable(const MCString& prmTableName)
{
    if (!itsActive || IsEmpty())
        return;
    if (prmTableName.Length() == 0)
        MCASSERTTEXT("prmTableName != \"\"");
    for (auto itrEntryToDelete = NotificationList.begin(); itrEntryToDelete != NotificationList.end();) {
        if ((*itrEntryToDelete).GetTableName().Length() == 0)
            MCASSERTTEXT("(*itrEntryToDelete).GetTableName() != \"\"");
        if (std::strcmp((*itrEntryToDelete).GetTableName().CStr(), prmTableName.CStr()) == 0) {
            // erase gives the position after the removed entry, so only the other branch may
            // advance.
            itrEntryToDelete = NotificationList.erase(itrEntryToDelete);
            --itsCount;
        } else {
            ++itrEntryToDelete;
        }
    }
}

void BRClientNotificationList::DeleteAll()
{
    // Unlike DeleteForTable, this also empties an inactive list.
    NotificationList.clear();
    itsCount = 0;
}
