// Qualified teams through an import file: members nested in their team,
// setup responses nested in their member, a change, a deletion, refusals of
// the team's and the members' rules, and an error file that, corrected,
// completes the import.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using TeamImportTest = QuillonImportTest;

// The test passes this one list to ImportRefused and later to ImportCorrected, so a record's
// expected message and the replacement that mends it stay together. The replaced text has to be
// specific: BIG-CREW's pair includes the description, so 3 becomes 2 in that record and not in
// another with the same numbers.
const std::vector<CorrectableRefusal> kTeamRefusals{
    {"INSERT(TeamDef): BIG-CREW",
     ";*ERROR: ZENT [214002] The employees required may not be negative nor more than the members can supply."
     "  Qualified team: BIG-CREW",
     {"Big crew, 3, 0", "Big crew, 2, 0"}},
    {"INSERT(TeamDef): O'CREW",
     ";*ERROR: ZENT [100021] A code may not hold a double quote, an apostrophe or a comma.  Qualified team: O'CREW",
     {"O'CREW", "OCREW"}},
    // Refused by the member's own rule when the team writes it.
    {"INSERT(TeamDef): PRESS-2-CREW",
     ";*ERROR: ZENT [218006] A member that names a resource may require at most 1.  Resource model list member:"
     " PRESS-2",
     {"@GETID(Resource, PRESS-2), , 2, 0", "@GETID(Resource, PRESS-2), , 1, 0"}},
    {"INSERT(TeamDef): ANNA-CREW",
     ";*ERROR: ZENT [218005] An employee member cannot hold the setup state.  Resource model list member: ANNA",
     {"SIZE)): 1, 1", "SIZE)): 0, 1"}},
};

// Sorting by code gives the rows a fixed order, which lets the whole result be compared as one
// string.
constexpr char kQualifiedTeams[] =
    "SELECT CODE, DESCRIPTION, NUMBEREMPREQ, NUMBERTOOLSREQ FROM M_QUALIFIEDTEAM ORDER BY CODE;";
// Each member by what it names.
constexpr char kMembers[] =
    "SELECT t.CODE, COALESCE(r.CODE, m.CODE), l.REQUIREDQTY, l.WORKTYPE FROM M_RSCMODELLIST l"
    " JOIN M_QUALIFIEDTEAM t ON t.QUALIFIEDTEAMID = l.QUALIFIEDTEAMID LEFT JOIN M_RESOURCE r ON r.RESOURCEID ="
    " l.RESOURCEID LEFT JOIN M_RSCMODEL m ON m.RSCMODELID = l.RSCMODELID ORDER BY 1, 2;";
// A member names either a resource or a resource model, so both are left joined and COALESCE takes
// the one that is there; inner joins would drop every row. The inner join to the team leaves out
// members that belong to no team.
constexpr char kResponses[] =
    "SELECT t.CODE, COALESCE(r.CODE, m.CODE), c.CODE, s.STATE, s.USED FROM M_RSCMODELSETUPRSP s"
    " JOIN M_RSCMODELLIST l ON l.RSCMODELLISTID = s.RSCMODELLISTID JOIN M_QUALIFIEDTEAM t ON t.QUALIFIEDTEAMID ="
    " l.QUALIFIEDTEAMID JOIN M_SETUPCLASS c ON c.SETUPCLASSID = s.SETUPCLASSID LEFT JOIN M_RESOURCE r ON"
    " r.RESOURCEID = l.RESOURCEID LEFT JOIN M_RSCMODEL m ON m.RSCMODELID = l.RSCMODELID ORDER BY 1, 2, 3;";

// What the first import leaves behind: no refused team shows up here. The same two rows must
// reappear unchanged among the six after the corrected import.
const std::string kTeamRows = "PRESS-1-SOLO|Press 1 with its die|0|0\nPRESS-CREW|Press crew|1|0\n";
// The last two numbers are REQUIREDQTY and WORKTYPE, so DIE-1 requires 0 and has work type 1.
const std::string kMemberRows = "PRESS-1-SOLO|DIE-1|0|1\nPRESS-1-SOLO|PRESS-1|0|0\n"
                                "PRESS-CREW|OPERATORS|0|0\nPRESS-CREW|PRESSES|1|0\n";
// The model's response away from its default marks the team: the responses
// of its members read are all stored.
const std::string kResponseRows = "PRESS-CREW|PRESSES|COLOUR|0|1\nPRESS-CREW|PRESSES|SIZE|1|1\n";

TEST_F(TeamImportTest, TeamsImportWithTheirMembersAndResponsesAndTheCorrectedErrorFileCompletes)
{
    // The returned text of the error file serves twice: its layout is checked here, and the
    // corrections are applied to it below.
    const std::string errors = ImportRefused(ImportFileOfTests("teams.txt"), kTeamRefusals);
    // The nesting has to survive in the error file, with one tab before the member and two before
    // its response, because that file is itself imported again. The response still shows the
    // refused 1, 1.
    EXPECT_THAT(RecordWith(errors, "ANNA-CREW"),
                ::testing::HasSubstr("\n\tM_INSERT(RSCMODELLIST, MEMBERDEF): @GETID(Resource, ANNA), , 0, 0\n"
                                     "\t\tM_UPDATE(SETUPRSPLIST, RESPONSEDEF, SETUPCLASSID, @GETID(SETUPCLASS, SIZE)):"
                                     " 1, 1"))
        << errors;
    // These queries run before the correction, so they would show a member or response that a
    // refused team had left behind.
    EXPECT_EQ(Query(kQualifiedTeams), kTeamRows);
    EXPECT_EQ(Query(kMembers), kMemberRows);
    EXPECT_EQ(Query(kResponses), kResponseRows);

    ImportCorrected(errors, kTeamRefusals, "teams-corrected");
    // The corrections are visible in the rows: BIG-CREW now requires 2 instead of 3, and O'CREW is
    // stored as OCREW.
    EXPECT_EQ(Query(kQualifiedTeams), "ANNA-CREW|Anna alone|1|0\nBIG-CREW|Big crew|2|0\nOCREW|Apostrophe crew|0|0\n"
                             "PRESS-1-SOLO|Press 1 with its die|0|0\nPRESS-2-CREW|Press 2 twice|0|0\n"
                             "PRESS-CREW|Press crew|1|0\n");
    // PRESS-2 has the required quantity 1, down from the refused 2.
    EXPECT_EQ(Query(kMembers), "ANNA-CREW|ANNA|0|0\nBIG-CREW|OPERATORS|0|0\nOCREW|PRESS-2|0|0\n"
                               "PRESS-1-SOLO|DIE-1|0|1\nPRESS-1-SOLO|PRESS-1|0|0\nPRESS-2-CREW|PRESS-2|1|0\n"
                               "PRESS-CREW|OPERATORS|0|0\nPRESS-CREW|PRESSES|1|0\n");
    // ANNA's correction touches SIZE, yet a COLOUR row is expected too, as for PRESSES. ANNA-CREW
    // sorts before PRESS-CREW, so the earlier rows can simply be appended.
    EXPECT_EQ(Query(kResponses), "ANNA-CREW|ANNA|COLOUR|0|0\nANNA-CREW|ANNA|SIZE|0|1\n" + kResponseRows);
}

} // namespace
