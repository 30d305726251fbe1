/*
 * Validates a department's link to its area and its code, and adds what the tree needs when its
 * depth is raised. Raising works from the top down: the default area first, then the departments
 * moved under it, then a default department for objects of the old top level that have no parent.
 * Each default is looked up by its code, so it is not made twice.
 */
#include "BRDepartment.h"

#include "BRArea.h"
#include "BRClientContext.h"
#include "BRErrorHintScope.h"
#include "BRObjectTypeRegistrar.h"
#include "BRSharedRules.h"
#include "BRWorkCenter.h"
#include "MCOREdebug.h"
#include "OrgTreeDepth.h"

namespace {
const auto theBRDepartmentRegistrar = BRObjectTypeRegistrar::Of<BRDepartment>();

constexpr OrgTreeRefusals AREA_REFUSALS = {BRDepartment::MSG_NO_AREA, BRDepartment::MSG_AREA_MISSING,
                                           BRDepartment::MSG_AREA_MOVED, BRDepartment::MSG_NEW_WITH_AREA};
} // namespace

const BRColumns<BRDepartment> BRDepartment::COLUMNS = {
    {"DepartmentID", &BRDepartmentStruct::DepartmentID, IDENTITY},
    {"AreaID", &BRDepartmentStruct::AreaID, References("Area", CASCADE_INTERNAL.At(1))},
    {"Code", &BRDepartmentStruct::Code},
    {"Description", &BRDepartmentStruct::Description},
    {"CreationDate", &BRDepartmentStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRDepartmentStruct::ModificationDate},
    {"Note", &BRDepartment::Note, "NOTEID"},
};

void BRDepartment::InternalPostValidation()
{
    MCTRACE("BRDepartment::InternalPostValidation");
    // Lives until the method returns, so the hint stands while any of the checks below throws.
    const BRErrorHintScope theHint(*this);
    RefuseChangedID();
    const BRDepartmentStruct* theSavedP = Saved();
    // The null pointer tells OrgTreeRefusal that there is no saved area to compare with.
    const OrgTreeLink theArea = {TREE_LEVEL, "M_AREA", "M_AREA.AREAID", Record().AreaID,
                                 theSavedP != nullptr ? &theSavedP->AreaID : nullptr};
    // 0 accepts the link; any other value is the number of the message to throw.
    if (const int theRefusal = OrgTreeRefusal(theArea, AREA_REFUSALS, GetDBConnect()); theRefusal != 0)
        ThrowErr(BRErrObj::RULE_VIOLATION, theRefusal);
    ValidateOwnCode();
}

// Under the ZQV client the department names itself in no hint; nor does a
// hint left by an earlier object speak for it.
void BRDepartment::SetErrorHint()
{
    MCTRACE("BRDepartment::SetErrorHint()");
    if (BRClientContext::IsZQVClient())
        ClearPendingErrorHint();
    else
        FormatErrorHint(MSG_OBJECT_TYPE, "%s", Record().Code);
}

void BRDepartment::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRDepartment::GetObjectInfoToLog");
    prmText = CodeWithDescription(Record().Code, Record().Description);
}

// Raising the tree's depth.

MCEnvelope<BRDepartment> BRDepartment::GetByCode(const char* prmCodeP, DatabaseConnection* prmSessionP)
{
    return OrgTreeObjectWithCode<BRDepartment>(prmCodeP, prmSessionP);
}

void BRDepartment::ChangeTreeLevel(int prmOldLevel, int prmNewLevel, DatabaseConnection* prmSessionP)
{
    MCTRACE("BRDepartment::ChangeTreeLevel");
    if (prmOldLevel >= prmNewLevel)
        return;
    // Entered only when the raise crosses the department's level. The area step must run first,
    // because the departments are reparented to the default area by its code.
    if (prmOldLevel < TREE_LEVEL && prmNewLevel >= TREE_LEVEL) {
        BRArea::ChangeTreeLevel(prmOldLevel, prmNewLevel, prmSessionP);
        OrgTreeReparent<BRDepartment, BRArea>("M_DEPARTMENT.AREAID", "AreaID", MSG_DEFAULT_AREA_CODE, prmSessionP);
    }
    // No default department is made if the old depth already reached the work centre's level, if
    // the old top level has no object without a parent, or if a department already has the default
    // code.
    if (prmOldLevel >= BRWorkCenter::TREE_LEVEL || !OrgTreeTopHasParentless(prmOldLevel, prmSessionP)
        || !GetByCode(OrgTreeDefaultCode(MSG_DEFAULT_DEPARTMENT_CODE), prmSessionP).IsNull())
        return;
    const MCEnvelope<BRDepartment> theDefaultE = OrgTreeNewDefault<BRDepartment>(MSG_DEFAULT_DEPARTMENT_CODE, prmSessionP);
    // From this depth on the default department gets the default area, and it must be set before
    // InternalPost writes the record.
    if (prmNewLevel >= TREE_LEVEL)
        theDefaultE->Record().AreaID = OrgTreeDefaultID<BRArea>(MSG_DEFAULT_AREA_CODE, prmSessionP);
    theDefaultE->InternalPost(false, 0);
}
