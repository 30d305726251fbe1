/*
 * Connects a test to the database, turns data lines into statements and runs them one at a time.
 * SetUp opens the session and puts it in the shared import settings. Define must come before
 * Parse, which reads its definitions, and Execute turns a failure into text that a test can
 * compare. The settings, the variable table and the transaction stack are shared by the whole
 * process, so TearDown resets them and deletes the rows for the next test.
 */
#include "StatementExecutionSupport.h"

#include "DataCommands.h"
#include "DataLine.h"
#include "ImportSettings.h"
#include "ImportTransactions.h"
#include "QuillonException.h"
#include "StatementExecution.h"
#include "VariableTable.h"
#include "orvane.h"

namespace {

// A command without a case here gives false, which Parse reports as a test failure and keeps out
// of the queue.
bool ParseMainLine(ImportStatement& prmStatement, const DataLine& prmLine, DataCommand prmCommand,
                   const DefinitionTable& prmDefinitions)
{
    switch (prmCommand) {
    case COMMAND_INSERT:
        return ParseInsert(prmStatement, prmLine, prmDefinitions);
    case COMMAND_UPDATE:
        return ParseUpdate(prmStatement, prmLine, prmDefinitions);
    case COMMAND_CREATE:
        return ParseCreate(prmStatement, prmLine, prmDefinitions);
    case COMMAND_DELETE:
    case COMMAND_DELETE_ALL:
        return ParseDelete(prmStatement, prmLine);
    default:
        return false;
    }
}

// Called after each main line, so that the next nested line doesn't continue the insert or update
// left from the main line before. Other kinds, and a null latest statement, stay as they are.
void CloseNested(NestedLines& prmNested)
{
    StatementEnvelope& latest = prmNested.itsLatest;
    if (!latest.IsNull() && latest->itsKind == KIND_INSERT)
        latest->itsKind = KIND_CLOSED_INSERT;
    else if (!latest.IsNull() && latest->itsKind == KIND_UPDATE)
        latest->itsKind = KIND_CLOSED_UPDATE;
    prmNested.itsStatements.clear();
}

// Ends what a test left open, without committing it.
void EndOpenTransactions()
{
    // A reference to the shared stack: each pop shortens the real one, innermost transaction
    // first.
    std::vector<int>& stack = ImportTransactions::Get().Stack();
    while (!stack.empty()) {
        BREndTransaction(stack.back(), 0);
        stack.pop_back();
    }
    ImportTransactions::Get().SetSkip(false);
}

}

void StatementExecutionTest::SetUp()
{
    ImportFilesTest::SetUp();
    BRSetDBMSType(Database().IsOracle() ? BR_DBMS_ORACLE : BR_DBMS_ODBC);
    itsSession = BRDBConnectEx(Database().User().c_str(), Database().Password().c_str(),
                               Database().DataSource().c_str(),
                               Database().Database().empty() ? nullptr : Database().Database().c_str());
    // A failed connection leaves SetUp here, but googletest still runs TearDown, which is why that
    // checks the session before disconnecting.
    ASSERT_NE(itsSession, 0) << BRGetLastError(0);
    BRSetContext(BR_CONTEXT_IMPORT_TOOL);
    ImportSettings::Get().itsSession = itsSession;
}

void StatementExecutionTest::TearDown()
{
    // Has to come before the disconnect, while the session that holds the transactions still
    // exists.
    EndOpenTransactions();
    VariableTable::Get().Clear();
    ImportSettings& settings = ImportSettings::Get();
    settings.itsNoErrorOnDelete = false;
    settings.itsSession = 0;
    if (itsSession != 0)
        BRDBDisconnect(itsSession);
    BRSetContext(BR_CONTEXT_DEFAULT);
    // Rows that refer to others go first: units before their systems, systems before their
    // classes.
    Rows("DELETE FROM M_ITEMUOM; DELETE FROM M_ITEM; DELETE FROM M_ITEMCLASS; DELETE FROM M_UOM;"
         " DELETE FROM M_UOMSYSTEM; DELETE FROM M_UOMCLASS; DELETE FROM M_NOTE;");
    ImportFilesTest::TearDown();
}

void StatementExecutionTest::Define(const std::string& prmFormatLines)
{
    WriteImportFile("[Format]\n" + prmFormatLines + "[Data]\n");
    itsDefinitions = ReadDefinitions();
}

StatementList StatementExecutionTest::Parse(const std::vector<std::string>& prmLines, bool prmBatch)
{
    StatementList queue;
    NestedLines nested;
    int number = 0;
    for (const std::string& text : prmLines) {
        const DataLine line(text.c_str());
        const DataCommand command = FindCommand(line.itsKeywordPart);
        // A nested line belongs to the last queued main statement and is skipped if there is none.
        // It gets the number already raised for the next main line: for main, nested, main the
        // numbers passed are 0, 1, 1.
        if (IsNestedCommand(command)) {
            if (!queue.empty())
                ParseNestedCommand(command, *queue.back().GetPtr(), nested, line, itsDefinitions, number);
            continue;
        }
        const StatementEnvelope statement(new ImportStatement);
        statement->itsNumber = number;
        statement->itsText = text.c_str();
        statement->itsVariableName = line.itsVariableName;
        statement->itsBatch = prmBatch;
        const bool accepted = ParseMainLine(*statement.GetPtr(), line, command, itsDefinitions);
        EXPECT_TRUE(accepted) << text;
        // Rises for rejected lines too, so a number counts main lines and can differ from the
        // place in the queue.
        ++number;
        CloseNested(nested);
        statement->Validate();
        if (accepted && statement->IsExecutable())
            queue.push_back(statement);
    }
    return queue;
}

std::string StatementExecutionTest::Execute(ImportStatement& prmStatement)
{
    // The variable scope is cleared on both paths, so a failed statement leaves none of it to the
    // next. Exceptions of other types pass through to the test.
    try {
        ExecuteStatement(prmStatement, false, 0, nullptr);
        VariableTable::Get().ClearScope();
        return "";
    } catch (const QuillonException& error) {
        VariableTable::Get().ClearScope();
        return error.GetMessage().CStr();
    }
}

std::string StatementExecutionTest::ExecuteLine(const std::string& prmLine)
{
    return ExecuteLines({prmLine});
}

std::string StatementExecutionTest::ExecuteLines(const std::vector<std::string>& prmLines)
{
    // Nested lines don't add to the count: one main line with two nested lines still gives one
    // statement.
    StatementList statements = Parse(prmLines);
    EXPECT_EQ(statements.size(), 1U);
    return statements.empty() ? "(not parsed)" : Execute(*statements.front().GetPtr());
}

std::string StatementExecutionTest::Rows(const std::string& prmSQL)
{
    return Database().RunClient(prmSQL + ";");
}

void StatementExecutionTest::InsertUnits()
{
    Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (800001, 'COUNT');"
         "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (800001, 800001, 'UNITS', 1);"
         "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800001, 800001, 'PC', 1),"
         " (800002, 800001, 'BOX', 12)");
}
