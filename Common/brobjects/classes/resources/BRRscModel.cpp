/*
 * Reads, checks, writes, copies and deletes a resource model together with its ordered resource
 * list. The list is held as links: OnReadVector builds them from the sequence rows, validation
 * checks them against the model's type, and AfterPost replaces the stored rows with them.
 * AfterPost also compares the record with its last stored values and passes changed weights,
 * buffer and tool constraint on to the resources that name the model. Two different relations are
 * in play: the sequence rows behind ResourceList, and the model ID a resource carries itself.
 * BeforeDelete has to settle both, and the members naming the model, before the model's row goes.
 */
#include "BRRscModel.h"

#include "BRCascadeDelete.h"
#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRObjectMgrConstants.h"
#include "BRResource.h"
#include "BRRscModelList.h"
#include "BRToolReq.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "RscSequence.h"

#include <algorithm>
#include <vector>

namespace {
// The registration happens while this constant is initialized; its value is not read again here.
const auto theBRRscModelRegistrar = BRObjectTypeRegistrar::Of<BRRscModel>();

DBCondition MembersOf(const SQLNullableLong& prmModelID)
{
    return DBCondition("M_RSCMODELLIST.RSCMODELID").EqualID(prmModelID);
}

DBCondition SequenceOf(const SQLNullableLong& prmModelID)
{
    return DBCondition("M_RSCSEQUENCE.RSCMODELID").EqualID(prmModelID);
}

DBCondition ResourcesOf(const SQLNullableLong& prmModelID)
{
    return DBCondition("M_RESOURCE.RSCMODELID").EqualID(prmModelID);
}
} // namespace

// RscModelType defaults to -1, which InternalPostValidation refuses, so a type has to be chosen
// before a model passes validation.
const BRColumns<BRRscModel> BRRscModel::COLUMNS = {
    {"RscModelID", &BRRscModelStruct::RscModelID, IDENTITY},
    {"Code", &BRRscModelStruct::Code, MANDATORY},
    {"Description", &BRRscModelStruct::Description},
    {"RscModelType", &BRRscModelStruct::RscModelType, VALUE_LIST | Default(-1)},
    {"CreationDate", &BRRscModelStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRRscModelStruct::ModificationDate},
    {"LossWeight", &BRRscModelStruct::LossWeight, QTY | Default(1.0) | FieldNote(">= 0.0")},
    {"GradationWeight", &BRRscModelStruct::GradationWeight,
     QTY | Default(1.0) | FieldNote(">= 0.0")},
    {"SetupWeight", &BRRscModelStruct::SetupWeight, QTY | Default(1.0) | FieldNote(">= 0.0")},
    {"DynamicBuffer", &BRRscModelStruct::DynamicBuffer, FieldNote(">= 0")},
    {"ToolSchConstraint", &BRRscModelStruct::ToolSchConstraint, Default(1)},
    {"Note", &BRRscModel::Note, "NOTEID"},
    {"ResourceList", &BRRscModel::itsResourceList, NO_COLUMN},
};

BRRscModel::BRRscModel()
{
    MCTRACE("BRRscModel::BRRscModel");
    InitAttributes();
}

// The record's struct starts the three weights at 0.0, so the 1.0 that the column table also gives
// as default is set here, after the base call. The list is marked as not loaded, so that its
// emptiness is not taken for a model without resources.
void BRRscModel::InitAttributes()
{
    MCTRACE("BRRscModel::InitAttributes");
    BRKeyedRecord::InitAttributes();
    BRRscModelStruct& theRecord = Record();
    theRecord.LossWeight = MCDouble(1.0);
    theRecord.GradationWeight = MCDouble(1.0);
    theRecord.SetupWeight = MCDouble(1.0);
    ResetNote();
    itsResourceList.ResetChanges(true);
    itsResourceList.SetLoaded(false);
}

// Reading the list in sequence order, so that a read list posted again keeps
// the model's order.
void BRRscModel::OnReadVector(const char* prmVectorNameP)
{
    // A model without an ID has no sequence rows to look for, so its list stays empty.
    MCTRACE("BRRscModel::OnReadVector");
    if (GetID().IsNull() || prmVectorNameP == nullptr || MCStrICmp(prmVectorNameP, "ResourceList") != 0)
        return;
    std::vector<MCEnvelope<RscSequence>> theRows;
    BRIterator<RscSequence> theIterator(GetDBConnect());
    theIterator.itsCondition = SequenceOf(GetID());
    while (theIterator.Next())
        theRows.push_back(*theIterator);
    // The rows are gathered and then sorted, since the iterator is given no order. Rows numbered
    // 3, 1, 2 come out as 1, 2, 3, and rows sharing a number keep the order in which they were
    // read.
    std::ranges::stable_sort(theRows, {}, [](const MCEnvelope<RscSequence>& prmRowE) {
        return prmRowE->GetSequenceNumber();
    });
    for (const MCEnvelope<RscSequence>& theRowE : theRows) {
        const MCEnvelope<ResourceLink> theLinkE(ResourceLink::Create(GetDBConnect()));
        theLinkE->SetResourceID(theRowE->GetResourceID());
        itsResourceList.AppendLoadedElement(MCEnvelope<BRAPIObj>(theLinkE));
    }
}

// Rules.

void BRRscModel::InternalPostValidation()
{
    MCTRACE("BRRscModel::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRRscModelStruct& theRecord = Record();
    RefuseChangedID();
    if (MCDouble::IsLess(theRecord.LossWeight, 0.0))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_LOSS_WEIGHT);
    if (MCDouble::IsLess(theRecord.SetupWeight, 0.0))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_SETUP_WEIGHT);
    if (MCDouble::IsLess(theRecord.GradationWeight, 0.0))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_GRADATION_WEIGHT);
    if (theRecord.DynamicBuffer < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_DYNAMIC_BUFFER);
    // This test must come before the range test, which would also catch -1 but report it as out of
    // range instead of unset.
    if (theRecord.RscModelType == -1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TYPE_UNSET);
    if (theRecord.RscModelType < 0 || theRecord.RscModelType > TOOL)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TYPE_RANGE);
    ValidateOwnCode();
    // Comes after the type tests, because each listed resource is compared with RscModelType.
    ValidateResourceList();
}

// A list that was never read holds nothing to refuse; a resource listed twice
// is refused before its resource is looked for.
void BRRscModel::ValidateResourceList()
{
    const auto& theElements = itsResourceList.Elements();
    for (std::size_t theIndex = 0; theIndex < theElements.size(); ++theIndex) {
        const auto& theLink = static_cast<const ResourceLink&>(*theElements[theIndex].GetPtr());
        // Each link is compared only with those after it, which is enough to find any pair: in the
        // list 5, 7, 5 the first 5 meets the last one.
        for (std::size_t theLater = theIndex + 1; theLater < theElements.size(); ++theLater) {
            if (static_cast<const ResourceLink&>(*theElements[theLater].GetPtr()).GetResourceID()
                == theLink.GetResourceID())
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RESOURCE_TWICE);
        }
        const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(theLink.GetResourceID(), GetDBConnect());
        // Looking for the resource may have left another hint.
        SetErrorHint();
        if (theResourceE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RESOURCE_MISSING);
        // A model of type 2 takes only resources of type 2. Changing the type of a model whose
        // list is held is therefore refused while resources of the old type are in it.
        if (theResourceE->Record().RscType != Record().RscModelType)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OTHER_RESOURCE_TYPE);
    }
}

// Writing.

void BRRscModel::AfterPost()
{
    MCTRACE("BRRscModel::AfterPost");
    const BRErrorHintScope theHint(*this);
    // With no elements, no deletions and no clearing, the list was not touched or never read, and
    // the stored rows must stay. Without this test, posting a model just to change its description
    // would wipe its sequence. A list that is held is rewritten even when nothing in it changed.
    if (!itsResourceList.Elements().empty() || itsResourceList.HasDeletedElements() || itsResourceList.IsCleared())
        WriteResourceList();
    // The null test has to come first, because AreSharedValuesChanged dereferences Saved().
    if (Saved() != nullptr && AreSharedValuesChanged())
        PushSharedValues();
    DeleteEmptiedNote();
}

// Replaces the stored rows as a whole instead of matching old against new. The old rows go before
// the first new one is posted, since the condition would otherwise catch the new rows too. Links
// to 8, 3 and 5 are stored with the numbers 1, 2 and 3, so gaps left by removed resources close
// up.
void BRRscModel::WriteResourceList()
{
    if (!DeleteChildren<RscSequence>(GetDBConnect(), SequenceOf(GetID()), BRCascade::EXTERNAL))
        MCASSERTTEXT("theRows.DeleteAll()");
    std::int32_t theNumber = 0;
    for (const MCEnvelope<BRAPIObj>& theLinkE : itsResourceList.Elements()) {
        const MCEnvelope<RscSequence> theRowE(RscSequence::Create(GetDBConnect()));
        theRowE->SetRscModelID(GetID());
        theRowE->SetResourceID(static_cast<const ResourceLink&>(*theLinkE.GetPtr()).GetResourceID());
        theRowE->SetSequenceNumber(++theNumber);
        theRowE->Post();
    }
}

// Code, description, note and type are left out: a change to those alone writes no resource.
bool BRRscModel::AreSharedValuesChanged()
{
    const BRRscModelStruct& theSaved = *Saved();
    const BRRscModelStruct& theRecord = Record();
    return !MCDouble::IsEqual(theRecord.SetupWeight, theSaved.SetupWeight)
           || !MCDouble::IsEqual(theRecord.LossWeight, theSaved.LossWeight)
           || !MCDouble::IsEqual(theRecord.GradationWeight, theSaved.GradationWeight)
           || theRecord.DynamicBuffer != theSaved.DynamicBuffer
           || theRecord.ToolSchConstraint != theSaved.ToolSchConstraint;
}

// The resources of the model take its weights, buffer and tool constraint.
void BRRscModel::PushSharedValues()
{
    // The walk goes by the model ID on the resource itself, not by ResourceList. A resource that
    // is only listed keeps its own values, and one that names the model loses any values of its
    // own that differ.
    BRIterator<BRResource> theResources(GetDBConnect());
    theResources.itsCondition = ResourcesOf(GetID());
    while (theResources.Next()) {
        const MCEnvelope<BRResource> theResourceE = *theResources;
        BRResourceStruct& theResource = theResourceE->Record();
        theResource.SetupWeight = MCDouble(Record().SetupWeight);
        theResource.LossWeight = MCDouble(Record().LossWeight);
        theResource.GradationWeight = MCDouble(Record().GradationWeight);
        theResource.DynamicBuffer = Record().DynamicBuffer;
        theResource.ToolSchConstraint = Record().ToolSchConstraint;
        // Each resource is posted singly, without running its validations for this write.
        theResourceE->InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
    }
}

// Delete.

void BRRscModel::BeforeDelete()
{
    MCTRACE("BRRscModel::BeforeDelete");
    const BRErrorHintScope theHint(*this);
    // For the ZQV client the dependent members are deleted; for other clients a single member
    // naming the model stops the delete before anything has been changed.
    if (BRClientContext::IsZQVClient()) {
        // Resources are deleted only for a tool model. This has to happen while the sequence rows
        // still exist, as they are the only record of which resources to take.
        if (Record().RscModelType == TOOL)
            DeleteSequencedResources();
        DeleteMembers();
    } else if (FkIDExist("M_RSCMODELLIST", "M_RSCMODELLIST.RSCMODELID", GetID())) {
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NAMED_BY_MEMBER);
    }
    // Runs for every client, and after the deletes above, so that it only has to write the
    // resources still naming the model.
    ReleaseResources();
    if (!DeleteChildren<RscSequence>(GetDBConnect(), SequenceOf(GetID()), BRCascade::EXTERNAL))
        MCASSERTTEXT("theRows.DeleteAll()");
}

// A resource whose delete already runs (it may be what deletes this model) is
// left to that delete.
void BRRscModel::DeleteSequencedResources()
{
    BRIterator<RscSequence> theRows(GetDBConnect());
    theRows.itsCondition = SequenceOf(GetID());
    while (theRows.Next()) {
        const SQLNullableLong theResourceID = MCEnvelope<RscSequence>(*theRows)->GetResourceID();
        if (IsBeingDeleted(theResourceID, BRResource::TABLE_ID))
            continue;
        const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(theResourceID, GetDBConnect());
        // A sequence row may name a resource that can no longer be found; it is passed over, and
        // the row itself is removed at the end of BeforeDelete.
        if (!theResourceE.IsNull())
            theResourceE->InternalDelete(true);
    }
}

// The resources of the model name none, written before the model's row goes.
void BRRscModel::ReleaseResources()
{
    BRIterator<BRResource> theResources(GetDBConnect());
    theResources.itsCondition = ResourcesOf(GetID());
    while (theResources.Next()) {
        const MCEnvelope<BRResource> theResourceE = *theResources;
        theResourceE->Record().RscModelID = SQLNullableLong(INV_ID);
        // Has to be set before the post below, which is to reach the database ahead of the model's
        // own delete.
        theResourceE->SetSpecialBehavior(BRObjectMgr_UPDATE_BEFORE_DELETE);
        theResourceE->InternalPost(false, BRBaseObj::SKIP_VALIDATIONS);
    }
}

// A member of a qualified team has no tool requirement to delete: it goes
// alone.
void BRRscModel::DeleteMembers()
{
    // The requirements must go first, because their IDs are found through the member rows that the
    // next step removes. That step then takes the members that belong to no requirement.
    if (Record().RscModelType == TOOL)
        DeleteToolReqsOfMembers();
    DeleteChildren<BRRscModelList>(GetDBConnect(), MembersOf(GetID()), BRCascade::INTERNAL);
}

// The requirements are gathered first: each delete removes member rows that
// the walk would otherwise meet.
void BRRscModel::DeleteToolReqsOfMembers()
{
    std::vector<SQLNullableLong> theToolReqIDs;
    BRIterator<BRRscModelList> theMembers(GetDBConnect());
    theMembers.itsCondition = MembersOf(GetID());
    while (theMembers.Next()) {
        const SQLNullableLong theToolReqID = (*theMembers)->Record().ToolReqId;
        // Several members of one requirement may name the model, so each ID is kept once: members
        // with requirements 4, 4, null and 9 give 4 and 9.
        if (!theToolReqID.IsNull() && std::ranges::find(theToolReqIDs, theToolReqID) == theToolReqIDs.end())
            theToolReqIDs.push_back(theToolReqID);
    }
    for (const SQLNullableLong& theToolReqID : theToolReqIDs) {
        const MCEnvelope<BRToolReq> theToolReqE = BRToolReq::GetByID(theToolReqID, GetDBConnect());
        // An earlier delete in this loop may have taken the requirement along, so a missing one is
        // no error.
        if (!theToolReqE.IsNull())
            theToolReqE->InternalDelete(false);
    }
}

// The count asked for below is not used. The call is there to have the list read, since Elements()
// gives only what is already held and the copy of an unread list would come out empty.
bool BRRscModel::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRRscModel::DatabaseDuplicate()");
    // The copy names the same resources, in the same order.
    itsResourceList.GetElementCount();
    return DuplicateByColumns(prmNewCodeP, prmNewID, &BRRscModelStruct::Code, [this](BRRscModel& prmCopy) {
        // Only the links are handed over, not the sequence rows. AfterPost of the copy writes rows
        // of its own from them, under the copy's ID and numbered from 1.
        for (const MCEnvelope<BRAPIObj>& theLinkE : itsResourceList.Elements())
            prmCopy.itsResourceList.AddElement(theLinkE);
    });
}

// Texts.

void BRRscModel::SetErrorHint()
{
    MCTRACE("BRRscModel::SetErrorHint()");
    // The code is passed as an argument and not as the format, so a percent sign in it does no
    // harm.
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}

// Gives the code alone, or code and description when there is one: code A1 with description Drill
// becomes "A1 | Drill".
void BRRscModel::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRRscModel::GetObjectInfoToLog");
    prmText = Record().Code;
    if (Record().Description[0] != '\0') {
        prmText += " | ";
        prmText += Record().Description;
    }
}
