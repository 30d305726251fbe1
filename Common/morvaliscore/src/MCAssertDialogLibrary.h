// The optional assertion dialog library "MCAssert.dll" and its entry
// "MCAssertBox"(report text, title): -1 when it did not handle the report,
// else the answer as a message box gives it.
#ifndef MCASSERTDIALOGLIBRARY_H
#define MCASSERTDIALOGLIBRARY_H

using MCAssertBoxFunction = int (*)(const char* prmTextP, const char* prmTitleP);

class MCAssertDialogLibrary {
public:
    // A missing library or entry is no error: the built-in boxes serve.
    static void Load();
    static void Unload();
    // Null when there is no entry.
    static MCAssertBoxFunction Entry();
};

#endif
