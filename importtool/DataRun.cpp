#include "DataRun.h"

#include "ImportSettings.h"
#include "ImportTransactions.h"
#include "MCOREtimetext.h"
#include "ObjectTypeNames.h"
#include "QuillonException.h"
#include "StatementExecution.h"
#include "UncommittedWork.h"
#include "VariableTable.h"
#include "orvane.h"

#include <chrono>
#include <iostream>
#include <string>

namespace {

const char* const kBatchOnly = "BATCH_ONLY";
const char* const kErrorInErrorFile = "An error occured, see error file.";
const char* const kSkippedInBlock = "Skipped: an earlier statement of its transaction failed; not imported.";
const char* const kElementLineRefused = "Not executed: a line that belongs to it has a syntax error; not imported.";
const char* const kSkippedWithoutBatch = "Skipped: an earlier statement failed while batching is off; not imported.";

void ReportError(ImportStatement& prmStatement, const MCString& prmMessage)
{
    ImportSettings& settings = ImportSettings::Get();
    prmStatement.ReportStatementError(settings.itsErrorFile, settings.itsSummaryLog, prmMessage, false, false);
}

const char* ElapsedSince(std::chrono::steady_clock::time_point prmStart)
{
    return ElapsedText(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - prmStart).count());
}

// The variables that the statement tree bound point at objects that are not
// in the database: later references must fail instead of reaching them.
void RemoveVariablesOf(const ImportStatement& prmStatement)
{
    if (prmStatement.itsVariableName.Len() > 0)
        VariableTable::Get().Remove(prmStatement.itsVariableName);
    for (const auto& [field, children] : prmStatement.itsNested) {
        for (const StatementEnvelope& child : children)
            RemoveVariablesOf(*child.GetPtr());
    }
}

bool IsBeginTransaction(const ImportStatement& prmStatement)
{
    return prmStatement.itsKind == KIND_BEGIN && prmStatement.itsKeyValue1 != kBatchOnly;
}

// What a rollback takes with it: the main statements and the BEGIN of an
// explicit transaction, whose record lets the error file open the block again.
bool CountsAsWork(const ImportStatement& prmStatement)
{
    if (prmStatement.itsKind == KIND_BEGIN)
        return IsBeginTransaction(prmStatement);
    return prmStatement.itsKind != KIND_END;
}

// A block can also fail through a rollback that no statement of it reported.
MCString RolledBackWith(int prmFailedNumber)
{
    if (prmFailedNumber < 0)
        return "Rolled back with its transaction; not imported.";
    return MCFormatString("Rolled back with the failure of statement %d; not imported.", prmFailedNumber);
}

// The progress line follows the reader through the data: its size is what
// remained after the [Data] header.
class DataProgress {
public:
    explicit DataProgress(ImportFileReader& prmReader)
        : itsReader(prmReader), itsStart(prmReader.GetPosition()), itsTotal(prmReader.GetRemainingSize(itsStart, true))
    {
    }
    void Show() const { ShowProgress(itsTotal, itsReader.GetPosition() - itsStart); }
    void ShowDone() const { ShowProgress(itsTotal, itsTotal); }

private:
    ImportFileReader& itsReader;
    std::int64_t itsStart;
    std::int64_t itsTotal;
};

// The tool's rollback hook is in place for the whole data run.
class RollbackHookScope {
public:
    RollbackHookScope() { ImportTransactions::Get().InstallHook(); }
    ~RollbackHookScope()
    {
        ImportTransactions::Get().RemoveHook();
        UncommittedWork::Get().Forget();
    }
    RollbackHookScope(const RollbackHookScope&) = delete;
    RollbackHookScope& operator=(const RollbackHookScope&) = delete;
};

} // namespace

// The first line written is preceded by the reason, once.
void WriteRemainingDataLines(ImportFileReader& prmReader, const MCString& prmReason)
{
    MCString line;
    while (prmReader.CurrentSection() != SECTION_DATA && prmReader.ReadLine(line)) {
    }
    std::ostream& errorFile = ImportSettings::Get().itsErrorFile;
    bool first = true;
    while (prmReader.ReadLine(line) && prmReader.CurrentSection() == SECTION_DATA) {
        if (first)
            WriteErrorComment(errorFile, "Not read: " + prmReason + "; the lines below were not imported.");
        first = false;
        errorFile << line << '\n';
    }
}

void ExecuteMainStatement(ImportStatement& prmStatement)
{
    ExecuteStatement(prmStatement, false, 0, HolderRef());
}

bool ParseDataAndImport(StatementList& prmQueue, ImportFileReader& prmReader, const DefinitionTable& prmDefinitions)
{
    std::cout << "Parsing Data and importing from:\t" << ImportSettings::Get().itsDataFileName << '\t' << std::flush;
    const auto start = std::chrono::steady_clock::now();

    MCString line;
    while (prmReader.CurrentSection() == SECTION_NONE && prmReader.ReadLine(line)) {
    }
    if (prmReader.CurrentSection() != SECTION_DATA)
        return true;

    const DataProgress progress(prmReader);
    const RollbackHookScope hook;
    DataRun run(prmQueue, prmDefinitions);
    try {
        while (prmReader.ReadLine(line) && prmReader.CurrentSection() == SECTION_DATA) {
            progress.Show();
            if (!run.ReadLine(line)) {
                WriteRemainingDataLines(prmReader, run.StopReason());
                return false;
            }
        }
        run.Finish();
    } catch (const QuillonException&) {
        WriteRemainingDataLines(prmReader, run.StopReason());
        throw;
    }
    progress.ShowDone();
    std::cout << "\nDone. (" << ElapsedSince(start) << ")" << std::endl;
    return run.GetResult();
}

DataRun::DataRun(StatementList& prmQueue, const DefinitionTable& prmDefinitions, StatementExecutor prmExecutor)
    : itsQueue(prmQueue), itsDefinitions(prmDefinitions), itsExecutor(std::move(prmExecutor))
{
}

bool DataRun::ReadLine(const MCString& prmLine)
{
    ImportSettings& settings = ImportSettings::Get();
    const StatementEnvelope statement(new ImportStatement);
    statement->itsNumber = itsNumber;
    statement->itsText = prmLine;
    const DataLine line(prmLine);

    bool accepted = false;
    try {
        accepted = ParseLine(statement, line);
    } catch (const QuillonException& error) {
        ReportSyntaxError(*statement.GetPtr(), line, error.GetMessage());
    }
    if (!itsStopStatement.IsNull()) {
        Stop(itsStopReason);
        return false;
    }
    if (itsNumber == 0)
        settings.itsLogFile << "\n** Command Execution: **\n" << std::string(37, '-') << '\n';
    if (!accepted)
        return true;

    ImportTransactions& transactions = ImportTransactions::Get();
    if (!itsExplicitTransaction && settings.itsBatchSize != 0 && transactions.Stack().empty()) {
        transactions.Begin(settings.itsSession, BR_TRANSACTION_CLIENT);
        itsBatchFlag = true;
    }
    if (settings.itsShowLastCommentOnError)
        statement->itsLastComment = settings.itsLastComment;
    statement->itsBatch = itsBatchFlag;
    ++itsNumber;
    itsCommitAfterLine = (settings.itsBatchSize != 0 && itsNumber % settings.itsBatchSize == 0 &&
                          !itsExplicitTransaction) ||
                         itsFlushRequest;
    if (itsCommitAfterLine)
        itsFlushRequest = true;
    if (!itsQueue.empty() && (!itsQueueing || itsFlushRequest)) {
        ExecuteQueue();
        itsFlushRequest = false;
    }
    CloseNestedLines();
    QueueStatement(statement);
    itsAlreadyQueued = false;
    if (statement->itsKind == KIND_END) {
        itsQueueing = false;
        itsExplicitTransaction = false;
    }
    if (itsCommitAfterLine && !transactions.Stack().empty())
        CommitAfterLine();
    return true;
}

// A statement that fails validation is dropped; the error file keeps it, so
// that the corrected file imports it.
void DataRun::QueueStatement(const StatementEnvelope& prmStatement)
{
    prmStatement->Validate();
    if (itsAlreadyQueued)
        return;
    if (prmStatement->IsExecutable()) {
        itsQueue.push_back(prmStatement);
        return;
    }
    ReportError(*prmStatement.GetPtr(),
                "Not executed: " + prmStatement->ValidationFailure() + "; not imported.");
}

void DataRun::CommitAfterLine()
{
    CommitTop();
    if (itsExplicitTransaction)
        itsCommitAfterLine = false;
    VariableTable::Get().ReloadHandles();
}

void DataRun::CommitTop()
{
    try {
        ImportTransactions::Get().CommitTop();
    } catch (const QuillonException& failure) {
        itsStopReason = MCFormatString("the import stopped at statement %d (%s)", itsNumber - 1,
                                       failure.GetMessage().CStr());
        ReportLostWork(MCFormatString("Rolled back with the failed commit at statement %d; not imported.",
                                      itsNumber - 1));
        Stop(itsStopReason);
        throw;
    }
}

void DataRun::Finish()
{
    if (!itsQueue.empty())
        ExecuteQueue();
    if (ImportSettings::Get().itsBatchSize != 0)
        CommitTop();
}

void DataRun::ExecuteQueue()
{
    for (const StatementEnvelope& statement : itsQueue) {
        ExecuteQueued(statement);
        VariableTable::Get().ClearScope();
    }
    itsQueue.clear();
}

void DataRun::ExecuteQueued(const StatementEnvelope& prmStatement)
{
    ImportTransactions& transactions = ImportTransactions::Get();
    ImportStatement& statement = *prmStatement.GetPtr();
    if (transactions.IsSkipping() && statement.IsExecutable() && statement.itsKind != KIND_END) {
        ReportError(statement, transactions.IsBlockHolding() ? kSkippedInBlock : kSkippedWithoutBatch);
        return;
    }
    const bool endsFailedBlock = statement.itsKind == KIND_END && transactions.IsSkipping();
    const int lostBefore = transactions.LostTransactions();
    UncommittedWork& work = UncommittedWork::Get();
    const int commitsBefore = work.Commits();
    try {
        itsExecutor(statement);
    } catch (const QuillonException& failure) {
        const bool blockFails = transactions.IsSkipping() && transactions.IsBlockHolding();
        if (blockFails)
            itsFailedInBlock = statement.itsNumber;
        if (blockFails || transactions.LostTransactions() != lostBefore)
            ReportLostWork(RolledBackWith(statement.itsNumber));
        ReportError(statement, failure.GetMessage());
        ImportSettings::Get().itsLogFile << kErrorInErrorFile << '\n';
        return;
    }
    if (endsFailedBlock) {
        ReportLostWork(RolledBackWith(itsFailedInBlock));
        ReportError(statement, RolledBackWith(itsFailedInBlock));
        itsFailedInBlock = -1;
        return;
    }
    if (!transactions.Stack().empty() && CountsAsWork(statement) && work.Commits() == commitsBefore)
        work.Add(prmStatement);
}

// Every statement of the lost work gets its record, in the order executed.
void DataRun::ReportLostWork(const MCString& prmMessage)
{
    for (const StatementEnvelope& statement : UncommittedWork::Get().Take()) {
        ReportError(*statement.GetPtr(), prmMessage);
        RemoveVariablesOf(*statement.GetPtr());
    }
}

void DataRun::Stop(const MCString& prmReason)
{
    ImportTransactions::Get().EndAllWithoutCommit();
    ReportLostWork("Rolled back: " + prmReason + "; not imported.");
    for (const StatementEnvelope& statement : itsQueue)
        ReportError(*statement.GetPtr(), "Not executed: " + prmReason + "; not imported.");
    itsQueue.clear();
    if (!itsStopStatement.IsNull()) {
        ReportError(*itsStopStatement.GetPtr(), itsStopMessage);
        ImportSettings::Get().itsLogFile << itsStopMessage << '\n';
    }
}

bool DataRun::ParseLine(const StatementEnvelope& prmStatement, const DataLine& prmLine)
{
    const DataCommand command = FindCommand(prmLine.itsKeywordPart);
    if (IsNestedCommand(command)) {
        ParseNestedCommand(command, itsQueue, itsNested, prmLine, itsDefinitions, itsNumber);
        return false;
    }
    ImportStatement& statement = *prmStatement.GetPtr();
    statement.itsVariableName = prmLine.itsVariableName;
    switch (command) {
    case COMMAND_INSERT:
        return ParseInsert(statement, prmLine, itsDefinitions);
    case COMMAND_UPDATE:
        return ParseUpdate(statement, prmLine, itsDefinitions);
    case COMMAND_CREATE:
        return ParseCreate(statement, prmLine, itsDefinitions);
    case COMMAND_DELETE:
        return ParseDeleteLine(prmStatement, prmLine, false);
    case COMMAND_DELETE_ALL:
        return ParseDeleteLine(prmStatement, prmLine, true);
    case COMMAND_BEGIN_TRANSACTION:
        return ParseBegin(statement, true);
    case COMMAND_BEGIN_BATCH:
        return ParseBegin(statement, false);
    case COMMAND_END_TRANSACTION:
        return ParseEnd(prmStatement, true);
    case COMMAND_END_BATCH:
        return ParseEnd(prmStatement, false);
    default:
        ReportError(statement, MCString("Unsupported type") + prmLine.itsLine);
        itsResult = false;
        return false;
    }
}

// A DELETE of an unknown type stops the run; its record waits until what
// came before it is in the error file, so that the file keeps the line order.
bool DataRun::ParseDeleteLine(const StatementEnvelope& prmStatement, const DataLine& prmLine, bool prmAll)
{
    ImportStatement& statement = *prmStatement.GetPtr();
    ParseDelete(statement, prmLine);
    const MCString& objectName = statement.itsDefinition.itsObjectTypeName;
    if (IsValidObjectName(objectName))
        return true;
    const MCString message = MCString(prmAll ? "DELETE_ALL" : "DELETE") + ": Invalid object name: " + objectName;
    if (prmAll) {
        ReportError(statement, message);
        ImportSettings::Get().itsLogFile << message << '\n';
        return false;
    }
    itsStopStatement = prmStatement;
    itsStopMessage = message;
    itsStopReason = MCFormatString("the import stopped at statement %d (%s)", itsNumber, message.CStr());
    return false;
}

bool DataRun::ParseBegin(ImportStatement& prmStatement, bool prmTransaction)
{
    const bool noBatch = ImportSettings::Get().itsNoBatch;
    if (prmTransaction) {
        ++itsTransactionDepth;
        if (itsTransactionDepth == 1 && !noBatch) {
            itsQueueing = true;
            itsExplicitTransaction = true;
            itsFlushRequest = itsBatchFlag;
            itsBatchFlag = false;
            prmStatement.itsKind = KIND_BEGIN;
            return true;
        }
    } else {
        ++itsBatchDepth;
        if (itsBatchDepth == 1 && itsTransactionDepth == 0 && !noBatch) {
            itsQueueing = true;
            itsBatchFlag = true;
            itsFlushRequest = false;
            prmStatement.itsKind = KIND_BEGIN;
            prmStatement.itsKeyValue1 = kBatchOnly;
            return true;
        }
    }
    ++itsNumber;
    return false;
}

bool DataRun::ParseEnd(const StatementEnvelope& prmStatement, bool prmTransaction)
{
    if (prmTransaction)
        --itsTransactionDepth;
    else
        --itsBatchDepth;
    if (ImportSettings::Get().itsNoBatch || itsCommitAfterLine)
        return false;
    const bool closesBlock = itsTransactionDepth == 0 && (prmTransaction || itsBatchDepth == 0);
    if (!closesBlock)
        return false;
    prmStatement->itsKind = KIND_END;
    itsBatchFlag = false;
    itsFlushRequest = true;
    prmStatement->Validate();
    itsQueue.push_back(prmStatement);
    itsAlreadyQueued = true;
    return true;
}

// A main statement that loses an element line to a syntax error is not
// executed: its record comes first, so that the corrected element line that
// follows in the error file attaches to it again.
void DataRun::ReportSyntaxError(ImportStatement& prmStatement, const DataLine& prmLine, const MCString& prmMessage)
{
    ImportSettings& settings = ImportSettings::Get();
    const bool removesMainStatement =
        prmLine.itsHead.Find("M_INSERT") != MCNPOS || prmLine.itsHead.Find("M_UPDATE") != MCNPOS;
    if (removesMainStatement && !itsQueue.empty()) {
        ReportError(*itsQueue.back().GetPtr(), kElementLineRefused);
        itsQueue.pop_back();
    }
    prmStatement.ReportStatementError(settings.itsErrorFile, settings.itsSummaryLog, prmMessage, false, true);
    settings.itsLogFile << kErrorInErrorFile << '\n';
}

void DataRun::CloseNestedLines()
{
    StatementEnvelope& latest = itsNested.itsLatest;
    if (!latest.IsNull() && latest->itsKind == KIND_INSERT)
        latest->itsKind = KIND_CLOSED_INSERT;
    else if (!latest.IsNull() && latest->itsKind == KIND_UPDATE)
        latest->itsKind = KIND_CLOSED_UPDATE;
    itsNested.itsStatements.clear();
}
