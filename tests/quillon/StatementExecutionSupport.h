// What the tests of statement execution share: a session of the program's
// database set as the tool's session, the log and error files of a test
// folder, statements parsed from [Data] lines as the data run parses them,
// and the rows of a small plant (a unit class, system and units).
#ifndef STATEMENTEXECUTIONSUPPORT_H
#define STATEMENTEXECUTIONSUPPORT_H

#include "DatabaseFixture.h"
#include "ImportStatement.h"
#include "StatementTestSupport.h"

#include <string>
#include <vector>

class StatementExecutionTest : public ImportFilesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The [Format] lines of the definitions that the statements use.
    void Define(const std::string& prmFormatLines);
    // The main statements of the lines, with their nested statements, in
    // order; each is in the implicit batch unless prmBatch is false.
    StatementList Parse(const std::vector<std::string>& prmLines, bool prmBatch = true);
    // Executes the main statement as the data run does; the failure text, or
    // "" when it succeeded.
    std::string Execute(ImportStatement& prmStatement);
    // Parses one line and executes it.
    std::string ExecuteLine(const std::string& prmLine);
    std::string ExecuteLines(const std::vector<std::string>& prmLines);

    // SQL through the database's own client; its output.
    std::string Rows(const std::string& prmSQL);
    // A unit class COUNT with one system and the units PC (800001) and BOX (800002).
    void InsertUnits();

    TestDatabase& Database() { return TestDatabase::Get(); }

    int itsSession = 0;
    DefinitionTable itsDefinitions;
};

#endif
