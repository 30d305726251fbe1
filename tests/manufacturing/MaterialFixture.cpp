/*
 * Stores the widget MO with its items, processes, BOM lines and steps by plain SQL, and gives the
 * tests helpers to add forecast rows, read them back as text and run library calls in a
 * transaction. SetUp registers the clean-up of its rows as well, so a test only registers what it
 * adds outside those conditions. Tests usually change the MO through CommittedOrError, then
 * compare StoredTransactions with literal texts, which works because Number gives each value one
 * fixed spelling.
 */
#include "MaterialFixture.h"

#include "DBTransaction.h"
#include "MCOREdouble.h"
#include "MCOREexception.h"

#include <sstream>

void MaterialTest::SetUp()
{
    // The started flag belongs to MCDouble, not to this fixture, so its old value is kept for
    // TearDown to put back.
    itsWasStarted = MCDouble::IsStarted();
    MCDouble::SetStarted(true);
    // M_ITEM and M_PROCESS refer to each other, so FRAME gets its PROCESSID by an update once
    // process 830002 is stored. The BOM lines cover three cases: BOMITEMTYPE 0 is the steel, 2 the
    // frame taken from a linked MO, and 1 the item a block produces. With 10 to process, steel
    // comes to 10 * 3 = 30.
    Rows("INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (830001, 'COUNT');"
         "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (830001, 830001, 'UNITS', 1);"
         "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (830001, 830001, 'PC', 1);"
         "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
         " TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY) VALUES"
         " (830001, 830001, 'WIDGET', 0, 0, 0, 0, 0, 0, 1000, 1000),"
         " (830002, 830001, 'STEEL', 1, 0, 0, 0, 0, 0, 1000, 1000),"
         " (830003, 830001, 'FRAME', 0, 0, 0, 0, 0, 0, 1000, 1000),"
         " (830004, 830001, 'ALLOY', 1, 0, 0, 0, 0, 0, 1000, 1000);"
         "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, OPRCOUNT, VALIDATED) VALUES"
         " (830001, 830001, 'WIDGETS', 2, 1), (830002, 830003, 'FRAMES', 1, 1);"
         "UPDATE M_ITEM SET PROCESSID = 830002 WHERE ITEMID = 830003;"
         "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER) VALUES"
         " (830001, 830001, 'CUT', 1), (830002, 830001, 'ASSEMBLE', 1), (830003, 830002, 'WELD', 1);"
         "INSERT INTO M_OPERATION (OPERATIONID, CODE, OPRTYPE, NUMBEROFLOTS, QTYEACHLOT, CAPACITYUSED) VALUES"
         " (830002, 'WELDING', 0, 1, 0, 1);"
         "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, REJECTMULTIPLIER, REJECTCONSTANT) VALUES"
         " (830002, 830003, 1, 1, 0);"
         "INSERT INTO M_BOMITEM (BOMITEMID, UOMID, ITEMID, OPERATIONBLOCKID, QTY, PCTREQUIRED, BOMITEMTYPE,"
         " CONSUMPTIONTYPE, MULQTYUOM, MULTIPLEITEMS, ALTSELTYPE) VALUES"
         " (830001, 830001, 830002, 830001, 3, 90, 0, 0, 1, 1, 0),"
         " (830002, 830001, 830003, 830002, 1, 100, 2, 0, 1, 0, 0),"
         " (830003, 830001, 830001, 830002, 1, 100, 1, 0, 1, 0, 0),"
         " (830004, 830001, 830003, 830003, 1, 100, 1, 0, 1, 0, 0);"
         "INSERT INTO M_BOMALTITEM (BOMALTITEMID, BOMITEMID, ITEMID, PRIORITY, UOMID, MULQTYUOM, QTY) VALUES"
         " (830001, 830001, 830004, 1, 830001, 1, 4);"
         "INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, INPROCESSQTY, TOTALQTY,"
         " MULQTYUOM, MOSTATUS, STATUSDATE) VALUES"
         " (830001, 830001, 830001, 830001, 'MO-W', 10, 0, 0, 10, 1, 0, '2026-04-01 00:00:00');"
         "INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, MULTIPLIER, TOTALQTY, TOPROCESSQTY, PROCESSEDQTY,"
         " REJECTEDQTY, FORECASTEDREJECT, MOSTEPSTATUS, STEPNUMBER, MOCODE, PLANNEDENDDATE, STATUSDATE) VALUES"
         " (830001, 830001, 830001, 1, 10, 10, 0, 0, 0, 0, 10, 'MO-W', '2026-04-10 00:00:00', '2026-04-01 00:00:00'),"
         " (830002, 830001, 830002, 1, 10, 10, 0, 0, 0, 0, 20, 'MO-W', '2026-04-12 00:00:00', '2026-04-01 00:00:00')");
    // Rows are found by item rather than by ID, because the library chooses the IDs of what it
    // creates: a linked MO made for FRAME is caught through ITEMID 830003.
    const std::string theItems = "ITEMID BETWEEN 830001 AND 830004";
    const std::string theMOs = "MOID IN (SELECT MOID FROM M_MO WHERE " + theItems + ")";
    RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '0' WHERE PARAMNUMBER = 37");
    const std::string theTransactions = "SELECT TRANSACTIONID FROM M_TRANSACTION WHERE " + theItems + " OR " + theMOs;
    // Allocations come before transactions, and transactions and steps before MOs, because each
    // condition looks up the rows of the later table; with those gone it would match nothing.
    RemoveAfterwards("M_FIRMALLOCATION", "FIRMALLOCID",
                     "PRODUCTIONID IN (" + theTransactions + ") OR CONSUMPTIONID IN (" + theTransactions + ")");
    RemoveAfterwards("M_TEMPALLOCATION", "TEMPALLOCID",
                     "PRODUCTIONID IN (" + theTransactions + ") OR CONSUMPTIONID IN (" + theTransactions + ")");
    RemoveAfterwards("M_TRANSACTION", "TRANSACTIONID", theItems + " OR " + theMOs, true);
    RemoveAfterwards("M_MOSTEP", "MOSTEPID", theMOs, true);
    RemoveAfterwards("M_MO", "MOID", theItems, true);
    RemoveAfterwards("M_BOMALTITEM", "BOMALTITEMID", "BOMALTITEMID = 830001");
    // The range is wider than the four lines stored above, so a test may add BOM lines up to
    // 830099 without registering them.
    RemoveAfterwards("M_BOMITEM", "BOMITEMID", "BOMITEMID BETWEEN 830001 AND 830099");
    RemoveAfterwards("M_OPRBLKOPR", "OPERATIONBLOCKID", "OPERATIONBLOCKID = 830003");
    RemoveAfterwards("M_OPERATIONBLOCK", "OPERATIONBLOCKID", "PROCESSID IN (830001, 830002)", true);
    RemoveAfterwards("M_OPERATION", "OPERATIONID", "OPERATIONID = 830002", true);
    // Undoes the link from FRAME to its process before the process itself is removed.
    RunAfterwards("UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = 830003");
    RemoveAfterwards("M_PROCESS", "PROCESSID", "PROCESSID IN (830001, 830002)", true);
    RemoveAfterwards("M_ITEM", "ITEMID", theItems, true);
    RemoveAfterwards("M_UOM", "UOMID", "UOMID = 830001");
    RemoveAfterwards("M_UOMSYSTEM", "UOMSYSTEMID", "UOMSYSTEMID = 830001");
    RemoveAfterwards("M_UOMCLASS", "UOMCLASSID", "UOMCLASSID = 830001");
    SessionTest::SetUp();
}

void MaterialTest::TearDown()
{
    // The reverse of SetUp: the base class finishes while the flag is still set, and only then is
    // the old value restored.
    SessionTest::TearDown();
    MCDouble::SetStarted(itsWasStarted);
}

// The extra columns and values are pasted in as they are, so each text must start with a comma and
// both must name the same number of entries, such as ", CONSUMPTIONTYPE" with ", 1". The row
// always belongs to MO_ID, whatever step is given.
std::int32_t MaterialTest::StoreTransaction(std::int32_t prmID, std::int32_t prmStepID, std::int32_t prmItemID,
                                            std::int32_t prmType, double prmQty, const char* prmMoreColumnsP,
                                            const char* prmMoreValuesP)
{
    std::ostringstream theSQL;
    theSQL << "INSERT INTO M_TRANSACTION (TRANSACTIONID, MOID, MOSTEPID, ITEMID, UOMID, MULQTYUOM, QTY,"
           << " TRANSACTIONTYPE, TRANSACTIONDATE, ORGFIRMALLOCQTY, INVFIRMALLOCQTY, INVTEMPALLOCQTY,"
           << " FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, PCTREQUIRED, ALTERNATEITEM, LINKEDSUBASSEMBLY"
           << prmMoreColumnsP << ") VALUES (" << prmID << ", " << MO_ID << ", " << prmStepID << ", " << prmItemID
           << ", 830001, 1, " << prmQty << ", " << prmType << ", '2026-04-10 00:00:00', 0, 0, 0, 0, 0, 100, 0, 0"
           << prmMoreValuesP << ")";
    Rows(theSQL.str());
    return prmID;
}

// Only an existing parameter row is changed; a number without one stays absent. SetUp registers a
// reset for parameter 37 alone.
void MaterialTest::SetSysParam(int prmNumber, int prmValue)
{
    Rows("UPDATE M_SYSPARAM SET PARAMVALUE = '" + std::to_string(prmValue)
         + "' WHERE PARAMNUMBER = " + std::to_string(prmNumber));
}

std::vector<std::string> MaterialTest::StoredTransactions(bool prmWithID, std::int32_t prmStepID)
{
    std::string theSQL = "SELECT TRANSACTIONID, MOSTEPID, ITEMID, TRANSACTIONTYPE, QTY FROM M_TRANSACTION WHERE MOID = "
                         + std::to_string(MO_ID);
    // Step 0 stands for no filter, so the rows of every step of the MO are returned.
    if (prmStepID != 0)
        theSQL += " AND MOSTEPID = " + std::to_string(prmStepID);
    std::vector<std::string> theRows;
    std::istringstream theText(Rows(theSQL + " ORDER BY MOSTEPID, ITEMID, TRANSACTIONID"));
    for (std::string theLine; std::getline(theText, theLine, '\n');) {
        std::istringstream theColumns(theLine);
        std::string theRow;
        int theColumn = 0;
        for (std::string theValue; std::getline(theColumns, theValue, '|'); ++theColumn) {
            // The loop header still counts the skipped column, so only the leading ID is dropped.
            if (theColumn == 0 && !prmWithID)
                continue;
            // Going through a double evens out how the database writes numbers, so 30.00 and 30
            // both read "30". Each selected column must be numeric, or std::stod throws.
            theRow += (theRow.empty() ? "" : "|") + Number(std::stod(theValue));
        }
        if (!theRow.empty())
            theRows.push_back(theRow);
    }
    return theRows;
}

// Ten significant digits let any 32-bit ID print in full, where the stream's default of six would
// turn 1234567 into 1.23457e+06. Trailing zeros are dropped: 12.50 gives "12.5".
std::string Number(double prmValue)
{
    std::ostringstream theText;
    theText.precision(10);
    theText << prmValue;
    return theText.str();
}

// A caught error returns before Commit is reached, so the scope ends uncommitted and the caller
// gets the error's text. Exceptions of other types pass through to the test. An empty result means
// that the call raised nothing and the commit succeeded.
std::string CommittedOrError(DatabaseConnection* prmSessionP, const std::function<void()>& prmCall)
{
    DBTransaction theScope(prmSessionP);
    try {
        prmCall();
    } catch (const BRErrObj& prmError) {
        return prmError.GetText();
    } catch (const MCException& prmError) {
        return prmError.what();
    }
    return theScope.Commit() ? "" : "not committed";
}
