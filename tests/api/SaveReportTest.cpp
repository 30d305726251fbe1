// What the library tells a client about its saves, through a C client
// (client/SaveReportClient.c): a change that another session made since the
// object was read refuses the save, warnings reach the client, a walk that
// cannot run says why, a failed save leaves the session working, a roll-back
// the client asks for is quiet, and a vector refuses an element of another
// type with a text.
#include "ApiTestSession.h"
#include "FreshProcess.h"
#include "SaveReportClient.h"
#include "ScopedEnvironment.h"
#include "TestLogFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <sstream>
#include <string>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Every row of the change cases was last written before the tests run: a save
// of today stamps another date.
constexpr const char* REPORT_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (880001, 'SR-WEIGHT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (880001, 880001, 'SR-METRIC', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (880001, 880001, 'SR-KG', 1);"
    "INSERT INTO M_ITEMCLASS (ITEMCLASSID, CODE) VALUES (880001, 'SR-CLASS'), (880002, 'SR-TAKEN');"
    "INSERT INTO M_ITEM (ITEMID, CODE, UOMID, ITEMTYPE, ONHANDQTY) VALUES (880001, 'SR-ITEM', 880001, 0, 0),"
    " (880002, 'SR-WARNED', 880001, 0, 0), (880003, 'SR-VECTOR', 880001, 0, 0);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY)"
    " VALUES (880001, 880001, 'SR-PROCESS', 0, 0, 1, 0);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE) VALUES (880001, 880001,"
    " 'SR-BLOCK', 1, 0);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY)"
    " VALUES (880002, 880001, 'SR-MO-PROCESS', 1, 0, 1, 0);"
    "INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOPROCESSQTY, TOTALQTY) VALUES (880001, 880002, 880001,"
    " 880001, 'SR-MO', 1, 1);"
    "INSERT INTO M_CUSTOMER (CUSTOMERID, CODE) VALUES (880001, 'SR-CUSTOMER');"
    "INSERT INTO M_COHEADER (COHEADERID, CUSTOMERID, CODE, REQUESTEDDATE, STATUSDATE, COHEADERSTATUS) VALUES"
    " (880001, 880001, 'SR-ORDER', '2026-01-05 08:00:00', '2026-01-05 08:00:00', 0);"
    "INSERT INTO M_SUPPLIER (SUPPLIERID, CODE) VALUES (880001, 'SR-SUPPLIER');"
    "INSERT INTO M_CROSSREFCUST (CROSSREFCUSTID, CROSSREFCODE, ITEMID, CUSTOMERID) VALUES (880001, 'SR-C', 880001,"
    " 880001);"
    "INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, CROSSREFCODE, ITEMID, SUPPLIERID, LEADTIME, LEADTIMELOTSIZE, COST,"
    " DEFAULTSUPPLIER) VALUES (880001, 'SR-S', 880001, 880001, 1, 1, 1, 1);"
    "INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, POHEADERSTATUS, REQUESTEDDATE) VALUES (880001, 880001,"
    " 'SR-PO', 1, '2026-03-10 08:00:00');"
    "INSERT INTO M_POLINEITEM (POLINEITEMID, POHEADERID, ITEMID, UOMID, LINENUMBER, MULQTYUOM, TOTALQTY,"
    " RECEIVEDQTY, TORECEIVEQTY, POLINEITEMSTATUS) VALUES (880001, 880001, 880001, 880001, 1, 1, 1, 0, 1, 0);"
    "INSERT INTO M_PURCHASERCM (PURCHASERCMID, ITEMID, QTY, APPLIED) VALUES (880001, 880001, 1, 0);"
    "INSERT INTO M_POCHANGERCM (POCHANGERCMID, POLINEITEMID, APPLIED, INITIALQTY, RCMQTY, INITIALDATE, RCMDATE)"
    " VALUES (880001, 880001, 0, 1, 1, '2026-03-10 08:00:00', '2026-03-12 08:00:00');"
    "INSERT INTO M_MOCHANGERCM (MOCHANGERCMID, MOID, APPLIED, INITIALQTY, RCMQTY, INITIALDATE, RCMDATE) VALUES"
    " (880001, 880001, 0, 2, 1, '2026-03-10 08:00:00', '2026-03-10 08:00:00');"
    "INSERT INTO M_ALTMOSTEPGROUP (ALTMOSTEPGROUPID, MOID, ALTMOSTYPE) VALUES (880001, 880001, 0);"
    "INSERT INTO M_ALTMOSTEPROUTE (ALTMOSTEPROUTEID, ALTMOSTEPGROUPID, ACTIVEROUTE) VALUES (880001, 880001, 1);"
    "INSERT INTO M_ALTMOSTEP (ALTMOSTEPID, MOID, ALTMOSTEPROUTEID, MULTIPLIER, MULTIPLIERTYPE, TOTALQTY,"
    " TOPROCESSQTY, STEPNUMBER, MOCODE) VALUES (880001, 880001, 880001, 1, 0, 1, 1, 1, 'SR-MO');"
    "INSERT INTO M_MOSTEPGROUP (MOSTEPGROUPID, CODE, MOSTEPGROUPTYPE, INDIVISIBLE, EXCLUSIVEGROUP) VALUES (880001,"
    " 'SR-GROUP', 1, 0, 0), (880002, 'SR-LINKED', 1, 0, 0), (880003, 'SR-FIRST', 1, 0, 0),"
    " (880004, 'SR-SECOND', 1, 0, 0);"
    "INSERT INTO M_MOSTEPGROUPSP (MOSTEPGROUPSPID, MOSTEPGROUPPREDID, MOSTEPGROUPSUCCID) VALUES (880001, 880001,"
    " 880002);"
    "INSERT INTO M_MOSTEP (MOSTEPID, MOID, ALTMOSTEPID, STEPNUMBER, MOCODE, MULTIPLIER, TOTALQTY, TOPROCESSQTY,"
    " MOSTEPSTATUS) VALUES (880001, 880001, 880001, 1, 'SR-MO', 1, 1, 1, 0);"
    "INSERT INTO M_COLINEITEM (COLINEITEMID, COHEADERID, ITEMID, UOMID, LINENUMBER, TOTALQTY, TODELIVERQTY,"
    " DELIVEREDQTY, REQUESTEDDATE) VALUES (880001, 880001, 880001, 880001, 1, 1, 1, 0, '2026-01-05 08:00:00');"
    "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, QTY, MULQTYUOM, TRANSACTIONTYPE, TRANSACTIONDATE)"
    " VALUES (880001, 880001, 880001, 1, 1, 0, '2026-01-05 08:00:00');"
    "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, POLINEITEMID, COLINEITEMID, QTY, MULQTYUOM,"
    " TRANSACTIONTYPE, TRANSACTIONDATE) VALUES (880002, 880001, 880001, 880001, NULL, 10, 1, 1, '2026-03-10 08:00:00'),"
    " (880003, 880001, 880001, NULL, 880001, 10, 1, 3, '2026-03-10 08:00:00');"
    "INSERT INTO M_FIRMALLOCATION (FIRMALLOCID, PRODUCTIONID, CONSUMPTIONID, FIRMALLOCTYPE, QTY) VALUES (880001,"
    " 880002, 880003, 0, 1);"
    "INSERT INTO M_TEMPALLOCATION (TEMPALLOCID, PRODUCTIONID, CONSUMPTIONID, TEMPALLOCTYPE, QTY) VALUES (880001,"
    " 880002, 880003, 0, 1);"
    "UPDATE M_TRANSACTION SET FIRMALLOCATIONQTY = 1, TEMPALLOCATIONQTY = 1 WHERE TRANSACTIONID IN (880002, 880003);"
    "INSERT INTO M_SCHCONSTRAINT (SCHCONSTRAINTID, MOSTEPID, ITEMID, SCHCONSTRAINTTYPE, ADDITIONALDELAY)"
    " VALUES (880001, 880001, 880001, 7, 0);"
    "INSERT INTO M_CALENDAR (CALENDARID, SECTION, CODE) VALUES (880001, 0, 'SR-CALENDAR');"
    "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, SCHSETUP, MCHSTATE, TOOLSTATE, SEQUENCENUMBER)"
    " VALUES (880001, 'SR-SETUPCLASS', 0, 0, 1, 0, 0);"
    "INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE, GRADATIONLEVEL) VALUES (880001, 880001, 'SR-SETUP', 0);"
    "INSERT INTO T_TESTPARENT (PARENTID, CODE) VALUES (880001, 'SR-PARENT');"
    "INSERT INTO M_RESOURCE (RESOURCEID, CODE, RSCTYPE, BATCHINGMAXCAP, BATCHINGMINCAP) VALUES (880001, 'SR-RESOURCE', 0, 1, 1);"
    "INSERT INTO M_SCHWORKTEAM (SCHWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE, DURATION, TEAMSTATUS)"
    " VALUES (880001, 880001, 1, '2026-01-05 08:00:00', '2026-01-05 09:00:00', 3600, 1);"
    "INSERT INTO M_HSTWORKTEAM (HSTWORKTEAMID, MOSTEPID, QTY, STARTDATE, ENDDATE, DURATION, TEAMSTATUS)"
    " VALUES (880001, 880001, 1, '2026-01-05 08:00:00', '2026-01-05 09:00:00', 3600, 1);"
    "INSERT INTO M_AREA (AREAID, CODE) VALUES (880001, 'SR-AREA');"
    "INSERT INTO M_DEPARTMENT (DEPARTMENTID, CODE) VALUES (880001, 'SR-DEPARTMENT');"
    "INSERT INTO M_SCHANALYST (SCHANALYSTID, CODE) VALUES (880001, 'SR-ANALYST');"
    "INSERT INTO M_WORKCENTER (WORKCENTERID, CODE, CAPACITY) VALUES (880001, 'SR-WORKCENTER', 0);"
    "INSERT INTO M_RSCMODEL (RSCMODELID, CODE, RSCMODELTYPE) VALUES (880001, 'SR-MODEL', 0);"
    "INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, RSCMODELID, REQUIREDQTY) VALUES (880001, 880001, 1);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, CAPACITYUSED, STDRATEQTY, STDRATEDURATION, REJECTMULTIPLIER,"
    " WORKTEAMLOTSIZE, WORKTEAMMINQTY, MAXPRLLWORKTEAM, NUMBEROFLOTS) VALUES (880001, 'SR-OPERATION', 1, 1, 60, 1, 1, 1,"
    " 1, 1);"
    "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES (880001, 880001, 1, 1);"
    "UPDATE M_ALTMOSTEP SET OPERATIONID = 880001 WHERE ALTMOSTEPID = 880001;"
    "UPDATE M_MOSTEP SET OPERATIONID = 880001 WHERE MOSTEPID = 880001;"
    "INSERT INTO M_TOOLREQ (TOOLREQID, OPERATIONID, NUMBERTOOLSREQ) VALUES (880001, 880001, 1);"
    "INSERT INTO M_QUALIFIEDTEAM (QUALIFIEDTEAMID, CODE) VALUES (880001, 'SR-TEAM');"
    "INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, RESOURCEID, QUALIFIEDTEAMID, REQUIREDQTY) VALUES (880002, 880001,"
    " 880001, 0);";

// Rows go before the rows they refer to, for instance allocations before transactions and
// transactions before order lines. The item's PROCESSID is cleared first, since item and process
// refer to each other. Most rows are found by ID because the change cases rename them, SR-BLOCK to
// SR-FIRST for one. Items and item classes go by the SR- prefix, which also catches classes such
// as SR-TWICE that the client creates under IDs unknown here. M_BOMITEM and M_ITEMUOM are emptied
// for these IDs too, although REPORT_ROWS puts nothing in them.
constexpr const char* REPORT_CLEAN_UP =
    "DELETE FROM M_RSCMODELLIST WHERE RSCMODELLISTID IN (880001, 880002);"
    "DELETE FROM M_QUALIFIEDTEAM WHERE QUALIFIEDTEAMID = 880001; DELETE FROM T_TESTPARENT WHERE PARENTID = 880001;"
    "DELETE FROM M_SCHWORKTEAM WHERE SCHWORKTEAMID = 880001; DELETE FROM M_SCHCONSTRAINT WHERE SCHCONSTRAINTID = 880001;"
    "DELETE FROM M_HSTWORKTEAM WHERE HSTWORKTEAMID = 880001;"
    "DELETE FROM M_RESOURCE WHERE RESOURCEID = 880001; DELETE FROM M_RSCMODEL WHERE RSCMODELID = 880001;"
    "DELETE FROM M_CALENDAR WHERE CALENDARID = 880001;"
    "DELETE FROM M_SETUP WHERE SETUPID = 880001; DELETE FROM M_SETUPCLASS WHERE SETUPCLASSID = 880001;"
    "DELETE FROM M_FIRMALLOCATION WHERE FIRMALLOCID = 880001; DELETE FROM M_TEMPALLOCATION WHERE TEMPALLOCID = 880001;"
    "DELETE FROM M_TRANSACTION WHERE ITEMID IN (880001, 880002, 880003);"
    "DELETE FROM M_MOSTEP WHERE MOSTEPID = 880001; DELETE FROM M_ALTMOSTEP WHERE ALTMOSTEPID = 880001;"
    "DELETE FROM M_MOSTEPGROUPSP WHERE MOSTEPGROUPSPID = 880001;"
    "DELETE FROM M_MOSTEPGROUP WHERE MOSTEPGROUPID BETWEEN 880001 AND 880004;"
    "DELETE FROM M_ALTMOSTEPROUTE WHERE ALTMOSTEPROUTEID = 880001;"
    "DELETE FROM M_ALTMOSTEPGROUP WHERE ALTMOSTEPGROUPID = 880001;"
    "DELETE FROM M_COLINEITEM WHERE COLINEITEMID = 880001;"
    "DELETE FROM M_POCHANGERCM WHERE POCHANGERCMID = 880001;"
    "DELETE FROM M_PURCHASERCM WHERE PURCHASERCMID = 880001; DELETE FROM M_POLINEITEM WHERE POLINEITEMID = 880001;"
    "DELETE FROM M_POHEADER WHERE POHEADERID = 880001; DELETE FROM M_CROSSREFSUP WHERE CROSSREFSUPID = 880001;"
    "DELETE FROM M_CROSSREFCUST WHERE CROSSREFCUSTID = 880001; DELETE FROM M_SUPPLIER WHERE SUPPLIERID = 880001;"
    "DELETE FROM M_MOCHANGERCM WHERE MOCHANGERCMID = 880001;"
    "DELETE FROM M_COHEADER WHERE COHEADERID = 880001;"
    "DELETE FROM M_CUSTOMER WHERE CUSTOMERID = 880001; DELETE FROM M_MO WHERE MOID = 880001;"
    "DELETE FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID = 880001; DELETE FROM M_BOMITEM WHERE OPERATIONBLOCKID = 880001;"
    "UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = 880001;"
    "DELETE FROM M_OPERATIONBLOCK WHERE OPERATIONBLOCKID = 880001; DELETE FROM M_PROCESS WHERE PROCESSID IN (880001, 880002);"
    "DELETE FROM M_ITEMUOM WHERE ITEMID IN (880001, 880002, 880003);"
    "DELETE FROM M_ITEM WHERE CODE LIKE 'SR-%'; DELETE FROM M_ITEMCLASS WHERE CODE LIKE 'SR-%';"
    "DELETE FROM M_UOM WHERE UOMID = 880001; DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 880001;"
    "DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 880001;"
    "DELETE FROM M_WORKCENTER WHERE WORKCENTERID = 880001; DELETE FROM M_SCHANALYST WHERE SCHANALYSTID = 880001;"
    "DELETE FROM M_DEPARTMENT WHERE DEPARTMENTID = 880001; DELETE FROM M_AREA WHERE AREAID = 880001;"
    "DELETE FROM M_TOOLREQ WHERE TOOLREQID = 880001; DELETE FROM M_OPERATION WHERE OPERATIONID = 880001;";

class SaveReportTest : public ClientScenarioTest {
protected:
    SaveReportTest() : ClientScenarioTest(REPORT_ROWS, REPORT_CLEAN_UP) {}
};

// One stored object of a type with a ModificationDate field, and a field that
// both sessions change.
struct ChangeCase {
    // Also serves as the name of the test instance, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* itsTypeP;
    const char* itsTableP;
    // The column that identifies the row; the test looks for 880001 in it whatever the type.
    const char* itsIdentityColumnP;
    // The field name as the library knows it. The test turns it into capitals to get the column
    // name, so a field whose column is called otherwise cannot be used here.
    const char* itsFieldP;
    // Saved by the session that comes first and expected in the column afterwards, so it must
    // differ from what REPORT_ROWS stores. Qty of FirmAllocation, for example, is stored as 1 and
    // changed to 2.
    const char* itsFirstP;
    // The value of the refused save. It must not contain the first value, or the check on the
    // column could not tell the two apart.
    const char* itsSecondP;
    // How the column reads the first value, where not as it was given.
    const char* itsStoredFirstP = nullptr;
};

// GoogleTest finds this function by the type of its argument and prints the type name for a
// failing case, where it would otherwise show the bytes of the struct.
void PrintTo(const ChangeCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsTypeP;
}

// A new type with a ModificationDate needs an entry here, a row with ID 880001 in REPORT_ROWS and
// a delete in REPORT_CLEAN_UP; LostUpdateCases fails until the entry exists. Values that refer to
// other rows need those rows as well: MOStepGroupSP moves its successor from group 880002 to
// 880003 and then tries 880004, and all of them are stored. Dates are given with the day first, so
// 06/01/2026 is the sixth of January and is stored as 2026-01-06.
const ChangeCase theChangeCases[] = {
    {"UOMClass", "M_UOMCLASS", "UOMCLASSID", "Description", "first", "second"},
    {"UOMSystem", "M_UOMSYSTEM", "UOMSYSTEMID", "Description", "first", "second"},
    {"UOM", "M_UOM", "UOMID", "Description", "first", "second"},
    {"ItemClass", "M_ITEMCLASS", "ITEMCLASSID", "Description", "first", "second"},
    {"Item", "M_ITEM", "ITEMID", "Description", "first", "second"},
    {"Process", "M_PROCESS", "PROCESSID", "Description", "first", "second"},
    {"OperationBlock", "M_OPERATIONBLOCK", "OPERATIONBLOCKID", "Code", "SR-FIRST", "SR-SECOND"},
    {"MO", "M_MO", "MOID", "Description", "first", "second"},
    {"MOStep", "M_MOSTEP", "MOSTEPID", "Description", "first", "second"},
    {"MOStepGroup", "M_MOSTEPGROUP", "MOSTEPGROUPID", "Description", "first", "second"},
    {"MOStepGroupSP", "M_MOSTEPGROUPSP", "MOSTEPGROUPSPID", "MOStepGroupSuccID", "880003", "880004"},
    // A client changes only the planned dates and the note of an alternative step.
    {"AltMOStep", "M_ALTMOSTEP", "ALTMOSTEPID", "PlannedStartDate", "06/01/2026 08:00:00", "07/01/2026 08:00:00",
     "2026-01-06 08:00:00"},
    {"Transaction", "M_TRANSACTION", "TRANSACTIONID", "Reference", "first", "second"},
    {"FirmAllocation", "M_FIRMALLOCATION", "FIRMALLOCID", "Qty", "2", "3"},
    {"TempAllocation", "M_TEMPALLOCATION", "TEMPALLOCID", "Qty", "2", "3"},
    {"Customer", "M_CUSTOMER", "CUSTOMERID", "Name", "first", "second"},
    {"Supplier", "M_SUPPLIER", "SUPPLIERID", "Name", "first", "second"},
    {"CrossRefCust", "M_CROSSREFCUST", "CROSSREFCUSTID", "CrossRefCode", "SR-FIRST", "SR-SECOND"},
    {"CrossRefSup", "M_CROSSREFSUP", "CROSSREFSUPID", "CrossRefCode", "SR-FIRST", "SR-SECOND"},
    {"POHeader", "M_POHEADER", "POHEADERID", "Code", "SR-FIRST", "SR-SECOND"},
    {"COHeader", "M_COHEADER", "COHEADERID", "Code", "SR-FIRST", "SR-SECOND"},
    {"POLineItem", "M_POLINEITEM", "POLINEITEMID", "Description", "first", "second"},
    {"COLineItem", "M_COLINEITEM", "COLINEITEMID", "Description", "first", "second"},
    // A stored recommendation changes only by being applied.
    {"PurchaseRcm", "M_PURCHASERCM", "PURCHASERCMID", "Applied", "1", "0"},
    // A stored recommendation changes only by being applied; this one asks
    // for the quantity that SR-MO has already.
    {"MOChangeRcm", "M_MOCHANGERCM", "MOCHANGERCMID", "Applied", "1", "0"},
    // This one moves the line's confirmed date.
    {"POChangeRcm", "M_POCHANGERCM", "POCHANGERCMID", "Applied", "1", "0"},
    {"Calendar", "M_CALENDAR", "CALENDARID", "Code", "SR-FIRST", "SR-SECOND"},
    {"SetupClass", "M_SETUPCLASS", "SETUPCLASSID", "SequenceNumber", "2", "3"},
    {"Setup", "M_SETUP", "SETUPID", "Code", "SR-FIRST", "SR-SECOND"},
    {"TestParent", "T_TESTPARENT", "PARENTID", "Description", "first", "second"},
    {"Resource", "M_RESOURCE", "RESOURCEID", "Name", "first", "second"},
    {"Area", "M_AREA", "AREAID", "Description", "first", "second"},
    {"Department", "M_DEPARTMENT", "DEPARTMENTID", "Description", "first", "second"},
    {"SchAnalyst", "M_SCHANALYST", "SCHANALYSTID", "Name", "first", "second"},
    {"WorkCenter", "M_WORKCENTER", "WORKCENTERID", "Capacity", "2", "3"},
    {"RscModel", "M_RSCMODEL", "RSCMODELID", "Description", "first", "second"},
    {"RscModelList", "M_RSCMODELLIST", "RSCMODELLISTID", "RequiredQty", "2", "3"},
    {"Operation", "M_OPERATION", "OPERATIONID", "Description", "first", "second"},
    {"ToolReq", "M_TOOLREQ", "TOOLREQID", "NumberToolsReq", "2", "3"},
    {"QualifiedTeam", "M_QUALIFIEDTEAM", "QUALIFIEDTEAMID", "Description", "first", "second"},
    {"HstWorkTeam", "M_HSTWORKTEAM", "HSTWORKTEAMID", "Qty", "2", "3"},
};

// Joins the stored rows of SaveReportTest with one entry of theChangeCases per test instance.
class LostUpdateTest : public SaveReportTest, public ::testing::WithParamInterface<ChangeCase> {};

// Two sessions change the same field of one stored object, and the second save has to be refused.
// The client checks the answers that the sessions get; the queries after it check that the row
// holds the first value and carries a newer date.
TEST_P(LostUpdateTest, SecondSessionsChangeIsRefusedAndNotWritten)
{
    const ChangeCase& theCase = GetParam();
    const std::string theTable = theCase.itsTableP;
    const std::string theIdentity = theCase.itsIdentityColumnP;
    // REPORT_ROWS leaves MODIFICATIONDATE unset, so the row gets a fixed old date here. The last
    // query compares against this same date, and the two have to be changed together.
    Query("UPDATE " + theTable + " SET MODIFICATIONDATE = '2026-01-05 10:00:00' WHERE " + theIdentity + " = 880001;");
    const ApiClientLogin theLogin = Login();
    // An answer of 0 means that the whole exchange went as expected, the refusal included;
    // otherwise the report says what did not. The test stops here on a failure, since the row
    // would then prove nothing.
    ASSERT_EQ(SaveReportLostUpdate(&theLogin, theCase.itsTypeP, 880001, theCase.itsFieldP, theCase.itsFirstP,
                                   theCase.itsSecondP, Report(), ReportSize()),
              0)
        << Report();
    std::string theColumn = theCase.itsFieldP;
    // MOStepGroupSuccID becomes MOSTEPGROUPSUCCID, for example. The cast to unsigned char is
    // needed because toupper is undefined for negative values, which a plain char may have.
    for (char& theLetter : theColumn)
        theLetter = static_cast<char>(std::toupper(static_cast<unsigned char>(theLetter)));
    // The value is looked for as a part of the answer, because the answer also carries the line
    // end. Only PlannedStartDate is stored in another form than it was given, and its entry says
    // which.
    EXPECT_THAT(Query("SELECT " + theColumn + " FROM " + theTable + " WHERE " + theIdentity + " = 880001;"),
                HasSubstr(theCase.itsStoredFirstP != nullptr ? theCase.itsStoredFirstP : theCase.itsFirstP));
    // Counts the row only if a save has moved its date past the one set above. A first save that
    // wrote the value without stamping the row would give 0 here.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM " + theTable + " WHERE " + theIdentity +
                    " = 880001 AND MODIFICATIONDATE > '2026-01-05 10:00:00';"),
              "1\n");
}

// Each instance is named after its type, so a failure shows at once which type lost an update.
INSTANTIATE_TEST_SUITE_P(EveryTypeWithAModificationDate, LostUpdateTest, ::testing::ValuesIn(theChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& prmInfo) { return prmInfo.param.itsTypeP; });

// The records of the scheduling engine are not among them: a stored one is
// never saved again (tests/schedule).
TEST(LostUpdateCases, CoverEveryRegisteredTypeWithAModificationDate)
{
    const std::set<std::string> theNeverSavedAgain{"SchBatch", "SchConstraint", "SchWorkTeam"};
    // Filled from the library's own register and not from a list kept here, so a type registered
    // later turns up without a change to this test.
    std::set<std::string> theDated;
    // The names come as one text parted by tabs, which is why getline is given a tab as its
    // delimiter.
    std::istringstream theList(BRGetObjectsName());
    for (std::string theType; std::getline(theList, theType, '\t');) {
        // A field type of 0 means that the type has no such field, so types without a
        // ModificationDate drop out here.
        if (BRGetFieldType(theType.c_str(), "ModificationDate") != 0 && theNeverSavedAgain.count(theType) == 0)
            theDated.insert(theType);
    }
    std::set<std::string> theCovered;
    for (const ChangeCase& theCase : theChangeCases)
        theCovered.insert(theCase.itsTypeP);
    // The sets must agree both ways. A dated type without a case fails the test, and so does a
    // case whose type is not registered, has no ModificationDate or is listed as never saved
    // again.
    EXPECT_EQ(theCovered, theDated);
}

// The counterpart of the lost update: a session that saves its own object again must not be
// refused because of the date that its earlier save stamped.
TEST_F(SaveReportTest, OneSessionSavesItsObjectAgainInOneTransactionAndAcrossTwo)
{
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(SaveReportSavesTwice(&theLogin, "SR-TWICE", Report(), ReportSize()), 0) << Report();
    // The text is that of the last save, so an earlier one left in place shows up as a difference.
    // The date is part of the condition: a row without a stamp is not found, and the empty answer
    // fails the comparison.
    EXPECT_EQ(Query("SELECT DESCRIPTION FROM M_ITEMCLASS WHERE CODE = 'SR-TWICE' AND MODIFICATIONDATE IS NOT NULL;"),
              "changed in a third transaction\n");
}

// Uses an item of its own, SR-WARNED, so that the save does not touch the item on which the change
// cases rest.
TEST_F(SaveReportTest, WarningOfASaveReachesTheClient)
{
    const ApiClientLogin theLogin = Login();
    EXPECT_EQ(SaveReportWarning(&theLogin, 880002, Report(), ReportSize()), 0) << Report();
}

// Each kind of value that cannot be read as a date.
class DateConditionTest : public SaveReportTest, public ::testing::WithParamInterface<const char*> {};

// A condition that cannot be understood must not look like one that matched nothing. The client
// therefore expects no object together with a text that contains "cannot be read".
TEST_P(DateConditionTest, WalkAnswersNoObjectWithATextNotAsNoMatch)
{
    // The parameter brings its own quotation marks, because the kind of quote is one of the things
    // that vary between the cases.
    const std::string theCondition = std::string("CreationDate > ") + GetParam();
    const ApiClientLogin theLogin = Login();
    // The null pointer stands where the test of the ended session passes a function: nothing has
    // to happen in between, as the condition alone makes the walk fail.
    EXPECT_EQ(SaveReportFailedWalk(&theLogin, "ItemClass", theCondition.c_str(), "cannot be read", nullptr, Report(),
                                   ReportSize()),
              0)
        << Report();
}

// The first value has dashes, the second double quotes and the day first. The third has slashes
// and the year first but names month 13 and day 45, so a check of the shape alone would let it
// through. The last is no date at all.
INSTANTIATE_TEST_SUITE_P(OutsideThePattern, DateConditionTest,
                         ::testing::Values("'2026-01-05 10:00:00'", "\"05/01/2026 10:00:00\"", "'2026/13/45 10:00:00'",
                                           "'tomorrow'"));

// Ends every other server process of the test database: the session's own
// and its child's.
int terminatedCount = 0;

// Handed to the client as a plain function without arguments. It therefore fetches the database
// through TestDatabase::Get() and leaves its count in terminatedCount, where the test can read it.
void EndTheSessionsServerProcesses()
{
    // The condition on the process ID spares the connection that runs this query, and the one on
    // the database name leaves other databases of the server alone. COUNT takes in each process
    // addressed, whether the server answers true or false for it. The conversion to a number stops
    // at the line end.
    terminatedCount = std::stoi(TestDatabase::Get().RunClient(
        "SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity"
        " WHERE datname = current_database() AND pid <> pg_backend_pid();"));
}

TEST_F(SaveReportTest, WalkAfterTheServerEndedTheSessionAnswersNoObjectWithTheDatabasesText)
{
    // Comes before the login, since the function above relies on views and functions that only
    // PostgreSQL has.
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "only a PostgreSQL server lets one session end another's server process";
    const ApiClientLogin theLogin = Login();
    // The text looked for is the start of the server's own message to a connection it ends, so a
    // general failure text of the library would not be enough.
    EXPECT_EQ(SaveReportFailedWalk(&theLogin, "ItemClass", "Code = 'SR-CLASS'", "terminating connection",
                                   &EndTheSessionsServerProcesses, Report(), ReportSize()),
              0)
        << Report();
    // Shows that the walk failed for the intended reason. If the client never called the function,
    // or it found no process to end, the count is still 0. More than one is allowed, as a session
    // can have a second server process.
    EXPECT_GE(terminatedCount, 1);
}

// A failed save must not spoil the transaction around it: the next save in the same transaction
// has to go through and be kept.
TEST_F(SaveReportTest, SaveAfterAFailedOneInATransactionOfMode0Succeeds)
{
    const ApiClientLogin theLogin = Login();
    // SR-TAKEN is the code of the stored class 880002, so a new class with that code fails to
    // save. SR-AFTER is free and must succeed.
    ASSERT_EQ(SaveReportSaveAfterFailure(&theLogin, "SR-TAKEN", "SR-AFTER", Report(), ReportSize()), 0) << Report();
    // The client's own answer is not enough, since a save could report success and still be lost
    // with the transaction; the row has to be there once the client is done.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_ITEMCLASS WHERE CODE = 'SR-AFTER';"), "1\n");
}

// The roll-back runs in a process of its own, and its result, report and output come back as one
// text that is checked here, next to the log file and the table.
TEST_F(SaveReportTest, ClientsRollbackWritesNothingToTheErrorLogOrTheOutput)
{
    const std::string theFolder = CurrentTestLogFolder();
    // The lambda is called on the spot, which limits the life of theLogs to the run of the fresh
    // process.
    const std::string theOutput = [&] {
        // The library reads its log folder when it loads: a fresh process has its own.
        const ScopedEnvironment theLogs("ZENTROVALOGFILES", theFolder.c_str());
        // Variables set inside would stay in the other process, so everything the checks need is
        // packed into the string that it returns.
        return RunInFreshProcess(theFolder, [&] {
            // Made before the capture starts, so that output from preparing the login does not
            // count against the roll-back.
            const ApiClientLogin theLogin = Login();
            ::testing::internal::CaptureStdout();
            ::testing::internal::CaptureStderr();
            const int theResult = SaveReportRollback(&theLogin, "SR-ROLLED", Report(), ReportSize());
            const std::string theOut = ::testing::internal::GetCapturedStdout();
            const std::string theErr = ::testing::internal::GetCapturedStderr();
            // A good run gives "0 ", then the report, a bar and whatever was printed.
            return std::to_string(theResult) + " " + Report() + "|" + theOut + theErr;
        });
    }();
    // Comparing the number together with the blank after it accepts 0 alone: -1 gives "-1" and 10
    // gives "10".
    EXPECT_EQ(theOutput.substr(0, 2), "0 ") << theOutput;
    // The search covers the report as well as both output streams, so the report must not mention
    // the roll-back either.
    EXPECT_THAT(theOutput, Not(HasSubstr("rolled back"))) << theOutput;
    EXPECT_THAT(theOutput, Not(HasSubstr("ERROR"))) << theOutput;
    // The folder is the one set for this run, so the log is checked apart from those of other
    // tests.
    EXPECT_EQ(ReadTextFile(theFolder + "/BRERROR.LOG"), "");
    // Silence must not come from a roll-back that never happened: no row with the code may be
    // left.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_ITEMCLASS WHERE CODE = 'SR-ROLLED';"), "0\n");
}

// Works on the item SR-VECTOR, which no other test here changes, and offers its vector an item
// class as an element.
TEST_F(SaveReportTest, VectorRefusesAnElementOfAnotherTypeWithATextAndWritesNoRowOfIt)
{
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(SaveReportWrongElement(&theLogin, 880003, "SR-ELEMENT", Report(), ReportSize()), 0) << Report();
    // The class offered as an element must not be written along with the item.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_ITEMCLASS WHERE CODE = 'SR-ELEMENT';"), "0\n");
    // The refusal must leave the item usable: this text reaches the row only if the item is saved
    // after the element was turned down.
    EXPECT_EQ(Query("SELECT DESCRIPTION FROM M_ITEM WHERE ITEMID = 880003;"), "after a refused element\n");
}

} // namespace
