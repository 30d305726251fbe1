// A path cut into its directory, base name and extension; '\' and '/' are both separators.
#ifndef MCOREPATH_H
#define MCOREPATH_H

#include "MCOREstring.h"

struct MCPathParts {
    MCString itsDirectory;  // up to and including the last separator
    MCString itsBaseName;
    MCString itsExtension;  // from the first '.' after the directory, '.' included
};

MCPathParts SplitPath(const MCString& prmPath);

#endif
