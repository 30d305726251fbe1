/*
 * Maps an operation row to its table columns and governs how its values are written, copied and
 * checked. Field writes pass through SetBRFieldValue, which can raise a change flag that stays up
 * until ClearEvalMO. Full clones and detached copies share CopyStoredInto, which leaves that flag
 * out. Validate applies the row's own rules before those of the base class, while IsOfferedBy
 * needs no row object and queries the table directly.
 */
#include "BROprBlkOpr.h"

#include "BRObjectTypeRegistrar.h"
#include "EffectivityPeriod.h"
#include "FieldValueChange.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "SQLBindingBuilders.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"

namespace {
const auto theBROprBlkOprRegistrar = BRObjectTypeRegistrar::Of<BROprBlkOpr>();
} // namespace

const BRColumns<BROprBlkOpr> BROprBlkOpr::COLUMNS = {
    {"OperationID", &BROprBlkOpr::itsOperationID, MANDATORY | References("Operation")},
    {"OperationBlockID", &BROprBlkOpr::itsOperationBlockID,
     MANDATORY | References("OperationBlock", CASCADE_EXTERNAL.At(3))},
    {"EffecStartDate", &BROprBlkOpr::itsEffecStartDate, FieldNote("<= EffecEndDate")},
    {"EffecEndDate", &BROprBlkOpr::itsEffecEndDate, FieldNote(">= EffecStartDate")},
    {"RejectMultiplier", &BROprBlkOpr::itsRejectMultiplier,
     QTY | Default(1.0) | FieldNote("> 0 if UseOprRejects=false")},
    {"RejectConstant", &BROprBlkOpr::itsRejectConstant,
     QTY | FieldNote("> 0 if UseOprRejects=false")},
    {"UseOprRejects", &BROprBlkOpr::itsUseOprRejects, BOOL | VALUE_LIST},
    {"Priority", &BROprBlkOpr::itsPriority},
};

bool BROprBlkOpr::SetBRFieldValue(BRFieldEntry& prmEntry, const void* prmValueP)
{
    // The entry's buffer address tells which member is being written, so no field name is
    // compared. Priority is the one column whose change leaves the flag alone.
    const void* theMemberP = prmEntry.GetLocalValueBufP();
    const bool theReachesMOs = theMemberP != &itsPriority;
    // The comparison has to come before the base call, while the member still holds the old value.
    // Writing an equal value raises nothing, and a flag that is already up is never lowered here.
    if (itsEvalMO == 0 && theReachesMOs && FieldValueChange::Differs(prmEntry, prmValueP))
        itsEvalMO = 1;
    return BRKeylessObject::SetBRFieldValue(prmEntry, prmValueP);
}

void BROprBlkOpr::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll,
                               const MCEnvelope<BRAPIObj>& prmExistingE, bool prmNoVectors)
{
    MCTRACE("BROprBlkOpr::GenericClone()");
    if (!prmCopyAll) {
        BRKeylessObject::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
        return;
    }
    // The cast below is unchecked, so a target of another object type must be stopped here.
    if (!prmExistingE.IsNull() && prmExistingE->GetObjectName() != GetObjectName())
        MCASSERTTEXT("prmUseExistingE->GetObjectName() == GetObjectName()");
    const MCEnvelope<BRAPIObj> theCloneE = prmExistingE.IsNull() ? Create(GetDBConnect()) : prmExistingE;
    if (theCloneE.IsNull())
        MCASSERTTEXT("!clonedOBE.IsNull()");
    CopyStoredInto(static_cast<BROprBlkOpr&>(*theCloneE.GetPtr()));
    prmOutE = theCloneE;
}

// Covers the eight members listed in COLUMNS. A column added there needs a line here too, or
// copies keep the target's old value for it.
void BROprBlkOpr::CopyStoredInto(BROprBlkOpr& prmTarget) const
{
    prmTarget.itsOperationID = itsOperationID;
    prmTarget.itsOperationBlockID = itsOperationBlockID;
    prmTarget.itsEffecStartDate = itsEffecStartDate;
    prmTarget.itsEffecEndDate = itsEffecEndDate;
    prmTarget.itsRejectMultiplier = itsRejectMultiplier;
    prmTarget.itsRejectConstant = itsRejectConstant;
    prmTarget.itsUseOprRejects = itsUseOprRejects;
    prmTarget.itsPriority = itsPriority;
}

MCEnvelope<BROprBlkOpr> BROprBlkOpr::Detached()
{
    const MCEnvelope<BROprBlkOpr> theCopyE(Create(GetDBConnect()));
    CopyStoredInto(*theCopyE.GetPtr());
    // Replaces the raw values just copied; this row keeps its own unsnapped ones.
    theCopyE->itsRejectMultiplier = MCDouble(itsRejectMultiplier);
    theCopyE->itsRejectConstant = MCDouble(itsRejectConstant);
    return theCopyE;
}

bool BROprBlkOpr::Validate()
{
    MCTRACE("BROprBlkOpr::Validate");
    try {
        if (itsOperationID.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_OPERATION);
        // Reject values are checked only when the row uses its own. A multiplier of 0 is refused
        // because it lies below the tolerance, while a constant of 0 passes, as does one that is
        // negative by no more than the tolerance.
        if (itsUseOprRejects == 0) {
            if (itsRejectMultiplier < MCDouble::GetTolerance())
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_REJECT_MULTIPLIER_NOT_POSITIVE);
            if (itsRejectConstant < -MCDouble::GetTolerance())
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_REJECT_CONSTANT_NEGATIVE);
        }
        if (EffectivityPeriod::IsInverted(itsEffecStartDate, itsEffecEndDate))
            ThrowErr(BRErrObj::RULE_VIOLATION, EffectivityPeriod::MSG_START_NOT_BEFORE_END);
    } catch (const BRErrObj& theError) {
        *GetErrObj() = theError;
        return false;
    }
    // Reached only when none of the rules above refused the row.
    return BRKeylessObject::Validate();
}

bool BROprBlkOpr::IsOfferedBy(const SQLNullableLong& prmBlockID, const SQLNullableLong& prmOperationID,
                              DatabaseConnection* prmSessionP)
{
    // The statement is given addresses of non-const values, so the parameters are copied into
    // locals that stay alive until the last fetch.
    SQLNullableLong theBlockID = prmBlockID;
    SQLNullableLong theOperationID = prmOperationID;
    SQLNullableLong theFoundID{INV_ID};
    SQLSelectStatement theSelect(prmSessionP);
    theSelect.BindNullableLong("M_OPRBLKOPR.OPERATIONID", &theFoundID);
    theSelect.AddTable(TABLE_NAME);
    SQLWhereText& theWhere = theSelect.GetWhereText();
    SQLAppendText(theWhere, "M_OPRBLKOPR.OPERATIONBLOCKID = ");
    SQLAppendBoundNullableLong(theWhere, &theBlockID);
    SQLAppendText(theWhere, " AND M_OPRBLKOPR.OPERATIONID = ");
    SQLAppendBoundNullableLong(theWhere, &theOperationID);
    theSelect.Execute();
    bool theFound = false;
    while (theSelect.Fetch())
        theFound = true;
    return theFound;
}

// Hands over only the link to the block; the link to the operation is not included.
std::function<void()> BROprBlkOpr::OwnerLinksRestorer()
{
    return RestorerOf(itsOperationBlockID);
}
