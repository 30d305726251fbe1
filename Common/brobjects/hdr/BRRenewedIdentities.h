// The identities that a roll-back took back and the session gave anew, by
// table. Rows still to be written that name an old identity by a foreign key
// are redirected to its new one, so that children follow their parents.
#ifndef BRRENEWEDIDENTITIES_H
#define BRRENEWEDIDENTITIES_H

#include "MCOREstring.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class BRAPIObj;
class BRFieldEntry;
class BRObjectType;

// The value of a field of one of the two ID kinds; none for another kind.
std::optional<std::int32_t> IDFieldValue(const BRFieldEntry& prmEntry);
// False for a field that is of neither ID kind.
bool SetIDFieldValue(BRFieldEntry& prmEntry, std::int32_t prmValue);

class BRRenewedIdentities {
public:
    using TableOfType = std::function<MCString(const BRObjectType&)>;

    void Add(const MCString& prmTable, std::int32_t prmOld, std::int32_t prmNew);
    bool IsEmpty() const { return itsNewIDs.empty(); }
    void RedirectForeignKeys(BRAPIObj& prmObj, const TableOfType& prmTableOf) const;

private:
    std::map<MCString, std::map<std::int32_t, std::int32_t>> itsNewIDs;
};

#endif
