/*
 * Holds one notification as an object ID, a table name and an action, and compares two of them by
 * value. The default constructor sets exactly the values that the other constructor asserts
 * against.
 */
#include "BRClientNotificationEntry.h"

#include "MCOREdebug.h"

#include <cstring>

BRClientNotificationEntry::BRClientNotificationEntry() : itsObjectId(INV_ID), itsAction(UNDEFINEDNOTIFICATION) {}

BRClientNotificationEntry::BRClientNotificationEntry(const SQLNullableLong& prmObjectId, const MCString& prmTableName,
                                                     int prmAction)
    : itsObjectId(prmObjectId), itsTableName(prmTableName), itsAction(prmAction)
{
    if (itsTableName.Length() == 0)
        MCASSERTTEXT("tableName != \"\"");
    if (itsObjectId.IsNull())
        MCASSERTTEXT("objectId != INV_ID");
    if (itsAction == UNDEFINEDNOTIFICATION)
        MCASSERTTEXT("prmAction != UNDEFINEDNOTIFICATION");
}

bool BRClientNotificationEntry::operator==(const BRClientNotificationEntry& prmOther) const
{
    // strcmp makes the table name count by case: "M_PART" and "m_part" are different entries.
    return itsObjectId.Value() == prmOther.itsObjectId.Value()
           && std::strcmp(itsTableName.CStr(), prmOther.itsTableName.CStr()) == 0 && itsAction == prmOther.itsAction;
}
