// Hostile import files run through the built quillon: for each, the exit
// code, the whole error file after its [Data] line and the rows it leaves.
// Between them the records and the rows name every statement of the file
// once: in the database or in the error file, never both, never neither, and
// no nested line on another statement's object.
#include "ExpectedRecords.h"
#include "QuillonImportSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const std::string kUnitFormat = "[Format]\nUnitDef=UOM:Code,Description\n";

std::string Repeated(const std::string& prmText, int prmCount)
{
    std::string text;
    for (int index = 0; index < prmCount; ++index)
        text += prmText;
    return text;
}

// This string and the next are built at start-up in the order they are written, and
// kHostileImports copies them in the same start-up. They must stay above the table, or it would
// read strings not yet constructed.
const std::string kNoDataSection = ";No [Data] section: nothing was imported.\n";
// Stands alone for a [Data] section without statements, and also follows the refused records when
// no statement of the file could be parsed, as after the over-long line.
const std::string kNoStatement = ";The [Data] section holds no statement: nothing was imported.\n";

// Files too large to keep: made by the test.
std::string LineOfOneMegabyte()
{
    // The 1048576 letters alone fill the limit named in the expected message; the 21 characters of
    // the statement before them take the line past it.
    return kUnitFormat + "[Data]\nINSERT(UnitDef): KG, " + std::string(1 << 20, 'x') + "\n";
}

std::string ThousandsOfNestedLines()
{
    // The first nested line is the one refused. The expected record therefore shows it once behind
    // a semicolon, then repeats the other 4999 as they were written.
    return kUnitFormat + "[Data]\nINSERT(UnitDef): KG, Kilo\n" +
           Repeated("M_INSERT(Conversions, UnitDef): G, Gram\n", 5000);
}

std::string ThousandsOfNestingLevels()
{
    // The C1 line is level 1, so the repeated lines start at level 2 and the 32nd of them is the
    // first to reach level 33.
    return "[Format]\nClassDef=ItemClass:Code\nItemDef=Item:Code\n[Data]\nINSERT(ItemDef): A1\n"
           "M_INSERT(UOMList, ClassDef): C1\n" +
           Repeated("M_INSERT(ItemList, ClassDef): C\n", 5000);
}

std::string NestedLinesWithoutMainStatement()
{
    // With no statement above them, the first line gets the message and the other 4999 are
    // expected indented below it in the same record, not as records of their own.
    return kUnitFormat + "[Data]\n" + Repeated("M_INSERT(Conversions, UnitDef): G, Gram\n", 5000);
}

// The item with its nested item classes down to the 32nd level, which the
// tool takes; the 33rd is refused and the rest stay unparsed.
std::string ThousandsOfNestingLevelsRecords()
{
    // Nested lines taken before the refused one are expected with their names in capitals; from
    // the refused line on, the file's own spelling is kept.
    std::string record = kElementLineRefused + "INSERT(ItemDef): A1\n\tM_INSERT(UOMLIST, CLASSDEF): C1\n";
    // Runs 31 times, for levels 2 to 32, with as many tabs as the level: the C1 line above is
    // level 1 and has one tab.
    for (int level = 2; level <= 32; ++level)
        record += std::string(level, '\t') + "M_INSERT(ITEMLIST, CLASSDEF): C\n";
    // The 5000 repeated lines split into 31 taken, 1 refused and 4968 unparsed. 5000 - 32 follows
    // from the level limit and must change with the loop's bound. The unparsed lines have a single
    // tab, whatever their depth would have been.
    return record +
           "\t;*SYNTAX ERROR: Error in M_INSERT. Too many levels of nested statements.\n"
           "\t;M_INSERT(ItemList, ClassDef): C\n" +
           Repeated("\tM_INSERT(ItemList, ClassDef): C\n", 5000 - 32) + "\n";
}

struct HostileImport {
    const char* itsName;
    // A file of tests/quillon/imports/hostile, or the maker of one.
    const char* itsFile;
    // Null when itsFile is set, and the other way round: each entry of the table gives one of the
    // two. Keeping a function here spares the table the text of the large inputs.
    std::string (*itsMakerP)();
    // In the table 0 goes with empty itsRecords and 1 with expected records; a new case that
    // breaks this pairing deserves a second look.
    int itsExitCode;
    // The error file after its [Data] line, {FILE} for the data file's path;
    // empty when the run leaves no error file.
    std::string itsRecords;
    // Classes with their description, units, items with lead time and
    // minimum lot in thousandths, allowed units with their multiplier.
    std::string itsRows;
};

// Has to stay in the namespace of HostileImport, since GoogleTest finds it by argument-dependent
// lookup. It also keeps a megabyte of expected records out of a failure's description.
void PrintTo(const HostileImport& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// In the expected records a message or a refused line stands behind a semicolon, a tab marks a
// nested line and a blank line ends a record. The multipliers in refused-statements.txt work as
// labels: 2 and 10 are expected in the rows, under FIRST and SIXTH, and 3 to 9 in the records. A
// nested line that landed on the wrong item, or in both places, would thus show by its number.
const HostileImport kHostileImports[] = {
    {"LongLinesAreReadWhole", "long-lines.txt", nullptr, 0, "",
     "class LONG|Values after many blanks\n"
     "class SHORT|After the long lines\n"},
    {"LineBeyondTheLimitIsRefusedWhole", nullptr, LineOfOneMegabyte, 1,
     ";*SYNTAX ERROR: Line 4 of {FILE} is longer than 1048576 bytes; it was not read.\n"
     ";INSERT(UnitDef): KG, " +
         std::string(1 << 20, 'x') + "\n\n" + kNoStatement,
     ""},
    {"NestedLinesStayWithTheirRefusedStatement", "refused-statements.txt", nullptr, 1,
     ";*SYNTAX ERROR: Invalid definition NOSUCHDEF\n"
     ";INSERT(NoSuchDef): SECOND, Second item, @GETID(UOM, PC)\n"
     "\t;M_INSERT(UOMList, AllowedDef): @GETID(UOM, KG), 3\n"
     "\t;MEMO(Note, \"second's note\")\n\n"
     ";*ERROR: Unsupported type: INSRT(ItemDef): THIRD, Third item, @GETID(UOM, PC)\n"
     "INSRT(ItemDef): THIRD, Third item, @GETID(UOM, PC)\n"
     "\tM_INSERT(UOMList, AllowedDef): @GETID(UOM, KG), 4\n\n"
     ";*ERROR: Not executed: Invalid field in BadItemDef: NOSUCHFIELD; not imported.\n"
     "INSERT(BadItemDef): FOURTH, x\n"
     "\tM_INSERT(UOMList, AllowedDef): @GETID(UOM, KG), 5\n\n"
     ";*ERROR: DELETE_ALL: Invalid object name: NOSUCHTYPE\n"
     "DELETE_ALL(NoSuchType)\n"
     "\tM_INSERT(UOMList, AllowedDef): @GETID(UOM, KG), 6\n\n" +
         kElementLineRefused +
         "INSERT(ItemDef): FIFTH, Fifth item, @GETID(UOM, PC)\n"
         "\tM_INSERT(UOMLIST, ALLOWEDDEF): @GETID(UOM, KG), 7\n"
         "\t;*SYNTAX ERROR: Invalid number of parameters in M_INSERT.\n"
         "\t;M_INSERT(UOMList): 8\n"
         "\tM_INSERT(UOMList, AllowedDef): @GETID(UOM, KG), 9\n\n"
         ";*ERROR: Can't assign the field<LeadTime> to value <1.25e1>: the number is not whole\n"
         "INSERT(NumberDef): EXP-PART, Not whole, @GETID(UOM, PC), 1.25e1, 1\n\n"
         ";*ERROR: Can't assign the field<LeadTime> to value <3e9>: the number is out of range\n"
         "INSERT(NumberDef): EXP-BIG, Too big, @GETID(UOM, PC), 3e9, 1\n\n"
         ";*ERROR: Can't assign the field<LeadTime> to value <0X10>: hexadecimal numbers are not read\n"
         "INSERT(NumberDef): HEX-INT, Hexadecimal, @GETID(UOM, PC), 0X10, 1\n\n"
         ";*ERROR: Can't assign the field<MinimumLot> to value <0x1p3>: hexadecimal numbers are not read\n"
         "INSERT(NumberDef): HEX-QTY, Hexadecimal, @GETID(UOM, PC), 1, 0x1p3\n\n",
     "allowed FIRST KG 2\nallowed SIXTH KG 10\nitem EXP 100000 25000\nitem EXP-WHOLE 15 1000\nitem FIRST 0 0\n"
     "item SIXTH 0 0\nitem TEXT 12 1500\nunit KG\nunit PC\n"},
    {"LinesWithoutTheirStatement", "lines-without-their-statement.txt", nullptr, 1,
     kNoStatementToAttachTo + ";M_INSERT(ItemList, ItemDef): A1, Hammer\n\t;MEMO(Note, \"a note\")\n\n"
         ";*SYNTAX ERROR: END_TRANSACTION without BEGIN_TRANSACTION\n;END_TRANSACTION\n\n"
         ";*SYNTAX ERROR: END_BATCH without BEGIN_BATCH\n;END_BATCH\n\n"
         ";*ERROR: Rolled back with the failure of statement 3; not imported.\nBEGIN_TRANSACTION\n\n" +
         kNoStatementToAttachTo + ";M_DELETE_ALL(ItemList)\n\n"
         ";*ERROR: Rolled back with the failure of statement 3; not imported.\n"
         "INSERT(ClassDef): IN-BLOCK, In the block\n\n"
         ";*ERROR: ZENT [100019] A code must be given.  Item class: \nINSERT(ClassDef): , No code\n\n"
         ";*ERROR: Rolled back with the failure of statement 3; not imported.\nEND_TRANSACTION\n\n",
     "class LAST|Last\nclass TOOLS|Tools\n"},
    {"NestedLineOfARefusedStatementInABlock", "refused-in-block.txt", nullptr, 1,
     ";*ERROR: Not executed: Invalid field in BadItemDef: NOSUCHFIELD; not imported.\n"
     "INSERT(BadItemDef): SECOND, x\n"
     "\tM_INSERT(UOMList, AllowedDef): @GETID(UOM, KG), 3\n\n",
     "allowed FIRST KG 2\nitem FIRST 0 0\nunit KG\nunit PC\n"},
    {"ThousandsOfNestedLinesWithoutAStatement", nullptr, NestedLinesWithoutMainStatement, 1,
     kNoStatementToAttachTo + ";M_INSERT(Conversions, UnitDef): G, Gram\n" +
         Repeated("\t;M_INSERT(Conversions, UnitDef): G, Gram\n", 4999) + "\n" + kNoStatement,
     ""},
    {"ThousandsOfNestedLinesOfARefusedStatement", nullptr, ThousandsOfNestedLines, 1,
     kElementLineRefused + "INSERT(UnitDef): KG, Kilo\n\t;*SYNTAX ERROR: Error in M_INSERT.\n" +
         "\t;M_INSERT(Conversions, UnitDef): G, Gram\n" +
         Repeated("\tM_INSERT(Conversions, UnitDef): G, Gram\n", 4999) + "\n",
     ""},
    {"ThousandsOfNestingLevels", nullptr, ThousandsOfNestingLevels, 1, ThousandsOfNestingLevelsRecords(), ""},
    {"FileEndingInsideATransaction", "open-transaction.txt", nullptr, 1,
     kFileEndedInTransaction + "BEGIN_TRANSACTION\n\n" + kFileEndedInTransaction +
         "INSERT(ClassDef): INSIDE-1, In the block\n\n" + kFileEndedInTransaction +
         "INSERT(ClassDef): INSIDE-2, In the block\n\n",
     "class BEFORE|Before the blocks\nclass DONE|In the whole block\n"},
    {"SecondConfigSection", "second-config.txt", nullptr, 1,
     ";The import stopped: a [Config] section stands where it cannot be read (the sections come in the order "
     "[Config], [Format], [Data], each once).\n"
     ";Not read: the import stopped before its [Data] section; the lines below were not imported.\n"
     "INSERT(ClassDef): A, Not read\n",
     ""},
    {"SectionHeaderInsideData", "section-in-data.txt", nullptr, 1,
     ";The import stopped at a section it cannot read after [Data]: INSERT(ClassDef): B, See [Format] below\n"
     ";Not read: the import stopped at that section; the lines below were not imported.\n"
     ";INSERT(ClassDef): B, See [Format] below\n"
     ";INSERT(ClassDef): C, After it\n",
     "class A|Before the section\n"},
    {"CarriageReturnsOnly", "cr-only.txt", nullptr, 0, "", "class A|First\nclass B|Second\n"},
    {"EmptyFile", "empty.txt", nullptr, 1, kNoDataSection, ""},
    {"BinaryFile", "binary.bin", nullptr, 1, kNoDataSection, ""},
    {"FileCutInsideFormat", "cut-in-format.txt", nullptr, 1, kNoDataSection, ""},
    {"DataWithoutStatement", "no-statement.txt", nullptr, 1, kNoStatement, ""},
    {"SectionHeaderWithoutBracket", "header-without-bracket.txt", nullptr, 1,
     ";*SYNTAX ERROR: Invalid definition UNITDEF\n;INSERT(UnitDef): KG, Kilo\n\n" + kNoStatement, ""},
    // NUL bytes, invalid UTF-8, an unterminated quote and an unclosed function call.
    {"HostileBytesAndQuotes", "hostile-bytes.txt", nullptr, 1,
     ";*ERROR: ZENT [202003] The unit system of the unit of measure does not exist.  Unit of measure: K G\n"
     "INSERT(UnitDef): K G, Kilo\n\n"
     ";*SYNTAX ERROR: Invalid definition UNIT DEF\n;INSERT(Unit Def): G, Gram\n\n"
     ";*ERROR: Can't assign the field<Code> to value <\xff\xfe\xc3>: Field Code cannot take the text: byte 1 is "
     "not UTF-8, the encoding of the database's text\nINSERT(UnitDef): \xff\xfe\xc3, \x80\xc0\xaf\n\n"
     ";*SYNTAX ERROR: Invalid definition UNIT\xe3\x81"
     "DEF\n;INSERT(Unit\xe3\x81"
     "Def): G, Gram\n\n"
     ";*ERROR: ZENT [202003] The unit system of the unit of measure does not exist.  Unit of measure: KG, Kilo\n"
     "INSERT(UnitDef): \"KG, Kilo\n\n"
     ";*SYNTAX ERROR: Invalid definition \"UNITDEF\n;UPDATE(\"UnitDef, Code, KG): x\n\n"
     ";*SYNTAX ERROR: String too complex, do not use ',' and '  ' all at the same time. (GETID(UOM, Code, KG)\n"
     ";INSERT(UnitDef): GETID(UOM, Code, KG\n\n",
     ""},
};

// The base fixture brings the database and the import helpers; WithParamInterface adds GetParam,
// since that base is not itself parameterised by HostileImport.
class QuillonHostileImportTest : public QuillonImportTest, public ::testing::WithParamInterface<HostileImport> {
protected:
    // Hands over both sources of the case, of which one is null, and gets back the path of the
    // file to import. The test later needs that path for the error file's name and for {FILE}.
    std::string DataFile(const HostileImport& prmCase)
    {
        return KeptOrMadeFile("hostile", prmCase.itsFile, prmCase.itsName, prmCase.itsMakerP);
    }

    // Gives the database's content as text, one line a row, with a leading word naming its kind.
    // Rows in tables other than these four stay unseen, so a case that fills another table needs a
    // further branch here.
    std::string Rows()
    {
        // UNION ALL promises no order, so the rows are sorted after the query. COALESCE is needed
        // because joining a null into a text makes the whole text null. A minimum lot of 1.5
        // prints as 1500, which avoids the databases' different ways of writing decimals. The
        // multiplier is cast to a whole number, so a fraction in it would not show.
        return SortedRows(
            Query("SELECT 'class ' || CODE || '|' || COALESCE(DESCRIPTION, '') FROM M_ITEMCLASS "
                  "UNION ALL SELECT 'unit ' || CODE FROM M_UOM "
                  "UNION ALL SELECT 'item ' || CODE || ' ' || COALESCE(CAST(LEADTIME AS VARCHAR(20)), '-') || ' ' || "
                  "COALESCE(CAST(CAST(MINIMUMLOT * 1000 AS INTEGER) AS VARCHAR(20)), '-') FROM M_ITEM "
                  "UNION ALL SELECT 'allowed ' || i.CODE || ' ' || u.CODE || ' ' || "
                  "CAST(CAST(a.MULTIPLIER AS INTEGER) AS VARCHAR(20)) FROM M_ITEMUOM a "
                  "JOIN M_ITEM i ON i.ITEMID = a.ITEMID JOIN M_UOM u ON u.UOMID = a.UOMID;"));
    }
};

// Compares the rows and the records exactly, so a statement that was lost, doubled or moved to
// another object changes one of the two texts.
TEST_P(QuillonHostileImportTest, EveryStatementIsImportedOrRecordedOnce)
{
    const HostileImport& hostile = GetParam();
    const std::string dataFile = DataFile(hostile);
    const QuillonRun run = Import(dataFile);
    EXPECT_EQ(run.itsExitCode, hostile.itsExitCode) << run.itsOutput.substr(0, 4000);
    // Checked ahead of the early return below, so that cases without an error file have their rows
    // compared too.
    EXPECT_EQ(Rows(), hostile.itsRows);

    // Takes the name between the last slash and the last dot, by which the error file is looked
    // up: a path ending in /long-lines.txt gives long-lines. Without a slash rfind returns npos,
    // and npos + 1 wraps to 0, which keeps the whole name.
    std::string baseName = dataFile.substr(dataFile.rfind('/') + 1);
    baseName = baseName.substr(0, baseName.rfind('.'));
    // Empty records mean that the error file must be absent, not that it is empty; nothing is left
    // to compare then.
    if (hostile.itsRecords.empty()) {
        EXPECT_FALSE(HasErrorFile(baseName)) << ErrorFile(baseName).substr(0, 4000);
        return;
    }
    const std::string errors = ErrorFile(baseName);
    // The newline belongs to the search: messages such as kNoDataSection also contain [Data], but
    // followed by more text.
    const std::size_t data = errors.find("[Data]\n");
    // Must stop the test here: npos + 7 wraps to 6, and the comparison below would then run on an
    // unrelated part of the file.
    ASSERT_NE(data, std::string::npos) << errors.substr(0, 4000);
    // 7 is the length of [Data] with its newline. The comparison runs to the end of the file, so a
    // surplus record fails as well as a missing one. The data file's path is known only at run
    // time, hence {FILE} is filled in here.
    EXPECT_EQ(errors.substr(data + 7), Replaced(hostile.itsRecords, {{"{FILE}", dataFile}}));
}

// Takes the whole array, so a new entry in kHostileImports becomes a test without a change here.
// Its itsName becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, QuillonHostileImportTest, ::testing::ValuesIn(kHostileImports),
                         [](const auto& prmInfo) { return std::string(prmInfo.param.itsName); });

} // namespace
