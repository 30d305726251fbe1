/*
 * Opens and ends library transactions, with the open handles of the run kept on one stack. BEGIN
 * statements push through BeginOn; END statements pop and pass the handle to CommitTransaction,
 * which logs the result and throws on failure. Between them, a rollback reported to the hook while
 * a block holds sets the skip flag, and the next END then ends its transaction without commit.
 */
#include "ImportTransactions.h"

#include "ImportSettings.h"
#include "QuillonException.h"
#include "UncommittedWork.h"
#include "orvane.h"

#include <iostream>

namespace {

MCString LastErrorText()
{
    // A null answer becomes an empty text, so no null pointer reaches MCString.
    const char* textP = BRGetLastError(0);
    return MCString(textP != nullptr ? textP : "");
}

void OnRollbackHook(int prmTransaction)
{
    ImportTransactions::Get().OnRollback(prmTransaction);
}

} // namespace

ImportTransactions& ImportTransactions::Get()
{
    static ImportTransactions theTransactions;
    return theTransactions;
}

void ImportTransactions::Begin(int prmSession, int prmMode)
{
    BeginOn(itsStack, prmSession, prmMode);
}

void ImportTransactions::CommitTop()
{
    CommitTopOf(itsStack);
}

void ImportTransactions::ExecuteBegin(ImportStatement& prmStatement)
{
    ImportSettings& settings = ImportSettings::Get();
    settings.itsLogFile << "*Begin transaction\n" << std::flush;
    // A batch-only BEGIN leaves the stack and the block flag as they were, so a rollback does not
    // start skipping on its account.
    if (prmStatement.itsKeyValue1 == kBatchOnly)
        return;
    Begin(settings.itsSession, BR_TRANSACTION_SCOPE);
    itsBlockHolding = true;
}

void ImportTransactions::ExecuteEnd(ImportStatement&)
{
    ImportSettings& settings = ImportSettings::Get();
    settings.itsLogFile << "*End transaction\n";
    if (itsStack.empty())
        throw QuillonException("Can't end a DBTransaction that has not yet began");
    const int handle = itsStack.back();
    itsStack.pop_back();
    // Read before the flag is cleared below. With handles 5 and 8 stacked, END takes 8 and the
    // block still holds for 5; a rollback reported while 8 ends can therefore set the flag anew.
    const bool commit = !itsSkip;
    // The block ends even when its commit fails: statements after it are no
    // longer held by it.
    if (itsStack.empty())
        itsBlockHolding = false;
    itsSkip = false;
    if (handle != 0)
        CommitTransaction(handle, commit);
}

void ImportTransactions::InstallHook()
{
    BRSetRollbackHook(&OnRollbackHook);
}

void ImportTransactions::RemoveHook()
{
    BRSetRollbackHook(nullptr);
    itsBlockHolding = false;
}

void ImportTransactions::OnRollback(int prmTransaction)
{
    if (prmTransaction != 0)
        ++itsLostTransactions;
    if (itsBlockHolding)
        itsSkip = true;
}

void ImportTransactions::EndAllWithoutCommit()
{
    while (!itsStack.empty()) {
        const int handle = itsStack.back();
        // Popped before the end call, whose result is not examined, so the loop finishes whatever
        // each end returns.
        itsStack.pop_back();
        if (handle != 0)
            BREndTransaction(handle, 0);
    }
}

void CommitTopOf(std::vector<int>& prmStack)
{
    if (prmStack.empty())
        return;
    const int handle = prmStack.back();
    prmStack.pop_back();
    if (handle != 0)
        CommitTransaction(handle, true);
}

void BeginOn(std::vector<int>& prmStack, int prmSession, int prmMode)
{
    const int handle = BRBeginTransaction(prmSession, prmMode);
    if (handle != 0)
        prmStack.push_back(handle);
}

// The lines of a failed commit are comments of the error file, after its
// header, so that the file still imports. A commit that reaches the database
// (the outermost one) takes the run's uncommitted work with it.
void CommitTransaction(int prmTransaction, bool prmCommit)
{
    ImportSettings& settings = ImportSettings::Get();
    settings.itsLogFile << (prmCommit ? "Committing" : "Ending") << " transaction..." << std::flush;
    if (BREndTransaction(prmTransaction, prmCommit ? 1 : 0) == 0) {
        settings.itsLogFile << "OK.\n";
        // Callers pop the handle before they call, so an empty stack means that this was the
        // outermost transaction. After an inner commit the work stays listed, as an outer rollback
        // could still lose it.
        if (prmCommit && ImportTransactions::Get().Stack().empty())
            UncommittedWork::Get().Forget();
        return;
    }
    WriteErrorComment(settings.itsErrorFile, "Error during commit:");
    WriteErrorComment(settings.itsErrorFile, LastErrorText());
    settings.itsLogFile << "An error occured, see error file.\n";
    throw QuillonException(kCommitError);
}
