#include "DataRun.h"

#include "ImportSettings.h"
#include "MCOREtimetext.h"
#include "ObjectTypeNames.h"
#include "QuillonException.h"

#include <chrono>
#include <iostream>
#include <string>

namespace {

const char* const kBatchOnly = "BATCH_ONLY";
const char* const kErrorInErrorFile = "An error occured, see error file.";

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

    DataRun run(prmQueue, prmDefinitions);
    while (prmReader.ReadLine(line) && prmReader.CurrentSection() == SECTION_DATA) {
        if (!run.ReadLine(line))
            return false;
    }
    std::cout << "\nDone. (" << ElapsedSince(start) << ")" << std::endl;
    return run.GetResult();
}

DataRun::DataRun(StatementList& prmQueue, const DefinitionTable& prmDefinitions)
    : itsQueue(prmQueue), itsDefinitions(prmDefinitions)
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
    if (itsStopped)
        return false;
    if (itsNumber == 0)
        settings.itsLogFile << "\n** Command Execution: **\n" << std::string(37, '-') << '\n';
    if (!accepted)
        return true;

    if (settings.itsShowLastCommentOnError)
        statement->itsLastComment = settings.itsLastComment;
    statement->itsBatch = itsBatchFlag;
    ++itsNumber;
    CloseNestedLines();
    statement->Validate();
    if (!itsAlreadyQueued && statement->IsExecutable())
        itsQueue.push_back(statement);
    itsAlreadyQueued = false;
    if (statement->itsKind == KIND_END) {
        itsQueueing = false;
        itsExplicitTransaction = false;
    }
    return true;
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
        return ParseDeleteLine(statement, prmLine, false);
    case COMMAND_DELETE_ALL:
        return ParseDeleteLine(statement, prmLine, true);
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

bool DataRun::ParseDeleteLine(ImportStatement& prmStatement, const DataLine& prmLine, bool prmAll)
{
    ParseDelete(prmStatement, prmLine);
    const MCString& objectName = prmStatement.itsDefinition.itsObjectTypeName;
    if (IsValidObjectName(objectName))
        return true;
    const MCString message = MCString(prmAll ? "DELETE_ALL" : "DELETE") + ": Invalid object name: " + objectName;
    ReportError(prmStatement, message);
    ImportSettings::Get().itsLogFile << message << '\n';
    itsStopped = !prmAll;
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
    if (ImportSettings::Get().itsNoBatch)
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

void DataRun::ReportSyntaxError(ImportStatement& prmStatement, const DataLine& prmLine, const MCString& prmMessage)
{
    ImportSettings& settings = ImportSettings::Get();
    prmStatement.ReportStatementError(settings.itsErrorFile, settings.itsSummaryLog, prmMessage, false, true);
    settings.itsLogFile << kErrorInErrorFile << '\n';
    const bool removesMainStatement =
        prmLine.itsHead.Find("M_INSERT") != MCNPOS || prmLine.itsHead.Find("M_UPDATE") != MCNPOS;
    if (removesMainStatement && !itsQueue.empty())
        itsQueue.pop_back();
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
