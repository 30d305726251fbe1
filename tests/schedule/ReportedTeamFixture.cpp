/*
 * Builds one small MO straight in the database for each test, lets the test report work on it
 * through BRHstWorkTeam, and reads the outcome back as text. SetUp writes the rows and registers
 * their removal before it calls the base class. NewTeam, AddResource, Save and Delete then drive
 * the library, while Teams, Steps, Transactions and the other readers query the tables by SQL, so
 * a test compares what was stored and not what an object holds. Inserts, removals and readers are
 * tied together by the same fixed IDs from 871001 on, so a new row needs an ID inside their
 * ranges.
 */
#include "ReportedTeamFixture.h"

#include "BRClientContext.h"
#include "DBTransaction.h"
#include "HstResourceLink.h"
#include "MCOREdouble.h"
#include "SQLSysParam.h"

#include <regex>
#include <string>

void ReportedTeamTest::SetUp()
{
    // Context and started flag are read before anything changes them, because TearDown puts these
    // two values back.
    itsContextBefore = BRClientContext::Get();
    itsWasStarted = MCDouble::IsStarted();
    MCDouble::SetStarted(true);
    // Parents come before the rows that name them: class, system, unit, item, process, block,
    // step, transaction. The quantities have to agree across tables: 10 parts at 2 steel each give
    // the 20 in the consuming transaction and in TOCONSUMEQTY of RP-STEEL, and the 10 parts appear
    // both in the producing transaction and in TOPRODUCEQTY of RP-PART. Change one and the others
    // must follow.
    Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (871001, 'RP-COUNT');"
         "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (871001, 871001, 'RP-UNITS', 1);"
         "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (871001, 871001, 'RP-PC', 1);"
         "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
         " TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES"
         " (871001, 871001, 'RP-PART', 0, 0, 0, 0, 0, 0, 0, 10),"
         " (871002, 871001, 'RP-STEEL', 1, 100, 0, 0, 0, 0, 20, 0);"
         "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED) VALUES (871001, 871001, 'RP-PROC', 3, 1);"
         "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, COUNTPOINT) VALUES"
         " (871001, 871001, 'RP-CUT', 1, 0), (871002, 871001, 'RP-PAINT', 1, 1), (871003, 871001, 'RP-PACK', 1, 0);"
         "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
         " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
         " (871001, 871001, 871002, 871001, 2, 100, 0, 0, 1, 0, 0), (871002, 871001, 871001, 871003, 1, 100, 1, 0, 1, 0, 0);"
         "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED, TRANSFERDELAY,"
         " TRANSFERLOTQTY) VALUES (871001, 'RP-WORK', 0, 1, 0, 1, 0, 0);"
         "INSERT INTO M_CALENDAR (CALENDARID, CODE) VALUES (871001, 'RP-DAYS');"
         "INSERT INTO M_WORKSHIFT (WORKSHIFTID, CALENDARID, STARTDATE, ENDDATE) VALUES"
         " (871001, 871001, '2026-03-02 06:00:00', '2026-03-02 14:00:00');"
         "INSERT INTO M_PERIOD (WORKSHIFTID, STARTDATE, ENDDATE) VALUES"
         " (871001, '2026-03-02 06:00:00', '2026-03-02 10:00:00'),"
         " (871001, '2026-03-02 10:30:00', '2026-03-02 14:00:00');"
         "INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE, CALENDARID, EXPERIENCE) VALUES"
         " (871001, 'RP-MILL', 0, NULL, 1000), (871002, 'RP-ANNA', 1, 871001, 500),"
         " (871003, 'RP-DRILL', 2, NULL, 0);"
         "INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE) VALUES (871001, 'RP-TEAM');"
         "INSERT INTO M_QUALTEAMLIST (OPERATIONID, QUALIFIEDTEAMID, PRODRATEQTY, PRODRATEDURATION, FIXEDDURATION,"
         " SETUPDURATION) VALUES (871001, 871001, 1, 60, 0, 0);"
         "INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, QUALIFIEDTEAMID, RESOURCEID, RSCMODELID, REQUIREDQTY,"
         " WORKTYPE) VALUES (871001, 871001, 871001, NULL, 1, 0), (871002, 871001, 871002, NULL, 1, 0);"
         "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, SCHSETUP, MCHSTATE, TOOLSTATE, SEQUENCENUMBER)"
         " VALUES (871001, 'RP-COLOUR', 0, 0, 1, 0, 0);"
         "INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE, GRADATIONLEVEL) VALUES (871001, 871001, 'RP-RED', 0);"
         "INSERT INTO M_OPRBLKSETUP (OPERATIONBLOCKID, SETUPID) VALUES (871001, 871001);"
         "INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, INPROCESSQTY, TOTALQTY,"
         " MULQTYUOM, MOSTATUS, STATUSDATE) VALUES"
         " (871001, 871001, 871001, 871001, 'RP-MO', 10, 0, 0, 10, 1, 4, '2026-03-01 00:00:00');"
         "INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, OPERATIONID, MULTIPLIER, TOTALQTY, TOPROCESSQTY,"
         " PROCESSEDQTY, REJECTEDQTY, FORECASTEDREJECT, MOSTEPSTATUS, STEPNUMBER, MOCODE, STATUSDATE) VALUES"
         " (871001, 871001, 871001, 871001, 1, 10, 10, 0, 0, 0, 0, 10, 'RP-MO', '2026-03-01 00:00:00'),"
         " (871002, 871001, 871002, 871001, 1, 10, 10, 0, 0, 0, 0, 20, 'RP-MO', '2026-03-01 00:00:00'),"
         " (871003, 871001, 871003, 871001, 1, 10, 10, 0, 0, 0, 0, 30, 'RP-MO', '2026-03-01 00:00:00');"
         "INSERT INTO M_MOSTEPSUCCPRED (MOSTEPSUCCPREDID, MOSTEPSUCCID, MOSTEPPREDID, MOID) VALUES"
         " (871001, 871002, 871001, 871001), (871002, 871003, 871002, 871001);"
         "INSERT INTO M_TRANSACTION (TRANSACTIONID, MOID, MOSTEPID, ITEMID, UOMID, MULQTYUOM, QTY, TRANSACTIONTYPE,"
         " TRANSACTIONDATE, CONSUMPTIONTYPE, ORGFIRMALLOCQTY, INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY,"
         " TEMPALLOCATIONQTY, PCTREQUIRED, ALTERNATEITEM, LINKEDSUBASSEMBLY) VALUES"
         " (871001, 871001, 871001, 871002, 871001, 1, 20, 5, '2026-03-02 06:00:00', 0, 0, 0, 0, 0, 0, 100, 0, 0),"
         " (871002, 871001, 871003, 871001, 871001, 1, 10, 7, '2026-03-03 14:00:00', 0, 0, 0, 0, 0, 0, 100, 0, 0)");
    // These are pieces of SQL, not results: the subquery on M_TRANSACTION is evaluated when a
    // removal runs, so it also finds transactions that the test caused.
    const std::string theSteps = "MOSTEPID BETWEEN 871001 AND 871003";
    const std::string theResources = "RESOURCEID BETWEEN 871001 AND 871003";
    const std::string theTransactions = "SELECT TRANSACTIONID FROM M_TRANSACTION WHERE MOID = 871001";
    RunAfterwards("DELETE FROM M_RSCMOSTEP WHERE " + theResources + " OR " + theSteps);
    RunAfterwards("DELETE FROM M_RSCSETUP WHERE " + theResources);
    // Resource rows are found through their team as well, so this has to run while the rows of
    // M_HSTWORKTEAM still exist.
    RunAfterwards("DELETE FROM M_HSTRSC WHERE " + theResources
                  + " OR HSTWORKTEAMID IN (SELECT HSTWORKTEAMID FROM M_HSTWORKTEAM WHERE " + theSteps + ")");
    // Allocations carry no MO in this condition; they are reached through the transaction on
    // either side, which is why they are listed ahead of M_TRANSACTION.
    RemoveAfterwards("M_FIRMALLOCATION", "FIRMALLOCID",
                     "PRODUCTIONID IN (" + theTransactions + ") OR CONSUMPTIONID IN (" + theTransactions + ")");
    RemoveAfterwards("M_TEMPALLOCATION", "TEMPALLOCID",
                     "PRODUCTIONID IN (" + theTransactions + ") OR CONSUMPTIONID IN (" + theTransactions + ")");
    RemoveAfterwards("M_TRANSACTION", "TRANSACTIONID", "MOID = 871001 OR ITEMID BETWEEN 871001 AND 871002", true);
    RemoveAfterwards("M_HSTWORKTEAM", "HSTWORKTEAMID", theSteps, true);
    RemoveAfterwards("M_MOSTEPSUCCPRED", "MOSTEPSUCCPREDID", "MOID = 871001");
    // Selected by MO and not by the three step IDs, so a step that a test adds to the MO goes too.
    RemoveAfterwards("M_MOSTEP", "MOSTEPID", "MOID = 871001", true);
    RemoveAfterwards("M_MO", "MOID", "MOID = 871001", true);
    RemoveAfterwards("M_BOMITEM", "BOMITEMID", "BOMITEMID BETWEEN 871001 AND 871002");
    // M_OPRBLKSETUP, M_QUALTEAMLIST and M_PERIOD are filled without an ID column of their own, so
    // they get a plain DELETE where the other tables name their key.
    RunAfterwards("DELETE FROM M_OPRBLKSETUP WHERE OPERATIONBLOCKID BETWEEN 871001 AND 871003");
    RunAfterwards("DELETE FROM M_QUALTEAMLIST WHERE QUALIFIEDTEAMID = 871001");
    RemoveAfterwards("M_RSCMODELLIST", "RSCMODELLISTID", "QUALIFIEDTEAMID = 871001");
    RemoveAfterwards("M_QUALIFIEDTEAM", "QUALIFIEDTEAMID", "QUALIFIEDTEAMID = 871001");
    RemoveAfterwards("M_SETUP", "SETUPID", "SETUPID = 871001");
    RemoveAfterwards("M_SETUPCLASS", "SETUPCLASSID", "SETUPCLASSID = 871001");
    RemoveAfterwards("M_OPERATIONBLOCK", "OPERATIONBLOCKID", "PROCESSID = 871001", true);
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID = 871001", true);
    RemoveAfterwards("M_PROCESS", "PROCESSID", "PROCESSID = 871001", true);
    RemoveAfterwards("M_RESOURCE", "RESOURCEID", theResources, true);
    RunAfterwards("DELETE FROM M_PERIOD WHERE WORKSHIFTID = 871001");
    RemoveAfterwards("M_WORKSHIFT", "WORKSHIFTID", "WORKSHIFTID = 871001");
    RemoveAfterwards("M_CALENDAR", "CALENDARID", "CALENDARID = 871001", true);
    RemoveAfterwards("M_ITEM", "ITEMID", "ITEMID BETWEEN 871001 AND 871002", true);
    RemoveAfterwards("M_UOM", "UOMID", "UOMID = 871001");
    RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID = 871001");
    RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID = 871001");
    // The base class starts last, when the rows are stored and MCDouble is started. Anything
    // called above this line must therefore work before SessionTest::SetUp has run.
    SessionTest::SetUp();
}

void ReportedTeamTest::TearDown()
{
    BRClientContext::Set(itsContextBefore);
    SessionTest::TearDown();
    // The flag goes back only after the base class is done, so its teardown still runs with
    // MCDouble started.
    MCDouble::SetStarted(itsWasStarted);
}

// Changes the parameter in both places where it lives, the row and the cached copy, so that code
// reading either sees the new value.
void ReportedTeamTest::SetSysParam(int prmNumber, int prmValue)
{
    const std::string theWhere = " WHERE PARAMNUMBER = " + std::to_string(prmNumber);
    std::string theBefore = Rows("SELECT PARAMVALUE FROM M_SYSPARAM" + theWhere);
    // Rows ends a line with a newline, which would otherwise become part of the restored value:
    // "0\n" is cut to "0". Text without a newline is kept whole.
    theBefore = theBefore.substr(0, theBefore.find('\n'));
    // The old value is built into the statement now, before the row is overwritten below.
    RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '" + theBefore + "'" + theWhere);
    const std::string theValue = std::to_string(prmValue);
    Rows("UPDATE M_SYSPARAM SET PARAMVALUE = '" + theValue + "'" + theWhere);
    UpdateCachedParameter(prmNumber, SQLPARAM_SYSTEM, MCString(theValue.c_str()));
}

MCEnvelope<BRHstWorkTeam> ReportedTeamTest::NewTeam(std::int32_t prmStepID, double prmQty, const char* prmStartP,
                                                    const char* prmEndP, std::initializer_list<std::int32_t> prmResources)
{
    const MCEnvelope<BRHstWorkTeam> theTeamE(BRHstWorkTeam::Create(Session()));
    // A reference into the team's own record, so the assignments below change the team itself.
    BRHstWorkTeamStruct& theTeam = theTeamE->Record();
    theTeam.MOStepID = SQLNullableLong(prmStepID);
    theTeam.Qty = prmQty;
    // The caller gives hours and minutes only: "06:00" becomes "2026/03/02 06:00:00", the day on
    // which RP-ANNA's calendar has its shift.
    theTeam.StartDate = Date((std::string("2026/03/02 ") + prmStartP + ":00").c_str());
    theTeam.EndDate = Date((std::string("2026/03/02 ") + prmEndP + ":00").c_str());
    for (const std::int32_t theResourceID : prmResources)
        AddResource(*theTeamE.GetPtr(), theResourceID);
    return theTeamE;
}

MCEnvelope<BRHstWorkTeam> ReportedTeamTest::StoredTeam(const SQLNullableLong& prmID)
{
    return BRHstWorkTeam::GetByID(prmID, Session());
}

void ReportedTeamTest::AddResource(BRHstWorkTeam& prmTeam, std::int32_t prmResourceID)
{
    // The type as a client gives it: the resource's.
    const std::int32_t theType = prmResourceID == ANNA ? 1 : prmResourceID == DRILL ? 2 : 0;
    // The types repeat RSCTYPE from SetUp: 0 for the mill, 1 for Anna, 2 for the drill. Any other
    // ID, MISSING included, gets 0. The connection comes from the team because this method is
    // static and has no session.
    prmTeam.ResourceList().AddElement(
        HstResourceLink::Of(prmTeam.GetDBConnect(), SQLNullableLong(prmResourceID), theType));
}

std::string ReportedTeamTest::Save(BRHstWorkTeam& prmTeam)
{
    // An empty text means success. No transaction is opened here, unlike in Delete.
    return prmTeam.Post(0) ? "" : ErrorText(prmTeam);
}

std::string ReportedTeamTest::Delete(BRHstWorkTeam& prmTeam)
{
    // The delete runs in a transaction opened here. A failed delete returns its error text before
    // Commit is reached; a delete that passes but cannot be committed gives "not committed", so an
    // empty text means both steps succeeded.
    DBTransaction theScope(Session());
    if (!prmTeam.Delete())
        return ErrorText(prmTeam);
    return theScope.Commit() ? "" : "not committed";
}

std::string ReportedTeamTest::Numbers(const std::string& prmRows)
{
    // The separator after a number is only looked at, not consumed, because it must also open the
    // match of the next field. Thus "10.00|20.0|0.50\n" becomes "10|20|0.50\n"; had the first
    // match taken the "|", the 20.0 would be missed. A number at the very end of the text without
    // a newline stays as it is.
    static const std::regex WHOLE_NUMBER("(^|[|\n])(-?[0-9]+)\\.0+(?=[|\n])");
    return std::regex_replace(prmRows, WHOLE_NUMBER, "$1$2");
}

std::string ReportedTeamTest::Teams()
{
    // The generated ID serves only as the last sort key and is not printed, so expected texts do
    // not depend on it.
    return Numbers(Rows("SELECT MOSTEPID, TEAMNUMBER, QTY, REJECTEDQTY, DURATION, TEAMSTATUS FROM M_HSTWORKTEAM WHERE"
                " MOSTEPID BETWEEN 871001 AND 871003 ORDER BY MOSTEPID, TEAMNUMBER, HSTWORKTEAMID"));
}

std::string ReportedTeamTest::ResourceRows()
{
    // The join replaces the generated team ID by step and team number, which a test can know in
    // advance.
    return Rows("SELECT t.MOSTEPID, t.TEAMNUMBER, r.RESOURCEID FROM M_HSTRSC r JOIN M_HSTWORKTEAM t"
                " ON t.HSTWORKTEAMID = r.HSTWORKTEAMID WHERE t.MOSTEPID BETWEEN 871001 AND 871003"
                " ORDER BY t.MOSTEPID, t.TEAMNUMBER, r.RESOURCEID");
}

std::string ReportedTeamTest::Experience()
{
    // Before any work is reported the values are 1000 for the mill, 500 for Anna and 0 for the
    // drill.
    return Rows("SELECT RESOURCEID, EXPERIENCE FROM M_RESOURCE WHERE RESOURCEID BETWEEN 871001 AND 871003"
                " ORDER BY RESOURCEID");
}

std::string ReportedTeamTest::FollowUps()
{
    // Filtered by resource and not by step, so a follow-up on a step outside the MO would show as
    // well. The step is printed first, but the rows are sorted by resource.
    return Rows("SELECT MOSTEPID, RESOURCEID FROM M_RSCMOSTEP WHERE RESOURCEID BETWEEN 871001 AND 871003"
                " ORDER BY RESOURCEID, MOSTEPID");
}

std::string ReportedTeamTest::CurrentSetups()
{
    // SetUp stores nothing in M_RSCSETUP, so a row listed here was written during the test.
    return Rows("SELECT SETUPID, RESOURCEID FROM M_RSCSETUP WHERE RESOURCEID BETWEEN 871001 AND 871003"
                " ORDER BY RESOURCEID, SETUPID");
}

std::string ReportedTeamTest::Steps()
{
    // Each of the three steps starts with 10 to process and zeros after it, for example
    // "871001|10|0|0|0".
    return Numbers(Rows("SELECT MOSTEPID, TOPROCESSQTY, PROCESSEDQTY, REJECTEDQTY, MOSTEPSTATUS FROM M_MOSTEP"
                        " WHERE MOID = 871001 ORDER BY MOSTEPID"));
}

std::string ReportedTeamTest::Transactions()
{
    // The starting text is "871001|871002|5|20" and "871003|871001|7|10": step 10 with its steel,
    // step 30 with its parts.
    return Numbers(Rows("SELECT MOSTEPID, ITEMID, TRANSACTIONTYPE, QTY FROM M_TRANSACTION WHERE MOID = 871001"
                        " ORDER BY MOSTEPID, TRANSACTIONTYPE, TRANSACTIONID"));
}

std::string ReportedTeamTest::ItemCounters()
{
    // At the start the part reads "871001|0|0|10" and the steel "871002|100|20|0".
    return Numbers(Rows("SELECT ITEMID, ONHANDQTY, TOCONSUMEQTY, TOPRODUCEQTY FROM M_ITEM"
                        " WHERE ITEMID BETWEEN 871001 AND 871002 ORDER BY ITEMID"));
}
