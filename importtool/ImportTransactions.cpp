#include "ImportTransactions.h"

#include "ImportSettings.h"
#include "QuillonException.h"
#include "orvane.h"

#include <iostream>

namespace {

const char* const kBatchOnly = "BATCH_ONLY";

MCString LastErrorText()
{
    const char* textP = BRGetLastError(0);
    return MCString(textP != nullptr ? textP : "");
}

} // namespace

ImportTransactions& ImportTransactions::Get()
{
    static ImportTransactions theTransactions;
    return theTransactions;
}

void ImportTransactions::Begin(int prmSession, int prmMode)
{
    const int handle = BRBeginTransaction(prmSession, prmMode);
    if (handle != 0)
        itsStack.push_back(handle);
}

void ImportTransactions::CommitTop()
{
    if (itsStack.empty())
        return;
    const int handle = itsStack.back();
    itsStack.pop_back();
    if (handle != 0)
        CommitTransaction(handle, true);
}

void ImportTransactions::ExecuteBegin(ImportStatement& prmStatement)
{
    ImportSettings& settings = ImportSettings::Get();
    settings.itsLogFile << "*Begin transaction\n" << std::flush;
    if (prmStatement.itsKeyValue1 == kBatchOnly)
        return;
    Begin(settings.itsSession, BR_TRANSACTION_SCOPE);
}

void ImportTransactions::ExecuteEnd(ImportStatement&)
{
    ImportSettings& settings = ImportSettings::Get();
    settings.itsLogFile << "*End transaction\n";
    if (itsStack.empty())
        throw QuillonException("Can't end a DBTransaction that has not yet began");
    const int handle = itsStack.back();
    itsStack.pop_back();
    if (handle != 0)
        CommitTransaction(handle, !itsSkip);
    itsSkip = false;
}

// The lines of a failed commit are comments of the error file, after its
// header, so that the file still imports.
void CommitTransaction(int prmTransaction, bool prmCommit)
{
    ImportSettings& settings = ImportSettings::Get();
    settings.itsLogFile << (prmCommit ? "Committing" : "Ending") << " transaction..." << std::flush;
    if (BREndTransaction(prmTransaction, prmCommit ? 1 : 0) == 0) {
        settings.itsLogFile << "OK.\n";
        return;
    }
    WriteErrorFileHeader(settings.itsErrorFile);
    settings.itsErrorFile << ";Error during commit:\n;" << LastErrorText() << '\n';
    settings.itsLogFile << "An error occured, see error file.\n";
    throw QuillonException("Commit Error");
}
