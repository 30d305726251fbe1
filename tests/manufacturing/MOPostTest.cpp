// An MO's post: what a save refuses, new and stored, what the record gets
// before its write (unit, dates, totals, code), the rules that client context
// 4 and parameters 125 and 131 change, and what follows the write of a stored
// MO (code, priority, route requests) or is refused for now (a new process
// alone).
#include "BRClientContext.h"
#include "ClientContextScope.h"
#include "DBMessage.h"
#include "DBTransaction.h"
#include "MOFixture.h"
#include "SQLSystemParameters.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

// DOZEN lies in the same unit system as the fixture's unit, so quantities convert between them.
// LITRE has a system and a class of its own and serves as a unit that does not fit the item.
constexpr std::int32_t DOZEN = 760002;
constexpr std::int32_t LITRE = 760003;
constexpr std::int32_t POST_CO_LINE = 760001;
constexpr std::int32_t POST_DAY = 86400;
constexpr std::time_t PLANNED_START = 1790000000;
// Three days after the start, 1790259200.
constexpr std::time_t PLANNED_END = PLANNED_START + 3 * POST_DAY;

std::string PostText(std::int64_t prmValue)
{
    return std::to_string(prmValue);
}

// Adds to the MO fixture the units, cleanups and helpers that a post needs. The using-declarations
// are public because the prepare functions of RefusalCase call Rows through a MOPostTest&; from
// the class that TEST_F derives, a protected member can't be reached through a reference to its
// base.
class MOPostTest : public MOTest {
public:
    using MOTest::Rows;
    using MOTest::StoreMO;
    using MOTest::StoreSteps;

protected:
    void SetUp() override
    {
        // The base comes first: DOZEN below is inserted into the unit system 760001 that the
        // fixture stores.
        MOTest::SetUp();
        // The routes are found through their groups, so this statement needs the groups to be
        // still there when it runs.
        RunAfterwards("DELETE FROM M_ALTMOSTEPROUTE WHERE ALTMOSTEPGROUPID IN (SELECT ALTMOSTEPGROUPID FROM"
                      " M_ALTMOSTEPGROUP WHERE MOID BETWEEN 760001 AND 760099)");
        RunAfterwards("DELETE FROM M_ALTMOSTEPGROUP WHERE MOID BETWEEN 760001 AND 760099");
        RunAfterwards("DELETE FROM M_ALTBLOCKROUTE WHERE ALTBLOCKROUTEID = 760001");
        RunAfterwards("DELETE FROM M_ALTBLOCKGROUP WHERE ALTBLOCKGROUPID = 760001");
        // MOs may still name a step or the CO line, so these references are cleared to let the
        // rows they name be deleted.
        RunAfterwards("UPDATE M_MO SET LINKEDTOMOSTEPID = NULL, COLINEITEMID = NULL WHERE ITEMID BETWEEN 760001 AND"
                      " 760005");
        RunAfterwards("DELETE FROM M_COLINEITEM WHERE COLINEITEMID = 760001");
        // The further units go before the fixture's unit system.
        RunAfterwards("UPDATE M_MO SET UOMID = 760001 WHERE UOMID IN (760002, 760003)");
        RunAfterwards("DELETE FROM M_UOM WHERE UOMID IN (760002, 760003)");
        RunAfterwards("DELETE FROM M_UOMSYSTEM WHERE UOMSYSTEMID = 760002");
        RunAfterwards("DELETE FROM M_UOMCLASS WHERE UOMCLASSID = 760002");
        // Class, system and unit of LITRE are inserted in this order because each names the one
        // before it.
        Rows("INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (760002, 760001, 'DOZ', 12);"
             "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (760002, 'VOLUME');"
             "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (760002, 760002, 'METRIC', 1);"
             "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (760003, 760002, 'L', 1)");
        // Read through the database's client: the session has not begun yet.
        for (const int theNumber : {SysParamNumber("MOD_ZQVInterface"), SysParamNumber("MOD_COLineMOQtyFree")}) {
            std::string theValue =
            Rows("SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = " + PostText(theNumber));
            // The result of a query ends with a line break, which would otherwise be written back
            // as part of the value. If nothing but line breaks came, npos + 1 is 0 and the whole
            // text is erased.
            theValue.erase(theValue.find_last_not_of('\n') + 1);
            RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '" + theValue
                          + "' WHERE PARAMNUMBER = " + PostText(theNumber));
        }
    }
    // Writes straight to the table. SetUp arranges the return of just two parameters,
    // MOD_ZQVInterface and MOD_COLineMOQtyFree; a test that sets another one has to add it there
    // first.
    void SetParam(int prmNumber, int prmValue)
    {
        Rows("UPDATE M_SYSPARAM SET PARAMVALUE = '" + PostText(prmValue) + "' WHERE PARAMNUMBER = "
             + PostText(prmNumber));
    }

    // One alternative block group of ROUTING with one route.
    void StoreBlockRoute()
    {
        // The group goes in before the route that names it. RouteRequest relies on the route's ID
        // 760001.
        Rows("INSERT INTO M_ALTBLOCKGROUP (ALTBLOCKGROUPID, PROCESSID, CODE, ISPERMANENT) VALUES (760001, 760001,"
             " 'ALT', 0);"
             "INSERT INTO M_ALTBLOCKROUTE (ALTBLOCKROUTEID, ALTBLOCKGROUPID, ALTROUTENUMBER, DEFAULTROUTE) VALUES"
             " (760001, 760001, 1, 1)");
    }
    // A request for a route of the MO, copied from the block route of
    // StoreBlockRoute.
    MCEnvelope<BRAPIObj> RouteRequest(std::int32_t prmRouteID, std::int32_t prmGroupID, std::int32_t prmOldRouteID)
    {
        // The request is made by class name and filled by field names, so no header of the route's
        // own class is needed.
        const MCEnvelope<BRAPIObj> theRouteE = BRAPIObj::ConstructNewObject("AltMOStepRoute", Session());
        const SQLNullableLong theRouteID = ID(prmRouteID);
        const SQLNullableLong theGroupID = ID(prmGroupID);
        const SQLNullableLong theBlockRouteID = ID(760001);
        EXPECT_TRUE(theRouteE->SetBRFieldValue("AltMOStepRouteID", &theRouteID));
        EXPECT_TRUE(theRouteE->SetBRFieldValue("AltMOStepGroupID", &theGroupID));
        EXPECT_TRUE(theRouteE->SetBRFieldValue("AltBlockRouteID", &theBlockRouteID));
        // 0 leaves the old route unset: the request then names only the route wanted.
        if (prmOldRouteID != 0) {
            const SQLNullableLong theOldID = ID(prmOldRouteID);
            EXPECT_TRUE(theRouteE->SetBRFieldValue("OldAltMOStepRouteID", &theOldID));
        }
        return theRouteE;
    }

    // A new MO of GEAR by ROUTING, 10 pieces, as a client would fill it in.
    MCEnvelope<BRMO> NewMO(const char* prmCodeP = "NEW-1")
    {
        // The result is valid as it stands, so a test can break one rule at a time. Status, dates
        // and priority stay as Create leaves them. With an empty code the post has to make one.
        MCEnvelope<BRMO> theMOE(BRMO::Create(Session()));
        BRMOStruct& theRecord = theMOE->Record();
        theRecord.ItemID = ID(GEAR);
        theRecord.ProcessID = ID(ROUTING);
        theRecord.UOMID = ID(UNIT);
        theRecord.ToProcessQty = 10.0;
        std::snprintf(theRecord.Code, sizeof(theRecord.Code), "%s", prmCodeP);
        return theMOE;
    }
    // The error text of a client's save; "" when it passes.
    std::string Save(BRMO& prmMO)
    {
        // Post runs inside a transaction of its own. On a refusal the function returns without a
        // commit, and the error text is taken from the MO before theScope ends.
        DBTransaction theScope(Session());
        if (!prmMO.Post(0))
            return ErrorText(prmMO);
        EXPECT_TRUE(theScope.Commit());
        return "";
    }
    // Reads the stored value, not the one in the object. The text ends with a line break, so
    // comparisons need "1\n" rather than "1".
    std::string Column(const std::string& prmColumn, std::int32_t prmMOID = MO)
    {
        return Rows("SELECT " + prmColumn + " FROM M_MO WHERE MOID = " + PostText(prmMOID));
    }
public:
    void StoreCOLine(std::int32_t prmPriority = 3)
    {
        // The line is for the item and unit 760001, 10 pieces. Its priority matters because a new
        // MO made for the line takes it over.
        Rows("INSERT INTO M_COLINEITEM (COLINEITEMID, ITEMID, UOMID, LINENUMBER, TOTALQTY, PRIORITY) VALUES (760001,"
             " 760001, 760001, 1, 10, " + PostText(prmPriority) + ")");
    }
};

// A refused save and its message; prmPrepare runs on the database before the
// MO is read, prmChange on the MO before its save.
struct RefusalCase {
    const char* itsName;
    // May be empty. The text is the ID of the case's stored MO, or "" where the MO is new and has
    // no row yet.
    std::function<void(MOPostTest&, const std::string&)> itsPrepare;
    // May be empty for a new MO. The test of stored MOs calls it unchecked, so every case there
    // needs one; an empty std::function would throw.
    std::function<void(BRMOStruct&)> itsChange;
    int itsMessage;
};

} // namespace

// Each case takes a fresh NewMO, breaks one rule and expects that rule's message and no row. Some
// cases need the database changed as well, which happens before the save.
TEST_F(MOPostTest, ANewMOIsRefusedForWhatItCannotBe)
{
    // Exactly 24 hours before now; the cases below derive their status dates from it.
    const std::time_t theYesterday = BRBaseObj::GetCurrentDate().Value() - POST_DAY;
    // Status 11 is reported as out of range, while 1 and 4 are within the range but no status for
    // a new MO. Where a case could offend against several rules, the expected message also fixes
    // which check speaks first.
    const RefusalCase theCases[] = {
        {"status 1", nullptr, [](BRMOStruct& prmMO) { prmMO.MOStatus = 1; }, BRMO::MSG_NEW_STATUS},
        {"started status", nullptr, [](BRMOStruct& prmMO) { prmMO.MOStatus = 4; }, BRMO::MSG_NEW_STATUS},
        {"status 11", nullptr, [](BRMOStruct& prmMO) { prmMO.MOStatus = 11; }, BRMO::MSG_STATUS_RANGE},
        {"linked by a client", nullptr, [](BRMOStruct& prmMO) { prmMO.LinkedToMOStepID = ID(STEP_A); },
         BRMO::MSG_NEW_LINKED},
        {"nothing to process", nullptr, [](BRMOStruct& prmMO) { prmMO.ToProcessQty = 0.0; },
         BRMO::MSG_NOTHING_TO_PROCESS},
        {"unit missing", nullptr, [](BRMOStruct& prmMO) { prmMO.UOMID = ID(769999); }, BRMO::MSG_UOM_MISSING},
        {"code taken", nullptr,
         [](BRMOStruct& prmMO) { std::snprintf(prmMO.Code, sizeof(prmMO.Code), "MO-1"); },
         BRDBBaseObj::MSG_CODE_NOT_UNIQUE},
        {"made for a CO line, modifiable by recommendations", nullptr,
         [](BRMOStruct& prmMO) {
             // The CO line exists, stored before the loop, so it is the combination with
             // ModifiableByRcm that is refused.
             prmMO.COLineItemID = ID(POST_CO_LINE);
             prmMO.ModifiableByRcm = 1;
         },
         BRMO::MSG_CO_MODIFIABLE_BY_RCM},
        {"status 2 dated yesterday", nullptr,
         [theYesterday](BRMOStruct& prmMO) {
             prmMO.MOStatus = 2;
             prmMO.StatusDate = theYesterday;
         },
         BRMO::MSG_STATUS_DATE_PAST},
        {"status 2 dated a minute ago", nullptr,
         [theYesterday](BRMOStruct& prmMO) {
             prmMO.MOStatus = 2;
             // Yesterday plus one day less 60 seconds is one minute ago, which shows that the time
             // counts and not only the day.
             prmMO.StatusDate = theYesterday + POST_DAY - 60;
         },
         BRMO::MSG_STATUS_DATE_PAST},
        {"status 2 without a status date", nullptr,
         [](BRMOStruct& prmMO) {
             prmMO.MOStatus = 2;
             // A date of 0 is treated as one in the past, so the status can't be given without its
             // date.
             prmMO.StatusDate = 0;
         },
         BRMO::MSG_STATUS_DATE_PAST},
        {"bought item", nullptr, [](BRMOStruct& prmMO) { prmMO.ItemID = ID(STEEL); }, BRMO::MSG_ITEM_TYPE},
        {"no process at all",
         [](MOPostTest& prmTest, const std::string&) {
             // The MO has no process in this case, and the item's own is taken away too, so
             // neither can supply one. The change lasts for the later cases; the last one uses HUB
             // again but names a process on the MO itself.
             prmTest.Rows("UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = 760005");
         },
         [](BRMOStruct& prmMO) {
             prmMO.ItemID = ID(HUB);
             prmMO.ProcessID = SQLNullableLong();
         },
         BRMO::MSG_NO_PROCESS},
        {"unit of another class", nullptr, [](BRMOStruct& prmMO) { prmMO.UOMID = ID(LITRE); },
         BRMO::MSG_UOM_NOT_OF_ITEM},
        {"process missing", nullptr, [](BRMOStruct& prmMO) { prmMO.ProcessID = ID(769999); },
         BRMO::MSG_PROCESS_MISSING},
        {"process not validated",
         [](MOPostTest& prmTest, const std::string&) {
             // The loop sets the process valid again after each case; without that the next case
             // would meet this refusal instead of its own.
             prmTest.Rows("UPDATE M_PROCESS SET VALIDATED = 0 WHERE PROCESSID = 760001");
         },
         nullptr, BRMO::MSG_PROCESS_NOT_VALIDATED},
        {"process of another item", nullptr, [](BRMOStruct& prmMO) { prmMO.ItemID = ID(HUB); },
         BRMO::MSG_PROCESS_OF_OTHER_ITEM},
    };
    // This MO holds the code MO-1 that the "code taken" case runs into.
    StoreMO();
    StoreCOLine();
    for (const RefusalCase& theCase : theCases) {
        // The preparation precedes the save, so the post meets the changed rows when it checks the
        // MO.
        if (theCase.itsPrepare)
            theCase.itsPrepare(*this, "");
        const MCEnvelope<BRMO> theMOE = NewMO();
        if (theCase.itsChange)
            theCase.itsChange(theMOE->Record());
        const std::string theError = Save(*theMOE.GetPtr());
        EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theCase.itsName << ": " << theError;
        // A refusal must leave no row behind, whichever check stopped the post.
        EXPECT_EQ(Count("M_MO", "CODE = 'NEW-1'"), "0\n") << theCase.itsName;
        Rows("UPDATE M_PROCESS SET VALIDATED = 1 WHERE PROCESSID = 760001");
    }
}

// A number that several rules share reads true for the MO's own rule too.
TEST_F(MOPostTest, ASharedMessageReadsTrueForTheMOsRule)
{
    StoreMO();
    const MCEnvelope<BRMO> theOtherItemsE = NewMO();
    theOtherItemsE->Record().ItemID = ID(HUB);
    EXPECT_NE(Save(*theOtherItemsE.GetPtr()).find("a process made for its item"), std::string::npos);
    const MCEnvelope<BRMO> theStartedE = NewMO();
    theStartedE->Record().MOStatus = 4;
    EXPECT_NE(Save(*theStartedE.GetPtr()).find("an object cannot start in it"), std::string::npos);
    // The status is set in the table because a new MO can't be saved with status 4, as the save
    // above shows.
    Rows("UPDATE M_MO SET MOSTATUS = 4 WHERE MOID = " + PostText(MO));
    const MCEnvelope<BRMO> theStoredE = LoadMO();
    theStoredE->Record().ItemID = ID(HUB);
    EXPECT_NE(Save(*theStoredE.GetPtr()).find("nor on an MO that has started"), std::string::npos);
}

// Each case changes one stored MO and expects the rule's message and an unchanged row. Several
// rules hold only for a started, completed, linked or CO line's MO, and those cases put the row
// into that state first.
TEST_F(MOPostTest, AStoredMOIsRefusedForWhatItsRulesKeep)
{
    // Makes a preparation that sets columns of the case's own MO. The inner function keeps only
    // the pointer, so the argument must outlive it, as a string literal does.
    const auto theUpdate = [](const char* prmSetP) {
        return [prmSetP](MOPostTest& prmTest, const std::string& prmMOID) {
            prmTest.Rows(std::string("UPDATE M_MO SET ") + prmSetP + " WHERE MOID = " + prmMOID);
        };
    };
    // "process of a completed MO" names a process that does not exist, yet the closed MO is what
    // must be reported, so that check comes before the lookup. Clearing a planned end needs a
    // stored one, which is why two cases write the date first; the same change gives one message
    // for a linked MO and another for a started one.
    const RefusalCase theCases[] = {
        {"processed quantity", nullptr, [](BRMOStruct& prmMO) { prmMO.ProcessedQty = 5.0; },
         BRMO::MSG_PROCESSED_CHANGED},
        {"total quantity", nullptr, [](BRMOStruct& prmMO) { prmMO.TotalQty = 5.0; }, BRMO::MSG_TOTAL_CHANGED},
        {"quantity in process", nullptr, [](BRMOStruct& prmMO) { prmMO.InProcessQty = 5.0; },
         BRMO::MSG_IN_PROCESS_CHANGED},
        {"scheduled start", nullptr, [](BRMOStruct& prmMO) { prmMO.SchStartDate = PLANNED_START; },
         BRMO::MSG_SCH_START_CHANGED},
        {"scheduled end", nullptr, [](BRMOStruct& prmMO) { prmMO.SchEndDate = PLANNED_END; },
         BRMO::MSG_SCH_END_CHANGED},
        {"CO line given", nullptr, [](BRMOStruct& prmMO) { prmMO.COLineItemID = ID(POST_CO_LINE); },
         BRMO::MSG_CO_LINE_CHANGED},
        {"linked to a step", nullptr, [](BRMOStruct& prmMO) { prmMO.LinkedToMOStepID = ID(STEP_A); },
         BRMO::MSG_LINK_CHANGED},
        {"status 10 of a CO line's MO", theUpdate("COLINEITEMID = 760001"),
         [](BRMOStruct& prmMO) { prmMO.MOStatus = 10; }, BRMO::MSG_CO_STATUS_10},
        {"process of a completed MO", theUpdate("MOSTATUS = 9"),
         [](BRMOStruct& prmMO) { prmMO.ProcessID = ID(769999); }, BRMO::MSG_CLOSED_PROCESS_CHANGED},
        {"status change not allowed", nullptr, [](BRMOStruct& prmMO) { prmMO.MOStatus = 1; }, BRMO::MSG_STATUS_CHANGE},
        {"planned end of a linked MO cleared",
         theUpdate("LINKEDTOMOSTEPID = 760101, PLANNEDENDDATE = '2026-09-01 08:00:00'"),
         [](BRMOStruct& prmMO) { prmMO.PlannedEndDate = 0; }, BRMO::MSG_LINKED_DATE_CLEARED},
        {"quantity of a CO line's MO", theUpdate("COLINEITEMID = 760001"),
         [](BRMOStruct& prmMO) { prmMO.ToProcessQty = 20.0; }, BRMO::MSG_CO_QTY_CHANGED},
        {"priority of a CO line's MO", theUpdate("COLINEITEMID = 760001"),
         [](BRMOStruct& prmMO) { prmMO.Priority = 1; }, BRMO::MSG_CO_PRIORITY_CHANGED},
        {"nothing left to process", nullptr, [](BRMOStruct& prmMO) { prmMO.ToProcessQty = 0.0; },
         BRMO::MSG_NOTHING_TO_PROCESS},
        {"item of a started MO", theUpdate("MOSTATUS = 4"), [](BRMOStruct& prmMO) { prmMO.ItemID = ID(HUB); },
         BRMO::MSG_STARTED_ITEM_CHANGED},
        {"item of a CO line's MO", theUpdate("COLINEITEMID = 760001"),
         [](BRMOStruct& prmMO) { prmMO.ItemID = ID(HUB); }, BRMO::MSG_CO_LINE_ITEM_CHANGED},
        {"minimum-level quantity", nullptr, [](BRMOStruct& prmMO) { prmMO.MinLevelRelatedQty = 2.0; },
         BRMO::MSG_MIN_LEVEL_CHANGED},
        {"planned end of a started MO cleared", theUpdate("MOSTATUS = 4, PLANNEDENDDATE = '2026-09-01 08:00:00'"),
         [](BRMOStruct& prmMO) { prmMO.PlannedEndDate = 0; }, BRMO::MSG_STARTED_DATE_CLEARED},
    };
    StoreMO();
    // The steps give the cases with LinkedToMOStepID a real step to name.
    StoreSteps();
    StoreCOLine();
    // An MO of its own for each case: the session holds what it has read.
    std::int32_t theMOID = 760010;
    for (const RefusalCase& theCase : theCases) {
        // The number is raised before its use, so the 18 cases have the MOs 760011 to 760028,
        // within the range up to 760099 that the cleanups in SetUp cover.
        const std::string theID = PostText(++theMOID);
        StoreMO(theMOID, 100.0, "MO-" + theID);
        if (theCase.itsPrepare)
            theCase.itsPrepare(*this, theID);
        // Taken after the preparation and before the load, so the comparison below covers every
        // column and sees only what the refused save did.
        const std::string theRowBefore = Rows("SELECT * FROM M_MO WHERE MOID = " + theID);
        const MCEnvelope<BRMO> theMOE = LoadMO(theMOID);
        ASSERT_FALSE(theMOE.IsNull());
        theCase.itsChange(theMOE->Record());
        const std::string theError = Save(*theMOE.GetPtr());
        EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theCase.itsName << ": " << theError;
        EXPECT_EQ(Rows("SELECT * FROM M_MO WHERE MOID = " + theID), theRowBefore) << theCase.itsName;
    }
}

// A client's quantity in another unit is taken into the item's main unit
// once: a stored quantity is never divided again.
TEST_F(MOPostTest, AClientsQuantityIsConvertedOnceIntoTheMainUnit)
{
    const MCEnvelope<BRMO> theMOE = NewMO();
    BRMO& theMO = *theMOE.GetPtr();
    const double theQty = 24.0;
    // The test plays a client here: it marks the MO as set by the API and gives the quantity by
    // field name. No ConvertUOM is needed for such a save.
    theMO.SetSetByAPI();
    ASSERT_TRUE(theMO.SetBRFieldValue("UOMID", &theMO.Record().UOMID));
    theMO.Record().UOMID = ID(DOZEN);
    ASSERT_TRUE(theMO.SetBRFieldValue("ToProcessQty", &theQty));
    ASSERT_EQ(Save(theMO), "");
    // The post works out the factor itself. The expected quantity is computed from it, and a
    // factor of 1 would make the check empty, so that is ruled out first.
    const double theFactor = theMO.Record().MulQtyUOM;
    EXPECT_NE(theFactor, 1.0);
    const std::string theStored = Rows("SELECT TOPROCESSQTY, TOTALQTY FROM M_MO WHERE CODE = 'NEW-1'");
    EXPECT_DOUBLE_EQ(theMO.Record().ToProcessQty, theQty / theFactor);
    // Posted again by the client for its description only.
    theMO.SetSetByAPI();
    const char theDescription[] = "again";
    ASSERT_TRUE(theMO.SetBRFieldValue("Description", theDescription));
    ASSERT_EQ(Save(theMO), "");
    // The unit is still DOZEN and the factor is not 1, so a second division would show in these
    // two columns.
    EXPECT_EQ(Rows("SELECT TOPROCESSQTY, TOTALQTY FROM M_MO WHERE CODE = 'NEW-1'"), theStored);
}

// Here the fields are written straight into the record, without SetSetByAPI, so the value of
// ConvertUOM decides whether 24 is divided by the factor.
TEST_F(MOPostTest, ConvertUOMDecidesTheConversionOfASaveThatIsNoClients)
{
    struct Case {
        std::int32_t itsConvertUOM;
        bool itsConverted;
    };
    // Only 1 converts; 0 and -1 both leave the quantity alone.
    const Case theCases[] = {{1, true}, {-1, false}, {0, false}};
    int theIndex = 0;
    for (const Case& theCase : theCases) {
        // Each save adds a row and codes must be unique, hence a code for each case.
        const std::string theCode = "NEW-" + PostText(++theIndex);
        const MCEnvelope<BRMO> theMOE = NewMO(theCode.c_str());
        theMOE->Record().UOMID = ID(DOZEN);
        theMOE->Record().ToProcessQty = 24.0;
        ASSERT_TRUE(theMOE->SetBRFieldValue("ConvertUOM", &theCase.itsConvertUOM));
        ASSERT_EQ(Save(*theMOE.GetPtr()), "") << theCase.itsConvertUOM;
        const double theExpected = theCase.itsConverted ? 24.0 / theMOE->Record().MulQtyUOM : 24.0;
        EXPECT_DOUBLE_EQ(theMOE->Record().ToProcessQty, theExpected) << theCase.itsConvertUOM;
        // Without a conversion the factor stays 1 as well: 24 is stored as 24 although the unit is
        // DOZEN.
        EXPECT_EQ(theCase.itsConverted, theMOE->Record().MulQtyUOM != 1.0) << theCase.itsConvertUOM;
    }
}

// Leaves out or presets the values that a post fills in, then reads the row to see which were
// supplied, which were kept and which were overruled.
TEST_F(MOPostTest, ANewMOIsCompletedBeforeItsWrite)
{
    StoreCOLine(4);
    const MCEnvelope<BRMO> theMOE = NewMO("");
    BRMOStruct& theRecord = theMOE->Record();
    // No unit is given, so the post must supply the item's, 760001. The factor of 2 set next to it
    // has to survive that.
    theRecord.UOMID = SQLNullableLong();
    theRecord.MulQtyUOM = 2.0;
    // In an ordinary client context a new MO's planned start is dropped, so the column is expected
    // to be NULL although a date is given here.
    theRecord.PlannedStartDate = PLANNED_START;
    theRecord.PlannedEndDate = PLANNED_END;
    theRecord.StatusDate = PLANNED_START;
    theRecord.COLineItemID = ID(POST_CO_LINE);
    ASSERT_EQ(Save(*theMOE.GetPtr()), "");
    const std::string theID = PostText(theMOE->GetID().Value());
    // The count is 1 only if all conditions hold in the same row. The priority 4 comes from the CO
    // line, and the total of 10 is 10 to process plus 0 processed.
    EXPECT_EQ(Count("M_MO", "MOID = " + theID
                                + " AND UOMID = 760001 AND MULQTYUOM = 2 AND TOTALQTY = 10 AND PLANNEDSTARTDATE IS NULL"
                                  " AND PRIORITY = 4 AND PROCESSEDQTY = 0 AND INPROCESSQTY = 0"),
              "1\n");
    // The first planned end is also kept as the initial date.
    EXPECT_EQ(theMOE->Record().InitialDate, PLANNED_END);
    EXPECT_GE(theMOE->Record().StatusDate, BRBaseObj::GetCurrentDate().Value() - POST_DAY);
    // Its structure came with its first post: a step for each block.
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT OPERATIONBLOCKID) FROM M_MOSTEP WHERE MOID = " + theID), "5\n");
    // The blank code became one made from the ID, written with the MO.
    const std::string theCode = theMOE->Record().Code;
    // Only the presence of the ID is checked, which leaves the rest of the code's form open.
    EXPECT_NE(theCode.find(theID), std::string::npos) << theCode;
    EXPECT_EQ(Rows("SELECT CODE FROM M_MO WHERE MOID = " + theID), theCode + "\n");
}

// The structure is made inside the MO's post: when it fails, nothing of the
// MO is written.
TEST_F(MOPostTest, ANewMOWhoseStructureFailsLeavesNoRow)
{
    // Block 760005 loses its operation, so making the MO's structure fails after the MO itself has
    // passed the checks.
    Rows("DELETE FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID = 760005");
    const MCEnvelope<BRMO> theMOE = NewMO();
    EXPECT_NE(Save(*theMOE.GetPtr()), "");
    // Steps and transactions of the other blocks may have been written before the failure, so
    // their tables are checked along with the MO's.
    EXPECT_EQ(Count("M_MO", "CODE = 'NEW-1'"), "0\n");
    EXPECT_EQ(Count("M_MOSTEP", "MOCODE = 'NEW-1'"), "0\n");
    EXPECT_EQ(Count("M_TRANSACTION", "ITEMID BETWEEN 760001 AND 760005"), "0\n");
}

// The counterpart to the dropped planned start of an ordinary new MO: in this context the given
// date must survive the post.
TEST_F(MOPostTest, ClientContext4KeepsANewMOsPlannedStart)
{
    // The scope object has to live until the save is over, since the post asks for the context.
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    const MCEnvelope<BRMO> theMOE = NewMO();
    theMOE->Record().PlannedStartDate = PLANNED_START;
    ASSERT_EQ(Save(*theMOE.GetPtr()), "");
    EXPECT_EQ(theMOE->Record().PlannedStartDate, PLANNED_START);
}

// A moved planned end moves the planned start by as much, unless the dates
// are taken over from outside (parameter 125, client context 4).
TEST_F(MOPostTest, AMovedPlannedEndMovesThePlannedStartUnlessDatesComeFromOutside)
{
    // The two settings in force, where 0 is the ordinary state, and the planned start expected
    // after the end has moved by two days.
    struct Case {
        const char* itsName;
        int itsParam125;
        int itsContext;
        std::time_t itsStart;
    };
    // In the ordinary case the start follows the end by 2 * 86400 seconds, from 1790000000 to
    // 1790172800. Either setting alone is enough to hold it.
    const Case theCases[] = {
        {"ordinary", 0, 0, PLANNED_START + 2 * POST_DAY},
        {"parameter 125", 1, 0, PLANNED_START},
        {"client context 4", 0, BRClientContext::ZQV_CLIENT, PLANNED_START},
    };
    std::int32_t theMOID = 760010;
    for (const Case& theCase : theCases) {
        // Set in every round, also to 0: the third case must run without the parameter, or it
        // would not show the effect of the context.
        SetParam(SysParamNumber("MOD_ZQVInterface"), theCase.itsParam125);
        const ClientContextScope theContext(theCase.itsContext);
        ++theMOID;
        StoreMO(theMOID, 100.0, "MO-" + PostText(theMOID));
        const MCEnvelope<BRMO> theMOE = LoadMO(theMOID);
        ASSERT_FALSE(theMOE.IsNull());
        // The first save only lays down both dates. The second changes the end alone, and the post
        // takes the shift from the difference to what the first one stored.
        theMOE->Record().PlannedStartDate = PLANNED_START;
        theMOE->Record().PlannedEndDate = PLANNED_END;
        ASSERT_EQ(Save(*theMOE.GetPtr()), "") << theCase.itsName;
        theMOE->Record().PlannedEndDate = PLANNED_END + 2 * POST_DAY;
        ASSERT_EQ(Save(*theMOE.GetPtr()), "") << theCase.itsName;
        EXPECT_EQ(theMOE->Record().PlannedStartDate, theCase.itsStart) << theCase.itsName;
        EXPECT_EQ(theMOE->Record().PlannedEndDate, PLANNED_END + 2 * POST_DAY) << theCase.itsName;
    }
}

// The same two fields are refused on a stored MO in the ordinary context; here the save must pass.
TEST_F(MOPostTest, ClientContext4MayChangeTheScheduledDates)
{
    StoreMO();
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    const MCEnvelope<BRMO> theMOE = LoadMO();
    ASSERT_FALSE(theMOE.IsNull());
    // The planned dates get the same values as the scheduled ones, so the two pairs agree.
    theMOE->Record().PlannedStartDate = PLANNED_START;
    theMOE->Record().PlannedEndDate = PLANNED_END;
    theMOE->Record().SchStartDate = PLANNED_START;
    theMOE->Record().SchEndDate = PLANNED_END;
    ASSERT_EQ(Save(*theMOE.GetPtr()), "");
    EXPECT_EQ(theMOE->Record().SchEndDate, PLANNED_END);
}

// Parameter 131 frees the quantity of an MO made for a customer-order line.
TEST_F(MOPostTest, Parameter131LetsACOLinesMOChangeItsQuantity)
{
    StoreCOLine();
    std::int32_t theMOID = 760010;
    // The same change, from 100 to 120, is tried with the parameter off and on.
    for (const int theParam : {0, 1}) {
        SetParam(SysParamNumber("MOD_COLineMOQtyFree"), theParam);
        ++theMOID;
        StoreMO(theMOID, 100.0, "MO-" + PostText(theMOID));
        StoreSteps(theMOID);
        // The line is put in by SQL because a post refuses to give a stored MO a CO line.
        Rows("UPDATE M_MO SET COLINEITEMID = 760001 WHERE MOID = " + PostText(theMOID));
        const MCEnvelope<BRMO> theMOE = LoadMO(theMOID);
        ASSERT_FALSE(theMOE.IsNull());
        theMOE->Record().ToProcessQty = 120.0;
        const std::string theError = Save(*theMOE.GetPtr());
        if (theParam == 0)
            EXPECT_TRUE(HasMessage(theError.c_str(), BRMO::MSG_CO_QTY_CHANGED)) << theError;
        else
            EXPECT_EQ(theError, "");
        // The refused change must leave 100 in the table, the permitted one must store 120.
        const std::string theStored = theParam == 0 ? "100" : "120";
        EXPECT_EQ(Count("M_MO", "MOID = " + PostText(theMOID) + " AND TOPROCESSQTY = " + theStored), "1\n");
    }
}

// Completing closes the quantities: what was not made is no longer open, and the total shrinks to
// what was made.
TEST_F(MOPostTest, CompletingAnMOLeavesItNothingToProcess)
{
    StoreMO();
    // With 60 processed, the total must become 60 and the quantity to process 0, whatever was
    // still open before.
    Rows("UPDATE M_MO SET MOSTATUS = 4, PROCESSEDQTY = 60 WHERE MOID = 760001");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    ASSERT_FALSE(theMOE.IsNull());
    theMOE->Record().MOStatus = MO_COMPLETED;
    ASSERT_EQ(Save(*theMOE.GetPtr()), "");
    EXPECT_EQ(Count("M_MO", "MOID = 760001 AND MOSTATUS = 9 AND TOTALQTY = 60 AND TOPROCESSQTY = 0"), "1\n");
}

// A new code reaches every step and the linked MOs whose codes begin with
// the old one.
TEST_F(MOPostTest, ANewCodeReachesTheStepsAndTheLinkedMOs)
{
    StoreMO(MO, 100.0, "A12");
    StoreSteps();
    StoreMO(OTHER_MO, 10.0, "A12-345");
    StoreMO(760003, 10.0, "X-1");
    // With the new prefix this code would grow from 243 to 254 characters. It is expected to stay
    // as it is, and the save still passes.
    StoreMO(760004, 10.0, "A12" + std::string(240, 'Z'));
    // All three name step 760104 of the MO, so only their codes decide which of them change.
    Rows("UPDATE M_MO SET LINKEDTOMOSTEPID = 760104 WHERE MOID IN (760002, 760003, 760004)");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    ASSERT_FALSE(theMOE.IsNull());
    // The new code is longer than the old one, 14 characters against 3, so the rest of the linked
    // code has to be moved and not just overwritten: A12-345 becomes B7-LONGER-CODE-345, while X-1
    // has no such beginning and stays.
    std::snprintf(theMOE->Record().Code, sizeof(theMOE->Record().Code), "B7-LONGER-CODE");
    ASSERT_EQ(Save(*theMOE.GetPtr()), "");
    EXPECT_EQ(Rows("SELECT DISTINCT MOCODE FROM M_MOSTEP WHERE MOID = 760001"), "B7-LONGER-CODE\n");
    EXPECT_EQ(Rows("SELECT CODE FROM M_MO WHERE MOID IN (760002, 760003) ORDER BY MOID"),
              "B7-LONGER-CODE-345\nX-1\n");
    EXPECT_EQ(Column("CODE", 760004), "A12" + std::string(240, 'Z') + "\n");
}

// A raised priority reaches the MOs that supply the MO's planned
// consumptions; a dropped one leaves a supplier urgent while its production
// is pegged to another urgent MO.
TEST_F(MOPostTest, APriorityReachesTheSuppliersThroughFirmAllocations)
{
    StoreMO(MO, 100.0, "MO-1");
    StoreSteps();
    StoreMO(OTHER_MO, 10.0, "SUPPLIER");
    StoreMO(760003, 10.0, "OTHER-DEMAND");
    // MO consumes HUB at its step D; SUPPLIER produces HUB, pegged to it.
    Rows("INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, MOSTEPID, MOID, QTY, MULQTYUOM, TRANSACTIONTYPE)"
         " VALUES (760001, 760005, 760001, 760104, 760001, 10, 1, 5), (760002, 760005, 760001, NULL, 760002, 10, 1,"
         " 7), (760003, 760005, 760001, NULL, 760003, 5, 1, 5);"
         "INSERT INTO M_FIRMALLOCATION (FIRMALLOCID, PRODUCTIONID, CONSUMPTIONID, FIRMALLOCTYPE, QTY) VALUES"
         " (760001, 760002, 760001, 0, 5)");
    // Loads the MO anew for each change and saves it as an ordinary post. ASSERT leaves only this
    // lambda when it fails, so the test itself goes on.
    const auto thePriority = [&](std::int32_t prmPriority) {
        const MCEnvelope<BRMO> theMOE = LoadMO();
        ASSERT_FALSE(theMOE.IsNull());
        theMOE->Record().Priority = prmPriority;
        ASSERT_EQ(Save(*theMOE.GetPtr()), "") << prmPriority;
    };
    // The allocation ties the supplier's production 760002 to the MO's consumption 760001, and
    // along it the 1 must reach the supplier. With no other urgent demand the 0 follows the same
    // way.
    thePriority(1);
    EXPECT_EQ(Column("PRIORITY", OTHER_MO), "1\n");
    thePriority(0);
    EXPECT_EQ(Column("PRIORITY", OTHER_MO), "0\n");
    // The supplier's production pegged to an urgent MO as well.
    thePriority(1);
    // Written by SQL, so no post of OTHER-DEMAND touches the supplier. Its consumption 760003 now
    // shares the production with the MO's.
    Rows("UPDATE M_MO SET PRIORITY = 1 WHERE MOID = 760003;"
         "INSERT INTO M_FIRMALLOCATION (FIRMALLOCID, PRODUCTIONID, CONSUMPTIONID, FIRMALLOCTYPE, QTY) VALUES"
         " (760002, 760002, 760003, 0, 5)");
    // The MO drops to 0, but OTHER-DEMAND still has priority 1, so the supplier must keep 1.
    thePriority(0);
    EXPECT_EQ(Column("PRIORITY", OTHER_MO), "1\n");
}

// A route request names this MO's active route of a group and another route
// of that group, or it is refused and no route changes.
TEST_F(MOPostTest, ARouteRequestIsRefusedUnlessItNamesTheActiveRouteAndAnotherOfItsGroup)
{
    // Each case's MO has groups 1 and 2 (2 fixed), the other MO group 3;
    // routes 1 (active) and 2 lie in group 1, 3 (active) in group 2, 4
    // (active) and 5 in group 3: IDs are the case's base plus these numbers.
    struct Case {
        const char* itsName;
        // Old route, new route and group are the numbers described above, not IDs; the case's base
        // is added to them.
        std::int32_t itsOld;
        std::int32_t itsNew;
        std::int32_t itsGroup;
        int itsMessage;
    };
    // In the fixed group the old and the new route are the same, yet the message is the one for a
    // fixed group, so that rule is reported first. Route 9 is stored nowhere, and the failed
    // lookup is reported instead of a bad request.
    const Case theCases[] = {
        {"from the inactive route", 2, 1, 1, BRMO::MSG_ROUTE_REQUEST},
        {"to a route of another group", 1, 5, 3, BRMO::MSG_ROUTE_REQUEST},
        {"between another MO's routes", 4, 5, 3, BRMO::MSG_ROUTE_REQUEST},
        {"in a fixed group", 3, 3, 2, BRMO::MSG_ROUTE_FIXED},
        {"from a route that does not exist", 9, 2, 1, BRDBBaseObj::MSG_OBJECT_NOT_FOUND},
    };
    StoreMO(OTHER_MO, 10.0, "MO-2");
    StoreBlockRoute();
    std::int32_t theMOID = 760010;
    for (const Case& theCase : theCases) {
        ++theMOID;
        StoreMO(theMOID, 100.0, "MO-" + PostText(theMOID));
        // MO 760011 gets the base 760110, so its groups and routes lie at 760111 to 760115 and
        // those of the next MO at 760121 onwards. The step of ten keeps the cases apart and leaves
        // number 9 free for the missing route.
        const std::int32_t theBase = 760000 + (theMOID - 760000) * 10;
        const auto theIDText = [theBase](std::int32_t prmNumber) { return PostText(theBase + prmNumber); };
        // The groups are stored before the routes that name them. Group 3 belongs to MO 760002,
        // stored before the loop.
        Rows("INSERT INTO M_ALTMOSTEPGROUP (ALTMOSTEPGROUPID, MOID, ALTMOSTYPE) VALUES (" + theIDText(1) + ", "
             + PostText(theMOID) + ", 0), (" + theIDText(2) + ", " + PostText(theMOID) + ", 2), (" + theIDText(3)
             + ", 760002, 0)");
        Rows("INSERT INTO M_ALTMOSTEPROUTE (ALTMOSTEPROUTEID, ALTMOSTEPGROUPID, ACTIVEROUTE) VALUES (" + theIDText(1)
             + ", " + theIDText(1) + ", 1), (" + theIDText(2) + ", " + theIDText(1) + ", 0), (" + theIDText(3) + ", "
             + theIDText(2) + ", 1), (" + theIDText(4) + ", " + theIDText(3) + ", 1), (" + theIDText(5) + ", "
             + theIDText(3) + ", 0)");
        const std::string theRoutesSQL = "SELECT * FROM M_ALTMOSTEPROUTE WHERE ALTMOSTEPROUTEID BETWEEN "
                                         + theIDText(1) + " AND " + theIDText(5) + " ORDER BY ALTMOSTEPROUTEID";
        // All five routes are compared as text before and after, so a switch made halfway would
        // show as well.
        const std::string theRoutes = Rows(theRoutesSQL);
        const MCEnvelope<BRMO> theMOE = LoadMO(theMOID);
        ASSERT_FALSE(theMOE.IsNull());
        // The arguments are the new route, its group and the old route, in another order than the
        // fields of Case.
        const MCEnvelope<BRAPIObj> theRouteE =
            RouteRequest(theBase + theCase.itsNew, theBase + theCase.itsGroup, theBase + theCase.itsOld);
        ASSERT_TRUE(theMOE->BRVectorAddElement("AltMOStepRouteList", theRouteE));
        const std::string theError = Save(*theMOE.GetPtr());
        EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theCase.itsName << ": " << theError;
        EXPECT_EQ(Rows(theRoutesSQL), theRoutes) << theCase.itsName;
    }
}

// One save can switch a group only once, so two requests for the same group contradict each other.
TEST_F(MOPostTest, TwoRequestsForOneGroupAreRefused)
{
    StoreMO();
    StoreBlockRoute();
    Rows("INSERT INTO M_ALTMOSTEPGROUP (ALTMOSTEPGROUPID, MOID, ALTMOSTYPE) VALUES (760001, 760001, 0);"
         "INSERT INTO M_ALTMOSTEPROUTE (ALTMOSTEPROUTEID, ALTMOSTEPGROUPID, ACTIVEROUTE) VALUES (760001, 760001, 1),"
         " (760002, 760001, 0)");
    const MCEnvelope<BRMO> theMOE = LoadMO();
    ASSERT_FALSE(theMOE.IsNull());
    // Both requests leave the old route unset. The first names the route that is already active,
    // and it still counts as a request for the group.
    for (const std::int32_t theRouteID : {760001, 760002})
        ASSERT_TRUE(theMOE->BRVectorAddElement("AltMOStepRouteList", RouteRequest(theRouteID, 760001, 0)));
    const std::string theError = Save(*theMOE.GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRMO::MSG_TWO_ROUTES_OF_GROUP)) << theError;
}

// Warnings leave the post to go on: a quantity below what is in process, a
// quantity outside the process's range once the MO has produced its item.
// The cases' MOs are 760011 to 760013.
TEST_F(MOPostTest, WarningsDoNotStopThePost)
{
    struct Case {
        const char* itsName;
        const char* itsPrepareP;
        double itsQty;
        // 0 means that no warning is expected.
        int itsWarning;
    };
    // The statements name their MOs by ID, so the order of the cases is fixed. In the first, 50 in
    // process exceeds the new 40, which is itself within the maximum of 50, so just one warning
    // comes. In the second and third, 100 is above that maximum, but only the second MO has a
    // production.
    const Case theCases[] = {
        {"in process above the new quantity", "UPDATE M_MO SET INPROCESSQTY = 50 WHERE MOID = 760011", 40.0,
         BRMO::MSG_IN_PROCESS_ABOVE_QTY},
        {"outside the range after a production",
         "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, MOSTEPID, MOID, QTY, MULQTYUOM, TRANSACTIONTYPE,"
         " TRANSACTIONDATE) VALUES (760012, 760001, 760001, NULL, 760012, 1, 1, 8, '2026-01-05 08:00:00')",
         100.0, BRMO::MSG_QTY_OUT_OF_RANGE},
        {"outside the range before any production", nullptr, 100.0, 0},
    };
    Rows("UPDATE M_PROCESS SET MAXIMUMQTY = 50 WHERE PROCESSID = 760001");
    std::int32_t theMOID = 760010;
    for (const Case& theCase : theCases) {
        ++theMOID;
        StoreMO(theMOID, 100.0, "MO-" + PostText(theMOID));
        StoreSteps(theMOID);
        if (theCase.itsPrepareP != nullptr)
            Rows(theCase.itsPrepareP);
        const MCEnvelope<BRMO> theMOE = LoadMO(theMOID);
        ASSERT_FALSE(theMOE.IsNull());
        theMOE->Record().ToProcessQty = theCase.itsQty;
        // The third case saves the quantity it already has, so the changed description gives each
        // post something to write and shows afterwards that it was written.
        std::snprintf(theMOE->Record().Description, sizeof(theMOE->Record().Description), "changed");
        // The warnings last until the commit lets the objects go.
        DBTransaction theScope(Session());
        // Post is called here and not through Save, which commits before it returns; the warnings
        // would be gone by then.
        EXPECT_TRUE(theMOE->Post(0)) << theCase.itsName << ": " << ErrorText(*theMOE.GetPtr());
        const std::vector<DBMessage*> theWarnings = theMOE->GetWarnings();
        EXPECT_EQ(theWarnings.size(), theCase.itsWarning == 0 ? 0U : 1U) << theCase.itsName;
        for (const DBMessage* theWarningP : theWarnings)
            EXPECT_TRUE(HasMessage(theWarningP->GetText(), theCase.itsWarning)) << theWarningP->GetText();
        EXPECT_TRUE(theScope.Commit());
        EXPECT_EQ(Column("DESCRIPTION", theMOID), "changed\n") << theCase.itsName;
    }
}
