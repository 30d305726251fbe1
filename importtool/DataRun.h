// The [Data] section read line by line into statements, queued one line late
// so that the MEMO and M_ lines that follow a statement still reach it.
#ifndef DATARUN_H
#define DATARUN_H

#include "DataCommands.h"
#include "DataLine.h"
#include "DefinitionRecord.h"
#include "ImportFileReader.h"
#include "ImportStatement.h"

// False when a DELETE names an unknown object type or an unsupported command was met.
bool ParseDataAndImport(StatementList& prmQueue, ImportFileReader& prmReader, const DefinitionTable& prmDefinitions);

// The state of one data run between its lines: the queue of accepted
// statements, the nested lines since the last main line, the statement
// number and the BEGIN/END blocks.
class DataRun {
public:
    DataRun(StatementList& prmQueue, const DefinitionTable& prmDefinitions);
    DataRun(const DataRun&) = delete;
    DataRun& operator=(const DataRun&) = delete;

    // One line of the section; false when the import must stop at once.
    bool ReadLine(const MCString& prmLine);
    // False once an unsupported command was met.
    bool GetResult() const { return itsResult; }

private:
    bool ParseLine(const StatementEnvelope& prmStatement, const DataLine& prmLine);
    bool ParseDeleteLine(ImportStatement& prmStatement, const DataLine& prmLine, bool prmAll);
    bool ParseBegin(ImportStatement& prmStatement, bool prmTransaction);
    bool ParseEnd(const StatementEnvelope& prmStatement, bool prmTransaction);
    void ReportSyntaxError(ImportStatement& prmStatement, const DataLine& prmLine, const MCString& prmMessage);
    void CloseNestedLines();

    StatementList& itsQueue;
    const DefinitionTable& itsDefinitions;
    NestedLines itsNested;
    int itsNumber = 0;
    int itsTransactionDepth = 0;
    int itsBatchDepth = 0;
    bool itsQueueing = false;
    bool itsExplicitTransaction = false;
    bool itsBatchFlag = false;
    bool itsFlushRequest = false;
    bool itsAlreadyQueued = false;
    bool itsResult = true;
    bool itsStopped = false;
};

#endif
