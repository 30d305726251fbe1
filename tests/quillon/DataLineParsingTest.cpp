/*
 * Feeds import data lines to a DataRun one at a time and checks what becomes of them: the
 * statements accepted, the error records written and whether the run goes on, fails at its end or
 * stops. Each row of one table is a case with its input and the three expected results, and a
 * single parameterised test runs them all. The definitions come from an import file written for
 * the case, while the data lines go straight to ReadLine. Accepted statements are collected by a
 * callback and from the queue, then compared as text, so nothing is executed.
 */
#include "DataRun.h"
#include "ExpectedRecords.h"
#include "ImportSettings.h"
#include "StatementTestSupport.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// The import file stops right after its [Data] head because the lines of a case are passed to the
// run directly. The definitions differ on purpose: ClassDef lists Note, ShortClassDef does not, so
// a MEMO on Note either fills an existing place, as in (C1|Tools|FIRST, SECONDTHIRD), or adds one,
// as in (C2|N1N2).
const char* const kDataLinesImport = "[Format]\n"
                                "ClassDef=ItemClass:Code,Description,Note\n"
                                "ShortClassDef=ItemClass:Code\n"
                                "ItemDef=Item:Code,Description\n"
                                "ItemUomDef=ItemUOM:UOMID,Multiplier\n"
                                "[Data]\n";

// GOES_ON means that all lines were read and the result is good, FAILS_AT_END that all lines were
// read but GetResult is false, and STOPS that ReadLine returned false. A recorded syntax error
// alone does not fail a run: UnknownDefinition writes one and still expects GOES_ON.
enum RunOutcome { GOES_ON, FAILS_AT_END, STOPS };

// One row of the table. The last three members have defaults, but rows are filled by position, so
// a row that sets a later one must also spell out those before it, as the rows giving GOES_ON,
// false, true do.
struct DataLinesCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* itsName;
    // Bare pointers that own nothing: the text must live as long as the table, which holds for
    // string literals and for the static strings of TooDeepNestingLines.
    std::vector<const char*> itsLines;
    // The text that Describe must give for the accepted statements, executed ones first. A dropped
    // statement can leave a gap in the # numbers: in RefusedMemoLineTakesItsStatement A1 is
    // refused, and A2 still appears as #1.
    std::string itsQueue;
    // The complete error text, compared exactly, blank lines included. Refused lines stand behind
    // a ';' as they were typed, while lines kept for another import stand without it.
    std::string itsErrorRecords;
    RunOutcome itsOutcome = GOES_ON;
    // When set, the texts of successive MEMO lines are joined with a line break: "first, second"
    // and "third" give FIRST, SECOND, a break and THIRD instead of FIRST, SECONDTHIRD.
    bool itsForceCROnMemo = false;
    // When set, BEGIN and END lines leave no statement in the queue, and a block still open at the
    // end of the input is no error. With kBlockLines all three items are then accepted, A3
    // included, though an END without its BEGIN is still refused.
    bool itsNoBatch = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DataLinesCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const DataLinesCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName << " (" << prmCase.itsLines.size() << " lines)";
}

// A transaction with a block nested in it, a batch, an END without its BEGIN
// (refused, the depth stays 0) and a block that the file ends inside.
const std::vector<const char*> kBlockLines = {
    "BEGIN_TRANSACTION", "INSERT(ItemDef): A1", "BEGIN_TRANSACTION", "END_TRANSACTION", "END_TRANSACTION",
    "BEGIN_BATCH",       "INSERT(ItemDef): A2", "END_BATCH",         "END_TRANSACTION", "BEGIN_TRANSACTION",
    "INSERT(ItemDef): A3"};

// An item whose UOM list holds an item class, each of whose item lists holds
// the next: 33 levels of nested statements, one more than the tool takes.
std::vector<const char*> TooDeepNestingLines()
{
    // Static because the function hands out c_str() pointers into these strings, and the table
    // keeps the pointers. The lambda fills the vector once, and nothing may change it later, or
    // the pointers would dangle.
    static const std::vector<std::string> theItemListLines = [] {
        std::vector<std::string> itemListLines;
        // Starts at 2 because C1 in the item's UOM list is level 1. Counting through 33 gives 32
        // strings, and so 34 lines in all with the INSERT and C1.
        for (int level = 2; level <= 33; ++level)
            itemListLines.push_back("M_INSERT(ItemList, ClassDef): C" + std::to_string(level));
        return itemListLines;
    }();
    std::vector<const char*> lines = {"INSERT(ItemDef): A1", "M_INSERT(UOMList, ClassDef): C1"};
    // The loop variable must be a reference: with a copy, c_str() would point into a string that
    // is gone after each round.
    for (const std::string& line : theItemListLines)
        lines.push_back(line.c_str());
    return lines;
}

// The record of the item whose 33rd nested line is refused: its 32 levels,
// then the refused line under its reason.
std::string TooDeepNestingRecord()
{
    // The accepted lines are expected as the tool rebuilds them, with list and definition names in
    // upper case. The main line carries no ';', so it can be imported again once its nested line
    // is corrected.
    std::string record = ";*ERROR: Not executed: a line that belongs to it has a syntax error; not imported.\n"
                         "INSERT(ItemDef): A1\n\tM_INSERT(UOMLIST, CLASSDEF): C1\n";
    // The level is also the number of tabs: C2 stands behind two and C32, the last accepted line,
    // behind 32.
    for (int level = 2; level <= 32; ++level)
        record += std::string(level, '\t') + "M_INSERT(ITEMLIST, CLASSDEF): C" + std::to_string(level) + "\n";
    // The reason and the refused line are indented by a single tab, although C33 would have been
    // on level 33. The refused line keeps its typed spelling, and the empty line closes the
    // record.
    return record +
           "\t;*SYNTAX ERROR: Error in M_INSERT. Too many levels of nested statements.\n"
           "\t;M_INSERT(ItemList, ClassDef): C33\n\n";
}


// Keys show how to read a row. In CreateWithVariable, CREATE names only the field Code, so its
// value is taken from the values by the field's place in ItemDef: abc is first, giving CODE=abc as
// typed. UPDATE carries the key value in its head, and there abc becomes ABC. Nested statements
// stand in braces under their list, whose name follows the fields of the owner:
// (C1|Tools||ITEMLIST) has an empty Note before it.
const DataLinesCase kDataLinesCases[] = {
    {"Insert", {"INSERT(ItemDef): A1, Widget"}, "#0 1 ItemDef:Item (A1|Widget) batch\n", ""},
    {"QuotedValuesKeepSeparatorsAndQuotes",
     {R"(INSERT(ItemDef): "A,1", "Widget, ""big"" red")", R"(INSERT(ItemDef): "", "a: b")"},
     "#0 1 ItemDef:Item (\"A,1\"|\"Widget, \"\"big\"\" red) batch\n"
     "#1 1 ItemDef:Item (|\"a: b\") batch\n",
     ""},
    {"MoreValuesThanFieldsIsAWarning",
     {R"(INSERT(ItemDef): X, "", Y)"},
     "#0 1 ItemDef:Item (X|) batch\n",
     ";*WARNING: More fields than the definition.\n;INSERT(ItemDef): X, \"\", Y\n\n"},
    {"CreateWithVariable",
     {"V1=create(ItemDef, Code): abc, Widget"},
     "#0 5 ItemDef:Item var=V1 (abc|Widget) key CODE=abc batch\n",
     ""},
    {"LongVariableNameIsCut",
     {"abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI=INSERT(ItemDef): A1"},
     "#0 1 ItemDef:Item var=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABC (A1) batch\n",
     ""},
    {"CreateWithTwoKeys",
     {R"(CREATE(ItemDef, Code, Description): abc, "Big widget")"},
     "#0 5 ItemDef:Item (abc|\"Big widget\") key CODE=abc,DESCRIPTION=Big widget batch\n",
     ""},
    {"CreateWithoutKeyValue",
     {"CREATE(ItemDef, Description): A1"},
     "",
     ";*ERROR: Can't find the key value in parameters list for DESCRIPTION\nCREATE(ItemDef, Description): A1\n\n"
     ";*SYNTAX ERROR: Syntax error in CREATE: \n;CREATE(ItemDef, Description): A1\n\n"},
    {"UpdateKeyIsUpperCase", {"UPDATE(ItemDef, Code, abc): 1"}, "#0 2 ItemDef:Item (1) key CODE=ABC batch\n", ""},
    {"UpdateWithTwoKeysAndQuotedColon",
     {R"(UPDATE(ItemDef, Code, "a:1", Description, x): , y)"},
     "#0 2 ItemDef:Item (|y) key CODE=A:1,DESCRIPTION=X batch\n",
     ""},
    {"UpdateWithoutKeyValue",
     {"UPDATE(ItemDef, Code): x"},
     "",
     ";*SYNTAX ERROR: Syntax error in UPDATE: \n;UPDATE(ItemDef, Code): x\n\n"},
    {"ValuesWithoutTheirColonAreASyntaxError",
     {"INSERT(ItemDef) A1, Widget", "UPDATE(ItemDef, Code, abc) 1"},
     "",
     ";*SYNTAX ERROR: Syntax error: text after the closing parenthesis; the values follow a ':'.\n"
     ";INSERT(ItemDef) A1, Widget\n\n"
     ";*SYNTAX ERROR: Syntax error: text after the closing parenthesis; the values follow a ':'.\n"
     ";UPDATE(ItemDef, Code, abc) 1\n\n"},
    {"UnterminatedQuoteInTheHeadTakesTheValues",
     {R"(UPDATE(ItemDef, Code, "a1): x)"},
     "#0 2 ItemDef:Item () key CODE=A1 batch\n",
     ""},
    {"KeywordInsideAWord", {"XINSERTX(ItemDef): A1"}, "#0 1 ItemDef:Item (A1) batch\n", ""},
    {"UnknownDefinition",
     {"INSERT(NoDef): x"},
     "",
     ";*SYNTAX ERROR: Invalid definition NODEF\n;INSERT(NoDef): x\n\n"},
    {"UnsupportedKeywordFailsTheRunAtItsEnd",
     {"FROB(ItemDef): x", "INSERT(ItemDef): A1"},
     "#0 1 ItemDef:Item (A1) batch\n",
     ";*ERROR: Unsupported type: FROB(ItemDef): x\nFROB(ItemDef): x\n\n",
     FAILS_AT_END},
    {"DeleteForms",
     {"DELETE(Item)", "DELETE(Item, 'ab%')", "DELETE(Item, Code, X, Name)", "DELETE_ALL(Item, Code, X, Description, Y)"},
     "#0 4 :ITEM () batch\n"
     "#1 4 :ITEM () key CODE =LIKE AB% batch\n"
     "#2 3 :ITEM () key CODE=X batch\n"
     "#3 3 :ITEM () key CODE=X,DESCRIPTION=Y batch\n",
     ""},
    {"DeleteWithoutArguments",
     {"DELETE", "DELETE()"},
     "",
     ";*SYNTAX ERROR: Incorrect DELETE syntax: \n;DELETE\n\n"
     ";*SYNTAX ERROR: Incorrect DELETE syntax: \n;DELETE()\n\n"},
    {"DeleteAllOfUnknownTypeDropsItsLine",
     {"DELETE_ALL(NoSuchType)", "INSERT(ItemDef): A1"},
     "#0 1 ItemDef:Item (A1) batch\n",
     ";*ERROR: DELETE_ALL: Invalid object name: NOSUCHTYPE\nDELETE_ALL(NoSuchType)\n\n"},
    {"DeleteOfUnknownTypeStopsTheRun",
     {"INSERT(ItemDef): A1", "DELETE(NoSuchType)", "INSERT(ItemDef): A2"},
     "",
     ";*ERROR: Not executed: the import stopped at statement 1 (DELETE: Invalid object name: NOSUCHTYPE); not "
     "imported.\nINSERT(ItemDef): A1\n\n"
     ";*ERROR: DELETE: Invalid object name: NOSUCHTYPE\nDELETE(NoSuchType)\n\n",
     STOPS},
    {"NestedInsertsOnTwoLevels",
     {"INSERT(ClassDef): C1, Tools", "M_INSERT(ItemList, ItemDef): A1, Hammer", "M_INSERT(UOMList, ItemUomDef): 7, 12",
      "SAW=M_INSERT(ItemList, ItemDef): A2, Saw", "INSERT(ItemDef): B1, Bolt"},
     "#0 1 ClassDef:ItemClass (C1|Tools||ITEMLIST) batch {ITEMLIST:"
     " #1 1 ItemDef:Item (A1|Hammer|UOMLIST) [M_INSERT(ITEMLIST, ITEMDEF): A1, Hammer] {UOMLIST:"
     " #1 1 ItemUomDef:ItemUOM (7|12) [M_INSERT(UOMLIST, ITEMUOMDEF): 7, 12];};"
     " #1 8 ItemDef:Item var=SAW (A2|Saw) [SAW=M_INSERT(ITEMLIST, ITEMDEF): A2, Saw];}\n"
     "#1 1 ItemDef:Item (B1|Bolt) batch\n",
     ""},
    {"NestedUpdatesExistingObjectsAndDeletes",
     {"UPDATE(ClassDef, Code, C1): , Tools", "M_UPDATE(ItemList, ItemDef, Code, A1): , Big hammer",
      "M_INSERTEX(ItemList, ItemDef, Code, A2, Description, Saw): A2",
      "M_INSERTEX(ItemList, ItemDef, Code, A3, Description): A3", "M_DELETE(ItemList, Code, A4)",
      "M_DELETE_ALL(ItemList)"},
     "#0 2 ClassDef:ItemClass (|Tools||ITEMLIST) key CODE=C1 batch {ITEMLIST:"
     " #1 2 ItemDef:Item (|Big hammer) key CODE=A1 [M_UPDATE(ITEMLIST, ITEMDEF, CODE, A1): , Big hammer];"
     " #1 9 ItemDef:Item (A2) key CODE=A2,DESCRIPTION=SAW [M_INSERTEX(ITEMLIST, ITEMDEF, CODE, A2, DESCRIPTION, SAW): A2];"
     " #1 9 ItemDef:Item (A3) key CODE=A3 [M_INSERTEX(ITEMLIST, ITEMDEF, CODE, A3, DESCRIPTION): A3];"
     " #1 3 : () key CODE=A4 [M_DELETE(ITEMLIST, CODE, A4)];"
     " #1 4 : () [M_DELETE_ALL(ITEMLIST)];}\n",
     ""},
    {"NestedSyntaxErrorsRefuseTheirMainStatementWithThem",
     {"INSERT(ItemDef): A1, Hammer", "M_INSERT(UOMList)", "M_INSERT(UOMList, ItemUomDef): 1, 2",
      "INSERT(ItemDef): A2, Saw", "M_UPDATE(UOMList, ItemUomDef, UOMID): 1", "INSERT(ItemDef): A3, Drill",
      "M_INSERTEX(NoSuchList, ItemDef, Code, A9): x"},
     "",
     kElementLineRefused +
         "INSERT(ItemDef): A1, Hammer\n"
         "\t;*SYNTAX ERROR: Invalid number of parameters in M_INSERT.\n\t;M_INSERT(UOMList)\n"
         "\tM_INSERT(UOMList, ItemUomDef): 1, 2\n\n" +
         kElementLineRefused +
         "INSERT(ItemDef): A2, Saw\n"
         "\t;*SYNTAX ERROR: Invalid number of parameters in M_UPDATE.\n\t;M_UPDATE(UOMList, ItemUomDef, UOMID): 1\n\n" +
         kElementLineRefused +
         "INSERT(ItemDef): A3, Drill\n"
         "\t;*SYNTAX ERROR: Error in M_INSERTEX.\n\t;M_INSERTEX(NoSuchList, ItemDef, Code, A9): x\n\n"},
    {"RefusedMainLinesKeepTheirNestedLines",
     {"INSERT(ItemDef): A1, Hammer", "INSERT(NoDef): A2", "M_INSERT(UOMList, ItemUomDef): 1, 2", R"(MEMO(Note, "x"))",
      "FROB(ItemDef): A3", "M_DELETE_ALL(UOMList)", "INSERT(ItemDef): A4, Saw",
      "M_INSERT(UOMList, ItemUomDef): 3, 4"},
     "#0 1 ItemDef:Item (A1|Hammer) batch\n"
     "#1 1 ItemDef:Item (A4|Saw|UOMLIST) batch {UOMLIST: #2 1 ItemUomDef:ItemUOM (3|4) [M_INSERT(UOMLIST, ITEMUOMDEF): 3, 4];}\n",
     ";*SYNTAX ERROR: Invalid definition NODEF\n;INSERT(NoDef): A2\n"
     "\t;M_INSERT(UOMList, ItemUomDef): 1, 2\n\t;MEMO(Note, \"x\")\n\n"
     ";*ERROR: Unsupported type: FROB(ItemDef): A3\nFROB(ItemDef): A3\n\tM_DELETE_ALL(UOMList)\n\n",
     FAILS_AT_END},
    {"EndWithoutBeginIsRefused",
     {"END_TRANSACTION", "END_BATCH", "INSERT(ItemDef): A1"},
     "#0 1 ItemDef:Item (A1) batch\n",
     ";*SYNTAX ERROR: END_TRANSACTION without BEGIN_TRANSACTION\n;END_TRANSACTION\n\n"
     ";*SYNTAX ERROR: END_BATCH without BEGIN_BATCH\n;END_BATCH\n\n"},
    {"NestedArgumentCountsAndParentheses",
     {"INSERT(ClassDef): C1, Tools", "M_DELETE()", "M_DELETE_ALL ItemList", "M_DELETE_ALL(NoSuchList)",
      "M_DELETE ItemList", "M_INSERTEX(ItemList, ItemDef, Code): x", "INSERT(ClassDef): C2, Parts",
      "M_INSERTEX(ItemList, ItemDef, Code, A, B, C, D): x", "INSERT(ClassDef): C3, Bolts", "M_UPDATE ItemList",
      "INSERT(ClassDef): C4, Nuts", "M_INSERT ItemList", "INSERT(ClassDef): C5, Pins",
      "M_UPDATE(NoSuchList, ItemDef, Code, A1): x"},
     "",
     ";*SYNTAX ERROR: Invalid number of parameters in M_DELETE.\n;M_DELETE()\n\n"
     ";*SYNTAX ERROR: Error in M_DELETE_ALL.\n;M_DELETE_ALL ItemList\n\n"
     ";*SYNTAX ERROR: Error in M_DELETE_ALL.\n;M_DELETE_ALL(NoSuchList)\n\n"
     ";*SYNTAX ERROR: Error in M_DELETE.\n;M_DELETE ItemList\n\n" +
     kElementLineRefused +
     "INSERT(ClassDef): C1, Tools\n"
     "\t;*SYNTAX ERROR: Invalid number of parameters in M_INSERTEX.\n\t;M_INSERTEX(ItemList, ItemDef, Code): x\n\n" +
     kElementLineRefused +
     "INSERT(ClassDef): C2, Parts\n"
     "\t;*SYNTAX ERROR: Invalid number of parameters in M_INSERTEX.\n"
     "\t;M_INSERTEX(ItemList, ItemDef, Code, A, B, C, D): x\n\n" +
     kElementLineRefused + "INSERT(ClassDef): C3, Bolts\n\t;*SYNTAX ERROR: Error in M_UPDATE.\n\t;M_UPDATE ItemList\n\n" +
     kElementLineRefused + "INSERT(ClassDef): C4, Nuts\n\t;*SYNTAX ERROR: Error in M_INSERT.\n\t;M_INSERT ItemList\n\n" +
     kElementLineRefused +
     "INSERT(ClassDef): C5, Pins\n"
     "\t;*SYNTAX ERROR: Error in M_UPDATE.\n\t;M_UPDATE(NoSuchList, ItemDef, Code, A1): x\n\n"},
    {"OtherNestedErrorsKeepTheMainStatement",
     {"INSERT(ItemDef): A1, Hammer", "M_DELETE(UOMList, UOMID)", "M_DELETE_ALL()",
      "M_INSERT(UOMList, ItemUomDef): 1, 2, 3"},
     "#0 1 ItemDef:Item (A1|Hammer|UOMLIST) batch {UOMLIST: #1 1 ItemUomDef:ItemUOM (1|2) [M_INSERT(UOMLIST, ITEMUOMDEF): 1, 2, 3];}\n",
     ";*SYNTAX ERROR: Error in M_DELETE.\n;M_DELETE(UOMList, UOMID)\n\n"
     ";*SYNTAX ERROR: Invalid number of parameters in M_DELETE_ALL.\n;M_DELETE_ALL()\n\n"
     ";INSERT(ItemDef): A1, Hammer\n\t;*WARNING: More fields than the definition.\n"
     "\t;M_INSERT(UOMLIST, ITEMUOMDEF): 1, 2, 3\n\n"},
    // Without its text the statement would be imported incomplete.
    {"RefusedMemoLineTakesItsStatement",
     {"INSERT(ItemDef): A1, Hammer", "MEMO(Description)", "MEMO Description", "INSERT(ItemDef): A2, Saw"},
     "#1 1 ItemDef:Item (A2|Saw) batch\n",
     kElementLineRefused +
         "INSERT(ItemDef): A1, Hammer\n"
         "\t;*SYNTAX ERROR: Invalid number of parameters in MEMO.\n\t;MEMO(Description)\n"
         "\tMEMO Description\n\n"},
    {"TooDeepNestingIsASyntaxError", TooDeepNestingLines(), "", TooDeepNestingRecord()},
    {"NestedLinesWithoutAStatementAreRefused",
     {"M_INSERT(ItemList, ItemDef): A1", R"(MEMO(Note, "x"))", "BEGIN_BATCH", "M_DELETE_ALL(ItemList)",
      "END_BATCH"},
     "#0 6 : () key =BATCH_ONLY batch\n#1 7 : () batch\n",
     kNoStatementToAttachTo + ";M_INSERT(ItemList, ItemDef): A1\n\t;MEMO(Note, \"x\")\n\n" +
         kNoStatementToAttachTo + ";M_DELETE_ALL(ItemList)\n\n"},
    {"MemoAppendsToTheMainStatement",
     {"INSERT(ClassDef): C1, Tools", R"(MEMO(Note, "first, second"))", R"(MEMO(Note, "third"))",
      "INSERT(ShortClassDef): C2", R"(MEMO(Note, "n1"))", R"(MEMO(Note, "n2"))"},
     "#0 1 ClassDef:ItemClass (C1|Tools|FIRST, SECONDTHIRD) batch\n#1 1 ShortClassDef:ItemClass (C2|N1N2) batch\n",
     ""},
    {"MemoWithForcedLineBreaks",
     {"INSERT(ClassDef): C1, Tools", R"(MEMO(Note, "first, second"))", R"(MEMO(Note, "third"))"},
     "#0 1 ClassDef:ItemClass (C1|Tools|FIRST, SECOND\nTHIRD) batch\n",
     "",
     GOES_ON,
     true},
    {"MemoGoesToTheLatestOpenNestedStatement",
     {"INSERT(ClassDef): C1, Tools", R"(M_INSERT(ItemList, ItemDef): A1, "Hammer")", R"(MEMO(Description, "long"))",
      "M_DELETE_ALL(ItemList)", R"(MEMO(Code, "x"))", "INSERT(ClassDef): C2, Parts", R"(MEMO(Note, "n"))"},
     "#0 1 ClassDef:ItemClass (C1|Tools||ITEMLIST) batch {ITEMLIST:"
     " #1 8 ItemDef:Item (A1X|HammerLONG) [M_INSERT(ITEMLIST, ITEMDEF): A1, \"Hammer\"];"
     " #1 4 : () [M_DELETE_ALL(ITEMLIST)];}\n"
     "#1 1 ClassDef:ItemClass (C2|Parts|N) batch\n",
     ""},
    {"BeginAndEndBlocks",
     kBlockLines,
     "#0 6 : ()\n#1 1 ItemDef:Item (A1)\n#3 7 : ()\n#4 6 : () key =BATCH_ONLY batch\n#5 1 ItemDef:Item (A2) batch\n"
     "#6 7 : () batch\n",
     ";*SYNTAX ERROR: END_TRANSACTION without BEGIN_TRANSACTION\n;END_TRANSACTION\n\n" + kFileEndedInTransaction +
         "BEGIN_TRANSACTION\n\n" + kFileEndedInTransaction + "INSERT(ItemDef): A3\n\n"},
    {"BeginAndEndIgnoredWithoutBatching",
     kBlockLines,
     "#1 1 ItemDef:Item (A1)\n#4 1 ItemDef:Item (A2)\n#6 1 ItemDef:Item (A3)\n",
     ";*SYNTAX ERROR: END_TRANSACTION without BEGIN_TRANSACTION\n;END_TRANSACTION\n\n",
     GOES_ON,
     false,
     true},
};

// WithParamInterface only adds the parameter, since ImportFilesTest already brings in
// ::testing::Test. TestWithParam would bring in a second copy of that base.
class DataLineParsingTest : public ImportFilesTest, public ::testing::WithParamInterface<DataLinesCase> {
};

// Sets up one case, feeds its lines until they end or the run stops, then compares statements,
// error records and outcome. The checks are EXPECTs, so one failing case shows all its differences
// at once.
TEST_P(DataLineParsingTest, LinesBecomeTheirStatements)
{
    const DataLinesCase& testCase = GetParam();
    // The settings are shared between cases, so each one is assigned for every case, defaults
    // included. Otherwise a case that forces line breaks or turns batching off would change the
    // ones that run after it.
    ImportSettings::Get().itsForceCROnMemo = testCase.itsForceCROnMemo;
    ImportSettings::Get().itsNoBatch = testCase.itsNoBatch;
    // Zero goes with batching turned off. The 25 is more than the main statements of any case: the
    // longest input, with 34 lines, has a single one.
    ImportSettings::Get().itsBatchSize = testCase.itsNoBatch ? 0 : 25;
    WriteImportFile(kDataLinesImport);
    // Must follow WriteImportFile, which supplies the [Format] section that the definitions are
    // read from.
    const DefinitionTable definitions = ReadDefinitions();

    // What reached execution, then what is still queued: every accepted statement in order.
    StatementList accepted;
    // Declared before the run, like the definitions and the accepted list, so that all of them
    // outlive the run that works on them.
    StatementList queue;
    // The callback takes the place of execution: it notes each statement handed to it, in order,
    // and does nothing else with it.
    DataRun run(queue, definitions,
                [&accepted](ImportStatement& prmStatement) { accepted.push_back(StatementEnvelope(&prmStatement)); });
    bool goesOn = true;
    for (const char* line : testCase.itsLines) {
        goesOn = run.ReadLine(line);
        // Lines after a stop are not read. In DeleteOfUnknownTypeStopsTheRun the INSERT of A2
        // therefore appears neither in the queue nor in the error records.
        if (!goesOn)
            break;
    }
    // Finish marks the end of the input, which is when a block left open can be noticed, as in
    // BeginAndEndBlocks. A stopped run has not reached that end, so it is not finished.
    if (goesOn)
        run.Finish();
    // Statements already handed over came earlier in the input than those still queued, so
    // appending the queue keeps the input's order. The expected text thus does not depend on when
    // a batch is executed.
    accepted.insert(accepted.end(), queue.begin(), queue.end());

    EXPECT_EQ(Describe(accepted), testCase.itsQueue);
    EXPECT_EQ(ErrorRecords(), testCase.itsErrorRecords);
    // The stop is tested first, so GetResult is asked only for a run that was finished. The FROB
    // line shows the middle outcome: the run reads on and accepts A1, yet its result is false.
    const RunOutcome outcome = !goesOn ? STOPS : run.GetResult() ? GOES_ON : FAILS_AT_END;
    EXPECT_EQ(outcome, testCase.itsOutcome);
}

// The lambda names each test after its row instead of its index, for example
// Lines/DataLineParsingTest.LinesBecomeTheirStatements/Insert, so inserting a row does not rename
// the others.
INSTANTIATE_TEST_SUITE_P(Lines, DataLineParsingTest, ::testing::ValuesIn(kDataLinesCases),
                         [](const ::testing::TestParamInfo<DataLinesCase>& prmInfo) { return prmInfo.param.itsName; });

}
