// Whole imports run by the built quillon against the program's database or a
// second one made from the same template, and what they leave behind: the
// exit code, the error file, the log and the rows of the imported tables.
#ifndef QUILLONIMPORTSUPPORT_H
#define QUILLONIMPORTSUPPORT_H

#include "DatabaseFixture.h"
#include "QuillonProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

enum class ImportTarget { First, Second };

struct CorrectableRefusal;

class QuillonImportTest : public DatabaseTest {
protected:
    // A fresh folder, the working folder of every run; the imported tables of
    // the program's database emptied, so that each test starts from none.
    void SetUp() override;

    // quillon with the fixture's login on that database, data: the file.
    QuillonRun Import(const std::string& prmDataFile, ImportTarget prmTarget = ImportTarget::First,
                      const std::vector<std::string>& prmOptions = {});
    // quillon on the import file, which must refuse exactly the given
    // statements, each found by a text of its line (itsLineText) and carrying
    // its message (itsMessage); returns the error file.
    template <class Refusal>
    std::string ImportRefused(const std::string& prmDataFile, const std::vector<Refusal>& prmRefusals);
    // The error file with the refusals' corrections made, written as the base
    // name's file and imported: all of it must go in, leaving no error file.
    void ImportCorrected(const std::string& prmErrors, const std::vector<CorrectableRefusal>& prmRefusals,
                         const std::string& prmBaseName);
    // A file kept in the folder of the tests' import files, or, when none is
    // named, the one that the maker makes, written into the test's folder as the name's file.
    std::string KeptOrMadeFile(const std::string& prmKeptFolder, const char* prmFileP, const std::string& prmName,
                               std::string (*prmMakerP)()) const;
    // A file of the test's folder, written first.
    QuillonRun ImportText(const std::string& prmName, const std::string& prmText,
                          ImportTarget prmTarget = ImportTarget::First);

    std::string Path(const std::string& prmName) const { return itsFolder + "/" + prmName; }
    // The files that a data file of that base name leaves in the folder ("" when none).
    std::string ErrorFile(const std::string& prmBaseName) const;
    bool HasErrorFile(const std::string& prmBaseName) const;
    std::string LogFile(const std::string& prmBaseName) const;

    // Rows as the database's own client prints them, one per line, '|' between columns.
    std::string Query(const std::string& prmSQL, ImportTarget prmTarget = ImportTarget::First);
    int Count(const std::string& prmTable, const std::string& prmCondition = "",
              ImportTarget prmTarget = ImportTarget::First);
    void EmptyImportedTables(ImportTarget prmTarget);
    // Every row of the unit, item and class tables, sorted, with IDs and foreign
    // IDs shown as the codes they name, notes as their texts, and without the
    // dates that the system stamps.
    std::string ImportedRows(ImportTarget prmTarget);

    // The fixture's login on that database, as command-line arguments.
    std::vector<std::string> LoginArguments(ImportTarget prmTarget = ImportTarget::First);

    std::string itsFolder;

private:
    std::vector<std::string> Columns(const std::string& prmTable, ImportTarget prmTarget);
};

// A statement that an import file's test expects refused: a text of its
// line, its message, and the replacement in the error file that corrects it.
struct CorrectableRefusal {
    const char* itsLineText;
    const char* itsMessage;
    std::pair<std::string, std::string> itsCorrection;
};
// The corrections of the refusals, in their order.
std::vector<std::pair<std::string, std::string>> CorrectionsOf(const std::vector<CorrectableRefusal>& prmRefusals);

// The files kept for the tests and the examples.
std::string ImportFileOfTests(const std::string& prmName);
std::string ExampleFile(const std::string& prmName);

// The records of an error file (the blocks after its [Data] line, split at
// empty lines), each as its lines joined with line ends.
std::vector<std::string> ErrorRecords(const std::string& prmErrorFile);
// The record that holds the statement line (after its tabs, commented out or
// not); "" when none.
std::string RecordOf(const std::string& prmErrorFile, const std::string& prmStatementLine);
// The record with a statement line (commented out or not) that holds the text; "" when none.
std::string RecordWith(const std::string& prmErrorFile, const std::string& prmText);
// The text's lines, without their line ends.
std::vector<std::string> Lines(const std::string& prmText);
// The rows of a query's answer sorted here, each with its line end: the
// databases' collations order punctuation differently.
std::string SortedRows(const std::string& prmRows);
// The statement lines of the records that an import of the file would read
// (neither comments nor empty), without their tabs.
std::vector<std::string> LiveLines(const std::string& prmErrorFile);
// The text with every occurrence of each pair's first text replaced by its second.
std::string Replaced(std::string prmText, const std::vector<std::pair<std::string, std::string>>& prmPairs);

template <class Refusal>
std::string QuillonImportTest::ImportRefused(const std::string& prmDataFile, const std::vector<Refusal>& prmRefusals)
{
    const QuillonRun run = Import(prmDataFile);
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    const std::string base = prmDataFile.substr(prmDataFile.rfind('/') + 1);
    const std::string errors = ErrorFile(base.substr(0, base.rfind('.')));
    for (const Refusal& refusal : prmRefusals)
        EXPECT_THAT(RecordWith(errors, refusal.itsLineText), ::testing::HasSubstr(refusal.itsMessage)) << errors;
    EXPECT_EQ(ErrorRecords(errors).size(), prmRefusals.size()) << errors;
    return errors;
}

#endif
