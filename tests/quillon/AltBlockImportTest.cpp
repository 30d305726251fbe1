// Alternative block groups of processes through an import file: each group
// with its routes nested under it and each route with its block named
// through the block's variable or read by its code; a group given to a
// stored process refused for its code, a group taken out of a stored
// process again; and an error file that, corrected, completes the import,
// also where the nested lists of a refused statement name each other.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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

// A refused process whose group's routes name blocks through the variables
// of lines above them: the error file keeps the lines in the file's order,
// so that each variable is bound before a line names it.
constexpr char kRefusedProcess[] = R"([Config]
VariablePrefixChar=@

[Format]
UnitClassDef=UOMClass:Code
UnitSystemDef=UOMSystem:UOMClassID,Code,Multiplier
UnitDef=UOM:UOMSystemID,Code,Multiplier
ItemDef=Item:Code,Description,UOMID,ItemType
OperationDef=Operation:Code,Description,OprType,StdRateQty,StdRateDuration,FixedDuration
ProcessDef=Process:Code,Description,ItemID,MinimumQty,MaximumQty
BlockDef=OperationBlock:Code,Multiplier,MultiplierType
BlockOprDef=OprBlkOpr:OperationID,Priority
LinkDef=OprBlkSuccPred:OprBlkPredID,OprBlkSuccID
AltGroupDef=AltBlockGroup:Code,IsPermanent
AltRouteDef=AltBlockRoute:
RouteBlockDef=OperationBlock:

[Data]
COUNT=INSERT(UnitClassDef): COUNT
PIECES=INSERT(UnitSystemDef): @COUNT, PIECES, 1
INSERT(UnitDef): @PIECES, PC, 1
INSERT(ItemDef): BAGUETTE, Baguette, @GETID(UOM, PC), 0
INSERT(OperationDef): OVEN, Baking, 1, 0, 0 seconds, 40 minutes
INSERT(ProcessDef): BAGU'ETTE, Baguette, @GETID(Item, BAGUETTE), 1, 0
WEIGH=M_INSERT(OperationBlockList, BlockDef): WEIGH, 1, 0
M_INSERT(OBOperationList, BlockOprDef): @GETID(Operation, OVEN), 1
GAS=M_INSERT(OperationBlockList, BlockDef): GAS, 1, 0
M_INSERT(OBOperationList, BlockOprDef): @GETID(Operation, OVEN), 1
WOOD=M_INSERT(OperationBlockList, BlockDef): WOOD, 1, 0
M_INSERT(OBOperationList, BlockOprDef): @GETID(Operation, OVEN), 1
M_INSERT(OBPredSuccList, LinkDef): @GETFIELD(WEIGH, OperationBlockID), @GETFIELD(GAS, OperationBlockID)
M_INSERT(OBPredSuccList, LinkDef): @GETFIELD(WEIGH, OperationBlockID), @GETFIELD(WOOD, OperationBlockID)
M_INSERT(AltBlockGroupList, AltGroupDef): OVENS, 1
M_INSERT(AltBlockRouteList, AltRouteDef):
M_INSERTEX(AltOperationBlockList, RouteBlockDef, OperationBlockID, @GETFIELD(GAS, OperationBlockID)):
M_INSERT(AltBlockRouteList, AltRouteDef):
M_INSERTEX(AltOperationBlockList, RouteBlockDef, OperationBlockID, @GETFIELD(WOOD, OperationBlockID)):
)";

const std::vector<CorrectableRefusal> kProcessRefusals{
    {"INSERT(ProcessDef): BAGU'ETTE", "[100021]", {"BAGU'ETTE, Baguette", "BAGUETTE, Baguette"}},
};

TEST_F(AltBlockImportTest, ARefusedStatementsNestedLinesKeepTheirOrderInTheErrorFile)
{
    WriteWholeFile(Path("baguette.txt"), kRefusedProcess);
    const std::string errors = ImportRefused(Path("baguette.txt"), kProcessRefusals);
    const std::vector<std::string> theLines = LiveLines(errors);
    const auto theAt = [&](const std::string& prmText) {
        return std::find_if(theLines.begin(), theLines.end(),
                            [&](const std::string& prmLine) { return prmLine.find(prmText) != std::string::npos; })
               - theLines.begin();
    };
    EXPECT_LT(theAt("GAS=M_INSERT"), theAt("M_INSERT(ALTBLOCKGROUPLIST")) << errors;

    ImportCorrected(errors, kProcessRefusals, "baguette-corrected");
    EXPECT_EQ(Query(kGroups), "BAGUETTE|OVENS|1|1|1|GAS\nBAGUETTE|OVENS|1|2|0|WOOD\n");
}

} // namespace
