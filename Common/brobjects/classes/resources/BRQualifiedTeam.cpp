/*
 * Checks, writes and copies a team together with its members. Validation tests the team's own
 * numbers, counts what the members offer against what the team and its required members ask for,
 * compares the members two by two, and last looks at the operations that name a stored team. Once
 * the team's row is written, AfterPost deletes removed members, settles one flag that members can
 * read through HasSetupRspMismatch, and then posts the changed members. These steps share the one
 * member list, which Members() reads on first need.
 */
#include "BRQualifiedTeam.h"

#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRObjectTypeRegistrar.h"
#include "BROperation.h"
#include "BRResource.h"
#include "BRRscModel.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"
#include "QualTeamListLink.h"
#include "RscSequence.h"
#include "SQLSysParam.h"

#include <algorithm>
#include <vector>

namespace {
const auto theBRQualifiedTeamRegistrar = BRObjectTypeRegistrar::Of<BRQualifiedTeam>();

// Must equal the list's name in COLUMNS, because DatabaseDuplicate hands members to the copy by
// this name and not through the typed list.
constexpr char RSC_MODEL_LIST_FIELD[] = "RscModelList";

// What the members of a team can supply, counted over one validation: the
// distinct employees and tools, and whether a machine is among them.
struct QualTeamSupply {
    // Distinct IDs: an employee reached through two members, such as one naming the employee and
    // one naming a model that contains the same employee, counts once.
    std::vector<SQLNullableLong> itsEmployees;
    std::vector<SQLNullableLong> itsTools;
    bool itsMachine = false;
    // Set when a member has a RequiredQty other than 0, whatever its type. Such a member is demand
    // enough by itself, so a team whose two numbers are both 0 is then accepted.
    bool itsRequired = false;

    static void AddOnce(std::vector<SQLNullableLong>& prmList, const SQLNullableLong& prmID)
    {
        if (std::find(prmList.begin(), prmList.end(), prmID) == prmList.end())
            prmList.push_back(prmID);
    }
    bool IsListed(const SQLNullableLong& prmID) const
    {
        return std::find(itsEmployees.begin(), itsEmployees.end(), prmID) != itsEmployees.end()
               || std::find(itsTools.begin(), itsTools.end(), prmID) != itsTools.end();
    }
    // A resource that a member offers, by its resource type.
    void Offer(int prmType, const SQLNullableLong& prmResourceID)
    {
        // Machines are noted as present but not counted, since the team has no number of machines
        // to meet.
        switch (prmType) {
        case BRRscModelList::MACHINE:
            itsMachine = true;
            break;
        case BRRscModelList::EMPLOYEE:
            AddOnce(itsEmployees, prmResourceID);
            break;
        case BRRscModelList::TOOL:
            AddOnce(itsTools, prmResourceID);
            break;
        default:
            MCASSERTTEXT("theRscType >= 0 && theRscType <= 2");
        }
    }
    // A resource that a required member asks for, when no member offered it.
    void AddAsked(int prmType, const SQLNullableLong& prmResourceID)
    {
        // Looks in both lists, which also covers resources added for an earlier required member.
        // The caller raises the demand all the same, so a required employee who was already
        // offered makes demand grow while supply stays as it is.
        if (IsListed(prmResourceID))
            return;
        if (prmType == BRRscModelList::EMPLOYEE)
            itsEmployees.push_back(prmResourceID);
        else if (prmType == BRRscModelList::TOOL)
            itsTools.push_back(prmResourceID);
    }
};

// Used by both passes of ValidateSupply, so that they select the same rows of a model.
DBCondition SequenceRowsOf(const SQLNullableLong& prmModelID)
{
    return DBCondition("M_RSCSEQUENCE.RSCMODELID").EqualID(prmModelID);
}
} // namespace

// RscModelList has no column in the team's row: its elements are the M_RSCMODELLIST rows whose
// QUALIFIEDTEAMID is this team. The limits in the two field notes are enforced by
// InternalPostValidation.
const BRColumns<BRQualifiedTeam> BRQualifiedTeam::COLUMNS = {
    {"QualifiedTeamID", &BRQualifiedTeamStruct::QualifiedTeamID, IDENTITY},
    {"Description", &BRQualifiedTeamStruct::Description},
    {"Code", &BRQualifiedTeamStruct::Code, MANDATORY},
    {"NumberEmpReq", &BRQualifiedTeamStruct::NumberEmpReq, FieldNote(">= 0")},
    {"NumberToolsReq", &BRQualifiedTeamStruct::NumberToolsReq, FieldNote(">= 0")},
    {"CreationDate", &BRQualifiedTeamStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRQualifiedTeamStruct::ModificationDate},
    {"Note", &BRQualifiedTeam::Note, "NOTEID"},
    {"RscModelList", &BRQualifiedTeam::itsRscModelList, NO_COLUMN, ElementsBy("M_RSCMODELLIST.QUALIFIEDTEAMID")},
};

BRQualifiedTeam::BRQualifiedTeam()
{
    MCTRACE("BRQualifiedTeam::BRQualifiedTeam");
    // Inside a constructor this call reaches the class's own InitAttributes, even if a derived
    // class overrides it.
    InitAttributes();
}

void BRQualifiedTeam::InitAttributes()
{
    MCTRACE("BRQualifiedTeam::InitAttributes");
    BRKeyedRecord::InitAttributes();
    ResetNote();
    itsRscModelList.ResetChanges(true);
    // Marks the list as not read, so that the next Members() on a reused object reads the members
    // of the team then in hand.
    itsRscModelList.SetLoaded(false);
}

// Rules.

void BRQualifiedTeam::InternalPostValidation()
{
    MCTRACE("BRQualifiedTeam::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    const BRQualifiedTeamStruct& theRecord = Record();
    ValidateCodeRule();
    // Negative numbers are refused before ValidateSupply, which adds the two and casts each to an
    // unsigned size. With -1 employees and 1 tool the sum would be 0, and the rule for a team that
    // requires nothing could answer instead.
    if (theRecord.NumberEmpReq < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_EMPLOYEES_SHORT);
    if (theRecord.NumberToolsReq < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOOLS_SHORT);
    if (BRClientContext::IsZQVInterface() && theRecord.NumberToolsReq > 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOOLS_NOT_ALLOWED);
    ValidateSupply();
    ValidateMemberPairs();
    // Only a stored team can be named by M_QUALTEAMLIST rows, so a new one is spared the lookups
    // of HasMachine.
    if (Saved() != nullptr && !HasMachine())
        RefuseOperationsNeedingMachine();
}

// A stored team left without a machine may not serve an operation that needs one.
void BRQualifiedTeam::RefuseOperationsNeedingMachine()
{
    // Loads the operation behind each link and stops at the first one that needs a machine, whose
    // code goes into the message next to the team's own. A link whose operation cannot be found is
    // an error, not a link to skip.
    BRIterator<QualTeamListLink> theLinks(GetDBConnect());
    theLinks.itsCondition = DBCondition("M_QUALTEAMLIST.QUALIFIEDTEAMID").EqualID(GetID());
    while (theLinks.Next()) {
        const MCEnvelope<BROperation> theOperationE = BROperation::GetByID((*theLinks)->GetOperationId(), GetDBConnect());
        if (theOperationE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        if (theOperationE->Record().OprType == OPR_TYPE_NEEDS_MACHINE)
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NO_MACHINE_FOR_OPERATION, Record().Code, theOperationE->Record().Code);
    }
}

// Works in two passes. Optional members (RequiredQty 0) fill the supply, and the team's own
// numbers must be met from them alone; then required members add to demand and supply, and the
// totals are compared. With NumberEmpReq 2, optional employees 1 and 2 and required employee 3,
// the checks see 2 of 2 and then 3 of 3, and the team passes. If the required employee is 2
// instead, supply stays at 2 while demand is 3, and the team is refused.
void BRQualifiedTeam::ValidateSupply()
{
    const BRQualifiedTeamStruct& theRecord = Record();
    BRVectorMgr<BRRscModelList>& theMembers = Members();
    QualTeamSupply theSupply;
    for (int theIndex = 0; theIndex < theMembers.GetElementCount(); ++theIndex) {
        const MCEnvelope<BRRscModelList> theMemberE = theMembers.GetAt(theIndex);
        const BRRscModelListStruct& theMember = theMemberE->Record();
        if (theMember.RequiredQty != 0) {
            theSupply.itsRequired = true;
        } else if (!theMemberE->IsModelMember()) {
            theSupply.Offer(theMemberE->GetResourceType(), theMember.ResourceID);
        } else {
            // A model is opened into its resources, and each is offered under the type in its own
            // record. A model without rows offers nothing.
            BRIterator<RscSequence> theRows(GetDBConnect());
            theRows.itsCondition = SequenceRowsOf(theMember.RscModelID);
            while (theRows.Next()) {
                const MCEnvelope<BRResource> theResourceE =
                    BRResource::GetByID((*theRows)->GetResourceID(), GetDBConnect());
                if (theResourceE.IsNull())
                    ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
                theSupply.Offer(theResourceE->Record().RscType, theResourceE->GetID());
            }
        }
    }
    // Counted wide: each number may be as large as a client sets it.
    if (!theSupply.itsMachine && !theSupply.itsRequired
        && std::int64_t{theRecord.NumberEmpReq} + theRecord.NumberToolsReq == 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOTHING_REQUIRED);
    // Has to stand before the second pass: resources of required members are not in the supply
    // yet, so they cannot fill the places the team's own number asks for. The casts cannot wrap,
    // as InternalPostValidation has refused negative numbers.
    if (static_cast<std::size_t>(theRecord.NumberEmpReq) > theSupply.itsEmployees.size())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_EMPLOYEES_SHORT);
    if (static_cast<std::size_t>(theRecord.NumberToolsReq) > theSupply.itsTools.size())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOOLS_SHORT);

    // Wide counters, because the quantities of several members are added to a number that may
    // itself be near the 32-bit limit.
    std::int64_t theEmployeeDemand = theRecord.NumberEmpReq;
    std::int64_t theToolDemand = theRecord.NumberToolsReq;
    for (int theIndex = 0; theIndex < theMembers.GetElementCount(); ++theIndex) {
        const BRRscModelListStruct& theMember = theMembers.GetAt(theIndex)->Record();
        if (theMember.RequiredQty == 0)
            continue;
        if (!theMember.RscModelID.IsNull()) {
            const MCEnvelope<BRRscModel> theModelE = BRRscModel::GetByID(theMember.RscModelID, GetDBConnect());
            if (theModelE.IsNull())
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
            const std::int32_t theType = theModelE->Record().RscModelType;
            // Counts every row of the model, also those whose resource is already in the supply.
            // It answers only whether the model itself is large enough: a quantity of 3 against 2
            // rows is refused below, even if other members could fill the gap.
            std::int32_t theCount = 0;
            BRIterator<RscSequence> theRows(GetDBConnect());
            theRows.itsCondition = SequenceRowsOf(theMember.RscModelID);
            while (theRows.Next()) {
                ++theCount;
                theSupply.AddAsked(theType, (*theRows)->GetResourceID());
            }
            // Demand grows by the quantity, supply by the model's resources that are new to it. A
            // quantity of 2 from a model of 5 employees adds 2 to the demand and up to 5 to the
            // supply. A machine model adds to neither.
            if (theType == BRRscModelList::EMPLOYEE)
                theEmployeeDemand += theMember.RequiredQty;
            else if (theType == BRRscModelList::TOOL)
                theToolDemand += theMember.RequiredQty;
            if (theCount < theMember.RequiredQty && theType == BRRscModelList::EMPLOYEE)
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_EMPLOYEES_SHORT);
            if (theCount < theMember.RequiredQty && theType == BRRscModelList::TOOL)
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOOLS_SHORT);
        } else {
            const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(theMember.ResourceID, GetDBConnect());
            if (theResourceE.IsNull())
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
            const std::int32_t theType = theResourceE->Record().RscType;
            // A required single resource asks for one place, whatever non-zero number its
            // RequiredQty holds.
            if (theType == BRRscModelList::EMPLOYEE)
                ++theEmployeeDemand;
            else if (theType == BRRscModelList::TOOL)
                ++theToolDemand;
            theSupply.AddAsked(theType, theMember.ResourceID);
        }
    }
    if (theEmployeeDemand > static_cast<std::int64_t>(theSupply.itsEmployees.size()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_EMPLOYEES_SHORT);
    if (theToolDemand > static_cast<std::int64_t>(theSupply.itsTools.size()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TOOLS_SHORT);
}

// Each pair is visited once: three members give 0-1, 0-2 and 1-2. A rule in ValidatePair must
// therefore give the same answer whichever member comes first.
void BRQualifiedTeam::ValidateMemberPairs()
{
    BRVectorMgr<BRRscModelList>& theMembers = Members();
    const int theCount = theMembers.GetElementCount();
    for (int theFirst = 0; theFirst + 1 < theCount; ++theFirst) {
        const MCEnvelope<BRRscModelList> theFirstE = theMembers.GetAt(theFirst);
        const int theFirstType = theFirstE->GetResourceType();
        for (int theSecond = theFirst + 1; theSecond < theCount; ++theSecond)
            ValidatePair(*theFirstE.GetPtr(), theFirstType, *theMembers.GetAt(theSecond).GetPtr());
    }
}

void BRQualifiedTeam::ValidatePair(BRRscModelList& prmFirst, int prmFirstType, BRRscModelList& prmSecond)
{
    const BRRscModelListStruct& theFirst = prmFirst.Record();
    const BRRscModelListStruct& theSecond = prmSecond.Record();
    const int theSecondType = prmSecond.GetResourceType();
    if (prmFirstType == -1 || theSecondType == -1)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MEMBER_TYPE_UNKNOWN);
    // A model may appear once as required and once as optional, but not twice in the same role:
    // quantities 2 and 0 pass, 2 and 3 are refused. A single resource has no such exception and is
    // refused the second time in either role.
    if (prmFirst.IsModelMember() && theFirst.RscModelID == theSecond.RscModelID
        && (theFirst.RequiredQty != 0) == (theSecond.RequiredQty != 0))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MODEL_TWICE);
    if (!prmFirst.IsModelMember() && theFirst.ResourceID == theSecond.ResourceID)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_RESOURCE_TWICE);
    // Applies when both members are optional and of one type; if either is required, the two may
    // differ.
    if (theFirst.RequiredQty == 0 && theSecond.RequiredQty == 0 && prmFirstType == theSecondType
        && !AreAlike(prmFirst, prmSecond))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_MEMBERS_DIFFER);
}

bool BRQualifiedTeam::AreAlike(BRRscModelList& prmFirst, BRRscModelList& prmSecond)
{
    if (prmFirst.Record().WorkType != prmSecond.Record().WorkType
        || prmFirst.Record().FollowingRsc != prmSecond.Record().FollowingRsc)
        return false;
    BRVectorMgr<RscModelSetupRsp>& theFirstRsps = prmFirst.SetupRsps();
    BRVectorMgr<RscModelSetupRsp>& theSecondRsps = prmSecond.SetupRsps();
    // The order of the responses does not matter. With equal counts, each response of the first
    // member has to find one in the second with the same class, state and use, so classes 1 and 2
    // against 2 and 1 are alike, while an extra response on either side makes the members differ.
    if (theFirstRsps.GetElementCount() != theSecondRsps.GetElementCount())
        return false;
    const auto& theOthers = theSecondRsps.Elements();
    return std::ranges::all_of(theFirstRsps.Elements(), [&theOthers](const MCEnvelope<BRAPIObj>& prmElementE) {
        const auto& theResponse = static_cast<const RscModelSetupRsp&>(*prmElementE.GetPtr());
        return std::ranges::any_of(theOthers, [&theResponse](const MCEnvelope<BRAPIObj>& prmOtherE) {
            const auto& theOther = static_cast<const RscModelSetupRsp&>(*prmOtherE.GetPtr());
            return theOther.GetSetupClassID() == theResponse.GetSetupClassID()
                   && theOther.GetState() == theResponse.GetState() && theOther.GetUsed() == theResponse.GetUsed();
        });
    });
}

// Machine.

bool BRQualifiedTeam::HasMachine()
{
    MCTRACE("BRQualifiedTeam::HasMachine");
    // Not the same test as the machine flag in ValidateSupply: required members count here,
    // members of work type 2 do not, and a model is judged by its own type and not by its rows.
    // The two can disagree, so one cannot replace the other.
    BRVectorMgr<BRRscModelList>& theMembers = Members();
    for (int theIndex = 0; theIndex < theMembers.GetElementCount(); ++theIndex) {
        const BRRscModelListStruct& theMember = theMembers.GetAt(theIndex)->Record();
        if (theMember.WorkType == BRRscModelList::WORK_TYPE_2)
            continue;
        if (!theMember.RscModelID.IsNull()) {
            const MCEnvelope<BRRscModel> theModelE = BRRscModel::GetByID(theMember.RscModelID, GetDBConnect());
            if (theModelE.IsNull())
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
            if (theModelE->Record().RscModelType == BRRscModelList::MACHINE)
                return true;
            continue;
        }
        const MCEnvelope<BRResource> theResourceE = BRResource::GetByID(theMember.ResourceID, GetDBConnect());
        if (theResourceE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OBJECT_NOT_FOUND);
        if (theResourceE->Record().RscType == BRRscModelList::MACHINE)
            return true;
    }
    return false;
}

// Writing the members.

void BRQualifiedTeam::AfterPost()
{
    MCTRACE("BRQualifiedTeam::AfterPost");
    const BRErrorHintScope theHint(*this);
    // A new team has no stored members to remove. The team's row exists by now, so GetID gives the
    // ID that the member rows need.
    if (Saved() != nullptr && IsVectorModified())
        DeleteRemovedMembers();
    MarkSetupRspMismatch();
    PostMembers();
    DeleteEmptiedNote();
}

void BRQualifiedTeam::DeleteRemovedMembers()
{
    for (const MCEnvelope<BRAPIObj>& theMemberE : itsRscModelList.GetDeletedElements()) {
        auto& theMember = static_cast<BRRscModelList&>(*theMemberE.GetPtr());
        // An element without an ID was never stored, so there is no row to delete.
        if (theMember.GetID().IsNull())
            continue;
        theMember.Record().QualifiedTeamID = GetID();
        theMember.InternalDelete(true);
    }
}

// Decided before any member is written, so that every member sees it.
void BRQualifiedTeam::MarkSetupRspMismatch()
{
    // Reset first, since an object can be posted more than once and a true from an earlier post
    // would otherwise remain.
    itsSetupRspMismatch = false;
    BRVectorMgr<BRRscModelList>& theMembers = Members();
    for (int theIndex = 0; theIndex < theMembers.GetElementCount(); ++theIndex) {
        if (!theMembers.GetAt(theIndex)->HasDefaultSetupRsps()) {
            itsSetupRspMismatch = true;
            return;
        }
    }
}

void BRQualifiedTeam::PostMembers()
{
    for (int theIndex = 0; theIndex < itsRscModelList.GetElementCount(); ++theIndex) {
        const MCEnvelope<BRRscModelList> theMemberE = itsRscModelList.GetAt(theIndex);
        // The team's ID is set on unchanged members too, so that each element in memory names this
        // team; only the others are posted.
        theMemberE->Record().QualifiedTeamID = GetID();
        if (itsRscModelList.GetElementStatus(theIndex) != BRVectorMgrBase::UNCHANGED)
            theMemberE->InternalPost(true, 0);
    }
}

// Copies.

bool BRQualifiedTeam::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRQualifiedTeam::DatabaseDuplicate()");
    MCASSERT(prmNewCodeP != nullptr);
    MCASSERT(prmNewCodeP[0] != '\0');
    MCEnvelope<BRAPIObj> theCopyE;
    GenericClone(theCopyE, false, MCEnvelope<BRAPIObj>(), true);
    MCASSERT(!theCopyE.IsNull());
    auto& theCopy = static_cast<BRQualifiedTeam&>(*theCopyE.GetPtr());
    // INV_ID replaces any ID taken over from this team, here and in each cloned member below, so
    // that none of the copies stands for a stored row.
    theCopy.SetID(SQLNullableLong(INV_ID));
    // The buffer holds 251 bytes, so at most 250 of the new code are taken.
    MCStrNCopy(theCopy.Record().Code, prmNewCodeP, sizeof(theCopy.Record().Code) - 1);
    BRVectorMgr<BRRscModelList>& theMembers = Members();
    for (int theIndex = 0; theIndex < theMembers.GetElementCount(); ++theIndex) {
        const MCEnvelope<BRAPIObj> theMemberE = theMembers.GetAt(theIndex)->Clone();
        auto& theMember = static_cast<BRRscModelList&>(*theMemberE.GetPtr());
        theMember.SetID(SQLNullableLong(INV_ID));
        // The new team's ID is not known yet; PostMembers fills it in after the copy's row has
        // been written.
        theMember.Record().QualifiedTeamID = SQLNullableLong(INV_ID);
        theCopy.BRVectorAddElement(RSC_MODEL_LIST_FIELD, theMemberE);
    }
    return PostDuplicate(theCopy, prmNewID);
}

// Texts.

void BRQualifiedTeam::SetErrorHint()
{
    MCTRACE("BRQualifiedTeam::SetErrorHint()");
    // The code is passed as an argument and not as the format, so a percent sign in it is not
    // interpreted.
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}

void BRQualifiedTeam::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRQualifiedTeam::GetObjectInfoToLog");
    // Gives the code alone, or both parts when there is a description, as in "A1 | Night crew".
    prmText = Record().Code;
    if (Record().Description[0] != '\0') {
        prmText += " | ";
        prmText += Record().Description;
    }
}
