#include "BRClientContext.h"

#include "SQLSysParam.h"

namespace {
// Belongs to the host thread, as every process-wide value of the framework.
int theClientContext = 0;
} // namespace

int BRClientContext::Get()
{
    return theClientContext;
}

void BRClientContext::Set(int prmContext)
{
    theClientContext = prmContext;
}

bool BRClientContext::IsZQVInterface()
{
    return GetSysParamInt(SysParamNumber("MOD_ZQVInterface")) != 0 || IsZQVClient();
}
