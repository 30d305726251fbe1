// Manufacturing orders through an import file: each posted with the steps,
// step link and planned material its process gives it, a change of quantity
// and planned end carried to its steps and material, an MO deleted with
// them, an MO of no quantity refused, and an error file that, corrected,
// completes the import.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using MOImportTest = QuillonImportTest;

std::string MessageInBrackets(int prmNumber)
{
    return "[" + std::to_string(prmNumber) + "]";
}

const std::string kNoQuantity = MessageInBrackets(100035);
const std::vector<CorrectableRefusal> kMORefusals{
    {"INSERT(MODef): HOOKS-4", kNoQuantity.c_str(), {"HOOK), 0, 2026-05-12", "HOOK), 40, 2026-05-12"}},
};

// Quantities in thousandths, as whole numbers: every database prints them alike.
constexpr char kMORows[] = "SELECT CODE, CAST(ROUND(TOPROCESSQTY * 1000) AS INTEGER), MOSTATUS FROM M_MO ORDER BY CODE;";
constexpr char kMOSteps[] =
    "SELECT m.CODE, b.CODE, CAST(ROUND(s.TOPROCESSQTY * 1000) AS INTEGER), s.MOSTEPSTATUS,"
    " CASE WHEN s.PLANNEDENDDATE = m.PLANNEDENDDATE THEN 'MO end' ELSE '-' END FROM M_MOSTEP s JOIN M_MO m"
    " ON m.MOID = s.MOID JOIN M_OPERATIONBLOCK b ON b.OPERATIONBLOCKID = s.OPERATIONBLOCKID ORDER BY 1, 2;";
constexpr char kMOStepLinks[] =
    "SELECT m.CODE, bp.CODE, bs.CODE FROM M_MOSTEPSUCCPRED l JOIN M_MO m ON m.MOID = l.MOID JOIN M_MOSTEP p"
    " ON p.MOSTEPID = l.MOSTEPPREDID JOIN M_OPERATIONBLOCK bp ON bp.OPERATIONBLOCKID = p.OPERATIONBLOCKID"
    " JOIN M_MOSTEP s ON s.MOSTEPID = l.MOSTEPSUCCID JOIN M_OPERATIONBLOCK bs"
    " ON bs.OPERATIONBLOCKID = s.OPERATIONBLOCKID ORDER BY 1, 2, 3;";
constexpr char kMOMaterial[] =
    "SELECT m.CODE, b.CODE, i.CODE, t.TRANSACTIONTYPE, CAST(ROUND(t.QTY * 1000) AS INTEGER) FROM M_TRANSACTION t"
    " JOIN M_MO m ON m.MOID = t.MOID JOIN M_MOSTEP s ON s.MOSTEPID = t.MOSTEPID JOIN M_OPERATIONBLOCK b"
    " ON b.OPERATIONBLOCKID = s.OPERATIONBLOCKID JOIN M_ITEM i ON i.ITEMID = t.ITEMID ORDER BY 1, 2, 3, 4, 5;";

TEST_F(MOImportTest, MOsArePostedChangedAndTheCorrectedErrorFileCompletes)
{
    const std::string errors = ImportRefused(ImportFileOfTests("mos.txt"), kMORefusals);

    EXPECT_EQ(Query(kMORows), "HOOKS-1|150000|0\nHOOKS-2|50000|0\n");
    EXPECT_EQ(Query(kMOSteps), "HOOKS-1|BEND|150000|0|MO end\nHOOKS-1|CUT|150000|0|MO end\n"
                             "HOOKS-2|BEND|50000|0|MO end\nHOOKS-2|CUT|50000|0|MO end\n");
    EXPECT_EQ(Query(kMOStepLinks), "HOOKS-1|CUT|BEND\nHOOKS-2|CUT|BEND\n");
    // 0.2 kg of wire a hook consumed by the cut, the hooks produced by the bend.
    EXPECT_EQ(Query(kMOMaterial), "HOOKS-1|BEND|HOOK|7|150000\nHOOKS-1|CUT|WIRE|5|30000\n"
                                "HOOKS-2|BEND|HOOK|7|50000\nHOOKS-2|CUT|WIRE|5|10000\n");

    ImportCorrected(errors, kMORefusals, "mos-corrected");

    EXPECT_EQ(Query(kMORows), "HOOKS-1|150000|0\nHOOKS-2|50000|0\nHOOKS-4|40000|0\n");
    EXPECT_THAT(Query(kMOMaterial), ::testing::HasSubstr("HOOKS-4|BEND|HOOK|7|40000\nHOOKS-4|CUT|WIRE|5|8000\n"));
    EXPECT_THAT(Query(kMOSteps), ::testing::HasSubstr("HOOKS-4|BEND|40000|0|MO end\nHOOKS-4|CUT|40000|0|MO end\n"));
}

// The example plant's MOs: brackets pressed and painted, shelves assembled,
// each step with its planned material; the second bracket order grown; the
// work reported on the first bracket order and on the shelves.
TEST_F(MOImportTest, ExamplePlantImportsItsMOs)
{
    const QuillonRun run = Import(ExampleFile("plant.txt"));
    EXPECT_EQ(run.itsExitCode, 0) << run.itsOutput << ErrorFile("plant");
    // The brackets pressed (58 and 2 rejected) and painted (45) and the
    // shelves assembled (10) leave their orders and steps the rest to make.
    EXPECT_EQ(Query(kMORows), "MO-BRACKET-1|15000|4\nMO-BRACKET-2|120000|0\nMO-SHELF-1|20000|4\n");
    // The deburring, added to the bracket's routing after both bracket
    // orders were made, has a step of each, not started.
    EXPECT_EQ(Query(kMOSteps), "MO-BRACKET-1|DEBURR|60000|0|MO end\nMO-BRACKET-1|PAINT|15000|5|MO end\n"
                             "MO-BRACKET-1|PRESS|2000|3|MO end\nMO-BRACKET-2|DEBURR|120000|0|MO end\n"
                             "MO-BRACKET-2|PAINT|120000|0|MO end\nMO-BRACKET-2|PRESS|120000|0|MO end\n"
                             "MO-SHELF-1|ASSEMBLE|20000|3|MO end\n");
    EXPECT_EQ(Query(kMOStepLinks), "MO-BRACKET-1|DEBURR|PAINT\nMO-BRACKET-1|PRESS|DEBURR\n"
                                   "MO-BRACKET-2|DEBURR|PAINT\nMO-BRACKET-2|PRESS|DEBURR\n");
    // 650 g of sheet a bracket, in kilograms; two brackets, four bolts and
    // four nuts a shelf. The reported work realised its part (types 6 and
    // 8, the paint's in two rows for its change), the plan keeps the rest
    // (types 5 and 7).
    EXPECT_EQ(Query(kMOMaterial), "MO-BRACKET-1|PAINT|BRACKET|7|15000\nMO-BRACKET-1|PAINT|BRACKET|8|5000\n"
                                "MO-BRACKET-1|PAINT|BRACKET|8|40000\nMO-BRACKET-1|PRESS|STEEL-SHEET|5|1300\n"
                                "MO-BRACKET-1|PRESS|STEEL-SHEET|6|39000\n"
                                "MO-BRACKET-2|PAINT|BRACKET|7|120000\nMO-BRACKET-2|PRESS|STEEL-SHEET|5|78000\n"
                                "MO-SHELF-1|ASSEMBLE|BOLT-M8|5|80000\nMO-SHELF-1|ASSEMBLE|BOLT-M8|6|40000\n"
                                "MO-SHELF-1|ASSEMBLE|BRACKET|5|40000\nMO-SHELF-1|ASSEMBLE|BRACKET|6|20000\n"
                                "MO-SHELF-1|ASSEMBLE|NUT-M8|5|80000\nMO-SHELF-1|ASSEMBLE|NUT-M8|6|40000\n"
                                "MO-SHELF-1|ASSEMBLE|SHELF|7|20000\nMO-SHELF-1|ASSEMBLE|SHELF|8|10000\n");
}

} // namespace
