// The run's database transactions: the stack of open transaction handles
// (top at the end), the flag that skips statements after a failure, and the
// rollback hook. Program-wide: one import per process.
#ifndef IMPORTTRANSACTIONS_H
#define IMPORTTRANSACTIONS_H

#include "ImportStatement.h"

#include <vector>

// The key of the BEGIN that the data run puts before a batch of its own: it
// opens no database transaction.
inline constexpr const char* kBatchOnly = "BATCH_ONLY";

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

    // The tool's hook hears of every rollback of the run, so that the run
    // knows when work it executed was lost; a rollback sets the skip flag
    // only while a BEGIN_TRANSACTION block holds the hook.
    void InstallHook();
    void RemoveHook();
    void OnRollback(int prmTransaction);
    bool IsBlockHolding() const { return itsBlockHolding; }
    // Rollbacks of a transaction of the run so far (a failed commit, an END
    // without commit). A refused save rolls back only its own scope: the
    // batch's earlier saves stay and are written by its commit.
    int LostTransactions() const { return itsLostTransactions; }
    // Ends every open transaction without commit, top first; used when the run stops.
    void EndAllWithoutCommit();

private:
    std::vector<int> itsStack;
    bool itsSkip = false;
    bool itsBlockHolding = false;
    int itsLostTransactions = 0;
};

// The stack's top handle popped and committed when non-zero; nothing on an empty stack.
void CommitTopOf(std::vector<int>& prmStack);
// BRBeginTransaction (session, mode); a non-zero handle is pushed on the stack.
void BeginOn(std::vector<int>& prmStack, int prmSession, int prmMode);
// The failure of a refused commit.
inline constexpr const char* kCommitError = "Commit Error";
// Ends the transaction with or without commit; a failed end writes its lines
// and throws QuillonException(kCommitError).
void CommitTransaction(int prmTransaction, bool prmCommit);
// The console's progress line: done as a percentage of total.
void ShowProgress(long long prmTotal, long long prmDone);
// The whole percentage that ShowProgress prints.
long long ProgressPercent(long long prmTotal, long long prmDone);

#endif
