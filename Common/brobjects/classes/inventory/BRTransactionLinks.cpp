// The objects a transaction names, held once loaded, and the alternative step
// group that a transaction of an alternative step fixes.
#include "BRAltMOStep.h"
#include "BRAltMOStepGroup.h"
#include "BRAltMOStepRoute.h"
#include "BRCOLineItem.h"
#include "BRMO.h"
#include "BRMOStep.h"
#include "BRPOLineItem.h"
#include "BRTransaction.h"
#include "DBCondition.h"
#include "MCOREdebug.h"

// Here, where the objects that the transaction holds are whole types.
BRTransaction::BRTransaction()
{
    MCTRACE("BRTransaction::BRTransaction");
    InitAttributes();
}

BRTransaction::~BRTransaction() = default;

// Puts an MO the caller already holds into the cache that Linked reads, so MO() returns it without
// a load.
void BRTransaction::SetMO(const MCEnvelope<BRMO>& prmMOE)
{
    itsMOE = prmMOE;
}

void BRTransaction::SetMOStep(const MCEnvelope<BRMOStep>& prmMOStepE)
{
    itsMOStepE = prmMOStepE;
}

// Returns the held object if there is one, without comparing its ID with prmID, so a new ID alone
// does not bring a new object. Otherwise a null ID gives a freshly created object and a set ID is
// loaded; an ID that finds nothing is an error.
template <class T>
T& BRTransaction::Linked(MCEnvelope<T>& prmCacheE, const SQLNullableLong& prmID)
{
    if (prmCacheE.IsNull())
        prmCacheE = prmID.IsNull() ? MCEnvelope<T>(T::Create(GetDBConnect())) : T::GetByID(prmID, GetDBConnect());
    if (prmCacheE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    return *prmCacheE.GetPtr();
}

BRMO& BRTransaction::MO()
{
    return MOOf(Current().MOID);
}

// Shares itsMOE with MO(): the MO found here for a delivery's order line is also what MO() returns
// afterwards.
BRMO& BRTransaction::MOOf(const SQLNullableLong& prmMOID)
{
    return Linked(itsMOE, prmMOID);
}

BRMOStep& BRTransaction::MOStep()
{
    return Linked(itsMOStepE, Current().MOStepID);
}

BRCOLineItem& BRTransaction::COLineItem()
{
    return Linked(itsCOLineItemE, Current().COLineItemID);
}

BRPOLineItem& BRTransaction::POLineItem()
{
    return Linked(itsPOLineItemE, Current().POLineItemID);
}

namespace {
// The object of a generic table type by its ID; 100087 when there is none.
template <class T>
MCEnvelope<T> LoadRequired(BRTransaction& prmTransaction, const SQLNullableLong& prmID)
{
    MCEnvelope<T> theObjectE = T::GetByID(prmID, prmTransaction.GetDBConnect());
    if (theObjectE.IsNull())
        prmTransaction.ThrowErr(BRErrObj::RULE_VIOLATION, BRDBBaseObj::MSG_OBJECT_NOT_FOUND);
    return theObjectE;
}
} // namespace

// Walks from the MO step to its alternative step, on to the route and from there to the group,
// which holds the type. ConsumeForecast passes 2 for a consumption or a production.
void BRTransaction::UpdateAltMOSType(std::int32_t prmAltMOSType)
{
    MCTRACE("BRTransaction::UpdateAltMOSType");
    const SQLNullableLong theAltStepID = MOStep().Record().AltMOStepID;
    // A step without an alternative step has no group to fix.
    if (theAltStepID.IsNull())
        return;
    const MCEnvelope<BRAltMOStep> theAltStepE = LoadRequired<BRAltMOStep>(*this, theAltStepID);
    const MCEnvelope<BRAltMOStepRoute> theRouteE =
        LoadRequired<BRAltMOStepRoute>(*this, theAltStepE->Record().AltMOStepRouteID);
    const MCEnvelope<BRAltMOStepGroup> theGroupE =
        LoadRequired<BRAltMOStepGroup>(*this, theRouteE->GetAltMOStepGroupID());
    // A group that already has the type is not written again.
    if (theGroupE->GetAltMOSType() == prmAltMOSType)
        return;
    theGroupE->SetAltMOSType(prmAltMOSType);
    DBCondition theRow("M_ALTMOSTEPGROUP.ALTMOSTEPGROUPID");
    theRow.EqualID(theGroupE->GetID());
    // The group's own error is raised again through this transaction, so the caller sees one
    // source of errors.
    if (!theGroupE->PostUpdate(theRow))
        ThrowErr(*theGroupE->GetErrObj());
}
