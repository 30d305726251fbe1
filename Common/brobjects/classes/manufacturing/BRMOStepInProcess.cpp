// The MO's quantity in process, kept as a running total: each post of a step
// moves it by the effect of that one change of the step's processed or
// rejected quantity. Step quantities count in MO units once divided by the
// step's multiplier.
#include "BRMOStep.h"

#include "BRIterator.h"
#include "BRMO.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "TransactionQty.h"

#include <set>
#include <vector>

// Compares the record in hand with Saved(), so it must run while Saved() still holds the
// quantities from before the change. The step's place among the MO's steps picks the rule. The
// result goes into the record of itsMOE; nothing here posts the MO. True means that a rule
// applied, even if the quantity came out the same; false means that the MO was left alone.
bool BRMOStep::UpdateMOInProcessQty()
{
    MCTRACE("BRMOStep::UpdateMOInProcessQty()");
    if (itsMOE.IsNull())
        MCASSERTTEXT("ptr != 0");
    const BRMOStepStruct* theSavedP = Saved();
    if (theSavedP == nullptr) {
        MCASSERTTEXT("Saved() != 0");
        return false;
    }
    const BRMOStepStruct& theRecord = Record();
    BRMOStruct& theMO = itsMOE->Record();
    bool theChanged = false;
    BRIterator<BRMOStep> theOthers(GetDBConnect());
    theOthers.SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
    theOthers.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(theRecord.MOID);
    theOthers.itsCondition.And(DBCondition("M_MOSTEP.MOSTEPID").NotEqualID(GetID()));
    const bool theProcessedChanged = IsChangedQty(theRecord.ProcessedQty, theSavedP->ProcessedQty);
    const bool theRejectedChanged = IsChangedQty(theRecord.RejectedQty, theSavedP->RejectedQty);
    // Saved minus current, so a rise takes units out and a correction downwards puts them back.
    // With a multiplier of 2, a quantity going from 10 to 16 moves the MO by (10 - 16) / 2 = -3.
    const auto theLeave = [&](double prmSaved, double prmCurrent) {
        MoveInProcessQty(MCDouble(MCDouble(prmSaved) - prmCurrent) / theRecord.Multiplier);
        theChanged = true;
    };
    if (!theOthers.Next()) {
        // A single step starts and ends the MO at once.
        theMO.InProcessQty = 0.0;
        theChanged = true;
    } else if (IsFirstStep(false)) {
        // The MO has started as far as its furthest first block.
        if (!theProcessedChanged)
            return false;
        // Only what rises above the other first blocks is newly started. With those at 30, other
        // lots at 10, a multiplier of 1 and this step going from 15 to 25, the block goes from 25
        // to 35, the started quantity from 30 to 35, and the MO gains 5.
        const MCDouble theOtherBlocks = LargestOtherFirstBlockQty();
        const MCDouble theLots = OtherLotsProcessedQty(theRecord.OperationBlockID, GetID());
        const MCDouble theNew = (theLots + theRecord.ProcessedQty) / theRecord.Multiplier;
        const MCDouble theOld = (theLots + theSavedP->ProcessedQty) / theRecord.Multiplier;
        const MCDouble theStartedNow = theNew > theOtherBlocks ? theNew : theOtherBlocks;
        const MCDouble theStartedBefore = theOld > theOtherBlocks ? theOld : theOtherBlocks;
        if (!(theNew > theOtherBlocks) && !(theOld > theOtherBlocks))
            return false;
        MoveInProcessQty(theStartedNow - theStartedBefore);
        theChanged = true;
    } else {
        // Finished units leave the process at the last step, rejected ones
        // at any step after the first.
        if (theProcessedChanged && IsLastStep(false))
            theLeave(theSavedP->ProcessedQty, theRecord.ProcessedQty);
        if (theRejectedChanged)
            theLeave(theSavedP->RejectedQty, theRecord.RejectedQty);
    }
    if (theMO.InProcessQty < 0.0)
        MCASSERTTEXT("theMOP->GetInProcessQty() >= 0.0");
    return theChanged;
}

// What is cut off at zero is not remembered: from 3, a change of -5 gives 0, and a later +5 gives
// 5, not 3.
void BRMOStep::MoveInProcessQty(double prmChange)
{
    BRMOStruct& theMO = itsMOE->Record();
    const MCDouble theMoved = MCDouble(theMO.InProcessQty) + prmChange;
    theMO.InProcessQty = MCDouble::IsNegative(theMoved) ? 0.0 : static_cast<double>(theMoved);
}

double BRMOStep::LargestOtherFirstBlockQty()
{
    const BRMOStepStruct& theRecord = Record();
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(theRecord.MOID);
    theSteps.itsCondition.And(DBCondition("M_MOSTEP.MOSTEPID").NotEqualID(GetID()));
    theSteps.itsCondition.And(DBCondition("M_MOSTEP.OPERATIONBLOCKID").NotEqualID(theRecord.OperationBlockID));
    std::vector<MCEnvelope<BRMOStep>> theFound;
    while (theSteps.Next())
        theFound.push_back(*theSteps);
    MCDouble theLargest = 0.0;
    std::set<std::int32_t> theCounted;
    for (const MCEnvelope<BRMOStep>& theStepE : theFound) {
        const BRMOStepStruct& theStep = theStepE->Record();
        // A block counts once, by the first of its first steps found, because the sum below takes
        // in its other lots. Lots of 5 and 7 at a multiplier of 2 give (7 + 5) / 2 = 6, and the
        // second lot is skipped.
        if (theCounted.count(theStep.OperationBlockID.Value()) != 0 || !theStepE->IsFirstStep(false))
            continue;
        theCounted.insert(theStep.OperationBlockID.Value());
        const MCDouble theBlockQty =
            (OtherLotsProcessedQty(theStep.OperationBlockID, theStepE->GetID()) + MCDouble(theStep.ProcessedQty))
            / theStep.Multiplier;
        if (theBlockQty > theLargest)
            theLargest = theBlockQty;
    }
    return theLargest;
}

// This step is never counted among the lots.
double BRMOStep::OtherLotsProcessedQty(const SQLNullableLong& prmBlockID, const SQLNullableLong& prmExceptID)
{
    BRIterator<BRMOStep> theLots(GetDBConnect());
    theLots.SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
    theLots.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(Record().MOID);
    theLots.itsCondition.And(DBCondition("M_MOSTEP.MOSTEPID").NotEqualID(GetID()));
    // For another block this leaves out the lot whose quantity the caller adds from its own
    // record. The sum stays in step units; callers divide by the multiplier.
    theLots.itsCondition.And(DBCondition("M_MOSTEP.MOSTEPID").NotEqualID(prmExceptID));
    theLots.itsCondition.And(DBCondition("M_MOSTEP.OPERATIONBLOCKID").EqualID(prmBlockID));
    MCDouble theSum = 0.0;
    while (theLots.Next())
        theSum = theSum + (*theLots)->Record().ProcessedQty;
    return theSum;
}
