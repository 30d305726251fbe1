// The SQL library's own debug log "SQLLibDBG.txt": when SQLLIBDBG is set, every
// exception of a statement records the statement with its bound values.
#ifndef SQLDEBUGLOG_H
#define SQLDEBUGLOG_H

#include "MCOREstring.h"

// Opens the log at the first call (the environment is read once per process).
bool SQLDebugLogActive();
// One entry: the local time, first and second, an end of line.
void SQLDebugLogWrite(const MCString& prmFirst, const MCString& prmSecond);
void SQLDebugLogWriteText(const char* prmFirstP, const char* prmSecondP);
// The text on the debugger's output, in pieces of at most 255 characters.
void SQLDebugOutput(const MCString& prmText);

#endif
