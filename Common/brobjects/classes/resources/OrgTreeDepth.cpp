/*
 * Decides whether a child's parent link fits the current tree depth and supplies the shared
 * helpers for raising that depth. Refusals are returned as message numbers, leaving the throw to
 * the caller.
 */
#include "OrgTreeDepth.h"

#include "BRDBBaseObj.h"
#include "BRDepartment.h"
#include "BRResource.h"
#include "BRWorkCenter.h"
#include "MessageLib.h"
#include "SQLSysParam.h"

int OrgTreeRefusal(const OrgTreeLink& prmLink, const OrgTreeRefusals& prmRefusals, DatabaseConnection* prmSessionP)
{
    // Depth 2 puts levels 1 and 2 in force, so a link at level 2 needs an existing parent and one
    // at level 3 is frozen.
    if (GetSysParamInt(SysParamNumber("MOD_RscTreeLevel")) >= prmLink.itsLevel) {
        if (prmLink.itsParentID.IsNull())
            return prmRefusals.itsNoParent;
        if (!BRDBBaseObj::IDExist(prmLink.itsParentTableP, prmLink.itsParentColumnP, prmLink.itsParentID, prmSessionP))
            return prmRefusals.itsParentMissing;
        return 0;
    }
    // With the level not in force, a parent that is named is not looked up.
    if (prmLink.itsSavedParentIDP == nullptr)
        return prmLink.itsParentID.IsNull() ? 0 : prmRefusals.itsNewWithParent;
    return *prmLink.itsSavedParentIDP == prmLink.itsParentID ? 0 : prmRefusals.itsStoredMoved;
}

MCString OrgTreeDefaultCode(int prmCodeMessage)
{
    return MessageLib::DefaultText(prmCodeMessage);
}

bool OrgTreeTopHasParentless(int prmOldLevel, DatabaseConnection* prmSessionP)
{
    switch (prmOldLevel) {
    case 0:
        return !OrgTreeParentless<BRResource>("M_RESOURCE.WORKCENTERID", prmSessionP).empty();
    case 1:
        return !OrgTreeParentless<BRWorkCenter>("M_WORKCENTER.DEPARTMENTID", prmSessionP).empty();
    case 2:
        return !OrgTreeParentless<BRDepartment>("M_DEPARTMENT.AREAID", prmSessionP).empty();
    // Depth 3 is the deepest, so no level is left to raise.
    default:
        return false;
    }
}

OrgTreeParameterCacheOff::OrgTreeParameterCacheOff()
{
    // Paired with the destructor, so the cache also comes back on when an exception ends the
    // change.
    DisableParameterCache();
}

OrgTreeParameterCacheOff::~OrgTreeParameterCacheOff()
{
    EnableParameterCache();
}
