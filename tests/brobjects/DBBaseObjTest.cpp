/*
 * Exercises business objects of the types TestParent and TestChild against real rows: loading,
 * code checks, look-ups, row locks, fields behind a foreign key, error texts with hints, and value
 * lists. A typical test builds an object with New, writes its row through Insert or InsertParent,
 * and reads the result back through a second object or a look-up. These helpers share the
 * fixture's one session, so objects made on it see rows that are not committed. The client context
 * and the pending error hint are set through static calls and outlive an object, so TearDown
 * resets both.
 */
#include "BRBaseObj.h"
#include "BRClientContext.h"
#include "BRDBBaseObj.h"
#include "BRErrorHintScope.h"
#include "BRLookupStatements.h"
#include "DatabaseFixture.h"
#include "MessageLib.h"
#include "SQLDeleteStatement.h"
#include "SQLException.h"
#include "SQLInsertStatement.h"
#include "SQLNullableLong.h"
#include "SQLNullIndicator.h"
#include "TestChild.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Objects of the test types on a session of their own; every row written is
// rolled back after the test.
class DBBaseObjTest : public DatabaseTest {
protected:
    // Has to run before New, which hands the raw pointer of this session to every object it makes.
    void SetUp() override { itsConnectionP = Database().Connect(); }

    void TearDown() override
    {
        // The context is not part of the fixture object, so a test that ends in context 4, as the
        // ValidateCode table does, would pass it on to the next test and change how codes are
        // checked and hints are kept there.
        BRClientContext::Set(0);
        BRDBBaseObj::ClearPendingErrorHint();
        itsConnectionP->Rollback();
    }

    // The object gets a bare pointer to the session while the fixture keeps ownership, so it may
    // be used only as long as itsConnectionP is alive.
    MCEnvelope<BRDBBaseObj> New(const char* prmTypeP)
    {
        return MCEnvelope<BRDBBaseObj>(BRAPIObj::ConstructNewObject(prmTypeP, itsConnectionP.get()));
    }

    // Writes the object's row from its fields, under the given ID.
    void Insert(BRDBBaseObj& prmObject, const char* prmIDText)
    {
        // The identity field is set under a lifted read-only guard, which is restored before the
        // row is written. The field is asked of the object instead of being named, so the same
        // helper serves parents and children. The function returns void because ASSERT_TRUE cannot
        // be used in one that returns a value.
        prmObject.SetMaySetReadOnly(true);
        ASSERT_TRUE(prmObject.SetFieldValueAsString(prmObject.SearchIdentityField()->GetName(), prmIDText));
        prmObject.SetMaySetReadOnly(false);
        SQLInsertStatement theInsert(itsConnectionP.get());
        theInsert.AddTable(prmObject.GetTableName());
        // The object binds its own fields to the statement, so the row holds what they hold at
        // this moment; fields must be set before Insert is called. ValidateCode is not called on
        // this path, so tests pass codes in the upper-case form that a look-up is to find.
        prmObject.BindColumns(theInsert);
        theInsert.Execute();
    }

    MCEnvelope<BRDBBaseObj> InsertParent(const char* prmIDText, const char* prmCode, const char* prmDescription)
    {
        MCEnvelope<BRDBBaseObj> theParentE = New("TestParent");
        // EXPECT_TRUE and not ASSERT_TRUE, since this function returns a value. Fields other than
        // these two and the ID keep what a new object gives them, which the test of null columns
        // relies on.
        EXPECT_TRUE(theParentE->SetFieldValueAsString("Code", prmCode));
        EXPECT_TRUE(theParentE->SetFieldValueAsString("Description", prmDescription));
        Insert(*theParentE.GetPtr(), prmIDText);
        return theParentE;
    }

    std::string Text(BRAPIObj& prmObject, const char* prmFieldP)
    {
        // A refused read gives "<false>", so it can be told from a field that is really empty.
        char theBuffer[300] = {};
        if (!prmObject.GetFieldValueAsString(prmFieldP, theBuffer, sizeof(theBuffer)))
            return "<false>";
        return theBuffer;
    }

    // The text of the business error that the call raises.
    template <class F>
    std::string ErrorOf(F prmCall)
    {
        try {
            prmCall();
        } catch (const BRErrObj& prmError) {
            return prmError.GetText() != nullptr ? prmError.GetText() : "";
        }
        return "<none>";
    }

    // Expected wording is taken from the message library itself, so the tests pin the message
    // numbers and the layout but not the wording.
    std::string MessageText(int prmNumber) { return MessageLib::GetDefault()->GetMessageText(prmNumber).CStr(); }

    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

TEST_F(DBBaseObjTest, ARowWrittenFromTheFieldsLoadsBackIntoEveryField)
{
    MCEnvelope<BRDBBaseObj> theParentE = New("TestParent");
    // Refers to the record inside theParentE, so the write to CreatedBy below is part of what
    // Insert binds.
    auto& theRecord = static_cast<TestParent&>(*theParentE.GetPtr()).Record();
    ASSERT_TRUE(theParentE->SetFieldValueAsString("Code", "RT1"));
    // The apostrophe checks that a quote in a value survives the way into the row and back.
    ASSERT_TRUE(theParentE->SetFieldValueAsString("Description", "it's round"));
    ASSERT_TRUE(theParentE->SetFieldValueAsString("Priority", "-3"));
    // Above 2147483647, the largest signed 32-bit value, but within the unsigned range, so a
    // signed step on the way would show.
    ASSERT_TRUE(theParentE->SetFieldValueAsString("Capacity", "3000000000"));
    // 0.125 and 7.5 are exact in binary, so comparing the texts later does not depend on rounding.
    ASSERT_TRUE(theParentE->SetFieldValueAsString("Rate", "0.125"));
    ASSERT_TRUE(theParentE->SetFieldValueAsString("Qty", "7.5"));
    ASSERT_TRUE(theParentE->SetFieldValueAsString("Active", "0"));
    ASSERT_TRUE(theParentE->SetFieldValueAsString("Batch", "44"));
    ASSERT_TRUE(theParentE->SetFieldValueAsString("LabelType", "6"));
    const std::time_t theStart = 1700000000;
    ASSERT_TRUE(theParentE->SetBRFieldValue("StartDate", &theStart));
    std::strcpy(theRecord.CreatedBy, "loader");
    Insert(*theParentE.GetPtr(), "701");

    MCEnvelope<BRDBBaseObj> theLoadedE = New("TestParent");
    ASSERT_TRUE(theLoadedE->LoadByID(SQLNullableLong(701)));
    EXPECT_TRUE(theLoadedE->ExistsInDB());
    EXPECT_EQ(theLoadedE->GetObjectModificationState(), BRDBBaseObj::UNCHANGED);
    for (const char* theFieldP : {"ParentID", "Code", "Description", "Priority", "Capacity", "Rate", "Qty",
                                  "StartDate", "Active", "Batch", "LabelType", "CreatedBy"})
        EXPECT_EQ(Text(*theLoadedE.GetPtr(), theFieldP), Text(*theParentE.GetPtr(), theFieldP)) << theFieldP;
    // Checks the number itself, because the loop compares only two texts that the same conversion
    // produced.
    EXPECT_EQ(static_cast<TestParent&>(*theLoadedE.GetPtr()).Record().Capacity, 3000000000u);
}

TEST_F(DBBaseObjTest, NullColumnsLoadAsTheirNullValues)
{
    // Batch and StartDate are never set here, so their columns are written as null. After the load
    // Batch has its null indicator and reads as "-1", while StartDate is 0.
    MCEnvelope<BRDBBaseObj> theParentE = InsertParent("702", "NULLS", "");
    MCEnvelope<BRDBBaseObj> theLoadedE = New("TestParent");
    ASSERT_TRUE(theLoadedE->LoadByID(SQLNullableLong(702)));
    const TestParentRecord& theRecord = static_cast<TestParent&>(*theLoadedE.GetPtr()).Record();
    EXPECT_TRUE(SQLIsNullIndicator(theRecord.Batch.itsIndicator));
    EXPECT_EQ(Text(*theLoadedE.GetPtr(), "Batch"), "-1");
    EXPECT_EQ(theRecord.StartDate, 0);
    EXPECT_STREQ(theRecord.Description, "");
}

TEST_F(DBBaseObjTest, ARowThatIsGoneIsTheBusinessErrorOfItsNumberWithCodeTwo)
{
    MCEnvelope<BRDBBaseObj> theParentE = New("TestParent");
    // An invalid ID is answered with false and no exception, unlike a valid ID whose row is
    // missing, which throws below.
    EXPECT_FALSE(theParentE->LoadByID(SQLNullableLong(INV_ID)));
    try {
        theParentE->LoadByID(SQLNullableLong(799));
        FAIL() << "no error";
    } catch (const BRErrObj& prmError) {
        const std::string theText = prmError.GetText();
        // rfind with position 0 can match only at the start, so this is a prefix test; the later
        // find calls accept their text anywhere.
        EXPECT_EQ(theText.rfind("ZENT [101007] ", 0), 0u) << theText;
        EXPECT_NE(theText.find("T_TESTPARENT"), std::string::npos) << theText;
        EXPECT_NE(theText.find("799"), std::string::npos) << theText;
        EXPECT_EQ(prmError.GetCode(), BRErrObj::ROW_GONE);
        // The object keeps the error it threw, so a caller may read it there after catching.
        EXPECT_STREQ(theParentE->GetErrObj()->GetText(), theText.c_str());
    }
}

TEST_F(DBBaseObjTest, CodesAreTrimmedCheckedAndUpperCasedWhenUnique)
{
    InsertParent("711", "TAKEN", "");
    MCEnvelope<BRDBBaseObj> theParentE = New("TestParent");
    struct Case {
        const char* itsCode;
        bool itsUnique;
        int itsContext;
        const char* itsStored;
        int itsMessage;
    };
    // ValidateCode edits the buffer in place, and itsStored is what must be left in it. " abc "
    // becomes "ABC" when the code must be unique or the context is 4, otherwise only the blanks
    // go. A comma is refused in context 0 and accepted in context 4, while the single quote is
    // refused there too. Blanks alone count as no code. "taken" collides with the stored "TAKEN"
    // because it is upper-cased before the comparison, but context 4 lets it pass.
    const Case theCases[] = {
        {" abc ", true, 0, "ABC", 0},        {" abc ", false, 0, "abc", 0},     {" abc ", false, 4, "ABC", 0},
        {"a,b", false, 0, "", 100021},       {"a\"b", true, 0, "", 100021},     {"a,b", true, 4, "A,B", 0},
        {"a'b", false, 4, "", 100021},       {"  ", false, 0, "", 100019},      {"taken", true, 0, "", 100020},
        {"taken", true, 4, "TAKEN", 0},
    };
    for (const Case& theCase : theCases) {
        BRClientContext::Set(theCase.itsContext);
        // A fresh buffer for each case, since the call before may have changed the text.
        char theCode[21] = {};
        std::strcpy(theCode, theCase.itsCode);
        const std::string theError = ErrorOf(
            [&] { theParentE->ValidateCode("T_TESTPARENT.CODE", theCode, theCase.itsUnique, true); });
        if (theCase.itsMessage == 0) {
            EXPECT_EQ(theError, "<none>") << theCase.itsCode;
            EXPECT_STREQ(theCode, theCase.itsStored) << theCase.itsCode;
        } else {
            EXPECT_EQ(theError.rfind("ZENT [" + std::to_string(theCase.itsMessage) + "] ", 0), 0u)
                << theCase.itsCode << ": " << theError;
            EXPECT_NE(theError.find(MessageText(theCase.itsMessage)), std::string::npos) << theError;
        }
    }
}

TEST_F(DBBaseObjTest, AnObjectWhoseCodeMatchesOnlyItsOwnRowPassesUniqueness)
{
    // The object that wrote row 712 does the check itself, so the match on "MINE" is its own row.
    // In the table test above a new object meets "TAKEN" and is refused.
    MCEnvelope<BRDBBaseObj> theParentE = InsertParent("712", "MINE", "");
    char theCode[21] = "mine";
    EXPECT_EQ(ErrorOf([&] { theParentE->ValidateCode("T_TESTPARENT.CODE", theCode, true, true); }), "<none>");
    EXPECT_STREQ(theCode, "MINE");
}

TEST_F(DBBaseObjTest, IDsAndReferencesExistWhenARowHoldsThem)
{
    InsertParent("721", "P721", "");
    MCEnvelope<BRDBBaseObj> theChildE = New("TestChild");
    ASSERT_TRUE(theChildE->SetFieldValueAsString("ParentID", "721"));
    ASSERT_TRUE(theChildE->SetFieldValueAsString("Code", "C1"));
    // Row 731 is the one reference to parent 721, which gives FkIDExist something to find; nothing
    // refers to 722.
    Insert(*theChildE.GetPtr(), "731");

    EXPECT_TRUE(theChildE->IDExist("T_TESTPARENT", "T_TESTPARENT.PARENTID", SQLNullableLong(721)));
    EXPECT_FALSE(theChildE->IDExist("T_TESTPARENT", "T_TESTPARENT.PARENTID", SQLNullableLong(722)));
    EXPECT_FALSE(theChildE->IDExist("T_TESTPARENT", "T_TESTPARENT.PARENTID", SQLNullableLong(INV_ID)));
    EXPECT_TRUE(theChildE->FkIDExist("T_TESTCHILD", "T_TESTCHILD.PARENTID", SQLNullableLong(721)));
    EXPECT_FALSE(theChildE->FkIDExist("T_TESTCHILD", "T_TESTCHILD.PARENTID", SQLNullableLong(722)));
    // The static form has no object to take a session from, so the connection is passed in.
    EXPECT_TRUE(BRDBBaseObj::IDExist("T_TESTCHILD", "T_TESTCHILD.CHILDID", SQLNullableLong(731), itsConnectionP.get()));
}

// The look-ups of a save are prepared once per session and run again with new
// values: they must answer from the rows as they are at each run.
TEST_F(DBBaseObjTest, PreparedLookUpsAreReusedAndSeeRollbacksAndDeletes)
{
    MCEnvelope<BRDBBaseObj> theWorkE = New("TestParent");
    // GetIDWithCode is called through BRBaseObj, while the envelope holds the BRDBBaseObj type,
    // hence the checked cast.
    auto* theWorkP = dynamic_cast<BRBaseObj*>(theWorkE.GetPtr());
    ASSERT_NE(theWorkP, nullptr);
    // What each look-up answers about the code "LOOKUP" and the IDs 781 and 782.
    const auto theAnswers = [&] {
        // Set anew on each run because ValidateCode changes it in place. The object made for the
        // check has no row of its own, so any stored "LOOKUP" counts as taken.
        char theCode[21] = "lookup";
        const bool theCodeTaken = ErrorOf([&] { New("TestParent")->ValidateCode("T_TESTPARENT.CODE", theCode, true, true); })
                                  != "<none>";
        MCEnvelope<BRDBBaseObj> theChildE = New("TestChild");
        const bool theReferenceSet = theChildE->SetFieldValueAsString("ParentID.Code", "lookup");
        return std::make_tuple(theCodeTaken, theWorkP->GetIDWithCode("T_TESTPARENT.CODE", "lookup").Value(),
                               theReferenceSet ? Text(*theChildE.GetPtr(), "ParentID") : "<refused>",
                               theChildE->IDExist("T_TESTPARENT", "T_TESTPARENT.PARENTID", SQLNullableLong(781)),
                               theChildE->IDExist("T_TESTPARENT", "T_TESTPARENT.PARENTID", SQLNullableLong(782)));
    };
    // The answers when no row matches: the code is free, GetIDWithCode gives INV_ID, the reference
    // is refused and neither ID exists.
    const auto theNone = std::make_tuple(false, INV_ID, std::string("<refused>"), false, false);

    InsertParent("781", "LOOKUP", "");
    EXPECT_EQ(theAnswers(), std::make_tuple(true, 781, std::string("781"), true, false));
    // Counted after the first full run, when each look-up has been prepared once; the same count
    // at the end proves that the later runs prepared nothing more.
    const std::size_t thePrepared = BRLookupStatements::PreparedCount(itsConnectionP.get());
    EXPECT_GT(thePrepared, 0u);

    // Ends the transaction but not the session, so the statements must stay usable while row 781
    // disappears.
    itsConnectionP->Rollback();
    EXPECT_EQ(theAnswers(), theNone);

    // The same code under another ID: an answer remembered from the first run would still say 781.
    InsertParent("782", "LOOKUP", "");
    EXPECT_EQ(theAnswers(), std::make_tuple(true, 782, std::string("782"), false, true));
    // Deletes within the open transaction, so the look-ups must also see a change that is not
    // committed.
    SQLDeleteStatement theDelete(itsConnectionP.get());
    theDelete.AddTable("T_TESTPARENT");
    theDelete.GetWhereText() = "PARENTID = 782";
    theDelete.Execute();
    EXPECT_EQ(theAnswers(), theNone);
    EXPECT_EQ(BRLookupStatements::PreparedCount(itsConnectionP.get()), thePrepared);
}

TEST_F(DBBaseObjTest, ARowIsLockedOnceAndOnlyWhenStored)
{
    MCEnvelope<BRDBBaseObj> theNewE = New("TestParent");
    // With no row to lock, the call raises nothing and leaves the object unlocked.
    theNewE->LockObject();
    EXPECT_FALSE(theNewE->IsLocked());
    MCEnvelope<BRDBBaseObj> theParentE = InsertParent("741", "LOCK", "");
    theParentE->LockObject();
    EXPECT_TRUE(theParentE->IsLocked());
    // A second call on a locked object must be harmless, so callers need not ask IsLocked first.
    theParentE->LockObject();
    EXPECT_TRUE(theParentE->IsLocked());
}

TEST_F(DBBaseObjTest, ARowLockedByAnotherSessionIsRefusedAtOnce)
{
    // The skip comes before the commit, so nothing is left behind on SQLite.
    if (!Database().IsPostgreSQL())
        GTEST_SKIP() << "SQLite locks the whole database for a writer, not a row";
    InsertParent("742", "BUSY", "");
    // Another session sees only committed rows, so this test has to commit, and TearDown's
    // rollback can no longer remove the row.
    itsConnectionP->Commit();
    MCEnvelope<BRDBBaseObj> theParentE = New("TestParent");
    ASSERT_TRUE(theParentE->LoadByID(SQLNullableLong(742)));
    theParentE->LockObject();

    const std::unique_ptr<DatabaseConnection> theOtherP = Database().Connect(false);
    // New always uses the fixture's session, so the rival object is built directly on the other
    // connection.
    MCEnvelope<BRDBBaseObj> theOtherE =
        MCEnvelope<BRDBBaseObj>(BRAPIObj::ConstructNewObject("TestParent", theOtherP.get()));
    ASSERT_TRUE(theOtherE->LoadByID(SQLNullableLong(742)));
    try {
        theOtherE->LockObject();
        // ADD_FAILURE lets the test go on to the clean-up below, where FAIL would return at once.
        ADD_FAILURE() << "the second lock was granted";
    } catch (const SQLException& prmError) {
        // Either report is accepted: the row is locked, or the wait for the lock ran out.
        EXPECT_TRUE(prmError.IsRowLocked() || prmError.IsLockTimeout()) << prmError.GetText().CStr();
    }
    EXPECT_FALSE(theOtherE->IsLocked());
    // Both sessions end their transactions first, so no lock on row 742 stands in the way of the
    // delete.
    theOtherP->Rollback();
    itsConnectionP->Rollback();
    Database().RunClient("DELETE FROM T_TESTPARENT WHERE PARENTID = 742;");
}

// Fields behind a foreign key.

TEST_F(DBBaseObjTest, AFieldOfTheReferencedObjectIsReadThroughTheForeignKey)
{
    InsertParent("751", "P751", "Parent of one");
    MCEnvelope<BRDBBaseObj> theChildE = New("TestChild");
    // Only the ID is set on the child, which is never stored; the dotted names below reach row 751
    // through it.
    ASSERT_TRUE(theChildE->SetFieldValueAsString("ParentID", "751"));
    EXPECT_EQ(Text(*theChildE.GetPtr(), "ParentID.Description"), "Parent of one");
    // Field names are matched without regard to case on both sides of the dot.
    EXPECT_EQ(Text(*theChildE.GetPtr(), "parentid.code"), "P751");
    EXPECT_EQ(theChildE->GetBRFieldType("ParentID.Rate"), BRField::BR_DOUBLE);
    // Through the foreign key only the code may be written, because it can select another parent;
    // the description would be a change to the parent itself.
    EXPECT_TRUE(theChildE->GetBRFieldFlagsMask("ParentID.Description") & BRFieldEntry::READ_ONLY);
    EXPECT_FALSE(theChildE->GetBRFieldFlagsMask("ParentID.Code") & BRFieldEntry::READ_ONLY);
    // Three ways to find nothing: the parent lacks the field, Code is not a foreign key, and with
    // false as second argument even the dotted name used above is not resolved.
    EXPECT_EQ(theChildE->FindField("ParentID.NoSuchField", true, false), nullptr);
    EXPECT_EQ(theChildE->FindField("Code.Description", true, false), nullptr);
    EXPECT_EQ(theChildE->FindField("ParentID.Code", false, false), nullptr);
}

TEST_F(DBBaseObjTest, AForeignKeyIsSetByTheReferencedCode)
{
    InsertParent("761", "P761", "");
    MCEnvelope<BRDBBaseObj> theChildE = New("TestChild");
    // "p761" finds the stored "P761", and what the child keeps is the ID 761, not the code.
    EXPECT_TRUE(theChildE->SetFieldValueAsString("ParentID.Code", "p761"));
    EXPECT_EQ(Text(*theChildE.GetPtr(), "ParentID"), "761");
    // An empty code is no failed look-up: it clears the reference, which then reads as "-1".
    EXPECT_TRUE(theChildE->SetFieldValueAsString("ParentID.Code", ""));
    EXPECT_EQ(Text(*theChildE.GetPtr(), "ParentID"), "-1");
    EXPECT_FALSE(theChildE->SetFieldValueAsString("ParentID.Description", "x"));
}

TEST_F(DBBaseObjTest, ACodeThatNamesNoObjectIsRefusedWithItsMessageNumber)
{
    InsertParent("771", "P771", "");
    MCEnvelope<BRDBBaseObj> theChildE = New("TestChild");
    ASSERT_TRUE(theChildE->SetFieldValueAsString("ParentID", "771"));
    // The setter returns false instead of throwing, leaves the old reference 771 in place and
    // records the error in the object. The apostrophe also checks that a quote in a code does not
    // break the look-up, and the message shows the code in upper case.
    EXPECT_FALSE(theChildE->SetFieldValueAsString("ParentID.Code", "it's nowhere"));
    EXPECT_EQ(Text(*theChildE.GetPtr(), "ParentID"), "771");
    const BRErrObj& theError = *theChildE->GetErrObj();
    EXPECT_EQ(theError.GetNumber(), BRDBBaseObj::MSG_FOREIGN_CODE_NOT_FOUND);
    const std::string theText = theError.GetText();
    EXPECT_NE(theText.find("TestParent"), std::string::npos) << theText;
    EXPECT_NE(theText.find("IT'S NOWHERE"), std::string::npos) << theText;
}

// Business errors and hints.

TEST_F(DBBaseObjTest, ABusinessErrorCarriesThePrefixTheNumberTheTextAndThePendingHint)
{
    MCEnvelope<BRDBBaseObj> theParentE = New("TestParent");
    // One hint is pending at a time, so the second call replaces the first and only " second 2"
    // appears in the error.
    BRDBBaseObj::FormatErrorHint(100087, " first %d", 1);
    BRDBBaseObj::FormatErrorHint(100087, " second %d", 2);
    const std::string theText = ErrorOf([&] { theParentE->ThrowErr(BRErrObj::RULE_VIOLATION, 100021); });
    // The layout is prefix, number in brackets, message, blank line, hint. Raising the error uses
    // the hint up, so the next error below carries none.
    EXPECT_EQ(theText, "ZENT [100021] " + MessageText(100021) + "\n\n" + MessageText(100087) + " second 2");
    EXPECT_EQ(BRDBBaseObj::GetPendingErrorHint().Length(), 0u);
    EXPECT_EQ(theParentE->GetErrObj()->GetCode(), BRErrObj::RULE_VIOLATION);
    EXPECT_FALSE(std::string(theParentE->GetErrObj()->GetDetails().CStr()).ends_with("\n"));
    EXPECT_EQ(ErrorOf([&] { theParentE->ThrowErr(BRErrObj::RULE_VIOLATION, 100019); }),
              "ZENT [100019] " + MessageText(100019));
}

// A parent that names itself in the hint of its hooks.
class HintedParent : public TestParent {
public:
    // Gives BRErrorHintScope its text: the scope is handed only the object, and the test below
    // expects this hint to be pending once it is built.
    void SetErrorHint() override { SetPendingErrorHint(100087, " HINTED"); }
};

// The hint of one hook is cleared when the hook ends, whatever ends it: an
// error that did not take it (a database error, say) must not hand it to
// the next, unrelated error raised anywhere.
TEST_F(DBBaseObjTest, AHooksHintIsClearedWhenTheHookEndsWhateverEndsIt)
{
    HintedParent theParent;
    // A pending hint already starts with a line break, and the error adds one more before it,
    // which makes the blank line in the full text.
    const std::string theHint = "\n" + MessageText(100087) + " HINTED";
    {
        const BRErrorHintScope theScope(theParent);
        EXPECT_EQ(BRDBBaseObj::GetPendingErrorHint().CStr(), theHint);
    }
    EXPECT_EQ(BRDBBaseObj::GetPendingErrorHint().Length(), 0u);
    try {
        const BRErrorHintScope theScope(theParent);
        // Unwinding destroys the scope before the handler runs, so the hint must be gone although
        // no business error used it.
        throw std::runtime_error("not a business error");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(BRDBBaseObj::GetPendingErrorHint().Length(), 0u);
    MCEnvelope<BRDBBaseObj> theOtherE = New("TestParent");
    EXPECT_EQ(ErrorOf([&] { theOtherE->ThrowErr(BRErrObj::RULE_VIOLATION, 100021); }),
              "ZENT [100021] " + MessageText(100021));
    // ThrowErr builds its text while the scope is still alive, so the hint is in the error before
    // the scope clears it.
    EXPECT_EQ(ErrorOf([&] {
                  const BRErrorHintScope theScope(theParent);
                  theParent.ThrowErr(BRErrObj::RULE_VIOLATION, 100021);
              }),
              "ZENT [100021] " + MessageText(100021) + "\n" + theHint)
        << "an error raised inside the hook still names the object";
}

TEST_F(DBBaseObjTest, NoHintIsPendingInContextFour)
{
    BRClientContext::Set(BRClientContext::ZQV_CLIENT);
    // In this context the hint is dropped when it is set, so there is nothing for a later error to
    // pick up.
    BRDBBaseObj::FormatErrorHint(100087, " %s", "ignored");
    EXPECT_EQ(BRDBBaseObj::GetPendingErrorHint().Length(), 0u);
}

TEST_F(DBBaseObjTest, ARethrownErrorGetsThePrefixOnlyWhenItHasNone)
{
    MCEnvelope<BRDBBaseObj> theParentE = New("TestParent");
    struct Case {
        const char* itsText;
        const char* itsRaised;
    };
    // A text that starts with "ZENT" or "ORA" stays as it is; "plain" gets the bare prefix without
    // a number, since the rethrown error brings only a text and a code.
    const Case theCases[] = {
        {"ZENT [1] kept", "ZENT [1] kept"},
        {"ORA 00001 unique", "ORA 00001 unique"},
        {"plain", "ZENT plain"},
    };
    for (const Case& theCase : theCases) {
        BRErrObj theOther;
        theOther.SetText(theCase.itsText);
        theOther.SetCode(BRErrObj::ROW_GONE);
        EXPECT_EQ(ErrorOf([&] { theParentE->ThrowErr(theOther); }), theCase.itsRaised);
        // Rethrowing keeps the original code, so a caller can still tell a vanished row from a
        // broken rule.
        EXPECT_EQ(theParentE->GetErrObj()->GetCode(), BRErrObj::ROW_GONE);
    }
}

// Value lists from code tables.

TEST_F(DBBaseObjTest, AValueListFieldReadsItsCodeTableInTheLibrarysLanguage)
{
    // Two ENU rows and one DEU row under different type numbers: "Kiste" with number 5 must be
    // left out of the list for the library's language.
    for (const auto& [theID, theNumber, theLanguage, theText] :
         std::vector<std::tuple<int, int, const char*, const char*>>{
             {901, 3, "ENU", "Box"}, {902, 9, "ENU", "Pallet"}, {903, 5, "DEU", "Kiste"}}) {
        SQLInsertStatement theInsert(itsConnectionP.get());
        theInsert.AddTable("M_LABELTYPE");
        theInsert.SetInt("LABELTYPEID", theID);
        theInsert.SetInt("TYPENUMBER", theNumber);
        theInsert.SetString("TYPELANGUAGE", theLanguage);
        theInsert.SetString("TYPENAME", "LBL_TEST");
        theInsert.SetString("TYPEDESCRIPTION", theText);
        theInsert.Execute();
    }
    MCEnvelope<BRDBBaseObj> theParentE = New("TestParent");
    int theMinimum = -1;
    int theMaximum = -1;
    std::vector<MCString> theTexts;
    // The lower-case name must find the LabelType field.
    ASSERT_TRUE(theParentE->GetValueListFieldInfo("labeltype", theMinimum, theMaximum, theTexts));
    EXPECT_EQ(theMinimum, 0);
    // The maximum is the highest number listed, 9 from "Pallet", while the minimum is 0 although
    // the list starts at 3.
    EXPECT_EQ(theMaximum, 9);
    std::vector<std::string> theRead;
    for (const MCString& theText : theTexts)
        theRead.emplace_back(theText.CStr());
    // Entries come in the order of their numbers, each as number, dash and text. "6- Item" is not
    // inserted here, so the table must hold it before the test starts.
    EXPECT_EQ(theRead, (std::vector<std::string>{"3- Box", "6- Item", "9- Pallet"}));
}

} // namespace
