// The run's database transactions: the stack of open transaction handles
// (top at the end), the flag that skips statements after a failure, and the
// rollback hook. Program-wide: one import per process.
#ifndef IMPORTTRANSACTIONS_H
#define IMPORTTRANSACTIONS_H

#include "ImportStatement.h"

#include <vector>

class ImportTransactions {
public:
    static ImportTransactions& Get();

    std::vector<int>& Stack() { return itsStack; }
    bool IsSkipping() const { return itsSkip; }
    void SetSkip(bool prmSkip) { itsSkip = prmSkip; }

    // BRBeginTransaction (session, mode); a non-zero handle is pushed.
    void Begin(int prmSession, int prmMode);
    // Pops the top handle and commits it when non-zero; nothing when the stack is empty.
    void CommitTop();

    // BEGIN_TRANSACTION / BEGIN_BATCH and END_TRANSACTION / END_BATCH statements.
    void ExecuteBegin(ImportStatement& prmStatement);
    void ExecuteEnd(ImportStatement& prmStatement);

private:
    std::vector<int> itsStack;
    bool itsSkip = false;
};

// Ends the transaction with or without commit; a failed end writes its lines
// and throws QuillonException("Commit Error").
void CommitTransaction(int prmTransaction, bool prmCommit);
// The console's progress line: done as a percentage of total.
void ShowProgress(long long prmTotal, long long prmDone);

#endif
