// The planned end date export: the date of BRPlannedEndDate, read on the
// remembered session.
#include "BRAPIErrorText.h"
#include "BRExportGuard.h"
#include "BRPlainSession.h"
#include "BRPlannedEndDate.h"
#include "DBTransaction.h"
#include "DatabaseConnection.h"
#include "SQLException.h"
#include "orvane.h"

std::time_t GetPlannedEndDate(std::int32_t prmCOLineItemId)
{
    return BRGuardedExport("GetPlannedEndDate", static_cast<std::time_t>(0), [&] {
        DatabaseConnection* const theSessionP = BRPlainSession::Required();
        std::time_t theLatest = 0;
        try {
            theLatest = BRPlannedEndDate::Of(theSessionP, prmCOLineItemId);
        } catch (const SQLException& theError) {
            // 0 says nothing planned: the text tells a failure apart.
            BRAPIErrorText::Set(theError.GetText());
        }
        // Ends the reading transaction that the selects opened; inside a
        // client's transaction the reads belong to it, and its work is not
        // committed behind its back.
        if (DBTransaction::FindOutermost(theSessionP) == nullptr)
            theSessionP->Commit();
        return theLatest;
    });
}
