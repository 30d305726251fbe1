// The set-based changes of generic table objects that an object manager holds
// until the outermost commit: rows to delete by a condition, and rows to give
// an object's column values by a condition. Each carries the serial number of
// the scope that recorded it, whose roll-back drops it again.
#ifndef BRPENDINGOPERATIONS_H
#define BRPENDINGOPERATIONS_H

#include "BRObjectMgrConstants.h"
#include "BRObjectType.h"
#include "DBCondition.h"
#include "MCOREletenv.h"
#include "MCOREstring.h"

#include <vector>

class BRAPIObj;

struct PendingDeleteEntry {
    MCString itsTypeName;
    BRObjectType itsObjectType;
    DBCondition itsCondition;
    bool itsDone = false;
    int itsFlags = BRObjectMgr_NORMAL;
    // The objects in memory that the condition selected, held DELETED.
    std::vector<MCEnvelope<BRAPIObj>> itsObjects;
    int itsSerialNumber = 0;
};

struct PendingUpdateEntry {
    MCString itsObjectName;
    BRObjectType itsObjectType;
    DBCondition itsCondition;
    bool itsDone = false;
    MCEnvelope<BRAPIObj> itsObject;
    int itsSerialNumber = 0;
};

#endif
