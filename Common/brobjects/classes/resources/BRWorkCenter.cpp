/*
 * Checks a work centre before it is written and brings work centres along when the organisation
 * tree gets deeper. Validation refuses on the first broken rule, in the order ID, department,
 * analyst, capacity, code. The department rule is left to OrgTreeRefusal, which depends on the
 * current tree depth. ChangeTreeLevel works from the departments down, since work centres can only
 * be attached to a default department that already exists.
 */
#include "BRWorkCenter.h"

#include "BRDepartment.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "BRResource.h"
#include "BRSchAnalyst.h"
#include "BRSharedRules.h"
#include "MCOREdebug.h"
#include "OrgTreeDepth.h"

namespace {
const auto theBRWorkCenterRegistrar = BRObjectTypeRegistrar::Of<BRWorkCenter>();

// The order must match the fields of OrgTreeRefusals: all are plain ints, so a swapped pair would
// compile and report the wrong message.
constexpr OrgTreeRefusals DEPARTMENT_REFUSALS = {BRWorkCenter::MSG_NO_DEPARTMENT, BRWorkCenter::MSG_DEPARTMENT_MISSING,
                                                 BRWorkCenter::MSG_DEPARTMENT_MOVED,
                                                 BRWorkCenter::MSG_NEW_WITH_DEPARTMENT};
} // namespace

const BRColumns<BRWorkCenter> BRWorkCenter::COLUMNS = {
    {"WorkCenterID", &BRWorkCenterStruct::WorkCenterID, IDENTITY},
    {"DepartmentID", &BRWorkCenterStruct::DepartmentID,
     References("Department", CASCADE_INTERNAL.At(1)) | FieldNote("MOD_RscTreeLevel > 1")},
    {"SchAnalystID", &BRWorkCenterStruct::SchAnalystID,
     References("SchAnalyst", Refuse(BRSchAnalyst::MSG_NAMED_BY_WORK_CENTER).At(1))},
    {"Code", &BRWorkCenterStruct::Code, MANDATORY},
    {"Description", &BRWorkCenterStruct::Description},
    {"Capacity", &BRWorkCenterStruct::Capacity, FieldNote(">= 0")},
    {"CreationDate", &BRWorkCenterStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRWorkCenterStruct::ModificationDate},
    {"Note", &BRWorkCenter::Note, "NOTEID"},
};

void BRWorkCenter::InternalPostValidation()
{
    MCTRACE("BRWorkCenter::InternalPostValidation");
    const BRErrorHintScope theHint(*this);
    RefuseChangedID();
    const BRWorkCenterStruct& theRecord = Record();
    const BRWorkCenterStruct* theSavedP = Saved();
    // A null saved parent marks the work centre as new. At depth 1, below TREE_LEVEL 2, a new one
    // naming a department is refused with 217006, while a stored one may keep its department but
    // gets 217005 if it changes.
    const OrgTreeLink theDepartment = {TREE_LEVEL, "M_DEPARTMENT", "M_DEPARTMENT.DEPARTMENTID", theRecord.DepartmentID,
                                       theSavedP != nullptr ? &theSavedP->DepartmentID : nullptr};
    if (const int theRefusal = OrgTreeRefusal(theDepartment, DEPARTMENT_REFUSALS, GetDBConnect()); theRefusal != 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, theRefusal);
    // The analyst is optional, so only an ID that is set is looked up.
    if (!theRecord.SchAnalystID.IsNull()
        && !IDExist("M_SCHANALYST", "M_SCHANALYST.SCHANALYSTID", theRecord.SchAnalystID))
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_ANALYST_MISSING);
    // Zero is accepted.
    if (theRecord.Capacity < 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, MSG_NEGATIVE_CAPACITY);
    ValidateOwnCode();
}

// The work centre names itself in every client context.
void BRWorkCenter::SetErrorHint()
{
    MCTRACE("BRWorkCenter::SetErrorHint()");
    SetPendingErrorHint(MSG_OBJECT_TYPE, Record().Code);
}

void BRWorkCenter::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRWorkCenter::GetObjectInfoToLog");
    prmText = CodeWithDescription(Record().Code, Record().Description);
}

// Raising the tree's depth.

MCEnvelope<BRWorkCenter> BRWorkCenter::GetByCode(const char* prmCodeP, DatabaseConnection* prmSessionP)
{
    return OrgTreeObjectWithCode<BRWorkCenter>(prmCodeP, prmSessionP);
}

void BRWorkCenter::ChangeTreeLevel(int prmOldLevel, int prmNewLevel, DatabaseConnection* prmSessionP)
{
    MCTRACE("BRWorkCenter::ChangeTreeLevel");
    // Only a deeper tree needs work; an equal or lower depth leaves every link as it is.
    if (prmOldLevel >= prmNewLevel)
        return;
    // Must come first: the reparenting below looks up the default department by code and throws
    // 100087 if a work centre needs it and it is missing.
    BRDepartment::ChangeTreeLevel(prmOldLevel, prmNewLevel, prmSessionP);
    if (prmNewLevel >= TREE_LEVEL)
        OrgTreeReparent<BRWorkCenter, BRDepartment>("M_WORKCENTER.DEPARTMENTID", "DepartmentID",
                                                    MSG_DEFAULT_DEPARTMENT_CODE, prmSessionP);
    // The default is made only when the resource level was not yet in force, an object of the old
    // top level lacks a parent, and the code is still free. The last test keeps a repeated change
    // from making a second default.
    if (prmOldLevel >= BRResource::TREE_LEVEL || !OrgTreeTopHasParentless(prmOldLevel, prmSessionP)
        || !GetByCode(OrgTreeDefaultCode(MSG_DEFAULT_WORK_CENTER_CODE), prmSessionP).IsNull())
        return;
    const MCEnvelope<BRWorkCenter> theDefaultE = OrgTreeNewDefault<BRWorkCenter>(MSG_DEFAULT_WORK_CENTER_CODE, prmSessionP);
    theDefaultE->Record().Capacity = 1;
    // The reparenting ran before this object existed, so its department is set here. Going from 0
    // to 1 leaves it null; going from 0 to 2 fills it.
    if (prmNewLevel >= TREE_LEVEL)
        theDefaultE->Record().DepartmentID = OrgTreeDefaultID<BRDepartment>(MSG_DEFAULT_DEPARTMENT_CODE, prmSessionP);
    theDefaultE->InternalPost(false, 0);
}
