/*
 * Carries what one maintenance run needs from start to end: the caller's error buffer, the client
 * context to put back and a single run date. Work goes through Reporting and its slices through
 * Guard; both turn an exception into a text in the buffer and false, and Guard also rolls its
 * scope back. The static checks take the buffer as an argument, so they can be made before a run
 * exists.
 */
#include "BRMaintenanceRun.h"

#include "BRBaseObj.h"
#include "BRClientContext.h"
#include "BRErrObj.h"
#include "BRExportGuard.h"
#include "BRPlainSession.h"
#include "MessageLib.h"
#include "SQLException.h"

#include <algorithm>
#include <exception>
#include <limits>

// The context is read in the initializer list, before the body changes it; read afterwards, it
// would be MAINTENANCE and the destructor would restore the wrong one.
BRMaintenanceRun::BRMaintenanceRun(char* prmErrorBufferP)
    : itsErrorBufferP(prmErrorBufferP), itsFoundContext(BRClientContext::Get()),
      itsRunDate(BRBaseObj::GetCurrentDate())
{
    BRClientContext::Set(BRClientContext::MAINTENANCE);
}

BRMaintenanceRun::~BRMaintenanceRun()
{
    BRClientContext::Set(itsFoundContext);
}

bool BRMaintenanceRun::IsReversedRange(std::time_t prmFrom, std::time_t prmTo, char* prmErrorBufferP)
{
    if (prmFrom <= prmTo)
        return false;
    CopyToErrorBuffer(prmErrorBufferP, MessageLib::DefaultText(MSG_REVERSED_RANGE).CStr());
    return true;
}

bool BRMaintenanceRun::LacksSession(char* prmErrorBufferP)
{
    if (BRPlainSession::Connection() != nullptr)
        return false;
    CopyToErrorBuffer(prmErrorBufferP, BRPlainSession::NoSessionText().CStr());
    return true;
}

std::time_t BRMaintenanceRun::WithinStoredDates(std::time_t prmDate)
{
    // The zero date becomes MinValue + 1, and a date past MaxValue becomes MaxValue.
    return std::clamp<std::time_t>(prmDate, MCDateTime::MinValue.Value() + 1, MCDateTime::MaxValue.Value());
}

void BRMaintenanceRun::RequireArguments(const char* prmErrorBufferP, const int* prmProcessedP,
                                        const int* prmToProcessP)
{
    BRRequire(prmErrorBufferP != nullptr, "prmErrorMsg != 0");
    BRRequire(prmProcessedP != nullptr, "prmProcessed != 0");
    BRRequire(prmToProcessP != nullptr, "prmToProcess != 0");
}

void BRMaintenanceRun::CountOne(int* prmProcessedP)
{
    if (*prmProcessedP < std::numeric_limits<int>::max())
        ++*prmProcessedP;
}

DatabaseConnection* BRMaintenanceRun::Session() const
{
    return BRPlainSession::Connection();
}

bool BRMaintenanceRun::CommitSlice(DBTransaction& prmScope) const
{
    // Asked before the commit, while the scope is still open.
    const bool theDurable = DBTransaction::FindOutermost(Session()) == &prmScope;
    prmScope.Commit();
    DBTransaction::SetTransactionDate(Session(), itsRunDate);
    return theDurable;
}

bool BRMaintenanceRun::Guard(DBTransaction& prmScope, const std::function<void()>& prmStep)
{
    try {
        prmStep();
        return true;
    } catch (...) {
        FailOnCurrentException();
    }
    // The failure's text is already in the buffer when the roll-back starts.
    prmScope.Rollback();
    return false;
}

bool BRMaintenanceRun::Reporting(const std::function<bool()>& prmWork)
{
    try {
        return prmWork();
    } catch (...) {
        FailOnCurrentException();
    }
    return false;
}

void BRMaintenanceRun::FailOnCurrentException()
{
    try {
        // Rethrows the exception being handled to sort it by type. Call this only from a catch
        // block: with no exception in hand, a bare throw ends the process.
        throw;
    } catch (const BRErrObj& theError) {
        Fail(theError.GetText());
    } catch (const SQLException& theError) {
        Fail(theError.GetText().CStr());
    } catch (...) {
        Fail(MessageLib::DefaultText(MSG_UNEXPECTED_FAILURE).CStr());
    }
}

bool BRMaintenanceRun::Fail(const char* prmTextP)
{
    CopyToErrorBuffer(itsErrorBufferP, prmTextP);
    return false;
}
