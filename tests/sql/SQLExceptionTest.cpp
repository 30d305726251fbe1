/*
 * Checks what an SQLException holds and how it classifies database errors, without a database:
 * each exception is built by hand from message, native code, statement, SQLSTATE and vendor. Two
 * tests install a process-wide hook, one for extra text and one for the message box, and must
 * remove it again, since later tests in the same program would otherwise run with it. The last
 * test covers SQLMessageText, which needs the message library started first.
 */
#include "SQLException.h"

#include "MessageLib.h"
#include "PlatformMessageBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SQLExceptionTest, FullTextIsTheMessageAndTheStatementSpacedAfterCommas)
{
    // With an empty statement the full text is the message alone, without the SQLStatement line.
    const SQLException theAlone("Commit Error", 0, MCString());
    EXPECT_STREQ(theAlone.GetText(), "Commit Error");
    EXPECT_STREQ(theAlone.what(), "Commit Error");
    const SQLException theWithText("Bad column", 904, "SELECT A,B, C FROM T");
    // A space is put after every comma, even where one follows already: "A,B, C" becomes "A, B,
    // C" with two spaces before the C. Only the full text is spaced; GetStatementText below still
    // returns the statement as it was passed.
    EXPECT_STREQ(theWithText.what(), "Bad column\nSQLStatement: SELECT A, B,  C FROM T");
    EXPECT_EQ(theWithText.GetNativeCode(), 904);
    EXPECT_STREQ(theWithText.GetStatementText(), "SELECT A,B, C FROM T");
}

TEST(SQLExceptionTest, EachExceptionKeepsItsOwnTextAndItsCopiesToo)
{
    const SQLException theFirst("first", 1, MCString());
    const SQLException theSecond("second", 2, MCString(), "42000", SQLVENDOR_POSTGRESQL);
    // Construction from another exception and the later assignment are both checked, because
    // what() returns a pointer: a text buffer shared between exceptions would show the wrong
    // message here.
    SQLException theCopy(theSecond);
    EXPECT_STREQ(theFirst.what(), "first");
    EXPECT_STREQ(theSecond.what(), "second");
    EXPECT_STREQ(theCopy.what(), "second");
    EXPECT_STREQ(theCopy.GetSQLState(), "42000");
    theCopy = theFirst;
    EXPECT_STREQ(theCopy.what(), "first");
}

MCString BusinessErrorText() { return "item 12 refused"; }

TEST(SQLExceptionTest, TheHookGivesTheExtraText)
{
    EXPECT_STREQ(SQLException("none", 0, MCString()).GetExtraText(), "");
    // The hook is called while the exception is being built. theHooked is therefore created before
    // the hook is removed and still has its extra text afterwards, while what() stays free of it.
    SQLException::SetTextHook(BusinessErrorText);
    const SQLException theHooked("hooked", 0, MCString());
    SQLException::SetTextHook(nullptr);
    EXPECT_STREQ(theHooked.GetExtraText(), "item 12 refused");
    EXPECT_STREQ(theHooked.what(), "hooked");
    EXPECT_EQ(SQLException::GetTextHook(), nullptr);
}

// Which field decides depends on the vendor. SQL Server, Oracle and Informix rows differ by native
// code; the PostgreSQL errors all have code 7 and differ by SQLSTATE; the two SQLite rows with
// code 19 differ only by message. PostgreSQL with 1222 expects false throughout, so SQL Server's
// code must not count for another vendor. A lock time-out also counts as a locked row, but not the
// reverse: see Oracle 54.
TEST(SQLExceptionTest, PredicatesKnowTheCodesOfEachDatabase)
{
    struct Case {
        int itsVendor;
        int itsNativeCode;
        const char* itsStateP;
        const char* itsMessageP;
        bool itsLockTimeout, itsRowLocked, itsUnique, itsForeignKey, itsDeadlock;
    };
    const Case theCases[] = {
        {SQLVENDOR_SQLSERVER, 1222, "HY000", "", true, true, false, false, false},
        {SQLVENDOR_SQLSERVER, 2627, "23000", "", false, false, true, false, false},
        {SQLVENDOR_SQLSERVER, 547, "23000", "", false, false, false, true, false},
        {SQLVENDOR_SQLSERVER, 1205, "40001", "", false, false, false, false, true},
        {SQLVENDOR_POSTGRESQL, 7, "55P03", "", true, true, false, false, false},
        {SQLVENDOR_POSTGRESQL, 7, "23505", "", false, false, true, false, false},
        {SQLVENDOR_POSTGRESQL, 7, "23503", "", false, false, false, true, false},
        {SQLVENDOR_POSTGRESQL, 7, "40P01", "", false, false, false, false, true},
        {SQLVENDOR_POSTGRESQL, 1222, "HY000", "", false, false, false, false, false},
        {SQLVENDOR_SQLITE, 5, "HY000", "database is locked", true, true, false, false, false},
        {SQLVENDOR_SQLITE, 19, "HY000", "UNIQUE constraint failed: M_NOTE.NOTEID", false, false, true, false, false},
        {SQLVENDOR_SQLITE, 19, "HY000", "FOREIGN KEY constraint failed", false, false, false, true, false},
        {SQLVENDOR_ORACLE, 54, "", "", false, true, false, false, false},
        {SQLVENDOR_ORACLE, 1, "", "", false, false, true, false, false},
        {SQLVENDOR_INFORMIX, -243, "", "", false, true, false, false, false},
    };
    for (const Case& theCase : theCases) {
        const SQLException theError(theCase.itsMessageP, theCase.itsNativeCode, MCString(), theCase.itsStateP,
                                    theCase.itsVendor);
        // Names the row in each failure below, since the expectations themselves look the same for
        // all rows.
        SCOPED_TRACE(std::to_string(theCase.itsVendor) + "/" + std::to_string(theCase.itsNativeCode) + "/"
                     + theCase.itsStateP);
        EXPECT_EQ(theError.IsLockTimeout(), theCase.itsLockTimeout);
        EXPECT_EQ(theError.IsRowLocked(), theCase.itsRowLocked);
        EXPECT_EQ(theError.IsUniqueViolation(), theCase.itsUnique);
        EXPECT_EQ(theError.IsForeignKeyViolation(), theCase.itsForeignKey);
        EXPECT_EQ(theError.IsDeadlock(), theCase.itsDeadlock);
    }
}

TEST(SQLExceptionTest, TheBoxShowsTheFullTextAndCancelEchoesTheMessage)
{
    std::string theShownText;
    // The lambda stands in for the user and answers Cancel. It writes to theShownText by
    // reference, so the hook has to be removed before this test returns.
    PlatformSetMessageBoxHook([&](const char* prmTextP, const char*, unsigned) {
        theShownText = prmTextP;
        return static_cast<int>(PlatformAnswerCancel);
    });
    // Only the message goes to stderr, while the box gets the message and the statement; the
    // capture has to start before the box is shown.
    testing::internal::CaptureStderr();
    SQLException("Deadlock", 1205, "UPDATE T SET A=1,B=2").ShowMessageBox();
    const std::string theError = testing::internal::GetCapturedStderr();
    PlatformSetMessageBoxHook(nullptr);
    EXPECT_EQ(theShownText, "Deadlock\nSQLStatement: UPDATE T SET A=1, B=2");
    EXPECT_EQ(theError, "Deadlock\n");
}

} // namespace

namespace {

TEST(SQLMessageTextTest, FormatsTheLibrarysMessagesWithTheirArguments)
{
    // ASSERT ends the test here if the library does not start, as the texts below come from it.
    ASSERT_TRUE(MessageLib::StartDefault("enu", ""));
    EXPECT_STREQ(SQLMessageText(226004, "plant1", "plant", "scott"),
                 "Connecting to database plant1 on data source plant as scott... ");
    EXPECT_STREQ(SQLMessageText(226010), "Database Error");
}

} // namespace
