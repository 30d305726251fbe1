// The process's one debug log: the stream that error entries are written to,
// and where its error log lives.
#ifndef MCDEBUGLOG_H
#define MCDEBUGLOG_H

#include "MCLogStreamBuf.h"
#include "MCOREstring.h"

#include <memory>
#include <ostream>

class MCDebugLog {
public:
    MCDebugLog();
    MCDebugLog(const MCDebugLog&) = delete;
    MCDebugLog& operator=(const MCDebugLog&) = delete;

    // The log exists between these two calls of the debug initialiser; null outside.
    static void Create();
    static void Destroy();
    static MCDebugLog* Instance();

    void Init(const char* prmDirectoryP, const char* prmErrorFileP);

    const char* Directory() const { return itsPath.CStr(); }
    const char* ErrorFileName() const { return itsErrorFileName.CStr(); }
    bool IsInitialised() const { return itsInitialised; }
    MCLogStreamBuf& Buffer() { return itsBuffer; }
    std::ostream& Stream() { return itsStream; }

private:
    static std::unique_ptr<MCDebugLog>& InstanceP();

    MCString itsPath;
    MCString itsErrorFileName;
    bool itsInitialised = false;
    MCLogStreamBuf itsBuffer;
    std::ostream itsStream;
};

#endif
