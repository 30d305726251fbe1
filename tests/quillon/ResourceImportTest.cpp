// The organisation tree, scheduling analysts, resources with their lists and
// resource models with their sequences through import files: refusals,
// changes, deletions, and an error file that, corrected, completes the
// import. One import and its corrected error file serve every check, as each
// run of the tool is slow on a server database.
#include "QuillonImportSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using ::testing::HasSubstr;

namespace {

using ResourceImportTest = QuillonImportTest;

// The refused statements of resources.txt, each by a line of its record, and
// what corrects it in the error file.
const std::vector<CorrectableRefusal> kResourceRefusals{
    {"INSERT(DepartmentDef): PAINTING",
     ";*ERROR: ZENT [215504] A new department cannot belong to an area while the organisation tree has fewer than"
     " three levels.  Department: PAINTING",
     {"Painting, @GETID(Area, NORTH)", "Painting,"}},
    {"INSERT(WorkCenterDef): PAINT-SHOP",
     ";*ERROR: ZENT [217001] The capacity of a work center may not be negative.  Work center: PAINT-SHOP",
     {"RROE), -1", "RROE), 3"}},
    {"DELETE(SchAnalyst, Code, JDOE)",
     ";*ERROR: ZENT [101003] The scheduling engine keeps these records; they cannot be deleted.  Scheduling analyst:"
     " JDOE",
     {"Code, JDOE)", "Code, TEMP)"}},
    {"INSERT(ModelDef): LOOSE",
     ";*ERROR: ZENT [221001] The resource type of the model must be given.  Resource model: LOOSE",
     {"Model of no type, -1", "Model of no type, 2"}},
    // A model refused for one member: its record holds the model with its whole sequence.
    {"INSERT(ModelDef): OPERATORS",
     ";*ERROR: ZENT [219012] The resource type of the resource and of the model differ.  Resource model: OPERATORS",
     {"@GETID(Resource, PRESS-2)", "@GETID(Resource, OPERATOR-A)"}},
    {"DELETE(RscModel, Code, SPARES)",
     ";*ERROR: Error loading object: Cannot find an object <RSCMODEL> where CODE = SPARES",
     {"Code, SPARES)", "Code, SPARE)"}},
    {"INSERT(ResourceDef): PRESS-5",
     ";*ERROR: ZENT [219058] A pair must join a machine with an employee or a tool.  Resource: PRESS-5",
     {"@GETID(Resource, PRESS-1)", "@GETID(Resource, OPERATOR-A)"}},
    // Down times that only touch do not overlap.
    {"INSERT(ResourceDef): OPERATOR-C",
     ";*ERROR: ZENT [219055] Two down times of the employee overlap.  Resource: OPERATOR-C",
     {"2027-01-11 12:00, 2027-01-11 22:00", "2027-01-11 14:00, 2027-01-11 22:00"}},
    {"INSERT(ResourceDef): O'NEILL",
     ";*ERROR: ZENT [100021] A code may not hold a double quote, an apostrophe or a comma.  Resource: O'NEILL",
     {"O'NEILL", "ONEILL"}},
    {"INSERT(ResourceDef): FORKLIFT",
     ";*ERROR: ZENT [219002] The resource type must be given.  Resource: FORKLIFT", {"Forklift, -1", "Forklift, 2"}},
};

constexpr char kDepartments[] = "SELECT CODE, COALESCE(AREAID, -1) FROM M_DEPARTMENT ORDER BY CODE;";
constexpr char kWorkCenters[] =
    "SELECT w.CODE, COALESCE(w.DEPARTMENTID, -1), a.CODE, w.CAPACITY FROM M_WORKCENTER w"
    " JOIN M_SCHANALYST a ON a.SCHANALYSTID = w.SCHANALYSTID ORDER BY w.CODE;";
// Costs and weights in hundredths, as the databases print fractions each its own way.
constexpr char kResources[] =
    "SELECT r.CODE, r.NAME, r.RSCTYPE, COALESCE(c.CODE, '-'), CAST(ROUND(r.HOURLYSTDCOST * 100) AS INTEGER),"
    " r.BATCHINGMAXCAP, r.LOCATION, COALESCE(r.WORKCENTERID, -1) FROM M_RESOURCE r"
    " LEFT JOIN M_CALENDAR c ON c.CALENDARID = r.CALENDARID ORDER BY r.CODE;";
// Each pair from its from side to its to side.
constexpr char kPairs[] =
    "SELECT 'allowed', f.CODE, t.CODE FROM M_ALLOWED p JOIN M_RESOURCE f ON f.RESOURCEID = p.ALLOWEDFROMRSCID"
    " JOIN M_RESOURCE t ON t.RESOURCEID = p.ALLOWEDTORSCID"
    " UNION ALL SELECT 'denied', f.CODE, t.CODE FROM M_DENIED p JOIN M_RESOURCE f ON f.RESOURCEID = p.DENIEDFROMRSCID"
    " JOIN M_RESOURCE t ON t.RESOURCEID = p.DENIEDTORSCID ORDER BY 1, 2, 3;";
constexpr char kDownTimes[] =
    "SELECT r.CODE, d.STARTDATE, d.ENDDATE, CAST(ROUND(d.EFFICIENCY * 100) AS INTEGER) FROM M_RSCDOWNTIME d"
    " JOIN M_RESOURCE r ON r.RESOURCEID = d.RESOURCEID ORDER BY r.CODE, d.STARTDATE;";
constexpr char kClassDurations[] =
    "SELECT r.CODE, c.CODE, d.DEFDURATION FROM M_DEFRSCSETUPCLASS d JOIN M_RESOURCE r ON r.RESOURCEID = d.RESOURCEID"
    " JOIN M_SETUPCLASS c ON c.SETUPCLASSID = d.SETUPCLASSID ORDER BY r.CODE, c.CODE;";
// A resource's own changeover durations, its resource-specific and default setups.
constexpr char kSetupLists[] =
    "SELECT 'duration', r.CODE, f.CODE, t.CODE, d.DURATION, -1 FROM M_SETUPDURATION d"
    " JOIN M_RESOURCE r ON r.RESOURCEID = d.RESOURCEID JOIN M_SETUP f ON f.SETUPID = d.SETUPFROMID"
    " JOIN M_SETUP t ON t.SETUPID = d.SETUPTOID"
    " UNION ALL SELECT 'specific', r.CODE, s.CODE, '-', -1, -1 FROM M_RSCSPECIFICSETUP p"
    " JOIN M_RESOURCE r ON r.RESOURCEID = p.RESOURCEID JOIN M_SETUP s ON s.SETUPID = p.SETUPID"
    " UNION ALL SELECT 'default', r.CODE, s.CODE, '-', COALESCE(p.DEFDURATIONFROM, -1),"
    " COALESCE(p.DEFDURATIONTO, -1) FROM M_DEFRSCSETUP p JOIN M_RESOURCE r ON r.RESOURCEID = p.RESOURCEID"
    " JOIN M_SETUP s ON s.SETUPID = p.SETUPID ORDER BY 1, 2, 3;";
constexpr char kCurrentSetups[] =
    "SELECT r.CODE, s.CODE, c.FOLLOWUPDATE FROM M_RSCSETUP c JOIN M_RESOURCE r ON r.RESOURCEID = c.RESOURCEID"
    " JOIN M_SETUP s ON s.SETUPID = c.SETUPID ORDER BY r.CODE, s.CODE;";
constexpr char kModels[] =
    "SELECT CODE, RSCMODELTYPE, CAST(ROUND(LOSSWEIGHT * 100) AS INTEGER), CAST(ROUND(SETUPWEIGHT * 100) AS INTEGER)"
    " FROM M_RSCMODEL ORDER BY CODE;";
constexpr char kSequences[] =
    "SELECT m.CODE, s.SEQUENCENUMBER, r.CODE FROM M_RSCSEQUENCE s JOIN M_RSCMODEL m ON m.RSCMODELID = s.RSCMODELID"
    " JOIN M_RESOURCE r ON r.RESOURCEID = s.RESOURCEID ORDER BY m.CODE, s.SEQUENCENUMBER;";

// A resource's code is stored upper-cased.
const std::string kResourceRows = "DIE-1|Die 1|2|-|0|1|Tool store|-1\n"
                                  "OPERATOR-A|Anna|1|PLANT|3000|1|Hall 1|-1\n"
                                  "OPERATOR-B|Ben|1|PLANT|2850|1|Hall 1|-1\n"
                                  "PRESS-1|Press 1|0|PLANT|12000|4|Hall 1, bay 3|-1\n"
                                  "PRESS-2|Press 2|0|PLANT|11000|2|Hall 2|-1\n"
                                  "PRESS-3|Press 3|0|PLANT|9500|1|Hall 2|-1\n"
                                  "PRESS-4|Press 4|0|PLANT|9000|1|Hall 3|-1\n";
const std::string kCorrectedResourceRows = "DIE-1|Die 1|2|-|0|1|Tool store|-1\n"
                                           "FORKLIFT|Forklift|2|PLANT|1500|1|Yard|-1\n"
                                           "ONEILL|Crane|0|PLANT|4000|1|Hall 3|-1\n"
                                           "OPERATOR-A|Anna|1|PLANT|3000|1|Hall 1|-1\n"
                                           "OPERATOR-B|Ben|1|PLANT|2850|1|Hall 1|-1\n"
                                           "OPERATOR-C|Carl|1|PLANT|2700|1|Hall 3|-1\n"
                                           "PRESS-1|Press 1|0|PLANT|12000|4|Hall 1, bay 3|-1\n"
                                           "PRESS-2|Press 2|0|PLANT|11000|2|Hall 2|-1\n"
                                           "PRESS-3|Press 3|0|PLANT|9500|1|Hall 2|-1\n"
                                           "PRESS-4|Press 4|0|PLANT|9000|1|Hall 3|-1\n"
                                           "PRESS-5|Press 5|0|PLANT|9000|1|Hall 3|-1\n";
const std::string kPairRows = "allowed|PRESS-1|DIE-1\nallowed|PRESS-1|OPERATOR-A\nallowed|PRESS-2|OPERATOR-B\n"
                              "denied|PRESS-1|OPERATOR-B\n";
// A change adds a down time to the ones stored.
const std::string kDownTimeRows = "OPERATOR-B|2027-01-11 06:00:00|2027-01-15 14:00:00|0\n"
                                  "PRESS-1|2027-01-05 06:00:00|2027-01-05 10:00:00|50\n"
                                  "PRESS-1|2027-01-06 06:00:00|2027-01-06 14:00:00|0\n"
                                  "PRESS-2|2027-01-07 06:00:00|2027-01-07 08:00:00|25\n";

const std::string kSetupListRows = "default|PRESS-1|BLACK|-|900|2100\n"
                                   "duration|PRESS-1|WHITE|BLACK|1500|-1\n"
                                   "specific|DIE-1|BLACK|-|-1|-1\n";

TEST_F(ResourceImportTest, ResourcesAndModelsImportWithTheirListsAndTheCorrectedErrorFileCompletes)
{
    const std::string errors = ImportRefused(ImportFileOfTests("resources.txt"), kResourceRefusals);
    EXPECT_THAT(RecordWith(errors, "OPERATORS"),
                HasSubstr("\n\tM_INSERT(RESOURCELIST, MEMBERDEF): @GETID(Resource, OPERATOR-B)\n"
                          "\tM_INSERT(RESOURCELIST, MEMBERDEF): @GETID(Resource, PRESS-2)\n"));

    // At tree depth 0 each level stands alone; the refused objects leave
    // nothing, and the deleted ones are gone.
    EXPECT_EQ(Query("SELECT CODE FROM M_AREA ORDER BY CODE;"), "NORTH\nSOUTH\n");
    EXPECT_EQ(Query(kDepartments), "PRESSING|-1\n");
    EXPECT_EQ(Query("SELECT CODE FROM M_SCHANALYST ORDER BY CODE;"), "JDOE\nRROE\nTEMP\n");
    EXPECT_EQ(Query(kWorkCenters), "PRESS-LINE|-1|JDOE|2\n");
    // Resources with their lists: pairs from the resource that lists them,
    // down times, setups and durations, memberships at the end of their
    // models' sequences; a model's change appends to its sequence, and
    // a model's delete takes its sequence.
    EXPECT_EQ(Query(kResources), kResourceRows);
    EXPECT_EQ(Query(kPairs), kPairRows);
    EXPECT_EQ(Query(kDownTimes), kDownTimeRows);
    EXPECT_EQ(Query(kClassDurations), "PRESS-1|COLOUR|2700\n");
    EXPECT_EQ(Query(kSetupLists), kSetupListRows);
    EXPECT_EQ(Query(kCurrentSetups), "PRESS-1|WHITE|2027-01-04 06:00:00\n");
    EXPECT_EQ(Query(kModels), "PRESSES|0|150|200\nSPARE|0|100|100\n");
    EXPECT_EQ(Query(kSequences), "PRESSES|1|PRESS-1\nPRESSES|2|PRESS-2\nPRESSES|3|PRESS-3\nSPARE|1|PRESS-3\n");

    ImportCorrected(errors, kResourceRefusals, "resources-corrected");

    EXPECT_EQ(Query(kDepartments), "PAINTING|-1\nPRESSING|-1\n");
    EXPECT_EQ(Query("SELECT CODE FROM M_SCHANALYST ORDER BY CODE;"), "JDOE\nRROE\n");
    EXPECT_EQ(Query(kWorkCenters), "PAINT-SHOP|-1|RROE|3\nPRESS-LINE|-1|JDOE|2\n");
    EXPECT_EQ(Query(kModels), "LOOSE|2|100|100\nOPERATORS|1|100|100\nPRESSES|0|150|200\n");
    EXPECT_EQ(Query(kSequences), "OPERATORS|1|OPERATOR-B\nOPERATORS|2|OPERATOR-A\n"
                                 "PRESSES|1|PRESS-1\nPRESSES|2|PRESS-2\nPRESSES|3|PRESS-3\n");
    EXPECT_EQ(Query(kResources), kCorrectedResourceRows);
    EXPECT_EQ(Query(kPairs), "allowed|PRESS-1|DIE-1\nallowed|PRESS-1|OPERATOR-A\nallowed|PRESS-2|OPERATOR-B\n"
                             "allowed|PRESS-5|OPERATOR-A\ndenied|PRESS-1|OPERATOR-B\n");
    EXPECT_EQ(Query(kDownTimes), "OPERATOR-B|2027-01-11 06:00:00|2027-01-15 14:00:00|0\n"
                                 "OPERATOR-C|2027-01-11 06:00:00|2027-01-11 14:00:00|0\n"
                                 "OPERATOR-C|2027-01-11 14:00:00|2027-01-11 22:00:00|0\n"
                                 "PRESS-1|2027-01-05 06:00:00|2027-01-05 10:00:00|50\n"
                                 "PRESS-1|2027-01-06 06:00:00|2027-01-06 14:00:00|0\n"
                                 "PRESS-2|2027-01-07 06:00:00|2027-01-07 08:00:00|25\n");
    EXPECT_EQ(Query(kSetupLists), kSetupListRows);
}

} // namespace
