// Configuration errors that cannot be recovered from. Only a program that owns
// its process (the import tool) ends there; inside the shared library the error
// is reported and the call that met it fails with an MCException.
#ifndef MCOREFATAL_H
#define MCOREFATAL_H

void MCSetFatalEndsProcess(bool prmEndsProcess);
bool MCFatalEndsProcess();

// Shows the box (standard error and the error log) and then either ends the
// process with exit code 1 or throws MCException with the text.
[[noreturn]] void MCFatalError(const char* prmCaptionP, const char* prmTextP);

#endif
