// The import run and the helpers that its steps share: language, base name, progress.
#ifndef IMPORTRUN_H
#define IMPORTRUN_H

#include "ImportFileReader.h"
#include "MCOREstring.h"

// False when the run stopped before the end of its data.
bool RunImport(ImportFileReader& prmReader);
void SetImportLanguage(const MCString& prmLanguage);
MCString GetBaseName(const MCString& prmPath);

#endif
