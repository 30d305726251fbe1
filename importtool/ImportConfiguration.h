// The [Config] step of an import, the copy of a section into the error file
// and summary.cfg, which keeps chosen messages out of the summary log.
#ifndef IMPORTCONFIGURATION_H
#define IMPORTCONFIGURATION_H

#include "ImportFileReader.h"

#include <ostream>

// False only for a DateFormat that the library refuses.
bool ReadConfiguration(ImportFileReader& prmReader);
// The first occurrence of the section (header included) from the input files, then an empty line.
void CopySectionToStream(std::ostream& prmStream, ImportSection prmSection);
void ReadSummaryConfig(ImportFileReader& prmReader);

#endif
