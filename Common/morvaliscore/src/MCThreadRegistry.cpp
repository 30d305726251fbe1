/*
 * Keeps, for each registered thread, the cell that points to the top frame of its call trace, so
 * that the traces can be printed. Register returns the cell to use, and the same cell is the key
 * by which Unregister finds the entry again. The public operations all take the one static lock
 * before they touch the single instance, and without an instance Register and Unregister change
 * nothing.
 */
#include "MCThreadRegistry.h"

#include "PlatformThread.h"

#include <algorithm>

namespace {

MCCriticalSection theRegistryLock;

} // namespace

// Created by the first debug initialiser, so it outlives every initialiser.
std::unique_ptr<MCThreadRegistry>& MCThreadRegistry::Instance()
{
    static std::unique_ptr<MCThreadRegistry> theRegistryP;
    return theRegistryP;
}

void MCThreadRegistry::Create()
{
    const MCCriticalSectionGuard guard(theRegistryLock);
    Instance() = std::make_unique<MCThreadRegistry>();
}

void MCThreadRegistry::Destroy()
{
    const MCCriticalSectionGuard guard(theRegistryLock);
    // Also frees the cells the registry allocated, so pointers to them from Register end here.
    Instance().reset();
}

MCTraceFrame** MCThreadRegistry::Register(std::uint32_t prmThreadId, void* prmThreadRecordP,
                                          MCTraceFrame** prmStackPP)
{
    const MCCriticalSectionGuard guard(theRegistryLock);
    // Without a registry the caller gets its own cell back, which may be null.
    if (!Instance())
        return prmStackPP;
    Entry entry{prmThreadId, prmThreadRecordP, prmStackPP, nullptr};
    if (entry.itsStackPP == nullptr) {
        // The cell lives on the heap apart from the entry, so its address stays valid when the
        // vector grows or moves its entries.
        entry.itsOwnedStackP = std::make_unique<MCTraceFrame*>(nullptr);
        entry.itsStackPP = entry.itsOwnedStackP.get();
    }
    Instance()->itsEntries.push_back(std::move(entry));
    return Instance()->itsEntries.back().itsStackPP;
}

bool MCThreadRegistry::Unregister(MCTraceFrame** prmStackPP)
{
    const MCCriticalSectionGuard guard(theRegistryLock);
    if (!Instance())
        return false;
    std::vector<Entry>& entries = Instance()->itsEntries;
    const auto entryP = std::find_if(entries.begin(), entries.end(),
                                     [prmStackPP](const Entry& prmEntry) { return prmEntry.itsStackPP == prmStackPP; });
    if (entryP == entries.end())
        return false;
    entries.erase(entryP);
    return true;
}

void MCThreadRegistry::Dump(std::ostream& prmStream)
{
    const MCCriticalSectionGuard guard(theRegistryLock);
    if (!Instance() || Instance()->itsEntries.empty()) {
        prmStream << "Stack: NO STACK!" << std::endl;
        return;
    }
    const std::uint32_t callerId = PlatformThreadId();
    for (const Entry& entry : Instance()->itsEntries)
        DumpEntry(prmStream, entry, callerId);
}

void MCThreadRegistry::DumpEntry(std::ostream& prmStream, const Entry& prmEntry, std::uint32_t prmCallerId)
{
    if (prmEntry.itsThreadId == prmCallerId)
        prmStream << "-> ";
    prmStream << "Stack [TID #" << prmEntry.itsThreadId << "] ";
    const MCTraceFrame* frameP = *prmEntry.itsStackPP;
    if (frameP == nullptr)
        prmStream << "NO STACK!";
    // Goes from the innermost frame outwards. For the calling thread 7 with inner called from
    // outer, the line reads "-> Stack [TID #7] inner < outer".
    for (; frameP != nullptr; frameP = frameP->Saved()) {
        prmStream << frameP->Name();
        if (frameP->Saved() != nullptr)
            prmStream << " < ";
    }
    prmStream << std::endl;
}

MCTraceFrame** MCRegisterThreadStack(std::uint32_t prmThreadId, void* prmThreadRecordP, MCTraceFrame** prmStackPP)
{
    return MCThreadRegistry::Register(prmThreadId, prmThreadRecordP, prmStackPP);
}

// The assertions are raised after the registry lock is left: the assertion
// locks come before it.
void MCUnregisterThreadStack(MCTraceFrame** prmStackPP)
{
    // The cell must be read before Unregister, which frees it if the registry owns it.
    if (prmStackPP != nullptr && *prmStackPP != nullptr)
        MCAssertFailed("*prmStackPP == 0", __FILE__, __LINE__);
    if (!MCThreadRegistry::Unregister(prmStackPP))
        MCDEFAULTASSERT();
}

void MCDumpThreadStacks(std::ostream& prmStream)
{
    MCThreadRegistry::Dump(prmStream);
}
