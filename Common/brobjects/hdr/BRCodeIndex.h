// The business objects an object manager holds, by type and by the text of
// their code column as it was when last entered: a lookup by code costs the
// same however many objects are held. The manager enters an object whenever
// it takes it or its code may have changed, and removes it when it lets it go;
// the entries are candidates that callers test on their current values.
#ifndef BRCODEINDEX_H
#define BRCODEINDEX_H

#include "BRObjectType.h"
#include "MCOREstring.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class BRAPIObj;

class BRCodeIndex {
public:
    // Enters the object under its code as it is now, or moves it there. An
    // object without a text code column leaves its type to the walks.
    void Enter(BRAPIObj& prmObj);
    void Remove(const BRAPIObj& prmObj);
    void Clear();

    // The column the type's objects are entered by; null when they are not.
    const MCString* ColumnOf(const BRObjectType& prmType) const;
    // The objects entered under the code.
    std::vector<BRAPIObj*> Find(const BRObjectType& prmType, const MCString& prmCode) const;

private:
    struct Key {
        BRObjectType itsType;
        std::string itsCode;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& prmKey) const
        {
            return std::hash<std::string>()(prmKey.itsCode) ^ std::hash<const char*>()(prmKey.itsType.GetRegisteredNameP());
        }
    };

    void Drop(const BRAPIObj& prmObj, const Key& prmKey);

    std::unordered_map<Key, std::vector<BRAPIObj*>, KeyHash> itsObjectsByCode;
    std::unordered_map<const BRAPIObj*, Key> itsKeyOfObject;
    // Each type's code column; "" for a type whose objects cannot be entered.
    std::map<BRObjectType, MCString> itsColumnOfType;
};

#endif
