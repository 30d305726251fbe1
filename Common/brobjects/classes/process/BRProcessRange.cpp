// The range of order quantities a process serves, its rules and overlap with
// the other default ranges of its item, and whether a change held in memory
// reaches the MOs generated from the process. Every comparison allows the
// quantity tolerance.
#include "BRProcess.h"

#include "BRIterator.h"
#include "BRProcessRoutingView.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"

#include <algorithm>
#include <cmath>

namespace {

bool RangeIsMaximumSet(double prmMaximum)
{
    return std::fabs(prmMaximum) >= MCDouble::GetTolerance();
}

// Whether the first range lies wholly above a bounded second one.
bool RangeLiesAbove(double prmMinimum, double prmOtherMaximum)
{
    return prmMinimum - prmOtherMaximum > MCDouble::GetTolerance() && RangeIsMaximumSet(prmOtherMaximum);
}

template <class Element> bool RangeAnyElementChanged(BRAPIObj& prmOwner, const char* prmVectorNameP)
{
    const std::vector<MCEnvelope<BRAPIObj>> theElements = BRProcessRoutingView::ElementsOf(prmOwner, prmVectorNameP);
    return std::any_of(theElements.begin(), theElements.end(), [](const MCEnvelope<BRAPIObj>& prmElementE) {
        return static_cast<const Element&>(*prmElementE.GetPtr()).IsEvalMO();
    });
}

} // namespace

bool BRProcess::IsInRange(double prmQty) const
{
    const double theTolerance = MCDouble::GetTolerance();
    const BRProcessStruct& theRecord = Record();
    const bool theAboveMinimum = theRecord.MinimumQty - prmQty < theTolerance;
    const bool theBelowMaximum =
        prmQty - theRecord.MaximumQty < theTolerance || !RangeIsMaximumSet(theRecord.MaximumQty);
    return theAboveMinimum && theBelowMaximum;
}

void BRProcess::ValidateQtyRange(const double& prmMinimumQty, const double& prmMaximumQty)
{
    MCTRACE("BRProcess::ValidateQtyRange");
    const double theTolerance = MCDouble::GetTolerance();
    if (1.0 - prmMinimumQty > theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MINIMUM_OUT_OF_RANGE);
    if (-prmMaximumQty >= theTolerance)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MAXIMUM_NEGATIVE);
    if (RangeLiesAbove(prmMinimumQty, prmMaximumQty))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MINIMUM_OUT_OF_RANGE);
}

// The other processes of the item as the session holds them, unsaved
// changes included, then the rows not yet seen.
void BRProcess::ValidateQtyOverlap()
{
    MCTRACE("BRProcess::ValidateQtyOverlap");
    if (Record().DefaultRange == 0)
        return;
    BRIterator<BRProcess> theProcesses(GetDBConnect());
    theProcesses.itsCondition = DBCondition("M_PROCESS.ITEMID").EqualID(Record().ItemID);
    while (theProcesses.Next()) {
        const MCEnvelope<BRProcess> theOtherE = *theProcesses;
        if (theOtherE.GetPtr() == this || theOtherE->Record().DefaultRange == 0)
            continue;
        const BRProcessStruct& theOther = theOtherE->Record();
        if (IsOverlapping(Record().MinimumQty, Record().MaximumQty, theOther.MinimumQty, theOther.MaximumQty))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RANGE_OVERLAP, theOther.Code);
    }
}

bool BRProcess::IsOverlapping(const double& prmMinimum1, const double& prmMaximum1, const double& prmMinimum2,
                              const double& prmMaximum2)
{
    return !RangeLiesAbove(prmMinimum1, prmMaximum2) && !RangeLiesAbove(prmMinimum2, prmMaximum1);
}

// The first block, line or operation row that changed ends the walk.
bool BRProcess::GetEvalMO()
{
    MCTRACE("BRProcess::GetEvalMO");
    if (GetValidateMO())
        return true;
    BlockList theBlocks;
    GetAllOperationBlocks(theBlocks);
    return std::any_of(theBlocks.begin(), theBlocks.end(), [](const MCEnvelope<BROperationBlock>& prmBlockE) {
        BROperationBlock& theBlock = *prmBlockE.GetPtr();
        return theBlock.GetEvalMO() || RangeAnyElementChanged<BRBOMItem>(theBlock, BROperationBlock::BOM_ITEM_LIST)
            || RangeAnyElementChanged<BROprBlkOpr>(theBlock, BROperationBlock::OB_OPERATION_LIST);
    });
}
