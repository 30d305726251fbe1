// The object-type registry: one process-wide map from a type name (at most 24
// characters, looked up in upper case) to what the system needs to work with
// the type: its factory, table, handle, display message number and flag. Each
// class registers once, during static initialisation, through a static
// BRObjectTypeRegistrar; afterwards the registry is only read.
#ifndef BROBJECTTYPEREGISTRY_H
#define BROBJECTTYPEREGISTRY_H

#include "BRColumnKey.h"
#include "BRObjectType.h"
#include "BRParentDelete.h"
#include "MCOREletenv.h"
#include "MCOREstring.h"

#include <map>

class BRAPIObj;
class DatabaseConnection;

// Builds a new, empty object of one type on a session (null: the current one).
using BRObjectFactory = MCEnvelope<BRAPIObj> (*)(DatabaseConnection* prmSessionP);

constexpr int MAX_LEN_OF_OBJECT_NAME = 25;

struct BRObjectTypeEntry {
    // The name in the registering class's own letter case.
    char itsName[MAX_LEN_OF_OBJECT_NAME] = {};
    BRObjectType itsType;
    // Empty for a type without a table.
    char itsTableName[MAX_LEN_OF_OBJECT_NAME] = {};
    // 1 leaves the type out of the list of object types offered to clients.
    unsigned char itsFlag = 0;
    // The message whose text names the type to users; 0 when none.
    int itsRegisteredNumber = 0;
    BRObjectFactory itsFactoryP = nullptr;
    // The schema's keys that the type's column table declares; null when it has none.
    BRColumnKeysFunction itsKeysP = nullptr;
    // The relations whose parent's delete acts on the type's rows; null when it has none.
    BRColumnRelationsFunction itsRelationsP = nullptr;
};

// Keyed by the upper-case name, in byte order.
using BRObjectTypeMap = std::map<MCString, BRObjectTypeEntry>;

// The first registration of a name wins; a later one changes nothing.
void RegisterObjectType(const char* prmS, BRObjectFactory prmCtorP, const char* prmTableNameP,
                        int prmRegisteredNumber, int prmFlag, BRColumnKeysFunction prmKeysP = nullptr,
                        BRColumnRelationsFunction prmRelationsP = nullptr);

// Every registered type, in key order.
const BRObjectTypeMap& GetObjectTypeMap();
// Null when the name, or the handle, is not registered.
const BRObjectTypeEntry* FindObjectTypeEntry(const char* prmNameP);
const BRObjectTypeEntry* FindObjectTypeEntry(const BRObjectType& prmType);

// The lookups never fail: what is not registered gives "" or the null type.
MCString GetObjectNameByName(const char* prmNameP);
BRObjectType GetObjectTypeIDByName(const char* prmNameP);
MCString GetTableNameByObjectName(const char* prmNameP);
MCString GetTableNameFromObjectType(const BRObjectType& prmType);
// The first type in key order whose table has that name in any letter case.
BRObjectType GetTypeIDByTableName(const char* prmTableNameP);

#endif
