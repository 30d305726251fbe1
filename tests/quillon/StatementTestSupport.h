// What the statement tests share: the tool's settings reset for each test,
// an import file and the three output files in a folder of the test's own,
// and the statements written as one line of text each.
#ifndef STATEMENTTESTSUPPORT_H
#define STATEMENTTESTSUPPORT_H

#include "DefinitionRecord.h"
#include "ImportStatement.h"

#include <gtest/gtest.h>

#include <string>

class ImportFilesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the import file and names it as the data file.
    void WriteImportFile(const std::string& prmText);
    // The [Format] section of the import file read into a table.
    DefinitionTable ReadDefinitions();

    std::string ErrorFileText();
    // The error file after its [Data] line: the records alone.
    std::string ErrorRecords();
    std::string LogText();
    std::string SummaryText();

    std::string itsFolder;
    std::string itsImportFileName;
};

// Number, kind, definition, object type, variable, values, keys, batch flag,
// then the nested statements by vector field, each with its text:
// "#0 1 Def:Type (a|b) {FIELD: #1 1 Def:Type (c) [text];}".
std::string Describe(const ImportStatement& prmStatement);
std::string Describe(const StatementList& prmStatements);

#endif
