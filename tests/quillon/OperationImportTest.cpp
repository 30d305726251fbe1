// Operations with their team links and default setups through an import
// file: refusals by the operation's rules, a change that adds a default
// setup, deletions that take the lists along, and an error file that,
// corrected, completes the import.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using OperationImportTest = QuillonImportTest;

const std::vector<CorrectableRefusal> kOperationRefusals{
    {"INSERT(OperationDef): BATCH", "[214009] The qualified team HANDS has no machine, but the operation BATCH needs one.",
     {"HANDS), 20", "PRESSERS), 20"}},
    {"INSERT(OperationDef): PAINT", "[219032]", {"@GETID(Setup, BLUE)", "@GETID(Setup, LARGE)"}},
    {"DELETE(Operation, Code, SPARES)",
     ";*ERROR: Error loading object: Cannot find an object <OPERATION> where CODE = SPARES",
     {"Code, SPARES)", "Code, SPARE)"}},
};

constexpr char kOperations[] =
    "SELECT CODE, OPRTYPE, STDRATEQTY, STDRATEDURATION, FIXEDDURATION, CAPACITYUSED FROM M_OPERATION ORDER BY CODE;";
constexpr char kTeamLinks[] =
    "SELECT o.CODE, t.CODE, l.PRODRATEQTY, l.PRODRATEDURATION, l.FIXEDDURATION, l.SETUPDURATION, l.CAPACITYUSED"
    " FROM M_QUALTEAMLIST l JOIN M_OPERATION o ON o.OPERATIONID = l.OPERATIONID"
    " JOIN M_QUALIFIEDTEAM t ON t.QUALIFIEDTEAMID = l.QUALIFIEDTEAMID ORDER BY 1, 2;";
constexpr char kDefaultSetups[] =
    "SELECT o.CODE, s.CODE FROM M_DEFAULTSETUPS d JOIN M_OPERATION o ON o.OPERATIONID = d.OPERATIONID"
    " JOIN M_SETUP s ON s.SETUPID = d.SETUPID ORDER BY 1, 2;";

TEST_F(OperationImportTest, OperationsImportWithTheirTeamsAndSetupsAndTheCorrectedErrorFileCompletes)
{
    const std::string errors = ImportRefused(ImportFileOfTests("operations.txt"), kOperationRefusals);
    EXPECT_THAT(RecordWith(errors, "BATCH"),
                ::testing::HasSubstr("\n\tM_INSERT(QUALTEAMLIST, TEAMLINKDEF): @GETID(QualifiedTeam, HANDS), 20"));

    // The refused operations leave nothing; TRIM is deleted, SPARE not yet.
    EXPECT_EQ(Query(kOperations), "BAKE|1|0|0|7200|1\nSPARE|0|1|10|0|1\nSTAMP|0|10|60|0|1\n");
    EXPECT_EQ(Query(kTeamLinks), "BAKE|HANDS|0|0|5400|0|1\nSTAMP|HANDS|4|60|0|0|1\nSTAMP|PRESSERS|12|60|0|300|1\n");
    EXPECT_EQ(Query(kDefaultSetups), "BAKE|BLUE\nSTAMP|LARGE\nSTAMP|RED\n");

    ImportCorrected(errors, kOperationRefusals, "operations-corrected");

    // The batching operation takes its capacity from its team in the import.
    EXPECT_EQ(Query(kOperations), "BAKE|1|0|0|7200|1\nBATCH|2|0|0|0|4\nPAINT|0|6|60|0|1\nSTAMP|0|10|60|0|1\n");
    EXPECT_EQ(Query(kTeamLinks), "BAKE|HANDS|0|0|5400|0|1\nBATCH|PRESSERS|20|600|0|0|4\nSTAMP|HANDS|4|60|0|0|1\n"
                                 "STAMP|PRESSERS|12|60|0|300|1\n");
    EXPECT_EQ(Query(kDefaultSetups), "BAKE|BLUE\nPAINT|LARGE\nPAINT|RED\nSTAMP|LARGE\nSTAMP|RED\n");
}

} // namespace
