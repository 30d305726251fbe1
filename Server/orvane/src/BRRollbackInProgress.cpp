#include "BRRollbackInProgress.h"

#include "MCOREexception.h"

#include <algorithm>
#include <vector>

namespace {
constexpr const char* ROLLBACK_UNDER_WAY =
    "The session is being rolled back: its transactions cannot be ended, nor the session closed, before the "
    "roll-back is over.";

// Belongs to the host thread. A session is listed once: its roll-back is not
// reported to the hook again while the hook runs.
std::vector<const DatabaseConnection*> theRollingBack;
} // namespace

BRRollbackInProgress::BRRollbackInProgress(const DatabaseConnection* prmSessionP) : itsSessionP(prmSessionP)
{
    theRollingBack.push_back(prmSessionP);
}

BRRollbackInProgress::~BRRollbackInProgress()
{
    std::erase(theRollingBack, itsSessionP);
}

bool BRRollbackInProgress::Includes(const DatabaseConnection* prmSessionP)
{
    return std::find(theRollingBack.begin(), theRollingBack.end(), prmSessionP) != theRollingBack.end();
}

void BRRollbackInProgress::Refuse(const DatabaseConnection* prmSessionP)
{
    if (Includes(prmSessionP))
        throw MCException(ROLLBACK_UNDER_WAY);
}
