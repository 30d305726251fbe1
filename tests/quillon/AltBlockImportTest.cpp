// Alternative block groups of processes through an import file: each group
// with its routes nested under it and each route with its block named
// through the block's variable or read by its code; a group given to a
// stored process refused for its code, a group taken out of a stored
// process again; and an error file that, corrected, completes the import.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AltBlockImportTest = QuillonImportTest;

const std::vector<CorrectableRefusal> kAltRouteRefusals{
    {"UPDATE(ProcessCodeDef, Code, ROLLS)", "[100021]", {"ROLL'OVENS, 0", "ROLL-OVENS, 0"}},
};

constexpr char kGroups[] =
    "SELECT p.CODE, g.CODE, g.ISPERMANENT, r.ALTROUTENUMBER, r.DEFAULTROUTE, b.CODE FROM M_ALTBLOCKGROUP g"
    " JOIN M_PROCESS p ON p.PROCESSID = g.PROCESSID JOIN M_ALTBLOCKROUTE r ON r.ALTBLOCKGROUPID = g.ALTBLOCKGROUPID"
    " LEFT JOIN M_OPERATIONBLOCK b ON b.ALTBLOCKROUTEID = r.ALTBLOCKROUTEID ORDER BY 1, 4;";
constexpr char kProcesses[] = "SELECT CODE, VALIDATED, OPRCOUNT FROM M_PROCESS ORDER BY CODE;";
constexpr char kRoutes[] = "SELECT COUNT(*) FROM M_ALTBLOCKROUTE;";
constexpr char kOnRoutes[] = "SELECT COUNT(*) FROM M_OPERATIONBLOCK WHERE ALTBLOCKROUTEID IS NOT NULL;";

TEST_F(AltBlockImportTest, GroupsImportWithTheirRoutesAndTheCorrectedErrorFileCompletes)
{
    const std::string errors = ImportRefused(ImportFileOfTests("altroutes.txt"), kAltRouteRefusals);
    // The refused statement keeps its nested lines, a level deeper each.
    EXPECT_THAT(RecordWith(errors, "UPDATE(ProcessCodeDef, Code, ROLLS)"),
                ::testing::HasSubstr("\n\tM_INSERT(ALTBLOCKGROUPLIST, ALTGROUPDEF): ROLL'OVENS, 0\n"
                                     "\t\tM_INSERT(ALTBLOCKROUTELIST, ALTROUTEDEF)\n"))
        << errors;

    // The loaf's group holds its two routes, numbered in line order, the
    // first the default; the buns' group went with its routes, and their
    // blocks name none.
    EXPECT_EQ(Query(kProcesses), "BUNS|1|4\nLOAF|1|4\nROLLS|1|4\n");
    EXPECT_EQ(Query(kGroups), "LOAF|OVENS|1|1|1|GAS\nLOAF|OVENS|1|2|0|WOOD\n");
    EXPECT_EQ(Query(kOnRoutes), "2\n");
    EXPECT_EQ(Query(kRoutes), "2\n");

    ImportCorrected(errors, kAltRouteRefusals, "altroutes-corrected");
    EXPECT_EQ(Query(kProcesses), "BUNS|1|4\nLOAF|1|4\nROLLS|1|4\n");
    EXPECT_EQ(Query(kOnRoutes), "4\n");
    EXPECT_EQ(Query(kGroups), "LOAF|OVENS|1|1|1|GAS\nLOAF|OVENS|1|2|0|WOOD\n"
                              "ROLLS|ROLL-OVENS|0|1|1|R-GAS\nROLLS|ROLL-OVENS|0|2|0|R-WOOD\n");
}

} // namespace
