// The [Data] section read line by line into statements, queued one line late
// so that the MEMO and M_ lines that follow a statement still reach it, and
// executed in batch transactions and BEGIN ... END blocks.
#ifndef DATARUN_H
#define DATARUN_H

#include "DataCommands.h"
#include "DataLine.h"
#include "DefinitionRecord.h"
#include "ImportFileReader.h"
#include "ImportStatement.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// False when a DELETE names an unknown object type or an unsupported command was met.
bool ParseDataAndImport(StatementList& prmQueue, ImportFileReader& prmReader, const DefinitionTable& prmDefinitions);

// The [Data] lines that the reader has not given yet, after the reason as a
// comment line: the error file then holds them for the next import, each
// with the values of the variables that imported statements bound.
void WriteRemainingDataLines(ImportFileReader& prmReader, const MCString& prmReason,
                             const DefinitionTable& prmDefinitions);
// The lines that the reader refused as too long, each a syntax error record.
void ReportRefusedLines(ImportFileReader& prmReader);

// What carries out one queued statement; failures are thrown as QuillonException.
using StatementExecutor = std::function<void(ImportStatement&)>;
// The statement carried out through the library's exports.
void ExecuteMainStatement(ImportStatement& prmStatement);

// The state of one data run between its lines: the queue of accepted
// statements, the nested lines since the last main line, the statement
// number, the BEGIN/END blocks and the batch transaction.
class DataRun {
public:
    DataRun(StatementList& prmQueue, const DefinitionTable& prmDefinitions,
            StatementExecutor prmExecutor = ExecuteMainStatement);
    DataRun(const DataRun&) = delete;
    DataRun& operator=(const DataRun&) = delete;
    // What records are still held go to the error file.
    ~DataRun();

    // One line of the section; false when the import must stop at once. A
    // commit that fails between two lines throws QuillonException.
    bool ReadLine(const MCString& prmLine);
    // The lines that the reader refused as too long before the next line.
    void ReadRefusedLines(const std::vector<RefusedLine>& prmLines);
    // At the end of the section: the rest of the queue executed and committed.
    // A BEGIN_TRANSACTION block left open is not executed: its statements are
    // recorded, since the file ended inside their transaction.
    void Finish();
    // The import stops before its end: nothing more is executed or committed,
    // and what is left of the run's work goes to the error file with the reason.
    void Stop(const MCString& prmReason);
    // False once an unsupported command was met.
    bool GetResult() const { return itsResult; }
    int GetNumber() const { return itsNumber; }
    // Whether any line of the section became a statement.
    bool HasStatements() const { return itsNumber > 0; }
    // Why the run had to stop at its last line (empty when it goes on).
    const MCString& StopReason() const { return itsStopReason; }

private:
    bool ReadStatementLine(const MCString& prmLine);
    void ReadNestedLine(const StatementEnvelope& prmStatement, const DataLine& prmLine, DataCommand prmCommand);
    static bool RefusesOwner(DataCommand prmCommand, const DataLine& prmLine);
    void RefuseWithOwner(const StatementEnvelope& prmStatement, const MCString& prmMessage);
    bool ParseLine(const StatementEnvelope& prmStatement, const DataLine& prmLine, DataCommand prmCommand);
    bool ParseDeleteLine(const StatementEnvelope& prmStatement, const DataLine& prmLine, bool prmAll);
    bool ParseBegin(ImportStatement& prmStatement, bool prmTransaction);
    bool ParseEnd(const StatementEnvelope& prmStatement, bool prmTransaction);
    void ReportSyntaxError(const StatementEnvelope& prmStatement, const MCString& prmMessage);
    // The record of a refused main line waits for the nested lines that belong to it.
    void Refuse(const StatementEnvelope& prmStatement, const MCString& prmMessage, bool prmSyntaxError);
    void WriteRefusedRecord();
    void CloseNestedLines();
    // The batch transaction, unless one is open or the file has none.
    void BeginBatch();
    // False when the statement is refused instead.
    bool QueueStatement(const StatementEnvelope& prmStatement);
    // The open BEGIN_TRANSACTION block, taken out of the queue; empty when there is none.
    StatementList TakeOpenBlock();
    void ExecuteQueue();
    void ExecuteQueued(const StatementEnvelope& prmStatement);
    void CommitAfterLine();
    // A failed commit stops the run: the rolled-back work is reported before the failure goes on.
    void CommitTop();
    void ReportLostWork(const MCString& prmMessage);
    // The BEGIN of the block that runs, from its execution to its END's.
    void FollowBlock(const StatementEnvelope& prmStatement);
    void ReopenCommittedBlock(const StatementList& prmLost);
    // The records of the lines refused in the queue up to that place carry
    // their bound values now.
    void CarryRefusedUpTo(std::size_t prmPlace);
    // A record of a statement that did not reach the database.
    void ReportError(const StatementEnvelope& prmStatement, const MCString& prmMessage);
    // A line's record commented out under the reason it was refused for.
    void ReportRefusedLine(const StatementEnvelope& prmStatement, const MCString& prmMessage);
    // Records wait while a transaction or a BEGIN block is open: what its
    // statements bound may still be rolled back.
    bool HoldsRecords() const;

    StatementList& itsQueue;
    const DefinitionTable& itsDefinitions;
    StatementExecutor itsExecutor;
    NestedLines itsNested;
    // The main statement that the nested lines now belong to; none after a
    // BEGIN or END line and before the first statement.
    StatementEnvelope itsOwner;
    StatementEnvelope itsRefused;
    // The lines refused while a block is queued, each with the place in the
    // queue where it stands: its record carries the bound values that the
    // block's statements before it leave.
    std::vector<std::pair<std::size_t, StatementEnvelope>> itsRefusedInQueue;
    MCString itsRefusedMessage;
    bool itsRefusedSyntaxError = false;
    // The executed BEGIN of the block whose END has not run yet.
    StatementEnvelope itsExecutedBegin;
    StatementEnvelope itsStopStatement;
    MCString itsStopMessage;
    MCString itsStopReason;
    int itsNumber = 0;
    int itsTransactionDepth = 0;
    int itsBatchDepth = 0;
    int itsFailedInBlock = -1;
    bool itsQueueing = false;
    bool itsExplicitTransaction = false;
    bool itsBatchFlag = false;
    bool itsFlushRequest = false;
    bool itsCommitAfterLine = false;
    bool itsAlreadyQueued = false;
    bool itsResult = true;
};

#endif
