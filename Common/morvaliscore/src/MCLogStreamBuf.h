// The stream buffer of the debug log: every character goes at once to each
// chosen destination (the log file, the console, the debugger).
#ifndef MCLOGSTREAMBUF_H
#define MCLOGSTREAMBUF_H

#include "MCDebuggerStreamBuf.h"
#include "MCOREstring.h"
#include "PlatformLogFile.h"

#include <ios>
#include <ostream>
#include <streambuf>

class MCDebugLog;

enum MCLogDestination : int {
    MCLogToFile = 1,
    MCLogToConsole = 2,
    MCLogToDebugger = 4,
};

class MCLogStreamBuf : public std::streambuf {
public:
    // The destinations start as MCOUTPUT names them.
    explicit MCLogStreamBuf(const MCDebugLog& prmLog);
    MCLogStreamBuf(const MCLogStreamBuf&) = delete;
    MCLogStreamBuf& operator=(const MCLogStreamBuf&) = delete;

    // prmDestinations -1 keeps the destinations and reopens the file under prmNameP.
    // A log file that cannot be opened is a fatal error (MCFatalError).
    void SetOutput(int prmDestinations, std::ios_base::openmode prmMode, const char* prmNameP);
    // Appends to the error log: log file and debugger under MDAEMON, else also the console.
    void SwitchToErrorLog();

protected:
    int_type overflow(int_type prmCh) override;

private:
    void AddRequestedDestinations(const char* prmLettersP);
    bool IsSwitchNeeded(int prmDestinations) const;
    // The path of the file when it could not be opened, else "".
    MCString OpenLogFile(std::ios_base::openmode prmMode, const char* prmNameP);
    void ReportUnopenedFile(const MCString& prmPath);
    static void PutChar(std::ostream& prmStream, char prmCh);

    const MCDebugLog& itsLog;
    bool itsEnabled = false;
    int itsDestinations = 0;
    PlatformLogFileBuf itsFileBuf;
    std::ostream itsFileStream;
    MCDebuggerStreamBuf itsDebuggerBuf;
    std::ostream itsDebuggerStream;
    // Set when the log file could not be opened: characters no longer retry
    // the open one by one, and a report of the failure switches nothing.
    bool itsOpenFailed = false;
    bool itsReportingFailure = false;
};

#endif
