// The engine exports: integer handles to the engines of the sessions.
#include "BRAPIObjects.h"
#include "BREngine.h"
#include "BRExportGuard.h"
#include "BROpenObjects.h"
#include "orvane.h"

#include <memory>

namespace {
constexpr int MSG_BAD_ENGINE_KIND = 247009;
constexpr int MSG_UNKNOWN_ENGINE = 247010;
// BRGetEngineMessage takes no buffer size, so a client can only size its buffer by the constant in
// orvane.h. If the two sizes differ, the build stops here.
static_assert(BREngine::MESSAGE_BUFFER_SIZE == BR_ENGINE_MESSAGE_SIZE);

// The engine of the handle; null, with the API error text saying so, for a
// handle that names none.
BREngine* FindEngine(int prmEngine)
{
    BREngine* theEngineP = BROpenObjects::Engines().Find(prmEngine);
    if (theEngineP == nullptr)
        BREngine::SetErrorMsg(MSG_UNKNOWN_ENGINE);
    return theEngineP;
}

// The engine's yes or no as a client result code. Both codes become int, so that it can stand
// beside the cast BR_FAILED in the exports' conditionals and lambdas.
int Result(bool prmDone)
{
    return prmDone ? BR_OK : BR_FAILED;
}
} // namespace

// Gives 0 for a kind that names no engine, for a session number that is not found and for any
// exception, so a caller has to test for 0 before using the handle. No job is started here.
int BRGetEngineHandle(int prmSession, int prmKind)
{
    return BRGuardedExport("(API)::BEGetEngineHandle()", 0, [&] {
        // The kind is tested before the session is looked up, so a call with both wrong reports
        // the kind.
        if (prmKind != BREngine::ENG_SCH && prmKind != BREngine::ENG_LVL && prmKind != BREngine::ENG_RCM) {
            BREngine::SetErrorMsg(MSG_BAD_ENGINE_KIND);
            return 0;
        }
        DatabaseConnection* theSessionP = nullptr;
        if (!BRAPIObjects::FindNumberedSession(prmSession, theSessionP))
            return 0;
        auto theEngineP = std::make_unique<BREngine>(theSessionP, prmKind);
        // The table of open engines takes over the ownership and files the engine under its
        // session. The client holds only the number.
        return BROpenObjects::Engines().Add(std::move(theEngineP), theSessionP);
    });
}

// Stops the engine and destroys it. FindEngine runs first only for its error text on an unknown
// handle. Take then removes the entry before Stop runs, so after a failed stop the handle is gone
// too and the release cannot be tried again.
int BRReleaseEngineHandle(int prmEngine)
{
    return BRGuardedExport("(API)::BRReleaseEngineHandle()", static_cast<int>(BR_FAILED), [&] {
        if (FindEngine(prmEngine) == nullptr)
            return static_cast<int>(BR_FAILED);
        // The engine goes whatever its stop gives.
        const std::unique_ptr<BREngine> theEngineP = BROpenObjects::Engines().Take(prmEngine);
        return Result(theEngineP->Stop());
    });
}

int BRStartEngine(int prmEngine, int prmArgCount, const char* const* prmArgsP)
{
    return BRGuardedExport("(API)::BRStartEngine()", static_cast<int>(BR_FAILED), [&] {
        BREngine* theEngineP = FindEngine(prmEngine);
        return theEngineP != nullptr ? Result(theEngineP->Start(prmArgCount, prmArgsP)) : static_cast<int>(BR_FAILED);
    });
}

int BRStopEngine(int prmEngine)
{
    return BRGuardedExport("(API)::BRStopEngine()", static_cast<int>(BR_FAILED), [&] {
        BREngine* theEngineP = FindEngine(prmEngine);
        return theEngineP != nullptr ? Result(theEngineP->Stop()) : static_cast<int>(BR_FAILED);
    });
}

// An unknown handle and a failed read both give -1, which stays distinct from the 0 of a job that
// the engine has not taken yet.
int BRGetEngineStatus(int prmEngine)
{
    return BRGuardedExport("(API)::BRGetEngineStatus()", -1, [&] {
        BREngine* theEngineP = FindEngine(prmEngine);
        return theEngineP != nullptr ? theEngineP->GetStatus() : -1;
    });
}

int BRGetEngineCompletionPercentage(int prmEngine)
{
    return BRGuardedExport("(API)::BRGetEngineCompletionPercentage()", -1, [&] {
        BREngine* theEngineP = FindEngine(prmEngine);
        return theEngineP != nullptr ? theEngineP->GetCompletionPercentage() : -1;
    });
}

// The description buffer must hold BR_ENGINE_MESSAGE_SIZE bytes. Any nonzero prmNext asks for the
// next message.
int BRGetEngineMessage(int prmEngine, char* prmDescriptionP, int* prmTypeP, int prmNext)
{
    return BRGuardedExport("(API)::BRGetEngineMessage()", static_cast<int>(BR_FAILED), [&] {
        BREngine* theEngineP = FindEngine(prmEngine);
        return theEngineP != nullptr ? Result(theEngineP->GetMessage(prmDescriptionP, prmTypeP, prmNext != 0))
                                     : static_cast<int>(BR_FAILED);
    });
}
