/*
 * Answers message boxes without a user. A hook, when set, takes the whole call; otherwise the text
 * is written and logged, and the answer is worked out from the style bits alone.
 */
#include "PlatformMessageBox.h"

#include <cstdio>

namespace {

PlatformMessageBoxLogger theLoggerP = nullptr;

PlatformMessageBoxHook& TheHook()
{
    static PlatformMessageBoxHook theHook;
    return theHook;
}

const char* TextOrEmpty(const char* prmTextP)
{
    return prmTextP != nullptr ? prmTextP : "";
}

} // namespace

int PlatformDismissedAnswer(unsigned prmStyle)
{
    // Bits 24 to 27 carry a named answer: PlatformBoxDismissedAs(PlatformAnswerYes) is 6 << 24 and
    // gives 6 here.
    const int namedAnswer = static_cast<int>((prmStyle >> 24) & 0xFu);
    if (namedAnswer != 0)
        return namedAnswer;
    // The low four bits are the button set; icons lie above them, so 0x34 is a warning with Yes
    // and No, and answers No.
    switch (prmStyle & 0xFu) {
    case PlatformBoxOkCancel:
    case PlatformBoxYesNoCancel:
        return PlatformAnswerCancel;
    case PlatformBoxAbortRetryIgnore:
        return PlatformAnswerIgnore;
    case PlatformBoxYesNo:
        return PlatformAnswerNo;
    default:
        return PlatformAnswerOk;
    }
}

int PlatformMessageBox(const char* prmTextP, const char* prmCaptionP, unsigned prmStyle)
{
    if (TheHook())
        return TheHook()(TextOrEmpty(prmTextP), TextOrEmpty(prmCaptionP), prmStyle);
    std::fprintf(stderr, "[%s] %s\n", TextOrEmpty(prmCaptionP), TextOrEmpty(prmTextP));
    if (theLoggerP != nullptr)
        theLoggerP(TextOrEmpty(prmCaptionP), TextOrEmpty(prmTextP));
    return PlatformDismissedAnswer(prmStyle);
}

void PlatformSetMessageBoxHook(PlatformMessageBoxHook prmHook)
{
    TheHook() = std::move(prmHook);
}

void PlatformSetMessageBoxLogger(PlatformMessageBoxLogger prmLoggerP)
{
    theLoggerP = prmLoggerP;
}
