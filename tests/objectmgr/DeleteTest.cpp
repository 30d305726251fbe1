/*
 * Checks what a delete writes, when and in which order, and what a refusal or roll-back leaves
 * behind. Every test starts from one committed family of three rows, loads objects by the IDs kept
 * in SetUp, and compares their modification state with the row counts. Inside a scope marked as
 * the client's transaction the deletes wait for its commit; without such a scope Delete has
 * written its rows by the time it returns.
 */
#include "DBTransaction.h"
#include "ObjectMgrFixture.h"
#include "TestChild.h"
#include "TestGrandchild.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A parent with one child and one grandchild, committed.
class DeleteTest : public ObjectMgrFixture {
protected:
    // The three posts run from parent to grandchild because each row needs the ID of the one above
    // it. Post assigns that ID already, before the commit. Only the IDs are kept, so each test
    // loads objects of its own.
    void SetUp() override
    {
        ObjectMgrFixture::SetUp();
        MCEnvelope<TestParent> theParentE = NewParent("P");
        MCEnvelope<TestChild> theChildE = NewObject<TestChild>(Session());
        MCEnvelope<TestGrandchild> theGrandchildE = NewObject<TestGrandchild>(Session());
        DBTransaction theScope(Session());
        ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
        theChildE->Record().ParentID = theParentE->GetID();
        std::strcpy(theChildE->Record().Code, "C");
        ASSERT_TRUE(theChildE->Post(0)) << ErrorText(*theChildE.GetPtr());
        theGrandchildE->Record().ChildID = theChildE->GetID();
        std::strcpy(theGrandchildE->Record().Code, "G");
        ASSERT_TRUE(theGrandchildE->Post(0)) << ErrorText(*theGrandchildE.GetPtr());
        ASSERT_TRUE(theScope.Commit());
        itsParentId = theParentE->GetID();
        itsChildId = theChildE->GetID();
        itsGrandchildId = theGrandchildE->GetID();
    }

    // Gives parents, children and grandchildren, one count per line, so the whole family reads
    // "1\n1\n1\n". It counts entire tables and relies on no other rows being there.
    std::string Family()
    {
        return Rows("SELECT COUNT(*) FROM T_TESTPARENT") + Rows("SELECT COUNT(*) FROM T_TESTCHILD")
               + Rows("SELECT COUNT(*) FROM T_TESTGRANDCHILD");
    }

    SQLNullableLong itsParentId;
    SQLNullableLong itsChildId;
    SQLNullableLong itsGrandchildId;
};

// Deleted parent first, the rows still go children first: the foreign keys
// would refuse any other order.
TEST_F(DeleteTest, ParentChildAndGrandchildDeletedInOneScopeAreWrittenChildrenFirst)
{
    DBTransaction theScope(Session());
    theScope.MarkAsClientTransaction();
    MCEnvelope<TestParent> theParentE = Load<TestParent>(itsParentId);
    MCEnvelope<TestChild> theChildE = Load<TestChild>(itsChildId);
    MCEnvelope<TestGrandchild> theGrandchildE = Load<TestGrandchild>(itsGrandchildId);
    ASSERT_TRUE(theParentE->Delete()) << ErrorText(*theParentE.GetPtr());
    // The parent's delete covers this child as well, yet deleting it explicitly must still
    // succeed.
    ASSERT_TRUE(theChildE->Delete()) << ErrorText(*theChildE.GetPtr());
    ASSERT_TRUE(theGrandchildE->Delete()) << ErrorText(*theGrandchildE.GetPtr());
    EXPECT_EQ(Family(), "1\n1\n1\n") << "a delete writes no row";
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Family(), "0\n0\n0\n");
}

TEST_F(DeleteTest, AParentTakesItsStoredChildrenAndGrandchildrenWithIt)
{
    // The test loads neither child nor grandchild, so the cascade has to find them through the
    // stored rows. No scope is open, which is why the counts are zero right after Delete.
    MCEnvelope<TestParent> theParentE = Load<TestParent>(itsParentId);
    ASSERT_TRUE(theParentE->Delete()) << ErrorText(*theParentE.GetPtr());
    EXPECT_EQ(Family(), "0\n0\n0\n");
    EXPECT_EQ(theParentE->GetObjectModificationState(), BRDBBaseObj::DELETED);
}

TEST_F(DeleteTest, AChildWithGrandchildrenIsRefusedAndLeftAsItWas)
{
    // The same child goes without complaint when its parent is deleted; only a delete that starts
    // at the child is refused.
    MCEnvelope<TestChild> theChildE = Load<TestChild>(itsChildId);
    EXPECT_FALSE(theChildE->Delete());
    // Searches for the rule's text instead of comparing the whole, so the message may carry more
    // around it.
    EXPECT_NE(ErrorText(*theChildE.GetPtr()).find(TestChild::HAS_GRANDCHILDREN), std::string::npos)
        << ErrorText(*theChildE.GetPtr());
    // The state must fall back from the attempted delete, or a later save would treat the child as
    // deleted.
    EXPECT_EQ(theChildE->GetObjectModificationState(), BRDBBaseObj::UNCHANGED);
    EXPECT_EQ(Family(), "1\n1\n1\n");
    std::vector<BRObjectType> theTypes;
    EXPECT_EQ(Manager().GetObjectTypes(theTypes), 0) << "the outermost roll-back empties the cache";
}

// A refused delete inside the client's transaction must not drop the change
// that the client posted before it: that change is written at the commit.
TEST_F(DeleteTest, ARefusedDeleteKeepsAChangePostedEarlierInTheClientsTransaction)
{
    DBTransaction theScope(Session());
    theScope.MarkAsClientTransaction();
    // Differs from the test above in that the client's scope is the outermost one, so the refused
    // delete is nested and its roll-back must not empty the cache.
    MCEnvelope<TestChild> theChildE = Load<TestChild>(itsChildId);
    theChildE->Record().Amount = 42.5;
    ASSERT_TRUE(theChildE->Post(0)) << ErrorText(*theChildE.GetPtr());
    EXPECT_FALSE(theChildE->Delete());
    // MODIFIED is the state the earlier post left. UNCHANGED here would lose the 42.5 at the
    // commit, and DELETED would remove the row.
    EXPECT_EQ(theChildE->GetObjectModificationState(), BRDBBaseObj::MODIFIED);
    // The commit writes the objects that the manager holds, so dropping this one would silently
    // lose the posted change.
    EXPECT_TRUE(Manager().HoldsObject(*theChildE.GetPtr()));
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Rows("SELECT AMOUNT FROM T_TESTCHILD"), "42.5\n");
}

TEST_F(DeleteTest, AnObjectNeverSavedCannotBeDeleted)
{
    // The parent was never posted, so there is no row to delete; the object answers with its own
    // message.
    MCEnvelope<TestParent> theNewE = NewParent("NEW");
    EXPECT_FALSE(theNewE->Delete());
    EXPECT_EQ(ErrorText(*theNewE.GetPtr()), Message(BRBaseObj::MSG_NEVER_SAVED));
}

TEST_F(DeleteTest, AnObjectPostedAndDeletedInOneTransactionWritesNothing)
{
    DBTransaction theScope(Session());
    theScope.MarkAsClientTransaction();
    MCEnvelope<TestParent> theNewE = NewParent("GONE");
    ASSERT_TRUE(theNewE->Post(0)) << ErrorText(*theNewE.GetPtr());
    ASSERT_TRUE(theNewE->Delete()) << ErrorText(*theNewE.GetPtr());
    // The delete takes the new object out of the manager, so the commit finds neither an insert
    // nor a delete to write.
    EXPECT_FALSE(Manager().HoldsObject(*theNewE.GetPtr()));
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM T_TESTPARENT WHERE CODE = 'GONE'"), "0\n");
}

TEST_F(DeleteTest, ANestedRollBackMakesTheObjectsItDeletedUnchangedAgain)
{
    DBTransaction theOuter(Session());
    theOuter.MarkAsClientTransaction();
    MCEnvelope<TestParent> theParentE = Load<TestParent>(itsParentId);
    // Loaded before the delete so that the cascade has an object at hand whose state the test can
    // follow.
    MCEnvelope<TestChild> theChildE = Load<TestChild>(itsChildId);
    {
        DBTransaction theInner(Session());
        // Called within a scope of the test's own, so the test can roll back a delete that has
        // itself succeeded.
        theParentE->InternalDelete(false);
        EXPECT_EQ(theChildE->GetObjectModificationState(), BRDBBaseObj::DELETED) << "the cascade";
        theInner.Rollback();
    }
    EXPECT_EQ(theParentE->GetObjectModificationState(), BRDBBaseObj::UNCHANGED);
    EXPECT_EQ(theChildE->GetObjectModificationState(), BRDBBaseObj::UNCHANGED);
    // The outer transaction outlives the inner roll-back. With both objects unchanged its commit
    // removes nothing, and the family is still complete.
    ASSERT_TRUE(theOuter.Commit());
    EXPECT_EQ(Family(), "1\n1\n1\n");
}

// The database refuses a row whose parent does not exist; the client reads
// the business message, never the database's text.
TEST_F(DeleteTest, AForeignKeyRefusedByTheDatabaseGivesTheMappedMessage)
{
    // No parent has the ID 987654. As no scope is open, the insert reaches the database within
    // Post, and the refusal comes back as its result.
    MCEnvelope<TestChild> theOrphanE = NewObject<TestChild>(Session());
    theOrphanE->Record().ParentID = SQLNullableLong(987654);
    std::strcpy(theOrphanE->Record().Code, "ORPHAN");
    EXPECT_FALSE(theOrphanE->Post(0));
    EXPECT_EQ(ErrorText(*theOrphanE.GetPtr()), Message(BRDBBaseObj::MSG_OBJECT_NOT_FOUND));
    // The code, too, must mark a broken business rule, so that a client can tell it from a
    // technical failure.
    EXPECT_EQ(theOrphanE->GetErrObj()->GetCode(), BRErrObj::RULE_VIOLATION);
}

} // namespace
