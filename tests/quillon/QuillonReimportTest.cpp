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

// 1048576, the limit that the messages for an overlong line name. The value alone fills it, so
// whatever stands before the value takes the line over: "INSERT(ItemClassDef): LONG-1, " adds 30
// bytes and makes 1048606. A smaller number here would let the line be read, and both cases that
// use it would lose their syntax error.
constexpr std::size_t kLongValueLength = std::size_t{1} << 20;

// One repeated letter, with no comma, quote or line break: nothing inside the value can end the
// field or the line early. The table builds its expected records and its corrections from the same
// function, so they match the made file byte for byte.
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

// What one record of the error file has to hold. The first text finds the record and the second is
// searched in it, so both can be parts of what is written. IDs differ from run to run, hence the
// placeholders: with COUNT stored under ID 7, "{COUNT}" becomes "7" before the comparison. The
// message may also hold "{FILE}", the path of the imported file; the line text may not.
struct ExpectedRecord {
    // A text of the statement line that the record holds.
    std::string itsLineText;
    // A text of the record; "{CODE}" stands for an ID as in the line's text.
    std::string itsMessage;
};

// One row of the table below. The rows are initialised by position, so a member added or moved
// here has to be added or moved in each row too.
struct ReimportCase {
    // Also the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* itsName;
    // A file of tests/quillon/imports/reimport, or the maker of one.
    const char* itsFile;
    // Each row gives either a file or a maker and leaves the other null; both are handed on to
    // KeptOrMadeFile together.
    std::string (*itsMakerP)();
    // The code that a trigger of the test refuses at the commit; none when null.
    const char* itsRefusedCode;
    // In the order of the statements in the input, since the test searches forward. The list has
    // to be complete as well: the number of messages in the error file is compared with it, so a
    // record left out here fails the test.
    std::vector<ExpectedRecord> itsRecords;
    // Pairs of a text and its replacement, applied to the whole error file, messages included. A
    // text has to be specific enough to leave other lines alone: "WEIGHTS)" with its bracket meets
    // the statement, but not the message that ends in "code=WEIGHTS".
    std::vector<std::pair<std::string, std::string>> itsCorrections;
    // Rows after the first run, then after the corrected error file's; sorted.
    std::string itsFirstRows;
    // Includes the rows of the first run, since the second import goes into the same tables
    // without emptying them.
    std::string itsFinalRows;
    // What corrects the input itself: when given, every imported table after
    // the corrected error file's import is compared with a clean import of
    // the corrected input.
    std::vector<std::pair<std::string, std::string>> itsInputCorrections;
};

// GoogleTest finds this by the type's namespace when it prints a parameter. Without it a failure
// would show the bytes of the struct instead of the case's name.
void PrintTo(const ReimportCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// For the statements before the failing one and for both lines that bracket the block; those
// between the failure and the end get kSkippedInBlock. The closing newline is part of the text, so
// the match covers the message to its end.
const std::string kRolledBackInBlock = ";*ERROR: Rolled back with the failure of statement 4; not imported.\n";
// These statements were never run, so there is nothing of them to roll back. They still need a
// record, or the corrected error file would leave them out.
const std::string kSkippedInBlock =
    ";*ERROR: Skipped: an earlier statement of its transaction failed; not imported.\n";
// Statements are counted from zero. In variables-rolled-back.txt LENGTH is 0, WEIGHT 1, SYS-A 2
// and the refused DB-REFUSED 3. The refused statement gets the same message as its neighbours,
// because the refusal shows at the commit and takes the whole batch with it.
const std::string kBatchRefusedAtCommit =
    ";*ERROR: Rolled back with the failed commit: the database refused statement 3; not imported.\n";
// The same text as for the batch: the refused statement is number 3 in these files too. In
// failed-batch-block-commit.txt and its like, the line that opens the block counts as a statement,
// so a change to such a file can shift the number.
const std::string kRefusedAtCommit =
    ";*ERROR: Rolled back with the failed commit: the database refused statement 3; not imported.\n";
// For bound-in-blocks.txt, where the first block is committed and the second refused; the records
// of the second block name its own statement.
const std::string kSecondBlockRefusedAtCommit =
    ";*ERROR: Rolled back with the failed commit: the database refused statement 5; not imported.\n";
// The definition's name appears in upper case although the input writes UnitSystemDefX. Such a
// line is repeated in the record behind a ';', so its correction has to take away that ';' as well
// as the wrong name, or the line would stay a comment.
const std::string kUnknownSystemDefinition = ";*SYNTAX ERROR: Invalid definition UNITSYSTEMDEFX\n";
// Expected twice in getfield.txt: once for a statement on its own and once inside a block, where
// it also rolls the block back.
const std::string kNoPcsUnit = ";*ERROR: ;GETID: Can't retrieve object UOM with code=PCS\n";
// Statement 8 is the HOOK insert of getfield.txt. Its block holds no other insert, so this message
// stands just at the lines that open and close the block.
const std::string kRolledBackWithTheHook = ";*ERROR: Rolled back with the failure of statement 8; not imported.\n";

// Used on the error file and again on the original input, so each text has to occur in both.
// "LENGTH, Volume" is the insert that repeats a code already taken; the name after the comma tells
// it from "LENGTH, Length", which has to stay, since X is bound to it.
const std::vector<std::pair<std::string, std::string>> kFailedCommitCorrections{
    {"LENGTH, Volume", "VOLUME, Volume"},
    {"Metric lengths, 0", "Metric lengths, 1"},
    {"DB-REFUSED, Refused at the commit", "RAW, Raw"}};
// As above without the repeated code: in this file the work rolled back beside X is the AREA
// insert, which needs no correction.
const std::vector<std::pair<std::string, std::string>> kRolledBackWorkCorrections{
    {"Metric lengths, 0", "Metric lengths, 1"}, {"DB-REFUSED, Refused at the commit", "RAW, Raw"}};
// The first pair mends two statements, SHELF and HOOK, which both ask for the unit PCS. The second
// keeps the "): " before the value, so it meets the statement but not the "<soon>" quoted in the
// message above it.
const std::vector<std::pair<std::string, std::string>> kGetFieldCorrections{{"@GETID(UOM, PCS)", "@GETID(UOM, PC)"},
                                                                             {"): soon", "): 3"}};
// The message of the record quotes NOSUCH too and is changed with the statement. That has no
// effect on the import, because the message line starts with ';'.
const std::vector<std::pair<std::string, std::string>> kTwoKeysCorrections{{"NOSUCH", "FIRST"}};
// Shared by the three files with a batch block. The replacement must differ from the refused code,
// since the trigger is still there during the second import.
const std::vector<std::pair<std::string, std::string>> kBatchBlockCorrections{
    {"DB-REFUSED, Refused at the commit", "CORRECTED, Corrected"}};
// For a block whose first chunk was already committed. CHUNK-1 gets no record, as importing it
// again would store it twice, but BEGIN_BATCH is repeated so that the statements after it stand in
// a block again.
const std::string kBlockOpenedAgain =
    ";*ERROR: Opens the block again for its rolled-back statements below; those before them were imported.\n";
// Ends with the newline of the message, so the rows can append what has to follow directly: the
// comment line of the input where one is due, otherwise the statement. That is how they show that
// a comment is not repeated.
const std::string kNoCode = ";*ERROR: ZENT [100019] A code must be given.  Item class: \n";
// Statement 6 is the insert without a code inside the block. B-1 before it and the block's two
// bracketing lines carry this message.
const std::string kRolledBackWithTheNoCode = ";*ERROR: Rolled back with the failure of statement 6; not imported.\n";
// Statement 10 is DB-REFUSED, behind the block in the same file; C-1 before it was accepted and is
// rolled back with it.
const std::string kLastBatchRefusedAtCommit =
    ";*ERROR: Rolled back with the failed commit: the database refused statement 10; not imported.\n";
// The first three put a code between the colon and the comma: ": , No code first" becomes ": NC-1,
// No code first". "No code second" and "No code in the block" need texts of their own, since equal
// codes would collide.
const std::vector<std::pair<std::string, std::string>> kNoCodeCorrections{
    {": , No code first", ": NC-1, No code first"},
    {": , No code second", ": NC-2, No code second"},
    {": , No code in the block", ": NC-3, No code in the block"},
    {"DB-REFUSED, Refused at the commit", "C-2, Corrected"}};
// Just the code in its brackets, so the wording of the rest of the message is left free. Expected
// here for the three statements that give 0 as the multiplier.
const std::string kRefusedMultiplier = "[210021]";
// For unread-after-a-failed-commit.txt. T is bound in the batch that is rolled back, which is why
// the HOURS line further down still has to say @T, while names bound by committed statements
// appear there as IDs.
const std::string kThirdBatchRefusedAtCommit =
    ";*ERROR: Rolled back with the failed commit: the database refused statement 6; not imported.\n";
// The third text contains "@U" itself and so matches only while the record keeps the name inside
// the description as written. Were it replaced by an ID, as a real reference is, the correction
// would miss, the multiplier would stay 0 and the second import would fail.
const std::vector<std::pair<std::string, std::string>> kNamesInsideTextsCorrections{
    {"units, 0", "units, 1"}, {"DOZENS, 0", "DOZENS, 12"}, {"Units of @U, 0", "Units of @U, 1"}, {"BOLT, -1", "BOLT, 2"}};
// One correction is enough: the statements the import never reached are valid and are completed by
// the error file as they stand.
const std::vector<std::pair<std::string, std::string>> kUnreadCorrections{
    {"DB-REFUSED, Refused at the commit", "RAW, Raw"}};
// The lines after the note of what the import did not read.
const std::string kNotRead = ";Not read: the import stopped at statement";

// The strings and lists above are initialised at run time in the order they are written, so this
// table has to stay below them; above, it would copy unbuilt objects. To follow a row, take
// VariablesOfTheRecords: WEIGHT is stored before the block and stays, so the first rows hold it
// alone. The block fails at SYS-B for the class WEIGHTS and its statements go to the error file,
// the binding of V among them. With the one name corrected, all four systems are stored, and SYS-D
// finds VOLUME through V.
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
     "unit class VOLUME\nunit class WEIGHT\n",
     {}},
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
     "class R-1|Corrected\nsystem SYS-A|WEIGHT\nunit class LENGTH\nunit class WEIGHT\n",
     {}},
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
     "system SYS-A|WEIGHT\nsystem SYS-B|WEIGHT\nsystem SYS-C|WEIGHT\nunit class WEIGHT\n",
     {}},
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
     "class F-1|Last\n",
     {}},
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
     "class MEMO-1|TERMINATED MEMO\nclass MEMO-2|A MEMO THAT IS READ\n",
     {}},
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
     "class LONG-1|Shortened\nclass SHORT-1|After it\n",
     {}},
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
     "class LONGMEMO-1|SHORTENED\nclass SHORT-1|After it\n",
     {}},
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
     "class RA-1|Kept\nclass RC-1|An unknown command\nclass RD-1|good end\n",
     {}},
    {"BoundValueOfAFailedCommit",
     "bound-in-a-failed-commit.txt",
     nullptr,
     "DB-REFUSED",
     {{"X=INSERT(UnitClassDef): LENGTH, Length", kBatchRefusedAtCommit},
      {"INSERT(UnitClassDef): LENGTH, Volume", "[100020]"},
      // X's statement was rolled back: the record names X, which X's own record binds again.
      {"INSERT(UnitSystemDef): @X, METRIC-L, Metric lengths, 0", "[210021]"},
      {"DB-REFUSED, Refused at the commit", kBatchRefusedAtCommit}},
     kFailedCommitCorrections,
     "",
     "class RAW|Raw\nsystem METRIC-L|LENGTH\nunit class LENGTH\nunit class VOLUME\n",
     kFailedCommitCorrections},
    {"BoundValueOfAFailedCommitAfterOtherRolledBackWork",
     "bound-after-rolled-back-work.txt",
     nullptr,
     "DB-REFUSED",
     {{"INSERT(UnitClassDef): AREA, Area", kBatchRefusedAtCommit},
      {"X=INSERT(UnitClassDef): LENGTH, Length", kBatchRefusedAtCommit},
      {"INSERT(UnitSystemDef): @X, METRIC-L, Metric lengths, 0", "[210021]"},
      {"DB-REFUSED, Refused at the commit", kBatchRefusedAtCommit}},
     kRolledBackWorkCorrections,
     "",
     "class RAW|Raw\nsystem METRIC-L|LENGTH\nunit class AREA\nunit class LENGTH\n",
     kRolledBackWorkCorrections},
    {"BoundValuesOfLinesRefusedInBlocks",
     "bound-in-blocks.txt",
     nullptr,
     "DB-REFUSED",
     {// The first block committed A: the record carries its ID.
      {"INSERT(UnitSystemDefX): {AREA}, METRIC-A, Refused as read, 1", kUnknownSystemDefinition},
      {"BEGIN_TRANSACTION", kSecondBlockRefusedAtCommit},
      {"T=INSERT(UnitClassDef): TIME, Time", kSecondBlockRefusedAtCommit},
      // The second block's commit rolled T back: the record names it.
      {"INSERT(UnitSystemDefX): @T, METRIC-T, Refused as read, 1", kUnknownSystemDefinition},
      {"DB-REFUSED, Refused at the commit", kSecondBlockRefusedAtCommit},
      {"END_TRANSACTION", ";*ERROR: Commit Error\n"}},
     {{";INSERT(UnitSystemDefX)", "INSERT(UnitSystemDef)"}, {"DB-REFUSED, Refused at the commit", "RAW, Raw"}},
     "unit class AREA\n",
     "class RAW|Raw\nsystem METRIC-A|AREA\nsystem METRIC-T|TIME\nunit class AREA\nunit class TIME\n",
     {{"UnitSystemDefX", "UnitSystemDef"}, {"DB-REFUSED, Refused at the commit", "RAW, Raw"}}},
    {"LineRefusedInABlockBeforeItsVariableIsBoundAgain",
     "rebound-in-a-block.txt",
     nullptr,
     nullptr,
     {{"INSERT(UnitSystemDefX): {AREA}, METRIC-A, Refused as read, 1", kUnknownSystemDefinition}},
     {{";INSERT(UnitSystemDefX)", "INSERT(UnitSystemDef)"}},
     "unit class AREA\nunit class VOLUME\n",
     "system METRIC-A|AREA\nunit class AREA\nunit class VOLUME\n",
     {{"UnitSystemDefX", "UnitSystemDef"}}},
    {"GetFieldOfAnImportedStatement",
     "getfield.txt",
     nullptr,
     nullptr,
     {{"INSERT(ItemDef): SHELF, Wall shelf, @GETID(UOM, PCS), {PART}, 12.5, 2, 5", kNoPcsUnit},
      {"UPDATE(LeadDef, Code, BRACKET): soon",
       ";*ERROR: Can't assign the field<LeadTime> to value <soon>: the value is not a number\n"},
      {"BEGIN_TRANSACTION", kRolledBackWithTheHook},
      {"INSERT(ItemDef): HOOK, Wall hook, @GETID(UOM, PCS), {PART}, 1.5, 1, 10", kNoPcsUnit},
      {"END_TRANSACTION", kRolledBackWithTheHook}},
     kGetFieldCorrections,
     "class PART|Purchased parts\nitem BRACKET|PART\nsystem PIECES|COUNT\nunit class COUNT\n",
     "class PART|Purchased parts\nitem BRACKET|PART\nitem HOOK|PART\nitem SHELF|PART\nsystem PIECES|COUNT\n"
     "unit class COUNT\n",
     kGetFieldCorrections},
    {"UpdateWithTwoKeysThatMatchNothing",
     "update-two-keys.txt",
     nullptr,
     nullptr,
     {{"UPDATE(ClassChangeDef, Code, Q19A2, Description, NOSUCH): Changed",
       ";*ERROR: Error loading object: Cannot find an object <ItemClass> where CODE = 'Q19A2' AND DESCRIPTION = "
       "'NOSUCH'\n"}},
     kTwoKeysCorrections,
     "class Q19A2|FIRST\n",
     "class Q19A2|Changed\n",
     kTwoKeysCorrections},
    {"FailedCommitOfABatchBlock",
     "failed-batch-block-commit.txt",
     nullptr,
     "DB-REFUSED",
     {{"FIRST, First", kBatchRefusedAtCommit},
      {"BEGIN_BATCH", kBatchRefusedAtCommit},
      {"RAW, Raw", kBatchRefusedAtCommit},
      {"DB-REFUSED, Refused at the commit", kBatchRefusedAtCommit},
      {"END_BATCH", ";*ERROR: Commit Error\n"}},
     kBatchBlockCorrections,
     "class LAST|Last\n",
     "class CORRECTED|Corrected\nclass FIRST|First\nclass LAST|Last\nclass RAW|Raw\n",
     kBatchBlockCorrections},
    {"FailedCommitOfABatchBlockInChunks",
     "failed-commit-of-a-batch-block-in-chunks.txt",
     nullptr,
     "DB-REFUSED",
     {{"BEGIN_BATCH", kBlockOpenedAgain},
      {"CHUNK-2, Second chunk", kRefusedAtCommit},
      {"DB-REFUSED, Refused at the commit", kRefusedAtCommit},
      {"END_BATCH", ";*ERROR: Commit Error\n"}},
     kBatchBlockCorrections,
     "class CHUNK-1|First chunk\nclass LAST|Last\n",
     "class CHUNK-1|First chunk\nclass CHUNK-2|Second chunk\nclass CORRECTED|Corrected\nclass LAST|Last\n",
     kBatchBlockCorrections},
    {"FailedChunkCommitInABatchBlock",
     "failed-chunk-commit-stops-a-batch-block.txt",
     nullptr,
     "DB-REFUSED",
     {{"BEGIN_BATCH", kBlockOpenedAgain},
      {"CHUNK-2, Second chunk", kRefusedAtCommit},
      {"DB-REFUSED, Refused at the commit", kRefusedAtCommit},
      {"CHUNK-4, Second chunk", kRefusedAtCommit},
      {"CHUNK-5, Third chunk", ";*ERROR: Not executed: the import stopped at statement 5 (Commit Error)"}},
     kBatchBlockCorrections,
     "class CHUNK-1|First chunk\n",
     "class CHUNK-1|First chunk\nclass CHUNK-2|Second chunk\nclass CHUNK-4|Second chunk\nclass CHUNK-5|Third chunk\n"
     "class CORRECTED|Corrected\nclass LAST|Last\n",
     kBatchBlockCorrections},
    {"CommentShownOnceAboveTheStatementItPreceded",
     "comment-shown-once.txt",
     nullptr,
     "DB-REFUSED",
     {// Each comment line stands above the first record after it only.
      {"No code first", kNoCode + "; Classes of the first batch\nINSERT(ItemClassDef): , No code first"},
      {"No code second", kNoCode + "INSERT(ItemClassDef): , No code second"},
      {"BEGIN_TRANSACTION", kRolledBackWithTheNoCode + "; Classes of the block\nBEGIN_TRANSACTION"},
      {"B-1, In the block", kRolledBackWithTheNoCode + "INSERT(ItemClassDef): B-1"},
      {"No code in the block",
       kNoCode + "; The block's class without a code\nINSERT(ItemClassDef): , No code in the block"},
      {"B-2, In the block", kSkippedInBlock + "INSERT(ItemClassDef): B-2"},
      {"END_TRANSACTION", kRolledBackWithTheNoCode + "END_TRANSACTION"},
      {"C-1, Rolled back",
       kLastBatchRefusedAtCommit + "; Classes of the last batch, refused at its commit\nINSERT(ItemClassDef): C-1"},
      {"DB-REFUSED, Refused at the commit", kLastBatchRefusedAtCommit + "INSERT(ItemClassDef): DB-REFUSED"}},
     kNoCodeCorrections,
     "class GOOD-1|Good\nclass GOOD-2|Good\n",
     "class B-1|In the block\nclass B-2|In the block\nclass C-1|Rolled back\nclass C-2|Corrected\n"
     "class GOOD-1|Good\nclass GOOD-2|Good\nclass NC-1|No code first\nclass NC-2|No code second\n"
     "class NC-3|No code in the block\n",
     kNoCodeCorrections},
    {"NamesInsideTextsStayAsWritten",
     "names-inside-texts.txt",
     nullptr,
     nullptr,
     {{"INSERT(UnitSystemDef): {COUNT}, PIECES, Counted in @C units, 0", kRefusedMultiplier},
      {"INSERT(SystemByCodeDef): DOZENS, 0, Sold by @C or by @c, {COUNT}", kRefusedMultiplier},
      {"UPDATE(SystemChangeDef, Code, UNITS): Units of @U, 0", kRefusedMultiplier},
      {"INSERT(ItemDef): BOLT, -1, Bolt sold by @pc, {PC}", "\tM_INSERT(UOMLIST, ALLOWEDUNITDEF): {KG}, 10\n"}},
     kNamesInsideTextsCorrections,
     "system METRIC|WEIGHT\nsystem UNITS|COUNT\nunit class COUNT\nunit class WEIGHT\n",
     "item BOLT|\nsystem DOZENS|COUNT\nsystem METRIC|WEIGHT\nsystem PIECES|COUNT\nsystem UNITS|COUNT\n"
     "unit class COUNT\nunit class WEIGHT\n",
     kNamesInsideTextsCorrections},
    {"UnreadLinesCarryImportedBindings",
     "unread-after-a-failed-commit.txt",
     nullptr,
     "DB-REFUSED",
     {{"T=INSERT(UnitClassDef): TIME, Time", kThirdBatchRefusedAtCommit},
      {"DB-REFUSED, Refused at the commit", kThirdBatchRefusedAtCommit},
      {"INSERT(UnitSystemDef): {COUNT}, PIECES, Pieces, 1", "Not executed"},
      {"INSERT(UnitSystemDef): {COUNT}, DOZENS, Dozens of @C, 12", kNotRead},
      {"UPDATE(SystemChangeDef, UOMSystemID, {UNITS}): Counted in @S", kNotRead},
      {"INSERT(ItemDef): SHELF, Shelf, @GETID(UOM, PC), {PART}, 2", kNotRead},
      {"INSERT(UnitSystemDef): @T, HOURS, Hours, 1", kNotRead}},
     kUnreadCorrections,
     "class PART|Purchased parts\nitem BASE|PART\nsystem UNITS|COUNT\nunit class COUNT\n",
     "class PART|Purchased parts\nclass RAW|Raw\nitem BASE|PART\nitem SHELF|PART\nsystem DOZENS|COUNT\n"
     "system HOURS|TIME\nsystem PIECES|COUNT\nsystem UNITS|COUNT\nunit class COUNT\nunit class TIME\n",
     kUnreadCorrections},
    {"GetFieldOfAnUnknownFieldSaysWhatTheVariableStandsFor",
     "getfield-of-an-unknown-field.txt",
     nullptr,
     nullptr,
     {{"INSERT(UnitSystemDef): @GETFIELD(C, UOMClassIDx), PIECES, Pieces, 1",
       ";@GETFIELD(C, UOMClassIDx): C is the UOMClass COUNT (ID {COUNT}), stored by the import; this file does "
       "not bind C.\n"}},
     {{"@GETFIELD(C, UOMClassIDx)", "@GETID(UOMClass, COUNT)"}},
     "system UNITS|COUNT\nunit class COUNT\n",
     "system PIECES|COUNT\nsystem UNITS|COUNT\nunit class COUNT\n",
     {{"UOMClassIDx", "UOMClassID"}}},
};

// One a record: the comments of a failed commit come without a message.
std::size_t TopLevelMessages(const std::string& prmErrors)
{
    // Counted by line, because one record can span several: message, comments, statement and the
    // lines that belong to it.
    const std::vector<std::string> lines = Lines(prmErrors);
    // rfind with position 0 looks at the start of the line alone. A message indented by a tab,
    // such as the one for a MEMO line, is thus part of its statement's record and not counted
    // again, and neither is a commented-out statement, which starts with ';' but not with ";*".
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [](const std::string& prmLine) { return prmLine.rfind(";*", 0) == 0; }));
}

// Each case runs as a test of its own on the fixture of the import tests. The helpers below read
// the database as it is when called, so their place in the test matters.
class QuillonReimportTest : public QuillonImportTest, public ::testing::WithParamInterface<ReimportCase> {
protected:
    // The classes, unit classes, unit systems with their classes and items with theirs.
    std::string Rows()
    {
        // UNION ALL keeps equal rows, so a class stored twice shows up twice; UNION would hide
        // just the error looked for. COALESCE is needed because joining text to NULL gives NULL
        // and would lose the row's text. Items use a LEFT JOIN so that one without a class still
        // appears, as "item BOLT|" does. Sorting makes the result independent of the order in
        // which the database returns rows.
        return SortedRows(Query("SELECT 'class ' || CODE || '|' || COALESCE(DESCRIPTION, '') FROM M_ITEMCLASS "
                                "UNION ALL SELECT 'unit class ' || CODE FROM M_UOMCLASS "
                                "UNION ALL SELECT 'system ' || s.CODE || '|' || c.CODE FROM M_UOMSYSTEM s "
                                "JOIN M_UOMCLASS c ON c.UOMCLASSID = s.UOMCLASSID "
                                "UNION ALL SELECT 'item ' || i.CODE || '|' || COALESCE(c.CODE, '') FROM M_ITEM i "
                                "LEFT JOIN M_ITEMCLASS c ON c.ITEMCLASSID = i.ITEMCLASSID;"));
    }

    // "{CODE}" for the ID of the unit class, item class, unit or unit system of that code, as a record carries it.
    std::vector<std::pair<std::string, std::string>> StoredIds()
    {
        // Filled from what is stored now: a statement that was rolled back has no entry, and its
        // placeholder would stay in the text and match nothing.
        std::vector<std::pair<std::string, std::string>> ids;
        // The placeholder does not say which of the four tables it comes from, so a code used as
        // one in a case should occur in one of them only.
        for (const std::string& row : Lines(Query("SELECT CODE || '|' || UOMCLASSID FROM M_UOMCLASS UNION ALL "
                                                  "SELECT CODE || '|' || ITEMCLASSID FROM M_ITEMCLASS UNION ALL "
                                                  "SELECT CODE || '|' || UOMID FROM M_UOM UNION ALL "
                                                  "SELECT CODE || '|' || UOMSYSTEMID FROM M_UOMSYSTEM;"))) {
            // For the row "COUNT|7" the bar is at 5: the first five characters give "{COUNT}" and
            // what follows the bar gives "7". A code that itself held a bar would be cut at the
            // wrong place.
            const std::size_t bar = row.find('|');
            ids.emplace_back("{" + row.substr(0, bar) + "}", row.substr(bar + 1));
        }
        return ids;
    }

    // Every imported table as the corrected error file's import left it,
    // against a clean import of the corrected input into the emptied tables:
    // nothing is missing, nothing is there twice or under another parent.
    void CompareWithCleanImport(const std::string& prmDataFile,
                                const std::vector<std::pair<std::string, std::string>>& prmCorrections)
    {
        // Taken first, because the next step removes what it reads.
        const std::string rows = ImportedRows(ImportTarget::First);
        // Without this the clean import would meet the codes that are already stored, and the
        // comparison would not show what the corrected input gives by itself.
        EmptyImportedTables(ImportTarget::First);
        // Made from the original input, not from the error file: this is the result that a file
        // without mistakes would have had in one run.
        WriteWholeFile(Path("clean.txt"), Replaced(ReadWholeFile(prmDataFile), prmCorrections));
        const QuillonRun clean = Import(Path("clean.txt"));
        // The texts behind << are built only when the check fails, so the error file is not asked
        // for after a good run. They are cut at 4000 characters because a record can hold a line
        // of a megabyte.
        EXPECT_EQ(clean.itsExitCode, 0) << clean.itsOutput.substr(0, 4000) << ErrorFile("clean").substr(0, 4000);
        // Wider than Rows(), which shows codes and a few links: this also catches a difference in
        // a column or table that the expected rows of the case leave out.
        EXPECT_EQ(ImportedRows(ImportTarget::First), rows);
    }
};

// Imports twice into the same database: first the file with its mistakes, then the corrected error
// file. The checks between the two need the state that the first run left, so they cannot be moved
// below the second import.
TEST_P(QuillonReimportTest, CorrectedErrorFileCompletesTheImport)
{
    const ReimportCase& reimport = GetParam();
    std::unique_ptr<RefusingTrigger> trigger;
    // The condition becomes, for example, NEW.CODE = 'DB-REFUSED'. The trigger is held until the
    // end of the test and so is in place for the later imports too; each case that uses it has to
    // correct the refused code away.
    if (reimport.itsRefusedCode != nullptr)
        trigger = std::make_unique<RefusingTrigger>(Database(), "QX_REFUSED", "INSERT", "M_ITEMCLASS",
                                                    std::string("NEW.CODE = '") + reimport.itsRefusedCode + "'");
    const std::string dataFile =
        KeptOrMadeFile("reimport", reimport.itsFile, reimport.itsName, reimport.itsMakerP);
    const QuillonRun run = Import(dataFile);
    // Expected of each case, including those where most statements were imported: one refused
    // statement is enough.
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput.substr(0, 4000);
    // For ".../variables.txt" this leaves "variables.txt", and the next line "variables", under
    // which the error file is asked for. A path without a slash is kept whole, since npos + 1 is
    // 0.
    std::string baseName = dataFile.substr(dataFile.rfind('/') + 1);
    baseName = baseName.substr(0, baseName.rfind('.'));
    const std::string errors = ErrorFile(baseName);
    // Read between the two imports: the records carry the IDs that the first run stored, and the
    // later steps add rows or empty the tables.
    const std::vector<std::pair<std::string, std::string>> ids = StoredIds();
    // The records come in the order of their statements' lines.
    const std::vector<std::string> records = ErrorRecords(errors);
    // Marks how far the expected records have been found; each search starts here.
    auto previous = records.begin();
    for (const ExpectedRecord& record : reimport.itsRecords) {
        // The same replaced text serves both searches below, so a line that carries an ID is found
        // by the ID and not by its variable's name.
        const std::string lineText = Replaced(record.itsLineText, ids);
        // Looks through the whole error file, whatever the order, so a wrong message and a wrong
        // place are reported as separate failures.
        EXPECT_THAT(RecordWith(errors, lineText),
                    HasSubstr(Replaced(Replaced(record.itsMessage, {{"{FILE}", dataFile}}), ids)))
            << lineText.substr(0, 200) << "\n"
            << errors.substr(0, 4000);
        // Starts at the record found last, not behind it, so two entries may meet in one record; a
        // record further up is not seen, which is what makes this a check of the order.
        const auto found = std::find_if(previous, records.end(), [&](const std::string& prmRecord) {
            return prmRecord.find(lineText) != std::string::npos;
        });
        EXPECT_NE(found, records.end()) << lineText.substr(0, 200) << " not after the record before it\n"
                                        << errors.substr(0, 4000);
        // After a miss the place is kept. Moving to the end would make each later record fail as
        // well and hide which one was missing.
        previous = found != records.end() ? found : previous;
    }
    // A line that the import did not read has no message of its own.
    const auto unread = std::count_if(reimport.itsRecords.begin(), reimport.itsRecords.end(),
                                      [](const ExpectedRecord& prmRecord) { return prmRecord.itsMessage == kNotRead; });
    // Catches records that nobody expected, which the loop cannot see. In
    // unread-after-a-failed-commit.txt seven records are listed and four of them are unread lines,
    // so three messages have to be there.
    EXPECT_EQ(TopLevelMessages(errors), reimport.itsRecords.size() - static_cast<std::size_t>(unread))
        << errors.substr(0, 4000);
    // Has to come before the second import, which adds to these rows.
    EXPECT_EQ(Rows(), reimport.itsFirstRows);

    // The new input is the error file's text with the replacements and nothing else, so the error
    // file has to be complete in itself, with the definitions its statements need.
    WriteWholeFile(Path("corrected.txt"), Replaced(errors, reimport.itsCorrections));
    const QuillonRun corrected = Import(Path("corrected.txt"));
    // Zero means that nothing was refused this time. A correction that matched nothing would leave
    // its mistake in place and show here or in the rows below.
    EXPECT_EQ(corrected.itsExitCode, 0) << corrected.itsOutput.substr(0, 4000)
                                        << ErrorFile("corrected").substr(0, 4000);
    EXPECT_EQ(Rows(), reimport.itsFinalRows);
    // Left out for cases with an empty list. It comes last because it empties the tables.
    if (!reimport.itsInputCorrections.empty())
        CompareWithCleanImport(dataFile, reimport.itsInputCorrections);
}

// The generator puts the case's name in place of its index, so a failing case can be picked with a
// test filter and keeps its name when rows are added before it.
INSTANTIATE_TEST_SUITE_P(Files, QuillonReimportTest, ::testing::ValuesIn(kReimportCases),
                         [](const auto& prmInfo) { return std::string(prmInfo.param.itsName); });

} // namespace
