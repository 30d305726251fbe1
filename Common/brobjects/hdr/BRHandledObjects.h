// The objects that clients hold through handles, as the framework sees them:
// the exported API installs a finder once its handle tables exist, so that the
// object manager finds a client's live object again instead of loading a
// second copy. Until then, and after the finder is removed, nothing is found.
// A session finds only its own objects: an object of another session would
// be written through that session's connection.
#ifndef BRHANDLEDOBJECTS_H
#define BRHANDLEDOBJECTS_H

#include "BRObjectType.h"
#include "MCOREletenv.h"

#include <cstdint>

class BRAPIObj;
class DatabaseConnection;

class BRHandledObjects {
public:
    // A null session finds the objects of every session.
    using Finder = MCEnvelope<BRAPIObj> (*)(const BRObjectType& prmType, std::int32_t prmId,
                                            const DatabaseConnection* prmSessionP);

    // Null removes the finder; returns the one installed before.
    static Finder SetFinder(Finder prmFinderP);
    // The held object of that type and ID; empty when none. The ID must not be INV_ID.
    static MCEnvelope<BRAPIObj> FindHandledObject(const BRObjectType& prmType, std::int32_t prmId,
                                                  const DatabaseConnection* prmSessionP = nullptr);
};

#endif
