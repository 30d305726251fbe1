#include "PrematureDatabaseFlusher.h"

PrematureDatabaseFlusher& PrematureDatabaseFlusher::Get()
{
    static PrematureDatabaseFlusher theFlusher;
    return theFlusher;
}

void PrematureDatabaseFlusher::AddRule(const MCString& prmObjectTypeName, int prmKind)
{
    itsRules.push_back(Rule{MCToUpperCopy(prmObjectTypeName), prmKind});
}
