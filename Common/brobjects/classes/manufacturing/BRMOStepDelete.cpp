// An MO step's delete beyond what its children's rows declare, and the
// removal of what the engine, the levelling and the planners left on a step
// that completes or whose planned start is cleared.
#include "BRMOStep.h"

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRMO.h"
#include "BRMOStepGroup.h"
#include "BRSchConstraint.h"
#include "BRSchWorkTeam.h"
#include "BRTransaction.h"
#include "BRUserMOStepMove.h"
#include "LvlConstraint.h"
#include "LvlWorkTeam.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"
#include "TransactionQty.h"

#include <string>

// A step goes only with the MO, process or route that deletes it.
void BRMOStep::ExternalDeleteValidation()
{
    MCTRACE("BRMOStep::ExternalDeleteValidation");
    SetErrorHint();
    ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DELETE_REFUSED);
}

// The reported material is kept as history before any declared cascade.
void BRMOStep::BeforeDeleteSteps()
{
    MCTRACE("BRMOStep::BeforeDeleteSteps");
    const BRErrorHintScope theHint(*this);
    DeleteTransactions();
}

// By hand, as the group is the step's parent, not a child: the step leaves it
// last, and an emptied group goes.
void BRMOStep::BeforeDelete()
{
    MCTRACE("BRMOStep::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    LeaveGroup();
}

// Planned material goes; the material reported stays as history, no longer
// tied to the step or the MO but naming them in its reference.
void BRMOStep::DeleteTransactions()
{
    BRIterator<BRTransaction> theTransactions(GetDBConnect());
    theTransactions.itsCondition = DBCondition("M_TRANSACTION.MOSTEPID").EqualID(GetID());
    std::string theReference;
    while (theTransactions.Next()) {
        if (theReference.empty())
            theReference = HistoryReference();
        const MCEnvelope<BRTransaction> theTransactionE = *theTransactions;
        const std::int32_t theType = theTransactionE->GetTransactionType();
        if (theType != BRTransaction::TRN_TO_CONSUME && theType != BRTransaction::TRN_TO_PRODUCE
            && theType != BRTransaction::TRN_CONSUMPTION && theType != BRTransaction::TRN_PRODUCTION)
            MCASSERTTEXT("false");
        const bool theRealized = theType == BRTransaction::TRN_CONSUMPTION || theType == BRTransaction::TRN_PRODUCTION;
        if (!theRealized || IsZeroQty(theTransactionE->GetQty())) {
            theTransactionE->InternalDelete(false);
            continue;
        }
        BRTransactionStruct& theRecord = theTransactionE->Record();
        MCStrNCopy(theRecord.SourceRefCode, theReference.c_str(), sizeof(theRecord.SourceRefCode) - 1);
        theRecord.MOID = SQLNullableLong(INV_ID);
        theRecord.MOStepID = SQLNullableLong(INV_ID);
        theTransactionE->SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
        theTransactionE->InternalPost(false, SKIP_VALIDATIONS);
    }
}

// The MO's code and the step number, or the code alone where both do not fit.
std::string BRMOStep::HistoryReference()
{
    std::string theReference = MO().Record().Code;
    const std::string theWithStep = theReference + "." + std::to_string(Record().StepNumber);
    if (theWithStep.size() < sizeof(BRTransactionStruct::SourceRefCode))
        theReference = theWithStep;
    return theReference;
}

// The group, which may have lost its last member, decides whether it stays.
void BRMOStep::LeaveGroup()
{
    if (Record().MOStepGroupID.IsNull())
        return;
    const MCEnvelope<BRMOStepGroup> theGroupE = BRMOStepGroup::GetByID(Record().MOStepGroupID, GetDBConnect());
    if (theGroupE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    Record().MOStepGroupID = INV_ID;
    theGroupE->CheckIfShouldBeRemoved();
}

// The scheduled teams and constraints pass their own refusal of a client's
// delete: they belong to the engine, which rewrites them.
void BRMOStep::RemoveSchWorkTeams()
{
    MCTRACE("BRMOStep::RemoveSchWorkTeams");
    DeleteChildren<BRSchWorkTeam>(*this, "M_SCHWORKTEAM.MOSTEPID", BRCascade::INTERNAL);
}

void BRMOStep::RemoveSchConstraints()
{
    MCTRACE("BRMOStep::RemoveSchConstraints");
    DBCondition theCondition = DBCondition("M_SCHCONSTRAINT.MOSTEPID").EqualID(GetID());
    theCondition.Or(DBCondition("M_SCHCONSTRAINT.CONSOFMOSTEPID").EqualID(GetID()));
    DeleteChildren<BRSchConstraint>(GetDBConnect(), theCondition, BRCascade::INTERNAL);
}

void BRMOStep::RemoveLvlWorkTeams()
{
    MCTRACE("BRMOStep::RemoveLvlWorkTeams");
    DeleteChildren<LvlWorkTeam>(*this, "M_LVLWORKTEAM.MOSTEPID", BRCascade::EXTERNAL);
}

void BRMOStep::RemoveLvlConstraints()
{
    MCTRACE("BRMOStep::RemoveLvlConstraints");
    DeleteChildren<LvlConstraint>(*this, "M_LVLCONSTRAINT.MOSTEPID", BRCascade::EXTERNAL);
    DeleteChildren<LvlConstraint>(*this, "M_LVLCONSTRAINT.CONSOFMOSTEPID", BRCascade::EXTERNAL);
}

// A move whose own delete refuses stays; the others still go.
void BRMOStep::RemoveUserMOStepMoves()
{
    MCTRACE("BRMOStep::RemoveUserMOStepMoves");
    DeleteChildren<BRUserMOStepMove>(*this, "M_USERMOSTEPMOVE.MOSTEPID", BRCascade::EXTERNAL);
}
