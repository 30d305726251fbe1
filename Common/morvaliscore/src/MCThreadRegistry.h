// The threads whose call traces an error entry prints, in registration order.
#ifndef MCTHREADREGISTRY_H
#define MCTHREADREGISTRY_H

#include "MCOREdebug.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

class MCThreadRegistry {
public:
    // The registry exists between these two calls of the debug initialiser.
    static void Create();
    static void Destroy();

    static MCTraceFrame** Register(std::uint32_t prmThreadId, void* prmThreadRecordP, MCTraceFrame** prmStackPP);
    // False when no entry holds the top cell.
    static bool Unregister(MCTraceFrame** prmStackPP);
    static void Dump(std::ostream& prmStream);

private:
    struct Entry {
        std::uint32_t itsThreadId;
        void* itsThreadRecordP;
        MCTraceFrame** itsStackPP;
        // The top cell, when the registry allocated it.
        std::unique_ptr<MCTraceFrame*> itsOwnedStackP;
    };

    static std::unique_ptr<MCThreadRegistry>& Instance();
    static void DumpEntry(std::ostream& prmStream, const Entry& prmEntry, std::uint32_t prmCallerId);

    std::vector<Entry> itsEntries;
};

#endif
