// Operations with their tool requirements and the requirements' members
// through an import file: refusals, a change that adds a requirement,
// deletions that take the requirements and members along, and an error file
// that, corrected, completes the import.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ToolReqImportTest = QuillonImportTest;

const std::vector<CorrectableRefusal> kToolReqRefusals{
    {"INSERT(OperationDef): PUNCH",
     ";*ERROR: ZENT [218006] A member that names a resource may require at most 1.  Resource model list member: DIE-A",
     {"DIE-A), , 3", "DIE-A), , 1"}},
    {"DELETE(Operation, Code, BENDING)",
     ";*ERROR: Error loading object: Cannot find an object <OPERATION> where CODE = BENDING",
     {"Code, BENDING)", "Code, BEND)"}},
};

constexpr char kOperations[] =
    "SELECT CODE, DESCRIPTION, OPRTYPE, STDRATEQTY, STDRATEDURATION FROM M_OPERATION ORDER BY CODE;";
// Each member with its requirement's operation and number of tools.
constexpr char kToolReqs[] =
    "SELECT o.CODE, t.NUMBERTOOLSREQ, COALESCE(r.CODE, m.CODE), l.REQUIREDQTY FROM M_TOOLREQ t"
    " JOIN M_OPERATION o ON o.OPERATIONID = t.OPERATIONID JOIN M_RSCMODELLIST l ON l.TOOLREQID = t.TOOLREQID"
    " LEFT JOIN M_RESOURCE r ON r.RESOURCEID = l.RESOURCEID LEFT JOIN M_RSCMODEL m ON m.RSCMODELID = l.RSCMODELID"
    " ORDER BY 1, 2, 3;";
constexpr char kBareToolReqs[] =
    "SELECT COUNT(*) FROM M_TOOLREQ t WHERE NOT EXISTS (SELECT 1 FROM M_RSCMODELLIST l WHERE l.TOOLREQID = t.TOOLREQID);";

const std::string kStampRows = "STAMP|1|DIE-C|1\nSTAMP|2|DIE-A|1\nSTAMP|2|DIES|2\nSTAMP|3|DIE-B|1\nSTAMP|3|DIE-C|1\n";

TEST_F(ToolReqImportTest, OperationsImportWithTheirToolRequirementsAndTheCorrectedErrorFileCompletes)
{
    const std::string errors = ImportRefused(ImportFileOfTests("toolreqs.txt"), kToolReqRefusals);
    EXPECT_THAT(RecordWith(errors, "PUNCH"),
                ::testing::HasSubstr("\n\tM_INSERT(TOOLREQLIST, TOOLREQDEF): 1\n"
                                     "\t\tM_INSERT(RSCMODELLIST, TOOLMEMBERDEF): @GETID(Resource, DIE-A), , 3\n"));

    // The refused operation leaves nothing; the deleted one takes its
    // requirement and member along.
    EXPECT_EQ(Query(kOperations), "BEND|Bending|0|1|20\nSTAMP|Stamping|0|10|60\n");
    EXPECT_EQ(Query(kToolReqs), "BEND|1|DIES|1\n" + kStampRows);
    EXPECT_EQ(Query(kBareToolReqs), "0\n");

    ImportCorrected(errors, kToolReqRefusals, "toolreqs-corrected");

    EXPECT_EQ(Query(kOperations), "PUNCH|Punching|0|5|30\nSTAMP|Stamping|0|10|60\n");
    EXPECT_EQ(Query(kToolReqs), "PUNCH|1|DIE-A|1\n" + kStampRows);
    EXPECT_EQ(Query(kBareToolReqs), "0\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_RSCMODELLIST WHERE TOOLREQID IS NULL AND QUALIFIEDTEAMID IS NULL;"),
              "0\n");
}

} // namespace
