// MO steps, MO deletes and MO change recommendations through an import file,
// with the shop floor's quantities reported through the library (system
// parameter 149 set by the test): each MO followed by the changes of its steps (status,
// quantities, a machine), the in-process quantity of the MO following them;
// MOs deleted with their steps and material, a pending cancel kept applied;
// recommendations stored, applied, applied at once and withdrawn; the
// refusals of step statuses, machines, a step's own delete and
// recommendations that change nothing or recommend a negative quantity, each
// with its message; an error file that, corrected, completes the import;
// and the recommendations of the example plant.
#include "QuillonImportSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The parameter that lets clients report what the shop floor did.
const std::string kParameter = "149";

// The corrections: a status that the step may take, the saw for the fitter,
// the step's MO deleted instead of the step, recommendations of a change.
const std::vector<CorrectableRefusal> kMOStepRefusals{
    {"HOOKS-5, StepNumber, 10)): 8", "[100034]", {"10)): 8, 2030", "10)): 1, 2030"}},
    {"HOOKS-2, StepNumber, 20)): 4", "[100033]", {"20)): 4, 2030", "20)): 1, 2030"}},
    {"@GETID(Resource, FITTER), 2026-05-05", "[219001]",
     {"@GETID(Resource, FITTER), 2026-05-05", "@GETID(Resource, BENDER), 2026-05-05"}},
    {"DELETE(MOStep", "[210014]",
     {"DELETE(MOStep, MOStepID, @GETID(MOStep, MOCode, HOOKS-5, StepNumber, 20))", "DELETE(MO, Code, HOOKS-5)"}},
    {"100, 2026-05-06 14:00, 0", "[208008]", {"100, 2026-05-06 14:00, 0", "90, 2026-05-06 14:00, 0"}},
    {"-5, 2026-05-07", "[208004]", {"-5, 2026-05-07", "95, 2026-05-07"}},
};

// Quantities in thousandths, as whole numbers: every database prints them alike.
constexpr char kMOProgress[] =
    "SELECT CODE, CAST(ROUND(TOPROCESSQTY * 1000) AS INTEGER), CAST(ROUND(INPROCESSQTY * 1000) AS INTEGER),"
    " CAST(ROUND(PROCESSEDQTY * 1000) AS INTEGER), MOSTATUS FROM M_MO ORDER BY CODE;";
constexpr char kStepRows[] =
    "SELECT MOCODE, STEPNUMBER, MOSTEPSTATUS, CAST(ROUND(TOPROCESSQTY * 1000) AS INTEGER),"
    " CAST(ROUND(PROCESSEDQTY * 1000) AS INTEGER), CASE WHEN DESCRIPTION IS NULL OR DESCRIPTION = '' THEN '-'"
    " ELSE DESCRIPTION END FROM M_MOSTEP ORDER BY 1, 2;";
constexpr char kStepMaterial[] =
    "SELECT m.CODE, s.STEPNUMBER, i.CODE, t.TRANSACTIONTYPE, CAST(ROUND(t.QTY * 1000) AS INTEGER) FROM"
    " M_TRANSACTION t JOIN M_MO m ON m.MOID = t.MOID JOIN M_MOSTEP s ON s.MOSTEPID = t.MOSTEPID JOIN M_ITEM i"
    " ON i.ITEMID = t.ITEMID ORDER BY 1, 2, 3, 4, 5;";
constexpr char kStepsInGroups[] =
    "SELECT s.MOCODE, s.STEPNUMBER, g.CODE, g.DESCRIPTION FROM M_MOSTEP s JOIN M_MOSTEPGROUP g"
    " ON g.MOSTEPGROUPID = s.MOSTEPGROUPID ORDER BY 1, 2;";
constexpr char kFollowUps[] =
    "SELECT s.MOCODE, s.STEPNUMBER, r.CODE FROM M_RSCMOSTEP f JOIN M_MOSTEP s ON s.MOSTEPID = f.MOSTEPID"
    " JOIN M_RESOURCE r ON r.RESOURCEID = f.RESOURCEID ORDER BY 1, 2, 3;";
// The recommendations by the MO they name, or the code of the MO they
// outlived.
constexpr char kMOChangeRecommendations[] =
    "SELECT COALESCE(m.CODE, '-'), CASE WHEN r.MOID IS NULL THEN r.DELETEDMO ELSE '-' END,"
    " CAST(ROUND(r.INITIALQTY * 1000) AS INTEGER),"
    " CAST(ROUND(r.RCMQTY * 1000) AS INTEGER), r.APPLIED FROM M_MOCHANGERCM r LEFT JOIN M_MO m ON m.MOID = r.MOID"
    " ORDER BY 1, 2, 3, 4, 5;";

class MOStepImportTest : public QuillonImportTest {
protected:
    void TearDown() override
    {
        if (!itsFormer.empty())
            Query("UPDATE M_SYSPARAM SET PARAMVALUE = '" + itsFormer + "' WHERE PARAMNUMBER = " + kParameter + ";");
        QuillonImportTest::TearDown();
    }

    // What the database holds of the parameter is what the import's session
    // reads when it connects.
    void ReportFromTheShopFloor()
    {
        itsFormer = Query("SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = " + kParameter + ";");
        itsFormer.erase(itsFormer.find_last_not_of('\n') + 1);
        Query("UPDATE M_SYSPARAM SET PARAMVALUE = '1' WHERE PARAMNUMBER = " + kParameter + ";");
    }

    std::string itsFormer;
};

TEST_F(MOStepImportTest, StepsMOsAndRecommendationsImportAndTheCorrectedErrorFileCompletes)
{
    ReportFromTheShopFloor();
    const std::string errors = ImportRefused(ImportFileOfTests("mosteps.txt"), kMOStepRefusals);

    // The first MO has 30 hooks cut and 20 of them bent: 10 in process, 20
    // made (reported as production at the bend). The second, its steps
    // released through their group, makes 60 as recommended, then its bend
    // 40 and so the MO; the third was cancelled and the fourth deleted, their
    // steps and material with them.
    EXPECT_EQ(Query(kMOProgress), "HOOKS-1|100000|10000|20000|4\nHOOKS-2|40000|0|0|2\nHOOKS-5|10000|0|0|0\n");
    EXPECT_EQ(Query(kStepRows), "HOOKS-1|10|3|100000|30000|-\nHOOKS-1|20|3|100000|20000|-\nHOOKS-2|10|1|60000|0|-\n"
                                "HOOKS-2|20|1|40000|0|Bent for stock\n"
                                "HOOKS-5|10|0|10000|0|-\nHOOKS-5|20|0|10000|0|-\n");
    EXPECT_EQ(Query(kStepsInGroups), "HOOKS-2|10|SECOND|The released steps of the second MO\n"
                                     "HOOKS-2|20|SECOND|The released steps of the second MO\n");
    EXPECT_EQ(Query(kStepMaterial), "HOOKS-1|10|WIRE|5|20000\nHOOKS-1|20|HOOK|7|100000\nHOOKS-1|20|HOOK|8|20000\n"
                                    "HOOKS-2|10|WIRE|5|12000\nHOOKS-2|20|HOOK|7|40000\n"
                                    "HOOKS-5|10|WIRE|5|2000\nHOOKS-5|20|HOOK|7|10000\n");
    EXPECT_EQ(Query(kFollowUps), "HOOKS-1|10|SAW\n");
    // The cancels outlive their MOs, applied, with the MOs' codes; the
    // withdrawn one is gone.
    EXPECT_EQ(Query(kMOChangeRecommendations), "-|HOOKS-3|20000|0|1\n-|HOOKS-4|10000|0|1\nHOOKS-2|-|50000|60000|1\n");

    ImportCorrected(errors, kMOStepRefusals, "mosteps-corrected");

    // The bender follows the first MO's bend; the fifth MO deleted with its
    // steps; two recommendations wait.
    EXPECT_EQ(Query(kMOProgress), "HOOKS-1|100000|10000|20000|4\nHOOKS-2|40000|0|0|2\n");
    EXPECT_EQ(Query(kStepRows), "HOOKS-1|10|3|100000|30000|-\nHOOKS-1|20|3|100000|20000|-\nHOOKS-2|10|1|60000|0|-\n"
                                "HOOKS-2|20|1|40000|0|Bent for stock\n");
    EXPECT_EQ(Query(kFollowUps), "HOOKS-1|10|SAW\nHOOKS-1|20|BENDER\n");
    EXPECT_EQ(Query(kMOChangeRecommendations), "-|HOOKS-3|20000|0|1\n-|HOOKS-4|10000|0|1\nHOOKS-1|-|100000|90000|0\n"
                                       "HOOKS-1|-|100000|95000|0\nHOOKS-2|-|50000|60000|1\n");
}

// The example plant's recommendations: the shelves due a day earlier,
// applied, their steps moved with them; more brackets, waiting.
TEST_F(MOStepImportTest, ExamplePlantImportsItsRecommendations)
{
    const QuillonRun run = Import(ExampleFile("plant.txt"));
    EXPECT_EQ(run.itsExitCode, 0) << run.itsOutput << ErrorFile("plant");
    EXPECT_EQ(Query(kMOChangeRecommendations), "MO-BRACKET-1|-|60000|80000|0\nMO-SHELF-1|-|30000|30000|1\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_MOCHANGERCM r JOIN M_MO m ON m.MOID = r.MOID WHERE r.RCMDATE ="
                    " m.PLANNEDENDDATE AND r.INITIALDATE > m.PLANNEDENDDATE;"),
              "1\n")
        << "the shelves' new planned end";
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_MOSTEP s JOIN M_MO m ON m.MOID = s.MOID WHERE m.CODE = 'MO-SHELF-1' AND"
                    " s.PLANNEDENDDATE = m.PLANNEDENDDATE;"),
              "1\n");
}

} // namespace
