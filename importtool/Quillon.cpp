// The import tool's program entry: the command line chooses one job (the
// schema descriptions or an import), the output files are opened once the
// configuration is known, and the exit code tells whether the import did not
// import everything (1: the error file holds the reason when it is open, else
// the console), whether the import connection failed (2), or neither (0).
#include "HtmlSchemaWriter.h"
#include "ImportArguments.h"
#include "ImportConfiguration.h"
#include "ImportFileReader.h"
#include "ImportRun.h"
#include "ImportSettings.h"
#include "ImportStatement.h"
#include "MCOREfatal.h"
#include "MCOREtimetext.h"
#include "PlatformSignals.h"
#include "PrematureDatabaseFlusher.h"
#include "QuillonException.h"
#include "SchemaDescription.h"
#include "orvane.h"

#include <cstdio>
#include <ctime>
#include <iostream>

namespace {

constexpr int kExitErrors = 1;
constexpr int kExitConnectionFailed = 2;
constexpr const char* kInterruptLine = "Cannot exit while the import is executing!";
constexpr const char* kNullDevice = "/dev/null";

MCString CopyOf(const char* prmTextP)
{
    return MCString(prmTextP != nullptr ? prmTextP : "");
}

void ShowPendingWarning()
{
    const MCString warning = CopyOf(BRGetWarning(0, 0));
    if (warning.Length() > 0)
        std::cout << "Warning: " << warning << std::endl;
}

// The schema jobs connect only for the allowed values; without a session
// they describe what the library knows by itself.
void RunSchemaJob(int prmArgc, char** prmArgv, ImportSettings& prmSettings)
{
    if (!prmSettings.itsNoConnectionOptions) {
        prmSettings.itsSession = BRDBConnectFromCmdLineArg(prmArgc, prmArgv);
        if (prmSettings.itsSession != 0)
            ShowPendingWarning();
    }
    if (prmSettings.itsSession == 0)
        std::cout << "Not connected: couldn't display Type/Status values list" << std::endl;
    if (prmSettings.itsHtmlSchemaMode)
        GenerateHtmlSchema();
    else
        DisplaySupportedObjectsAndFields();
}

void RunDefinitionJob()
{
    DisplayDefinitions();
}

void RegisterFlushRules()
{
    PrematureDatabaseFlusher& flusher = PrematureDatabaseFlusher::Get();
    flusher.AddRule("PROCESS", KIND_UPDATE);
    flusher.AddRule("HSTWORKTEAM", KIND_INSERT);
    flusher.AddRule("MO", KIND_INSERT);
    flusher.AddRule("MO", KIND_UPDATE);
    flusher.AddRule("MO", KIND_DELETE);
}

void WriteLogHeader(std::ostream& prmLog, const ImportSettings& prmSettings)
{
    prmLog << "Connection informations\n";
    prmLog << "Username:  " << prmSettings.itsUserName << '\n';
    prmLog << "Data Source:  " << prmSettings.itsDataSource << '\n';
    prmLog << '\n';
    prmLog << "Orvane.dll buildnumber:  " << CopyOf(BRGetBuildNumber()) << '\n';
    prmLog << '\n';
}

MCString SummaryLogName()
{
    return MCString("summary.log.") + FormatTime(LocalStandardTime(std::time(nullptr)), "%y%m%d%H%M");
}

// The import's exit code unless the error file decides it.
int OpenOutputFilesAndRun(ImportFileReader& prmReader, ImportSettings& prmSettings)
{
    const MCString baseName = GetBaseName(prmSettings.itsDataFileName);
    if (!ReadConfiguration(prmReader))
        return kExitErrors;
    prmSettings.itsErrorFileName = prmSettings.itsErrorFilePath + baseName + "ERR.txt";
    prmSettings.itsErrorFile.open(prmSettings.itsErrorFileName.CStr(), std::ios::out | std::ios::trunc);
    const MCString logName =
        prmSettings.itsLogInfo ? prmSettings.itsLogFilePath + baseName + "LOG.txt" : MCString(kNullDevice);
    prmSettings.itsLogFile.open(logName.CStr(), std::ios::out | std::ios::trunc);
    if (!prmSettings.itsErrorFile.is_open() || !prmSettings.itsLogFile.is_open()) {
        std::cout << "Failed to open log/error file" << std::endl;
        return kExitErrors;
    }
    if (!prmSettings.itsNoSummary)
        prmSettings.itsSummaryLog.open(SummaryLogName().CStr(), std::ios::out | std::ios::trunc);
    WriteLogHeader(prmSettings.itsLogFile, prmSettings);
    return RunImport(prmReader) ? 0 : kExitErrors;
}

// The import job; returns the exit code unless the error file decides it.
// An import that cannot run has imported nothing: exit code 1.
int RunImportJob(int prmArgc, char** prmArgv, ImportSettings& prmSettings)
{
    ImportFileReader reader;
    if (prmSettings.itsDataFileName.Length() == 0 ||
        !reader.Open(prmSettings.itsConfigFileName, prmSettings.itsFormatFileName, prmSettings.itsDataFileName)) {
        std::cout << "Invalid file name specified." << std::endl;
        return kExitErrors;
    }
    prmSettings.itsSession = BRDBConnectFromCmdLineArg(prmArgc, prmArgv);
    if (prmSettings.itsSession == 0) {
        std::cout << "Connection failed:" << std::endl;
        std::cout << "Error: " << CopyOf(BRGetLastError(0)) << std::endl;
        return kExitConnectionFailed;
    }
    ShowPendingWarning();
    RegisterFlushRules();
    return OpenOutputFilesAndRun(reader, prmSettings);
}

int RunJob(int prmArgc, char** prmArgv, ImportSettings& prmSettings)
{
    ParseImportArguments(prmArgc, prmArgv, prmSettings);
    BRSetContext(BR_CONTEXT_IMPORT_TOOL);
    if (prmSettings.itsHtmlSchemaMode || prmSettings.itsSchemaMode)
        RunSchemaJob(prmArgc, prmArgv, prmSettings);
    else if (prmSettings.itsDefinitionMode)
        RunDefinitionJob();
    else
        return RunImportJob(prmArgc, prmArgv, prmSettings);
    return 0;
}

// A comment line after the error file's header keeps the file importable;
// without an error file the console says it.
void ReportToolFailure(ImportSettings& prmSettings, const MCString& prmMessage)
{
    if (!prmSettings.itsErrorFile.is_open()) {
        std::cout << prmMessage << std::endl;
        return;
    }
    WriteErrorComment(prmSettings.itsErrorFile, prmMessage);
    prmSettings.itsErrorFile.flush();
}

int Finish(ImportSettings& prmSettings, int prmExitCode)
{
    if (prmSettings.itsSession != 0)
        BRDBDisconnect(prmSettings.itsSession);
    if (prmSettings.itsErrorFile.is_open()) {
        if (prmSettings.itsErrorFile.tellp() > 0) {
            std::cout << "Some errors/warnings have been generated. See Error File for more details." << std::endl;
            return kExitErrors;
        }
        prmSettings.itsErrorFile.close();
        std::remove(prmSettings.itsErrorFileName.CStr());
    }
    return prmExitCode;
}

} // namespace

int main(int prmArgc, char** prmArgv)
{
    // The tool owns its process: an unrecoverable core error ends it. Interrupt
    // and termination signals only print the line; the processor faults keep
    // the handlers that the library installed when it was loaded, which report
    // the fault and end the process.
    MCSetFatalEndsProcess(true);
    PlatformInstallInterruptHandlers(kInterruptLine);
    std::cout << std::endl;

    ImportSettings& settings = ImportSettings::Get();
    int exitCode = 0;
    try {
        exitCode = RunJob(prmArgc, prmArgv, settings);
    } catch (const QuillonException& prmException) {
        exitCode = kExitErrors;
        ReportToolFailure(settings, prmException.GetMessage());
    } catch (...) {
        exitCode = kExitErrors;
        std::cout << "Unhandled exception." << std::endl;
    }
    return Finish(settings, exitCode);
}
