/*
 * Keeps a single map of object types, keyed by upper-case name, and translates between object
 * names, type handles and table names. RegisterObjectType fills it, and lookups by object name go
 * through FindObjectTypeEntry. Going from a handle to its table, or from a table to its handle,
 * walks the map entry by entry instead. A lookup that finds nothing gives a null pointer, empty
 * text or a default BRObjectType.
 */
#include "BRObjectTypeRegistry.h"

#include "MCOREdebug.h"

#include <cstring>

namespace {
// Made by the first registration, whichever unit's static initialisation runs it.
BRObjectTypeMap& Registry()
{
    static BRObjectTypeMap theRegistry;
    return theRegistry;
}

// Storing and finding both fold case here, so "Order" and "ORDER" reach the same entry.
MCString KeyOf(const char* prmNameP)
{
    MCString theKey(prmNameP);
    theKey.ToUpper();
    return theKey;
}
} // namespace

void RegisterObjectType(const char* prmS, BRObjectFactory prmCtorP, const char* prmTableNameP,
                        int prmRegisteredNumber, int prmFlag, BRColumnKeysFunction prmKeysP,
                        BRColumnRelationsFunction prmRelationsP)
{
    if (prmS == nullptr || std::strlen(prmS) >= MAX_LEN_OF_OBJECT_NAME) {
        MCASSERTTEXT("prmS != 0 && strlen(prmS) < 25");
        return;
    }
    BRObjectTypeEntry theEntry;
    MCStrNCopy(theEntry.itsName, prmS, MAX_LEN_OF_OBJECT_NAME - 1);
    theEntry.itsType = BRObjectType(prmS);
    MCStrNCopy(theEntry.itsTableName, prmTableNameP != nullptr ? prmTableNameP : "", MAX_LEN_OF_OBJECT_NAME - 1);
    // Only the low eight bits are kept: 0x101 is stored as 1.
    theEntry.itsFlag = static_cast<unsigned char>(prmFlag);
    theEntry.itsRegisteredNumber = prmRegisteredNumber;
    theEntry.itsFactoryP = prmCtorP;
    theEntry.itsKeysP = prmKeysP;
    theEntry.itsRelationsP = prmRelationsP;
    // emplace leaves an existing entry alone, so the first registration of a name wins and a later
    // one, even in different case, is silently dropped.
    Registry().emplace(KeyOf(prmS), theEntry);
}

const BRObjectTypeMap& GetObjectTypeMap()
{
    return Registry();
}

const BRObjectTypeEntry* FindObjectTypeEntry(const char* prmNameP)
{
    if (prmNameP == nullptr)
        return nullptr;
    const auto theFound = Registry().find(KeyOf(prmNameP));
    return theFound != Registry().end() ? &theFound->second : nullptr;
}

const BRObjectTypeEntry* FindObjectTypeEntry(const BRObjectType& prmType)
{
    // The handle is the registered name text itself, so its key finds the entry.
    const BRObjectTypeEntry* theEntryP = FindObjectTypeEntry(prmType.GetRegisteredNameP());
    // Finding the name is not enough: the stored handle must also compare equal to the one passed
    // in.
    return theEntryP != nullptr && theEntryP->itsType == prmType ? theEntryP : nullptr;
}

// Gives the spelling used at registration, which may differ in case from the caller's.
MCString GetObjectNameByName(const char* prmNameP)
{
    const BRObjectTypeEntry* theEntryP = FindObjectTypeEntry(prmNameP);
    return MCString(theEntryP != nullptr ? theEntryP->itsName : "");
}

BRObjectType GetObjectTypeIDByName(const char* prmNameP)
{
    const BRObjectTypeEntry* theEntryP = FindObjectTypeEntry(prmNameP);
    return theEntryP != nullptr ? theEntryP->itsType : BRObjectType();
}

MCString GetTableNameByObjectName(const char* prmNameP)
{
    const BRObjectTypeEntry* theEntryP = FindObjectTypeEntry(prmNameP);
    return MCString(theEntryP != nullptr ? theEntryP->itsTableName : "");
}

MCString GetTableNameFromObjectType(const BRObjectType& prmType)
{
    for (const auto& [theKey, theEntry] : Registry()) {
        if (theEntry.itsType == prmType)
            return MCString(theEntry.itsTableName);
    }
    return MCString("");
}

// When several types share a table, the first one in map order is returned.
BRObjectType GetTypeIDByTableName(const char* prmTableNameP)
{
    if (prmTableNameP == nullptr)
        return BRObjectType();
    for (const auto& [theKey, theEntry] : Registry()) {
        if (MCStrICmp(theEntry.itsTableName, prmTableNameP) == 0)
            return theEntry.itsType;
    }
    return BRObjectType();
}
