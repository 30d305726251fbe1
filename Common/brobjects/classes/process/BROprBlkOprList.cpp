/*
 * Loads the operation rows of a block and picks the one that applies at a date. GetActive makes
 * the choice and GetActiveReject reads two numbers from its result. Among several rows the choice
 * runs on detached copies, so sorting does not disturb the list, whereas ShareRowsWith passes on
 * the rows themselves.
 */
#include "BROprBlkOprList.h"

#include "BRIterator.h"
#include "EffectivityPeriod.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

#include <algorithm>
#include <vector>

void BROprBlkOprList::ReadRows(const SQLNullableLong& prmBlockID, DatabaseConnection* prmSessionP)
{
    BRIterator<BROprBlkOpr> theRows(prmSessionP);
    theRows.itsCondition = DBCondition("M_OPRBLKOPR.OPERATIONBLOCKID").EqualID(prmBlockID);
    while (theRows.Next())
        AppendLoadedElement(MCEnvelope<BRAPIObj>(*theRows));
}

MCEnvelope<BROprBlkOpr> BROprBlkOprList::GetActive(std::time_t prmDate, bool prmMustExist, bool prmInMemory)
{
    MCTRACE("BROprBlkOprList::GetActive");
    const std::size_t theCount = prmInMemory ? Elements().size() : static_cast<std::size_t>(GetElementCount());
    if (prmMustExist && theCount == 0)
        MCASSERTTEXT("nbOperation > 0");
    if (theCount == 0)
        return MCEnvelope<BROprBlkOpr>();
    if (theCount == 1)
        return MCEnvelope<BROprBlkOpr>(Elements().front());
    std::vector<MCEnvelope<BROprBlkOpr>> theCopies;
    for (const MCEnvelope<BRAPIObj>& theRowE : Elements())
        theCopies.push_back(MCEnvelope<BROprBlkOpr>(theRowE)->Detached());
    // The sort is stable, which keeps list order among equals: priorities 20, 10, 10 become 10,
    // 10, 20. The search then takes the first period that holds the date, so 20 wins only if
    // neither 10 does; if none holds, the first 10 is returned.
    std::stable_sort(theCopies.begin(), theCopies.end(), [](const auto& prmA, const auto& prmB) {
        return prmA->GetPriority() < prmB->GetPriority();
    });
    const auto theHolder = std::find_if(theCopies.begin(), theCopies.end(), [prmDate](const auto& prmCopyE) {
        return EffectivityPeriod::Holds(prmCopyE->GetEffecStartDate(), prmCopyE->GetEffecEndDate(), prmDate);
    });
    return theHolder != theCopies.end() ? *theHolder : theCopies.front();
}

void BROprBlkOprList::GetActiveReject(std::time_t prmDate, bool prmMustExist, bool prmInMemory,
                                      double& prmRejectMultiplier, double& prmRejectConstant)
{
    const MCEnvelope<BROprBlkOpr> theRowE = GetActive(prmDate, prmMustExist, prmInMemory);
    // Without a row, both outputs keep the values the caller gave them.
    if (theRowE.IsNull()) {
        MCASSERTTEXT("!oprBlkOprE.IsNull()");
        return;
    }
    prmRejectMultiplier = MCDouble(theRowE->GetRejectMultiplier());
    prmRejectConstant = MCDouble(theRowE->GetRejectConstant());
}

void BROprBlkOprList::ShareRowsWith(BRVectorMgrBase& prmOut, const SQLNullableLong& prmBlockID)
{
    // Elements() gives just the rows in memory, so the list is loaded first.
    Load(nullptr);
    prmOut.ResetChanges(true);
    for (const MCEnvelope<BRAPIObj>& theRowE : Elements()) {
        // The row is shared, so this list sees the new block ID too. The setter bypasses
        // SetBRFieldValue and raises no change flag.
        MCEnvelope<BROprBlkOpr>(theRowE)->SetOperationBlockID(prmBlockID);
        prmOut.AppendLoadedElement(theRowE);
    }
}
