// An MO's copy under a new code, its clone in memory, the text of its
// object-log rows and its error hint, with what client context 4 changes.
#include "BRClientContext.h"
#include "ClientContextScope.h"
#include "DBTransaction.h"
#include "MOFixture.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Seconds in a day, the unit in which these tests cut times to midnight and move dates by whole
// days.
constexpr std::time_t DUP_DAY = 86400;

std::string DupText(std::int64_t prmValue)
{
    return std::to_string(prmValue);
}

// Each test starts from one stored MO, copies or clones it, and compares the result through SQL
// rows, loaded records or both.
class MODuplicateTest : public MOTest {
protected:
    void SetUp() override
    {
        MOTest::SetUp();
        // A linked source MO lets go of the step before the steps go.
        RunAfterwards("UPDATE M_MO SET LINKEDTOMOSTEPID = NULL WHERE ITEMID BETWEEN 760001 AND 760005");
        // Only the MO row is written, without steps, so steps found on a copy cannot have been
        // taken from this source.
        StoreMO(MO, 100.0, "MO-1");
    }

    // The copy's ID, or INV_ID with the source's error text in prmError.
    SQLNullableLong Duplicate(BRMO& prmSource, const char* prmCodeP, std::string& prmError)
    {
        SQLNullableLong theCopyID(INV_ID);
        DBTransaction theScope(Session());
        // The copy runs inside a transaction opened here, and the source's error text is read
        // before the rollback. The rollback undoes what a refused copy wrote in this scope, and a
        // fresh INV_ID is returned so that no half-set ID reaches the caller.
        if (!prmSource.DatabaseDuplicate(prmCodeP, theCopyID)) {
            prmError = ErrorText(prmSource);
            theScope.Rollback();
            return SQLNullableLong(INV_ID);
        }
        EXPECT_TRUE(theScope.Commit());
        return theCopyID;
    }
    // For copies that must succeed. A refusal fails the check with its error text but does not
    // stop the test, so callers still assert that the ID is not null before they use it.
    SQLNullableLong Duplicate(BRMO& prmSource, const char* prmCodeP)
    {
        std::string theError;
        const SQLNullableLong theCopyID = Duplicate(prmSource, prmCodeP, theError);
        EXPECT_EQ(theError, "");
        return theCopyID;
    }
    // Rows joins the columns of a row with '|' and ends each row with a newline, which is why the
    // expected texts close with "\n".
    std::string CopyColumns(const SQLNullableLong& prmCopyID, const std::string& prmColumns)
    {
        return Rows("SELECT " + prmColumns + " FROM M_MO WHERE MOID = " + DupText(prmCopyID.Value()));
    }
    // Counts every MO of the item whatever its code, so "1\n" means that the source is alone.
    std::string MOCount() { return Count("M_MO", "ITEMID = 760001"); }
    static std::time_t StartOfToday()
    {
        const std::time_t theNow = BRBaseObj::GetCurrentDate().Value();
        // Taking off the remainder leaves midnight: 1700000000 % 86400 is 80000, which gives
        // 1699920000.
        return theNow - theNow % DUP_DAY;
    }
};

TEST_F(MODuplicateTest, TheCopyTakesTheWholeQuantityAndTheNoteButNotTheLinksOfItsSource)
{
    StoreMO(OTHER_MO, 50.0, "MO-2");
    // The second MO exists for its step D, StepID(760002, 760004) = 760204, so that the source can
    // be linked to a real step.
    StoreSteps(OTHER_MO, 50.0);
    // TOPROCESSQTY drops to 30 while TOTALQTY stays 100. The two must differ, or the copy's
    // quantity of 100 would not show which of them it came from.
    Rows("INSERT INTO M_NOTE (NOTEID, NOTELENGTH, NOTE) VALUES (760001, 14, 'Keep them dry.');"
         "UPDATE M_MO SET NOTEID = 760001, TOPROCESSQTY = 30, DESCRIPTION = 'Pump', PRIORITY = 3, MODIFIABLEBYRCM = 1,"
         " PLANNEDENDDATE = '2027-03-01 08:00:00', LINKEDTOMOSTEPID = "
         + DupText(StepID(OTHER_MO, D)) + " WHERE MOID = 760001");
    // Loaded after the update, so the object in memory holds the changed columns.
    const MCEnvelope<BRMO> theSourceE = LoadMO();
    // Any value that is not 0 is true, and the copy stores it as 1.
    theSourceE->Record().ModifiableByRcm = 5;
    const SQLNullableLong theCopyID = Duplicate(*theSourceE.GetPtr(), "COPY-1");
    ASSERT_FALSE(theCopyID.IsNull());

    EXPECT_EQ(CopyColumns(theCopyID, "CODE, ITEMID, PROCESSID, UOMID, DESCRIPTION, PRIORITY, MODIFIABLEBYRCM,"
                                     " MOSTATUS"),
              "COPY-1|760001|760001|760001|Pump|3|1|0\n");
    EXPECT_EQ(Count("M_MO", "MOID = " + DupText(theCopyID.Value())
                                + " AND TOTALQTY = 100 AND TOPROCESSQTY = 100 AND LINKEDTOMOSTEPID IS NULL"
                                  " AND COLINEITEMID IS NULL"),
              "1\n");
    // The dates are compared as record values, so the database's date text plays no part.
    const MCEnvelope<BRMO> theCopyE = LoadMO(theCopyID.Value());
    EXPECT_EQ(theCopyE->Record().PlannedEndDate, theSourceE->Record().PlannedEndDate);
    // A note row of its own with the source's text.
    EXPECT_EQ(Rows("SELECT N.NOTE FROM M_NOTE N, M_MO M WHERE N.NOTEID = M.NOTEID AND N.NOTEID <> 760001"
                   " AND M.MOID = " + DupText(theCopyID.Value())),
              "Keep them dry.\n");
    // Its structure comes from its process, not from the source's steps.
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT OPERATIONBLOCKID) FROM M_MOSTEP WHERE MOID = " + DupText(theCopyID.Value())),
              "5\n");
    EXPECT_EQ(Count("M_MO", "MOID = 760001 AND CODE = 'MO-1' AND TOPROCESSQTY = 30"), "1\n")
        << "the source stays as it was";
}

TEST_F(MODuplicateTest, AnEmptyCodeGivesTheCopyAGeneratedCode)
{
    const MCEnvelope<BRMO> theSourceE = LoadMO();
    const SQLNullableLong theCopyID = Duplicate(*theSourceE.GetPtr(), "");
    ASSERT_FALSE(theCopyID.IsNull());
    const std::string theCode = CopyColumns(theCopyID, "CODE");
    // The generated code has to contain the copy's own ID. A substring search is enough and
    // ignores the newline that Rows adds.
    EXPECT_NE(theCode.find(DupText(theCopyID.Value())), std::string::npos) << theCode;
    EXPECT_EQ(theCode.find("__AUTO_CODE_TMP__"), std::string::npos) << theCode;
    EXPECT_EQ(CopyColumns(theCopyID, "COUNT(*)"), "1\n");
    EXPECT_EQ(Count("M_MO", "MOID = " + DupText(theCopyID.Value()) + " AND NOTEID IS NULL"), "1\n")
        << "a source without a note gives no note row";
    // The generated code must not end up in the source, neither in its record nor in its row.
    EXPECT_STREQ(theSourceE->Record().Code, "MO-1");
    EXPECT_EQ(Count("M_MO", "MOID = 760001 AND CODE = 'MO-1'"), "1\n");
}

// The source's status, and what the copy gets: the same status for 0, 2, 3
// and 10 (2 with the source's status date, the others dated today), else 0.
struct StatusCase {
    std::int32_t itsSourceStatus;
    std::int32_t itsCopyStatus;
    bool itsKeepsStatusDate;
};

TEST_F(MODuplicateTest, TheCopyTakesOnlyTheStatusesAnMOMayBeCreatedIn)
{
    // Three days ahead differs from any date of today, so an equal date on the copy can only have
    // been kept. The other cases start from 1700000000, a day in 2023, so a copy dated today or
    // later cannot have kept it.
    const std::time_t theStatusDate = StartOfToday() + 3 * DUP_DAY;
    const std::vector<StatusCase> theCases = {
        {0, 0, false}, {1, 0, false}, {2, 2, true},  {3, 3, false}, {4, 0, false},
        {6, 0, false}, {8, 0, false}, {9, 0, false}, {10, 10, false},
    };
    for (const StatusCase& theCase : theCases) {
        const std::string theName = "status " + DupText(theCase.itsSourceStatus);
        // Loaded anew for each case, so no status or date is carried over from the one before. The
        // test sets both in the record only and does not post them, so the copy has to read them
        // from the object.
        const MCEnvelope<BRMO> theSourceE = LoadMO();
        theSourceE->Record().MOStatus = theCase.itsSourceStatus;
        theSourceE->Record().StatusDate = theCase.itsSourceStatus == 2 ? theStatusDate : 1700000000;
        // Copies of earlier cases stay committed while the loop runs, and a code already in use is
        // refused, so each case needs its own code, such as "ST-4".
        const std::string theCode = "ST-" + DupText(theCase.itsSourceStatus);
        const SQLNullableLong theCopyID = Duplicate(*theSourceE.GetPtr(), theCode.c_str());
        ASSERT_FALSE(theCopyID.IsNull()) << theName;
        const MCEnvelope<BRMO> theCopyE = LoadMO(theCopyID.Value());
        EXPECT_EQ(theCopyE->Record().MOStatus, theCase.itsCopyStatus) << theName;
        if (theCase.itsKeepsStatusDate)
            EXPECT_EQ(theCopyE->Record().StatusDate, theStatusDate) << theName;
        else
            EXPECT_GE(theCopyE->Record().StatusDate, StartOfToday()) << theName << ": dated today";
    }
}

// A refused copy leaves nothing behind and its error in the source; the copy
// is validated in client context 4 too, where the error names no MO.
TEST_F(MODuplicateTest, ARefusedCopyLeavesItsErrorInTheSourceAndNoRow)
{
    const MCEnvelope<BRMO> theSourceE = LoadMO();
    std::string theError;
    // The requested code is the source's own, which is already stored, so the copy fails on
    // uniqueness.
    EXPECT_TRUE(Duplicate(*theSourceE.GetPtr(), "MO-1", theError).IsNull());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRMO::MSG_CODE_NOT_UNIQUE)) << theError;
    EXPECT_NE(theError.find("MO: MO-1"), std::string::npos) << theError;
    EXPECT_EQ(MOCount(), "1\n");

    // The process loses its validation after the source was loaded, so the refusal comes from the
    // process's present row. The row needs no reset, because the fixture removes the process
    // afterwards.
    Rows("UPDATE M_PROCESS SET VALIDATED = 0 WHERE PROCESSID = 760001");
    for (const bool theZQV : {false, true}) {
        // Declared inside the loop body, so each pass has a context scope of its own that ends
        // with the pass.
        const ClientContextScope theContext(theZQV ? BRClientContext::ZQV_CLIENT : 0);
        // Duplicate writes the error only when it fails. Without the clearing, the text of the
        // previous pass could satisfy the checks of this one.
        theError.clear();
        EXPECT_TRUE(Duplicate(*theSourceE.GetPtr(), "COPY-1", theError).IsNull()) << theZQV;
        EXPECT_TRUE(HasMessage(theError.c_str(), BRMO::MSG_PROCESS_NOT_VALIDATED)) << theError;
        // One comparison covers both passes: the name must be found in context 0 and must be
        // missing in the other.
        EXPECT_EQ(theError.find("MO: COPY-1") != std::string::npos, !theZQV) << theError;
        EXPECT_EQ(MOCount(), "1\n") << theZQV;
        // There is no copy ID to search by, so leftover steps are looked up by the code that they
        // would carry.
        EXPECT_EQ(Count("M_MOSTEP", "MOCODE = 'COPY-1'"), "0\n") << theZQV;
    }
}

// Client context 4 sets no hint: the errors of an MO's own post do not name it.
TEST_F(MODuplicateTest, ClientContext4LeavesTheMOUnnamedInItsErrors)
{
    for (const bool theZQV : {false, true}) {
        const ClientContextScope theContext(theZQV ? BRClientContext::ZQV_CLIENT : 0);
        // The context is entered before the MO is loaded, so the load and the post both run under
        // it.
        const MCEnvelope<BRMO> theMOE = LoadMO();
        // A quantity of zero gives the post a reason to fail. Save then returns the error text
        // without reaching its commit.
        theMOE->Record().ToProcessQty = 0.0;
        const std::string theError = Save(*theMOE.GetPtr());
        EXPECT_TRUE(HasMessage(theError.c_str(), BRMO::MSG_NOTHING_TO_PROCESS)) << theError;
        EXPECT_EQ(theError.find("MO: MO-1") != std::string::npos, !theZQV) << theError;
    }
}

TEST_F(MODuplicateTest, TheObjectLogShowsCodeAndDescription)
{
    // No row logs nothing, as a row with no action does.
    RunAfterwards("DELETE FROM M_LOGTABLECFG WHERE TABLENAME = 'M_MO'");
    // Deleting first leaves exactly one configuration row for the table, whatever the database
    // held before.
    Rows("DELETE FROM M_LOGTABLECFG WHERE TABLENAME = 'M_MO';"
         "INSERT INTO M_LOGTABLECFG (TABLENAME, TABLEACTION) VALUES ('M_MO', 7)");
    Rows("UPDATE M_MO SET DESCRIPTION = 'Pump' WHERE MOID = 760001");
    const MCEnvelope<BRMO> theSourceE = LoadMO();
    const SQLNullableLong theDescribedID = Duplicate(*theSourceE.GetPtr(), "LOG-1");
    // A leading terminator empties the text in memory, so the second copy has no description to
    // log.
    theSourceE->Record().Description[0] = '\0';
    const SQLNullableLong theBareID = Duplicate(*theSourceE.GetPtr(), "LOG-2");
    ASSERT_FALSE(theDescribedID.IsNull());
    ASSERT_FALSE(theBareID.IsNull());
    // The first bar in the expected text is the column separator of Rows, and the " | " before
    // Pump belongs to OBJECTINFO itself. Without a description that separator must be absent too.
    // Sorting by OBJECTINFO puts LOG-1 first whichever ID is lower.
    EXPECT_EQ(Rows("SELECT OBJECTNAME, OBJECTINFO FROM M_OBJECTSLOG WHERE TABLENAME = 'M_MO' AND TABLEACTION = 1"
                   " AND OBJECTID IN (" + DupText(theDescribedID.Value()) + ", " + DupText(theBareID.Value())
                   + ") ORDER BY OBJECTINFO"),
              "MO: |LOG-1 | Pump\nMO: |LOG-2\n");
}

TEST_F(MODuplicateTest, AWholeCloneCopiesTheRecordTheNoteAndThePostContext)
{
    Rows("UPDATE M_MO SET PROCESSEDQTY = 20, TOPROCESSQTY = 80, CREATEDBYRCM = 1, DESCRIPTION = 'Pump',"
         " SCHSTARTDATE = '2027-02-01 08:00:00' WHERE MOID = 760001");
    const MCEnvelope<BRMO> theSourceE = LoadMO();
    // The note text is set in memory and never posted, so a clone can only have it from the object
    // and not from the database.
    theSourceE->Note().SetText("Not posted yet", Session());
    theSourceE->SetPostContext(BRMO::POST_FROM_STEP);
    const std::int32_t theConvert = 1;
    ASSERT_TRUE(theSourceE->SetBRFieldValue("ConvertUOM", &theConvert));

    MCEnvelope<BRAPIObj> theWholeE;
    // With true as the second argument the whole object is cloned, including its ID, its read-only
    // fields, its pending note and its post context.
    theSourceE->GenericClone(theWholeE, true, MCEnvelope<BRAPIObj>(), true);
    ASSERT_FALSE(theWholeE.IsNull());
    ASSERT_NE(theWholeE.GetPtr(), theSourceE.GetPtr());
    auto& theWhole = static_cast<BRMO&>(*theWholeE.GetPtr());
    const BRMOStruct& theSource = theSourceE->Record();
    const BRMOStruct& theClone = theWhole.Record();
    EXPECT_EQ(theWhole.GetID().Value(), MO);
    EXPECT_STREQ(theClone.Code, theSource.Code);
    EXPECT_STREQ(theClone.Description, "Pump");
    EXPECT_EQ(theClone.ProcessedQty, 20.0);
    EXPECT_EQ(theClone.ToProcessQty, 80.0);
    EXPECT_EQ(theClone.TotalQty, theSource.TotalQty);
    EXPECT_EQ(theClone.CreatedByRcm, 1);
    EXPECT_EQ(theClone.SchStartDate, theSource.SchStartDate);
    // Equal dates would also pass if both were 0, so this check proves that the source's date was
    // really loaded.
    EXPECT_NE(theClone.SchStartDate, 0);
    EXPECT_EQ(theClone.ModificationDate, theSource.ModificationDate);
    EXPECT_STREQ(theWhole.Note().GetText().CStr(), "Not posted yet");
    EXPECT_TRUE(theWhole.Note().IsModified());
    EXPECT_EQ(theWhole.GetPostContext(), BRMO::POST_FROM_STEP);
    // Starts at 0, so the 1 found below must have been written by the call.
    std::int32_t theClonedConvert = 0;
    ASSERT_TRUE(theWhole.GetBRFieldValue("ConvertUOM", &theClonedConvert, sizeof(theClonedConvert)));
    EXPECT_EQ(theClonedConvert, 1);

    MCEnvelope<BRAPIObj> theFieldsE;
    // With false the fields are copied one by one. ToProcessQty arrives as 80, while the ID stays
    // null, ProcessedQty stays 0 although the source has 20, and the post context stays 0.
    theSourceE->GenericClone(theFieldsE, false, MCEnvelope<BRAPIObj>(), true);
    ASSERT_FALSE(theFieldsE.IsNull());
    auto& theFields = static_cast<BRMO&>(*theFieldsE.GetPtr());
    EXPECT_TRUE(theFields.GetID().IsNull()) << "the identity is not copied field by field";
    EXPECT_EQ(theFields.Record().ProcessedQty, 0.0) << "nor is a read-only field";
    EXPECT_EQ(theFields.Record().ToProcessQty, 80.0);
    EXPECT_EQ(theFields.GetPostContext(), 0);
}

} // namespace
