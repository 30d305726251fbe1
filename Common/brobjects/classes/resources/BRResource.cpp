/*
 * Holds the rules for a resource and its lists, and reads, writes, deletes and duplicates them
 * together. Validation checks the record before the lists, since later checks use its type. After
 * the row is written, the stored rows of each list in use are deleted and its elements posted
 * anew, while untouched lists keep their rows. Allowed and denied pairs are read from both ends
 * and carry a flag telling which end is this resource. A delete is refused while schedule rows
 * name the resource or, for one kind of client, removes those rows first.
 */
#include "BRResource.h"

#include "BRCalendar.h"
#include "BRCascadeDelete.h"
#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRIterator.h"
#include "BRLookupStatements.h"
#include "BRObjectByName.h"
#include "BRObjectCode.h"
#include "BRObjectMgr.h"
#include "BRObjectTypeRegistrar.h"
#include "BRRscModel.h"
#include "BRSetup.h"
#include "BRSchConstraint.h"
#include "BRSchWorkTeam.h"
#include "BRSharedRules.h"
#include "BRWorkCenter.h"
#include "HstRsc.h"
#include "LvlConstraint.h"
#include "LvlWorkTeam.h"
#include "MCOREclib.h"
#include "MCOREdebug.h"
#include "MCOREdouble.h"
#include "MCOREstring.h"
#include "OrgTreeDepth.h"
#include "SchRsc.h"
#include "SchSetup.h"
#include "DatabaseConnection.h"
#include "SQLSysParam.h"

#include <algorithm>
#include <functional>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {
const auto theBRResourceRegistrar = BRObjectTypeRegistrar::Of<BRResource>();

// Handed over as text, so each element type written through SetResourceOf must have a field of
// this name.
constexpr char RESOURCE_ID_FIELD[] = "ResourceID";

// Filled by position: the order must match the fields of OrgTreeRefusals, or a broken rule is
// reported with another rule's message.
constexpr OrgTreeRefusals WORK_CENTER_REFUSALS = {BRResource::MSG_NO_WORK_CENTER, BRResource::MSG_WORK_CENTER_MISSING,
                                                  BRResource::MSG_WORK_CENTER_CHANGED,
                                                  BRResource::MSG_NEW_WITH_WORK_CENTER};

bool IsList(const char* prmVectorNameP, const char* prmListNameP)
{
    return MCStrICmp(prmVectorNameP, prmListNameP) == 0;
}

// A list's element, whatever its type, names its resource in ResourceID.
void SetResourceOf(const MCEnvelope<BRAPIObj>& prmElementE, const SQLNullableLong& prmResourceID)
{
    // Setting the field by name through the common base lets one helper serve all the plain lists.
    // Allowed and denied pairs have two resource fields, so WritePairs sets those itself.
    prmElementE->SetBRFieldValue(RESOURCE_ID_FIELD, &prmResourceID);
}

// Whether a post rewrites the list: it holds elements, lost some or was cleared.
bool IsInUse(const BRVectorMgrBase& prmList)
{
    // All three parts matter. If only the elements were looked at, removing the last one would
    // leave its row stored, because DeleteRows would take the empty list for one never touched. A
    // list that was merely read and holds elements counts as in use too, and its rows are deleted
    // and written again.
    return !prmList.Elements().empty() || prmList.HasDeletedElements() || prmList.IsCleared();
}

// Without a database to ask, a tool is reworked 0 times by default.
std::int32_t DefaultToolRework()
{
    if (DatabaseConnection::GetDefault() == nullptr)
        return 0;
    return static_cast<std::int32_t>(GetSysParamULong(SysParamNumber("MOD_ToolRework")));
}
} // namespace

// RscType starts at -1, which ValidateNumbers refuses, so a type has to be chosen before a post.
// WorkCenterID is marked NOT_COPIED and put back by DatabaseDuplicate under its own condition.
// AllowedList, DeniedList and DownTimeList name no element column here because OnReadVector reads
// them itself.
const BRColumns<BRResource> BRResource::COLUMNS = {
    {"ResourceID", &BRResourceStruct::ResourceID, IDENTITY},
    {"WorkCenterID", &BRResourceStruct::WorkCenterID,
     MANDATORY | References("WorkCenter", CASCADE_INTERNAL.At(1)) | FieldNote("IF MOD_RscTreeLevel > 0") | NOT_COPIED},
    {"CalendarID", &BRResourceStruct::CalendarID, References("Calendar", Refuse(BRCalendar::MSG_USED_BY_RESOURCE).At(1))},
    {"RscModelID", &BRResourceStruct::RscModelID, References("RscModel")},
    {"TechnologyID", &BRResourceStruct::TechnologyID, NOT_COPIED},
    {"Code", &BRResourceStruct::Code, MANDATORY},
    {"Name", &BRResourceStruct::Name},
    {"HourlyStdCost", &BRResourceStruct::HourlyStdCost, QTY},
    {"DynamicBuffer", &BRResourceStruct::DynamicBuffer},
    {"LossWeight", &BRResourceStruct::LossWeight, QTY | Default(1.0) | FieldNote(">= 0")},
    {"Experience", &BRResourceStruct::Experience},
    {"RscType", &BRResourceStruct::RscType, VALUE_LIST | Default(-1)},
    {"CreationDate", &BRResourceStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRResourceStruct::ModificationDate},
    {"Location", &BRResourceStruct::Location},
    {"Note", &BRResource::Note, "NOTEID"},
    {"BatchingMaxCap", &BRResourceStruct::BatchingMaxCap,
     Default(1) | FieldNote("> BatchingMinCap")},
    {"BatchingMinCap", &BRResourceStruct::BatchingMinCap, Default(1) | FieldNote("> 0")},
    {"SetupWeight", &BRResourceStruct::SetupWeight, QTY | Default(1.0) | FieldNote(">= 0")},
    {"GradationWeight", &BRResourceStruct::GradationWeight,
     QTY | Default(1.0) | FieldNote(">= 0")},
    {"SetupProdRatio", &BRResourceStruct::SetupProdRatio, QTY | FieldNote(">= 0")},
    {"LevelConstraint", &BRResourceStruct::LevelConstraint, BOOL | VALUE_LIST | Default(1)},
    {"ToolUse", &BRResourceStruct::ToolUse, FieldNote(">= 0")},
    {"ToolMaxUse", &BRResourceStruct::ToolMaxUse, FieldNote(">= 0")},
    {"ToolRework", &BRResourceStruct::ToolRework,
     DefaultAtBuild(DefaultToolRework) | FieldNote(">= 0")},
    {"ToolSchConstraint", &BRResourceStruct::ToolSchConstraint, Default(1)},
    {"ToolActive", &BRResourceStruct::ToolActive, Default(1)},
    {"InfiniteCapacity", &BRResourceStruct::InfiniteCapacity, BOOL | VALUE_LIST | NOT_COPIED},
    {"AllowedList", &BRResource::itsAllowedList, NO_COLUMN},
    {"DeniedList", &BRResource::itsDeniedList, NO_COLUMN},
    {"DownTimeList", &BRResource::itsDownTimeList, NO_COLUMN},
    {"SetupDurationList", &BRResource::itsSetupDurationList, NO_COLUMN, ElementsBy("M_SETUPDURATION.RESOURCEID")},
    {"SetupList", &BRResource::itsSetupList, NO_COLUMN, ElementsBy("M_RSCSETUP.RESOURCEID")},
    {"SpecificSetupList", &BRResource::itsSpecificSetupList, NO_COLUMN, ElementsBy("M_RSCSPECIFICSETUP.RESOURCEID")},
    {"DefSetupList", &BRResource::itsDefSetupList, NO_COLUMN, ElementsBy("M_DEFRSCSETUP.RESOURCEID")},
    {"DefSetupClassList", &BRResource::itsDefSetupClassList, NO_COLUMN, ElementsBy("M_DEFRSCSETUPCLASS.RESOURCEID")},
    {"ModelList", &BRResource::itsModelList, NO_COLUMN, ElementsBy("M_RSCSEQUENCE.RESOURCEID")},
    {"SchWorkTeamList", &BRResource::itsSchWorkTeamList, NO_COLUMN, READ_ONLY | ElementsOf("SchWorkTeam")},
};

BRResource::BRResource()
{
    MCTRACE("BRResource::BRResource");
    InitAttributes();
}

MCEnvelope<BRResource> BRResource::GetByID(const SQLNullableLong& prmID, DatabaseConnection* prmSessionP)
{
    // An unset ID gives a new resource and not an empty envelope. A caller that wants to know
    // whether a resource exists must test the ID first, as ValidatePairs does.
    if (prmID.IsNull())
        return MCEnvelope<BRResource>(Create(prmSessionP));
    return BRKeyedRecord::GetByID(prmID, prmSessionP);
}

void BRResource::InitAttributes()
{
    MCTRACE("BRResource::InitAttributes");
    BRKeyedRecord::InitAttributes();
    // A resource made by Create has no session yet and starts with 0.
    if (GetSession() != nullptr)
        Record().ToolRework = static_cast<std::int32_t>(GetSysParamULong(SysParamNumber("MOD_ToolRework")));
    ResetNote();
    // Each list is reset and marked unread, so that a reused object does not go on showing the
    // lists of the resource it held before. A list added to the class has to be named here as
    // well.
    for (BRVectorMgrBase* theListP : std::initializer_list<BRVectorMgrBase*>{
             &itsAllowedList, &itsDeniedList, &itsDownTimeList, &itsSetupDurationList, &itsSetupList,
             &itsSpecificSetupList, &itsDefSetupList, &itsDefSetupClassList, &itsModelList, &itsSchWorkTeamList}) {
        theListP->ResetChanges(true);
        theListP->SetLoaded(false);
    }
}

// Rules.

void BRResource::InternalPostValidation()
{
    MCTRACE("BRResource::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    RefuseChangedID();
    // The record comes first because the checks after it rely on a valid RscType: the code is
    // compared among resources of one type, and pairs, specific setups and models are each tested
    // against the type.
    ValidateRecord();
    ValidateRscCode("M_RESOURCE.CODE", Record().Code);
    ValidatePairs(itsAllowedList, MSG_ALLOWED_TWICE, MSG_ALLOWED_PARTNER_MISSING);
    ValidatePairs(itsDeniedList, MSG_DENIED_TWICE, MSG_DENIED_PARTNER_MISSING);
    ValidateDownTimes();
    ValidateSetupLists();
    ValidateModelList();
}

void BRResource::ValidateRecord()
{
    const BRResourceStruct& theRecord = Record();
    // The calendar is optional, so only an ID that is set has to name a row. The model below is
    // treated the same way.
    if (!theRecord.CalendarID.IsNull())
        RefuseMissing("M_CALENDAR", "M_CALENDAR.CALENDARID", theRecord.CalendarID, MSG_CALENDAR_MISSING);
    const BRResourceStruct* theSavedP = Saved();
    // The last member is null for a new resource, which lets OrgTreeRefusal tell a new one from a
    // stored one whose work centre may have changed. The result is 0 or the message of the broken
    // rule.
    const OrgTreeLink theWorkCenter = {TREE_LEVEL, "M_WORKCENTER", "M_WORKCENTER.WORKCENTERID",
                                       theRecord.WorkCenterID,
                                       theSavedP != nullptr ? &theSavedP->WorkCenterID : nullptr};
    if (const int theRefusal = OrgTreeRefusal(theWorkCenter, WORK_CENTER_REFUSALS, GetDBConnect()); theRefusal != 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, theRefusal);
    if (!theRecord.RscModelID.IsNull())
        RefuseMissing("M_RSCMODEL", "M_RSCMODEL.RSCMODELID", theRecord.RscModelID, MSG_MODEL_MISSING);
    ValidateNumbers();
}

void BRResource::ValidateNumbers()
{
    const BRResourceStruct& theRecord = Record();
    // Tested in the order listed, so when several values are negative the first of them gives the
    // message.
    for (const auto& [theValue, theMessage] :
         {std::pair{theRecord.HourlyStdCost, MSG_NEGATIVE_HOURLY_COST}, {theRecord.LossWeight, MSG_NEGATIVE_LOSS_WEIGHT},
          {theRecord.SetupWeight, MSG_NEGATIVE_SETUP_WEIGHT},
          {theRecord.GradationWeight, MSG_NEGATIVE_GRADATION_WEIGHT}})
        if (MCDouble::IsNegative(theValue))
            ThrowErr(BRErrObj::RULE_VIOLATION, theMessage);
    // Throws on the first broken rule, so the order of the calls below decides which message is
    // given when several rules are broken.
    const auto theRule = [this](bool prmBroken, int prmMessage) {
        if (prmBroken)
            ThrowErr(BRErrObj::RULE_VIOLATION, prmMessage);
    };
    theRule(theRecord.Experience < 0, MSG_NEGATIVE_EXPERIENCE);
    // Has to stand before the range test: -1 is also below 0, and an unset type would otherwise
    // get the message for a wrong one.
    theRule(theRecord.RscType == -1, MSG_TYPE_UNSET);
    theRule(theRecord.RscType < 0 || theRecord.RscType > TOOL, MSG_TYPE_RANGE);
    theRule(theRecord.DynamicBuffer < 0, MSG_NEGATIVE_DYNAMIC_BUFFER);
    theRule(theRecord.BatchingMaxCap < 1, MSG_MAX_CAP_TOO_SMALL);
    // The minimum may equal the maximum, so the defaults of 1 and 1 pass, while a minimum of 5
    // with a maximum of 4 does not.
    theRule(theRecord.BatchingMinCap < 1 || theRecord.BatchingMinCap > theRecord.BatchingMaxCap, MSG_MIN_CAP_RANGE);
    theRule(MCDouble::IsNegative(theRecord.SetupProdRatio), MSG_NEGATIVE_SETUP_PROD_RATIO);
    theRule(!IsFlag(theRecord.LevelConstraint), MSG_LEVEL_CONSTRAINT_RANGE);
    theRule(theRecord.ToolUse < 0 || theRecord.ToolUse > 2, MSG_TOOL_USE_RANGE);
    theRule(theRecord.ToolMaxUse < 0, MSG_NEGATIVE_TOOL_MAX_USE);
    theRule(theRecord.ToolRework < 0, MSG_NEGATIVE_TOOL_REWORK);
    // A ToolUse of 1 or 2 needs both limits: a ToolMaxUse of 100 with a ToolRework of 0 is
    // refused. With ToolUse 0 both may be 0, and BeforePost sets them so.
    theRule(theRecord.ToolUse != 0 && (theRecord.ToolMaxUse == 0 || theRecord.ToolRework == 0),
            MSG_TOOL_USE_WITHOUT_LIMITS);
    theRule(!IsFlag(theRecord.InfiniteCapacity), MSG_INFINITE_CAPACITY_RANGE);
}

void BRResource::RefuseMissing(const char* prmTableP, const char* prmColumnP, const SQLNullableLong& prmID,
                               int prmMessage)
{
    if (!IDExist(prmTableP, prmColumnP, prmID))
        ThrowErr(BRErrObj::RULE_VIOLATION, prmMessage);
}

// Resources of different types may share a code. The code reaches the
// database only as a bound value.
void BRResource::ValidateRscCode(const char* prmColumnP, char* prmCodeP)
{
    MCTRACE("BRResource::ValidateRscCode");
    // The buffer is the record's own code, so what is changed here is also what gets stored.
    mcstrcab(prmCodeP);
    if (prmCodeP[0] == '\0')
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CODE_MANDATORY);
    if (std::strpbrk(prmCodeP, "\"',") != nullptr)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CODE_BAD_CHARACTER);
    // Done before the search for duplicates, so that mill1 and MILL1 are treated as one code.
    MCStrUpper(prmCodeP);
    FollowCodeChange();
    // Decides whether another resource found under the code is a conflict. One of type 0 and one
    // of type 1 may both be called A1, two of type 1 may not. A resource that cannot be loaded is
    // no conflict.
    const auto theOfSameType = [this](const SQLNullableLong& prmOtherID) {
        const MCEnvelope<BRResource> theOtherE = Found<BRResource>(prmOtherID);
        return !theOtherE.IsNull() && theOtherE->Record().RscType == Record().RscType;
    };
    if (IsCodeTaken(prmColumnP, prmCodeP, theOfSameType))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_CODE_NOT_UNIQUE);
}

// Two elements joining the same two resources, in either direction, are one
// pair twice; pairs that merely share a side are not.
template <class T>
void BRResource::ValidatePairs(BRVectorMgr<T>& prmList, int prmTwice, int prmPartnerMissing)
{
    // Loaded before the comparison, so that a new pair is also compared with the stored ones. A
    // loaded list that holds pairs is then in use, and the post writes it as a whole.
    prmList.Load(this);
    std::vector<T*> thePairs;
    for (const MCEnvelope<BRAPIObj>& theElementE : prmList.Elements()) {
        T& thePair = static_cast<T&>(*theElementE.GetPtr());
        // The end that is this resource is filled in from GetID, whatever the element held there,
        // so only the partner's end comes from the caller.
        if (thePair.IsInverted())
            thePair.SetToRscID(GetID());
        else
            thePair.SetFromRscID(GetID());
        thePairs.push_back(&thePair);
    }
    for (auto theIt = thePairs.begin(); theIt != thePairs.end(); ++theIt) {
        const T& thePair = **theIt;
        // For resource 5, the pair 5 to 7 and the inverted pair 7 to 5 join the same two resources
        // and raise prmTwice, while 5 to 7 and 5 to 8 pass. Looking at later elements is enough,
        // as the comparison gives the same answer in both directions.
        const bool theTwice = std::any_of(std::next(theIt), thePairs.end(), [&thePair](const T* prmLaterP) {
            return (prmLaterP->GetFromRscID() == thePair.GetFromRscID() && prmLaterP->GetToRscID() == thePair.GetToRscID())
                   || (prmLaterP->GetFromRscID() == thePair.GetToRscID()
                       && prmLaterP->GetToRscID() == thePair.GetFromRscID());
        });
        if (theTwice)
            ThrowErr(BRErrObj::RULE_VIOLATION, prmTwice);
        const SQLNullableLong& thePartnerID = thePair.IsInverted() ? thePair.GetFromRscID() : thePair.GetToRscID();
        // The test for null is needed because GetByID answers an unset ID with a new resource,
        // which would pass for an existing partner.
        const MCEnvelope<BRResource> thePartnerE =
            thePartnerID.IsNull() ? MCEnvelope<BRResource>() : Found<BRResource>(thePartnerID);
        if (thePartnerE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, prmPartnerMissing);
        // Exactly one of the two types has to be 0: the types 0 and 2 pass in either order, 1 with
        // 2 and 0 with 0 are refused.
        const std::int32_t theFromType = thePair.IsInverted() ? thePartnerE->Record().RscType : Record().RscType;
        const std::int32_t theToType = thePair.IsInverted() ? Record().RscType : thePartnerE->Record().RscType;
        // A machine with an employee or a tool, either way round.
        if ((theFromType == 0) == (theToType == 0))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_PAIR_TYPES);
    }
}

// Only the down times the list holds: a list never read is not checked.
void BRResource::ValidateDownTimes()
{
    const double theTolerance = MCDouble::GetTolerance();
    const std::vector<MCEnvelope<BRAPIObj>>& theDownTimes = itsDownTimeList.Elements();
    for (std::size_t theIndex = 0; theIndex < theDownTimes.size(); ++theIndex) {
        const RscDownTime& theDownTime = static_cast<const RscDownTime&>(*theDownTimes[theIndex].GetPtr());
        if (theDownTime.GetEndDate() < theDownTime.GetStartDate())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DOWN_TIME_ENDS_BEFORE_START);
        // An efficiency of 1.0, or one within the tolerance below it, is refused; 0 and 0.5 pass.
        if (theDownTime.GetEfficiency() > 1.0 - theTolerance || MCDouble::IsNegative(theDownTime.GetEfficiency()))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_EFFICIENCY_RANGE);
        // Runs over all the others and not just the later ones, because the test only asks whether
        // an end of this down time lies in the other. Of 8 to 12 and 9 to 11, the first has no end
        // inside the second; the overlap is found when the second has its turn, as it starts
        // inside the first.
        for (std::size_t theOther = 0; theOther < theDownTimes.size(); ++theOther) {
            if (theOther == theIndex)
                continue;
            const RscDownTime& theOtherTime = static_cast<const RscDownTime&>(*theDownTimes[theOther].GetPtr());
            const std::time_t theStart = theOtherTime.GetStartDate();
            const std::time_t theEnd = theOtherTime.GetEndDate();
            // Down times that touch do not overlap. For 8 to 12 and 12 to 14, the second starts at
            // 12, which is not before the first one's end, and its own end at 14 lies beyond it.
            const bool theStartsInside = theDownTime.GetStartDate() >= theStart && theDownTime.GetStartDate() < theEnd;
            const bool theEndsInside = theDownTime.GetEndDate() > theStart && theDownTime.GetEndDate() <= theEnd;
            if (theStartsInside || theEndsInside)
                ThrowErr(BRErrObj::RULE_VIOLATION,
                         Record().RscType == 1 ? MSG_EMPLOYEE_DOWN_TIMES_OVERLAP : MSG_DOWN_TIMES_OVERLAP);
        }
    }
}

void BRResource::ValidateSetupLists()
{
    // These lists are taken as they are in memory and not loaded. That matches the post, which
    // leaves the stored rows of a list not in use as they are.
    ValidateCurrentSetups();
    ValidateSetupDurations();
    ValidateSpecificSetups();
    ValidateDefaultSetups();
}

// At most one current setup per setup class. Each element's own setup must
// have its row; a later element's setup is only loaded for the comparison,
// so its absence is a missing object there.
void BRResource::ValidateCurrentSetups()
{
    const auto theSetupOf = [](const MCEnvelope<BRAPIObj>& prmElementE) {
        return static_cast<const RscSetup&>(*prmElementE.GetPtr()).GetSetupID();
    };
    const std::vector<MCEnvelope<BRAPIObj>>& theElements = itsSetupList.Elements();
    for (auto theIt = theElements.begin(); theIt != theElements.end(); ++theIt) {
        RefuseMissing("M_SETUP", "M_SETUP.SETUPID", theSetupOf(*theIt), MSG_SETUP_MISSING);
        // The classes are compared, not the setups: setups 11 and 12, both of class 3, raise
        // MSG_SETUP_TWICE although they differ.
        const SQLNullableLong theClassID = SetupClassOf(theSetupOf(*theIt));
        if (std::any_of(std::next(theIt), theElements.end(), [&](const MCEnvelope<BRAPIObj>& prmLaterE) {
                return SetupClassOf(theSetupOf(prmLaterE)) == theClassID;
            }))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_SETUP_TWICE);
    }
}

void BRResource::ValidateSetupDurations()
{
    for (const MCEnvelope<BRAPIObj>& theElementE : itsSetupDurationList.Elements()) {
        const SetupDuration& theDuration = static_cast<const SetupDuration&>(*theElementE.GetPtr());
        // Both ends must exist and belong to the same setup class. When both are missing, the from
        // side is the one reported.
        const MCEnvelope<BRSetup> theFromE = Found<BRSetup>(theDuration.GetSetupFromID());
        if (theFromE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_FROM_SETUP_MISSING);
        const MCEnvelope<BRSetup> theToE = Found<BRSetup>(theDuration.GetSetupToID());
        if (theToE.IsNull())
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TO_SETUP_MISSING);
        if (!(theFromE->Record().SetupClassID == theToE->Record().SetupClassID))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_DURATION_ACROSS_CLASSES);
    }
}

// Setups of its own are a tool's only.
void BRResource::ValidateSpecificSetups()
{
    // The type is tested inside the check, so it applies only when the list holds an element: a
    // machine with an empty list passes. A setup listed twice is reported before the wrong type
    // is.
    ValidateEach(itsSpecificSetupList, std::mem_fn(&RscSpecificSetup::GetSetupID), MSG_SETUP_TWICE,
                 [this](const SQLNullableLong& prmSetupID) {
                     if (Record().RscType != TOOL)
                         ThrowErr(BRErrObj::RULE_VIOLATION, MSG_TYPE_RANGE);
                     // The setup is loaded first; an unset one names no row at all.
                     if (!prmSetupID.IsNull() && Found<BRSetup>(prmSetupID).IsNull())
                         ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
                     RefuseMissing("M_SETUP", "M_SETUP.SETUPID", prmSetupID, MSG_SETUP_MISSING);
                 });
}

void BRResource::ValidateDefaultSetups()
{
    ValidateEach(itsDefSetupList, std::mem_fn(&DefRscSetup::GetSetupID), MSG_SETUP_TWICE,
                 [this](const SQLNullableLong& prmSetupID) {
                     RefuseMissing("M_SETUP", "M_SETUP.SETUPID", prmSetupID, MSG_SETUP_MISSING);
                 });
    ValidateEach(itsDefSetupClassList, std::mem_fn(&DefRscSetupClass::GetSetupClassID), MSG_SETUP_CLASS_TWICE,
                 [this](const SQLNullableLong& prmClassID) {
                     RefuseMissing("M_SETUPCLASS", "M_SETUPCLASS.SETUPCLASSID", prmClassID, MSG_SETUP_MISSING);
                 });
}

// Each element's key once: a later element with the same key raises
// prmTwice; then the element's own check runs on its key.
template <class T, class Key, class Check>
void BRResource::ValidateEach(const BRVectorMgr<T>& prmList, Key prmKeyOf, int prmTwice, Check prmCheck)
{
    // For each element the search for duplicates comes before its check. With keys 4, 7, 7 the
    // check runs on 4 and then the first 7 raises prmTwice; with 4, 7, 4 it throws before a check
    // has run.
    const std::vector<MCEnvelope<BRAPIObj>>& theElements = prmList.Elements();
    for (auto theIt = theElements.begin(); theIt != theElements.end(); ++theIt) {
        const auto theKey = prmKeyOf(static_cast<const T&>(*theIt->GetPtr()));
        if (std::any_of(std::next(theIt), theElements.end(), [&](const MCEnvelope<BRAPIObj>& prmLaterE) {
                return prmKeyOf(static_cast<const T&>(*prmLaterE.GetPtr())) == theKey;
            }))
            ThrowErr(BRErrObj::RULE_VIOLATION, prmTwice);
        prmCheck(theKey);
    }
}

// Looking an object up may leave another hint: this resource's is set again.
template <class T>
MCEnvelope<T> BRResource::Found(const SQLNullableLong& prmID)
{
    // The result can be empty, and the caller chooses the message for that. For BRResource an
    // unset ID gives a new object, so there the ID has to be tested beforehand.
    MCEnvelope<T> theFoundE = T::GetByID(prmID, GetDBConnect());
    SetErrorHint();
    return theFoundE;
}

SQLNullableLong BRResource::SetupClassOf(const SQLNullableLong& prmSetupID)
{
    // An ID without a setup throws, so callers can compare the returned classes without testing
    // for a missing setup.
    const MCEnvelope<BRSetup> theSetupE = Found<BRSetup>(prmSetupID);
    if (theSetupE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
    return theSetupE->Record().SetupClassID;
}

// A resource is of the type of every model it is sequenced in.
void BRResource::ValidateModelList()
{
    // These are the memberships in model sequences, which are separate from the record's own
    // RscModelID; ValidateRecord checks that one for existence.
    ValidateEach(itsModelList, std::mem_fn(&RscSequence::GetRscModelID), MSG_MODEL_TWICE,
                 [this](const SQLNullableLong& prmModelID) {
                     const MCEnvelope<BRRscModel> theModelE = Found<BRRscModel>(prmModelID);
                     if (theModelE.IsNull())
                         ThrowErr(BRErrObj::RULE_VIOLATION, MSG_LISTED_MODEL_MISSING);
                     if (theModelE->Record().RscModelType != Record().RscType)
                         ThrowErr(BRErrObj::RULE_VIOLATION, MSG_OTHER_MODEL_TYPE);
                 });
}

void BRResource::BeforePost()
{
    MCTRACE("BRResource::BeforePost");
    BRResourceStruct& theRecord = Record();
    // Without tool use the two limits have no meaning, and clearing them keeps leftover numbers
    // from being stored.
    if (theRecord.ToolUse == 0) {
        theRecord.ToolRework = 0;
        theRecord.ToolMaxUse = 0;
    }
    const BRResourceStruct* theSavedP = Saved();
    // A new resource keeps the values it was given. A stored one takes the model's when it changes
    // to another model: from 3 to 8 does so, from 8 to none or an unchanged 8 does not.
    if (theSavedP != nullptr && !theRecord.RscModelID.IsNull() && !(theRecord.RscModelID == theSavedP->RscModelID))
        TakeModelValues();
}

// A resource moved to another model takes the values the model gives its members.
void BRResource::TakeModelValues()
{
    const MCEnvelope<BRRscModel> theModelE = BRRscModel::GetByID(Record().RscModelID, GetDBConnect());
    if (theModelE.IsNull())
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
    const BRRscModelStruct& theModel = theModelE->Record();
    BRResourceStruct& theRecord = Record();
    // These five values replace what the record held, including values the caller set for the same
    // post.
    theRecord.SetupWeight = MCDouble(theModel.SetupWeight);
    theRecord.LossWeight = MCDouble(theModel.LossWeight);
    theRecord.GradationWeight = MCDouble(theModel.GradationWeight);
    theRecord.DynamicBuffer = theModel.DynamicBuffer;
    theRecord.ToolSchConstraint = theModel.ToolSchConstraint;
}

// Reading the lists.

void BRResource::OnReadVector(const char* prmVectorNameP)
{
    MCTRACE("BRResource::OnReadVector");
    // Without an ID there are no rows to look for, so the lists of a new resource stay empty.
    if (GetID().IsNull() || prmVectorNameP == nullptr)
        return;
    if (IsList(prmVectorNameP, "AllowedList")) {
        // Two reads, because a row may name this resource at either end; the second marks its
        // elements as inverted. Both are needed before a rewrite: DeleteRelatedObjects deletes the
        // rows of both directions, and a pair missing from memory would be lost.
        ReadRows(itsAllowedList, "M_ALLOWED.ALLOWEDFROMRSCID");
        ReadRows(itsAllowedList, "M_ALLOWED.ALLOWEDTORSCID", true);
    } else if (IsList(prmVectorNameP, "DeniedList")) {
        ReadRows(itsDeniedList, "M_DENIED.DENIEDFROMRSCID");
        ReadRows(itsDeniedList, "M_DENIED.DENIEDTORSCID", true);
    } else if (IsList(prmVectorNameP, "DownTimeList")) {
        ReadDownTimes();
    } else if (IsList(prmVectorNameP, "SchWorkTeamList")) {
        BRIterator<SchRsc> theRows(GetDBConnect());
        theRows.itsCondition = DBCondition("M_SCHRSC.RESOURCEID").EqualID(GetID());
        while (theRows.Next()) {
            // The list holds the teams themselves and not the rows that lead to them, so a row
            // whose team cannot be loaded stops the read with an error.
            const SQLNullableLong theTeamID = MCEnvelope<SchRsc>(*theRows)->GetSchWorkTeamID();
            const MCEnvelope<BRAPIObj> theTeamE = GetObjectByID("SchWorkTeam", theTeamID, GetDBConnect());
            if (theTeamE.IsNull())
                ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NOT_FOUND);
            itsSchWorkTeamList.AppendLoadedElement(theTeamE);
        }
    } else {
        // The lists declared with ElementsBy in COLUMNS are left to the base class.
        BRNotedRecord::OnReadVector(prmVectorNameP);
    }
}

template <class T>
void BRResource::ReadRows(BRVectorMgr<T>& prmList, const char* prmColumnP, bool prmInverted)
{
    BRIterator<T> theRows(GetDBConnect());
    theRows.itsCondition = DBCondition(prmColumnP).EqualID(GetID());
    while (theRows.Next()) {
        // Decided at compile time: an element type without SetInverted skips the call, so the
        // template can serve plain rows too.
        if constexpr (requires(T& prmPair) { prmPair.SetInverted(true); })
            MCEnvelope<T>(*theRows)->SetInverted(prmInverted);
        prmList.AppendLoadedElement(MCEnvelope<BRAPIObj>(*theRows));
    }
}

// Each stored down time becomes a fresh element that names no resource until
// the post writes it, so that two resources never share one.
void BRResource::ReadDownTimes()
{
    BRIterator<RscDownTime> theRows(GetDBConnect());
    theRows.itsCondition = DBCondition("M_RSCDOWNTIME.RESOURCEID").EqualID(GetID());
    while (theRows.Next()) {
        const MCEnvelope<RscDownTime> theRowE(*theRows);
        // Efficiency, span and note are taken over, the row's ID and resource are not. This fits
        // the post, which deletes the old rows of a list in use and writes each element again.
        const MCEnvelope<RscDownTime> theCopyE(RscDownTime::Create(GetDBConnect()));
        theCopyE->SetEfficiency(theRowE->GetEfficiency());
        theCopyE->SetSpan(theRowE->GetStartDate(), theRowE->GetEndDate());
        theCopyE->Note() = theRowE->Note();
        itsDownTimeList.AppendLoadedElement(MCEnvelope<BRAPIObj>(theCopyE));
    }
}

// Writing the lists.

void BRResource::AfterPost()
{
    MCTRACE("BRResource::AfterPost");
    const BRErrorHintScope theHint(*this);
    // Old rows must go before the new ones are written: the deletes select by this resource's ID
    // and would otherwise take the fresh rows as well. A new resource has no old rows.
    if (Saved() != nullptr)
        DeleteRelatedObjects(false);
    WriteLists();
    // Never read here: one dangling scheduled row must not block every post.
    itsSchWorkTeamList.ResetChanges(true);
    itsSchWorkTeamList.SetLoaded(false);
    DeleteEmptiedNote();
}

void BRResource::WriteLists()
{
    // A list not in use has no elements, so its call writes nothing, and the stored rows that
    // DeleteRows spared remain. After WriteLists each list in use is stored exactly as it stands
    // in memory, apart from the default setups that are skipped.
    WritePairs(itsAllowedList);
    WritePairs(itsDeniedList);
    WriteRows(itsDownTimeList);
    WriteRows(itsSetupDurationList);
    WriteRows(itsSetupList);
    WriteRows(itsSpecificSetupList);
    WriteDefaultSetups();
    WriteRows(itsDefSetupClassList);
    WriteModelList();
}

template <class T>
void BRResource::WriteRows(BRVectorMgr<T>& prmList)
{
    for (const MCEnvelope<BRAPIObj>& theElementE : prmList.Elements()) {
        // The elements are bound to the resource here because a new one has its ID only after its
        // own row has been written.
        SetResourceOf(theElementE, GetID());
        static_cast<T&>(*theElementE.GetPtr()).Post();
    }
}

// A default setup with neither duration of its own says nothing: no row.
void BRResource::WriteDefaultSetups()
{
    for (const MCEnvelope<BRAPIObj>& theElementE : itsDefSetupList.Elements()) {
        DefRscSetup& theDefault = static_cast<DefRscSetup&>(*theElementE.GetPtr());
        // A row stored for it earlier is already gone, since DeleteRelatedObjects cleared the
        // list's rows. Skipping the element therefore also removes a default whose durations were
        // taken away.
        if (!theDefault.HasDuration())
            continue;
        SetResourceOf(theElementE, GetID());
        theDefault.NullNegativeDurations();
        theDefault.Post();
    }
}

template <class T>
void BRResource::WritePairs(BRVectorMgr<T>& prmList)
{
    for (const MCEnvelope<BRAPIObj>& theElementE : prmList.Elements()) {
        T& thePair = static_cast<T&>(*theElementE.GetPtr());
        // The own end is set again although ValidatePairs did so before, because a new resource
        // had no ID at that time.
        if (thePair.IsInverted())
            thePair.SetToRscID(GetID());
        else
            thePair.SetFromRscID(GetID());
        thePair.Post();
    }
}

// Each membership goes to the end of its model's sequence.
// Among the model's rows and its members written earlier in the open
// transaction, which the database and the cache do not show yet.
std::int32_t BRResource::HighestSequenceNumber(const SQLNullableLong& prmModelID)
{
    const DBCondition theMembers = DBCondition("M_RSCSEQUENCE.RSCMODELID").EqualID(prmModelID);
    BRIterator<RscSequence> theRows(GetDBConnect());
    theRows.itsCondition = theMembers;
    // The result is the larger of the stored and the pending maximum. Rows up to 4 and a pending
    // member with 5 give 5, so the next member gets 6; going by the rows alone, two members
    // written in one transaction would both get 5.
    std::int32_t theHighest = theRows.Max("M_RSCSEQUENCE.SEQUENCENUMBER");
    std::vector<MCEnvelope<BRAPIObj>> thePending;
    GetCacheMgr(GetDBConnect())->GetPendingObjects(thePending, BRObjectType(RscSequence::OBJECT_NAME), theMembers);
    for (const MCEnvelope<BRAPIObj>& theMemberE : thePending)
        theHighest = std::max(theHighest, static_cast<const RscSequence&>(*theMemberE.GetPtr()).GetSequenceNumber());
    return theHighest;
}

void BRResource::WriteModelList()
{
    for (const MCEnvelope<BRAPIObj>& theElementE : itsModelList.Elements()) {
        RscSequence& theSequence = static_cast<RscSequence&>(*theElementE.GetPtr());
        theSequence.SetResourceID(GetID());
        // The number the element carried is overwritten, so a place in the sequence set by the
        // caller or read from the database is not taken over.
        theSequence.SetSequenceNumber(HighestSequenceNumber(theSequence.GetRscModelID()) + 1);
        theSequence.Post();
    }
}

void BRResource::DeleteRelatedObjects(bool prmAll)
{
    // After a post prmAll is false, and only lists in use give up their rows, to be written again.
    // For a delete it is true, and the rows of each list below go, whether or not the list was
    // read.
    MCTRACE("BRResource::DeleteRelatedObjects");
    // A pair is one row seen from both resources, so deleting it here also takes it out of what
    // the partner reads as its list.
    DeleteRows(itsAllowedList, prmAll,
               DBCondition("M_ALLOWED.ALLOWEDFROMRSCID").EqualID(GetID()).Or(
                   DBCondition("M_ALLOWED.ALLOWEDTORSCID").EqualID(GetID())));
    DeleteRows(itsDeniedList, prmAll,
               DBCondition("M_DENIED.DENIEDFROMRSCID").EqualID(GetID()).Or(
                   DBCondition("M_DENIED.DENIEDTORSCID").EqualID(GetID())));
    // Read before its rows go, so that no stored down time leaves its note behind.
    if (prmAll)
        itsDownTimeList.Load(this);
    // The stored rows go first; the notes are then deleted through the elements, which stay in
    // memory.
    DeleteRows(itsDownTimeList, prmAll, DBCondition("M_RSCDOWNTIME.RESOURCEID").EqualID(GetID()));
    DeleteDownTimeNotes(prmAll);
    DeleteRows(itsSetupDurationList, prmAll, DBCondition("M_SETUPDURATION.RESOURCEID").EqualID(GetID()));
    DeleteRows(itsSetupList, prmAll, DBCondition("M_RSCSETUP.RESOURCEID").EqualID(GetID()));
    DeleteRows(itsSpecificSetupList, prmAll, DBCondition("M_RSCSPECIFICSETUP.RESOURCEID").EqualID(GetID()));
    DeleteRows(itsDefSetupList, prmAll, DBCondition("M_DEFRSCSETUP.RESOURCEID").EqualID(GetID()));
    DeleteRows(itsDefSetupClassList, prmAll, DBCondition("M_DEFRSCSETUPCLASS.RESOURCEID").EqualID(GetID()));
    DeleteRows(itsModelList, prmAll, DBCondition("M_RSCSEQUENCE.RESOURCEID").EqualID(GetID()));
}

// Raising the tree's depth.

void BRResource::ChangeTreeLevel(int prmOldLevel, int prmNewLevel, DatabaseConnection* prmSessionP)
{
    MCTRACE("BRResource::ChangeTreeLevel");
    // Stays in force until the method returns, so it covers the change of the work centres as well
    // as that of the resources.
    const OrgTreeParameterCacheOff theCacheOff;
    // Keeping or lowering the depth changes nothing here.
    if (prmOldLevel >= prmNewLevel)
        return;
    // Works from the top down: the level above is settled first, so that the resources can then be
    // put under a work centre.
    BRWorkCenter::ChangeTreeLevel(prmOldLevel, prmNewLevel, prmSessionP);
    // True when the change crosses TREE_LEVEL. If the old depth had already reached it, the
    // resources are left where they are.
    if (prmOldLevel < TREE_LEVEL && prmNewLevel >= TREE_LEVEL)
        OrgTreeReparent<BRResource, BRWorkCenter>("M_RESOURCE.WORKCENTERID", "WorkCenterID",
                                                  MSG_DEFAULT_WORK_CENTER_CODE, prmSessionP);
}

// Deleting.

void BRResource::InternalDeleteValidation()
{
    MCTRACE("BRResource::InternalDeleteValidation");
    BRNotedRecord::InternalDeleteValidation();
    const BRErrorHintScope theHint(*this);
    // Must use the same test as BeforeDeleteSteps: the clients let through here are those whose
    // delete removes the schedule rows there. If the two differed, rows could be left naming a
    // deleted resource.
    if (!BRClientContext::IsZQVClient())
        RefuseWhileScheduled();
}

void BRResource::BeforeDeleteSteps()
{
    MCTRACE("BRResource::BeforeDeleteSteps");
    const BRErrorHintScope theHint(*this);
    if (BRClientContext::IsZQVClient())
        DeleteScheduledResults();
    DeleteRelatedObjects(true);
}

void BRResource::RefuseWhileScheduled()
{
    for (const char* theTableP : {"M_SCHRSC", "M_SCHCONSTRAINT", "M_LVLWORKTEAM", "M_SCHSETUP"}) {
        // The joined string, such as M_SCHRSC.RESOURCEID, is a temporary that lives until the call
        // has returned, so its c_str may be passed directly.
        if (FkIDExist(theTableP, (std::string(theTableP) + ".RESOURCEID").c_str(), GetID()))
            ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STILL_SCHEDULED);
    }
    if (IDExist("M_HSTRSC", "M_HSTRSC.RESOURCEID", GetID()))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_STILL_SCHEDULED);
}

// The reported rows go too: none may be left naming a deleted resource.
void BRResource::DeleteScheduledResults()
{
    // The team IDs are collected first, because the M_SCHRSC rows that lead to them are deleted in
    // DeleteScheduledTeams. Without such rows there is no team to clear, and that step is skipped.
    std::vector<SQLNullableLong> theTeamIDs;
    BRIterator<SchRsc> theTeamRows(GetDBConnect());
    theTeamRows.itsCondition = RowsNamingThis("M_SCHRSC");
    while (theTeamRows.Next())
        theTeamIDs.push_back(MCEnvelope<SchRsc>(*theTeamRows)->GetSchWorkTeamID());
    if (!theTeamIDs.empty())
        DeleteScheduledTeams(theTeamIDs);
    // The deletes are chained, so after one that fails the later ones are not tried and the
    // assertion follows.
    const bool theDeleted = DeleteChildren<LvlWorkTeam>(GetDBConnect(), RowsNamingThis("M_LVLWORKTEAM"),
                                                        BRCascade::EXTERNAL)
                            && DeleteChildren<BRSchConstraint>(GetDBConnect(), RowsNamingThis("M_SCHCONSTRAINT"),
                                                               BRCascade::INTERNAL)
                            && DeleteChildren<LvlConstraint>(GetDBConnect(), RowsNamingThis("M_LVLCONSTRAINT"),
                                                             BRCascade::EXTERNAL)
                            && DeleteChildren<SchSetup>(GetDBConnect(), RowsNamingThis("M_SCHSETUP"),
                                                        BRCascade::EXTERNAL)
                            && DeleteChildren<HstRsc>(GetDBConnect(), RowsNamingThis("M_HSTRSC"), BRCascade::EXTERNAL);
    if (!theDeleted)
        MCASSERTTEXT("theRows.DeleteAll()");
}

// The teams' rows of every resource go, their setups first, as these name
// the resource rows. The teams refuse a delete by the library's clients and
// stay, naming no resource any more.
void BRResource::DeleteScheduledTeams(const std::vector<SQLNullableLong>& prmTeamIDs)
{
    // The other resources of a team are affected too. If team 20 holds resources 5 and 7, deleting
    // 5 removes both M_SCHRSC rows and all setups of team 20.
    const DBCondition theSetups =
        DBCondition(RowsNamingThis("M_SCHSETUP")).Or(DBCondition("M_SCHSETUP.SCHWORKTEAMID").InIDs(prmTeamIDs));
    const DBCondition theRows =
        DBCondition(RowsNamingThis("M_SCHRSC")).Or(DBCondition("M_SCHRSC.SCHWORKTEAMID").InIDs(prmTeamIDs));
    if (!DeleteChildren<SchSetup>(GetDBConnect(), theSetups, BRCascade::EXTERNAL)
        || !DeleteChildren<SchRsc>(GetDBConnect(), theRows, BRCascade::EXTERNAL))
        MCASSERTTEXT("theRows.DeleteAll()");
    // The result is not looked at, unlike that of the two deletes above, because a team that
    // refuses is allowed to stay.
    DeleteChildren<BRSchWorkTeam>(GetDBConnect(), DBCondition("M_SCHWORKTEAM.SCHWORKTEAMID").InIDs(prmTeamIDs),
                                  BRCascade::EXTERNAL);
}

DBCondition BRResource::RowsNamingThis(const char* prmTableP) const
{
    return DBCondition((std::string(prmTableP) + ".RESOURCEID").c_str()).EqualID(GetID());
}

template <class T>
void BRResource::DeleteRows(const BRVectorMgr<T>& prmList, bool prmAll, const DBCondition& prmRows)
{
    // During a post the rows of an untouched list must stay, as there are no elements in memory
    // from which they could be written back.
    if (!prmAll && !IsInUse(prmList))
        return;
    if (!DeleteChildren<T>(GetDBConnect(), prmRows, BRCascade::EXTERNAL))
        MCASSERTTEXT("theRows.DeleteAll()");
}

// A removed down time takes its note along; with prmAll every listed one does.
void BRResource::DeleteDownTimeNotes(bool prmAll)
{
    // Removed elements lose their notes in both cases. The others keep theirs after a post,
    // because they are about to be written again. For a full delete, DeleteRelatedObjects has
    // loaded the list, so the second loop also meets down times that had not been read before.
    for (const MCEnvelope<BRAPIObj>& theElementE : itsDownTimeList.GetDeletedElements())
        static_cast<RscDownTime&>(*theElementE.GetPtr()).Note().DeleteNote(GetDBConnect(), true);
    if (!prmAll)
        return;
    for (const MCEnvelope<BRAPIObj>& theElementE : itsDownTimeList.Elements())
        static_cast<RscDownTime&>(*theElementE.GetPtr()).Note().DeleteNote(GetDBConnect(), true);
}

void BRResource::SetErrorHint()
{
    MCTRACE("BRResource::SetErrorHint()");
    // Found calls this after each lookup, so it works from the record alone and loads nothing,
    // which could set another hint.
    FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}

void BRResource::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRResource::GetObjectInfoToLog");
    prmText = Record().Code;
    AppendLogPart(prmText, Record().Name);
}

// Duplication.

bool BRResource::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRResource::DatabaseDuplicate()");
    // The column copy leaves out the fields marked NOT_COPIED, so the lambda supplies the work
    // centre and the lists. TechnologyID and InfiniteCapacity are marked the same way and are not
    // set here, so the copy does not take them over.
    return DuplicateByColumns(prmNewCodeP, prmNewID, &BRResourceStruct::Code, [this](BRResource& prmCopy) {
        // The work centre is taken only while the tree reaches resources.
        if (GetSysParamInt(SysParamNumber("MOD_RscTreeLevel")) > 0)
            prmCopy.Record().WorkCenterID = Record().WorkCenterID;
        CopyListsInto(prmCopy);
    });
}

// Current setups and scheduled teams are left out. A pair in which this
// resource is the to side becomes a pair from the copy to the partner.
void BRResource::CopyListsInto(BRResource& prmCopy)
{
    CopyListInto(itsAllowedList, prmCopy.itsAllowedList);
    CopyListInto(itsDeniedList, prmCopy.itsDeniedList);
    CopyListInto(itsDownTimeList, prmCopy.itsDownTimeList);
    CopyListInto(itsSetupDurationList, prmCopy.itsSetupDurationList);
    CopyListInto(itsSpecificSetupList, prmCopy.itsSpecificSetupList);
    CopyListInto(itsDefSetupList, prmCopy.itsDefSetupList);
    CopyListInto(itsDefSetupClassList, prmCopy.itsDefSetupClassList);
    // The copied memberships get new numbers in WriteModelList, so the copy does not share its
    // source's place in a sequence.
    CopyListInto(itsModelList, prmCopy.itsModelList);
}

// Each element is a new object with the source's stored values; a down time's
// note is a text of its own, so that the two resources never share a note row.
template <class T>
void BRResource::CopyListInto(BRVectorMgr<T>& prmSource, BRVectorMgr<T>& prmTarget)
{
    // Loaded here so that stored rows nobody has asked for yet are copied too.
    prmSource.Load(this);
    for (const MCEnvelope<BRAPIObj>& theElementE : prmSource.Elements()) {
        MCEnvelope<BRAPIObj> theCopyE;
        theElementE->GenericClone(theCopyE, false, MCEnvelope<BRAPIObj>(), true);
        MCASSERT(!theCopyE.IsNull());
        if constexpr (requires(T& prmPair) { prmPair.SetInverted(false); }) {
            T& thePair = static_cast<T&>(*theCopyE.GetPtr());
            // For source 5 and partner 7, the inverted pair 7 to 5 becomes 5 to 7 and is no longer
            // inverted. WritePairs then puts the copy's ID, say 9, on the from side and stores 9
            // to 7. Clearing the flag without the swap would lose the partner and store 9 to 5.
            if (thePair.IsInverted()) {
                const SQLNullableLong thePartner = thePair.GetFromRscID();
                thePair.SetFromRscID(thePair.GetToRscID());
                thePair.SetToRscID(thePartner);
                thePair.SetInverted(false);
            }
        }
        prmTarget.AddElement(theCopyE);
    }
}
