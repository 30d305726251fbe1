#include "BRExportGuard.h"

void BRRequire(bool prmCondition, const char* prmExpressionP)
{
    if (prmCondition)
        return;
    MCAssertFailed(prmExpressionP, __FILE__, __LINE__);
    // An assertion that a developer chose to ignore still stops the export:
    // its work would use what the condition guards.
    throw MCException(MCFormatString("Assertion failed: \"%s\"", prmExpressionP));
}
