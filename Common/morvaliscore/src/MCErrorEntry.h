// An error entry written into a text of at most 4095 characters, for the
// assertion dialog and the context of an exception.
#ifndef MCERRORENTRY_H
#define MCERRORENTRY_H

#include "MCOREstring.h"

MCString MCErrorEntryText(const char* prmFileP, int prmLine, const char* prmTextP, int prmNesting,
                          bool prmDebugMark);

#endif
