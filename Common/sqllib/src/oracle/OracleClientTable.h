// The Oracle client library, loaded by name at the first Oracle connect and kept
// for the life of the process, and the 19 entry points bound from it.
#ifndef ORACLECLIENTTABLE_H
#define ORACLECLIENTTABLE_H

#include "OracleCallInterface.h"
#include "PlatformLibrary.h"

#include <memory>

class OracleClientTable {
public:
    // The one table of the process. It is never destroyed, so the client stays
    // loaded for connections that outlive the static objects.
    static OracleClientTable& Process();

    // The library to load: "OCI.DLL" when ZENTORAVERSION is exactly "8", else
    // "OCIW32.DLL".
    static const char* LibraryName();

    OracleClientTable() = default;
    OracleClientTable(const OracleClientTable&) = delete;
    OracleClientTable& operator=(const OracleClientTable&) = delete;

    // Loads the library when none is held yet, then binds the 19 entry points
    // again from it. Throws SQLException when the library cannot be loaded or an
    // entry point is missing; a missing entry point keeps the library loaded.
    void Load();
    bool IsLoaded() const { return itsLibraryP != nullptr; }

    OracleLogon* itsOlog = nullptr;
    OracleLogoff* itsOlogof = nullptr;
    OracleAutoCommitOn* itsOcon = nullptr;
    OracleCommit* itsOcom = nullptr;
    OracleAutoCommitOff* itsOcof = nullptr;
    OracleRollback* itsOrol = nullptr;
    OracleErrorMessage* itsOerhms = nullptr;
    OracleOpen* itsOopen = nullptr;
    OracleClose* itsOclose = nullptr;
    OracleParse* itsOparse = nullptr;
    OracleExecute* itsOexec = nullptr;
    OracleBindByNumber* itsObndrn = nullptr;
    OracleBindPiecewise* itsObindps = nullptr;
    OracleCancel* itsOcan = nullptr;
    OracleGetPieceInfo* itsOgetpi = nullptr;
    OracleSetPieceInfo* itsOsetpi = nullptr;
    OracleFetch* itsOfen = nullptr;
    OracleDefine* itsOdefin = nullptr;
    OracleExecuteArray* itsOexn = nullptr;

private:
    template <class Function> void Bind(const char* prmNameP, Function*& prmEntryP) const;

    std::unique_ptr<PlatformLibrary> itsLibraryP;
};

#endif
