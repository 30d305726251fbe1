#include "OrgTreeDepth.h"

#include "BRDBBaseObj.h"
#include "SQLSysParam.h"

int OrgTreeRefusal(const OrgTreeLink& prmLink, const OrgTreeRefusals& prmRefusals, DatabaseConnection* prmSessionP)
{
    if (GetSysParamInt(PARAM_RSC_TREE_LEVEL) >= prmLink.itsLevel) {
        if (prmLink.itsParentID.IsNull())
            return prmRefusals.itsNoParent;
        if (!BRDBBaseObj::IDExist(prmLink.itsParentTableP, prmLink.itsParentColumnP, prmLink.itsParentID, prmSessionP))
            return prmRefusals.itsParentMissing;
        return 0;
    }
    if (prmLink.itsSavedParentIDP == nullptr)
        return prmLink.itsParentID.IsNull() ? 0 : prmRefusals.itsNewWithParent;
    return *prmLink.itsSavedParentIDP == prmLink.itsParentID ? 0 : prmRefusals.itsStoredMoved;
}
