/*
 * Forwards the search for a handled object to a replaceable finder function. Until one is set,
 * each search gives an empty envelope.
 */
#include "BRHandledObjects.h"

#include "BRAPIObj.h"
#include "MCOREdebug.h"
#include "SQLNullableLong.h"

#include <utility>

namespace {
// Belongs to the host thread, as every process-wide value of the framework.
BRHandledObjects::Finder theFinderP = nullptr;
} // namespace

BRHandledObjects::Finder BRHandledObjects::SetFinder(Finder prmFinderP)
{
    // The previous finder is returned so that a caller can put it back later.
    return std::exchange(theFinderP, prmFinderP);
}

MCEnvelope<BRAPIObj> BRHandledObjects::FindHandledObject(const BRObjectType& prmType, std::int32_t prmId,
                                                         const DatabaseConnection* prmSessionP)
{
    // An invalid ID is only asserted, not turned into an empty result.
    MCASSERT(prmId != INV_ID);
    if (theFinderP == nullptr)
        return MCEnvelope<BRAPIObj>();
    return theFinderP(prmType, prmId, prmSessionP);
}
