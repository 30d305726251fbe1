// Change notifications of a session's open transaction, held back until its
// outermost scope commits: a client must never be told of a change that its
// roll-back then undoes.
#ifndef BRHELDNOTIFICATIONS_H
#define BRHELDNOTIFICATIONS_H

#include "BRClientNotificationEntry.h"

class BRClientNotificationList;
class DatabaseConnection;

class BRHeldNotifications {
public:
    // Held under the scope's serial number.
    static void Hold(const DatabaseConnection* prmConnectionP, int prmSerialNumber,
                     const BRClientNotificationEntry& prmEntry);
    // The session's held entries go to the queue, in the order they came.
    static void Publish(const DatabaseConnection* prmConnectionP, BRClientNotificationList& prmQueue);
    // Drops what the scope, and every scope opened inside it, held.
    static void Discard(const DatabaseConnection* prmConnectionP, int prmSerialNumber);
    static void Forget(const DatabaseConnection* prmConnectionP);
    static int Count(const DatabaseConnection* prmConnectionP);
};

#endif
