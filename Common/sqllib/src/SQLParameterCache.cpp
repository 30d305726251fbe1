/*
 * Keeps parameter texts in memory in two maps, one per table type, behind a switch that starts
 * off. While it is off, lookups find nothing and updates are dropped. Disabling also empties the
 * maps, so enabling again starts afresh.
 */
#include "SQLParameterCache.h"
#include "SQLSysParam.h"

#include <map>

namespace {

struct ParameterCache {
    bool itsEnabled = false;
    std::map<int, MCString> itsSystemTexts;
    std::map<int, MCString> itsInterfaceTexts;

    // The map of a table type; none for another type.
    std::map<int, MCString>* TextsOf(int prmTableType)
    {
        switch (prmTableType) {
        case SQLPARAM_SYSTEM:
            return &itsSystemTexts;
        case SQLPARAM_INTERFACE:
            return &itsInterfaceTexts;
        default:
            return nullptr;
        }
    }
};

// The cache is built at the first call, so it does not depend on the order in which static objects
// are initialized.
ParameterCache& TheCache()
{
    static ParameterCache theCache;
    return theCache;
}

} // namespace

void EnableParameterCache() { TheCache().itsEnabled = true; }

void DisableParameterCache()
{
    ParameterCache& theCache = TheCache();
    // Clearing along with the switch keeps texts from before the pause from turning up after a
    // later enable.
    theCache.itsEnabled = false;
    theCache.itsSystemTexts.clear();
    theCache.itsInterfaceTexts.clear();
}

bool IsParameterCacheEnabled() { return TheCache().itsEnabled; }

// Replaces a text already held for the number; an unknown table type is ignored.
void UpdateCachedParameter(int prmNumber, int prmTableType, const MCString& prmText)
{
    ParameterCache& theCache = TheCache();
    std::map<int, MCString>* theTextsP = theCache.TextsOf(prmTableType);
    if (theCache.itsEnabled && theTextsP != nullptr)
        (*theTextsP)[prmNumber] = prmText;
}

// Returns a copy, which later updates cannot change. A cached empty text is still a hit, distinct
// from no value.
std::optional<MCString> FindCachedParameter(int prmNumber, int prmTableType)
{
    ParameterCache& theCache = TheCache();
    const std::map<int, MCString>* theTextsP = theCache.TextsOf(prmTableType);
    if (!theCache.itsEnabled || theTextsP == nullptr)
        return std::nullopt;
    const auto theEntry = theTextsP->find(prmNumber);
    if (theEntry == theTextsP->end())
        return std::nullopt;
    return theEntry->second;
}

// Forgetting a number that is not held does nothing.
void ForgetCachedParameter(int prmNumber, int prmTableType)
{
    if (std::map<int, MCString>* theTextsP = TheCache().TextsOf(prmTableType))
        theTextsP->erase(prmNumber);
}
