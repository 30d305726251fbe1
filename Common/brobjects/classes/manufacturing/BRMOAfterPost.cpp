// What follows the write of an MO: a new MO gets its code and its structure;
// an existing MO carries its route requests, process, code and priority to
// its alternative groups, steps, linked MOs and the MOs that supply it.
#include "BRMO.h"

#include "BRAltMOStepGroup.h"
#include "BRAltMOStepRoute.h"
#include "BRBOMItem.h"
#include "BRFirmAllocation.h"
#include "BRIndvisOprBlk.h"
#include "BRIterator.h"
#include "BRJoinIterator.h"
#include "BRMOStep.h"
#include "BROperationBlock.h"
#include "BROprBlkSuccPred.h"
#include "BRProcess.h"
#include "BRSharedRules.h"
#include "BRTransaction.h"
#include "MCOREdebug.h"
#include "TransactionQty.h"

#include <cstring>
#include <string>

namespace {
constexpr std::int32_t MO_PRIORITY_NONE = 0;
constexpr std::int32_t MO_PRIORITY_URGENT = 1;

// The MOs behind the transactions at the far end of firm allocations that
// start at the MO's transactions of one type: prmNearColumn holds the MO's
// transaction in the allocation, prmFarColumn the other one.
std::vector<MCEnvelope<BRBaseObj>> PeggedMOs(const SQLNullableLong& prmMOID, std::int32_t prmType,
                                             const char* prmNearColumnP, const char* prmFarFieldP,
                                             const DBCondition& prmMOCondition, DatabaseConnection* prmSessionP)
{
    BRJoinIterator theOwn{BRObjectType(BRTransaction::OBJECT_NAME)};
    theOwn = DBCondition("M_TRANSACTION.MOID")
                 .EqualID(prmMOID)
                 .And(DBCondition("M_TRANSACTION.TRANSACTIONTYPE").EqualLong(prmType));
    BRJoinIterator theAllocations{BRObjectType(BRFirmAllocation::OBJECT_NAME)};
    theAllocations.SetJoinField(&theOwn, "TransactionID", prmNearColumnP);
    BRJoinIterator theOther{BRObjectType(BRTransaction::OBJECT_NAME)};
    theOther.SetJoinField(&theAllocations, prmFarFieldP, "M_TRANSACTION.TRANSACTIONID");
    BRJoinIterator theMOs{BRObjectType(BRMO::OBJECT_NAME)};
    theMOs = prmMOCondition;
    theMOs.SetJoinField(&theOther, "MOID", "M_MO.MOID");
    std::vector<MCEnvelope<BRBaseObj>> theFound;
    theMOs.GetResultSet(theFound, prmSessionP);
    return theFound;
}

DBCondition MOPriorityIs(std::int32_t prmPriority)
{
    DBCondition theCondition("M_MO.PRIORITY");
    theCondition.EqualLong(prmPriority);
    return theCondition;
}
} // namespace

void BRMO::AfterPost()
{
    MCTRACE("BRMO::AfterPost");
    const BRMOStruct* theSavedP = Saved();
    if (theSavedP == nullptr) {
        TakeGeneratedCode();
        GenerateMOStep(true);
    } else {
        const BRMOStruct theSaved = *theSavedP;
        WriteAltGroups();
        if (theSaved.ProcessID == Record().ProcessID)
            PassRouteRequests();
        else if (!itsProcessSwitched)
            PassProcessChange(theSaved);
        if (std::strcmp(theSaved.Code, Record().Code) != 0)
            PassCodeChange(theSaved);
        if (theSaved.Priority != Record().Priority)
            PassPriorityChange();
        if (IsPropagationDue(theSaved))
            PropagateChanges();
    }
    DeleteEmptiedNote();
}

// A quantity that the MO's transactions counted is no edit of the MO.
bool BRMO::IsPropagationDue(const BRMOStruct& prmSaved) const
{
    const BRMOStruct& theRecord = Record();
    const std::int32_t theStatus = theRecord.MOStatus;
    return (itsQtyUpdateOrigin == 0 && IsChangedQty(theRecord.ToProcessQty, prmSaved.ToProcessQty))
           || theStatus != prmSaved.MOStatus || theRecord.PlannedStartDate != prmSaved.PlannedStartDate
           || theRecord.PlannedEndDate != prmSaved.PlannedEndDate
           || (theRecord.StatusDate != prmSaved.StatusDate
               && (theStatus == MO_RELEASED || theStatus == MO_INTERRUPTED));
}

// The placeholder code of the first post becomes a code made from the ID,
// written with the MO.
void BRMO::TakeGeneratedCode()
{
    if (!IsAutoCodeTmp(Record().Code))
        return;
    TakeCodeFromID();
    SetObjectModificationState(MODIFIED, false);
    LinkInCacheMgr(false, true);
}

// A group whose route is fixed is written by whoever fixed it.
void BRMO::WriteAltGroups()
{
    for (const MCEnvelope<BRAPIObj>& theElementE : itsAltMOStepGroupList.Elements()) {
        auto& theGroup = static_cast<BRAltMOStepGroup&>(*theElementE.GetPtr());
        if (theGroup.GetAltMOSType() != BRAltMOStepGroup::ROUTE_FIXED)
            theGroup.PostUpdate(DBCondition("M_ALTMOSTEPGROUP.ALTMOSTEPGROUPID").EqualID(theGroup.GetID()));
    }
}

// The validation let only requests of this MO's active routes through.
void BRMO::PassRouteRequests()
{
    for (const MCEnvelope<BRAPIObj>& theElementE : itsAltMOStepRouteList.Elements()) {
        const auto& theRoute = static_cast<const BRAltMOStepRoute&>(*theElementE.GetPtr());
        const SQLNullableLong& theOldRouteID = theRoute.GetOldAltMOStepRouteID();
        if (theOldRouteID.IsNull())
            continue;
        const MCEnvelope<BRAltMOStepRoute> theOldE = BRAltMOStepRoute::GetByID(theOldRouteID, GetDBConnect());
        const MCEnvelope<BRAltMOStepGroup> theGroupE =
            theOldE.IsNull() ? MCEnvelope<BRAltMOStepGroup>()
                             : BRAltMOStepGroup::GetByID(theOldE->GetAltMOStepGroupID(), GetDBConnect());
        if (theGroupE.IsNull())
            MCASSERTTEXT("Default assertion failed");
        if (theGroupE->GetAltMOSType() == BRAltMOStepGroup::ROUTE_FIXED)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ROUTE_FIXED);
        if (theOldRouteID == theRoute.GetID())
            MCASSERTTEXT("(*routeIter)->oldAltMOStepRouteID != (*routeIter)->GetID()");
        SwitchRoute(theOldRouteID, theRoute.GetID());
    }
}

// Route requests were made for the old process. A new item makes the MO
// anew: what was made for the old one goes as in the MO's delete. A new
// process alone keeps the steps that find their block in it.
void BRMO::PassProcessChange(const BRMOStruct& prmSaved)
{
    itsAltMOStepRouteList.ResetChanges(true);
    if (!(prmSaved.ItemID == Record().ItemID)) {
        BeforeDelete();
        GenerateMOStep(false);
        return;
    }
    const MCEnvelope<BRProcess> theOldE = BRProcess::GetByID(prmSaved.ProcessID, GetDBConnect());
    if (theOldE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    BRProcess& theNew = Process();
    BlockList theOldBlocks;
    theOldE->GetAllOperationBlocks(theOldBlocks);
    BlockList theNewBlocks;
    theNew.GetAllOperationBlocks(theNewBlocks);
    BOMLineList theLines;
    theNew.GetAllBomItems(theLines, theNewBlocks, GetGenerationDate());
    BlockList theRouting;
    LinkList theOldLinks;
    GroupList theGroups;
    ReadRouting(*theOldE.GetPtr(), theRouting, theOldLinks, theGroups);
    LinkList theNewLinks;
    ReadRouting(theNew, theRouting, theNewLinks, theGroups);
    ChangeProcess(Record().ProcessID, theOldBlocks, theOldLinks, theNewBlocks, theNewLinks, theGroups, theLines);
}

// The codes of linked MOs begin with their MO's code, and every step repeats it.
void BRMO::PassCodeChange(const BRMOStruct& prmSaved)
{
    const std::size_t theOldLength = std::strlen(prmSaved.Code);
    const std::size_t theWidth = sizeof(Record().Code) - 1;
    for (const MCEnvelope<BRMO>& theLinkedE : LinkedMOs()) {
        char* theCodeP = theLinkedE->Record().Code;
        if (std::strncmp(theCodeP, prmSaved.Code, theOldLength) != 0)
            continue;
        const std::string theNewCode = std::string(Record().Code) + (theCodeP + theOldLength);
        if (theNewCode.size() > theWidth) {
            LogWarning(MSG_LINKED_CODE_TOO_LONG, theCodeP);
            continue;
        }
        std::snprintf(theCodeP, theWidth + 1, "%s", theNewCode.c_str());
        theLinkedE->InternalPost(false, 0);
    }
    const MCEnvelope<BRMO> theSelfE(this);
    BRIterator<BRMOStep> theSteps(GetDBConnect());
    theSteps.itsCondition = DBCondition("M_MOSTEP.MOID").EqualID(GetID());
    while (theSteps.Next()) {
        const MCEnvelope<BRMOStep> theStepE = *theSteps;
        std::snprintf(theStepE->Record().MOCode, sizeof(theStepE->Record().MOCode), "%s", Record().Code);
        theStepE->SetMO(theSelfE);
        theStepE->InternalPost(false, SKIP_VALIDATIONS);
    }
}

std::vector<MCEnvelope<BRMO>> BRMO::LinkedMOs()
{
    BRJoinIterator theSteps{BRObjectType(BRMOStep::OBJECT_NAME)};
    theSteps = DBCondition("M_MOSTEP.MOID").EqualID(GetID());
    BRJoinIterator theMOs{BRObjectType(OBJECT_NAME)};
    theMOs.SetJoinField(&theSteps, "MOStepID", "M_MO.LINKEDTOMOSTEPID");
    std::vector<MCEnvelope<BRBaseObj>> theFound;
    theMOs.GetResultSet(theFound, GetDBConnect());
    std::vector<MCEnvelope<BRMO>> theLinked;
    for (const MCEnvelope<BRBaseObj>& theFoundE : theFound) {
        MCEnvelope<BRMO> theMOE = GetByID(theFoundE->GetID(), GetDBConnect());
        if (theMOE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        theLinked.push_back(theMOE);
    }
    return theLinked;
}

// A raised priority reaches down the supply chain through each supplier's
// own post. A dropped priority leaves a supplier urgent while its production
// is firmly pegged to another urgent MO.
void BRMO::PassPriorityChange()
{
    const std::int32_t thePriority = Record().Priority;
    const std::int32_t theLooked = thePriority == MO_PRIORITY_NONE ? MO_PRIORITY_URGENT : MO_PRIORITY_NONE;
    for (const MCEnvelope<BRMO>& theSupplierE : SupplyingMOs(theLooked)) {
        if (thePriority == MO_PRIORITY_NONE && theSupplierE->IsPeggedToPriorityMO(GetID()))
            continue;
        theSupplierE->Record().Priority = thePriority;
        theSupplierE->InternalPost(false, 0);
    }
}

std::vector<MCEnvelope<BRMO>> BRMO::SupplyingMOs(std::int32_t prmPriority)
{
    std::vector<MCEnvelope<BRMO>> theSuppliers;
    for (const MCEnvelope<BRBaseObj>& theFoundE :
         PeggedMOs(GetID(), BRTransaction::TRN_TO_CONSUME, "M_FIRMALLOCATION.CONSUMPTIONID", "ProductionID",
                   MOPriorityIs(prmPriority), GetDBConnect())) {
        MCEnvelope<BRMO> theMOE = GetByID(theFoundE->GetID(), GetDBConnect());
        if (theMOE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        theSuppliers.push_back(theMOE);
    }
    return theSuppliers;
}

// The MO whose priority dropped may still read as urgent until its row is
// written, and the supplier is no other MO to itself.
bool BRMO::IsPeggedToPriorityMO(const SQLNullableLong& prmExceptID)
{
    DBCondition theOthers = MOPriorityIs(MO_PRIORITY_URGENT);
    theOthers.And(DBCondition("M_MO.MOID").NotEqualID(prmExceptID));
    theOthers.And(DBCondition("M_MO.MOID").NotEqualID(GetID()));
    return !PeggedMOs(GetID(), BRTransaction::TRN_TO_PRODUCE, "M_FIRMALLOCATION.PRODUCTIONID", "ConsumptionID",
                      theOthers, GetDBConnect())
                .empty();
}
