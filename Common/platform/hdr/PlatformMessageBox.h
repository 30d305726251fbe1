// Message boxes: there is no one to answer one, so the caption and text go to
// standard error and the error log, and the box returns the answer of a box
// that was dismissed. Tests can capture boxes through the hook.
#ifndef PLATFORMMESSAGEBOX_H
#define PLATFORMMESSAGEBOX_H

#include <functional>

enum PlatformBoxButtons : unsigned {
    PlatformBoxOk = 0x0,
    PlatformBoxOkCancel = 0x1,
    PlatformBoxAbortRetryIgnore = 0x2,
    PlatformBoxYesNoCancel = 0x3,
    PlatformBoxYesNo = 0x4,
};

enum PlatformBoxIcon : unsigned {
    PlatformBoxIconError = 0x10,
    PlatformBoxIconWarning = 0x30,
    PlatformBoxIconInformation = 0x40,
};

enum PlatformBoxAnswer : int {
    PlatformAnswerOk = 1,
    PlatformAnswerCancel = 2,
    PlatformAnswerAbort = 3,
    PlatformAnswerRetry = 4,
    PlatformAnswerIgnore = 5,
    PlatformAnswerYes = 6,
    PlatformAnswerNo = 7,
};

using PlatformMessageBoxHook = std::function<int(const char* prmTextP, const char* prmCaptionP, unsigned prmStyle)>;
using PlatformMessageBoxLogger = void (*)(const char* prmCaptionP, const char* prmTextP);

int PlatformMessageBox(const char* prmTextP, const char* prmCaptionP, unsigned prmStyle);
// A hook replaces the box (tests); an empty hook restores the default.
void PlatformSetMessageBoxHook(PlatformMessageBoxHook prmHook);
// The core library writes boxes to the error log through this.
void PlatformSetMessageBoxLogger(PlatformMessageBoxLogger prmLoggerP);

#endif
