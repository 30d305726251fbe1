// Message boxes: there is no one to answer one, so the caption and text go to
// standard error and the error log, and the box returns the answer of a box
// that was dismissed. Tests can capture boxes through the hook.
#ifndef PLATFORMMESSAGEBOX_H
#define PLATFORMMESSAGEBOX_H

#include <functional>

// The style of a box: one set of buttons, an icon and the dismissed answer, or-ed.
inline constexpr unsigned PlatformBoxOk = 0x0;
inline constexpr unsigned PlatformBoxOkCancel = 0x1;
inline constexpr unsigned PlatformBoxAbortRetryIgnore = 0x2;
inline constexpr unsigned PlatformBoxYesNoCancel = 0x3;
inline constexpr unsigned PlatformBoxYesNo = 0x4;

inline constexpr unsigned PlatformBoxIconError = 0x10;
inline constexpr unsigned PlatformBoxIconWarning = 0x30;
inline constexpr unsigned PlatformBoxIconInformation = 0x40;

enum PlatformBoxAnswer : int {
    PlatformAnswerOk = 1,
    PlatformAnswerCancel = 2,
    PlatformAnswerAbort = 3,
    PlatformAnswerRetry = 4,
    PlatformAnswerIgnore = 5,
    PlatformAnswerYes = 6,
    PlatformAnswerNo = 7,
};

// Style bits that name the answer of a dismissed box. Without them a box
// answers the choice that lets the program go on: OK, Cancel, Ignore or No.
constexpr unsigned PlatformBoxDismissedAs(PlatformBoxAnswer prmAnswer)
{
    return static_cast<unsigned>(prmAnswer) << 24;
}

using PlatformMessageBoxHook = std::function<int(const char* prmTextP, const char* prmCaptionP, unsigned prmStyle)>;
using PlatformMessageBoxLogger = void (*)(const char* prmCaptionP, const char* prmTextP);

int PlatformMessageBox(const char* prmTextP, const char* prmCaptionP, unsigned prmStyle);
// The answer PlatformMessageBox gives for a box of this style.
int PlatformDismissedAnswer(unsigned prmStyle);
// A hook replaces the box (tests); an empty hook restores the default.
void PlatformSetMessageBoxHook(PlatformMessageBoxHook prmHook);
// The core library writes boxes to the error log through this; null stops it.
void PlatformSetMessageBoxLogger(PlatformMessageBoxLogger prmLoggerP);

#endif
