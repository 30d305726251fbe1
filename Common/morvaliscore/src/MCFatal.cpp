/*
 * Shows an error box, then ends the process with status 1 or throws an MCException with the same
 * text, depending on a process-wide flag.
 */
#include "MCOREfatal.h"

#include "MCOREexception.h"
#include "PlatformMessageBox.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<bool> theFatalEndsProcess{false};

} // namespace

void MCSetFatalEndsProcess(bool prmEndsProcess)
{
    theFatalEndsProcess = prmEndsProcess;
}

bool MCFatalEndsProcess()
{
    return theFatalEndsProcess;
}

void MCFatalError(const char* prmCaptionP, const char* prmTextP)
{
    // The box comes first, so the user is told on either path.
    PlatformMessageBox(prmTextP, prmCaptionP, PlatformBoxOk | PlatformBoxIconError);
    if (MCFatalEndsProcess())
        std::exit(1);
    throw MCException(prmTextP);
}
