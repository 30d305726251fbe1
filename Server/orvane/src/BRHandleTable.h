// The handles that clients hold: positive numbers, each naming one object and
// holding one reference on it, with a count of how many times it was given out
// and not yet released. An object has at most one handle. Numbers are never
// given out twice in the life of the library, even across tables.
#ifndef BRHANDLETABLE_H
#define BRHANDLETABLE_H

#include "BRAPIObj.h"

#include <cstdint>
#include <map>
#include <vector>

class BRHandleTable {
public:
    explicit BRHandleTable(bool prmDebugging) : itsDebugging(prmDebugging) {}
    BRHandleTable(const BRHandleTable&) = delete;
    BRHandleTable& operator=(const BRHandleTable&) = delete;

    void SetDebugging(bool prmOn) { itsDebugging = prmOn; }
    // The object's handle, new or counted once more.
    int Associate(const MCEnvelope<BRAPIObj>& prmObjectE);
    // Empty for an unknown handle, and for a DELETED object unless allowed.
    MCEnvelope<BRAPIObj> Find(int prmHandle, bool prmDeletedAllowed) const;
    // One count less; the handle goes with its last count. False for an unknown handle.
    bool Release(int prmHandle);
    // The handle goes whatever its count.
    void ReleaseCompletely(int prmHandle);
    // The handles whose objects belong to the session, ascending.
    std::vector<int> HandlesOfSession(const DatabaseConnection* prmSessionP) const;
    // The held object of the lowest handle with that type and ID, of the
    // given session (of any session when null).
    MCEnvelope<BRAPIObj> FindHeld(const BRObjectType& prmType, std::int32_t prmId,
                                  const DatabaseConnection* prmSessionP) const;
    // The handle-debugging box of every handle still held, ascending.
    void ReportHeld() const;

private:
    struct HeldObject {
        MCEnvelope<BRAPIObj> itsObjectE;
        int itsCount;
    };
    void Remove(std::map<int, HeldObject>::iterator prmEntry);

    std::map<int, HeldObject> itsHandles;
    std::map<const BRAPIObj*, int> itsHandleOfObject;
    // The handles of each type, ascending: a look-up by type and ID reads only
    // the objects of its type, however many of other types clients hold.
    std::map<BRObjectType, std::map<int, const BRAPIObj*>> itsHandlesOfType;
    bool itsDebugging;
};

#endif
