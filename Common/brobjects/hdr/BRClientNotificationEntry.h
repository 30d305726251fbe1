// One change a client is told about: which object, in which table, and
// whether it was inserted, updated or deleted.
#ifndef BRCLIENTNOTIFICATIONENTRY_H
#define BRCLIENTNOTIFICATIONENTRY_H

#include "MCOREstring.h"
#include "SQLNullableLong.h"

constexpr int UNDEFINEDNOTIFICATION = 0;
constexpr int INSERTNOTIFICATION = 1;
constexpr int UPDATENOTIFICATION = 2;
constexpr int DELETENOTIFICATION = 3;

class BRClientNotificationEntry {
public:
    // The invalid entry: no object, no table, no action.
    BRClientNotificationEntry();
    BRClientNotificationEntry(const SQLNullableLong& prmObjectId, const MCString& prmTableName, int prmAction);

    SQLNullableLong GetObjectId() const { return itsObjectId; }
    MCString GetTableName() const { return itsTableName; }
    int GetAction() const { return itsAction; }

    // The ID's value, the table name as written and the action.
    bool operator==(const BRClientNotificationEntry& prmOther) const;

private:
    SQLNullableLong itsObjectId;
    MCString itsTableName;
    int itsAction;
};

inline const BRClientNotificationEntry INVALIDNOTIFICATIONENTRY;

#endif
