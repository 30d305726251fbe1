// Imports by the built quillon where a statement fails inside a batch, inside
// a transaction block, or the run stops: after each run every statement is
// either in the database or in the error file, and the corrected error file
// completes the import.
#include "QuillonImportSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kDataRunHeader = "[Config]\n"
                            "BatchSize=5\n"
                            "VariablePrefixChar=@\n"
                            "[Format]\n"
                            "ClassDef=ItemClass:Code,Description\n"
                            "[Data]\n";

const char* const kRefusedLine = "INSERT(ClassDef): , fourth";
const char* const kCorrectedLine = "INSERT(ClassDef): K4, fourth";

const std::string kFiveInserts = "INSERT(ClassDef): K1, first\n"
                                 "INSERT(ClassDef): K2, second\n"
                                 "INSERT(ClassDef): K3, third\n" +
                                 std::string(kRefusedLine) +
                                 "\n"
                                 "INSERT(ClassDef): K5, fifth\n";

class DataRunImportTest : public QuillonImportTest {
protected:
    std::string Classes() { return Query("SELECT CODE FROM M_ITEMCLASS ORDER BY CODE;"); }

    // The error file of the run, with the refused line corrected, imported again.
    void ImportCorrected(const std::string& prmBaseName)
    {
        const std::string corrected = Replaced(ErrorFile(prmBaseName), {{kRefusedLine, kCorrectedLine}});
        const QuillonRun run = ImportText("corrected.txt", corrected);
        EXPECT_EQ(run.itsExitCode, 0) << run.itsOutput << ErrorFile("corrected");
    }
};

// A save that the library refuses rolls back only its own scope: the batch's
// other statements are committed, and only the refused one is in the error file.
TEST_F(DataRunImportTest, RefusedSaveInABatchLeavesTheRestOfTheBatchImported)
{
    const QuillonRun run = ImportText("batch.txt", kDataRunHeader + kFiveInserts);
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    EXPECT_EQ(Classes(), "K1\nK2\nK3\nK5\n");
    const std::vector<std::string> records = ErrorRecords(ErrorFile("batch"));
    ASSERT_EQ(records.size(), 1u) << ErrorFile("batch");
    EXPECT_NE(records[0].find(kRefusedLine), std::string::npos) << records[0];
    EXPECT_EQ(LiveLines(ErrorFile("batch")), std::vector<std::string>{kRefusedLine});

    ImportCorrected("batch");
    EXPECT_EQ(Classes(), "K1\nK2\nK3\nK4\nK5\n");
}

// Two statements of one batch with one new code: the first is not written
// before the batch commits, yet the second is refused for it.
TEST_F(DataRunImportTest, SecondNewCodeOfABatchIsRefused)
{
    const char* const theSecond = "INSERT(ClassDef): K1, again";
    const QuillonRun run =
        ImportText("twice.txt", kDataRunHeader + "INSERT(ClassDef): K1, first\n" + theSecond + "\nINSERT(ClassDef): K2, second\n");
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    EXPECT_EQ(Query("SELECT CODE, DESCRIPTION FROM M_ITEMCLASS ORDER BY CODE;"), "K1|first\nK2|second\n");
    const std::string errors = ErrorFile("twice");
    EXPECT_EQ(LiveLines(errors), std::vector<std::string>{theSecond}) << errors;
    EXPECT_NE(RecordOf(errors, theSecond).find("[100020]"), std::string::npos) << errors;
}

// In a block the failure loses the whole transaction: the database holds none
// of it, and the error file holds the block whole, in its order.
TEST_F(DataRunImportTest, RefusedSaveInABlockKeepsTheWholeBlockInTheErrorFile)
{
    const QuillonRun run = ImportText("block.txt", kDataRunHeader + "BEGIN_TRANSACTION\n" + kFiveInserts + "END_TRANSACTION\n");
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    EXPECT_EQ(Classes(), "");
    const std::string errors = ErrorFile("block");
    EXPECT_EQ(LiveLines(errors),
              (std::vector<std::string>{"BEGIN_TRANSACTION", "INSERT(ClassDef): K1, first", "INSERT(ClassDef): K2, second",
                                        "INSERT(ClassDef): K3, third", kRefusedLine, "INSERT(ClassDef): K5, fifth",
                                        "END_TRANSACTION"}))
        << errors;
    EXPECT_NE(RecordOf(errors, "INSERT(ClassDef): K1, first")
                  .find(";*ERROR: Rolled back with the failure of statement 4; not imported."),
              std::string::npos)
        << errors;
    EXPECT_NE(RecordOf(errors, "INSERT(ClassDef): K5, fifth")
                  .find(";*ERROR: Skipped: an earlier statement of its transaction failed; not imported."),
              std::string::npos)
        << errors;

    ImportCorrected("block");
    EXPECT_EQ(Classes(), "K1\nK2\nK3\nK4\nK5\n");
}

// A variable bound by a rolled-back statement is gone: a later reference
// fails visibly instead of reading an object that is not in the database.
TEST_F(DataRunImportTest, VariableOfARolledBackStatementIsGone)
{
    const QuillonRun run = ImportText("variable.txt", kDataRunHeader +
                                                          "BEGIN_TRANSACTION\n"
                                                          "FIRST=INSERT(ClassDef): K1, first\n" +
                                                          kRefusedLine +
                                                          "\n"
                                                          "END_TRANSACTION\n"
                                                          "INSERT(ClassDef): K9, @FIRST\n");
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    EXPECT_EQ(Classes(), "");
    const std::string record = RecordOf(ErrorFile("variable"), "INSERT(ClassDef): K9, @FIRST");
    EXPECT_NE(record.find("Can't find object that match"), std::string::npos) << ErrorFile("variable");
}

// A DELETE of an unknown type stops the run: the batch executed so far is not
// committed and is reported, so are the queued statement and the lines not read.
TEST_F(DataRunImportTest, StoppedRunKeepsEverythingNotImportedInTheErrorFile)
{
    const QuillonRun run = ImportText("stopped.txt", kDataRunHeader +
                                                         "INSERT(ClassDef): K1, first\n"
                                                         "INSERT(ClassDef): K2, second\n"
                                                         "DELETE(NoSuchType)\n"
                                                         "INSERT(ClassDef): K4, fourth\n"
                                                         "INSERT(ClassDef): K5, fifth\n");
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    EXPECT_EQ(Classes(), "");
    const std::string errors = ErrorFile("stopped");
    const std::string reason = "the import stopped at statement 2 (DELETE: Invalid object name: NOSUCHTYPE)";
    EXPECT_EQ(errors.substr(errors.find("[Data]\n")),
              "[Data]\n"
              ";*ERROR: Rolled back: " + reason + "; not imported.\n"
              "INSERT(ClassDef): K1, first\n\n"
              ";*ERROR: Not executed: " + reason + "; not imported.\n"
              "INSERT(ClassDef): K2, second\n\n"
              ";*ERROR: DELETE: Invalid object name: NOSUCHTYPE\n"
              "DELETE(NoSuchType)\n\n"
              ";Not read: " + reason + "; the lines below were not imported.\n"
              "INSERT(ClassDef): K4, fourth\n"
              "INSERT(ClassDef): K5, fifth\n");

    const QuillonRun again = ImportText("corrected.txt", Replaced(errors, {{"\nDELETE(NoSuchType)", "\n;"}}));
    EXPECT_EQ(again.itsExitCode, 0) << again.itsOutput << ErrorFile("corrected");
    EXPECT_EQ(Classes(), "K1\nK2\nK4\nK5\n");
}

// A commit that the database refuses: a class deleted in the batch that an
// item inserted in the same batch names. The commit's lines and the tool's
// failure are comments; every statement of the batch is a record.
TEST_F(DataRunImportTest, RefusedCommitEndsTheRunWithTheBatchInTheErrorFile)
{
    // Each line committed before the next runs: the library checks a parent in the database.
    const QuillonRun setup = ImportText("setup.txt", "[Config]\nBatchSize=1\nVariablePrefixChar=@\n[Format]\n"
                                                     "UClassDef=UOMClass:Code,Description\n"
                                                     "SystemDef=UOMSystem:UOMClassID,Code,Description,Multiplier\n"
                                                     "UnitDef=UOM:UOMSystemID,Code,Description,Multiplier\n"
                                                     "ClassDef=ItemClass:Code,Description\n[Data]\n"
                                                     "PIECE=INSERT(UClassDef): PIECE, Pieces\n"
                                                     "COUNTED=INSERT(SystemDef): @PIECE, COUNTED, Counted, 1\n"
                                                     "INSERT(UnitDef): @COUNTED, PC, Piece, 1\n"
                                                     "INSERT(ClassDef): DOOMED, Deleted below\n");
    ASSERT_EQ(setup.itsExitCode, 0) << setup.itsOutput << ErrorFile("setup");
    const std::string classId = Query("SELECT ITEMCLASSID FROM M_ITEMCLASS WHERE CODE = 'DOOMED';");
    ASSERT_FALSE(classId.empty());

    const std::string itemLine =
        "INSERT(ItemDef): I1, Names the class, @GETID(UOM, PC), " + classId.substr(0, classId.find('\n'));
    const QuillonRun run = ImportText("commit.txt", "[Config]\nVariablePrefixChar=@\n[Format]\n"
                                                    "ItemDef=Item:Code,Description,UOMID,ItemClassID\n"
                                                    "ClassDef=ItemClass:Code,Description\n[Data]\n"
                                                    "DELETE(ItemClass, Code, DOOMED)\n" +
                                                        itemLine + "\nINSERT(ClassDef): K1, After\n");
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    const std::string errors = ErrorFile("commit");
    EXPECT_NE(errors.find("\n;Error during commit:\n"), std::string::npos) << errors;
    EXPECT_TRUE(errors.ends_with("\n;Commit Error\n")) << errors;
    EXPECT_EQ(LiveLines(errors), (std::vector<std::string>{"DELETE(ItemClass, Code, DOOMED)", itemLine,
                                                           "INSERT(ClassDef): K1, After"}))
        << errors;
    EXPECT_EQ(Classes(), "DOOMED\n") << "nothing of the batch is committed";
}

// Refused definitions end the run before its data: the reason and the data
// lines are in the error file, and the exit code is 1.
TEST_F(DataRunImportTest, RefusedDefinitionsKeepTheDataInTheErrorFile)
{
    const QuillonRun run = ImportText("definitions.txt", "[Format]\nA=ItemClass:Code\na=Item:Code\n[Data]\n"
                                                         "INSERT(A): K1\n");
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    EXPECT_EQ(Classes(), "");
    const std::string errors = ErrorFile("definitions");
    EXPECT_EQ(errors.substr(errors.find("[Data]\n")),
              "[Data]\n"
              ";The import stopped: its [Format] section was refused (see the log).\n"
              ";Not read: the import stopped at its [Format] section; the lines below were not imported.\n"
              "INSERT(A): K1\n");
}

} // namespace
