// The MOs of a changed process: which of them the change reaches, and the
// move of the others onto the saved copy of the previous version. The MOs do
// both, through the interface their subsystem registers.
#include "BRProcess.h"

#include "BRProcessMOs.h"
#include "MCOREdebug.h"

void BRProcess::GetMOState(std::vector<SQLNullableLong>& prmApply, std::vector<SQLNullableLong>& prmKeep)
{
    MCTRACE("BRProcess::GetMOState");
    const BRProcessMOs::Reach theReach{itsApplyToDo != 0, itsDateToDo, itsApplyInProcess != 0};
    BRProcessMOs::Registered().Sort(GetDBConnect(), GetID(), theReach, prmApply, prmKeep);
}

void BRProcess::PerformSwitchOldProcess(const SQLNullableLong& prmMOID, BRVectorMgr<BROperationBlock>& prmCopyBlocks)
{
    MCTRACE("BRProcess::PerformSwitchOldProcess");
    BRProcessMOs::Registered().MoveOnto(GetDBConnect(), prmMOID, GetID(),
                                        TypedElements<BROperationBlock>(prmCopyBlocks));
}
