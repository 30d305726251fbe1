/*
 * Shares one process-wide statement list, emptied when taken.
 */
#include "UncommittedWork.h"

#include <utility>

UncommittedWork& UncommittedWork::Get()
{
    static UncommittedWork theWork;
    return theWork;
}

StatementList UncommittedWork::Take()
{
    // Unlike Forget, this leaves itsCommits unchanged.
    return std::exchange(itsStatements, StatementList());
}
