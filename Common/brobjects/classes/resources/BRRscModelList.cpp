/*
 * Keeps one member of a qualified team or tool requirement, which names either a resource or a
 * resource model, along with its responses to the setup classes. The resource type behind the
 * named object decides which defaults a setup class gives. Reading builds a full list from those
 * defaults and lays the stored rows over it; writing does the reverse and normally stores only
 * what differs. A class without a row therefore means that its defaults apply, and reading,
 * comparing and writing must agree on them, which they do by sharing DefaultsOf. Validation makes
 * sure that exactly one object is named before the type is asked for.
 */
#include "BRRscModelList.h"

#include "BRCascadeDelete.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BRQualifiedTeam.h"
#include "BRResource.h"
#include "BRRscModel.h"
#include "BRSetupClass.h"
#include "BRSharedRules.h"
#include "MCOREdebug.h"

#include <cstring>
#include <utility>

namespace {
// The registration happens while this constant is initialized; its value is not read again here.
const auto theBRRscModelListRegistrar = BRObjectTypeRegistrar::Of<BRRscModelList>();

DBCondition SetupRspRowsOf(const SQLNullableLong& prmMemberID)
{
    return DBCondition("M_RSCMODELSETUPRSP.RSCMODELLISTID").EqualID(prmMemberID);
}

// The State and Used that a setup class gives a member of the resource type.
std::pair<std::int32_t, std::int32_t> DefaultsOf(int prmResourceType, const BRSetupClassStruct& prmClass)
{
    // Returns State first, then Used. An employee's State is fixed at 0, in line with
    // ValidateSetupRsps, which refuses any other. A type outside the three, such as the -1 from
    // GetResourceType, gets 0 and 0.
    switch (prmResourceType) {
    case BRRscModelList::MACHINE:
        return {prmClass.MchState, prmClass.MchUsed};
    case BRRscModelList::EMPLOYEE:
        return {0, prmClass.EmpUsed};
    case BRRscModelList::TOOL:
        return {prmClass.ToolState, prmClass.ToolUsed};
    default:
        return {0, 0};
    }
}
} // namespace

// RscModelID and ResourceID are both flagged mandatory although only one may be set; the field
// notes give the condition and InternalPostValidation enforces it.
const BRColumns<BRRscModelList> BRRscModelList::COLUMNS = {
    {"RscModelListID", &BRRscModelListStruct::RscModelListID, IDENTITY},
    {"RscModelID", &BRRscModelListStruct::RscModelID,
     MANDATORY | References("RscModel") | FieldNote("IF ResourceID IS NULL")},
    {"QualifiedTeamID", &BRRscModelListStruct::QualifiedTeamID,
     PARENT_REFERENCE | References("QualifiedTeam", CASCADE_INTERNAL.At(2))},
    {"ResourceID", &BRRscModelListStruct::ResourceID,
     MANDATORY | References("Resource", CASCADE_OR_REFUSE.At(2)) | FieldNote("IF RscModelID IS NULL")},
    {"ToolReqId", &BRRscModelListStruct::ToolReqId, PARENT_REFERENCE | References("ToolReq", CASCADE_INTERNAL.At(1))},
    {"RequiredQty", &BRRscModelListStruct::RequiredQty, FieldNote("MAY BE > 1 ONLY FOR A RscModel")},
    {"FollowingRsc", &BRRscModelListStruct::FollowingRsc, BOOL},
    {"WorkType", &BRRscModelListStruct::WorkType, VALUE_LIST},
    {"CreationDate", &BRRscModelListStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRRscModelListStruct::ModificationDate},
    {"SetupRspList", &BRRscModelList::itsSetupRspList, NO_COLUMN},
};

BRRscModelList::BRRscModelList()
{
    MCTRACE("BRRscModelList::BRRscModelList");
    InitAttributes();
}

void BRRscModelList::InitAttributes()
{
    MCTRACE("BRRscModelList::InitAttributes");
    BRKeyedRecord::InitAttributes();
    // An unloaded list is what makes the next request for the responses go through OnReadVector.
    itsSetupRspList.ResetChanges(true);
    itsSetupRspList.SetLoaded(false);
}

void BRRscModelList::GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll,
                                  const MCEnvelope<BRAPIObj>& prmExistingE, bool prmNoVectors)
{
    MCTRACE("BRRscModelList::GenericClone()");
    // The base is told to leave vectors out whatever the caller asked for, because the responses
    // are carried over separately below.
    BRKeyedRecord::GenericClone(prmOutE, prmCopyAll, prmExistingE, true);
    // A member naming neither or both has no responses to read.
    if (prmNoVectors || prmOutE.IsNull() || Record().RscModelID.IsNull() == Record().ResourceID.IsNull())
        return;
    CopySetupRspsInto(static_cast<BRRscModelList&>(*prmOutE.GetPtr()));
}

// The copy's own list supplies the elements, and only State and Used are carried across, matched
// by setup class. If class 3 stands at 0/1 in the copy and at 1/1 in this member, the copy ends at
// 1/1. A response whose class the copy does not list is dropped.
void BRRscModelList::CopySetupRspsInto(BRRscModelList& prmCopy)
{
    BRVectorMgr<RscModelSetupRsp>& theCopyRsps = prmCopy.SetupRsps();
    for (const MCEnvelope<BRAPIObj>& theElementE : SetupRsps().Elements()) {
        const auto& theResponse = static_cast<const RscModelSetupRsp&>(*theElementE.GetPtr());
        for (const MCEnvelope<BRAPIObj>& theCopyE : theCopyRsps.Elements()) {
            auto& theCopy = static_cast<RscModelSetupRsp&>(*theCopyE.GetPtr());
            if (theCopy.GetSetupClassID() == theResponse.GetSetupClassID()) {
                theCopy.SetState(theResponse.GetState());
                theCopy.SetUsed(theResponse.GetUsed());
            }
        }
    }
}

// Resource type.

int BRRscModelList::GetResourceType(const SQLNullableLong& prmModelID, const SQLNullableLong& prmResourceID)
{
    MCTRACE("BRRscModelList::GetResourceType");
    if (Record().RscModelID.IsNull() && Record().ResourceID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NAMES_NEITHER);
    if (!Record().RscModelID.IsNull() && !Record().ResourceID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NAMES_BOTH);
    if (prmModelID.IsNull()) {
        const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(prmResourceID, GetDBConnect());
        if (theResourceE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        // A resource's type is returned as stored, without the range check a model's type gets, so
        // callers that depend on the range test it themselves.
        return theResourceE->Record().RscType;
    }
    const MCEnvelope<BRRscModel> theModelE = BRRscModel::GetByID(prmModelID, GetDBConnect());
    if (theModelE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    const std::int32_t theType = theModelE->Record().RscModelType;
    // A model whose type was never set still has -1 and ends here.
    if (theType < MACHINE || theType > TOOL) {
        MCASSERTTEXT("RscModelType >= 0 && RscModelType <= 2");
        return -1;
    }
    return theType;
}

// Setup responses.

// One response per setup class at the class's defaults, overlaid with the
// member's stored rows.
void BRRscModelList::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRRscModelList::OnReadVector");
    // The framework names the list as its field map holds it.
    if (prmVectorNameP == nullptr || std::strcmp(prmVectorNameP, itsSetupRspList.GetFieldName().CStr()) != 0)
        return;
    const int theType = GetResourceType();
    if (theType < MACHINE || theType > TOOL) {
        MCASSERTTEXT("theRscType >= 0 && theRscType <= 2");
        return;
    }
    BRIterator<BRSetupClass> theClasses(GetDBConnect());
    // The walk has no condition, so every setup class gets an element, whether or not the member
    // has a row for it.
    while (theClasses.Next()) {
        const MCEnvelope<BRSetupClass> theClassE = *theClasses;
        const MCEnvelope<RscModelSetupRsp> theResponseE(RscModelSetupRsp::Create(GetDBConnect()));
        const auto [theState, theUsed] = DefaultsOf(theType, theClassE->Record());
        theResponseE->SetSetupClassID(theClassE->GetID());
        theResponseE->SetState(theState);
        theResponseE->SetUsed(theUsed);
        itsSetupRspList.AppendLoadedElement(MCEnvelope<BRAPIObj>(theResponseE));
    }
    // A member without an ID has no stored rows, so its responses stay at the defaults.
    if (GetID().IsNull())
        return;
    BRIterator<RscModelSetupRsp> theRows(GetDBConnect());
    theRows.itsCondition = SetupRspRowsOf(GetID());
    while (theRows.Next()) {
        const MCEnvelope<RscModelSetupRsp> theRowE = *theRows;
        bool theFound = false;
        // A class with defaults 0/1 and a stored row of 1/1 ends up at 1/1. The row only changes
        // the element made above and is not added itself, which keeps the list at one element per
        // class.
        for (const MCEnvelope<BRAPIObj>& theElementE : itsSetupRspList.Elements()) {
            auto& theResponse = static_cast<RscModelSetupRsp&>(*theElementE.GetPtr());
            if (theResponse.GetSetupClassID() == theRowE->GetSetupClassID()) {
                theResponse.SetState(theRowE->GetState());
                theResponse.SetUsed(theRowE->GetUsed());
                theFound = true;
                break;
            }
        }
        // Reached when a row names a class that the walk over the classes did not give; its values
        // do not enter the list.
        if (!theFound)
            MCASSERTTEXT("theSetupRspFound");
    }
}

// The defaults only mean something for the response's own class, so a response paired with another
// class counts as not default.
bool BRRscModelList::IsDefaultSetupRsp(int prmResourceType, const BRSetupClass& prmClass,
                                       const RscModelSetupRsp& prmResponse)
{
    if (!(prmResponse.GetSetupClassID() == prmClass.GetID()))
        return false;
    const auto [theState, theUsed] = DefaultsOf(prmResourceType, prmClass.Record());
    return prmResponse.GetState() == theState && prmResponse.GetUsed() == theUsed;
}

// Throws when the class is missing, so callers may dereference the result without a null test.
MCEnvelope<BRSetupClass> BRRscModelList::SetupClassOf(const RscModelSetupRsp& prmResponse)
{
    MCEnvelope<BRSetupClass> theClassE = BRSetupClass::GetByID(prmResponse.GetSetupClassID(), GetDBConnect());
    if (theClassE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
    return theClassE;
}

// An empty list counts as default. The type is asked for only when there is a response to compare,
// since GetResourceType throws for a member that names neither object or both.
bool BRRscModelList::HasDefaultSetupRsps()
{
    MCTRACE("BRRscModelList::HasDefaultSetupRsps");
    BRVectorMgr<RscModelSetupRsp>& theResponses = SetupRsps();
    const int theType = theResponses.GetElementCount() > 0 ? GetResourceType() : -1;
    for (int theIndex = 0; theIndex < theResponses.GetElementCount(); ++theIndex) {
        const MCEnvelope<RscModelSetupRsp> theResponseE = theResponses.GetAt(theIndex);
        if (!IsDefaultSetupRsp(theType, *SetupClassOf(*theResponseE.GetPtr()).GetPtr(), *theResponseE.GetPtr()))
            return false;
    }
    return true;
}

// Rules.

void BRRscModelList::InternalPostValidation()
{
    MCTRACE("BRRscModelList::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRRscModelListStruct& theRecord = Record();
    RefuseChangedID();
    ValidateOwner();
    // A resource is one particular thing and cannot be required twice; only a model, as a group,
    // can supply a quantity above 1.
    if (!theRecord.ResourceID.IsNull() && theRecord.RequiredQty > 1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RESOURCE_MORE_THAN_ONE);
    // Equal null tests mean that neither or both are named, and both cases are refused.
    if (theRecord.RscModelID.IsNull() == theRecord.ResourceID.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MODEL_OR_RESOURCE);
    // The two existence checks come before GetResourceType, which would report the same gap with
    // its general message for an object not found.
    if (!theRecord.ResourceID.IsNull() && !IDExist("M_RESOURCE", "M_RESOURCE.RESOURCEID", theRecord.ResourceID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RESOURCE_MISSING);
    if (!theRecord.RscModelID.IsNull() && !IDExist("M_RSCMODEL", "M_RSCMODEL.RSCMODELID", theRecord.RscModelID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MODEL_MISSING);
    const int theType = GetResourceType();
    // This only logs a warning; the post goes on.
    if (theType == EMPLOYEE && theRecord.WorkType == WORK_TYPE_2)
        WarnOfLoneEmployee();
    ValidateSetupRsps(theType);
    if (theRecord.WorkType < 0 || theRecord.WorkType > WORK_TYPE_2)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_WORK_TYPE_RANGE);
}

// A member with no owner, or with both, passes: each owner sets its own ID on
// the members it writes.
void BRRscModelList::ValidateOwner()
{
    const BRRscModelListStruct& theRecord = Record();
    if (!theRecord.QualifiedTeamID.IsNull()
        && !IDExist("M_QUALIFIEDTEAM", "M_QUALIFIEDTEAM.QUALIFIEDTEAMID", theRecord.QualifiedTeamID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OWNER_MISSING);
    if (!theRecord.ToolReqId.IsNull() && !IDExist("M_TOOLREQ", "M_TOOLREQ.TOOLREQID", theRecord.ToolReqId))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OWNER_MISSING);
}

// Looks through the stored members of the team for a machine or tool whose WorkType is 0 or
// WORK_TYPE_2, and the first one found ends the search silently. A team where the only machine has
// WorkType 1 gets the warning.
void BRRscModelList::WarnOfLoneEmployee()
{
    BRIterator<BRRscModelList> theMembers(GetDBConnect());
    theMembers.itsCondition = DBCondition("M_RSCMODELLIST.QUALIFIEDTEAMID").EqualID(Record().QualifiedTeamID);
    while (theMembers.Next()) {
        const BRRscModelListStruct& theOther = (*theMembers)->Record();
        const int theType = GetResourceType(theOther.RscModelID, theOther.ResourceID);
        if ((theType == MACHINE || theType == TOOL) && (theOther.WorkType == 0 || theOther.WorkType == WORK_TYPE_2))
            return;
    }
    LogWarning(MSG_LONE_EMPLOYEE);
}

// Only the responses held: a list never read checks nothing.
void BRRscModelList::ValidateSetupRsps(int prmResourceType)
{
    const auto& theElements = itsSetupRspList.Elements();
    for (std::size_t theIndex = 0; theIndex < theElements.size(); ++theIndex) {
        const auto& theResponse = static_cast<const RscModelSetupRsp&>(*theElements[theIndex].GetPtr());
        // Two responses of one class would undo each other in WriteSetupRsps, where the second
        // one's delete would remove the row just posted for the first.
        for (std::size_t theLater = theIndex + 1; theLater < theElements.size(); ++theLater) {
            if (static_cast<const RscModelSetupRsp&>(*theElements[theLater].GetPtr()).GetSetupClassID()
                == theResponse.GetSetupClassID())
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CLASS_TWICE);
        }
        // Tested ahead of the general State check, so that a State of 1 on an employee gets its
        // own message.
        if (prmResourceType == EMPLOYEE && theResponse.GetState() != 0)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_EMPLOYEE_STATE);
        if (!IsFlag(theResponse.GetState()))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATE_NOT_BOOLEAN);
        if (!IsFlag(theResponse.GetUsed()))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_USED_NOT_BOOLEAN);
        // Of the four combinations of State and Used, 0/0, 0/1 and 1/1 pass and 1/0 is refused.
        if (theResponse.GetState() == 1 && theResponse.GetUsed() == 0)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STATE_WITHOUT_USE);
    }
}

// Writing the setup responses.

void BRRscModelList::AfterPost()
{
    MCTRACE("BRRscModelList::AfterPost");
    const BRErrorHintScope theHint(*this);
    // A member stored for the first time has no earlier rows to remove. For the others the removal
    // must come before the writing: a class taken off the list and added again would otherwise
    // lose its new row.
    if (Saved() != nullptr)
        DeleteRemovedSetupRsps();
    WriteSetupRsps();
}

void BRRscModelList::DeleteRemovedSetupRsps()
{
    // After a clear, the single deletions need no handling, because every row of the member goes.
    // Responses added since the clear are written afterwards by WriteSetupRsps.
    if (itsSetupRspList.IsCleared()) {
        if (!DeleteChildren<RscModelSetupRsp>(GetDBConnect(), SetupRspRowsOf(GetID()), BRCascade::EXTERNAL))
            MCASSERTTEXT("theSetupRsps.DeleteAll()");
        return;
    }
    for (const MCEnvelope<BRAPIObj>& theElementE : itsSetupRspList.GetDeletedElements())
        DeleteSetupRspRows(static_cast<const RscModelSetupRsp&>(*theElementE.GetPtr()).GetSetupClassID());
}

// Both conditions are needed: the member's ID alone would take its rows for other classes, the
// class alone the rows of other members.
void BRRscModelList::DeleteSetupRspRows(const SQLNullableLong& prmSetupClassID)
{
    DBCondition theRows = SetupRspRowsOf(GetID());
    theRows.And(DBCondition("M_RSCMODELSETUPRSP.SETUPCLASSID").EqualID(prmSetupClassID));
    if (!DeleteChildren<RscModelSetupRsp>(GetDBConnect(), theRows, BRCascade::EXTERNAL))
        MCASSERTTEXT("theSetupRsps.DeleteAll()");
}

// Each held response's row is rewritten; one at its class's defaults is not
// stored, unless the member's qualified team stores every response.
void BRRscModelList::WriteSetupRsps()
{
    bool theStoreAll = false;
    if (!Record().QualifiedTeamID.IsNull()) {
        // The team is looked up even when no responses are held, so a team that cannot be found
        // fails the post in either case.
        const MCEnvelope<BRQualifiedTeam> theTeamE = BRQualifiedTeam::GetByID(Record().QualifiedTeamID, GetDBConnect());
        if (theTeamE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        theStoreAll = theTeamE->HasSetupRspMismatch();
    }
    const auto& theElements = itsSetupRspList.Elements();
    // As in HasDefaultSetupRsps, the type is left unasked when there is nothing to compare.
    const int theType = theElements.empty() ? -1 : GetResourceType();
    for (const MCEnvelope<BRAPIObj>& theElementE : theElements) {
        auto& theResponse = static_cast<RscModelSetupRsp&>(*theElementE.GetPtr());
        const MCEnvelope<BRSetupClass> theClassE = SetupClassOf(theResponse);
        // The old row goes before the default test, so that a response set back to its defaults
        // leaves no row behind. With defaults 0/1 and a stored 1/1, changing the response to 0/1
        // deletes the row and writes none, and the next read gives 0/1 from the class. Such a
        // member also follows later changes to the class's defaults.
        DeleteSetupRspRows(theResponse.GetSetupClassID());
        if (!theStoreAll && IsDefaultSetupRsp(theType, *theClassE.GetPtr(), theResponse))
            continue;
        // OnReadVector builds responses without a member ID, so it is filled in here, where the
        // member has been posted.
        theResponse.SetRscModelListID(GetID());
        theResponse.Post();
    }
}

// Texts.

MCString BRRscModelList::NamedCode()
{
    if (!Record().RscModelID.IsNull()) {
        const MCEnvelope<BRRscModel> theModelE = BRRscModel::GetByID(Record().RscModelID, GetDBConnect());
        return theModelE.IsNull() ? MCString() : MCString(theModelE->Record().Code);
    }
    const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(Record().ResourceID, GetDBConnect());
    return theResourceE.IsNull() ? MCString() : MCString(theResourceE->Record().Code);
}

void BRRscModelList::SetErrorHint()
{
    MCTRACE("BRRscModelList::SetErrorHint()");
    const MCString theCode = NamedCode();
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", static_cast<const char*>(theCode));
}

// A member of a team is logged as its object's code and the team's code, such as "M1 | T5";
// without a team, or when the team is not found, the first code stands alone.
void BRRscModelList::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRRscModelList::GetObjectInfoToLog");
    prmText = NamedCode();
    if (Record().QualifiedTeamID.IsNull())
        return;
    const MCEnvelope<BRQualifiedTeam> theTeamE = BRQualifiedTeam::GetByID(Record().QualifiedTeamID, GetDBConnect());
    if (!theTeamE.IsNull()) {
        prmText += " | ";
        prmText += theTeamE->Record().Code;
    }
}
