// An import that leaves an error file is completed by importing that file,
// corrected where a record says why its statement was refused: every code of
// the original file is then in the database once. For each file of
// tests/quillon/imports/reimport (or one made by the test) run through the
// built quillon: the records of the first run, the rows it leaves, and the
// rows after the corrected error file was imported.
#include "QuillonImportSupport.h"
#include "RefusingTrigger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using ::testing::HasSubstr;

constexpr std::size_t kLongValueLength = std::size_t{1} << 20;

std::string LongValue()
{
    return std::string(kLongValueLength, 'x');
}

// Too large to keep: made by the test.
std::string LineBeyondTheLimit()
{
    return "[Format]\nItemClassDef=ItemClass:Code,Description\n[Data]\n"
           "INSERT(ItemClassDef): LONG-1, " +
           LongValue() + "\nINSERT(ItemClassDef): SHORT-1, After it\n";
}

// A MEMO line too long to read: its statement is not imported without it.
std::string MemoLineBeyondTheLimit()
{
    return "[Format]\nItemClassDef=ItemClass:Code,Description\n[Data]\n"
           "INSERT(ItemClassDef): LONGMEMO-1\nMEMO(Description, \"" +
           LongValue() + "\")\nINSERT(ItemClassDef): SHORT-1, After it\n";
}

struct ExpectedRecord {
    // A text of the statement line that the record holds.
    std::string itsLineText;
    std::string itsMessage;
};

struct ReimportCase {
    const char* itsName;
    // A file of tests/quillon/imports/reimport, or the maker of one.
    const char* itsFile;
    std::string (*itsMakerP)();
    // The code that a trigger of the test refuses at the commit; none when null.
    const char* itsRefusedCode;
    std::vector<ExpectedRecord> itsRecords;
    std::vector<std::pair<std::string, std::string>> itsCorrections;
    // Rows after the first run, then after the corrected error file's; sorted.
    std::string itsFirstRows;
    std::string itsFinalRows;
};

void PrintTo(const ReimportCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

const std::string kRolledBackInBlock = ";*ERROR: Rolled back with the failure of statement 4; not imported.\n";
const std::string kSkippedInBlock =
    ";*ERROR: Skipped: an earlier statement of its transaction failed; not imported.\n";
const std::string kBatchRefusedAtCommit =
    ";*ERROR: Rolled back with the failed commit: the database refused statement 3; not imported.\n";
const std::string kRefusedAtCommit =
    ";*ERROR: Rolled back with the failed commit: the database refused statement 3; not imported.\n";

const ReimportCase kReimportCases[] = {
    {"VariablesOfTheRecords",
     "variables.txt",
     nullptr,
     nullptr,
     {{"BEGIN_TRANSACTION", kRolledBackInBlock},
      {"SYS-A, Before the failure", kRolledBackInBlock},
      {"V=INSERT(UnitClassDef): VOLUME, Volume", kRolledBackInBlock},
      {"INSERT(UnitSystemDef): @GETID(UOMClass, WEIGHTS), SYS-B, Fails, 1",
       ";*ERROR: ;GETID: Can't retrieve object UOMCLASS with code=WEIGHTS\n"},
      {"SYS-C, Skipped", kSkippedInBlock},
      // V is bound by its own record, before this one.
      {"INSERT(UnitSystemDef): @V, SYS-D, Skipped, 1", kSkippedInBlock},
      {"END_TRANSACTION", kRolledBackInBlock}},
     {{"WEIGHTS)", "WEIGHT)"}},
     "unit class WEIGHT\n",
     "system SYS-A|WEIGHT\nsystem SYS-B|WEIGHT\nsystem SYS-C|WEIGHT\nsystem SYS-D|VOLUME\n"
     "unit class VOLUME\nunit class WEIGHT\n"},
    {"VariablesOfARolledBackBatch",
     "variables-rolled-back.txt",
     nullptr,
     "DB-REFUSED",
     {{"LENGTH, Length", kBatchRefusedAtCommit},
      {"W=INSERT(UnitClassDef): WEIGHT, Weight", kBatchRefusedAtCommit},
      {"INSERT(UnitSystemDef): @W, SYS-A, In the batch, 1", kBatchRefusedAtCommit},
      {"DB-REFUSED, Refused at the commit", kBatchRefusedAtCommit}},
     {{"DB-REFUSED, Refused at the commit", "R-1, Corrected"}},
     "",
     "class R-1|Corrected\nsystem SYS-A|WEIGHT\nunit class LENGTH\nunit class WEIGHT\n"},
    {"VariablesOfLinesRefusedAsRead",
     "variables-syntax-error.txt",
     nullptr,
     nullptr,
     {{"SYS-A, Unknown definition",
       ";*SYNTAX ERROR: Invalid definition UNITSYSTEMDEFX\n;INSERT(UnitSystemDefX): "},
      // Imported without the extra value: the record is a warning, commented out.
      {"SYS-B, Too many fields", ";*WARNING: More fields than the definition.\n"}},
     {{";INSERT(UnitSystemDefX)", "INSERT(UnitSystemDef)"}},
     "system SYS-B|WEIGHT\nsystem SYS-C|WEIGHT\nunit class WEIGHT\n",
     "system SYS-A|WEIGHT\nsystem SYS-B|WEIGHT\nsystem SYS-C|WEIGHT\nunit class WEIGHT\n"},
    {"FailedCommitOfABlockInABatchedFile",
     "failed-block-commit.txt",
     nullptr,
     "DB-REFUSED",
     {{"BEGIN_TRANSACTION", kRefusedAtCommit},
      {"B-1, In the refused block", kRefusedAtCommit},
      {"DB-REFUSED, Refused at the commit", kRefusedAtCommit},
      {"B-3, In the refused block", kRefusedAtCommit},
      {"END_TRANSACTION", ";*ERROR: Commit Error\n"}},
     {{"DB-REFUSED, Refused at the commit", "B-2, Corrected"}},
     "class A-1|Before the block\nclass C-1|After the refused block\nclass E-1|In a second block\nclass F-1|Last\n",
     "class A-1|Before the block\nclass B-1|In the refused block\nclass B-2|Corrected\n"
     "class B-3|In the refused block\nclass C-1|After the refused block\nclass E-1|In a second block\n"
     "class F-1|Last\n"},
    {"RefusedMemoLine",
     "memo.txt",
     nullptr,
     nullptr,
     {{"INSERT(ItemClassDef): MEMO-1",
       ";*ERROR: Not executed: a line that belongs to it has a syntax error; not imported.\n"
       "INSERT(ItemClassDef): MEMO-1\n\t;*SYNTAX ERROR: "}},
     {{";MEMO(Description, \"unterminated memo\n", "MEMO(Description, \"terminated memo\")\n"}},
     // MEMO text comes in the line's head, which is read in upper case.
     "class MEMO-2|A MEMO THAT IS READ\n",
     "class MEMO-1|TERMINATED MEMO\nclass MEMO-2|A MEMO THAT IS READ\n"},
    {"LineBeyondTheLimit",
     nullptr,
     LineBeyondTheLimit,
     nullptr,
     {{"INSERT(ItemClassDef): LONG-1, " + LongValue(),
       ";*SYNTAX ERROR: Line 4 of {FILE} is longer than 1048576 bytes; it was not read.\n"
       ";INSERT(ItemClassDef): LONG-1, " +
           LongValue() + "\n"}},
     {{";INSERT(ItemClassDef): LONG-1, " + LongValue() + "\n", "INSERT(ItemClassDef): LONG-1, Shortened\n"}},
     "class SHORT-1|After it\n",
     "class LONG-1|Shortened\nclass SHORT-1|After it\n"},
    {"MemoLineBeyondTheLimit",
     nullptr,
     MemoLineBeyondTheLimit,
     nullptr,
     {{"INSERT(ItemClassDef): LONGMEMO-1",
       ";*ERROR: Not executed: a line that belongs to it has a syntax error; not imported.\n"
       "INSERT(ItemClassDef): LONGMEMO-1\n"
       "\t;*SYNTAX ERROR: Line 5 of {FILE} is longer than 1048576 bytes; it was not read.\n"
       "\t;MEMO(Description, \"" +
           LongValue() + "\")\n"}},
     {{";MEMO(Description, \"" + LongValue() + "\")\n", "MEMO(Description, \"Shortened\")\n"}},
     "class SHORT-1|After it\n",
     "class LONGMEMO-1|SHORTENED\nclass SHORT-1|After it\n"},
    {"TextsRefusedWithTheirReasons",
     "texts.txt",
     nullptr,
     nullptr,
     {{"DELETE(ItemClass, RB\xff%)", ";*ERROR: Field CODE cannot take the text: byte 3 is not UTF-8, the encoding "
                                     "of the database's text\nDELETE(ItemClass, RB\xff%)\n"},
      {"FROB(ItemClassDef)", ";*ERROR: Unsupported type: FROB(ItemClassDef): RC-1, An unknown command\n"},
      {"RD-1, bad", ";*ERROR: Can't assign the field<Description> to value <bad \xff end>: Field Description cannot "
                    "take the text: byte 5 is not UTF-8, the encoding of the database's text\n"}},
     {{"RB\xff%", "RB%"}, {"FROB(", "INSERT("}, {"bad \xff end", "good end"}},
     "class RA-1|Kept\nclass RB-1|Deleted by its pattern\n",
     "class RA-1|Kept\nclass RC-1|An unknown command\nclass RD-1|good end\n"},
};

// One a record: the comments of a failed commit come without a message.
std::size_t TopLevelMessages(const std::string& prmErrors)
{
    const std::vector<std::string> lines = Lines(prmErrors);
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [](const std::string& prmLine) { return prmLine.rfind(";*", 0) == 0; }));
}

class QuillonReimportTest : public QuillonImportTest, public ::testing::WithParamInterface<ReimportCase> {
protected:
    // The classes, unit classes and unit systems with their classes.
    std::string Rows()
    {
        return SortedRows(Query("SELECT 'class ' || CODE || '|' || COALESCE(DESCRIPTION, '') FROM M_ITEMCLASS "
                                "UNION ALL SELECT 'unit class ' || CODE FROM M_UOMCLASS "
                                "UNION ALL SELECT 'system ' || s.CODE || '|' || c.CODE FROM M_UOMSYSTEM s "
                                "JOIN M_UOMCLASS c ON c.UOMCLASSID = s.UOMCLASSID;"));
    }
};

TEST_P(QuillonReimportTest, CorrectedErrorFileCompletesTheImport)
{
    const ReimportCase& reimport = GetParam();
    std::unique_ptr<RefusingTrigger> trigger;
    if (reimport.itsRefusedCode != nullptr)
        trigger = std::make_unique<RefusingTrigger>(Database(), "QX_REFUSED", "INSERT", "M_ITEMCLASS",
                                                    std::string("NEW.CODE = '") + reimport.itsRefusedCode + "'");
    const std::string dataFile =
        KeptOrMadeFile("reimport", reimport.itsFile, reimport.itsName, reimport.itsMakerP);
    const QuillonRun run = Import(dataFile);
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput.substr(0, 4000);
    std::string baseName = dataFile.substr(dataFile.rfind('/') + 1);
    baseName = baseName.substr(0, baseName.rfind('.'));
    const std::string errors = ErrorFile(baseName);
    for (const ExpectedRecord& record : reimport.itsRecords)
        EXPECT_THAT(RecordWith(errors, record.itsLineText),
                    HasSubstr(Replaced(record.itsMessage, {{"{FILE}", dataFile}})))
            << record.itsLineText.substr(0, 200) << "\n"
            << errors.substr(0, 4000);
    EXPECT_EQ(TopLevelMessages(errors), reimport.itsRecords.size()) << errors.substr(0, 4000);
    EXPECT_EQ(Rows(), reimport.itsFirstRows);

    WriteWholeFile(Path("corrected.txt"), Replaced(errors, reimport.itsCorrections));
    const QuillonRun corrected = Import(Path("corrected.txt"));
    EXPECT_EQ(corrected.itsExitCode, 0) << corrected.itsOutput.substr(0, 4000)
                                        << ErrorFile("corrected").substr(0, 4000);
    EXPECT_EQ(Rows(), reimport.itsFinalRows);
}

INSTANTIATE_TEST_SUITE_P(Files, QuillonReimportTest, ::testing::ValuesIn(kReimportCases),
                         [](const auto& prmInfo) { return std::string(prmInfo.param.itsName); });

} // namespace
