/*
 * Fills the tables that hold scheduled, levelled and reported work for an MO step, deletes the
 * step and counts the rows that still name it. SetUp arranges the removal of those rows, then
 * builds the plant and adds a step without links. A test stores work for a step, deletes it
 * through DeleteStep and compares Work before and after. StoreWork takes its IDs from the caller,
 * so calls within one test must keep their ID ranges apart.
 */
#include "CleanUpFixture.h"

#include "DBTransaction.h"

namespace {

// Kept as a subselect, so the steps are looked up when the statement runs; that has to happen
// while they are still in M_MOSTEP.
const std::string theStepsOfBothMOs = "MOSTEPID IN (SELECT MOSTEPID FROM M_MOSTEP WHERE MOID IN (760001, 760002))";

} // namespace

void CleanUpTest::SetUp()
{
    // Follow-ups are stored without an ID of their own, so they go by a plain delete on the
    // machine. In the list below, resources come before the work teams they refer to, for the
    // schedule and for the history.
    RunAfterwards("DELETE FROM M_RSCMOSTEP WHERE RESOURCEID = 760001");
    RemoveAfterwards("M_USERMOSTEPMOVE", "USERMOSTEPMOVEID", "RESOURCEID = 760001");
    RemoveAfterwards("M_LVLCONSTRAINT", "LVLCONSTRAINTID", theStepsOfBothMOs);
    RemoveAfterwards("M_LVLWORKTEAM", "LVLWORKTEAMID", theStepsOfBothMOs);
    RemoveAfterwards("M_SCHCONSTRAINT", "SCHCONSTRAINTID", theStepsOfBothMOs);
    RemoveAfterwards("M_SCHRSC", "SCHWORKTEAMID", "RESOURCEID = 760001");
    RemoveAfterwards("M_SCHWORKTEAM", "SCHWORKTEAMID", theStepsOfBothMOs);
    RemoveAfterwards("M_HSTRSC", "HSTWORKTEAMID", "RESOURCEID = 760001");
    RemoveAfterwards("M_HSTWORKTEAM", "HSTWORKTEAMID", theStepsOfBothMOs);
    StepGroupTest::SetUp();
    // This needs the MO and block A, so it comes after the base class has stored them.
    StoreStep(LONE_STEP, MO, A, 60);
}

void CleanUpTest::StoreWork(std::int32_t prmStepID, std::int32_t prmOtherStepID, std::int32_t prmFirstID,
                            bool prmDated)
{
    const std::string theStep = Text(prmStepID);
    const std::string theOther = Text(prmOtherStepID);
    const std::string theFirst = Text(prmFirstID);
    // The two constraint tables take two rows each: with 760001 as first ID they use 760001 and
    // 760002, and the other tables use 760001 alone. The next call must therefore start at 760003
    // or later.
    const std::string theSecond = Text(prmFirstID + 1);
    const std::string theDate = "'2026-05-04 08:00:00'";
    // Teams are inserted ahead of the resources that name them. Of the two constraints in a table,
    // the first belongs to the step and has no cause; the second belongs to the other step and
    // names this one as its cause.
    Rows("INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE, DURATION, TEAMSTATUS) VALUES ("
         + theFirst + ", " + theStep + ", 1, " + theDate + ", " + theDate + ", 3600, 0);"
         "INSERT INTO M_SCHRSC (SCHWORKTEAMID, RESOURCEID) VALUES (" + theFirst + ", 760001);"
         "INSERT INTO M_SCHCONSTRAINT (SCHCONSTRAINTID, MOSTEPID, CONSOFMOSTEPID, SCHCONSTRAINTTYPE, STARTDATE) VALUES ("
         + theFirst + ", " + theStep + ", NULL, 0, " + theDate + "), (" + theSecond + ", " + theOther + ", "
         + theStep + ", 2, " + theDate + ");"
         "INSERT INTO M_LVLWORKTEAM (LVLWORKTEAMID, MOSTEPID, RESOURCEID, STARTDATE, ENDDATE) VALUES (" + theFirst
         + ", " + theStep + ", 760001, " + theDate + ", " + theDate + ");"
         "INSERT INTO M_LVLCONSTRAINT (LVLCONSTRAINTID, MOSTEPID, CONSOFMOSTEPID, LVLCONSTRAINTTYPE, STARTDATE) VALUES ("
         + theFirst + ", " + theStep + ", NULL, 0, " + theDate + "), (" + theSecond + ", " + theOther + ", "
         + theStep + ", 2, " + theDate + ");"
         "INSERT INTO M_RSCMOSTEP (MOSTEPID, RESOURCEID, FOLLOWUPDATE) VALUES (" + theStep + ", 760001, " + theDate
         + ");"
         "INSERT INTO M_USERMOSTEPMOVE (USERMOSTEPMOVEID, MOSTEPID, RESOURCEID, NEWDATE) VALUES (" + theFirst + ", "
         + theStep + ", 760001, " + theDate + ");"
         "INSERT INTO M_HSTWORKTEAM (HSTWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE, TEAMNUMBER) VALUES (" + theFirst
         + ", " + theStep + ", 1, '2026-05-01 08:00:00', '2026-05-01 09:00:00', 1);"
         "INSERT INTO M_HSTRSC (RESOURCEID, HSTWORKTEAMID) VALUES (760001, " + theFirst + ")");
    // Without prmDated the step's own start dates stay as they are, although work is stored for
    // it.
    if (prmDated)
        Rows("UPDATE M_MOSTEP SET SCHSTARTDATE = " + theDate + ", LEVELEDSTARTDATE = " + theDate
             + " WHERE MOSTEPID = " + theStep);
}

std::string CleanUpTest::Work(std::int32_t prmStepID)
{
    const std::string theStep = Text(prmStepID);
    // Constraints are counted from both sides, as owner and as cause, and resources are found
    // through their team. After one StoreWork on a step that had nothing, with another step as the
    // second, the counts are 1, 1, 2, 1, 2, 1, 1, 1, 1.
    return Rows("SELECT COUNT(*) FROM M_SCHWORKTEAM WHERE MOSTEPID = " + theStep
                + "; SELECT COUNT(*) FROM M_SCHRSC WHERE SCHWORKTEAMID IN (SELECT SCHWORKTEAMID FROM M_SCHWORKTEAM"
                  " WHERE MOSTEPID = " + theStep
                + "); SELECT COUNT(*) FROM M_SCHCONSTRAINT WHERE MOSTEPID = " + theStep + " OR CONSOFMOSTEPID = "
                + theStep + "; SELECT COUNT(*) FROM M_LVLWORKTEAM WHERE MOSTEPID = " + theStep
                + "; SELECT COUNT(*) FROM M_LVLCONSTRAINT WHERE MOSTEPID = " + theStep + " OR CONSOFMOSTEPID = "
                + theStep + "; SELECT COUNT(*) FROM M_RSCMOSTEP WHERE MOSTEPID = " + theStep
                + "; SELECT COUNT(*) FROM M_USERMOSTEPMOVE WHERE MOSTEPID = " + theStep
                + "; SELECT COUNT(*) FROM M_HSTWORKTEAM WHERE MOSTEPID = " + theStep
                + "; SELECT COUNT(*) FROM M_HSTRSC WHERE HSTWORKTEAMID IN (SELECT HSTWORKTEAMID FROM M_HSTWORKTEAM"
                  " WHERE MOSTEPID = " + theStep + ")");
}

std::string CleanUpTest::DeleteStep(std::int32_t prmStepID)
{
    const MCEnvelope<BRMOStep> theStepE = LoadStep(prmStepID);
    if (theStepE.IsNull())
        return "not found";
    DBTransaction theScope(Session());
    const std::string theError = BusinessError([&]() { theStepE->InternalDelete(false); });
    // An error returns before the Commit, so the failed delete is not committed.
    if (!theError.empty())
        return theError;
    EXPECT_TRUE(theScope.Commit());
    return "";
}
