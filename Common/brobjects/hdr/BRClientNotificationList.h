// The process-wide queue of the changes a client asked to be told about:
// first in, first out, recorded only while the client has it switched on.
#ifndef BRCLIENTNOTIFICATIONLIST_H
#define BRCLIENTNOTIFICATIONLIST_H

#include "BRClientNotificationEntry.h"

#include <list>

class BRClientNotificationList {
public:
    void SetActive(bool prmActive) { itsActive = prmActive; }
    bool IsActive() const { return itsActive; }
    bool IsEmpty() const { return itsCount == 0; }
    int GetCount() const { return itsCount; }

    // Appended only while the queue is active.
    void Add(const BRClientNotificationEntry& prmEntry);
    // The oldest entry, taken off the queue; the invalid entry when the
    // queue is empty or switched off.
    BRClientNotificationEntry GetNext();
    // Drops the entries of the table (case matters) of an active queue.
    void DeleteForTable(const MCString& prmTableName);
    // Drops every entry, active or not.
    void DeleteAll();

private:
    int itsCount = 0;
    std::list<BRClientNotificationEntry> NotificationList;
    bool itsActive = false;
};

#endif
