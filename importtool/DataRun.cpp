#include "DataRun.h"

#include "DefinitionParser.h"
#include "HeldRecords.h"
#include "ImportSettings.h"
#include "ImportTransactions.h"
#include "MCOREtimetext.h"
#include "ObjectTypeNames.h"
#include "QuillonException.h"
#include "StatementExecution.h"
#include "UncommittedWork.h"
#include "VariableTable.h"
#include "orvane.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>

namespace {

const char* const kErrorInErrorFile = "An error occured, see error file.";
const char* const kSkippedInBlock = "Skipped: an earlier statement of its transaction failed; not imported.";
const char* const kElementLineRefused = "Not executed: a line that belongs to it has a syntax error; not imported.";
const char* const kSkippedWithoutBatch = "Skipped: an earlier statement failed while batching is off; not imported.";
const char* const kNoStatementToAttachTo = "No statement before this line for it to belong to; not imported.";
const char* const kFileEndedInTransaction =
    "Not executed: the file ended inside its transaction (no END_TRANSACTION); not imported.";
const char* const kBlockOpenedAgain =
    "Opens the block again for its rolled-back statements below; those before them were imported.";
const char* const kNoDataSection = "No [Data] section: nothing was imported.";
const char* const kNoStatement = "The [Data] section holds no statement: nothing was imported.";

// The record of a statement that did not reach the database.
ErrorRecord ErrorRecordOf(const StatementEnvelope& prmStatement, const MCString& prmMessage)
{
    return {prmStatement, prmMessage, false, RecordValues::Parsed, false};
}

const char* ElapsedSince(std::chrono::steady_clock::time_point prmStart)
{
    return ElapsedText(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - prmStart).count());
}

bool IsBeginTransaction(const ImportStatement& prmStatement)
{
    return prmStatement.itsKind == KIND_BEGIN && prmStatement.itsKeyValue1 != kBatchOnly;
}

// What a rollback takes with it: the main statements and the BEGIN of a
// block, whose record lets the error file open the block again before its
// END's record.
bool CountsAsWork(const ImportStatement& prmStatement)
{
    return prmStatement.itsKind != KIND_END;
}

// A block can also fail through a rollback that no statement of it reported.
MCString RolledBackWith(int prmFailedNumber)
{
    if (prmFailedNumber < 0)
        return "Rolled back with its transaction; not imported.";
    return MCFormatString("Rolled back with the failure of statement %d; not imported.", prmFailedNumber);
}

// The statement whose row the database refused, where the library can tell;
// else the commit is named by the statement it came with.
MCString RolledBackWithCommit(int prmNumber)
{
    const std::int32_t refused = BRGetRefusedWorkLabel(ImportSettings::Get().itsSession);
    if (refused >= 0)
        return MCFormatString("Rolled back with the failed commit: the database refused statement %d; not imported.",
                              refused);
    return MCFormatString("Rolled back with the failed commit at statement %d; not imported.", prmNumber);
}

// What a statement's failure took its transaction with: a commit of its own
// (an END, a flush rule), or the statement itself.
MCString RolledBackWithFailureOf(const ImportStatement& prmStatement, const QuillonException& prmFailure)
{
    if (prmFailure.GetMessage() == kCommitError)
        return RolledBackWithCommit(prmStatement.itsNumber);
    return RolledBackWith(prmStatement.itsNumber);
}

// The progress line follows the reader through the data: its size is what
// remained after the [Data] header.
class DataProgress {
public:
    explicit DataProgress(ImportFileReader& prmReader)
        : itsReader(prmReader), itsStart(prmReader.GetPosition()), itsTotal(prmReader.GetRemainingSize(itsStart, true))
    {
    }
    // Written only when the percentage changes: a line of its own for each
    // data line would cost the run a console write per statement.
    void Show()
    {
        const long long theDone = itsReader.GetPosition() - itsStart;
        const long long thePercent = ProgressPercent(itsTotal, theDone);
        if (thePercent == itsShownPercent)
            return;
        itsShownPercent = thePercent;
        ShowProgress(itsTotal, theDone);
    }
    void ShowDone() const { ShowProgress(itsTotal, itsTotal); }

private:
    ImportFileReader& itsReader;
    std::int64_t itsStart;
    std::int64_t itsTotal;
    long long itsShownPercent = -1;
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

// An unread line carries the values of the variables that imported statements
// bound, as a record does; a variable that it binds itself is bound again by
// the import of the error file, so that the lines after it keep its name.
void WriteUnreadLine(std::ostream& prmErrorFile, const MCString& prmLine, const DefinitionTable& prmDefinitions)
{
    const DataLine line(prmLine);
    const DataCommand command = FindCommand(line.itsKeywordPart);
    // The reader gives no comment or empty line; a memo's text is no reference.
    if (command == COMMAND_MEMO || command == COMMAND_UNSUPPORTED) {
        prmErrorFile << prmLine << '\n';
        return;
    }
    const StatementEnvelope statement(new ImportStatement);
    statement->itsText = prmLine;
    statement->itsVariableName = line.itsVariableName;
    try {
        LookupDefinition(statement->itsDefinition, line.itsHead, prmDefinitions, IsNestedCommand(command) ? 1 : 0);
    } catch (const QuillonException&) {
        // Without its definition a value carries the bound object's ID.
    }
    VariableTable& variables = VariableTable::Get();
    variables.CarryUnparsedRecordValues(*statement.GetPtr());
    variables.ReplaceCarriedValues(*statement.GetPtr());
    variables.RemoveRecordBindings(*statement.GetPtr());
    statement->WriteRecordNotes(prmErrorFile, 0);
    prmErrorFile << statement->itsText << '\n';
}

} // namespace

// The first line written is preceded by the reason, once.
void WriteRemainingDataLines(ImportFileReader& prmReader, const MCString& prmReason,
                             const DefinitionTable& prmDefinitions)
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
        WriteUnreadLine(errorFile, line, prmDefinitions);
    }
    ReportRefusedLines(prmReader);
}

namespace {

MCString RefusedLineMessage(const RefusedLine& prmLine)
{
    return MCFormatString("Line %d of %s is longer than %zu bytes; it was not read.", prmLine.itsLineNumber,
                          prmLine.itsFileName.CStr(), ImportFileReader::kMaxLineLength);
}

// The error file keeps the whole line, commented out under its reason, so
// that it can be corrected there; the summary log shows its start.
StatementEnvelope RefusedLineStatement(const RefusedLine& prmLine)
{
    const StatementEnvelope statement(new ImportStatement);
    statement->itsText = prmLine.itsStart + "...";
    statement->itsRefusedLine = prmLine;
    return statement;
}

} // namespace

void ReportRefusedLines(ImportFileReader& prmReader)
{
    ImportSettings& settings = ImportSettings::Get();
    for (const RefusedLine& refused : prmReader.TakeRefusedLines())
        RefusedLineStatement(refused)->ReportStatementError(settings.itsErrorFile, settings.itsSummaryLog,
                                                            RefusedLineMessage(refused), false, true);
}

namespace {

// The console line and the error file's comment of a run that cannot import.
void ReportRunFailure(const MCString& prmMessage)
{
    std::cout << prmMessage << std::endl;
    WriteErrorComment(ImportSettings::Get().itsErrorFile, prmMessage);
}

// The data run found no [Data] section where it starts: either there is none,
// or a section stands before it that cannot be read there.
void ReportMissingData(ImportFileReader& prmReader)
{
    ReportRefusedLines(prmReader);
    const ImportSection misplaced = prmReader.CurrentSection();
    MCString line;
    while (prmReader.CurrentSection() != SECTION_DATA && prmReader.ReadLine(line)) {
    }
    ReportRefusedLines(prmReader);
    if (prmReader.CurrentSection() != SECTION_DATA) {
        ReportRunFailure(kNoDataSection);
        return;
    }
    ReportRunFailure(MCString("The import stopped: a ") + (misplaced == SECTION_FORMAT ? "[Format]" : "[Config]") +
                     " section stands where it cannot be read (the sections come in the order [Config], [Format], "
                     "[Data], each once).");
    WriteRemainingDataLines(prmReader, "the import stopped before its [Data] section", {});
}

// A section header inside [Data] ends what the run can read: that line and
// every line after it are kept in the error file, commented out.
void ReportUnreadSection(ImportFileReader& prmReader, const MCString& prmHeaderLine)
{
    ReportRunFailure("The import stopped at a section it cannot read after [Data]: " + prmHeaderLine);
    std::ostream& errorFile = ImportSettings::Get().itsErrorFile;
    WriteErrorComment(errorFile, "Not read: the import stopped at that section; the lines below were not imported.");
    MCString line = prmHeaderLine;
    do
        errorFile << ';' << line << '\n';
    while (prmReader.ReadLine(line));
    ReportRefusedLines(prmReader);
}

} // namespace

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
    if (prmReader.CurrentSection() != SECTION_DATA) {
        ReportMissingData(prmReader);
        return true;
    }

    DataProgress progress(prmReader);
    const RollbackHookScope hook;
    DataRun run(prmQueue, prmDefinitions);
    bool endedInSection = true;
    try {
        while (prmReader.ReadLine(line)) {
            run.ReadRefusedLines(prmReader.TakeRefusedLines());
            endedInSection = prmReader.CurrentSection() == SECTION_DATA;
            if (!endedInSection)
                break;
            progress.Show();
            if (!run.ReadLine(line)) {
                WriteRemainingDataLines(prmReader, run.StopReason(), prmDefinitions);
                return false;
            }
        }
        run.ReadRefusedLines(prmReader.TakeRefusedLines());
        run.Finish();
    } catch (const QuillonException&) {
        WriteRemainingDataLines(prmReader, run.StopReason(), prmDefinitions);
        throw;
    }
    progress.ShowDone();
    std::cout << "\nDone. (" << ElapsedSince(start) << ")" << std::endl;
    if (!endedInSection)
        ReportUnreadSection(prmReader, line);
    else if (!run.HasStatements())
        ReportRunFailure(kNoStatement);
    return run.GetResult();
}

DataRun::DataRun(StatementList& prmQueue, const DefinitionTable& prmDefinitions, StatementExecutor prmExecutor)
    : itsQueue(prmQueue), itsDefinitions(prmDefinitions), itsExecutor(std::move(prmExecutor))
{
}

DataRun::~DataRun()
{
    HeldRecords::Get().WriteAll();
}

bool DataRun::ReadLine(const MCString& prmLine)
{
    const bool goesOn = ReadStatementLine(prmLine);
    if (!HoldsRecords())
        HeldRecords::Get().WriteAll();
    return goesOn;
}

bool DataRun::HoldsRecords() const
{
    return !ImportTransactions::Get().Stack().empty() || itsQueueing;
}

void DataRun::ReportError(const StatementEnvelope& prmStatement, const MCString& prmMessage)
{
    HeldRecords::Get().Add(ErrorRecordOf(prmStatement, prmMessage), HoldsRecords());
}

void DataRun::ReportRefusedLine(const StatementEnvelope& prmStatement, const MCString& prmMessage)
{
    HeldRecords::Get().Add({prmStatement, prmMessage, true, RecordValues::None, false}, HoldsRecords());
}

bool DataRun::ReadStatementLine(const MCString& prmLine)
{
    ImportSettings& settings = ImportSettings::Get();
    const StatementEnvelope statement(new ImportStatement);
    statement->itsNumber = itsNumber;
    statement->itsText = prmLine;
    const DataLine line(prmLine);
    const DataCommand command = FindCommand(line.itsKeywordPart);

    bool accepted = false;
    if (IsNestedCommand(command)) {
        ReadNestedLine(statement, line, command);
    } else {
        WriteRefusedRecord();
        itsOwner = StatementEnvelope();
        try {
            accepted = ParseLine(statement, line, command);
        } catch (const QuillonException& error) {
            ReportSyntaxError(statement, error.GetMessage());
        }
    }
    if (!itsStopStatement.IsNull()) {
        Stop(itsStopReason);
        return false;
    }
    if (itsNumber == 0)
        settings.itsLogFile << "\n** Command Execution: **\n" << std::string(37, '-') << '\n';
    if (!accepted) {
        // The statement that waited for its nested lines runs before the
        // refused line's record is written: the record carries what it binds.
        if (!IsNestedCommand(command) && !itsQueueing && !itsQueue.empty()) {
            BeginBatch();
            ExecuteQueue();
        }
        return true;
    }

    BeginBatch();
    ImportTransactions& transactions = ImportTransactions::Get();
    if (settings.itsShowLastCommentOnError) {
        statement->itsLastComment = settings.itsLastComment;
        statement->itsLastCommentNumber = settings.itsLastCommentNumber;
    }
    statement->itsBatch = itsBatchFlag;
    ++itsNumber;
    itsCommitAfterLine = (settings.itsBatchSize != 0 && itsNumber % settings.itsBatchSize == 0 &&
                          !itsExplicitTransaction) ||
                         itsFlushRequest;
    if (itsCommitAfterLine)
        itsFlushRequest = true;
    // A request that finds the queue empty is done as well: left standing, it
    // would run the BEGIN of a block queued on this line before the block's END.
    if (!itsQueueing || itsFlushRequest) {
        if (!itsQueue.empty())
            ExecuteQueue();
        itsFlushRequest = false;
    }
    CloseNestedLines();
    if (QueueStatement(statement) && statement->itsKind != KIND_BEGIN && statement->itsKind != KIND_END)
        itsOwner = statement;
    itsAlreadyQueued = false;
    if (statement->itsKind == KIND_END) {
        itsQueueing = false;
        itsExplicitTransaction = false;
    }
    if (itsCommitAfterLine && !transactions.Stack().empty())
        CommitAfterLine();
    return true;
}

void DataRun::BeginBatch()
{
    const ImportSettings& settings = ImportSettings::Get();
    ImportTransactions& transactions = ImportTransactions::Get();
    if (!itsExplicitTransaction && settings.itsBatchSize != 0 && transactions.Stack().empty()) {
        transactions.Begin(settings.itsSession, BR_TRANSACTION_CLIENT);
        itsBatchFlag = true;
    }
}

// A statement that fails validation is dropped; the error file keeps it with
// its nested lines, so that the corrected file imports it.
bool DataRun::QueueStatement(const StatementEnvelope& prmStatement)
{
    prmStatement->Validate();
    if (itsAlreadyQueued)
        return true;
    if (prmStatement->IsExecutable()) {
        itsQueue.push_back(prmStatement);
        return true;
    }
    Refuse(prmStatement, "Not executed: " + prmStatement->ValidationFailure() + "; not imported.", false);
    return false;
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
        ReportLostWork(RolledBackWithCommit(itsNumber - 1));
        Stop(itsStopReason);
        throw;
    }
}

void DataRun::Finish()
{
    WriteRefusedRecord();
    const StatementList openBlock = TakeOpenBlock();
    if (!itsQueue.empty())
        ExecuteQueue();
    for (const StatementEnvelope& statement : openBlock)
        ReportError(statement, kFileEndedInTransaction);
    if (ImportSettings::Get().itsBatchSize != 0)
        CommitTop();
    HeldRecords::Get().WriteAll();
}

StatementList DataRun::TakeOpenBlock()
{
    StatementList block;
    if (!itsExplicitTransaction)
        return block;
    for (auto begin = itsQueue.rbegin(); begin != itsQueue.rend(); ++begin) {
        if (IsBeginTransaction(*begin->GetPtr())) {
            block.splice(block.end(), itsQueue, std::prev(begin.base()), itsQueue.end());
            break;
        }
    }
    return block;
}

void DataRun::ExecuteQueue()
{
    std::size_t place = 0;
    for (const StatementEnvelope& statement : itsQueue) {
        CarryRefusedUpTo(place++);
        ExecuteQueued(statement);
        FollowBlock(statement);
        VariableTable::Get().ClearScope();
    }
    CarryRefusedUpTo(place);
    itsRefusedInQueue.clear();
    itsQueue.clear();
}

void DataRun::CarryRefusedUpTo(std::size_t prmPlace)
{
    const auto reached = std::stable_partition(itsRefusedInQueue.begin(), itsRefusedInQueue.end(),
                                               [prmPlace](const auto& prmRefused) { return prmRefused.first > prmPlace; });
    for (auto refused = reached; refused != itsRefusedInQueue.end(); ++refused)
        HeldRecords::Get().CarryNow(*refused->second.GetPtr());
    itsRefusedInQueue.erase(reached, itsRefusedInQueue.end());
}

void DataRun::ExecuteQueued(const StatementEnvelope& prmStatement)
{
    ImportTransactions& transactions = ImportTransactions::Get();
    ImportStatement& statement = *prmStatement.GetPtr();
    if (transactions.IsSkipping() && statement.IsExecutable() && statement.itsKind != KIND_END) {
        ReportError(prmStatement, transactions.IsBlockHolding() ? kSkippedInBlock : kSkippedWithoutBatch);
        return;
    }
    const bool endsFailedBlock = statement.itsKind == KIND_END && transactions.IsSkipping();
    const int lostBefore = transactions.LostTransactions();
    UncommittedWork& work = UncommittedWork::Get();
    const int commitsBefore = work.Commits();
    // A commit that the database refuses names the statement by this label.
    BRSetWorkLabel(ImportSettings::Get().itsSession, statement.itsNumber);
    try {
        itsExecutor(statement);
    } catch (const QuillonException& failure) {
        const bool blockFails = transactions.IsSkipping() && transactions.IsBlockHolding();
        if (blockFails)
            itsFailedInBlock = statement.itsNumber;
        if (blockFails || transactions.LostTransactions() != lostBefore)
            ReportLostWork(RolledBackWithFailureOf(statement, failure));
        ReportError(prmStatement, failure.GetMessage());
        ImportSettings::Get().itsLogFile << kErrorInErrorFile << '\n';
        return;
    }
    if (endsFailedBlock) {
        ReportLostWork(RolledBackWith(itsFailedInBlock));
        ReportError(prmStatement, RolledBackWith(itsFailedInBlock));
        itsFailedInBlock = -1;
        return;
    }
    if (!transactions.Stack().empty() && CountsAsWork(statement) && work.Commits() == commitsBefore)
        work.Add(prmStatement);
}

void DataRun::FollowBlock(const StatementEnvelope& prmStatement)
{
    if (prmStatement->itsKind == KIND_BEGIN)
        itsExecutedBegin = prmStatement;
    else if (prmStatement->itsKind == KIND_END)
        itsExecutedBegin = StatementEnvelope();
}

// Every statement of the lost work gets its record; what they bound is
// rolled back with them. The records are held until the caller's next record
// or stop, so that they come in the file's order with those held before them:
// a rolled-back binder's record before the records that name its variable.
void DataRun::ReportLostWork(const MCString& prmMessage)
{
    VariableTable::Get().LoseUncommittedBindings();
    const StatementList lost = UncommittedWork::Get().Take();
    ReopenCommittedBlock(lost);
    for (const StatementEnvelope& statement : lost)
        HeldRecords::Get().Add(ErrorRecordOf(statement, prmMessage), true);
}

// A BEGIN_BATCH block is committed in chunks: when a later chunk is lost,
// its BEGIN's record stands above theirs, so that the block's END still
// closes a block in the corrected file. Reported either way, the BEGIN is
// not reported again.
void DataRun::ReopenCommittedBlock(const StatementList& prmLost)
{
    const StatementEnvelope begin = std::exchange(itsExecutedBegin, StatementEnvelope());
    if (begin.IsNull() || std::any_of(prmLost.begin(), prmLost.end(), [&begin](const StatementEnvelope& prmStatement) {
            return prmStatement.GetPtr() == begin.GetPtr();
        }))
        return;
    HeldRecords::Get().Add(ErrorRecordOf(begin, kBlockOpenedAgain), true);
}

void DataRun::Stop(const MCString& prmReason)
{
    WriteRefusedRecord();
    ImportTransactions::Get().EndAllWithoutCommit();
    ReportLostWork("Rolled back: " + prmReason + "; not imported.");
    for (const StatementEnvelope& statement : itsQueue)
        ReportError(statement, "Not executed: " + prmReason + "; not imported.");
    itsQueue.clear();
    itsRefusedInQueue.clear();
    if (!itsStopStatement.IsNull()) {
        ReportError(itsStopStatement, itsStopMessage);
        ImportSettings::Get().itsLogFile << itsStopMessage << '\n';
    }
    HeldRecords::Get().WriteAll();
}

// A main line too long to read is refused with the lines that belong to it; a
// nested one takes its statement along where a refused line of its kind does.
void DataRun::ReadRefusedLines(const std::vector<RefusedLine>& prmLines)
{
    for (const RefusedLine& refused : prmLines) {
        const StatementEnvelope statement = RefusedLineStatement(refused);
        statement->itsNumber = itsNumber;
        const MCString message = RefusedLineMessage(refused);
        const DataLine line(refused.itsStart);
        const DataCommand command = FindCommand(line.itsKeywordPart);
        const bool comment = refused.itsStart.Len() > 0 && refused.itsStart.CStr()[0] == ';';
        if (!comment && !IsNestedCommand(command)) {
            WriteRefusedRecord();
            itsOwner = StatementEnvelope();
            Refuse(statement, message, true);
        } else if (!comment && !itsRefused.IsNull()) {
            statement->itsSyntaxError = message;
            itsRefused->itsUnparsedLines.push_back(statement);
        } else if (!comment && !itsOwner.IsNull() && RefusesOwner(command, line)) {
            RefuseWithOwner(statement, message);
        } else {
            ReportRefusedLine(statement, message);
        }
    }
}

// Without the refused element or text, the statement would be imported incomplete.
bool DataRun::RefusesOwner(DataCommand prmCommand, const DataLine& prmLine)
{
    return prmCommand == COMMAND_MEMO || prmLine.itsHead.Find("M_INSERT") != MCNPOS ||
           prmLine.itsHead.Find("M_UPDATE") != MCNPOS;
}

// A nested line goes with the statement it belongs to: parsed into a queued
// one, kept unparsed in a refused one's record, refused itself when there is none.
void DataRun::ReadNestedLine(const StatementEnvelope& prmStatement, const DataLine& prmLine, DataCommand prmCommand)
{
    if (!itsRefused.IsNull()) {
        itsRefused->itsUnparsedLines.push_back(prmStatement);
        return;
    }
    if (itsOwner.IsNull()) {
        ReportSyntaxError(prmStatement, kNoStatementToAttachTo);
        return;
    }
    try {
        ParseNestedCommand(prmCommand, *itsOwner.GetPtr(), itsNested, prmLine, itsDefinitions, itsNumber);
    } catch (const QuillonException& error) {
        ImportSettings::Get().itsLogFile << kErrorInErrorFile << '\n';
        if (RefusesOwner(prmCommand, prmLine))
            RefuseWithOwner(prmStatement, error.GetMessage());
        else
            ReportRefusedLine(prmStatement, error.GetMessage());
    }
}

// An element line refused as it is read takes its main statement out of the
// queue: the line goes into the statement's record under its reason.
void DataRun::RefuseWithOwner(const StatementEnvelope& prmStatement, const MCString& prmMessage)
{
    if (!itsQueue.empty() && itsQueue.back().GetPtr() == itsOwner.GetPtr())
        itsQueue.pop_back();
    prmStatement->itsSyntaxError = prmMessage;
    Refuse(itsOwner, kElementLineRefused, false);
    itsRefused->itsUnparsedLines.push_back(prmStatement);
    itsOwner = StatementEnvelope();
}

bool DataRun::ParseLine(const StatementEnvelope& prmStatement, const DataLine& prmLine, DataCommand prmCommand)
{
    ImportStatement& statement = *prmStatement.GetPtr();
    statement.itsVariableName = prmLine.itsVariableName;
    switch (prmCommand) {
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
        Refuse(prmStatement, MCString("Unsupported type: ") + prmLine.itsLine, false);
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
        Refuse(prmStatement, message, false);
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

// An END without its BEGIN is refused: taken for a block's end, it would make
// the next BEGIN of its sort count as nested and lose that block.
bool DataRun::ParseEnd(const StatementEnvelope& prmStatement, bool prmTransaction)
{
    int& depth = prmTransaction ? itsTransactionDepth : itsBatchDepth;
    if (depth == 0)
        throw QuillonException(prmTransaction ? "END_TRANSACTION without BEGIN_TRANSACTION"
                                              : "END_BATCH without BEGIN_BATCH");
    --depth;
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

void DataRun::ReportSyntaxError(const StatementEnvelope& prmStatement, const MCString& prmMessage)
{
    Refuse(prmStatement, prmMessage, true);
    ImportSettings::Get().itsLogFile << kErrorInErrorFile << '\n';
}

void DataRun::Refuse(const StatementEnvelope& prmStatement, const MCString& prmMessage, bool prmSyntaxError)
{
    WriteRefusedRecord();
    if (itsQueueing)
        itsRefusedInQueue.emplace_back(itsQueue.size(), prmStatement);
    itsRefused = prmStatement;
    itsRefusedMessage = prmMessage;
    itsRefusedSyntaxError = prmSyntaxError;
}

// The refused statement with its parsed nested lines, then the lines that
// came after them, an element line refused on its own commented out under its
// reason: corrected, the record imports again. Refused inside a block, it
// carries bound values as the block's statements leave them, since they come
// before it in the file.
void DataRun::WriteRefusedRecord()
{
    if (itsRefused.IsNull())
        return;
    const StatementEnvelope refused = std::exchange(itsRefused, StatementEnvelope());
    HeldRecords::Get().Add({refused, itsRefusedMessage, itsRefusedSyntaxError,
                            itsRefusedSyntaxError ? RecordValues::Unparsed : RecordValues::Parsed, itsQueueing},
                           HoldsRecords());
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
