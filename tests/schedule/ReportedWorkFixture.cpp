/*
 * Gives each test two MOs without steps, and helpers to add the steps, links, transactions and
 * pegs that its case needs. Those helpers write by SQL, so a test can begin from a state that no
 * earlier library call had to produce. Work is then reported through a team from NewTeam or
 * StoredTeam, and the results are read back through Lines, which puts numbers into one form so
 * that rows compare as text. SetUp registers the removals by item, MO and process, so they also
 * reach rows whose IDs the test chose itself.
 */
#include "ReportedWorkFixture.h"

#include "BRTransaction.h"
#include "MCOREdatetime.h"
#include "MCOREdouble.h"

#include <sstream>

namespace {
// A field that is a number as the number's shortest text, others unchanged.
std::string NormalisedField(const std::string& prmField)
{
    if (prmField.empty())
        return prmField;
    // Receives how many characters stod used, which tells a whole number from text that merely
    // begins with one.
    std::size_t theEnd = 0;
    double theValue = 0.0;
    try {
        theValue = std::stod(prmField, &theEnd);
    } catch (const std::exception&) {
        // Text that does not start with a number, such as "start", makes stod throw and is
        // returned as it came.
        return prmField;
    }
    // For "2026-06-01" stod stops after 2026, at 4 of 10 characters, so the date is kept.
    if (theEnd != prmField.size())
        return prmField;
    std::ostringstream theText;
    // Ten significant digits show the IDs and quantities used here in full without padding:
    // "14400.000" becomes "14400" and "0.50" becomes "0.5". A longer number would be rounded.
    theText.precision(10);
    // Negative zero compares equal to 0.0 and is replaced, so "-0.00" prints "0" and not "-0".
    theText << (theValue == 0.0 ? 0.0 : theValue);
    return theText.str();
}
} // namespace

void ReportedWorkTest::SetUp()
{
    itsWasStarted = MCDouble::IsStarted();
    MCDouble::SetStarted(true);
    // To-consume and to-produce counters start at 1000 for all four items, and stock at 1000 for
    // steel and oil only, so a test sees changes as distances from these numbers. The second MO
    // makes the hub and has no process.
    Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (878001, 'RW-COUNT');"
         "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (878001, 878001, 'RW-UNITS', 1);"
         "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (878001, 878001, 'RW-PC', 1);"
         "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
         " TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES"
         " (878001, 878001, 'RW-PART', 0, 0, 0, 0, 0, 0, 1000, 1000),"
         " (878002, 878001, 'RW-STEEL', 1, 1000, 0, 0, 0, 0, 1000, 1000),"
         " (878003, 878001, 'RW-OIL', 1, 1000, 0, 0, 0, 0, 1000, 1000),"
         " (878004, 878001, 'RW-HUB', 0, 0, 0, 0, 0, 0, 1000, 1000);"
         "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED) VALUES"
         " (878001, 878001, 'RW-ROUTE', 4, 1);"
         "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, COUNTPOINT) VALUES"
         " (878001, 878001, 'CUT', 1, 0), (878002, 878001, 'BORE', 1, 0), (878003, 878001, 'PAINT', 1, 0),"
         " (878004, 878001, 'PACK', 1, 0);"
         "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
         " (878001, 'RW-STANDARD', 0, 1, 0, 1), (878002, 'RW-LOTS', 0, 2, 5, 1);"
         "INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, INPROCESSQTY, TOTALQTY,"
         " MULQTYUOM, MOSTATUS, STATUSDATE) VALUES"
         " (878001, 878001, 878001, 878001, 'RW-MO', 100, 0, 0, 100, 1, 4, '2026-05-01 00:00:00'),"
         " (878002, NULL, 878004, 878001, 'RW-HUB-MO', 100, 0, 0, 100, 1, 4, '2026-05-01 00:00:00')");
    const std::string theItems = "ITEMID BETWEEN 878001 AND 878004";
    const std::string theMOs = "MOID BETWEEN 878001 AND 878002";
    // Steps get their IDs from the tests, so they are looked up by MO when a removal runs.
    // Whatever uses this text has to run before M_MOSTEP is emptied.
    const std::string theSteps = "MOSTEPID IN (SELECT MOSTEPID FROM M_MOSTEP WHERE " + theMOs + ")";
    // Either the item or the MO is enough, so a transaction on one of the items that belongs to no
    // MO of this fixture is found too.
    const std::string theTransactions =
        "SELECT TRANSACTIONID FROM M_TRANSACTION WHERE " + theItems + " OR " + theMOs;
    RemoveAfterwards("M_FIRMALLOCATION", "FIRMALLOCID",
                     "PRODUCTIONID IN (" + theTransactions + ") OR CONSUMPTIONID IN (" + theTransactions + ")");
    RemoveAfterwards("M_TEMPALLOCATION", "TEMPALLOCID",
                     "PRODUCTIONID IN (" + theTransactions + ") OR CONSUMPTIONID IN (" + theTransactions + ")");
    RemoveAfterwards("M_TRANSACTION", "TRANSACTIONID", theItems + " OR " + theMOs, true);
    RunAfterwards("DELETE FROM M_HSTRSC WHERE HSTWORKTEAMID IN (SELECT HSTWORKTEAMID FROM M_HSTWORKTEAM WHERE "
                  + theSteps + ")");
    RunAfterwards("DELETE FROM M_RSCMOSTEP WHERE " + theSteps);
    RemoveAfterwards("M_HSTWORKTEAM", "HSTWORKTEAMID", theSteps, true);
    RemoveAfterwards("M_MOSTEPSUCCPRED", "MOSTEPSUCCPREDID", theMOs);
    // The steps are still stored when M_ALTMOSTEP is emptied, so their references to it are
    // cleared first.
    RunAfterwards("UPDATE M_MOSTEP SET ALTMOSTEPID = NULL WHERE " + theMOs);
    RemoveAfterwards("M_ALTMOSTEP", "ALTMOSTEPID", theMOs);
    // Routes are found through the MO of their group, so they go while the groups are still there.
    RemoveAfterwards("M_ALTMOSTEPROUTE", "ALTMOSTEPROUTEID",
                     "ALTMOSTEPGROUPID IN (SELECT ALTMOSTEPGROUPID FROM M_ALTMOSTEPGROUP WHERE " + theMOs + ")");
    RemoveAfterwards("M_ALTMOSTEPGROUP", "ALTMOSTEPGROUPID", theMOs);
    RemoveAfterwards("M_MOSTEP", "MOSTEPID", theMOs, true);
    RemoveAfterwards("M_MO", "MOID", theMOs + " OR " + theItems, true);
    RemoveAfterwards("M_OPERATIONBLOCK", "OPERATIONBLOCKID", "PROCESSID = 878001", true);
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID BETWEEN 878001 AND 878002", true);
    RemoveAfterwards("M_PROCESS", "PROCESSID", "PROCESSID = 878001", true);
    RemoveAfterwards("M_ITEM", "ITEMID", theItems, true);
    RemoveAfterwards("M_UOM", "UOMID", "UOMID = 878001");
    RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID = 878001");
    RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID = 878001");
    // These six are set to 0 whatever they held before, and whether or not the test touched them.
    // SetSysParam registers nothing itself, so a test that sets another number needs it added to
    // this list.
    for (const int theParameter : {54, 107, 108, 109, 126, 151})
        RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = " + std::to_string(theParameter));
    SessionTest::SetUp();
}

void ReportedWorkTest::TearDown()
{
    // The base class is torn down while MCDouble is still started, the reverse of the order in
    // SetUp.
    SessionTest::TearDown();
    MCDouble::SetStarted(itsWasStarted);
}

void ReportedWorkTest::StoreStep(const StepRow& prmStep)
{
    std::ostringstream theSQL;
    // Values follow the column list by position, so a new column needs its value at the same
    // place. The planned dates, 2026-05-01 to 2026-07-01, are fixed and enclose the work that
    // StoredTeam writes on 2026-06-01. An MO other than the first gets the code of the hub's.
    theSQL << "INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, MULTIPLIER, MULTIPLIERTYPE,"
           << " TOTALQTY, TOPROCESSQTY, PROCESSEDQTY, REJECTEDQTY, FORECASTEDREJECT, MOSTEPSTATUS, STEPNUMBER, MOCODE,"
           << " PLANNEDSTARTDATE, PLANNEDENDDATE, STATUSDATE, INPROCESSBATCHQTY) VALUES (" << prmStep.itsID << ", "
           << prmStep.itsMOID << ", " << prmStep.itsBlock << ", " << prmStep.itsOperation << ", "
           << prmStep.itsMultiplier << ", 0, " << prmStep.itsTotal << ", " << prmStep.itsToProcess << ", "
           << prmStep.itsProcessed << ", " << prmStep.itsRejected << ", " << prmStep.itsForecastedReject << ", "
           << prmStep.itsStatus << ", " << prmStep.itsNumber << ", "
           << (prmStep.itsMOID == MO ? "'RW-MO'" : "'RW-HUB-MO'")
           << ", '2026-05-01 00:00:00', '2026-07-01 00:00:00', '2026-05-01 00:00:00', 0)";
    Rows(theSQL.str());
}

void ReportedWorkTest::StoreLink(std::int32_t prmPredID, std::int32_t prmSuccID)
{
    // The arguments are predecessor, then successor, but the columns name the successor first.
    // Each call uses up one link ID, and the link is put on the first MO whichever steps it joins.
    Rows("INSERT INTO M_MOSTEPSUCCPRED (MOSTEPSUCCPREDID, MOSTEPSUCCID, MOSTEPPREDID, MOID) VALUES ("
         + std::to_string(itsNextLinkID++) + ", " + std::to_string(prmSuccID) + ", " + std::to_string(prmPredID)
         + ", " + std::to_string(MO) + ")");
}

void ReportedWorkTest::StoreTransaction(std::int32_t prmID, std::int32_t prmStepID, std::int32_t prmItemID,
                                        std::int32_t prmType, double prmQty, bool prmWhole, double prmOrgFirmAlloc,
                                        double prmInvFirmAlloc, double prmFirmAllocation, std::int32_t prmMOID)
{
    std::ostringstream theSQL;
    // The date is fixed at 2026-07-01, which StepTransactions shows as "planned". PCTREQUIRED is
    // 100 for a transaction still to consume and 0 for other types, and prmWhole sets
    // CONSUMPTIONTYPE to 1. The item's counters are not adjusted here, so the caller has to reckon
    // with the 1000 from SetUp.
    theSQL << "INSERT INTO M_TRANSACTION (TRANSACTIONID, MOID, MOSTEPID, ITEMID, UOMID, MULQTYUOM, QTY,"
           << " TRANSACTIONTYPE, TRANSACTIONDATE, ORGFIRMALLOCQTY, INVFIRMALLOCQTY, INVTEMPALLOCQTY,"
           << " FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, CONSUMPTIONTYPE, PCTREQUIRED, ALTERNATEITEM, LINKEDSUBASSEMBLY)"
           << " VALUES (" << prmID << ", " << prmMOID << ", " << prmStepID << ", " << prmItemID << ", 878001, 1, "
           << prmQty << ", " << prmType << ", '2026-07-01 00:00:00', " << prmOrgFirmAlloc << ", " << prmInvFirmAlloc
           << ", 0, " << prmFirmAllocation << ", 0, " << (prmWhole ? 1 : 0) << ", "
           << (prmType == BRTransaction::TRN_TO_CONSUME ? 100 : 0) << ", 0, 0)";
    Rows(theSQL.str());
}

void ReportedWorkTest::StorePeg(std::int32_t prmID, std::int32_t prmProductionID, std::int32_t prmConsumptionID,
                                std::int32_t prmType, double prmQty)
{
    std::ostringstream theSQL;
    // Both sides are IDs of transactions. The quantity is not added to their FIRMALLOCATIONQTY;
    // the caller passes a matching figure to StoreTransaction.
    theSQL << "INSERT INTO M_FIRMALLOCATION (FIRMALLOCID, PRODUCTIONID, CONSUMPTIONID, FIRMALLOCTYPE, QTY) VALUES ("
           << prmID << ", " << prmProductionID << ", " << prmConsumptionID << ", " << prmType << ", " << prmQty
           << ")";
    Rows(theSQL.str());
}

void ReportedWorkTest::SetSysParam(int prmNumber, int prmValue)
{
    // Only the row changes; no cached copy is updated here.
    Rows("UPDATE M_SYSPARAM SET PARAMVALUE = '" + std::to_string(prmValue)
         + "' WHERE PARAMNUMBER = " + std::to_string(prmNumber));
}

MCEnvelope<BRHstWorkTeam> ReportedWorkTest::NewTeam(std::int32_t prmStepID, double prmQty, double prmRejected)
{
    MCEnvelope<BRHstWorkTeam> theTeamE(BRHstWorkTeam::Create(Session()));
    // Filling this reference fills the team's own record; nothing is stored until the caller posts
    // the team.
    BRHstWorkTeamStruct& theTeam = theTeamE->Record();
    theTeam.MOStepID = SQLNullableLong(prmStepID);
    theTeam.Qty = prmQty;
    theTeam.RejectedQty = prmRejected;
    theTeam.StartDate = Date(WORK_START);
    theTeam.EndDate = Date(WORK_END);
    return theTeamE;
}

MCEnvelope<BRHstWorkTeam> ReportedWorkTest::StoredTeam(std::int32_t prmID, std::int32_t prmStepID, double prmQty,
                                                       double prmRejected)
{
    std::ostringstream theSQL;
    // The duration is in seconds and matches the dates: 08:00 to 12:00 is 4 hours, or 14400. Team
    // number and status are 1 for every team stored this way, so a second team on the same step
    // would carry the same number.
    theSQL << "INSERT INTO M_HSTWORKTEAM (HSTWORKTEAMID, MOSTEPID, QTY, REJECTEDQTY, STARTDATE, ENDDATE, DURATION,"
           << " TEAMSTATUS, TEAMNUMBER) VALUES (" << prmID << ", " << prmStepID << ", " << prmQty << ", "
           << prmRejected << ", '2026-06-01 08:00:00', '2026-06-01 12:00:00', 14400, 1, 1)";
    Rows(theSQL.str());
    MCEnvelope<BRHstWorkTeam> theTeamE = BRHstWorkTeam::GetByID(SQLNullableLong(prmID), Session());
    // A team that could not be read is handed back null, and the caller must check for it before
    // use.
    if (!theTeamE.IsNull())
        theTeamE->ReloadStruct(false);
    return theTeamE;
}

void ReportedWorkTest::SetField(BRAPIObj& prmObject, const char* prmNameP, double prmValue)
{
    // ASSERT_TRUE leaves only this helper, not the test, so the test goes on after a failure here.
    // The field's name is added to the message.
    ASSERT_TRUE(prmObject.SetBRFieldValue(prmNameP, &prmValue)) << prmNameP;
}

void ReportedWorkTest::SetField(BRAPIObj& prmObject, const char* prmNameP, std::int32_t prmValue)
{
    // Only an address is passed on, so the overload decides which type is read there. The literal
    // 5 selects this one and 5.0 the one for double; the choice has to fit the field.
    ASSERT_TRUE(prmObject.SetBRFieldValue(prmNameP, &prmValue)) << prmNameP;
}

std::vector<std::string> ReportedWorkTest::Lines(const std::string& prmSQL)
{
    std::vector<std::string> theLines;
    std::istringstream theText(Rows(prmSQL));
    for (std::string theLine; std::getline(theText, theLine, '\n');) {
        if (theLine.empty())
            continue;
        std::istringstream theFields(theLine);
        std::string theRow;
        bool theFirst = true;
        // Fields are split at "|" and joined again after normalising: "878001|10.000|0.50" becomes
        // "878001|10|0.5". An empty field in the middle is kept, but getline yields none after a
        // closing "|", so an empty last field vanishes together with its separator.
        for (std::string theField; std::getline(theFields, theField, '|'); theFirst = false)
            theRow += (theFirst ? "" : "|") + NormalisedField(theField);
        theLines.push_back(theRow);
    }
    return theLines;
}

std::vector<std::string> ReportedWorkTest::StepTransactions(std::int32_t prmStepID)
{
    // The two times are those StoredTeam writes, so they must be changed together; any other date
    // reads "planned". A missing consumption type shows as -1 and not as an empty field. Steel of
    // 20 from StoreTransaction, not whole, ends in "878002|20|0|planned".
    return Lines("SELECT TRANSACTIONTYPE, ITEMID, QTY, COALESCE(CONSUMPTIONTYPE, -1),"
                 " CASE WHEN TRANSACTIONDATE = '2026-06-01 08:00:00' THEN 'start'"
                 " WHEN TRANSACTIONDATE = '2026-06-01 12:00:00' THEN 'end' ELSE 'planned' END"
                 " FROM M_TRANSACTION WHERE MOSTEPID = "
                 + std::to_string(prmStepID) + " ORDER BY TRANSACTIONTYPE, ITEMID, TRANSACTIONDATE, QTY");
}

std::string ReportedWorkTest::StepQuantities(std::int32_t prmStepID)
{
    const std::vector<std::string> theLines =
        Lines("SELECT TOTALQTY, TOPROCESSQTY, PROCESSEDQTY, REJECTEDQTY FROM M_MOSTEP WHERE MOSTEPID = "
              + std::to_string(prmStepID));
    // A step that does not exist gives an empty text, not an error.
    return theLines.empty() ? "" : theLines.front();
}

std::vector<std::string> ReportedWorkTest::ToProcessOfSteps()
{
    // Covers the first MO only. Steps that share a number are ordered by ID, so the result is the
    // same on each run.
    return Lines("SELECT STEPNUMBER, TOPROCESSQTY FROM M_MOSTEP WHERE MOID = " + std::to_string(MO)
                 + " ORDER BY STEPNUMBER, MOSTEPID");
}

std::time_t ReportedWorkTest::Date(const char* prmTextP)
{
    // The format wants slashes, as in "2026/06/01 08:00:00", whereas the SQL texts above write
    // their dates with hyphens.
    return MCDateTime(prmTextP, "%Y/%m/%d %H:%M:%S", true).Value();
}
