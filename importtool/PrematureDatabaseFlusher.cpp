/*
 * Commits the top transaction and begins another when a statement matches a registered rule. Type
 * names are put in upper case both when stored and when checked, so the exact comparison ignores
 * case.
 */
#include "PrematureDatabaseFlusher.h"

#include "ImportTransactions.h"
#include "MCOREdebug.h"
#include "orvane.h"

PrematureDatabaseFlusher& PrematureDatabaseFlusher::Get()
{
    static PrematureDatabaseFlusher theFlusher;
    return theFlusher;
}

void PrematureDatabaseFlusher::AddRule(const MCString& prmObjectTypeName, int prmKind)
{
    itsRules.push_back(Rule{MCToUpperCopy(prmObjectTypeName), prmKind});
}

void PrematureDatabaseFlusher::CheckForFlush(const MCString& prmObjectTypeName, int prmKind, std::vector<int>& prmStack,
                                             int prmSession)
{
    MCTRACE("PrematureDatabaseFlusher::CheckForFlush");
    const MCString objectTypeName = MCToUpperCopy(prmObjectTypeName);
    for (const Rule& rule : itsRules) {
        if (rule.itsObjectTypeName != objectTypeName || rule.itsLevel != prmKind)
            continue;
        if (prmStack.empty())
            return;
        // A failed commit throws from here, so no new transaction is begun after it.
        CommitTopOf(prmStack);
        BeginOn(prmStack, prmSession, BR_TRANSACTION_CLIENT);
        return;
    }
}
