/*
 * Finds the Oracle client at run time and fills one process-wide table of function pointers from
 * it. Load picks the library by the environment, keeps it once it has loaded, then looks up one
 * entry point after another, so a failure part-way leaves the earlier pointers set. Either failure
 * ends as an SQLException that names the version or the missing entry point.
 */
#include "OracleClientTable.h"

#include "SQLException.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* ClientVersion()
{
    const char* theValueP = std::getenv("ZENTORAVERSION");
    return theValueP != nullptr ? theValueP : "";
}

[[noreturn]] void ThrowClientError(int prmMessageNumber, const char* prmDetailP)
{
    const MCString theText = SQLMessageText(prmMessageNumber) + " : " + prmDetailP;
    throw SQLException(theText.CStr(), 0, MCString(), "", SQLVENDOR_ORACLE);
}

} // namespace

OracleClientTable& OracleClientTable::Process()
{
    static OracleClientTable& theTable = *new OracleClientTable;
    return theTable;
}

const char* OracleClientTable::LibraryName()
{
    return std::strcmp(ClientVersion(), "8") == 0 ? "OCI.DLL" : "OCIW32.DLL";
}

template <class Function> void OracleClientTable::Bind(const char* prmNameP, Function*& prmEntryP) const
{
    prmEntryP = reinterpret_cast<Function*>(itsLibraryP->Symbol(prmNameP));
    if (prmEntryP == nullptr)
        ThrowClientError(226013, prmNameP);
}

void OracleClientTable::Load()
{
    if (itsLibraryP == nullptr) {
        // Held in a local until the load has succeeded, so a failed attempt leaves itsLibraryP
        // null and the next Load tries again.
        auto theLibraryP = std::make_unique<PlatformLibrary>(LibraryName());
        if (!theLibraryP->IsLoaded())
            ThrowClientError(226012, ClientVersion());
        itsLibraryP = std::move(theLibraryP);
    }
    Bind("olog", itsOlog);
    Bind("ologof", itsOlogof);
    Bind("ocon", itsOcon);
    Bind("ocom", itsOcom);
    Bind("ocof", itsOcof);
    Bind("orol", itsOrol);
    Bind("oerhms", itsOerhms);
    Bind("oopen", itsOopen);
    Bind("oclose", itsOclose);
    Bind("oparse", itsOparse);
    Bind("oexec", itsOexec);
    Bind("obndrn", itsObndrn);
    Bind("obindps", itsObindps);
    Bind("ocan", itsOcan);
    Bind("ogetpi", itsOgetpi);
    Bind("osetpi", itsOsetpi);
    Bind("ofen", itsOfen);
    Bind("odefin", itsOdefin);
    Bind("oexn", itsOexn);
}
