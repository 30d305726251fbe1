// The command line of the tool: the options that fill the settings, and the
// usage text shown without them.
#ifndef IMPORTARGUMENTS_H
#define IMPORTARGUMENTS_H

#include "ImportSettings.h"

// Fills the settings from the second argument on; with no argument after the
// program name it shows the usage and ends the process.
void ParseImportArguments(int prmArgc, char** prmArgv, ImportSettings& prmSettings = ImportSettings::Get());
// Writes the usage text to the console and ends the process with exit code 1.
[[noreturn]] void PrintUsage();

#endif
