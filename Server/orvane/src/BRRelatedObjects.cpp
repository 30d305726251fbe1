/*
 * Owns the handle table and the date patterns, and links the handle table to the object manager
 * through a finder function. Create can run repeatedly: existing tables keep their contents, and
 * only the debugging switch and the finder are set again. After Delete both accessors return null
 * until the next Create.
 */
#include "BRRelatedObjects.h"

#include "BRHandledObjects.h"
#include "BRPrototypes.h"
#include "MCOREdebug.h"

#include <cstdlib>
#include <memory>

namespace {
// Belong to the host thread.
std::unique_ptr<BRHandleTable> theHandlesP;
std::unique_ptr<std::map<int, MCString>> theDateFormatsP;

// The framework's object manager asks this before it loads an object, so that
// a client and the business rules of a session share one live object.
MCEnvelope<BRAPIObj> FindHandledObject(const BRObjectType& prmType, std::int32_t prmId,
                                       const DatabaseConnection* prmSessionP)
{
    return theHandlesP != nullptr ? theHandlesP->FindHeld(prmType, prmId, prmSessionP) : MCEnvelope<BRAPIObj>();
}
} // namespace

void BRRelatedObjects::Create()
{
    MCTRACE("(API)::BRCreateRelatedObjects()");
    const bool theDebugging = std::getenv("HandleDebug") != nullptr;
    if (theHandlesP == nullptr)
        theHandlesP = std::make_unique<BRHandleTable>(theDebugging);
    theHandlesP->SetDebugging(theDebugging);
    if (theDateFormatsP == nullptr)
        theDateFormatsP = std::make_unique<std::map<int, MCString>>();
    BRHandledObjects::SetFinder(&FindHandledObject);
}

void BRRelatedObjects::Delete()
{
    // The order matters: the report needs the table still filled, and the finder is withdrawn
    // before the table it searches is freed.
    if (theHandlesP != nullptr)
        theHandlesP->ReportHeld();
    BRHandledObjects::SetFinder(nullptr);
    theHandlesP.reset();
    theDateFormatsP.reset();
    BRPrototypes::Clear();
}

BRHandleTable* BRRelatedObjects::Handles()
{
    return theHandlesP.get();
}

std::map<int, MCString>* BRRelatedObjects::DateFormats()
{
    return theDateFormatsP.get();
}

// A missing table and a session without a pattern give the same empty answer, and the lookup adds
// no entry.
MCString BRRelatedObjects::DateFormatOf(int prmSession)
{
    if (theDateFormatsP == nullptr)
        return MCString("");
    const auto theFound = theDateFormatsP->find(prmSession);
    return theFound != theDateFormatsP->end() ? theFound->second : MCString("");
}
