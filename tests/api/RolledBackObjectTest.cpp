// What a client's objects hold after it rolls back its transaction, or after
// the database refused its commit, on the database kind under test: a new
// object whose save the roll-back undid is new again and its next save stores
// it once, whichever block its ID came from; a stored object keeps the values
// the client gave it, and its next save writes them.
#include "ApiTestSession.h"
#include "RefusingTrigger.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

class RolledBackObjectTest : public KindSessionTest {
protected:
    void TearDown() override
    {
        KindSessionTest::TearDown();
        Query("DELETE FROM M_ITEMCLASS WHERE CODE LIKE 'RB-%';");
    }

    // A new item class of the code, given its description; its handle.
    int NewClass(const char* prmCodeP, const char* prmDescriptionP)
    {
        const int theHandle = BRGetNewObjectHandle(itsSession, "ItemClass");
        EXPECT_EQ(BRSetFieldValueAsString(theHandle, "Code", prmCodeP), BR_OK);
        EXPECT_EQ(BRSetFieldValueAsString(theHandle, "Description", prmDescriptionP), BR_OK);
        return theHandle;
    }

    // The object's save in a client transaction that is then rolled back.
    void SaveAndRollBack(int prmHandle)
    {
        const int theTransaction = BRBeginTransaction(itsSession, BR_TRANSACTION_CLIENT);
        ASSERT_NE(theTransaction, 0) << LastAPIError();
        EXPECT_EQ(BRSaveObject(prmHandle), BR_OK) << BRGetLastError(prmHandle);
        ASSERT_EQ(BREndTransaction(theTransaction, 0), BR_OK) << LastAPIError();
    }

    std::string StoredClasses()
    {
        return Query("SELECT CODE, DESCRIPTION FROM M_ITEMCLASS WHERE CODE LIKE 'RB-%' ORDER BY 1, 2;");
    }

    static std::string Description(int prmHandle)
    {
        std::array<char, 300> theText{};
        EXPECT_EQ(BRGetFieldValueAsString(prmHandle, "Description", theText.data(), static_cast<int>(theText.size())),
                  BR_OK);
        return theText.data();
    }
};

// The first new class of the session reserves its block of IDs inside the
// transaction, which the roll-back gives back; a class saved before it
// reserved the block outside.
TEST_F(RolledBackObjectTest, ANewObjectWhoseSaveWasRolledBackIsStoredOnceByItsNextSave)
{
    const int theFirst = NewClass("RB-FIRST", "block reserved inside");
    SaveAndRollBack(theFirst);
    EXPECT_EQ(StoredClasses(), "");
    EXPECT_EQ(BRSaveObject(theFirst), BR_OK) << BRGetLastError(theFirst);
    EXPECT_EQ(StoredClasses(), "RB-FIRST|block reserved inside\n");

    const int theSecond = NewClass("RB-SECOND", "block reserved before");
    SaveAndRollBack(theSecond);
    SaveAndRollBack(theSecond);
    const int theRetry = BRBeginTransaction(itsSession, BR_TRANSACTION_CLIENT);
    ASSERT_NE(theRetry, 0) << LastAPIError();
    EXPECT_EQ(BRSaveObject(theSecond), BR_OK) << BRGetLastError(theSecond);
    ASSERT_EQ(BREndTransaction(theRetry, 1), BR_OK) << LastAPIError();
    EXPECT_EQ(StoredClasses(), "RB-FIRST|block reserved inside\nRB-SECOND|block reserved before\n");
    std::int32_t theID = -1;
    ASSERT_EQ(BRGetObjectID(theSecond, &theID), BR_OK);
    EXPECT_EQ(Query("SELECT CODE FROM M_ITEMCLASS WHERE ITEMCLASSID = " + std::to_string(theID) + ";"),
              "RB-SECOND\n");
}

TEST_F(RolledBackObjectTest, AStoredObjectKeepsTheValuesGivenAndItsNextSaveWritesThem)
{
    Query("INSERT INTO M_ITEMCLASS (ITEMCLASSID, CODE, DESCRIPTION) VALUES (871001, 'RB-STORED', 'as stored');");
    const int theStored = BRGetObjectHandleFromCode(itsSession, "ItemClass", "RB-STORED");
    ASSERT_NE(theStored, 0) << LastAPIError();
    ASSERT_EQ(BRSetFieldValueAsString(theStored, "Description", "given"), BR_OK);
    SaveAndRollBack(theStored);
    EXPECT_EQ(StoredClasses(), "RB-STORED|as stored\n");
    EXPECT_EQ(Description(theStored), "given");
    EXPECT_EQ(BRSaveObject(theStored), BR_OK) << BRGetLastError(theStored);
    EXPECT_EQ(StoredClasses(), "RB-STORED|given\n");
}

// A commit that the database refuses rolls the work back: the new object
// written before the refused row is new again too, and the stored one keeps
// the values given; their next saves store each once.
TEST_F(RolledBackObjectTest, ARefusedCommitLeavesItsObjectsAsAfterARollBack)
{
    Query("INSERT INTO M_ITEMCLASS (ITEMCLASSID, CODE, DESCRIPTION) VALUES (871001, 'RB-STORED', 'as stored');");
    const int theStored = BRGetObjectHandleFromCode(itsSession, "ItemClass", "RB-STORED");
    ASSERT_NE(theStored, 0) << LastAPIError();
    ASSERT_EQ(BRSetFieldValueAsString(theStored, "Description", "given"), BR_OK);
    const int theWritten = NewClass("RB-WRITTEN", "before the refused row");
    const int theRefused = NewClass("RB-REFUSED", "refused row");
    {
        const RefusingTrigger theTrigger(Database(), "RB_REFUSED", "INSERT", "M_ITEMCLASS", "NEW.CODE = 'RB-REFUSED'");
        const int theTransaction = BRBeginTransaction(itsSession, BR_TRANSACTION_CLIENT);
        ASSERT_NE(theTransaction, 0) << LastAPIError();
        for (const int theHandle : {theStored, theWritten, theRefused})
            ASSERT_EQ(BRSaveObject(theHandle), BR_OK) << BRGetLastError(theHandle);
        ASSERT_EQ(BREndTransaction(theTransaction, 1), BR_FAILED);
    }
    EXPECT_EQ(StoredClasses(), "RB-STORED|as stored\n");
    EXPECT_EQ(Description(theStored), "given");
    for (const int theHandle : {theStored, theWritten, theRefused})
        EXPECT_EQ(BRSaveObject(theHandle), BR_OK) << BRGetLastError(theHandle);
    EXPECT_EQ(StoredClasses(), "RB-REFUSED|refused row\nRB-STORED|given\nRB-WRITTEN|before the refused row\n");
}

// An inner roll-back undoes the session's work: on a database whose IDs the
// session reserves itself, the IDs the client reserved and the block the new
// class took its ID from go back, and the class gets another ID, which its
// next save, its restore and the outer commit keep.
TEST_F(RolledBackObjectTest, ANewObjectKeepsTheIDAnInnerRollBackGaveIt)
{
    const int theOuter = BRBeginTransaction(itsSession, BR_TRANSACTION_CLIENT);
    ASSERT_NE(theOuter, 0) << LastAPIError();
    ASSERT_GT(BRGetNextUniqueIDForTable(itsSession, "M_ITEMCLASS", 5), 0) << LastAPIError();
    const int theClass = NewClass("RB-OUTER", "saved in the outer");
    ASSERT_EQ(BRSaveObject(theClass), BR_OK) << BRGetLastError(theClass);
    const int theInner = BRBeginTransaction(itsSession, BR_TRANSACTION_CLIENT);
    ASSERT_NE(theInner, 0) << LastAPIError();
    ASSERT_EQ(BREndTransaction(theInner, 0), BR_OK) << LastAPIError();
    std::int32_t theRenewedID = -1;
    ASSERT_EQ(BRGetObjectID(theClass, &theRenewedID), BR_OK);
    ASSERT_EQ(BRSetFieldValueAsString(theClass, "Description", "saved again"), BR_OK);
    EXPECT_EQ(BRSaveObject(theClass), BR_OK) << BRGetLastError(theClass);
    ASSERT_EQ(BRSetFieldValueAsString(theClass, "Description", "given up"), BR_OK);
    EXPECT_EQ(BRRestoreObject(theClass), BR_OK);
    EXPECT_EQ(Description(theClass), "saved again");
    std::int32_t theRestoredID = -1;
    ASSERT_EQ(BRGetObjectID(theClass, &theRestoredID), BR_OK);
    EXPECT_EQ(theRestoredID, theRenewedID);
    ASSERT_EQ(BREndTransaction(theOuter, 1), BR_OK) << LastAPIError();
    EXPECT_EQ(Query("SELECT CODE, DESCRIPTION FROM M_ITEMCLASS WHERE ITEMCLASSID = " + std::to_string(theRenewedID)
                    + ";"),
              "RB-OUTER|saved again\n");
}

// A new class saved inside an inner transaction that is rolled back, its ID
// from a block reserved before: saved again in the outer one, it is stored
// once by the outer commit.
TEST_F(RolledBackObjectTest, ANewObjectSavedInARolledBackInnerTransactionIsStoredByTheOuterCommit)
{
    const int theFirst = NewClass("RB-FIRST", "reserves the block");
    ASSERT_EQ(BRSaveObject(theFirst), BR_OK) << BRGetLastError(theFirst);
    const int theOuter = BRBeginTransaction(itsSession, BR_TRANSACTION_CLIENT);
    ASSERT_NE(theOuter, 0) << LastAPIError();
    const int theClass = NewClass("RB-INNER", "saved in the inner");
    SaveAndRollBack(theClass);
    EXPECT_EQ(BRSaveObject(theClass), BR_OK) << BRGetLastError(theClass);
    ASSERT_EQ(BREndTransaction(theOuter, 1), BR_OK) << LastAPIError();
    EXPECT_EQ(StoredClasses(), "RB-FIRST|reserves the block\nRB-INNER|saved in the inner\n");
}

// A stored object deleted inside the client's transaction that is rolled
// back is the stored object again: its handle reads and saves, and the
// look-up by its code finds it.
TEST_F(RolledBackObjectTest, AStoredObjectWhoseDeleteWasRolledBackIsStoredAgain)
{
    Query("INSERT INTO M_ITEMCLASS (ITEMCLASSID, CODE, DESCRIPTION) VALUES (871001, 'RB-STORED', 'as stored');");
    const int theStored = BRGetObjectHandleFromCode(itsSession, "ItemClass", "RB-STORED");
    ASSERT_NE(theStored, 0) << LastAPIError();
    const int theTransaction = BRBeginTransaction(itsSession, BR_TRANSACTION_CLIENT);
    ASSERT_NE(theTransaction, 0) << LastAPIError();
    ASSERT_EQ(BRDestroyObject(theStored), BR_OK) << LastAPIError();
    ASSERT_EQ(BREndTransaction(theTransaction, 0), BR_OK) << LastAPIError();
    EXPECT_EQ(StoredClasses(), "RB-STORED|as stored\n");
    EXPECT_EQ(Description(theStored), "as stored");
    EXPECT_EQ(BRSetFieldValueAsString(theStored, "Description", "after"), BR_OK);
    EXPECT_EQ(BRSaveObject(theStored), BR_OK) << BRGetLastError(theStored);
    EXPECT_EQ(StoredClasses(), "RB-STORED|after\n");
    const int theFound = BRGetObjectHandleFromCode(itsSession, "ItemClass", "RB-STORED");
    EXPECT_NE(theFound, 0) << LastAPIError();
    EXPECT_EQ(Description(theFound), "after");
}

// Objects saved in the transaction and released by the client before its
// roll-back: nothing of them is written, and the session goes on.
TEST_F(RolledBackObjectTest, ObjectsReleasedBeforeTheRollBackLeaveNothing)
{
    Query("INSERT INTO M_ITEMCLASS (ITEMCLASSID, CODE, DESCRIPTION) VALUES (871001, 'RB-STORED', 'as stored');");
    const int theTransaction = BRBeginTransaction(itsSession, BR_TRANSACTION_CLIENT);
    ASSERT_NE(theTransaction, 0) << LastAPIError();
    const int theStored = BRGetObjectHandleFromCode(itsSession, "ItemClass", "RB-STORED");
    ASSERT_NE(theStored, 0) << LastAPIError();
    ASSERT_EQ(BRSetFieldValueAsString(theStored, "Description", "given"), BR_OK);
    ASSERT_EQ(BRSaveObject(theStored), BR_OK) << BRGetLastError(theStored);
    const int theNew = NewClass("RB-NEW", "released");
    ASSERT_EQ(BRSaveObject(theNew), BR_OK) << BRGetLastError(theNew);
    BRReleaseHandle(theStored);
    BRReleaseHandle(theNew);
    ASSERT_EQ(BREndTransaction(theTransaction, 0), BR_OK) << LastAPIError();
    EXPECT_EQ(StoredClasses(), "RB-STORED|as stored\n");
    const int theAgain = NewClass("RB-NEW", "after");
    EXPECT_EQ(BRSaveObject(theAgain), BR_OK) << BRGetLastError(theAgain);
    EXPECT_EQ(StoredClasses(), "RB-NEW|after\nRB-STORED|as stored\n");
}

} // namespace
