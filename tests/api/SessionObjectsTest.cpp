// What a session gives the business objects it serves, as a client sees it:
// the user name that saved objects record, the IDs a closed session gives
// back, edits given up or restored, and copies made in the database.
#include "ApiTestSession.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <string>

namespace {
// The tests work on itsSession from the base fixture. The helpers check each status with EXPECT,
// so a failed step is recorded but the test runs on with whatever the helper returns.
class SessionObjectsTest : public SessionTest {
protected:
    // A new parent with that code, saved; its handle.
    int SavedParent(const char* prmCodeP)
    {
        const int theHandle = BRGetNewObjectHandle(itsSession, "TestParent");
        EXPECT_EQ(BRSetFieldValueAsString(theHandle, "Code", prmCodeP), BR_OK);
        // "kept" is the text the tests look for later, to tell the stored description from an edit
        // that was given up.
        EXPECT_EQ(BRSetFieldValueAsString(theHandle, "Description", "kept"), BR_OK);
        EXPECT_EQ(BRSaveObject(theHandle), BR_OK) << BRGetLastError(theHandle);
        return theHandle;
    }

    static std::string Text(int prmHandle, const char* prmFieldP)
    {
        // The buffer starts as zeros, so a read that writes nothing yields an empty text. The
        // return makes a std::string of it before the array goes out of scope.
        std::array<char, 300> theBuffer{};
        EXPECT_EQ(BRGetFieldValueAsString(prmHandle, prmFieldP, theBuffer.data(), static_cast<int>(theBuffer.size())),
                  BR_OK);
        return theBuffer.data();
    }

    static std::int32_t IDOf(int prmHandle)
    {
        std::int32_t theID = -1;
        EXPECT_EQ(BRGetObjectID(prmHandle, &theID), BR_OK);
        return theID;
    }
};

TEST_F(SessionObjectsTest, SavedObjectsRecordTheAccountOfTheProcessUntilTheClientNamesAUser)
{
    // The effective user is looked up, not the login name. getpwuid answers null for a user
    // without an entry, and the next check then ends the test before the name is read.
    const passwd* theAccountP = getpwuid(geteuid());
    ASSERT_NE(theAccountP, nullptr);
    EXPECT_EQ(Text(SavedParent("BY-ACCOUNT"), "CreatedBy"), theAccountP->pw_name);
    BRSetUserName("planner");
    EXPECT_EQ(Text(SavedParent("BY-PLANNER"), "CreatedBy"), "planner");
    BRSetUserName(nullptr);
    // A null name does not bring the account back: the object saved after it records an empty
    // creator.
    EXPECT_EQ(Text(SavedParent("BY-NOBODY"), "CreatedBy"), "");
}

TEST_F(SessionObjectsTest, AClosedSessionGivesBackTheIDsItReservedAndDidNotUse)
{
    const std::int32_t theFirstID = IDOf(SavedParent("FIRST"));
    ASSERT_EQ(BRDBDisconnect(itsSession), BR_OK);
    // The new number must replace the closed one in itsSession, because SavedParent builds its
    // objects there.
    itsSession = ConnectTestSession(Database());
    ASSERT_NE(itsSession, 0) << LastAPIError();
    // The IDs follow each other without a gap: if the first object had 41, the one of the next
    // session gets 42.
    EXPECT_EQ(IDOf(SavedParent("SECOND")), theFirstID + 1);
}

TEST_F(SessionObjectsTest, CancellingEditsReadsAStoredObjectAgain)
{
    const int theStored = SavedParent("STORED");
    ASSERT_EQ(BRSetFieldValueAsString(theStored, "Description", "dropped"), BR_OK);
    EXPECT_EQ(BRCancelEditing(theStored), BR_OK);
    EXPECT_EQ(Text(theStored, "Description"), "kept");

    // A new object has no stored row to read again, so the cancel answers BR_OK and the unsaved
    // text stays.
    const int theNew = BRGetNewObjectHandle(itsSession, "TestParent");
    ASSERT_EQ(BRSetFieldValueAsString(theNew, "Description", "unsaved"), BR_OK);
    EXPECT_EQ(BRCancelEditing(theNew), BR_OK);
    EXPECT_EQ(Text(theNew, "Description"), "unsaved");

    // Neither 0 nor a number that no object has is an error here; both answer that nothing was
    // done.
    EXPECT_EQ(BRCancelEditing(0), BR_NOTHING_DONE);
    EXPECT_EQ(BRCancelEditing(987654), BR_NOTHING_DONE);
}

TEST_F(SessionObjectsTest, RestoringAnObjectGivesUpItsChangesAndKeepsWhatItsSaveLeftForTheCommit)
{
    const int theStored = SavedParent("RESTORED");
    ASSERT_EQ(BRSetFieldValueAsString(theStored, "Description", "dropped"), BR_OK);
    EXPECT_EQ(BRRestoreObject(theStored), BR_OK);
    EXPECT_EQ(Text(theStored, "Description"), "kept");

    const int theTransaction = BRBeginTransaction(itsSession, 1);
    ASSERT_NE(theTransaction, 0) << LastAPIError();
    ASSERT_EQ(BRSetFieldValueAsString(theStored, "Description", "saved for the commit"), BR_OK);
    ASSERT_EQ(BRSaveObject(theStored), BR_OK) << BRGetLastError(theStored);
    // Three values are in play: "kept" from before the transaction, the one saved inside it, and
    // this later edit. The restore drops just the last and goes back to the save, not to the start
    // of the transaction.
    ASSERT_EQ(BRSetFieldValueAsString(theStored, "Description", "dropped"), BR_OK);
    EXPECT_EQ(BRRestoreObject(theStored), BR_OK);
    EXPECT_EQ(Text(theStored, "Description"), "saved for the commit");
    ASSERT_EQ(BREndTransaction(theTransaction, 1), BR_OK) << LastAPIError();
    // The row is read from the database and not through the handle, which shows that the restore
    // did not take the saved value out of the commit.
    EXPECT_EQ(Database().RunClient("SELECT DESCRIPTION FROM T_TESTPARENT WHERE CODE = 'RESTORED';"),
              "saved for the commit\n");

    EXPECT_EQ(BRRestoreObject(0), BR_NOTHING_DONE);
    EXPECT_EQ(BRRestoreObject(987654), BR_NOTHING_DONE);
}

TEST_F(SessionObjectsTest, ADuplicateInTheDatabaseIsCommittedUnderItsNewCode)
{
    const int theSource = SavedParent("ORIGINAL");
    std::int32_t theCopyID = -1;
    ASSERT_EQ(BRDatabaseDuplicate(theSource, "COPY", &theCopyID), BR_OK) << BRGetLastError(theSource);
    EXPECT_NE(theCopyID, -1);
    EXPECT_NE(theCopyID, IDOf(theSource));
    EXPECT_EQ(Database().RunClient("SELECT DESCRIPTION FROM T_TESTPARENT WHERE CODE = 'COPY';"), "kept\n");
    // The code is asked for in lower case and still finds "COPY". The ID of the object found must
    // be the one the duplicate reported.
    const int theCopy = BRGetObjectHandleFromCode(itsSession, "TestParent", "copy");
    ASSERT_NE(theCopy, 0);
    EXPECT_EQ(IDOf(theCopy), theCopyID);
}

TEST_F(SessionObjectsTest, AnObjectThatCannotBeDuplicatedLeavesTheDatabaseAsItWas)
{
    const int theChild = BRGetNewObjectHandle(itsSession, "TestChild");
    ASSERT_NE(theChild, 0);
    // The start value is neither an ID in use here nor -1, so the -1 expected below proves that
    // the refused call wrote to it.
    std::int32_t theCopyID = 12345;
    EXPECT_EQ(BRDatabaseDuplicate(theChild, "COPY", &theCopyID), BR_NOTHING_DONE);
    EXPECT_EQ(theCopyID, -1);
    EXPECT_EQ(BRDatabaseDuplicate(987654, "COPY", &theCopyID), BR_NOTHING_DONE);
    // A null pointer for the ID is accepted: the call answers as it does with one.
    EXPECT_EQ(BRDatabaseDuplicate(theChild, "COPY", nullptr), BR_NOTHING_DONE);
    EXPECT_FALSE(LastAPIError().empty());
    EXPECT_EQ(BRDatabaseDuplicate(0, "COPY", &theCopyID), BR_NOTHING_DONE);
}
} // namespace
