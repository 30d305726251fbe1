// The process-wide SQLException text hook taken away for a scope: the
// exceptions raised meanwhile neither read nor become the current business
// error. The hook is put back however the scope ends.
#ifndef SQLTEXTHOOKSUSPENSION_H
#define SQLTEXTHOOKSUSPENSION_H

#include "SQLException.h"

class SQLTextHookSuspension {
public:
    SQLTextHookSuspension();
    ~SQLTextHookSuspension();
    SQLTextHookSuspension(const SQLTextHookSuspension&) = delete;
    SQLTextHookSuspension& operator=(const SQLTextHookSuspension&) = delete;

private:
    SQLException::TextHook itsSavedHookP;
};

#endif
