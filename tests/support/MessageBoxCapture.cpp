/*
 * Puts a hook in place of the platform's message box that records each box and returns its answer,
 * until the destructor removes the hook.
 */
#include "MessageBoxCapture.h"

#include "PlatformMessageBox.h"

#include <utility>

MessageBoxCapture::MessageBoxCapture(std::vector<int> prmAnswers) : itsAnswers(std::move(prmAnswers))
{
    PlatformSetMessageBoxHook([this](const char* prmTextP, const char* prmCaptionP, unsigned prmStyle) {
        itsBoxes.push_back({prmTextP, prmCaptionP, prmStyle});
        return Answer(prmStyle);
    });
}

MessageBoxCapture::~MessageBoxCapture()
{
    PlatformSetMessageBoxHook({});
}

int MessageBoxCapture::Answer(unsigned prmStyle)
{
    // With two answers, the third box and later ones get the dismissed answer for their own style.
    if (itsNextAnswer < itsAnswers.size())
        return itsAnswers[itsNextAnswer++];
    return PlatformDismissedAnswer(prmStyle);
}
