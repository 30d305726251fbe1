#include "MCAssertDialogLibrary.h"
#include "MCAssertIgnoreList.h"
#include "MCDebugLog.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"
#include "MCThreadRegistry.h"
#include "PlatformThread.h"

namespace {

int theInitializerCount = 0;
// The loading thread's top cell.
MCTraceFrame* theLoadingThreadTopP = nullptr;

// The standard library stands in for the toolkit's thread layer, and the
// registry lock is a constant-initialised mutex: neither needs starting.
void StartDebugSupport()
{
    MCThreadRegistry::Create();
    MCTraceSlotPP = MCRegisterThreadStack(PlatformThreadId(), nullptr, &theLoadingThreadTopP);
    MCAssertIgnoreList::Instance();
    MCDebugLog::Create();
    MCAssertDialogLibrary::Load();
}

// A trace left on the loading thread has been reported by the assertion; the
// support still comes down.
void StopDebugSupport()
{
    try {
        MCUnregisterThreadStack(&theLoadingThreadTopP);
    } catch (const MCException&) {
    }
    MCTraceSlotPP = nullptr;
    MCThreadRegistry::Destroy();
    theLoadingThreadTopP = nullptr;
    MCDebugLog::Destroy();
    MCAssertDialogLibrary::Unload();
}

} // namespace

MCDebugInitializer::MCDebugInitializer()
{
    if (theInitializerCount++ == 0)
        StartDebugSupport();
}

MCDebugInitializer::~MCDebugInitializer()
{
    if (--theInitializerCount == 0)
        StopDebugSupport();
}
