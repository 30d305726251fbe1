/*
 * Maps the area's columns and supplies its duplicate, its texts for errors and logs, and the
 * default area needed when the tree gets deeper. BRDepartment::ChangeTreeLevel calls the step for
 * areas before it reparents its departments, so the default area has to be posted by the time that
 * step returns.
 */
#include "BRArea.h"

#include "BRDepartment.h"
#include "BRObjectTypeRegistrar.h"
#include "BRSharedRules.h"
#include "MCOREdebug.h"
#include "MCOREstring.h"
#include "OrgTreeDepth.h"

namespace {
const auto theBRAreaRegistrar = BRObjectTypeRegistrar::Of<BRArea>();
} // namespace

const BRColumns<BRArea> BRArea::COLUMNS = {
    {"AreaID", &BRAreaStruct::AreaID, IDENTITY},
    {"Code", &BRAreaStruct::Code},
    {"Description", &BRAreaStruct::Description},
    {"CreationDate", &BRAreaStruct::CreationDate, READ_ONLY},
    {"ModificationDate", &BRAreaStruct::ModificationDate},
    {"Note", &BRArea::Note, "NOTEID"},
};

bool BRArea::DatabaseDuplicate(const char* prmNewCodeP, SQLNullableLong& prmNewID)
{
    MCTRACE("BRArea::DatabaseDuplicate()");
    return DuplicateByColumns(prmNewCodeP, prmNewID, &BRAreaStruct::Code);
}

// The area names itself in every client context.
void BRArea::SetErrorHint()
{
    MCTRACE("BRArea::SetErrorHint()");
    SetPendingErrorHint(MSG_OBJECT_TYPE, Record().Code);
}

void BRArea::GetObjectInfoToLog(MCString& prmText)
{
    MCTRACE("BRArea::GetObjectInfoToLog");
    prmText = CodeWithDescription(Record().Code, Record().Description);
}

// Raising the tree's depth.

MCEnvelope<BRArea> BRArea::GetByCode(const char* prmCodeP, DatabaseConnection* prmSessionP)
{
    return OrgTreeObjectWithCode<BRArea>(prmCodeP, prmSessionP);
}

void BRArea::ChangeTreeLevel(int prmOldLevel, int prmNewLevel, DatabaseConnection* prmSessionP)
{
    MCTRACE("BRArea::ChangeTreeLevel");
    // The level checks come first, so the database is asked only when the depth rises to exactly
    // the department's level. The look-up by code keeps a repeated run from making a second
    // default area.
    if (prmOldLevel >= prmNewLevel || prmNewLevel != BRDepartment::TREE_LEVEL
        || !OrgTreeTopHasParentless(prmOldLevel, prmSessionP)
        || !GetByCode(OrgTreeDefaultCode(MSG_DEFAULT_AREA_CODE), prmSessionP).IsNull())
        return;
    OrgTreeNewDefault<BRArea>(MSG_DEFAULT_AREA_CODE, prmSessionP)->InternalPost(false, 0);
}
