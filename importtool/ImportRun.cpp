/*
 * Runs one import from the settings block in the log to the last statement. RunImport logs the
 * settings, parses the record definitions from the reader, logs them and then passes the same
 * reader on to the data step, so the definitions must come before the data in the stream. A
 * failure in either step gives false. Log, error file and options are all taken from the shared
 * ImportSettings, which must be filled and its files opened beforehand for the output to appear.
 */
#include "ImportRun.h"

#include "DataRun.h"
#include "DefinitionParser.h"
#include "ImportSettings.h"
#include "MCOREpath.h"
#include "VariableTable.h"

#include <iostream>

namespace {

constexpr const char* kRule = "-------------------------------------";

void WritePathSetting(std::ostream& prmLog, const char* prmLabelP, const MCString& prmPath)
{
    prmLog << prmLabelP;
    if (prmPath.Length() == 0)
        prmLog << "(Working Directory)";
    else
        prmLog << prmPath;
    prmLog << '\n';
}

void WriteSettingsBlock(std::ostream& prmLog, const ImportSettings& prmSettings)
{
    prmLog << "** Configuration Options: **\n" << kRule << '\n';
    WritePathSetting(prmLog, "ErrorFilePath:      ", prmSettings.itsErrorFilePath);
    WritePathSetting(prmLog, "LogFilePath:        ", prmSettings.itsLogFilePath);
    prmLog << "ForceCROnMemo:      " << (prmSettings.itsForceCROnMemo ? "TRUE" : "FALSE") << '\n';
    // ReadConfiguration sets the batch size to 0 for NOBATCH, so the option is named here in place
    // of that number.
    if (prmSettings.itsNoBatch)
        prmLog << "Using NOBATCH option\n";
    else
        prmLog << "BatchSize         :" << prmSettings.itsBatchSize << '\n';
    // The character itself, a NUL byte when none is set: the log's fixed layout.
    prmLog << "VariablePrefixChar: " << prmSettings.itsVariablePrefixChar << '\n';
    prmLog << '\n';
    prmLog << "Configuration File: " << prmSettings.itsConfigFileName << '\n';
    prmLog << "Format File       : " << prmSettings.itsFormatFileName << '\n';
    prmLog << "Data File         : " << prmSettings.itsDataFileName << '\n';
    prmLog << '\n';
}

void WriteDefinitions(std::ostream& prmLog, const DefinitionTable& prmDefinitions)
{
    // Without definitions the heading is left out too.
    if (prmDefinitions.empty())
        return;
    prmLog << "** Record Definitions: **\n" << kRule << '\n';
    for (const DefinitionRecord& definition : prmDefinitions) {
        prmLog << definition.itsName << '\n';
        for (const MCString& field : definition.itsFields)
            prmLog << "            " << field << '\n';
        prmLog << '\n';
    }
}

// The objects bound to variables are released before the session closes,
// whichever way the run ends.
class VariablesOfTheRun {
public:
    VariablesOfTheRun() = default;
    // A destructor does the clearing so that early returns and exceptions that unwind RunImport
    // are covered as well.
    ~VariablesOfTheRun() { VariableTable::Get().Clear(); }
    VariablesOfTheRun(const VariablesOfTheRun&) = delete;
    VariablesOfTheRun& operator=(const VariablesOfTheRun&) = delete;
};

} // namespace

// The definitions and the statements that the data run queued live only for
// this call: both are released when it returns, on every path.
bool RunImport(ImportFileReader& prmReader)
{
    ImportSettings& settings = ImportSettings::Get();
    // Declared before the definitions and the queue. Locals are destroyed in reverse order, so the
    // variable table is cleared after both of them are gone; moving this line down would change
    // that.
    const VariablesOfTheRun variables;
    WriteSettingsBlock(settings.itsLogFile, settings);
    DefinitionTable definitions;
    // When the definitions are refused, no statement is run. The reason goes into the error file
    // as a comment, and the rest of the reader is passed on together with the definitions parsed
    // so far.
    if (!ParseDefinitions(definitions, prmReader)) {
        WriteErrorComment(settings.itsErrorFile, "The import stopped: its [Format] section was refused (see the log).");
        WriteRemainingDataLines(prmReader, "the import stopped at its [Format] section", definitions);
        return false;
    }
    WriteDefinitions(settings.itsLogFile, definitions);
    StatementList queue;
    // The queue belongs to this function and is only filled by the data step, so its statements
    // last until the return. A false result is reported in the log and on the console.
    if (ParseDataAndImport(queue, prmReader, definitions))
        return true;
    settings.itsLogFile << "FATAL ERROR: Stopping the execution\n";
    std::cout << "FATAL ERROR: Stopping the execution" << std::endl;
    return false;
}

MCString GetBaseName(const MCString& prmPath)
{
    return SplitPath(prmPath).itsBaseName;
}
