// Values that the database cannot hold or that a rule cannot work with are
// refused at the statement that brings them, with a record that says why,
// never by a failed assertion or at the commit; a row that only the database
// refuses, at the commit, is named in every record of the work rolled back
// with it. For each file of tests/quillon/imports/refused run through the
// built quillon: the exit code, the error file after its [Data] line and the
// rows it leaves.
#include "QuillonImportSupport.h"
#include "RefusingTrigger.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct RefusedValueImport {
    const char* itsName;
    const char* itsFile;
    int itsExitCode;
    // Empty when the run leaves no error file.
    std::string itsRecords;
    // One row a line, sorted.
    const char* itsRowsQuery;
    std::string itsRows;
};

void PrintTo(const RefusedValueImport& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

const RefusedValueImport kRefusedValueImports[] = {
    {"ZeroMultiplierOfAFurtherUnit", "zero-multiplier.txt", 1,
     ";*ERROR: ZENT [210021] The multiplier must be greater than zero.  Item: ZERO-PC\n"
     "INSERT(ItemDef): ZERO-PC, No pieces in a kilogram, @GETID(UOM, KG), @GETID(ItemClass, RAW)\n"
     "\tM_INSERT(UOMLIST, ALLOWEDUNITDEF): @GETID(UOM, PC), 0\n\n"
     ";*ERROR: ;GETID: Can't retrieve object ITEM with code=ZERO-PC\n"
     "INSERT(TransactionDef): COUNT-ZERO, 0, @GETID(Item, ZERO-PC), @GETID(UOM, PC), 8, 2026-03-02 07:00\n\n",
     "SELECT 'allowed ' || i.CODE || ' ' || u.CODE || ' ' || CAST(CAST(a.MULTIPLIER AS INTEGER) AS VARCHAR(20)) "
     "FROM M_ITEMUOM a JOIN M_ITEM i ON i.ITEMID = a.ITEMID JOIN M_UOM u ON u.UOMID = a.UOMID "
     "UNION ALL SELECT 'item ' || CODE FROM M_ITEM "
     "UNION ALL SELECT 'stock ' || REFERENCE || ' ' || CAST(CAST(QTY * 1000 AS INTEGER) AS VARCHAR(20)) "
     "FROM M_TRANSACTION ORDER BY 1;",
     "allowed FOUR-PC PC 4\nitem FOUR-PC\nstock COUNT-FOUR 2000\n"},
    {"PeriodAtTheZeroDate", "zero-date.txt", 1,
     ";*ERROR: ZENT [224015] The period from 1970/01/01 00:00:00 to 1970/01/01 08:00:00 cannot be stored: its "
     "dates must come after 1970/01/01 00:00:00, the date that stands for none.  Calendar: FROM-1970\n"
     "INSERT(CalendarDef): FROM-1970, 0\n\tM_INSERT(WORKSHIFTLIST, SHIFTDEF)\n"
     "\t\tM_INSERT(PERIODLIST, PERIODDEF): 1970-01-01 00:00, 1970-01-01 08:00\n"
     "\t\tM_INSERT(PERIODLIST, PERIODDEF): 1970-01-01 09:00, 1970-01-01 12:00\n\n",
     "SELECT c.CODE || ' ' || CAST(COUNT(*) AS VARCHAR(10)) FROM M_CALENDAR c "
     "JOIN M_WORKSHIFT w ON w.CALENDARID = c.CALENDARID JOIN M_PERIOD p ON p.WORKSHIFTID = w.WORKSHIFTID "
     "WHERE c.CODE LIKE 'FROM-%' GROUP BY c.CODE ORDER BY 1;",
     "FROM-2027 1\n"},
    {"HexadecimalDurations", "hexadecimal-durations.txt", 1,
     ";*ERROR: Can't assign the field<DefDuration> to value <0x10 minutes>: hexadecimal numbers are not read\n"
     "INSERT(SetupClassDef): HEXDUR, 0, 0x10 minutes, 0x10 minutes\n\n"
     ";*ERROR: Can't assign the field<ResetDuration> to value <0X1p4 minutes>: hexadecimal numbers are not read\n"
     "INSERT(SetupClassDef): HEXRESET, 0, 16 minutes, 0X1p4 minutes\n\n",
     "SELECT CODE || ' ' || CAST(DEFDURATION AS VARCHAR(20)) || ' ' || CAST(RESETDURATION AS VARCHAR(20)) "
     "FROM M_SETUPCLASS WHERE CODE LIKE '%DUR' OR CODE LIKE 'HEX%' ORDER BY 1;",
     "DECDUR 960 5400\n"},
    // The whole batch but the refused statements goes in, on every database.
    {"TextThatIsNotUTF8", "not-utf8.txt", 1,
     ";*ERROR: Can't assign the field<Description> to value <bad \xff end>: Field Description cannot take the text: "
     "byte 5 is not UTF-8, the encoding of the database's text\nINSERT(ItemClassDef): BADUTF, bad \xff end\n\n"
     ";*ERROR: Can't assign the field<Code> to value <BAD\xc3>: Field Code cannot take the text: byte 4 is not UTF-8, "
     "the encoding of the database's text\nINSERT(ItemClassDef): BAD\xc3, Cut character in the code\n\n"
     ";*ERROR: Can't assign the field<Description> to value <\xed\xa0\x80>: Field Description cannot take the text: "
     "byte 1 is not UTF-8, the encoding of the database's text\nINSERT(ItemClassDef): SURROGATE, \xed\xa0\x80\n\n",
     "SELECT CODE || '|' || DESCRIPTION FROM M_ITEMCLASS ORDER BY 1;",
     "GOOD-1|Before it\nGOOD-2|\xc3\xa9t\xc3\xa9 \xe2\x82\xac\nGOOD-3|After them\n"},
};

class QuillonRefusedValueTest : public QuillonImportTest,
                                public ::testing::WithParamInterface<RefusedValueImport> {};

TEST_P(QuillonRefusedValueTest, RefusedWithItsStatementOrTakenWhole)
{
    const RefusedValueImport& refused = GetParam();
    const std::string dataFile = ImportFileOfTests(std::string("refused/") + refused.itsFile);
    const QuillonRun run = Import(dataFile);
    EXPECT_EQ(run.itsExitCode, refused.itsExitCode) << run.itsOutput.substr(0, 4000);
    EXPECT_EQ(run.itsOutput.find("Assertion failed"), std::string::npos) << run.itsOutput.substr(0, 4000);
    EXPECT_EQ(Query(refused.itsRowsQuery), refused.itsRows);

    std::string baseName = refused.itsFile;
    baseName = baseName.substr(0, baseName.rfind('.'));
    if (refused.itsRecords.empty()) {
        EXPECT_FALSE(HasErrorFile(baseName)) << ErrorFile(baseName).substr(0, 4000);
        return;
    }
    const std::string errors = ErrorFile(baseName);
    const std::size_t data = errors.find("[Data]\n");
    ASSERT_NE(data, std::string::npos) << errors.substr(0, 4000);
    EXPECT_EQ(errors.substr(data + 7), refused.itsRecords);
}

INSTANTIATE_TEST_SUITE_P(Files, QuillonRefusedValueTest, ::testing::ValuesIn(kRefusedValueImports),
                         [](const auto& prmInfo) { return std::string(prmInfo.param.itsName); });

// An import whose commit the database refuses: the rows it leaves and each
// statement line's record, which after the commit's comment lines ends with
// the message and the line.
struct RefusedCommitImport {
    const char* itsName;
    const char* itsFile;
    const char* itsRows;
    std::vector<std::pair<std::string, std::string>> itsRecords;
};

void PrintTo(const RefusedCommitImport& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

const std::string kRefusedStatement3 =
    ";*ERROR: Rolled back with the failed commit: the database refused statement 3; not imported.\n";
const std::string kRefusedStatement5 =
    ";*ERROR: Rolled back with the failed commit: the database refused statement 5; not imported.\n";

const RefusedCommitImport kRefusedCommitImports[] = {
    // A statement's commit comes with the next line: the second batch, FIRST-4
    // to SECOND-3, fails on its third row, and the import stops.
    {"BatchCommit",
     "refused-at-commit.txt",
     "FIRST-1\nFIRST-2\nFIRST-3\n",
     {{"INSERT(ItemClassDef): FIRST-4, First batch", kRefusedStatement5},
      {"INSERT(ItemClassDef): SECOND-1, Before the refused row", kRefusedStatement5},
      {"INSERT(ItemClassDef): DB-REFUSED, Refused by the database", kRefusedStatement5},
      {"INSERT(ItemClassDef): SECOND-3, After the refused row", kRefusedStatement5},
      {"INSERT(ItemClassDef): SECOND-4, After the refused row",
       ";*ERROR: Not executed: the import stopped at statement 7 (Commit Error); not imported.\n"}}},
    // The block's END fails with its commit; the import goes on after it.
    {"BlockCommit",
     "refused-at-block-commit.txt",
     "AFTER\nBEFORE\n",
     {{"BEGIN_TRANSACTION", kRefusedStatement3},
      {"INSERT(ItemClassDef): IN-1, Before the refused row", kRefusedStatement3},
      {"INSERT(ItemClassDef): DB-REFUSED, Refused by the database", kRefusedStatement3},
      {"INSERT(ItemClassDef): IN-3, After the refused row", kRefusedStatement3},
      {"END_TRANSACTION", ";*ERROR: Commit Error\n"}}},
};

class QuillonRefusedAtCommitTest : public QuillonImportTest,
                                   public ::testing::WithParamInterface<RefusedCommitImport> {};

TEST_P(QuillonRefusedAtCommitTest, EachRecordNamesTheStatementTheDatabaseRefused)
{
    const RefusedCommitImport& refused = GetParam();
    const RefusingTrigger trigger(Database(), "QX_REFUSED", "INSERT", "M_ITEMCLASS", "NEW.CODE = 'DB-REFUSED'");
    const QuillonRun run = Import(ImportFileOfTests(std::string("refused/") + refused.itsFile));
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput.substr(0, 4000);
    EXPECT_EQ(Query("SELECT CODE FROM M_ITEMCLASS ORDER BY 1;"), refused.itsRows);

    std::string baseName = refused.itsFile;
    const std::string errors = ErrorFile(baseName.substr(0, baseName.rfind('.')));
    EXPECT_NE(errors.find("QX_REFUSED"), std::string::npos) << "the database's reason: " << errors;
    for (const auto& [line, message] : refused.itsRecords)
        EXPECT_THAT(RecordOf(errors, line), ::testing::EndsWith(message + line + "\n")) << errors;
    EXPECT_EQ(LiveLines(errors).size(), refused.itsRecords.size()) << errors;
}

INSTANTIATE_TEST_SUITE_P(Files, QuillonRefusedAtCommitTest, ::testing::ValuesIn(kRefusedCommitImports),
                         [](const auto& prmInfo) { return std::string(prmInfo.param.itsName); });

} // namespace
