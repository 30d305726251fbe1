#include "BRPrototypes.h"

#include "BRAPIObjects.h"
#include "BRObjectTypeRegistry.h"
#include "MCOREdebug.h"

#include <map>

namespace {
// Keyed by the registered spelling of the type name; belongs to the host thread.
// Built at load rather than at first use, so that it outlives the unload's
// clearing whether the host exits or unloads the library.
std::map<MCString, MCEnvelope<BRAPIObj>> thePrototypes;

std::map<MCString, MCEnvelope<BRAPIObj>>& Prototypes()
{
    return thePrototypes;
}
} // namespace

MCEnvelope<BRAPIObj> BRPrototypes::Get(const char* prmObjectNameP)
{
    const MCString theKey = GetObjectNameByName(prmObjectNameP);
    const auto theFound = Prototypes().find(theKey);
    if (theFound != Prototypes().end())
        return theFound->second;
    MCEnvelope<BRAPIObj> thePrototypeE = BRAPIObjects::BuildNewObject(prmObjectNameP, nullptr);
    if (!thePrototypeE.IsNull())
        Prototypes().emplace(theKey, thePrototypeE);
    return thePrototypeE;
}

void BRPrototypes::Clear()
{
    Prototypes().clear();
}
