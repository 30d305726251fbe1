// The depth of the organisation tree (system parameter 78, 0 to 3): a level is
// in force when the parameter reaches it. In force, the child needs a parent
// that exists; not in force, a new child gets none and a stored one keeps the
// one it has, so that links are frozen rather than cleared.
#ifndef ORGTREEDEPTH_H
#define ORGTREEDEPTH_H

#include "SQLNullableLong.h"

class DatabaseConnection;

constexpr int PARAM_RSC_TREE_LEVEL = 78;

// The refusals of one level, one message each.
struct OrgTreeRefusals {
    int itsNoParent;
    int itsParentMissing;
    int itsStoredMoved;
    int itsNewWithParent;
};

// The parent link of a child at its level.
struct OrgTreeLink {
    int itsLevel;
    // The parent's table and ID column, "M_AREA" and "M_AREA.AREAID".
    const char* itsParentTableP;
    const char* itsParentColumnP;
    const SQLNullableLong& itsParentID;
    // The parent as last loaded; null for a new child.
    const SQLNullableLong* itsSavedParentIDP;
};

// 0 when the link keeps the depth rules as the database holds the
// parameter now, else the message that refuses it.
int OrgTreeRefusal(const OrgTreeLink& prmLink, const OrgTreeRefusals& prmRefusals, DatabaseConnection* prmSessionP);

#endif
