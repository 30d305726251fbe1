/*
 * Keeps a group of MO steps consistent with its members and its links to other groups while it is
 * read, validated, saved and deleted. OnReadVector fills the two lists by name, and Members and
 * Links load them before handing them out. Around a save, BeforePost settles changes in membership
 * and order and posts modified links, while AfterPost, once the ID exists, writes it into the
 * members and posts them. Deleting takes the opposite path: the members are cleared of the group
 * and posted first.
 */
#include "BRMOStepGroup.h"

#include "BRAltMOStep.h"
#include "BRAltMOStepGroup.h"
#include "BRAltMOStepRoute.h"
#include "BRBaseMemIterator.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRObjectTypeRegistry.h"
#include "BROperation.h"
#include "BRResource.h"
#include "CodeGenerator.h"
#include "HeldObject.h"
#include "MCOREdebug.h"

#include <algorithm>
#include <cstdio>

namespace {
const auto theBRMOStepGroupRegistrar = BRObjectTypeRegistrar::Of<BRMOStepGroup>(BRMOStepGroup::MSG_OBJECT_TYPE);

// The object of T with that ID; 100087 when there is none.
template <class T>
MCEnvelope<T> Required(BRDBBaseObj& prmOwner, const SQLNullableLong& prmID)
{
    MCEnvelope<T> theObjectE;
    HeldObject(prmOwner, theObjectE, prmID);
    return theObjectE;
}
} // namespace

// Ties each field of the record to its column. The last two entries are lists of objects without a
// column of their own; their names are the ones OnReadVector is asked for.
const BRColumns<BRMOStepGroup> BRMOStepGroup::COLUMNS = {
    {"MOStepGroupID", &BRMOStepGroupStruct::MOStepGroupID, IDENTITY},
    {"Code", &BRMOStepGroupStruct::Code, FieldNote("CONSTRUCTED WITH MOStepGroupID")},
    {"Description", &BRMOStepGroupStruct::Description},
    {"ResourceID", &BRMOStepGroupStruct::ResourceID,
     References("Resource") | FieldNote("Must be a machine")},
    {"OperationID", &BRMOStepGroupStruct::OperationID,
     References("Operation") | FieldNote("Mandatory if group type = Fixed Batch")},
    {"MOStepGroupType", &BRMOStepGroupStruct::MOStepGroupType, VALUE_LIST},
    {"Indivisible", &BRMOStepGroupStruct::Indivisible},
    {"ExclusiveGroup", &BRMOStepGroupStruct::ExclusiveGroup},
    {"CreationDate", &BRMOStepGroupStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRMOStepGroupStruct::ModificationDate},
    {MOSTEP_LIST, &BRMOStepGroup::itsMOStepList, NO_COLUMN},
    {LINK_LIST, &BRMOStepGroup::itsMOStepGroupSPList, NO_COLUMN, ElementsOf(LINK_TYPE)},
};

BRMOStepGroup::BRMOStepGroup()
{
    MCTRACE("BRMOStepGroup::BRMOStepGroup");
    InitAttributes();
}

void BRMOStepGroup::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRMOStepGroup::OnReadVector");
    // A group without an ID has no rows pointing to it, so its lists stay as the caller filled
    // them.
    if (GetID().IsNull() || prmVectorNameP == nullptr)
        return;
    if (MCStrICmp(prmVectorNameP, MOSTEP_LIST) == 0) {
        StepList theMembers;
        BRIterator<BRMOStep> theSteps(GetDBConnect());
        theSteps.itsCondition = DBCondition("M_MOSTEP.MOSTEPGROUPID").EqualID(GetID());
        while (theSteps.Next())
            theMembers.push_back(*theSteps);
        // This copy holds the members as the database has them, taken before sorting, apart from
        // the list that callers may change.
        itsOldMOStepV = theMembers;
        // Stable, so members sharing a sequence number, such as several still at 0, keep the order
        // in which they were read.
        std::stable_sort(theMembers.begin(), theMembers.end(), [](const auto& prmLeftE, const auto& prmRightE) {
            return prmLeftE->Record().GroupSeqNumber < prmRightE->Record().GroupSeqNumber;
        });
        for (const MCEnvelope<BRMOStep>& theStepE : theMembers)
            itsMOStepList.AppendLoadedElement(MCEnvelope<BRAPIObj>(theStepE));
    } else if (MCStrICmp(prmVectorNameP, LINK_LIST) == 0) {
        BRBaseMemIterator theLinks(GetObjectTypeIDByName(LINK_TYPE), GetDBConnect());
        theLinks.itsCondition = DBCondition("M_MOSTEPGROUPSP.MOSTEPGROUPPREDID").EqualID(GetID());
        // The group may stand on either side of a link, so one list holds both its predecessors
        // and its successors.
        theLinks.itsCondition.Or(DBCondition("M_MOSTEPGROUPSP.MOSTEPGROUPSUCCID").EqualID(GetID()));
        while (theLinks.Next())
            itsMOStepGroupSPList.AppendLoadedElement(*theLinks);
    }
}

void BRMOStepGroup::ExternalPostValidation()
{
    MCTRACE("BRMOStepGroup::ExternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRMOStepGroupStruct& theRecord = Record();
    // The machine is optional, but a resource that is named must be one. The operation is checked
    // only for a fixed batch, where it is mandatory and must itself be of the fixed batch type.
    if (!theRecord.ResourceID.IsNull()
        && Required<BRResource>(*this, theRecord.ResourceID)->Record().RscType != MACHINE)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_A_MACHINE);
    if (theRecord.MOStepGroupType != TYPE_FIXED_BATCH)
        return;
    if (theRecord.OperationID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_OPERATION);
    if (Required<BROperation>(*this, theRecord.OperationID)->Record().OprType != OPR_TYPE_FIXED_BATCH)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FIXED_BATCH_OPERATION);
}

// A first save keeps whatever members it lists; they are checked from the
// next save on.
void BRMOStepGroup::InternalPostValidation()
{
    MCTRACE("BRMOStepGroup::InternalPostValidation");
    const bool theIsNew = Saved() == nullptr;
    const BRErrorHintScope theHint(*this);
    ValidateCode("M_MOSTEPGROUP.CODE", Record().Code, true, false);
    // Links and members are loaded before the routing map is built, and the map before the
    // sequence checks. A new group skips all this and has only its code and the absence of loops
    // checked.
    if (!theIsNew) {
        itsMOStepGroupSPList.Load(this);
        const StepList theMembers = Members();
        BuildRoutingMap();
        if (Record().MOStepGroupType == TYPE_SEQUENCE) {
            ValidateSequence();
            ValidateWithFirmAllocations();
        }
        ValidateMembers(theMembers);
        if (Record().MOStepGroupType == TYPE_BATCH || Record().MOStepGroupType == TYPE_FIXED_BATCH)
            ValidateBatchMOSteps();
        if (Record().MOStepGroupType == TYPE_BATCH)
            ValidateBatchOperations(theMembers);
        if (!Record().ResourceID.IsNull())
            ValidateMOStepGroupMachine(Record().ResourceID);
        ValidateGroupSequence();
    }
    ValidateNoLoop();
}

void BRMOStepGroup::ValidateMembers(const StepList& prmMembers)
{
    for (const MCEnvelope<BRMOStep>& theStepE : prmMembers) {
        const BRMOStepStruct& theStep = theStepE->Record();
        // A step that stands for an alternative cannot be a member here; the first one found ends
        // the save with its MO code and step number.
        if (!theStep.AltMOStepID.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ALTERNATIVE_MEMBER, theStep.MOCode, theStep.StepNumber);
    }
    WarnMembersOfOtherGroups(prmMembers);
}

// One warning however many members come from other groups.
void BRMOStepGroup::WarnMembersOfOtherGroups(const StepList& prmMembers)
{
    const bool theAny = std::any_of(prmMembers.begin(), prmMembers.end(), [this](const MCEnvelope<BRMOStep>& prmStepE) {
        const SQLNullableLong& theGroupID = prmStepE->Record().MOStepGroupID;
        // A step in no group, or already in this one, is no cause for a warning. Taking a step
        // from another group is allowed, only reported.
        return !theGroupID.IsNull() && !(theGroupID == GetID());
    });
    if (theAny)
        LogWarning(MSG_FROM_OTHER_GROUP, Record().Code);
}

void BRMOStepGroup::ValidateBatchOperations(const StepList& prmMembers)
{
    for (const MCEnvelope<BRMOStep>& theStepE : prmMembers) {
        const BRMOStepStruct& theStep = theStepE->Record();
        // Each member's own operation must be of the batch type. A fixed batch does not come here,
        // since its type is checked on the group's operation.
        if (Required<BROperation>(*this, theStep.OperationID)->Record().OprType != OPR_TYPE_BATCH)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_BATCH_OPERATION, theStep.MOCode, theStep.StepNumber);
    }
}

void BRMOStepGroup::BeforePost()
{
    MCTRACE("BRMOStepGroup::BeforePost");
    ProcessRemovedMOSteps();
    ProcessInsertedMOSteps();
    ProcessModifiedMOStepSequence();
    for (const MCEnvelope<BRAPIObj>& theLinkE : Links()) {
        auto& theLink = static_cast<BRBaseObj&>(*theLinkE.GetPtr());
        // Unchanged links are passed over, so saving the group writes only the links that were
        // edited.
        if (!theLink.IsModified())
            continue;
        theLink.InternalPost(false, 0);
    }
    if (!IsBlank(Record().Code))
        return;
    // The code is built from the ID, which a new group does not have yet. It gets a placeholder
    // here that AfterPost recognises and replaces; a saved group with a blank code takes the final
    // one at once.
    if (Saved() == nullptr)
        std::snprintf(Record().Code, sizeof(Record().Code), "%s", AUTO_CODE_TMP);
    else
        TakeCodeFromID();
}

void BRMOStepGroup::TakeCodeFromID()
{
    // The generated code is cut to the size of the record's field if it is longer.
    const MCString theCode = CodeGenerator::GenerateCode(*this, "M_MOSTEPGROUP.CODE", "", GetID());
    std::snprintf(Record().Code, sizeof(Record().Code), "%s", theCode.CStr());
}

// The group has its ID now: a new group's members take it before they are
// written, so that a first save keeps them.
void BRMOStepGroup::AfterPost()
{
    MCTRACE("BRMOStepGroup::AfterPost");
    if (IsAutoCodeTmp(Record().Code)) {
        TakeCodeFromID();
        // The row was written with the placeholder, so the group is marked modified again for the
        // real code to be stored.
        SetObjectModificationState(MODIFIED, false);
        LinkInCacheMgr(false, true);
    }
    for (const MCEnvelope<BRMOStep>& theStepE : Members()) {
        theStepE->Record().MOStepGroupID = GetID();
        theStepE->InternalPost(false, 0);
        // A validated later save refuses such a member in ValidateMembers, so this mainly serves a
        // group's first save.
        if (!theStepE->Record().AltMOStepID.IsNull())
            FixAlternativeRoute(*theStepE.GetPtr());
        // A member that a deleted group let go is written before the deletes,
        // so that its old group's row can go: its new group's row with it.
        if (theStepE->GetSpecialBehavior() == BRObjectMgr_UPDATE_BEFORE_DELETE)
            SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
    }
}

// The route that a member realises is the MO's choice in its group from now on.
void BRMOStepGroup::FixAlternativeRoute(const BRMOStep& prmStep)
{
    // Climbs from the alternative step to its route and from there to the group of alternatives; a
    // missing object on the way is an error. A group already fixed is left unwritten.
    const MCEnvelope<BRAltMOStep> theAltStepE = Required<BRAltMOStep>(*this, prmStep.Record().AltMOStepID);
    const MCEnvelope<BRAltMOStepRoute> theRouteE =
        Required<BRAltMOStepRoute>(*this, theAltStepE->Record().AltMOStepRouteID);
    const MCEnvelope<BRAltMOStepGroup> theGroupE =
        Required<BRAltMOStepGroup>(*this, theRouteE->GetAltMOStepGroupID());
    if (theGroupE->GetAltMOSType() == BRAltMOStepGroup::ROUTE_FIXED)
        return;
    theGroupE->SetAltMOSType(BRAltMOStepGroup::ROUTE_FIXED);
    theGroupE->PostUpdate(DBCondition("M_ALTMOSTEPGROUP.ALTMOSTEPGROUPID").EqualID(theGroupE->GetID()));
}

// The members leave the group, a post that may refuse, before its links go.
void BRMOStepGroup::BeforeDeleteSteps()
{
    MCTRACE("BRMOStepGroup::BeforeDeleteSteps");
    const BRErrorHintScope theHint(*this);
    for (const MCEnvelope<BRMOStep>& theStepE : Members()) {
        // The sequence number goes with the group, as it has no meaning outside it. The special
        // behaviour has the step's update written before the group's row is deleted, while the
        // step still refers to it in the database. AfterPost looks for the same mark when such a
        // step joins another group.
        theStepE->Record().MOStepGroupID = INV_ID;
        theStepE->Record().GroupSeqNumber = 0;
        theStepE->SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
        theStepE->InternalPost(false, 0);
    }
}

void BRMOStepGroup::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRMOStepGroup::GetObjectInfoToLog");
    if (Record().ResourceID.IsNull())
        return;
    const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(Record().ResourceID, GetDBConnect());
    // A resource that cannot be found leaves the text as it was instead of raising an error,
    // unlike the lookups through Required, since this only serves the log.
    if (!theResourceE.IsNull())
        prmText = theResourceE->Record().Code;
}

BRMOStepGroup::StepList BRMOStepGroup::Members()
{
    // Returns a separate vector, so callers can post members in a loop without depending on the
    // list staying unchanged.
    itsMOStepList.Load(this);
    StepList theMembers;
    for (const MCEnvelope<BRAPIObj>& theElementE : itsMOStepList.Elements())
        theMembers.emplace_back(theElementE);
    return theMembers;
}

std::vector<MCEnvelope<BRAPIObj>> BRMOStepGroup::Links()
{
    itsMOStepGroupSPList.Load(this);
    return itsMOStepGroupSPList.Elements();
}
