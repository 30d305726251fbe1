// Processes with their routings through an import file: blocks with their
// operations, setups, BOM lines and alternates nested under them, links and
// an indivisible group named through variables, a change of a stored
// routing, deletions, refusals by the process's rules, and an error file
// that, corrected, completes the import.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ProcessImportTest = QuillonImportTest;

const std::vector<CorrectableRefusal> kProcessRefusals{
    {"INSERT(ProcessDef): CAKE", "[207003]", {"@GETID(Item, SUGAR), 1, 0", "@GETID(Item, CAKE), 1, 0"}},
    {"INSERT(ProcessDef): TART", "[207039]",
     {"BAKE-TART, 1, 0\n",
      "BAKE-TART, 1, 0\n\t\tM_INSERT(OBOPERATIONLIST, BLOCKOPRDEF): @GETID(Operation, OVEN), 1\n"}},
    {"DELETE(Process, Code, SPARES)",
     ";*ERROR: Error loading object: Cannot find an object <PROCESS> where CODE = SPARES",
     {"Code, SPARES)", "Code, SPARE)"}},
};

// Quantities in thousandths, as whole numbers: every database prints them alike.
constexpr char kProcesses[] =
    "SELECT p.CODE, i.CODE, p.VALIDATED, p.OPRCOUNT, CASE WHEN i.PROCESSID = p.PROCESSID THEN 'default' ELSE '-' END"
    " FROM M_PROCESS p JOIN M_ITEM i ON i.ITEMID = p.ITEMID ORDER BY p.CODE;";
constexpr char kBlocks[] =
    "SELECT p.CODE, b.CODE, CAST(ROUND(b.MULTIPLIER * 1000) AS INTEGER), CASE WHEN b.INDVISOPRBLKID IS NULL THEN '-'"
    " ELSE 'grouped' END FROM M_OPERATIONBLOCK b JOIN M_PROCESS p ON p.PROCESSID = b.PROCESSID ORDER BY 1, 2;";
constexpr char kBlockRows[] =
    "SELECT b.CODE, o.CODE, r.PRIORITY FROM M_OPRBLKOPR r JOIN M_OPERATIONBLOCK b"
    " ON b.OPERATIONBLOCKID = r.OPERATIONBLOCKID JOIN M_OPERATION o ON o.OPERATIONID = r.OPERATIONID"
    " UNION ALL SELECT b.CODE, s.CODE, -1 FROM M_OPRBLKSETUP r JOIN M_OPERATIONBLOCK b"
    " ON b.OPERATIONBLOCKID = r.OPERATIONBLOCKID JOIN M_SETUP s ON s.SETUPID = r.SETUPID ORDER BY 1, 2;";
constexpr char kBOMLines[] =
    "SELECT b.CODE, i.CODE, CAST(ROUND(l.QTY * 1000) AS INTEGER), u.CODE, CAST(ROUND(l.MULQTYUOM * 1000) AS INTEGER),"
    " l.BOMITEMTYPE FROM M_BOMITEM l JOIN M_OPERATIONBLOCK b ON b.OPERATIONBLOCKID = l.OPERATIONBLOCKID JOIN M_ITEM i"
    " ON i.ITEMID = l.ITEMID JOIN M_UOM u ON u.UOMID = l.UOMID ORDER BY 1, 2;";
constexpr char kAlternates[] =
    "SELECT li.CODE, ai.CODE, CAST(ROUND(a.QTY * 1000) AS INTEGER), CAST(ROUND(a.MULQTYUOM * 1000) AS INTEGER),"
    " a.PRIORITY FROM M_BOMALTITEM a JOIN M_BOMITEM l ON l.BOMITEMID = a.BOMITEMID JOIN M_ITEM li"
    " ON li.ITEMID = l.ITEMID JOIN M_ITEM ai ON ai.ITEMID = a.ITEMID ORDER BY 1, 2;";
constexpr char kLinks[] =
    "SELECT p.CODE, b.CODE, s.CODE FROM M_OPRBLKSUCCPRED l JOIN M_PROCESS p ON p.PROCESSID = l.PROCESSID"
    " JOIN M_OPERATIONBLOCK b ON b.OPERATIONBLOCKID = l.OPRBLKPREDID JOIN M_OPERATIONBLOCK s"
    " ON s.OPERATIONBLOCKID = l.OPRBLKSUCCID ORDER BY 1, 2;";
constexpr char kGroups[] =
    "SELECT p.CODE, COUNT(*) FROM M_INDVISOPRBLK g JOIN M_PROCESS p ON p.PROCESSID = g.PROCESSID"
    " JOIN M_OPERATIONBLOCK b ON b.INDVISOPRBLKID = g.INDVISOPRBLKID GROUP BY p.CODE;";

TEST_F(ProcessImportTest, ProcessesImportWithTheirRoutingsAndTheCorrectedErrorFileCompletes)
{
    const std::string errors = ImportRefused(ImportFileOfTests("processes.txt"), kProcessRefusals);
    EXPECT_THAT(RecordWith(errors, "TART"),
                ::testing::HasSubstr("\n\tM_INSERT(OPERATIONBLOCKLIST, BLOCKDEF): BAKE-TART, 1, 0\n"
                                     "\t\tM_INSERT(BOMITEMLIST, LINEDEF): @GETID(Item, SUGAR), @GETID(UOM, G), 50, 100,"
                                     " 0, 0\n"));

    // The refused processes leave nothing; OLD is deleted, SPARE not yet. Each
    // process that its item had none for becomes the item's default; the
    // rolls' block was changed (multiplier 2, salt added); a process without
    // a line that makes its item gets one on its last block.
    EXPECT_EQ(Query(kProcesses), "LOAF|BREAD|1|4|default\nROLLS|ROLLS|1|1|default\nSPARE|ROLLS|1|1|-\n");
    EXPECT_EQ(Query(kBlocks), "LOAF|BAKE|1000|-\nLOAF|KNEAD|1000|grouped\nLOAF|PROOF|1000|grouped\nLOAF|WEIGH|1000|-\n"
                              "ROLLS|SHAPE|2000|-\nSPARE|SPARE-BLOCK|1000|-\n");
    EXPECT_EQ(Query(kBlockRows), "BAKE|HOT|-1\nBAKE|OVEN|1\nKNEAD|MIX|1\nPROOF|REST|1\nSHAPE|OVEN|1\nSHAPE|WARM|-1\n"
                                 "SPARE-BLOCK|MIX|1\nWEIGH|MIX|1\n");
    // Lines written in grams are kept in kilograms, the flour's main unit.
    EXPECT_EQ(Query(kBOMLines), "BAKE|BREAD|1000|PC|1000|1\nKNEAD|YEAST|5|G|1000000|0\nPROOF|SUGAR|20|G|1000000|0\n"
                             "SHAPE|FLOUR|80|KG|1000|0\nSHAPE|ROLLS|1000|PC|1000|1\nSHAPE|SALT|2|G|1000000|0\n"
                             "SPARE-BLOCK|ROLLS|1000|PC|1000|1\nWEIGH|FLOUR|500|G|1000000|0\n"
                             "WEIGH|SALT|10|G|1000000|0\n");
    EXPECT_EQ(Query(kAlternates), "FLOUR|RYE|550|1000000|1\n");
    EXPECT_EQ(Query(kLinks), "LOAF|KNEAD|PROOF\nLOAF|PROOF|BAKE\nLOAF|WEIGH|KNEAD\n");
    EXPECT_EQ(Query(kGroups), "LOAF|2\n");

    ImportCorrected(errors, kProcessRefusals, "processes-corrected");

    EXPECT_EQ(Query(kProcesses),
              "CAKE|CAKE|1|1|default\nLOAF|BREAD|1|4|default\nROLLS|ROLLS|1|1|default\nTART|CAKE|1|1|-\n");
    EXPECT_EQ(Query(kBlocks), "CAKE|BAKE-CAKE|1000|-\nLOAF|BAKE|1000|-\nLOAF|KNEAD|1000|grouped\n"
                              "LOAF|PROOF|1000|grouped\nLOAF|WEIGH|1000|-\nROLLS|SHAPE|2000|-\n"
                              "TART|BAKE-TART|1000|-\n");
    EXPECT_THAT(Query(kBlockRows), ::testing::HasSubstr("BAKE-CAKE|OVEN|1\nBAKE-TART|OVEN|1\n"));
    EXPECT_THAT(Query(kBOMLines),
                ::testing::HasSubstr("BAKE-CAKE|CAKE|1000|PC|1000|1\nBAKE-CAKE|SUGAR|200|G|1000000|0\n"
                                     "BAKE-TART|CAKE|1000|PC|1000|1\nBAKE-TART|SUGAR|50|G|1000000|0\n"));
}

// A line and its alternate, each with its unit, quantity and factor in thousandths.
constexpr char kLinesAndAlternates[] =
    "SELECT 'line', i.CODE, u.CODE, CAST(ROUND(l.QTY * 1000) AS INTEGER), CAST(ROUND(l.MULQTYUOM * 1000) AS INTEGER)"
    " FROM M_BOMITEM l JOIN M_ITEM i ON i.ITEMID = l.ITEMID JOIN M_UOM u ON u.UOMID = l.UOMID WHERE l.BOMITEMTYPE = 0"
    " UNION ALL SELECT 'alternate', i.CODE, u.CODE, CAST(ROUND(a.QTY * 1000) AS INTEGER),"
    " CAST(ROUND(a.MULQTYUOM * 1000) AS INTEGER) FROM M_BOMALTITEM a JOIN M_ITEM i ON i.ITEMID = a.ITEMID"
    " JOIN M_UOM u ON u.UOMID = a.UOMID ORDER BY 1, 2;";

// An alternate, and then its line, changed in place to grams under an
// update of their process: each is kept in kilograms, 0.5 of the fine flour
// and 1.5 of the coarse, not 500 and 1500.
TEST_F(ProcessImportTest, AnAlternateChangedToAnotherUnitUnderItsProcessIsConverted)
{
    const QuillonRun run = Import(ImportFileOfTests("alternatechange.txt"));
    EXPECT_EQ(run.itsExitCode, 0) << run.itsOutput << ErrorFile("alternatechange");
    EXPECT_EQ(Query(kLinesAndAlternates), "alternate|FINE|G|500|1000000\nline|COARSE|G|1500|1000000\n");
}

const std::vector<CorrectableRefusal> kChangeRefusals{
    {"UPDATE(ProcessDatedChangeDef, Code, FRAME-B)", "[207001]", {"1, FRAME-B2, FRAME-B2, 1", "1, FRAME-B2, FRAME-B, 1"}},
    {"UPDATE(ProcessDatedChangeDef, Code, FRAME-C)", "[207085] The manufacturing orders C-1 keep",
     {"0, FRAME-C, , 1", "1, FRAME-C, FRAME-C-OLD, 1"}},
};

// Each process of the frame with its blocks and their lines.
constexpr char kFrameRoutings[] =
    "SELECT p.CODE, b.CODE, CAST(ROUND(b.MULTIPLIER * 1000) AS INTEGER), COALESCE(i.CODE, '-'),"
    " COALESCE(CAST(ROUND(l.QTY * 1000) AS INTEGER), 0) FROM M_PROCESS p JOIN M_OPERATIONBLOCK b"
    " ON b.PROCESSID = p.PROCESSID LEFT JOIN M_BOMITEM l ON l.OPERATIONBLOCKID = b.OPERATIONBLOCKID"
    " LEFT JOIN M_ITEM i ON i.ITEMID = l.ITEMID ORDER BY 1, 2, 4;";
// Each MO's steps: number, block and the block's process, and the step's ID
// (last, told apart by the test).
constexpr char kFrameSteps[] =
    "SELECT m.CODE, p.CODE, s.STEPNUMBER, b.CODE, bp.CODE, s.MOSTEPID FROM M_MOSTEP s JOIN M_MO m"
    " ON m.MOID = s.MOID JOIN M_PROCESS p ON p.PROCESSID = m.PROCESSID JOIN M_OPERATIONBLOCK b"
    " ON b.OPERATIONBLOCKID = s.OPERATIONBLOCKID JOIN M_PROCESS bp ON bp.PROCESSID = b.PROCESSID ORDER BY 1, 3;";

// The IDs of the rows of kFrameSteps, each between bars.
std::string StepIDs(const std::string& prmRows)
{
    std::string theIDs = "|";
    for (const std::string& theRow : Lines(prmRows))
        theIDs += theRow.substr(theRow.rfind('|') + 1) + "|";
    return theIDs;
}

// The rows of kFrameSteps, each ID "kept" when it is one of the IDs, else
// "new"; without it when no IDs are given.
std::string StepsAgainst(const std::string& prmRows, const std::string& prmIDs)
{
    std::string theSteps;
    for (const std::string& theRow : Lines(prmRows)) {
        const std::size_t theBar = theRow.rfind('|');
        const std::string theID = "|" + theRow.substr(theBar + 1) + "|";
        theSteps += theRow.substr(0, theBar)
                    + (prmIDs.empty() ? "" : prmIDs.find(theID) != std::string::npos ? "|kept" : "|new") + "\n";
    }
    return theSteps;
}

// The text without the marks "|kept" and "|new" that end its lines.
std::string Unmarked(const std::string& prmText)
{
    std::string theText;
    for (const std::string& theLine : Lines(prmText))
        theText += theLine.substr(0, theLine.rfind('|')) + "\n";
    return theText;
}

// A routing of the frame as the change leaves it: CUT doubled, WELD gone,
// GRIND with its wax, more paint.
std::string ChangedFrame(const std::string& prmProcess, const std::string& prmSuffix)
{
    return prmProcess + "|CUT-" + prmSuffix + "|2000|TUBE|2000\n" + prmProcess + "|GRIND-" + prmSuffix
           + "|1000|WAX|100\n" + prmProcess + "|PAINT-" + prmSuffix + "|1000|FRAME|1000\n" + prmProcess + "|PAINT-"
           + prmSuffix + "|1000|PAINT|800\n";
}

std::string FrameAsMade(const std::string& prmProcess, const std::string& prmSuffix)
{
    return prmProcess + "|CUT-" + prmSuffix + "|1000|TUBE|2000\n" + prmProcess + "|PAINT-" + prmSuffix
           + "|1000|FRAME|1000\n" + prmProcess + "|PAINT-" + prmSuffix + "|1000|PAINT|500\n" + prmProcess + "|WELD-"
           + prmSuffix + "|1000|-|0\n";
}

// An MO's steps on the blocks of the process: as made, or rebuilt by the change.
std::string MadeSteps(const std::string& prmMO, const std::string& prmProcess, const std::string& prmSuffix)
{
    const std::string theHead = prmMO + "|" + prmProcess + "|";
    return theHead + "10|CUT-" + prmSuffix + "|" + prmProcess + "|kept\n" + theHead + "20|WELD-" + prmSuffix + "|"
           + prmProcess + "|kept\n" + theHead + "30|PAINT-" + prmSuffix + "|" + prmProcess + "|kept\n";
}

std::string RebuiltSteps(const std::string& prmMO, const std::string& prmProcess, const std::string& prmSuffix,
                         const std::string& prmGrind)
{
    const std::string theHead = prmMO + "|" + prmProcess + "|";
    return theHead + "10|CUT-" + prmSuffix + "|" + prmProcess + "|kept\n" + theHead + "20|GRIND-" + prmSuffix + "|"
           + prmProcess + "|" + prmGrind + "\n" + theHead + "30|PAINT-" + prmSuffix + "|" + prmProcess + "|kept\n";
}

// Processes changed under MOs by nested statements: the MOs the change
// reaches are rebuilt, keeping the steps of blocks that stay; the others stay
// on the previous version, kept under the old code. The two refused changes,
// corrected in the error file, complete the import.
TEST_F(ProcessImportTest, ProcessesChangedUnderTheirMOsAndTheCorrectedErrorFileCompletes)
{
    const std::string errors = ImportRefused(ImportFileOfTests("processchanges.txt"), kChangeRefusals);
    EXPECT_THAT(RecordWith(errors, "FRAME-C)"),
                ::testing::HasSubstr("\n\tM_DELETE(OPERATIONBLOCKLIST, CODE, WELD-C)\n"
                                     "\tGRINDC=M_INSERT(OPERATIONBLOCKLIST, BLOCKDEF): GRIND-C, 1, 0\n"));
    EXPECT_EQ(Query(kFrameRoutings), ChangedFrame("FRAME-A", "A") + FrameAsMade("FRAME-B", "B")
                                         + FrameAsMade("FRAME-C", "C"));
    const std::string theFirstSteps = Query(kFrameSteps);
    EXPECT_EQ(StepsAgainst(theFirstSteps, ""),
              Unmarked(RebuiltSteps("A-1", "FRAME-A", "A", "new") + RebuiltSteps("A-2", "FRAME-A", "A", "new")
                       + MadeSteps("B-1", "FRAME-B", "B") + MadeSteps("B-2", "FRAME-B", "B")
                       + MadeSteps("C-1", "FRAME-C", "C") + MadeSteps("C-2", "FRAME-C", "C")));

    ImportCorrected(errors, kChangeRefusals, "processchanges-corrected");

    // B-1 and C-1, due before the date, stay on the previous versions: FRAME-B
    // keeps its code and the changed process takes FRAME-B2; FRAME-C-OLD is
    // the previous version of FRAME-C.
    EXPECT_EQ(Query(kFrameRoutings), ChangedFrame("FRAME-A", "A") + FrameAsMade("FRAME-B", "B")
                                         + ChangedFrame("FRAME-B2", "B") + ChangedFrame("FRAME-C", "C")
                                         + FrameAsMade("FRAME-C-OLD", "C"));
    EXPECT_EQ(StepsAgainst(Query(kFrameSteps), StepIDs(theFirstSteps)),
              RebuiltSteps("A-1", "FRAME-A", "A", "kept") + RebuiltSteps("A-2", "FRAME-A", "A", "kept")
                  + MadeSteps("B-1", "FRAME-B", "B") + RebuiltSteps("B-2", "FRAME-B2", "B", "new")
                  + MadeSteps("C-1", "FRAME-C-OLD", "C") + RebuiltSteps("C-2", "FRAME-C", "C", "new"));
}

// The example plant's processes: the bracket pressed from sheet written in
// grams and kept in kilograms, then painted, and deburred in between once
// its orders are made; the shelf in one block, given its production line by
// the process.
TEST_F(ProcessImportTest, ExamplePlantImportsItsProcesses)
{
    const QuillonRun run = Import(ExampleFile("plant.txt"));
    EXPECT_EQ(run.itsExitCode, 0) << run.itsOutput << ErrorFile("plant");
    EXPECT_EQ(Query(kProcesses), "MAKE-BRACKET|BRACKET|1|3|default\nMAKE-SHELF|SHELF|1|1|default\n");
    EXPECT_EQ(Query(kBlocks), "MAKE-BRACKET|DEBURR|1000|-\nMAKE-BRACKET|PAINT|1000|-\nMAKE-BRACKET|PRESS|1000|-\n"
                              "MAKE-SHELF|ASSEMBLE|1000|-\n");
    EXPECT_EQ(Query(kBlockRows), "ASSEMBLE|ASSEMBLE-SHELF|1\nDEBURR|DEBURR-BRACKET|1\nPAINT|PAINT-BRACKET|1\n"
                                 "PAINT|WHITE|-1\nPRESS|PRESS-BRACKET|1\nPRESS|SHEET-2MM|-1\n");
    EXPECT_EQ(Query(kBOMLines), "ASSEMBLE|BOLT-M8|4000|PC|1000|0\nASSEMBLE|BRACKET|2000|PC|1000|0\n"
                             "ASSEMBLE|NUT-M8|4000|PC|1000|0\nASSEMBLE|SHELF|1000|PC|1000|1\n"
                             "PAINT|BRACKET|1000|PC|1000|1\nPRESS|STEEL-SHEET|650|G|1000000|0\n");
    // Its orders made, the bracket is deburred between pressing and painting.
    EXPECT_EQ(Query(kLinks), "MAKE-BRACKET|DEBURR|PAINT\nMAKE-BRACKET|PRESS|DEBURR\n");
}

} // namespace
