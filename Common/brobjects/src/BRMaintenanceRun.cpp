/*
 * Runs maintenance steps under the client context MAINTENANCE and turns their exceptions into a
 * recorded failure text. The constructor notes the context it found and the destructor puts it
 * back. Guard and Reporting run a caller's step and pass what it throws to FailOnCurrentException;
 * Guard also rolls its scope back.
 */
#include "BRMaintenanceRun.h"

#include "BRBaseObj.h"
#include "BRClientContext.h"
#include "BRErrObj.h"
#include "MessageLib.h"
#include "SQLException.h"

#include <algorithm>
#include <exception>
#include <limits>

BRMaintenanceRun::BRMaintenanceRun(DatabaseConnection* prmSessionP)
    : itsSessionP(prmSessionP), itsFoundContext(BRClientContext::Get()), itsRunDate(BRBaseObj::GetCurrentDate())
{
    BRClientContext::Set(BRClientContext::MAINTENANCE);
}

BRMaintenanceRun::~BRMaintenanceRun()
{
    BRClientContext::Set(itsFoundContext);
}

std::time_t BRMaintenanceRun::WithinStoredDates(std::time_t prmDate)
{
    // The lower bound lies one above MinValue, so MinValue itself is not returned.
    return std::clamp<std::time_t>(prmDate, MCDateTime::MinValue.Value() + 1, MCDateTime::MaxValue.Value());
}

void BRMaintenanceRun::CountOne(int* prmProcessedP)
{
    if (*prmProcessedP < std::numeric_limits<int>::max())
        ++*prmProcessedP;
}

bool BRMaintenanceRun::CommitSlice(DBTransaction& prmScope) const
{
    // Asked before the commit, while the scope is still open; a commit inside an outer scope is
    // not yet durable.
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
        // Rethrows the exception being handled to sort it by type, so this may be called just from
        // inside a catch block.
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
    itsHasFailed = true;
    itsFailureText = prmTextP != nullptr ? prmTextP : "";
    return false;
}
