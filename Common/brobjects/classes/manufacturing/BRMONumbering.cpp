// How an MO numbers its steps: along its routing, from its blocks' codes, or
// between the numbers of a new step's neighbours.
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "MCOREdebug.h"
#include "SQLSysParam.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

namespace {

// The constant step between a kept step's predecessor and its new number.
constexpr int NEW_NUMBER_GAP = 10;

bool IsNumberTaken(const BRMO::StepList& prmSteps, int prmNumber)
{
    return std::any_of(prmSteps.begin(), prmSteps.end(), [prmNumber](const MCEnvelope<BRMOStep>& prmStepE) {
        return prmStepE->Record().StepNumber == prmNumber;
    });
}

// Numbers a block's steps after those of all its predecessor blocks. The
// blocks on the way down are remembered, so that a loop in stored links
// ends the descent instead of recursing without end.
class PredecessorNumbering {
public:
    PredecessorNumbering(BRMO& prmMO, BRMO::StepList& prmSteps, const BRMO::LinkList& prmLinks)
        : itsMO(prmMO), itsSteps(prmSteps), itsLinks(prmLinks), itsFromCodes(BRMO::NumbersStepsFromBlockCodes())
    {
    }

    void Number(const SQLNullableLong& prmBlockID, int& prmNumber)
    {
        if (!itsOnTheWay.insert(prmBlockID.Value()).second)
            return;
        for (const MCEnvelope<BROprBlkSuccPred>& theLinkE : itsLinks) {
            if (!(theLinkE->GetSuccID() == prmBlockID))
                continue;
            BRMO::StepList thePredSteps;
            BRMO::FindMOStep(itsSteps, thePredSteps, theLinkE->GetPredID(), true);
            for (const MCEnvelope<BRMOStep>& thePredE : thePredSteps) {
                if (thePredE->Record().StepNumber == 0)
                    Number(theLinkE->GetPredID(), prmNumber);
            }
        }
        BRMO::StepList theOwnSteps;
        BRMO::FindMOStep(itsSteps, theOwnSteps, prmBlockID, true);
        for (const MCEnvelope<BRMOStep>& theStepE : theOwnSteps) {
            if (theStepE->Record().StepNumber != 0)
                continue;
            NextNumber(*theStepE.GetPtr(), prmNumber);
            theStepE->Record().StepNumber = prmNumber;
        }
        itsOnTheWay.erase(prmBlockID.Value());
    }

private:
    void NextNumber(const BRMOStep& prmStep, int& prmNumber)
    {
        if (itsFromCodes) {
            const MCEnvelope<BROperationBlock> theBlockE =
                BROperationBlock::GetByID(prmStep.Record().OperationBlockID, itsMO.GetDBConnect());
            if (theBlockE.IsNull())
                MCASSERTTEXT("!itsOperationBlockP.IsNull()");
            const int theCodeNumber = BRMO::CreateStepNumberFromOBCode(theBlockE->Record().Code);
            if (theCodeNumber != 0)
                prmNumber = theCodeNumber;
            else
                itsMO.IncStepNumber(prmNumber);
            return;
        }
        do
            itsMO.IncStepNumber(prmNumber);
        while (IsNumberTaken(itsSteps, prmNumber));
    }

    BRMO& itsMO;
    BRMO::StepList& itsSteps;
    const BRMO::LinkList& itsLinks;
    const bool itsFromCodes;
    std::set<std::int32_t> itsOnTheWay;
};

// The numbers of the steps in the list and of the MO's stored steps that
// belong to no block.
std::set<int> UsedNumbers(BRMO& prmMO, const BRMO::StepList& prmSteps)
{
    std::set<int> theUsed;
    for (const MCEnvelope<BRMOStep>& theStepE : prmSteps)
        theUsed.insert(theStepE->Record().StepNumber);
    BRIterator<BRMOStep> theOwnSteps(prmMO.GetDBConnect());
    theOwnSteps.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(prmMO.GetID());
    theOwnSteps.itsCondition.And(DBCondition("M_MOSTEP.OPERATIONBLOCKID").EqualID(SQLNullableLong()));
    while (theOwnSteps.Next())
        theUsed.insert((*theOwnSteps)->Record().StepNumber);
    return theUsed;
}

// A round number below the upper bound, highest first.
int FreeRoundNumber(const std::set<int>& prmUsed, int prmLower, int prmUpper)
{
    for (int theCandidate = prmUpper - 1;; --theCandidate) {
        theCandidate -= ((theCandidate % NEW_NUMBER_GAP) + NEW_NUMBER_GAP) % NEW_NUMBER_GAP;
        if (theCandidate <= prmLower)
            return 0;
        if (!prmUsed.contains(theCandidate))
            return theCandidate;
    }
}

// Outwards from the middle: down while above the lower bound, up while
// below the upper one.
int FreeMiddleNumber(const std::set<int>& prmUsed, int prmLower, int prmUpper)
{
    // Added wide, as the increment is: both bounds may lie near the largest int.
    const int theMiddle = static_cast<int>((std::int64_t{prmLower} + prmUpper) / 2);
    const auto isFree = [&](int prmCandidate) {
        return prmCandidate > prmLower && prmCandidate < prmUpper && !prmUsed.contains(prmCandidate);
    };
    if (isFree(theMiddle))
        return theMiddle;
    bool theGoesDown = true;
    for (int theOffset = 1;; ++theOffset) {
        if (theGoesDown && theMiddle - theOffset > prmLower) {
            if (isFree(theMiddle - theOffset))
                return theMiddle - theOffset;
        } else {
            theGoesDown = false;
        }
        if (theMiddle + theOffset >= prmUpper)
            return 0;
        if (isFree(theMiddle + theOffset))
            return theMiddle + theOffset;
    }
}

} // namespace

void BRMO::IncStepNumber(int& prmNumber)
{
    const int theIncrement = GetSysParamInt(SysParamNumber("MOD_StepIncrement"));
    if (theIncrement < 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STEP_INCREMENT_BELOW_ONE, theIncrement);
    // Added wide: the increment and the number before may each be as large as
    // a client sets them.
    const std::int64_t theNext = std::int64_t{prmNumber} + theIncrement;
    if (theNext > std::numeric_limits<int>::max())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STEP_NUMBER_BEYOND_INT, theIncrement, prmNumber);
    prmNumber = static_cast<int>(theNext);
}

int BRMO::GetHighestStepNumber(const StepList& prmSteps)
{
    int theIncrement = 0;
    IncStepNumber(theIncrement);
    int theHighest = 0;
    for (const MCEnvelope<BRMOStep>& theStepE : prmSteps)
        theHighest = std::max(theHighest, theStepE->Record().StepNumber);
    return theHighest / theIncrement * theIncrement;
}

// A run of digits too long for an int gives 0, as a code without digits:
// numbering then goes on by the increment.
int BRMO::CreateStepNumberFromOBCode(const char* prmCodeP)
{
    long long theNumber = 0;
    for (const char* theP = prmCodeP; theP != nullptr && *theP >= '0' && *theP <= '9'; ++theP) {
        theNumber = theNumber * 10 + (*theP - '0');
        if (theNumber > std::numeric_limits<int>::max())
            return 0;
    }
    return static_cast<int>(theNumber);
}

void BRMO::AssignStepNumber(StepList& prmSteps, const LinkList& prmLinks)
{
    MCTRACE("BRMO::AssignStepNumber");
    int theNumber = 0;
    for (const MCEnvelope<BRMOStep>& theStepE : prmSteps) {
        const SQLNullableLong& theBlockID = theStepE->Record().OperationBlockID;
        if (theStepE->Record().StepNumber == 0 && !IsPredecessor(prmLinks, theBlockID))
            SetPredStepNumber(prmSteps, prmLinks, theBlockID, theNumber);
    }
}

void BRMO::SetPredStepNumber(StepList& prmSteps, const LinkList& prmLinks, const SQLNullableLong& prmBlockID,
                             int& prmNumber)
{
    PredecessorNumbering(*this, prmSteps, prmLinks).Number(prmBlockID, prmNumber);
}

bool BRMO::ValidateStepNumber(const StepList& prmSteps)
{
    std::set<int> theNumbers;
    return std::all_of(prmSteps.begin(), prmSteps.end(), [&theNumbers](const MCEnvelope<BRMOStep>& prmStepE) {
        return theNumbers.insert(prmStepE->Record().StepNumber).second;
    });
}

bool BRMO::NumbersStepsFromBlockCodes()
{
    return GetSysParamInt(SysParamNumber("MOD_ZQVInterface")) != 0
           || GetSysParamInt(SysParamNumber("MOD_StepNumberFromCode")) != 0;
}

int BRMO::GetNewStepNumber(const StepList& prmSteps, int prmLower, int prmUpper)
{
    MCTRACE("BRMO::GetNewStepNumber");
    const std::set<int> theUsed = UsedNumbers(*this, prmSteps);
    // Added wide, as the increment is: the lower bound may lie near the largest int.
    const std::int64_t theAfterLower = std::int64_t{prmLower} + NEW_NUMBER_GAP;
    if (theAfterLower < prmUpper && !theUsed.contains(static_cast<int>(theAfterLower)))
        return static_cast<int>(theAfterLower);
    if (prmUpper > 1 && prmLower < prmUpper) {
        int theNumber =
            std::int64_t{prmUpper} - prmLower > NEW_NUMBER_GAP ? FreeRoundNumber(theUsed, prmLower, prmUpper) : 0;
        if (theNumber == 0)
            theNumber = FreeMiddleNumber(theUsed, prmLower, prmUpper);
        if (theNumber != 0)
            return theNumber;
    }
    int theNumber = GetHighestStepNumber(prmSteps);
    IncStepNumber(theNumber);
    return theNumber;
}
