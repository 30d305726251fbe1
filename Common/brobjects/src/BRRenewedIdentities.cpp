/*
 * Keeps, by table, the old row identities beside the new ones that replaced them, and rewrites an
 * object's foreign keys to match. Pairs go in through Add and have to be there before
 * RedirectForeignKeys runs, since it looks up what is recorded at that moment. The two value
 * helpers turn on the field's type, one reading and the other writing, so a type taken up in one
 * has to be taken up in the other.
 */
#include "BRRenewedIdentities.h"

#include "BRAPIObj.h"
#include "BRFieldEntry.h"
#include "SQLNullableLong.h"

std::optional<std::int32_t> IDFieldValue(const BRFieldEntry& prmEntry)
{
    const void* theValueP = prmEntry.GetLocalValueBufP();
    if (theValueP == nullptr)
        return std::nullopt;
    switch (prmEntry.GetType()) {
    case BRField::BR_LONG:
        return *static_cast<const std::int32_t*>(theValueP);
    case BRField::BR_ID:
        return static_cast<const SQLNullableLong*>(theValueP)->Value();
    default:
        return std::nullopt;
    }
}

bool SetIDFieldValue(BRFieldEntry& prmEntry, std::int32_t prmValue)
{
    void* theValueP = prmEntry.GetLocalValueBufP();
    if (theValueP == nullptr)
        return false;
    switch (prmEntry.GetType()) {
    case BRField::BR_LONG:
        *static_cast<std::int32_t*>(theValueP) = prmValue;
        return true;
    case BRField::BR_ID:
        *static_cast<SQLNullableLong*>(theValueP) = SQLNullableLong(prmValue);
        return true;
    default:
        return false;
    }
}

void BRRenewedIdentities::Add(const MCString& prmTable, std::int32_t prmOld, std::int32_t prmNew)
{
    if (prmOld != prmNew)
        itsNewIDs[prmTable][prmOld] = prmNew;
}

void BRRenewedIdentities::RedirectForeignKeys(BRAPIObj& prmObj, const TableOfType& prmTableOf) const
{
    for (BRFieldEntry* theEntryP : prmObj.GetFieldMap()) {
        if (!theEntryP->HasFlag(BRFieldEntry::FOREIGN_KEY) || theEntryP->GetFkObjectType().IsNull())
            continue;
        const auto theTable = itsNewIDs.find(prmTableOf(theEntryP->GetFkObjectType()));
        if (theTable == itsNewIDs.end())
            continue;
        const std::optional<std::int32_t> theOld = IDFieldValue(*theEntryP);
        if (!theOld)
            continue;
        // One lookup and no chain: with 7 to 12 and 12 to 15 recorded, a key of 7 becomes 12.
        const auto theNew = theTable->second.find(*theOld);
        if (theNew != theTable->second.end())
            SetIDFieldValue(*theEntryP, theNew->second);
    }
}
