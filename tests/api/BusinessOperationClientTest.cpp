// Single business operations run by the C client (client/BusinessOperationClient.c)
// through the plain functions, on the program's database of the kind under
// test: what each answers, where its error text goes, and what it leaves in
// the rows.
#include "ApiTestSession.h"
#include "BusinessOperationClient.h"
#include "ClientSupport.h"
#include "orvane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

#include <string>
#include <vector>

namespace {

// The item BO-PART made by two processes. BO-CHAIN: blocks A, B, C, D with
// links A->B, B->C; A and B form the group 879001, C alone the group 879002
// (a group of one block); D has no operation. BO-LINE: blocks E->F->G->H; G
// saws (BO-SAW) first, but only in 2020, else it drills (BO-DRILL).
// The MOs: 879001 (steps 879001 number 10, 879002 number 20), 879002 linked to
// step 879001 (step 879003), 879003 linked to step 879003 (step 879004),
// 879004 without steps, 879005 (step 879005, completed); every MO made by a
// recommendation (status 10). Step 879006 of MO 879001 lies on an alternative
// step 879001 that belongs to no route. The setups BO-HOT and BO-COLD, the
// resource BO-OVEN without work centre, the supplier BO-SUPPLIER of the item
// with the PO header BO-PO. Every operation row takes its reject values from
// its operation, as the library writes a new one.
constexpr const char* BO_ROWS =
    "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (879001, 'BO-COUNT');"
    "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (879001, 879001, 'BO-UNITS', 1);"
    "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (879001, 879001, 'BO-PC', 1);"
    "INSERT INTO M_ITEM (ITEMID, UOMID, CODE, ITEMTYPE, ONHANDQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY,"
    " TODELIVERQTY, TORECEIVEQTY, TOCONSUMEQTY, TOPRODUCEQTY, LEADTIME) VALUES"
    " (879001, 879001, 'BO-PART', 1, 0, 0, 0, 0, 0, 0, 0, 0);"
    "INSERT INTO M_OPERATION (OPERATIONID, CODE, CAPACITYUSED, OPRTYPE) VALUES (879001, 'BO-SAW', 1, 0),"
    " (879002, 'BO-DRILL', 1, 0);"
    "INSERT INTO M_PROCESS (PROCESSID, ITEMID, CODE, VALIDATED, DEFAULTRANGE, MINIMUMQTY, MAXIMUMQTY)"
    " VALUES (879001, 879001, 'BO-CHAIN', 0, 0, 1, 0), (879002, 879001, 'BO-LINE', 0, 0, 1, 0);"
    "INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (879001, 879001), (879002, 879001);"
    "INSERT INTO M_OPERATIONBLOCK (OPERATIONBLOCKID, PROCESSID, CODE, MULTIPLIER, MULTIPLIERTYPE, INDVISOPRBLKID)"
    " VALUES (879001, 879001, 'A', 1, 0, 879001), (879002, 879001, 'B', 1, 0, 879001),"
    " (879003, 879001, 'C', 1, 0, 879002), (879004, 879001, 'D', 1, 0, NULL),"
    " (879011, 879002, 'E', 1, 0, NULL), (879012, 879002, 'F', 1, 0, NULL), (879013, 879002, 'G', 1, 0, NULL),"
    " (879014, 879002, 'H', 1, 0, NULL);"
    "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES (879001, 879001, 1, 1),"
    " (879001, 879002, 1, 1), (879001, 879003, 1, 1), (879001, 879011, 1, 1), (879001, 879012, 1, 1),"
    " (879001, 879013, 1, 1), (879001, 879014, 1, 1);"
    "UPDATE M_OPRBLKOPR SET EFFECSTARTDATE = '2020-01-01 00:00:00', EFFECENDDATE = '2020-12-31 00:00:00'"
    " WHERE OPERATIONBLOCKID = 879013;"
    "INSERT INTO M_OPRBLKOPR (OPERATIONID, OPERATIONBLOCKID, PRIORITY, USEOPRREJECTS) VALUES (879002, 879013, 2, 1);"
    "INSERT INTO M_OPRBLKSUCCPRED (OPRBLKSUCCPREDID, PROCESSID, OPRBLKPREDID, OPRBLKSUCCID) VALUES"
    " (879001, 879001, 879001, 879002), (879002, 879001, 879002, 879003), (879011, 879002, 879011, 879012),"
    " (879012, 879002, 879012, 879013), (879013, 879002, 879013, 879014);"
    "INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOPROCESSQTY, TOTALQTY, MULQTYUOM, MOSTATUS,"
    " STATUSDATE, LINKEDTOMOSTEPID) VALUES"
    " (879001, 879002, 879001, 879001, 'BO-MO1', 5, 5, 1, 10, '2026-05-01 06:00:00', NULL),"
    " (879002, 879002, 879001, 879001, 'BO-MO2', 5, 5, 1, 10, '2026-05-01 06:00:00', NULL),"
    " (879003, 879002, 879001, 879001, 'BO-MO3', 5, 5, 1, 10, '2026-05-01 06:00:00', NULL),"
    " (879004, 879002, 879001, 879001, 'BO-MO4', 5, 5, 1, 10, '2026-05-01 06:00:00', NULL),"
    " (879005, 879002, 879001, 879001, 'BO-MO5', 5, 5, 1, 10, '2026-05-01 06:00:00', NULL);"
    "INSERT INTO M_ALTMOSTEP (ALTMOSTEPID, MOID) VALUES (879001, 879001);"
    "INSERT INTO M_MOSTEP (MOSTEPID, MOID, STEPNUMBER, MOCODE, MULTIPLIER, TOTALQTY, TOPROCESSQTY, MOSTEPSTATUS,"
    " STATUSDATE, SCHSTARTDATE, SCHENDDATE, PREVSCHSTARTDATE, PREVSCHENDDATE, ALTMOSTEPID) VALUES"
    " (879001, 879001, 10, 'BO-MO1', 1, 5, 5, 1, '2026-05-01 06:00:00', '2026-05-03 08:00:00',"
    " '2026-05-03 16:00:00', NULL, NULL, NULL),"
    " (879002, 879001, 20, 'BO-MO1', 1, 5, 5, 1, '2026-05-01 06:00:00', '2026-05-04 08:00:00',"
    " '2026-05-04 16:00:00', NULL, NULL, NULL),"
    " (879003, 879002, 10, 'BO-MO2', 1, 5, 5, 1, '2026-05-01 06:00:00', NULL, NULL, NULL, NULL, NULL),"
    " (879004, 879003, 10, 'BO-MO3', 1, 5, 5, 1, '2026-05-01 06:00:00', NULL, NULL, NULL, NULL, NULL),"
    " (879005, 879005, 10, 'BO-MO5', 1, 5, 5, 6, '2026-05-01 06:00:00', '2026-05-05 08:00:00',"
    " '2026-05-05 16:00:00', '2026-04-01 08:00:00', '2026-04-01 16:00:00', NULL),"
    " (879006, 879001, 30, 'BO-MO1', 1, 5, 5, 1, '2026-05-01 06:00:00', NULL, NULL, NULL, NULL, 879001);"
    "UPDATE M_MO SET LINKEDTOMOSTEPID = 879001 WHERE MOID = 879002;"
    "UPDATE M_MO SET LINKEDTOMOSTEPID = 879003 WHERE MOID = 879003;"
    "INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE) VALUES (879001, 'BO-HEAT');"
    "INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE) VALUES (879001, 879001, 'BO-HOT'),"
    " (879002, 879001, 'BO-COLD');"
    "INSERT INTO M_RESOURCE (RESOURCEID, CODE) VALUES (879001, 'BO-OVEN');"
    "INSERT INTO M_SUPPLIER (SUPPLIERID, CODE) VALUES (879001, 'BO-SUPPLIER');"
    "INSERT INTO M_CROSSREFSUP (CROSSREFSUPID, ITEMID, SUPPLIERID, LEADTIME, COST, DEFAULTSUPPLIER) VALUES"
    " (879001, 879001, 879001, 0, 1, 1);"
    "INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE) VALUES (879001, 879001, 'BO-PO');";

// Children first, for PostgreSQL's foreign keys. The item is only bought:
// its receipts are allocated to nothing.
const std::string BO_CLEAN_UP =
    "DELETE FROM M_TRANSACTION WHERE ITEMID = 879001;"
    "DELETE FROM M_PURCHASERCM WHERE ITEMID = 879001;"
    "DELETE FROM M_POLINEITEM WHERE ITEMID = 879001;"
    "DELETE FROM M_POHEADER WHERE SUPPLIERID = 879001;"
    "DELETE FROM M_CROSSREFSUP WHERE ITEMID = 879001; DELETE FROM M_SUPPLIER WHERE SUPPLIERID = 879001;"
    "DELETE FROM M_SETUPDURATION WHERE SETUPFROMID IN (879001, 879002);"
    "DELETE FROM M_SETUP WHERE SETUPID IN (879001, 879002); DELETE FROM M_SETUPCLASS WHERE SETUPCLASSID = 879001;"
    "DELETE FROM M_RESOURCE WHERE RESOURCEID = 879001;"
    "DELETE FROM M_MOSTEPSUCCPRED WHERE MOID = 879001;"
    "UPDATE M_MO SET LINKEDTOMOSTEPID = NULL WHERE MOID BETWEEN 879001 AND 879005;"
    "DELETE FROM M_MOSTEP WHERE MOID BETWEEN 879001 AND 879005;"
    "DELETE FROM M_ALTMOSTEP WHERE ALTMOSTEPID = 879001;"
    "DELETE FROM M_MO WHERE MOID BETWEEN 879001 AND 879005;"
    "DELETE FROM M_OPRBLKSUCCPRED WHERE PROCESSID IN (879001, 879002);"
    "DELETE FROM M_OPRBLKOPR WHERE OPERATIONID IN (879001, 879002);"
    "DELETE FROM M_OPERATIONBLOCK WHERE PROCESSID IN (879001, 879002);"
    "DELETE FROM M_INDVISOPRBLK WHERE PROCESSID = 879001;"
    "DELETE FROM M_PROCESS WHERE PROCESSID IN (879001, 879002);"
    "DELETE FROM M_OPERATION WHERE OPERATIONID IN (879001, 879002);"
    "DELETE FROM M_ITEM WHERE ITEMID = 879001; DELETE FROM M_UOM WHERE UOMID = 879001;"
    "DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 879001; DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 879001;";

// The statuses of the fixture's MOs and steps, and whether the status date
// is still the fixture's.
constexpr const char* BO_STATUSES =
    "SELECT 'MO', MOID, MOSTATUS, CASE WHEN STATUSDATE = '2026-05-01 06:00:00' THEN 'old' ELSE 'new' END"
    " FROM M_MO WHERE MOID BETWEEN 879001 AND 879005"
    " UNION ALL SELECT 'step', MOSTEPID, MOSTEPSTATUS,"
    " CASE WHEN STATUSDATE = '2026-05-01 06:00:00' THEN 'old' ELSE 'new' END"
    " FROM M_MOSTEP WHERE MOSTEPID BETWEEN 879001 AND 879005 ORDER BY 1, 2";

constexpr const char* BO_UNCHANGED = "MO|879001|10|old\nMO|879002|10|old\nMO|879003|10|old\nMO|879004|10|old\n"
                                     "MO|879005|10|old\nstep|879001|1|old\nstep|879002|1|old\nstep|879003|1|old\n"
                                     "step|879004|1|old\nstep|879005|6|old\n";

class BusinessOperationClientTest : public ClientScenarioTest {
protected:
    BusinessOperationClientTest() : ClientScenarioTest(BO_ROWS, BO_CLEAN_UP.c_str()) {}

    // The call's outcome; the report in the error text when the client failed.
    BusinessOperationOutcome OnHandle(const BusinessOperationCall& prmCall)
    {
        BusinessOperationOutcome theOutcome{};
        const ApiClientLogin theLogin = Login();
        if (BusinessOperationOnHandle(&theLogin, &prmCall, &theOutcome, Report(), ReportSize()) != 0) {
            theOutcome.answer = -99;
            snprintf(theOutcome.error, sizeof theOutcome.error, "%.590s", Report());
        }
        return theOutcome;
    }

    // ConfirmMORcm's answer and progress as "answer/progress".
    std::string Confirmed(const std::vector<std::int32_t>& prmIDs, bool prmWithProgress = true)
    {
        std::string theError;
        return Confirmed(prmIDs, theError, prmWithProgress);
    }

    // The same, with the library's error text after the call.
    std::string Confirmed(const std::vector<std::int32_t>& prmIDs, std::string& prmError, bool prmWithProgress = true)
    {
        int theAnswer = -1;
        int theProgress = -1;
        std::vector<char> theError(BR_ERROR_TEXT_SIZE);
        const ApiClientLogin theLogin = Login();
        if (BusinessOperationConfirmMOs(&theLogin, prmIDs.empty() ? nullptr : prmIDs.data(),
                                        static_cast<int>(prmIDs.size()), prmWithProgress ? 1 : 0, &theAnswer,
                                        &theProgress, theError.data(), static_cast<int>(theError.size()), Report(),
                                        ReportSize())
            != 0)
            return Report();
        prmError = theError.data();
        return std::to_string(theAnswer) + "/" + std::to_string(theProgress);
    }

    // Both answers of BRDestroyObject on the block, as "first,second", and
    // the library's error text after them.
    std::string DestroyedBlock(std::int32_t prmBlock, std::string& prmError)
    {
        std::array<int, 2> theAnswers{-1, -1};
        std::vector<char> theError(BR_ERROR_TEXT_SIZE);
        const ApiClientLogin theLogin = Login();
        if (BusinessOperationDestroyBlock(&theLogin, prmBlock, theAnswers.data(), theError.data(),
                                          static_cast<int>(theError.size()), Report(), ReportSize())
            != 0)
            return Report();
        prmError = theError.data();
        return std::to_string(theAnswers[0]) + "," + std::to_string(theAnswers[1]);
    }

    // A setup duration's answer and the text of the error buffer, as "answer:text".
    std::string SetupDuration(bool prmPost, std::int32_t prmFrom, std::int32_t prmTo, std::int32_t prmResource,
                              std::int32_t prmDuration, bool prmWithBuffer = true)
    {
        int theAnswer = -1;
        std::vector<char> theError(BR_ERROR_TEXT_SIZE);
        const ApiClientLogin theLogin = Login();
        if (BusinessOperationSetupDuration(&theLogin, prmPost ? 1 : 0, prmFrom, prmTo, prmResource, prmDuration,
                                           prmWithBuffer ? 1 : 0, &theAnswer, theError.data(),
                                           static_cast<int>(theError.size()), Report(), ReportSize())
            != 0)
            return Report();
        return std::to_string(theAnswer) + ":" + theError.data();
    }

    std::string SetupDurations()
    {
        return Numbers("SELECT SETUPFROMID, SETUPTOID, COALESCE(RESOURCEID, -1), DURATION FROM M_SETUPDURATION"
                       " WHERE SETUPFROMID IN (879001, 879002) ORDER BY 1, 2, 3");
    }
};

// Each MO, its steps, the MOs linked to those steps and their steps are
// confirmed at the database's date; MO 879003, linked one level further
// down, and the completed step of an MO not asked for stay.
TEST_F(BusinessOperationClientTest, ConfirmedMOsTakeTheirLinkedMOsOneLevelDeep)
{
    EXPECT_EQ(Confirmed({879001, 879004}), "1/100");
    EXPECT_EQ(Query(BO_STATUSES), "MO|879001|0|new\nMO|879002|0|new\nMO|879003|10|old\nMO|879004|0|new\n"
                                  "MO|879005|10|old\nstep|879001|0|new\nstep|879002|0|new\nstep|879003|0|new\n"
                                  "step|879004|1|old\nstep|879005|6|old\n");
}

// The progress after each MO done; the first failure rolls every MO back and
// leaves the progress of the last MO done. A null array or progress, or no
// MO, is refused before anything is done.
TEST_F(BusinessOperationClientTest, AFailedConfirmationKeepsNoMOAndItsProgress)
{
    const struct {
        std::vector<std::int32_t> ids;
        bool withProgress;
        const char* expected;
    } theCases[] = {
        {{879001, INV_ID, 879005}, true, "0/33"},
        {{879004, 879005, INV_ID}, true, "0/66"},
        {{}, true, "0/-1"},
        {{879001}, false, "0/-1"},
    };
    for (const auto& theCase : theCases) {
        EXPECT_EQ(Confirmed(theCase.ids, theCase.withProgress), theCase.expected) << theCase.ids.size();
        EXPECT_EQ(Query(BO_STATUSES), BO_UNCHANGED) << theCase.ids.size();
    }
    EXPECT_EQ(Confirmed({879005, 879004, 879001}), "1/100") << "each of them confirms on its own";
}

// The previous schedule of every step not completed takes its schedule; a
// completed step keeps its own.
TEST_F(BusinessOperationClientTest, TheBackupCopiesTheScheduleOfStepsNotCompleted)
{
    int theAnswer = -1;
    const ApiClientLogin theLogin = Login();
    ASSERT_EQ(BusinessOperationBackup(&theLogin, &theAnswer, Report(), ReportSize()), 0) << Report();
    EXPECT_EQ(theAnswer, 1);
    EXPECT_EQ(Query("SELECT MOSTEPID, CAST(PREVSCHSTARTDATE AS VARCHAR(30)), CAST(PREVSCHENDDATE AS VARCHAR(30))"
                    " FROM M_MOSTEP WHERE MOSTEPID IN (879001, 879002, 879003, 879005) ORDER BY 1"),
              "879001|2026-05-03 08:00:00|2026-05-03 16:00:00\n879002|2026-05-04 08:00:00|2026-05-04 16:00:00\n"
              "879003||\n879005|2026-04-01 08:00:00|2026-04-01 16:00:00\n");
}

// A new step goes in front of its successor (0), and its handle saves again
// as the stored step; a step number the MO uses already is a business error
// (2, the text on the step); a successor on an alternative step without a
// route is a broken routing (1, its text on the step too): nothing is kept
// unless the step was added.
TEST_F(BusinessOperationClientTest, AStepIsAddedOrRefusedWholly)
{
    const struct {
        const char* fields;
        std::int32_t successor;
        std::int32_t answer;
        int message;
        const char* kept;
    } theCases[] = {
        {"MOID=879001|MOStepStatus=0|OperationID=879001|StepNumber=15|ToProcessQty=5", 879002, 0, 0, "15|879002\n"},
        {"MOID=879001|MOStepStatus=0|OperationID=879001|StepNumber=20|ToProcessQty=5", 879002, 2, 210018, ""},
        {"MOID=879001|MOStepStatus=0|OperationID=879001|StepNumber=25|ToProcessQty=5", 879006, 1, 0, ""},
    };
    for (const auto& theCase : theCases) {
        const BusinessOperationOutcome theOutcome =
            OnHandle({BUSINESS_OPERATION_ADD_MO_STEP, "MOStep", 0, theCase.fields, 0, BUSINESS_OPERATION_LIVE,
                      theCase.successor, 0});
        EXPECT_EQ(theOutcome.answer, theCase.answer) << theCase.fields << ": " << theOutcome.error << theOutcome.libraryError;
        EXPECT_EQ(theOutcome.resaved, theCase.answer == 0 ? BR_OK : -1) << theCase.fields << theOutcome.error;
        if (theCase.message != 0) {
            EXPECT_TRUE(ApiClientNamesMessage(theOutcome.error, theCase.message)) << theOutcome.error;
        }
        if (theCase.answer != 0) {
            EXPECT_STRNE(theOutcome.error, "") << theCase.fields << ": a failure has its text on the step";
        }
        EXPECT_EQ(Query("SELECT s.STEPNUMBER, l.MOSTEPSUCCID FROM M_MOSTEP s JOIN M_MOSTEPSUCCPRED l"
                        " ON l.MOSTEPPREDID = s.MOSTEPID WHERE s.MOID = 879001 AND s.STEPNUMBER NOT IN (10, 20, 30)"),
                  theCase.kept)
            << theCase.fields;
        Query("DELETE FROM M_MOSTEPSUCCPRED WHERE MOID = 879001;"
              "DELETE FROM M_MOSTEP WHERE MOID = 879001 AND STEPNUMBER NOT IN (10, 20, 30);");
    }
}

// The group A, B forms one chain (0); C alone is no chain (2, the text on the
// group).
TEST_F(BusinessOperationClientTest, AnIndivisibleGroupIsCheckedWithoutASave)
{
    const BusinessOperationOutcome theValid =
        OnHandle({BUSINESS_OPERATION_INDIVIS_VALID, "IndvisOprBlk", 879001, "", 0, BUSINESS_OPERATION_LIVE, 0, 0});
    EXPECT_EQ(theValid.answer, 0) << theValid.error << theValid.libraryError;
    const BusinessOperationOutcome theAlone =
        OnHandle({BUSINESS_OPERATION_INDIVIS_VALID, "IndvisOprBlk", 879002, "", 0, BUSINESS_OPERATION_LIVE, 0, 0});
    EXPECT_EQ(theAlone.answer, 2);
    EXPECT_TRUE(ApiClientNamesMessage(theAlone.error, 207013)) << theAlone.error;
}

// The chain E, F, G, H through F: every block may join, the array takes as
// many as it holds; the count gives them all.
TEST_F(BusinessOperationClientTest, PotentialMembersFillTheArrayUpToItsSize)
{
    const struct {
        BusinessOperationKind kind;
        int capacity;
        std::int32_t answer;
        std::vector<std::int32_t> members;
    } theCases[] = {
        {BUSINESS_OPERATION_MEMBER_COUNT, 0, 4, {}},
        {BUSINESS_OPERATION_MEMBERS, 8, 4, {879011, 879012, 879013, 879014}},
        {BUSINESS_OPERATION_MEMBERS, 2, 2, {879011, 879012}},
        {BUSINESS_OPERATION_MEMBERS, 0, 0, {}},
    };
    for (const auto& theCase : theCases) {
        const BusinessOperationOutcome theOutcome =
            OnHandle({theCase.kind, "Process", 879002, "", 0, BUSINESS_OPERATION_LIVE, 879012, theCase.capacity});
        EXPECT_EQ(theOutcome.answer, theCase.answer) << theCase.capacity << theOutcome.libraryError;
        const std::vector<std::int32_t> theMembers(theOutcome.members,
                                                   theOutcome.members + std::max(0, std::min(theOutcome.answer, 8)));
        if (theCase.kind == BUSINESS_OPERATION_MEMBERS) {
            EXPECT_EQ(theMembers, theCase.members) << theCase.capacity;
        }
    }
}

// A block with an operation answers it, one with several the first by
// priority whose period holds the database's date; one without any answers
// -1. A process as loaded holds no change for its MOs; one whose block was
// removed in memory does.
TEST_F(BusinessOperationClientTest, QuestionsOnBlocksAndProcesses)
{
    const struct {
        BusinessOperationKind kind;
        const char* type;
        std::int32_t id;
        BusinessOperationHandling handling;
        std::int32_t answer;
    } theCases[] = {
        {BUSINESS_OPERATION_ACTIVE_OPERATION, "OperationBlock", 879011, BUSINESS_OPERATION_LIVE, 879001},
        {BUSINESS_OPERATION_ACTIVE_OPERATION, "OperationBlock", 879013, BUSINESS_OPERATION_LIVE, 879002},
        {BUSINESS_OPERATION_ACTIVE_OPERATION, "OperationBlock", 879004, BUSINESS_OPERATION_LIVE, INV_ID},
        {BUSINESS_OPERATION_EVAL_MO, "Process", 879002, BUSINESS_OPERATION_LIVE, 0},
        {BUSINESS_OPERATION_EVAL_MO, "Process", 879002, BUSINESS_OPERATION_FIRST_BLOCK_REMOVED, 1},
    };
    for (const auto& theCase : theCases) {
        const BusinessOperationOutcome theOutcome =
            OnHandle({theCase.kind, theCase.type, theCase.id, "", 0, theCase.handling, 0, 0});
        EXPECT_EQ(theOutcome.answer, theCase.answer) << theCase.id << ": " << theOutcome.libraryError;
    }
}

// A recommendation becomes a line under the header given, or under a new
// header of the item's supplier.
TEST_F(BusinessOperationClientTest, ARecommendationIsConfirmedUnderAHeader)
{
    for (const std::int32_t theHeader : {879001, static_cast<std::int32_t>(INV_ID)}) {
        const BusinessOperationOutcome theOutcome =
            OnHandle({BUSINESS_OPERATION_CONFIRM_RCM, "PurchaseRcm", 0,
                      "ItemID=879001|Qty=4|RequestedDate=20/05/2026 08:00:00|OrderReleaseDate=18/05/2026 08:00:00",
                      1, BUSINESS_OPERATION_LIVE, theHeader, 0});
        EXPECT_EQ(theOutcome.answer, 1) << theOutcome.error << theOutcome.libraryError;
    }
    EXPECT_EQ(Numbers("SELECT CASE WHEN h.POHEADERID = 879001 THEN 'given' ELSE 'new' END, l.TOTALQTY"
                      " FROM M_POLINEITEM l JOIN M_POHEADER h ON h.POHEADERID = l.POHEADERID"
                      " WHERE l.ITEMID = 879001 AND h.SUPPLIERID = 879001 ORDER BY 1"),
              "given|4\nnew|4\n");
    EXPECT_EQ(Query("SELECT APPLIED FROM M_PURCHASERCM WHERE ITEMID = 879001"), "1\n1\n");
}

// A handle of another type is refused as one never issued, so is a released
// handle, and a null count; nothing is changed.
TEST_F(BusinessOperationClientTest, HandlesOfAnotherTypeReleasedOrNullPointersAreRefused)
{
    const struct {
        BusinessOperationKind kind;
        const char* type;
        std::int32_t id;
        BusinessOperationHandling handling;
        std::int32_t argument;
        std::int32_t answer;
    } theCases[] = {
        {BUSINESS_OPERATION_ADD_MO_STEP, "Process", 879001, BUSINESS_OPERATION_LIVE, 879002, 1},
        {BUSINESS_OPERATION_ADD_MO_STEP, "MOStep", 879001, BUSINESS_OPERATION_RELEASED, 879002, 1},
        {BUSINESS_OPERATION_CONFIRM_RCM, "Process", 879001, BUSINESS_OPERATION_LIVE, INV_ID, 0},
        {BUSINESS_OPERATION_EVAL_MO, "MO", 879001, BUSINESS_OPERATION_LIVE, 0, 0},
        {BUSINESS_OPERATION_EVAL_MO, "Process", 879001, BUSINESS_OPERATION_RELEASED, 0, 0},
        {BUSINESS_OPERATION_ACTIVE_OPERATION, "Process", 879001, BUSINESS_OPERATION_LIVE, 0, INV_ID},
        {BUSINESS_OPERATION_MEMBERS, "OperationBlock", 879012, BUSINESS_OPERATION_LIVE, 879012, 0},
        {BUSINESS_OPERATION_MEMBERS, "Process", 879002, BUSINESS_OPERATION_NULL_COUNT, 879012, -1},
        {BUSINESS_OPERATION_MEMBER_COUNT, "IndvisOprBlk", 879001, BUSINESS_OPERATION_LIVE, 879012, 0},
        {BUSINESS_OPERATION_MEMBER_COUNT, "Process", 879002, BUSINESS_OPERATION_NULL_COUNT, 879012, -1},
        {BUSINESS_OPERATION_INDIVIS_VALID, "OperationBlock", 879001, BUSINESS_OPERATION_LIVE, 0, 2},
        {BUSINESS_OPERATION_INDIVIS_VALID, "IndvisOprBlk", 879001, BUSINESS_OPERATION_RELEASED, 0, 2},
    };
    for (const auto& theCase : theCases) {
        const BusinessOperationOutcome theOutcome =
            OnHandle({theCase.kind, theCase.type, theCase.id, "", 0, theCase.handling, theCase.argument, 2});
        EXPECT_EQ(theOutcome.answer, theCase.answer) << theCase.kind << " on " << theCase.type;
        EXPECT_NE(std::string(theOutcome.libraryError), "") << theCase.kind << " on " << theCase.type;
    }
    EXPECT_EQ(Query(BO_STATUSES), BO_UNCHANGED);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_MOSTEP WHERE MOID = 879001"), "3\n");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM M_POLINEITEM WHERE ITEMID = 879001"), "0\n");
}

// Depths outside 0..3 are refused at once; a rise that the parameter does not
// allow yet is refused by the re-posts and rolled back: the resource keeps no
// work centre and no default work centre is left. Lowering changes nothing.
TEST_F(BusinessOperationClientTest, TheTreeDepthChangesWhollyOrNotAtAll)
{
    const std::string theTree = "SELECT COALESCE(WORKCENTERID, -1) FROM M_RESOURCE WHERE RESOURCEID = 879001";
    const std::string theCentres = Query("SELECT COUNT(*) FROM M_WORKCENTER");
    const struct {
        int oldLevel;
        int newLevel;
        int answer;
    } theCases[] = {{0, 4, 0}, {-1, 1, 0}, {4, 2, 0}, {0, 1, 0}, {2, 1, 1}};
    for (const auto& theCase : theCases) {
        int theAnswer = -1;
        const ApiClientLogin theLogin = Login();
        ASSERT_EQ(BusinessOperationTreeLevel(&theLogin, theCase.oldLevel, theCase.newLevel, &theAnswer, Report(),
                                             ReportSize()),
                  0)
            << Report();
        EXPECT_EQ(theAnswer, theCase.answer) << theCase.oldLevel << "->" << theCase.newLevel;
        EXPECT_EQ(Query(theTree), "-1\n");
        EXPECT_EQ(Query("SELECT COUNT(*) FROM M_WORKCENTER"), theCentres);
    }
}

// Durations written for a resource and for every resource, then deleted; a
// pair without rows deletes nothing and leaves the buffer alone; a refusal's
// text goes to the buffer; a null buffer is refused.
TEST_F(BusinessOperationClientTest, SetupDurationsAreWrittenAndDeleted)
{
    EXPECT_EQ(SetupDuration(true, 879001, 879002, 879001, 600), "1:untouched");
    EXPECT_EQ(SetupDuration(true, 879001, 879002, INV_ID, 900), "1:untouched");
    EXPECT_EQ(SetupDurations(), "879001|879002|-1|900\n879001|879002|879001|600\n");
    EXPECT_EQ(SetupDuration(false, 879001, 879002, 879001, 0), "1:untouched");
    EXPECT_EQ(SetupDurations(), "879001|879002|-1|900\n");
    EXPECT_EQ(SetupDuration(false, 879002, 879001, INV_ID, 0), "1:untouched") << "a pair without rows";
    EXPECT_EQ(SetupDurations(), "879001|879002|-1|900\n");

    const std::string theRefused = SetupDuration(true, 879001, 879999, INV_ID, 60);
    EXPECT_EQ(theRefused.substr(0, 2), "0:") << theRefused;
    EXPECT_GT(theRefused.size(), 2U) << "the reason is in the buffer";
    EXPECT_NE(theRefused, "0:untouched");
    const std::string theNull = SetupDuration(true, 879002, 879001, INV_ID, 60, false);
    EXPECT_EQ(theNull.substr(0, 2), "0:") << theNull;
    EXPECT_EQ(SetupDurations(), "879001|879002|-1|900\n");
}

// A call that did nothing answers its failure with its reason, and nothing
// is stored: a block deleted on its own (it goes through its process, and a
// member of an indivisible group may not leave it at all), MOs of which one
// has no row, a setup duration below zero.
TEST_F(BusinessOperationClientTest, ACallThatDidNothingAnswersItsFailureWithItsReason)
{
    constexpr const char* theBlockRows = "SELECT COUNT(*) FROM M_OPERATIONBLOCK WHERE PROCESSID = 879001;"
                                         "SELECT COUNT(*) FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID = 879001;";
    constexpr const char* theBlockRefusal =
        "An operation block is deleted through its process: remove it from the process's blocks and save the process";
    constexpr const char* theGroupMember =
        "[207014] The operation block belongs to an indivisible group; release it from the group first.";
    constexpr const char* theUnknownMO = "The MO does not exist.";
    const struct {
        const char* name;
        std::function<std::string(std::string&)> call;
        const char* answer;
        const char* reason;
        std::function<std::string()> rows;
        std::string unchanged;
    } theCases[] = {
        {"a stored block", [&](std::string& prmError) { return DestroyedBlock(879004, prmError); }, "2,2",
         theBlockRefusal, [&] { return Query(theBlockRows); }, "4\n1\n"},
        {"a block of an indivisible group", [&](std::string& prmError) { return DestroyedBlock(879001, prmError); },
         "2,2", theGroupMember, [&] { return Query(theBlockRows); }, "4\n1\n"},
        {"a block never saved", [&](std::string& prmError) { return DestroyedBlock(0, prmError); }, "2,2",
         theBlockRefusal, [&] { return Query(theBlockRows); }, "4\n1\n"},
        {"an MO without a row", [&](std::string& prmError) { return Confirmed({879999}, prmError); }, "0/-1",
         theUnknownMO, [&] { return Query(BO_STATUSES); }, BO_UNCHANGED},
        {"an MO after one with a row", [&](std::string& prmError) { return Confirmed({879001, 879999}, prmError); },
         "0/50", theUnknownMO, [&] { return Query(BO_STATUSES); }, BO_UNCHANGED},
        {"a setup duration below zero",
         [&](std::string& prmError) {
             const std::string theAnswer = SetupDuration(true, 879001, 879002, 879001, -1);
             prmError = theAnswer.substr(theAnswer.find(':') + 1);
             return theAnswer.substr(0, theAnswer.find(':'));
         },
         "0", "Assertion failed: \"prmDuration >= 0\"", [&] { return SetupDurations(); }, ""},
    };
    for (const auto& theCase : theCases) {
        std::string theReason;
        EXPECT_EQ(theCase.call(theReason), theCase.answer) << theCase.name;
        EXPECT_NE(theReason.find(theCase.reason), std::string::npos) << theCase.name << ": " << theReason;
        EXPECT_EQ(theCase.rows(), theCase.unchanged) << theCase.name;
    }
}

// The functions that work on the session UseAPIDBSession names refuse with
// its reason when none is named, and write nothing through another session.
TEST_F(BusinessOperationClientTest, WithoutANamedSessionTheFunctionsOfItsSessionRefuse)
{
    const struct {
        const char* name;
        BusinessOperationOnNamedSession call;
        int answer;
    } theCases[] = {
        {"AddMOStepToMO", BUSINESS_OPERATION_NAMED_ADD_STEP, 1},
        {"ChangeResourceTreeLevel", BUSINESS_OPERATION_NAMED_TREE_LEVEL, 0},
        {"IsValidUOMOfItem", BUSINESS_OPERATION_NAMED_UNIT, 0},
    };
    const std::string theSteps = "SELECT COUNT(*) FROM M_MOSTEP WHERE MOID = 879001";
    const std::string theStepsBefore = Query(theSteps);
    for (const auto& theCase : theCases) {
        int theAnswer = -1;
        std::vector<char> theError(BR_ERROR_TEXT_SIZE);
        const ApiClientLogin theLogin = Login();
        ASSERT_EQ(BusinessOperationWithoutSession(&theLogin, theCase.call, &theAnswer, theError.data(),
                                                  static_cast<int>(theError.size()), Report(), ReportSize()),
                  0)
            << theCase.name << ": " << Report();
        EXPECT_EQ(theAnswer, theCase.answer) << theCase.name;
        EXPECT_EQ(std::string(theError.data()),
                  "No open session is named for the plain functions: name one with UseAPIDBSession.")
            << theCase.name;
        EXPECT_EQ(Query(theSteps), theStepsBefore) << theCase.name;
    }
}

} // namespace
