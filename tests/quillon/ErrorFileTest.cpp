/*
 * Checks what failing statements leave behind in the error file and the summary. The ErrorFileTest
 * fixture builds one process with nested lines through DataRun, and its tests report errors on
 * chosen statements and compare the written records in full. Two further tests call the helpers
 * beneath the records directly: WriteIndent for the indentation and ReplaceReadValue for putting a
 * variable's value into a statement's text. The tests share the one ImportSettings object, so its
 * fields have to be set before the step that reads them.
 */
#include "DataRun.h"
#include "ImportSettings.h"
#include "StatementTestSupport.h"

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The comment line is there to show that it does not reach the error file: kErrorFileHeader has
// the section without it.
const char* const kConfigFile = "[Config]\nBatchSize=5\n; not copied\n";

// Supplies the definitions and the file name. The fixture gives the statements to DataRun line by
// line instead of reading them from this [Data] section.
const char* const kErrorFileImport = "[Format]\n"
                                "ProcessDef=Process:Code,Description\n"
                                "BlockDef=OperationBlock:Code\n"
                                "BomDef=BOMItem:Qty\n"
                                "[Data]\n"
                                "INSERT(ProcessDef): P1, Press\n";

// What precedes the first record: the configuration, the definitions and an open [Data] section,
// so that the records below it form an import file again.
const char* const kErrorFileHeader = "[Config]\nBatchSize=5\n\n"
                            "[Format]\nProcessDef=Process:Code,Description\nBlockDef=OperationBlock:Code\n"
                            "BomDef=BOMItem:Qty\n\n"
                            "[Data]\n";

// A process whose first operation block holds a BOM line, a second block,
// and a clearing of its OBPREDSUCCLIST vector given before the blocks, where
// its records keep it; the [Config] section comes from a file of its own.
class ErrorFileTest : public ImportFilesTest {
protected:
    void SetUp() override
    {
        ImportFilesTest::SetUp();
        const std::string configFileName = itsFolder + "/config.txt";
        // The stream is a temporary, so the file is closed, and with that fully written, at the
        // end of this line.
        std::ofstream(configFileName) << kConfigFile;
        ImportSettings::Get().itsConfigFileName = configFileName.c_str();
        WriteImportFile(kErrorFileImport);
        itsDefinitions = ReadDefinitions();
        ImportSettings::Get().itsShowLastCommentOnError = true;
        // Set before the first line is read, as a comment line in front of the INSERT would have
        // been; each record of that process repeats it above the INSERT.
        ImportSettings::Get().itsLastComment = "; the press";
        itsRun = std::make_unique<DataRun>(itsQueue, itsDefinitions);
        // The BOM line follows block B1 and so nests under it, while B2 goes back to the process.
        // That gives two levels of nesting below one main statement.
        for (const char* line : {"INSERT(ProcessDef): P1, Press", "M_DELETE_ALL(OBPredSuccList)",
                                 "M_INSERT(OperationBlockList, BlockDef): B1", "M_INSERT(BOMItemList, BomDef): 2",
                                 "M_INSERT(OperationBlockList, BlockDef): B2"})
            ASSERT_TRUE(itsRun->ReadLine(line));
        // The M_ lines hang below the INSERT and are not queued on their own.
        ASSERT_EQ(itsQueue.size(), 1U);
    }

    // Takes the front of the queue, so it means P1 only until a failed line removes that
    // statement; afterwards the front is another statement or there is none.
    ImportStatement& Process() { return *itsQueue.front().GetPtr(); }
    // Goes by the upper-case vector names under which the nested statements are kept, then to the
    // first block and its first line. It needs the queue intact, like Process().
    ImportStatement& BomLine()
    {
        const StatementEnvelope& block = Process().GetNestedStatements("OPERATIONBLOCKLIST").front();
        return *block->GetNestedStatements("BOMITEMLIST").front().GetPtr();
    }
    // Writes one message to the error file and the summary alike, which lets a test compare what
    // each of them keeps.
    void Report(ImportStatement& prmStatement, const char* prmMessage, bool prmWarning)
    {
        ImportSettings& settings = ImportSettings::Get();
        prmStatement.ReportStatementError(settings.itsErrorFile, settings.itsSummaryLog, prmMessage, prmWarning, false);
    }

    DefinitionTable itsDefinitions;
    StatementList itsQueue;
    // Held by pointer because it can be made only after the definitions are read. It is declared
    // last and so destroyed first, before the queue and the definitions it was given.
    std::unique_ptr<DataRun> itsRun;
};

TEST_F(ErrorFileTest, RecordsOfANestedErrorAWarningAndASyntaxError)
{
    // The number stands in the text of the first message, which must therefore be missing from the
    // summary but present in the error file.
    ImportSettings::Get().itsSummaryExclusions = {101007};
    Report(BomLine(), "Quantity refused (#101007)", false);
    Report(Process(), "Check the press", true);
    // One parameter is too few for M_INSERT. ReadLine still returns true, and the whole of P1 is
    // refused for it, not just this line.
    ASSERT_TRUE(itsRun->ReadLine("M_INSERT(BOMItemList)"));
    // The refused statement's record waits for the lines that belong to it.
    ASSERT_TRUE(itsRun->ReadLine("INSERT(ProcessDef): P2, Next"));

    // Three records of the same process. The error puts its message right above the refused BOM
    // line, inside the process and block it needs around it. The warning has a semicolon before
    // each statement, so reading the file again would not repeat them. The syntax error leaves the
    // good lines plain and comments out only the bad one, which keeps its spelling as typed while
    // the parsed lines show upper-case names.
    EXPECT_EQ(ErrorFileText(), std::string(kErrorFileHeader) +
                                   "; the press\n"
                                   "INSERT(ProcessDef): P1, Press\n"
                                   "\tM_DELETE_ALL(OBPREDSUCCLIST)\n"
                                   "\tM_INSERT(OPERATIONBLOCKLIST, BLOCKDEF): B1\n"
                                   "\t\t;*ERROR: Quantity refused (#101007)\n"
                                   "\t\tM_INSERT(BOMITEMLIST, BOMDEF): 2\n"
                                   "\n"
                                   "\tM_INSERT(OPERATIONBLOCKLIST, BLOCKDEF): B2\n"
                                   ";*WARNING: Check the press\n"
                                   "; the press\n"
                                   ";INSERT(ProcessDef): P1, Press\n"
                                   "\t;M_DELETE_ALL(OBPREDSUCCLIST)\n"
                                   "\t;M_INSERT(OPERATIONBLOCKLIST, BLOCKDEF): B1\n"
                                   "\t\t;M_INSERT(BOMITEMLIST, BOMDEF): 2\n"
                                   "\t;M_INSERT(OPERATIONBLOCKLIST, BLOCKDEF): B2\n"
                                   "\n"
                                   ";*ERROR: Not executed: a line that belongs to it has a syntax error; not "
                                   "imported.\n"
                                   "; the press\n"
                                   "INSERT(ProcessDef): P1, Press\n"
                                   "\tM_DELETE_ALL(OBPREDSUCCLIST)\n"
                                   "\tM_INSERT(OPERATIONBLOCKLIST, BLOCKDEF): B1\n"
                                   "\t\tM_INSERT(BOMITEMLIST, BOMDEF): 2\n"
                                   "\tM_INSERT(OPERATIONBLOCKLIST, BLOCKDEF): B2\n"
                                   "\t;*SYNTAX ERROR: Invalid number of parameters in M_INSERT.\n"
                                   "\t;M_INSERT(BOMItemList)\n"
                                   "\n");
    EXPECT_EQ(ImportSettings::Get().itsLastComment, "");
    ASSERT_EQ(itsQueue.size(), 1U) << "a failed M_INSERT line takes its main statement out of the queue";
    EXPECT_STREQ(itsQueue.front()->itsText.CStr(), "INSERT(ProcessDef): P2, Next");

    const std::string summary = SummaryText();
    const std::size_t firstLineEnd = summary.find('\n');
    // The time differs from run to run, so only its form is matched; the rest of the summary is
    // compared exactly below.
    EXPECT_TRUE(std::regex_match(summary.substr(0, firstLineEnd),
                                 std::regex(itsImportFileName + "\t\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d")))
        << summary;
    // The summary gives each message with its own statement alone, without nested lines or
    // indentation. The notice in the first line appears because an exclusion is set.
    EXPECT_EQ(summary.substr(firstLineEnd + 1), "(Some errors may not be displayed, see 'summary.cfg')\n" +
                                                    std::string(43, '-') +
                                                    "\n"
                                                    "Check the press\nINSERT(ProcessDef): P1, Press\n\n"
                                                    "Not executed: a line that belongs to it has a syntax error; not "
                                                    "imported.\nINSERT(ProcessDef): P1, Press\n\n"
                                                    "Invalid number of parameters in M_INSERT.\nM_INSERT(BOMItemList)\n\n");
}

TEST_F(ErrorFileTest, SummaryWithoutExclusionsHasNoNotice)
{
    Report(BomLine(), "Quantity refused (#101007)", false);

    const std::string summary = SummaryText();
    // Skips the first line with its changing time. With no exclusions the numbered message is
    // written and the notice is gone.
    EXPECT_EQ(summary.substr(summary.find('\n') + 1),
              std::string(43, '-') + "\nQuantity refused (#101007)\nM_INSERT(BOMITEMLIST, BOMDEF): 2\n\n");
}

TEST_F(ErrorFileTest, NestedStatementOutlivingItsParentIsItsOwnRecord)
{
    // Has to be made while the queue still holds the process, since BomLine() starts from there.
    // It then keeps the statement alive when the queue and the run let go of the parents.
    const StatementEnvelope bomLine(&BomLine());
    itsQueue.clear();
    itsRun.reset();

    Report(*bomLine.GetPtr(), "Late failure", false);

    // With its parents gone the line is written without process, block or tabs, as a main
    // statement would be.
    EXPECT_EQ(ErrorRecords(), ";*ERROR: Late failure\nM_INSERT(BOMITEMLIST, BOMDEF): 2\n\n");
}

}

namespace {

// A line number of -1 means none, and then only the tabs are written. The number is padded on the
// right to four columns, as in "7   : ", but a longer one is kept whole: 12345 gives "12345: ".
TEST(WriteIndentTest, LineNumberInFourColumnsThenOneTabPerLevel)
{
    struct IndentCase {
        int itsDepth;
        int itsLineNumber;
        const char* itsExpected;
    };
    for (const IndentCase& indent : {IndentCase{0, -1, ""}, IndentCase{2, -1, "\t\t"}, IndentCase{0, 7, "7   : "},
                                     IndentCase{1, 12345, "12345: \t"}}) {
        std::ostringstream stream;
        WriteIndent(stream, indent.itsDepth, indent.itsLineNumber);
        EXPECT_EQ(stream.str(), indent.itsExpected) << indent.itsDepth << ", " << indent.itsLineNumber;
    }
}

// A record gives a variable's value only where its statement read the
// reference for that field: as a value, a key value or a value that GETID
// matches, whatever its case; a text that holds the name stays as written.
TEST(ReplaceReadValueTest, OnlyTheValuesReadAsTheReferenceForItsFieldAreReplaced)
{
    // The statement text before and after, with the field names that its values match by position.
    struct ReplaceCase {
        const char* itsText;
        std::vector<MCString> itsFields;
        CarriedValue itsCarried;
        const char* itsExpected;
    };
    const std::vector<MCString> itemFields{"ItemID", "Description", "ParentID"};
    // In the first case ParentID is the third field, so only the third value becomes 7. Code is no
    // field of the definition, so nothing changes there. For UPDATE both the key value and the
    // value of the same field change. $GETID goes by the field it names, not by the position it
    // stands in. In the last case the quoted text is one value despite its comma, which makes the
    // $V after it the Description.
    const ReplaceCase cases[] = {
        {"INSERT(ItemDef): $V, Bought by $V or $v, $v", itemFields, {"$v", "7", "V", 1, "ParentID", {}},
         "INSERT(ItemDef): $V, Bought by $V or $v, 7"},
        {"INSERT(ItemDef): $V, Bought by $V or $v, $v", itemFields, {"$V", "7", "V", 1, "ItemID", {}},
         "INSERT(ItemDef): 7, Bought by $V or $v, $v"},
        {"INSERT(ItemDef): $V, $V", itemFields, {"$V", "7", "V", 1, "Code", {}}, "INSERT(ItemDef): $V, $V"},
        {"UPDATE(ItemDef, ItemID, \"$v\"): $V, $V", itemFields, {"$v", "7", "V", 1, "ItemID", {}},
         "UPDATE(ItemDef, ItemID, \"7\"): 7, $V"},
        {"INSERT(ItemDef): $GETID(Item, ParentID, $v), $V", itemFields, {"$V", "7", "V", 1, "PARENTID", {}},
         "INSERT(ItemDef): $GETID(Item, ParentID, 7), $V"},
        {"M_UPDATE(UOMLIST, UNITDEF, UOMID, $U): $U, $U", {"UOMID", "Multiplier"}, {"$U", "7", "U", 1, "UOMID", {}},
         "M_UPDATE(UOMLIST, UNITDEF, UOMID, 7): 7, $U"},
        {"INSERT(ItemDef): \"$V, $V\", $V", itemFields, {"$V", "7", "V", 1, "Description", {}},
         "INSERT(ItemDef): \"$V, $V\", 7"},
    };
    // Makes $ the sign that starts a variable. The setting outlives the test, so it is put back
    // after the loop, which EXPECT_EQ does not leave early.
    ImportSettings::Get().itsVariablePrefixChar = '$';
    for (const ReplaceCase& replace : cases) {
        ImportStatement statement;
        statement.itsText = replace.itsText;
        statement.itsDefinition.itsFields = replace.itsFields;
        statement.ReplaceReadValue(replace.itsCarried);
        EXPECT_EQ(statement.itsText, replace.itsExpected) << replace.itsText;
    }
    ImportSettings::Get().itsVariablePrefixChar = '\0';
}

}
