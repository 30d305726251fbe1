// Errors and warnings: the library's own error text through handle 0, an
// object's business error through its handle.
#include "BRAPIObjects.h"
#include "BRDBBaseObj.h"
#include "BRExportGuard.h"
#include "orvane.h"

namespace {
BRErrObj* ErrObjOf(int prmHandle, bool prmBusinessOnly)
{
    const MCEnvelope<BRAPIObj> theObjectE = BRAPIObjects::GetObjFromHandle(prmHandle, true);
    if (theObjectE.IsNull() || !theObjectE->IsKindOfBRDBBaseObj())
        return nullptr;
    if (prmBusinessOnly && !theObjectE->IsKindOfBRBaseObj())
        return nullptr;
    return static_cast<BRDBBaseObj*>(theObjectE.GetPtr())->GetErrObj();
}
} // namespace

const char* BRGetLastError(int prmHandle)
{
    return BRGuardedExport("(API)::BRGetLastError", static_cast<const char*>(nullptr), [&]() -> const char* {
        if (prmHandle == 0)
            return BRAPIErrorText::Take();
        const BRErrObj* theErrorP = ErrObjOf(prmHandle, false);
        if (theErrorP == nullptr)
            return nullptr;
        return theErrorP->GetText() != nullptr ? theErrorP->GetText() : "";
    });
}

const char* BRGetMoreDetailsOnError(int prmHandle)
{
    return BRGuardedExport("(API)::BRGetMoreDetailsOnError", static_cast<const char*>(nullptr), [&]() -> const char* {
        const BRErrObj* theErrorP = ErrObjOf(prmHandle, true);
        return theErrorP != nullptr ? theErrorP->GetDetails().CStr() : nullptr;
    });
}

const char* BRGetWarning(int prmHandle, int)
{
    return BRGuardedExport("(API)::BRGetWarning", static_cast<const char*>(nullptr), [&]() -> const char* {
        if (prmHandle == 0)
            return BRAPIErrorText::Take();
        // The pending warnings of the business objects are read here once
        // their base exists; no other object has warnings.
        return nullptr;
    });
}

int BRGetWarningSize(int prmHandle)
{
    return BRGuardedExport("(API)::BRGetWarningSize", 0, [&] {
        static_cast<void>(prmHandle);
        return 0;
    });
}
