#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

using ::testing::HasSubstr;

namespace {

// A text of a refused statement's line and what its record of the error file says.
struct Refusal {
    const char* itsLineText;
    const char* itsMessage;
};

void ExpectRecords(const std::string& prmErrors, const std::vector<Refusal>& prmRefusals)
{
    for (const Refusal& refusal : prmRefusals) {
        const std::string record = RecordWith(prmErrors, refusal.itsLineText);
        EXPECT_THAT(record, HasSubstr(refusal.itsMessage)) << refusal.itsLineText << "\n" << prmErrors;
    }
}

// Every statement kind once as it succeeds and once as it fails, with
// variables, GETID and GETFIELD: one statement per batch.
TEST_F(QuillonImportTest, EveryStatementKindSucceedsAndFails)
{
    const QuillonRun run = Import(ImportFileOfTests("statements.txt"));
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    const std::string errors = ErrorFile("statements");

    // A nested line stands in its main statement's record as the tool rebuilt
    // it (its head upper-cased); a variable read from an earlier statement is
    // replaced by its value.
    ExpectRecords(
        errors,
        {
            {"I-1, Same code again", ";*ERROR: ZENT [100020] "},
            {"UPDATE(ItemDef, Code, NO-SUCH)",
             ";*ERROR: Error loading object: Cannot find an object <Item> where CODE = NO-SUCH\n"},
            {"UPDATE(ItemDef, Description, NOBODY)", ";*ERROR: Error loading object: "},
            {"I-4, Item four", ";*ERROR: ZENT [211040] "},
            {"CREATE(ItemDef, StdCost)", ";*ERROR: Can't find the key value in parameters list for STDCOST\n"},
            {";CREATE(ItemDef, StdCost)", ";*SYNTAX ERROR: Syntax error in CREATE: \n"},
            {"DELETE(ItemClass, Code, NO-SUCH)",
             ";*ERROR: Error loading object: Cannot find an object <ITEMCLASS> where CODE = NO-SUCH\n"},
            {"DELETE(UOM, Code, PC)", ";*ERROR: ZENT [202004] "},
            {"DELETE_ALL(NoSuchType)", ";*ERROR: DELETE_ALL: Invalid object name: NOSUCHTYPE\n"},
            {"M_INSERT(UOMLIST, ALLOWEDDEF): @GETID(UOM, G), 1000", ";*ERROR: ZENT [211051] "},
            {"M_UPDATE(UOMLIST, ALLOWEDDEF, UOMID, @GETID(UOM, M)): , 3",
             ";*ERROR: Can't find an element that match UOMID="},
            {"M_INSERTEX(ITEMLIST, LISTITEMDEF, CODE, NO-SUCH)",
             ";*ERROR: Can't find an element that match CODE=NO-SUCH\n"},
            {"M_DELETE(UOMLIST, UOMID, @GETID(UOM, G))", ";*ERROR: Error deleting the element of the vector.\n"},
            {"I-8, Item eight",
             ";*ERROR: Not executed: a line that belongs to it has a syntax error; not imported.\n"
             "INSERT(ItemDef): I-8, Item eight, @GETID(UOM, KG), , 8\n"
             "\t;*SYNTAX ERROR: Error in MEMO.\n\t;MEMO(NoSuchField, \"lost\")\n"},
            {";M_INSERT(NoSuchList, AllowedDef)", ";*SYNTAX ERROR: Error in M_INSERT.\n"},
            {"I-10, Item ten", ";*ERROR: Not executed: "},
            {"@NOWHERE, T, Tonne", ";*ERROR: Can't find object that match @NOWHERE, statement will be skipped. \n"},
            {"@GETID(UOMSystem, NO-SUCH)", ";*ERROR: ;GETID: Can't retrieve object UOMSYSTEM with code=NO-SUCH\n"},
            {"@GETID(NoSuchType, X)", ";*ERROR: ;GETID: Invalid object name: NOSUCHTYPE\n"},
            {"T, @ROUND(1), 1000000", ";*ERROR: Undefined function: @ROUND(1)\n"},
            {"T, @GETFIELD(KILO, NoSuchField), 1000000",
             ";*ERROR: Can't find the foreign field <NOSUCHFIELD>, statement will be skipped. \n"},
            {"TWICE=M_INSERT(UOMLIST, ALLOWEDDEF)",
             ";*ERROR: Cannot use the same variable twice within the same scope:TWICE\n"},
        });
    // Successes leave no record.
    for (const char* success : {"I-1, Item one,", "Item one updated", "I-3, Item three", "GONE-1", "GONE-2", "TMP%",
                                "I-5, Item five", "0.25", "I-7, Item seven", "first line", "LB, Pound",
                                "OZ, @GETFIELD", "'METRIC'"})
        EXPECT_EQ(RecordWith(errors, success), "") << success;

    EXPECT_EQ(Query("SELECT CODE, DESCRIPTION FROM M_UOMCLASS ORDER BY CODE;"),
              "LENGTH|Length\nMASS|Mass\nPIECE|Pieces\n");
    EXPECT_EQ(Query("SELECT u.CODE, u.DESCRIPTION, s.CODE FROM M_UOM u JOIN M_UOMSYSTEM s"
                    " ON s.UOMSYSTEMID = u.UOMSYSTEMID ORDER BY u.CODE;"),
              "G|Gram|METRIC\nKG|Kilogram|METRIC\nLB|Pound|METRIC\nM|Metre|METRES\nMG|Milligram|METRIC\n"
              "OZ|Kilogram|METRIC\nPC|Piece|COUNTED\n");
    EXPECT_EQ(Query("SELECT CODE, DESCRIPTION FROM M_ITEMCLASS ORDER BY CODE;"),
              "CLS-A|Class A\nCLS-B|Class B with item five\n");
    EXPECT_EQ(Query("SELECT i.CODE, i.DESCRIPTION, u.CODE, COALESCE(c.CODE, '-') FROM M_ITEM i"
                    " JOIN M_UOM u ON u.UOMID = i.UOMID LEFT JOIN M_ITEMCLASS c ON c.ITEMCLASSID = i.ITEMCLASSID"
                    " ORDER BY i.CODE;"),
              "I-1|Item one updated|PC|CLS-A\n"
              "I-2|Item two created again|PC|-\n"
              "I-3|Item three|KG|CLS-B\n"
              "I-5|Item five without metres|KG|CLS-B\n"
              "I-7|Item seven without other units|KG|-\n");
    EXPECT_EQ(Query("SELECT i.CODE, u.CODE, CAST(ROUND(a.MULTIPLIER * 100) AS INTEGER) FROM M_ITEMUOM a"
                    " JOIN M_ITEM i ON i.ITEMID = a.ITEMID JOIN M_UOM u ON u.UOMID = a.UOMID ORDER BY i.CODE, u.CODE;"),
              "I-5|PC|25\n");
    EXPECT_EQ(Query("SELECT n.NOTE FROM M_ITEM i JOIN M_NOTE n ON n.NOTEID = i.NOTEID WHERE i.CODE = 'I-3';"),
              "FIRST LINE,SECOND LINE\n");
    EXPECT_EQ(Query("SELECT CAST(ROUND(STDCOST * 10) AS INTEGER) FROM M_ITEM WHERE CODE IN ('I-1', 'I-2')"
                    " ORDER BY CODE;"),
              "25\n40\n");
}

// A statement line of an import file and the object it imports.
struct ImportedObject {
    const char* itsLine;
    const char* itsTable;
    const char* itsCode;
};

class QuillonImportFileTest : public QuillonImportTest {
protected:
    bool IsImported(const ImportedObject& prmObject)
    {
        return Count(prmObject.itsTable, std::string("CODE = '") + prmObject.itsCode + "'") == 1;
    }

    // Nothing is lost: each statement is either in the database or a line of
    // the error file that an import of the file reads, never both, never neither.
    void ExpectEachInTheDatabaseOrTheErrorFile(const std::string& prmErrors,
                                               const std::vector<ImportedObject>& prmObjects)
    {
        const std::vector<std::string> live = LiveLines(prmErrors);
        for (const ImportedObject& object : prmObjects) {
            const bool inErrorFile = std::find(live.begin(), live.end(), object.itsLine) != live.end();
            EXPECT_NE(IsImported(object), inErrorFile) << object.itsLine << "\n" << prmErrors;
        }
    }

    std::vector<std::string> Codes(const std::vector<ImportedObject>& prmObjects, bool prmImported)
    {
        std::vector<std::string> codes;
        for (const ImportedObject& object : prmObjects)
            if (IsImported(object) == prmImported)
                codes.push_back(object.itsCode);
        return codes;
    }
};

const std::vector<ImportedObject> kTransactionObjects{
    {"INSERT(ItemClassDef): T1-A, First of the block", "M_ITEMCLASS", "T1-A"},
    {"INSERT(ItemClassDef): T1-B, Second of the block", "M_ITEMCLASS", "T1-B"},
    {"INSERT(ItemDef): T1-C, A negative cost, @GETID(UOM, PC), , -1", "M_ITEM", "T1-C"},
    {"INSERT(ItemClassDef): T1-D, After the failure", "M_ITEMCLASS", "T1-D"},
    {"INSERT(ItemClassDef): T2-A, First of the block", "M_ITEMCLASS", "T2-A"},
    {"INSERT(ItemClassDef): T2-C, After the failure", "M_ITEMCLASS", "T2-C"},
    {"INSERT(ItemClassDef): T3-A, First of a clean block", "M_ITEMCLASS", "T3-A"},
    {"INSERT(ItemClassDef): T3-B, Second of a clean block", "M_ITEMCLASS", "T3-B"},
    {"INSERT(ItemDef): B-01, Before the batches, @GETID(UOM, PC), , 1", "M_ITEM", "B-01"},
    {"INSERT(ItemDef): B-02, Rolled back, @GETID(UOM, PC), , 2", "M_ITEM", "B-02"},
    {"INSERT(ItemDef): B-03, A negative cost, @GETID(UOM, PC), , -3", "M_ITEM", "B-03"},
    {"INSERT(ItemDef): B-04, After the failure, @GETID(UOM, PC), , 4", "M_ITEM", "B-04"},
    {"INSERT(ItemDef): B-05, After the failure, @GETID(UOM, PC), , 5", "M_ITEM", "B-05"},
    {"INSERT(ItemDef): B-06, Kept, @GETID(UOM, PC), , 6", "M_ITEM", "B-06"},
    {"INSERT(ItemDef): B-07, No such class, @GETID(UOM, PC), @GETID(ItemClass, NO-SUCH), 7", "M_ITEM", "B-07"},
    {"INSERT(ItemDef): B-08, After the failure, @GETID(UOM, PC), , 8", "M_ITEM", "B-08"},
    {"INSERT(ItemDef): B-09, After the failure, @GETID(UOM, PC), , 9", "M_ITEM", "B-09"},
    {"INSERT(ItemDef): B-10, First of the last batch, @GETID(UOM, PC), , 10", "M_ITEM", "B-10"},
    {"INSERT(ItemDef): B-11, A unit of its own class, @GETID(UOM, PC), , 11", "M_ITEM", "B-11"},
    {"INSERT(ItemDef): B-12, After the failure, @GETID(UOM, PC), , 12", "M_ITEM", "B-12"},
    {"INSERT(ItemDef): B-13, Last, @GETID(UOM, PC), , 13", "M_ITEM", "B-13"},
};

// A failed transaction is ended without commit and its statements, BEGIN and
// END included, go to the error file; a failure in the middle of a batch
// loses nothing. The corrected error file then imports the rest.
TEST_F(QuillonImportFileTest, FailedTransactionsAndBatchesLoseNothing)
{
    const QuillonRun run = Import(ImportFileOfTests("transactions.txt"));
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    const std::string errors = ErrorFile("transactions");
    ExpectEachInTheDatabaseOrTheErrorFile(errors, kTransactionObjects);
    EXPECT_EQ(Codes(kTransactionObjects, true),
              (std::vector<std::string>{"T3-A", "T3-B", "B-01", "B-02", "B-04", "B-05", "B-06", "B-08", "B-09",
                                        "B-10", "B-12", "B-13"}))
        << errors;

    // Each failed block stands whole in the error file, in its order.
    const std::vector<std::string> live = LiveLines(errors);
    const std::vector<std::string> firstBlock{"BEGIN_TRANSACTION", kTransactionObjects[0].itsLine,
                                              kTransactionObjects[1].itsLine, kTransactionObjects[2].itsLine,
                                              kTransactionObjects[3].itsLine, "END_TRANSACTION"};
    const std::vector<std::string> secondBlock{"BEGIN_TRANSACTION", kTransactionObjects[4].itsLine,
                                               "UPDATE(ItemClassDef, Code, T2-NONE): , Nothing to update",
                                               kTransactionObjects[5].itsLine, "END_TRANSACTION"};
    EXPECT_NE(std::search(live.begin(), live.end(), firstBlock.begin(), firstBlock.end()), live.end()) << errors;
    EXPECT_NE(std::search(live.begin(), live.end(), secondBlock.begin(), secondBlock.end()), live.end()) << errors;
    ExpectRecords(errors,
                  {
                      {"T1-A", ";*ERROR: Rolled back with the failure of statement 6; not imported.\n"},
                      {"T1-C", ";*ERROR: ZENT [211040] "},
                      {"T1-D", ";*ERROR: Skipped: an earlier statement of its transaction failed; not imported.\n"},
                      {"T2-A", ";*ERROR: Rolled back with the failure of statement 11; not imported.\n"},
                      {"T2-NONE", ";*ERROR: Error loading object: Cannot find an object <ItemClass> where CODE = "
                                  "T2-NONE\n"},
                      {"B-03", ";*ERROR: ZENT [211040] "},
                      {"B-07", ";*ERROR: ;GETID: Can't retrieve object ITEMCLASS with code=NO-SUCH\n"},
                      {"B-11", ";*ERROR: ZENT [211051] "},
                  });

    WriteWholeFile(Path("corrected.txt"),
                   Replaced(errors, {{", , -1\n", ", , 1\n"},
                                     {"Code, T2-NONE): , Nothing to update", "Code, T2-A): , Updated in its block"},
                                     {", , -3\n", ", , 3\n"},
                                     {"@GETID(ItemClass, NO-SUCH)", "@GETID(ItemClass, T3-A)"},
                                     {"\tM_INSERT(UOMLIST, ALLOWEDDEF): @GETID(UOM, PC), 2\n", ""}}));
    const QuillonRun corrected = Import(Path("corrected.txt"));
    EXPECT_EQ(corrected.itsExitCode, 0) << corrected.itsOutput << ErrorFile("corrected");
    EXPECT_EQ(Codes(kTransactionObjects, false), std::vector<std::string>{});
    EXPECT_EQ(Query("SELECT DESCRIPTION FROM M_ITEMCLASS WHERE CODE = 'T2-A';"), "Updated in its block\n");
}

// DELETE_ALL commits chunk by chunk; the objects that the library keeps stay
// and the statement is reported.
TEST_F(QuillonImportFileTest, DeleteAllWorksInChunks)
{
    const QuillonRun run = Import(ImportFileOfTests("deleteall.txt"));
    const std::string errors = ErrorFile("deleteall");
    EXPECT_EQ(Query("SELECT CODE FROM M_ITEMCLASS ORDER BY CODE;"), "AFTER\nKEEP\n");
    EXPECT_EQ(Query("SELECT CODE FROM M_UOM ORDER BY CODE;"), "U-03\nU-06\n");
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    EXPECT_THAT(RecordWith(errors, "DELETE_ALL(UOM, 'U-%')"), HasSubstr(";*ERROR: ")) << errors;

    // Ten deletions in chunks of three: the open batch, then every third
    // deletion and the rest are committed.
    const std::string log = LogFile("deleteall");
    const std::size_t start = log.find("Deleting ALL objects ITEMCLASS");
    const std::size_t end = log.find("Deleting ALL objects UOM");
    ASSERT_NE(start, std::string::npos) << log;
    ASSERT_NE(end, std::string::npos) << log;
    int commits = 0;
    for (std::size_t at = log.find("Committing transaction...OK.", start); at < end;
         at = log.find("Committing transaction...OK.", at + 1))
        ++commits;
    EXPECT_GE(commits, 4) << log.substr(start, end - start);
}

// Key values, patterns and GETID arguments never become SQL: each lands as
// data or is refused, and nothing else changes.
TEST_F(QuillonImportFileTest, HostileKeyValuesLandAsDataOrAreRefused)
{
    const QuillonRun run = Import(ImportFileOfTests("hostile.txt"));
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    const std::string errors = ErrorFile("hostile");
    EXPECT_EQ(Query("SELECT CODE, DESCRIPTION FROM M_ITEMCLASS ORDER BY CODE;"),
              "A;B--C%|Found by its code; -- it's 100%\nKEEP-1|Kept as it is\nKEEP-2|Kept as it is\n")
        << errors;
    ExpectRecords(errors, {
                              {"\"O'NEIL\", A quote in a code", ";*ERROR: ZENT [100021] "},
                              {"Changed by a code",
                               ";*ERROR: Error loading object: Cannot find an object <ItemClass> where CODE = "
                               "KEEP-1' OR 'A' LIKE 'A\n"},
                              {"Changed by a description", ";*ERROR: Error loading object: "},
                              {"Changed by a wildcard",
                               ";*ERROR: Error loading object: Cannot find an object <ItemClass> where CODE = KEEP%\n"},
                              {"DELETE(ItemClass, Code, \"KEEP-1' OR 'A' LIKE 'A\")",
                               ";*ERROR: Error loading object: Cannot find an object <ITEMCLASS> where CODE = KEEP-1' "
                               "OR 'A' LIKE 'A\n"},
                              {"DELETE(ItemClass, Code, \"KEEP-1' OR '1'='1\")", ";*ERROR: Unsupported type"},
                              {"DELETE(ItemClass, Code, \"KEEP%\")",
                               ";*ERROR: Error loading object: Cannot find an object <ITEMCLASS> where CODE = KEEP%\n"},
                              {"G-1, @GETID", ";*ERROR: ;GETID: Can't retrieve object ITEMCLASS with code=KEEP-1' OR "
                                              "'1'='1\n"},
                              {"G-2, @GETID", ";*ERROR: A returned ID is invalid, statement will be skipped. "},
                              {"G-3, @GETID", ";*ERROR: A returned ID is invalid, statement will be skipped. "},
                          });
    // The deletes by pattern matched nothing: no record.
    EXPECT_EQ(RecordWith(errors, "DELETE(ItemClass, \"X' OR CODE LIKE '%\")"), "") << errors;
    EXPECT_EQ(RecordWith(errors, "DELETE FROM M_ITEMCLASS"), "") << errors;
}

// A DELETE of an unknown object type stops the run; what was not imported is
// in the error file.
TEST_F(QuillonImportFileTest, StoppedRunWritesWhatItDidNotImport)
{
    const QuillonRun run = Import(ImportFileOfTests("stopped.txt"));
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    EXPECT_THAT(run.itsOutput, HasSubstr("FATAL ERROR: Stopping the execution\n"));
    const std::string errors = ErrorFile("stopped");
    const std::vector<ImportedObject> objects{
        {"INSERT(ItemClassDef): S-1, Imported before the stop", "M_ITEMCLASS", "S-1"},
        {"INSERT(ItemClassDef): S-2, Queued when the run stops", "M_ITEMCLASS", "S-2"},
        {"INSERT(ItemClassDef): S-3, Never read", "M_ITEMCLASS", "S-3"},
        {"INSERT(ItemClassDef): S-4, Never read", "M_ITEMCLASS", "S-4"},
    };
    ExpectEachInTheDatabaseOrTheErrorFile(errors, objects);
    // The statement executed before the stop is imported, or rolled back and written.
    for (const ImportedObject& object : {objects[1], objects[2], objects[3]})
        EXPECT_FALSE(IsImported(object)) << object.itsCode;
    EXPECT_THAT(RecordWith(errors, "DELETE(NoSuchType)"), HasSubstr(";*ERROR: DELETE: Invalid object name: NOSUCHTYPE"))
        << errors;
}

// The error file of plant-errors.txt as examples/README.md shows it: the
// fenced block after the marker line.
std::string DocumentedErrorFile()
{
    const std::string readme = ReadWholeFile(ExampleFile("README.md"));
    const std::string marker = "<!-- plant-errorsERR.txt -->\n```text\n";
    const std::size_t start = readme.find(marker);
    if (start == std::string::npos)
        return "(no error file in examples/README.md)";
    const std::size_t text = start + marker.size();
    return readme.substr(text, readme.find("```\n", text) - text);
}

TEST_F(QuillonImportTest, ExamplePlantImportsCleanly)
{
    const QuillonRun run = Import(ExampleFile("plant.txt"));
    EXPECT_EQ(run.itsExitCode, 0) << run.itsOutput << ErrorFile("plant");
    EXPECT_FALSE(HasErrorFile("plant"));
    EXPECT_EQ(Count("M_UOMCLASS"), 3);
    EXPECT_EQ(Count("M_UOMSYSTEM"), 4);
    EXPECT_EQ(Count("M_UOM"), 10);
    EXPECT_EQ(Count("M_ITEMCLASS"), 3);
    EXPECT_EQ(Count("M_ITEM"), 6);
    EXPECT_EQ(Count("M_ITEMUOM"), 7);
    EXPECT_EQ(Count("M_CALENDAR"), 2);
    EXPECT_EQ(Count("M_WORKSHIFT"), 3);
    EXPECT_EQ(Count("M_PERIOD"), 6);
    EXPECT_EQ(Count("M_SETUPCLASS"), 2);
    EXPECT_EQ(Count("M_CLASSRESET"), 1);
    EXPECT_EQ(Count("M_SETUP"), 4);
    EXPECT_EQ(Count("M_SETUPDURATION", "RESOURCEID IS NULL"), 2);
    EXPECT_EQ(Query("SELECT CODE, STATECOUNT FROM M_SETUPCLASS ORDER BY CODE;"), "COLOUR|2\nTHICKNESS|2\n");
    EXPECT_EQ(Query("SELECT i.CODE, u.CODE FROM M_ITEM i JOIN M_UOM u ON u.UOMID = i.UOMID WHERE i.CODE = 'SHELF';"),
              "SHELF|PC\n");
    // The organisation stands alone at depth 0: no level names the one above.
    EXPECT_EQ(Query("SELECT CODE FROM M_AREA UNION ALL SELECT CODE FROM M_DEPARTMENT WHERE AREAID IS NULL"
                    " UNION ALL SELECT w.CODE || '|' || a.CODE FROM M_WORKCENTER w JOIN M_SCHANALYST a"
                    " ON a.SCHANALYSTID = w.SCHANALYSTID WHERE w.DEPARTMENTID IS NULL ORDER BY 1;"),
              "FABRICATION\nFINISHING\nMAIN-HALL\nPAINTING|PLANNER\nPRESSING|PLANNER\n");
    EXPECT_EQ(Query("SELECT CODE, RSCTYPE FROM M_RESOURCE WHERE WORKCENTERID IS NULL ORDER BY CODE;"),
              "BRACKET-DIE|2\nOPERATOR-1|1\nOPERATOR-2|1\nPAINT-BOOTH|0\nPRESS-1|0\nPRESS-2|0\n");
    EXPECT_EQ(Query("SELECT f.CODE, t.CODE FROM M_ALLOWED p JOIN M_RESOURCE f ON f.RESOURCEID = p.ALLOWEDFROMRSCID"
                    " JOIN M_RESOURCE t ON t.RESOURCEID = p.ALLOWEDTORSCID ORDER BY 1, 2;"),
              "PRESS-1|BRACKET-DIE\nPRESS-1|OPERATOR-1\nPRESS-2|OPERATOR-2\n");
    EXPECT_EQ(Count("M_DENIED"), 1);
    EXPECT_EQ(Count("M_RSCDOWNTIME"), 2);
    EXPECT_EQ(Count("M_DEFRSCSETUPCLASS"), 1);
    EXPECT_EQ(Count("M_SETUPDURATION", "RESOURCEID IS NOT NULL"), 1);
    // The paint booth in white, as imported and as painted; press 1 in the
    // setup of the pressing reported on it.
    EXPECT_EQ(Query("SELECT r.CODE, s.CODE FROM M_RSCSETUP c JOIN M_RESOURCE r ON r.RESOURCEID = c.RESOURCEID"
                    " JOIN M_SETUP s ON s.SETUPID = c.SETUPID ORDER BY 1, 2;"),
              "PAINT-BOOTH|WHITE\nPRESS-1|SHEET-2MM\n");
    EXPECT_EQ(Count("M_RSCSPECIFICSETUP"), 1);
    EXPECT_EQ(Count("M_DEFRSCSETUP"), 1);
    EXPECT_EQ(Query("SELECT m.CODE, s.SEQUENCENUMBER, r.CODE FROM M_RSCSEQUENCE s JOIN M_RSCMODEL m"
                    " ON m.RSCMODELID = s.RSCMODELID JOIN M_RESOURCE r ON r.RESOURCEID = s.RESOURCEID"
                    " ORDER BY m.CODE, s.SEQUENCENUMBER;"),
              "OPERATORS|1|OPERATOR-2\nOPERATORS|2|OPERATOR-1\nPRESSES|1|PRESS-1\n");
    EXPECT_EQ(Query("SELECT t.CODE, COALESCE(r.CODE, m.CODE), l.REQUIREDQTY FROM M_RSCMODELLIST l JOIN M_QUALIFIEDTEAM t"
                    " ON t.QUALIFIEDTEAMID = l.QUALIFIEDTEAMID LEFT JOIN M_RESOURCE r ON r.RESOURCEID = l.RESOURCEID"
                    " LEFT JOIN M_RSCMODEL m ON m.RSCMODELID = l.RSCMODELID ORDER BY 1, 2;"),
              "BRACKET-CREW|BRACKET-DIE|0\nBRACKET-CREW|PRESS-1|0\nPRESS-CREW|OPERATORS|0\nPRESS-CREW|PRESSES|1\n");
    EXPECT_EQ(Query("SELECT c.CODE, s.STATE, s.USED FROM M_RSCMODELSETUPRSP s JOIN M_SETUPCLASS c"
                    " ON c.SETUPCLASSID = s.SETUPCLASSID WHERE c.CODE = 'COLOUR';"),
              "COLOUR|0|0\n");
    EXPECT_EQ(Query("SELECT o.CODE, o.STDRATEQTY, o.STDRATEDURATION, t.NUMBERTOOLSREQ, r.CODE, l.REQUIREDQTY"
                    " FROM M_OPERATION o JOIN M_TOOLREQ t ON t.OPERATIONID = o.OPERATIONID JOIN M_RSCMODELLIST l"
                    " ON l.TOOLREQID = t.TOOLREQID JOIN M_RESOURCE r ON r.RESOURCEID = l.RESOURCEID;"),
              "PRESS-BRACKET|60|3600|1|BRACKET-DIE|1\n");
    EXPECT_EQ(Query("SELECT o.CODE, t.CODE, l.PRODRATEQTY, l.PRODRATEDURATION, l.SETUPDURATION, s.CODE FROM M_OPERATION o"
                    " JOIN M_QUALTEAMLIST l ON l.OPERATIONID = o.OPERATIONID JOIN M_QUALIFIEDTEAM t"
                    " ON t.QUALIFIEDTEAMID = l.QUALIFIEDTEAMID JOIN M_DEFAULTSETUPS d ON d.OPERATIONID = o.OPERATIONID"
                    " JOIN M_SETUP s ON s.SETUPID = d.SETUPID;"),
              "PRESS-BRACKET|BRACKET-CREW|70|3600|600|SHEET-2MM\n");
    // The stock counted in and adjusted; the receipts of no purchase-order
    // line leave it, the one in grams converted into pieces. (The planned
    // material of the MOs is theirs, the planned deliveries the customer
    // orders', the planned receipts and the receipt of a line the purchase
    // orders' and the recommendation's.)
    EXPECT_EQ(Query("SELECT REFERENCE, TRANSACTIONTYPE, CAST(QTY AS INTEGER) FROM M_TRANSACTION WHERE MOID IS NULL"
                    " AND COLINEITEMID IS NULL AND POLINEITEMID IS NULL AND PURCHASERCMID IS NULL ORDER BY REFERENCE;"),
              "COUNT-BOLTS|0|1000\nCOUNT-BRACKETS|0|40\nCOUNT-NUTS|0|1000\nCOUNT-STEEL|0|2000\n"
              "COUNT-WIRE|0|500\nGR-1001|2|500\nGR-1002|2|100\nSCRAP-BRACKETS|0|-2\n");
    // The reported work realises its material: 39 kg of sheet pressed into
    // 60 brackets (2 rejected), 45 brackets painted, 10 shelves assembled
    // from 20 brackets, 40 bolts and 40 nuts; 200 bolts received against
    // their purchase order.
    EXPECT_EQ(Query("SELECT CODE, CAST(ONHANDQTY AS INTEGER) FROM M_ITEM ORDER BY CODE;"),
              "BOLT-M8|1160\nBRACKET|63\nCOPPER-WIRE|500\nNUT-M8|960\nSHELF|10\nSTEEL-SHEET|1961\n");
    // The customers' codes of the items, and their orders: each line plans
    // the delivery of its quantity at its confirmed date, else its requested
    // one; a header asks for its lines' latest dates.
    EXPECT_EQ(Query("SELECT c.CODE, x.CROSSREFCODE, i.CODE FROM M_CROSSREFCUST x JOIN M_CUSTOMER c"
                    " ON c.CUSTOMERID = x.CUSTOMERID JOIN M_ITEM i ON i.ITEMID = x.ITEMID ORDER BY 1, 2, 3;"),
              "HOMESTORE|HS-BRACKET|BRACKET\nHOMESTORE|HS-SHELF|SHELF\nOFFICEFIT|OF-WALL-SHELF|SHELF\n");
    EXPECT_EQ(Query("SELECT h.CODE, c.CODE, h.COHEADERSTATUS, h.REQUESTEDDATE, h.CONFIRMEDDATE FROM M_COHEADER h"
                    " JOIN M_CUSTOMER c ON c.CUSTOMERID = h.CUSTOMERID ORDER BY 1, 2, 3, 4, 5;"),
              "CO-1001|HOMESTORE|0|2026-03-16 08:00:00|2026-03-17 08:00:00\n"
              "CO-1002|OFFICEFIT|0|2026-03-20 08:00:00|2026-03-23 08:00:00\n");
    EXPECT_EQ(Query("SELECT h.CODE, l.LINENUMBER, i.CODE, CAST(l.TODELIVERQTY AS INTEGER), t.TRANSACTIONTYPE,"
                    " CAST(t.QTY AS INTEGER), t.TRANSACTIONDATE FROM M_COLINEITEM l JOIN M_COHEADER h"
                    " ON h.COHEADERID = l.COHEADERID JOIN M_ITEM i ON i.ITEMID = l.ITEMID JOIN M_TRANSACTION t"
                    " ON t.COLINEITEMID = l.COLINEITEMID ORDER BY 1, 2, 3, 4, 5, 6, 7;"),
              "CO-1001|1|SHELF|20|3|20|2026-03-17 08:00:00\nCO-1001|2|BRACKET|60|3|60|2026-03-17 08:00:00\n"
              "CO-1002|1|SHELF|12|3|12|2026-03-23 08:00:00\n");
}

// The C client of the install instructions, on the example plant: it reads an
// item, and a second item that is valid but for its code is refused for the code.
TEST_F(QuillonImportTest, InstallClientIsRefusedASecondItemForItsCode)
{
    ASSERT_EQ(Import(ExampleFile("plant.txt")).itsExitCode, 0);
    const QuillonRun client = RunProgram(INSTALL_CLIENT_PROGRAM, itsFolder, LoginArguments(), std::chrono::seconds(60));
    EXPECT_EQ(client.itsExitCode, 0) << client.itsOutput;
    EXPECT_THAT(client.itsOutput, HasSubstr("STEEL-SHEET: Steel sheet, 2 mm\n"));
    EXPECT_THAT(client.itsOutput,
                HasSubstr("second STEEL-SHEET: ZENT [100020] This code is already used by another object of the same type"))
        << client.itsOutput;
    EXPECT_EQ(Count("M_ITEM", "CODE = 'STEEL-SHEET'"), 1);
}

TEST_F(QuillonImportTest, ExampleWithErrorsGivesTheDocumentedErrorFile)
{
    const QuillonRun run = Import(ExampleFile("plant-errors.txt"));
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    EXPECT_EQ(ErrorFile("plant-errors"), DocumentedErrorFile());
}

// What a user corrects in the error file of plant-errors.txt, and in the
// input itself for a clean import.
const std::vector<std::pair<std::string, std::string>> kPlantCorrections{
    {"UPDATE(UnitDef, Code): Kilogram", "UPDATE(UnitDef, Code, KG): , , Kilo"},
    {"VOLUME, Volume, litres", "VOLUME, Volume"},
    {"Milligram, 0\n", "Milligram, 0.001\n"},
    {"@GETID(UOM, GRAM)", "@GETID(UOM, G)"},
    {"@GETID(ItemClass, TOOL)", "@GETID(ItemClass, TOOLS)"},
    {", -0.01,", ", 0.01,"},
};

// The error file of a run with failures, corrected and imported again,
// completes the import: the database then holds what a clean import of the
// corrected input gives, IDs and stamped dates aside.
TEST_F(QuillonImportTest, CorrectedErrorFileCompletesTheImport)
{
    if (Database().IsOracle())
        GTEST_SKIP() << "the Oracle back end reaches only the database its client names: no second database";
    const QuillonRun run = Import(ExampleFile("plant-errors.txt"));
    EXPECT_EQ(run.itsExitCode, 1) << run.itsOutput;
    std::vector<std::pair<std::string, std::string>> corrections = kPlantCorrections;
    // The refused line is commented out in the error file: the user takes it in again.
    corrections.emplace_back(";" + corrections.front().second, corrections.front().second);
    WriteWholeFile(Path("plant-corrected.txt"), Replaced(ErrorFile("plant-errors"), corrections));
    const QuillonRun corrected = Import(Path("plant-corrected.txt"));
    EXPECT_EQ(corrected.itsExitCode, 0) << corrected.itsOutput << ErrorFile("plant-corrected");

    EmptyImportedTables(ImportTarget::Second);
    WriteWholeFile(Path("plant-clean.txt"),
                   Replaced(ReadWholeFile(ExampleFile("plant-errors.txt")), kPlantCorrections));
    const QuillonRun clean = Import(Path("plant-clean.txt"), ImportTarget::Second);
    EXPECT_EQ(clean.itsExitCode, 0) << clean.itsOutput << ErrorFile("plant-clean");

    const std::string rows = ImportedRows(ImportTarget::First);
    EXPECT_EQ(rows, ImportedRows(ImportTarget::Second));
    EXPECT_THAT(rows, HasSubstr("|HAMMER|")) << rows;
}

} // namespace
