// The special behaviours of the object manager's save.
#ifndef BROBJECTMGRCONSTANTS_H
#define BROBJECTMGRCONSTANTS_H

constexpr int BRObjectMgr_NORMAL = 0;
constexpr int BRObjectMgr_DELETE_AFTER_INSERT = 1;
constexpr int BRObjectMgr_UPDATE_BEFORE_DELETE = 2;

#endif
