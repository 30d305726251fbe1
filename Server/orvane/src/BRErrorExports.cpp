// Errors and warnings: the library's own error text through handle 0, an
// object's business error and the pending warnings through its handle. Each
// export hands out a copy of its own, so that the usual "take the error, clean
// up, then log it" never reads a text that the clean-up freed.
#include "BRAPIObjects.h"
#include "BRBaseObj.h"
#include "BRExportGuard.h"
#include "BRResultText.h"
#include "DBMessage.h"
#include "orvane.h"

#include <vector>

namespace {
// The pending warnings, when the handle names a business object.
bool WarningsOf(int prmHandle, std::vector<DBMessage*>& prmWarnings)
{
    const MCEnvelope<BRAPIObj> theObjectE = BRAPIObjects::GetObjFromHandle(prmHandle, true);
    if (theObjectE.IsNull() || !theObjectE->IsKindOfBRBaseObj())
        return false;
    prmWarnings = static_cast<BRBaseObj*>(theObjectE.GetPtr())->GetWarnings();
    return true;
}
} // namespace

// The library's text and an object's are kept apart, so that a client may
// hold both at once ("the object's error | the library's error").
const char* BRGetLastError(int prmHandle)
{
    static BRResultText theLibraryResult;
    static BRResultText theObjectResult;
    return BRGuardedExport("(API)::BRGetLastError", static_cast<const char*>(nullptr), [&] {
        if (prmHandle == 0)
            return theLibraryResult.HandOut(BRAPIErrorText::Take().CStr());
        return theObjectResult.HandOut(BRAPIObjects::ErrorTextOf(prmHandle));
    });
}

const char* BRGetMoreDetailsOnError(int prmHandle)
{
    static BRResultText theResult;
    return BRGuardedExport("(API)::BRGetMoreDetailsOnError", static_cast<const char*>(nullptr), [&]() -> const char* {
        const BRErrObj* theErrorP = BRAPIObjects::ErrObjOf(prmHandle, true);
        return theErrorP != nullptr ? theResult.HandOut(theErrorP->GetDetails().CStr()) : nullptr;
    });
}

const char* BRGetWarning(int prmHandle, int prmIndex)
{
    static BRResultText theResult;
    return BRGuardedExport("(API)::BRGetWarning", static_cast<const char*>(nullptr), [&]() -> const char* {
        if (prmHandle == 0)
            return theResult.HandOut(BRAPIErrorText::Take().CStr());
        std::vector<DBMessage*> theWarnings;
        if (!WarningsOf(prmHandle, theWarnings) || prmIndex < 0 || prmIndex >= static_cast<int>(theWarnings.size()))
            return nullptr;
        const char* theTextP = theWarnings[static_cast<std::size_t>(prmIndex)]->GetText();
        return theResult.HandOut(theTextP != nullptr ? theTextP : "");
    });
}

int BRGetWarningSize(int prmHandle)
{
    return BRGuardedExport("(API)::BRGetWarningSize", 0, [&] {
        std::vector<DBMessage*> theWarnings;
        return WarningsOf(prmHandle, theWarnings) ? static_cast<int>(theWarnings.size()) : 0;
    });
}
