/*
 * Records posts, set-based updates and set-based deletes of generic objects in a DBTransaction and
 * checks that the table changes only at the outermost commit. SetUp stores a parent and the rows
 * A|1 and B|2; each test then works in a scope, mostly comparing Links before and after the
 * commit. A delete also acts on objects posted earlier in the scope, and its flags decide whether
 * it runs before or after the inserts. The last test sets a business type against this, where a
 * delete marks the objects in memory.
 */
#include "BRDeleteIterator.h"
#include "DBCondition.h"
#include "DBTransaction.h"
#include "ObjectMgrFixture.h"
#include "TestLink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Generic rows of T_TESTLINK under one stored parent.
class PendingOperationsTest : public ObjectMgrFixture {
protected:
    void SetUp() override
    {
        // Has to come first, as it opens the session that NewParent needs.
        ObjectMgrFixture::SetUp();
        MCEnvelope<TestParent> theParentE = NewParent("OWNER");
        // Posted outside a scope, so the parent's row is committed before the client inserts links
        // that refer to it.
        ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
        itsParentId = std::to_string(theParentE->GetID().Value());
        Rows("INSERT INTO T_TESTLINK (PARENTID, LABEL, WEIGHT) VALUES (" + itsParentId + ", 'A', 1), (" + itsParentId
             + ", 'B', 2)");
    }

    // Builds a link under the stored parent without posting it. The label is copied without a
    // length check, so it has to fit the Label field.
    MCEnvelope<TestLink> NewLink(const char* prmLabel, int prmWeight)
    {
        MCEnvelope<TestLink> theLinkE = NewObject<TestLink>(Session());
        theLinkE->ParentID = SQLNullableLong(std::stoi(itsParentId));
        std::strcpy(theLinkE->Label, prmLabel);
        theLinkE->Weight = prmWeight;
        return theLinkE;
    }

    static DBCondition LabelIs(const char* prmLabel)
    {
        DBCondition theCondition{MCString("T_TESTLINK.LABEL")};
        theCondition.EqualString(MCString(prmLabel));
        return theCondition;
    }

    std::string Links() { return Rows("SELECT LABEL, WEIGHT FROM T_TESTLINK ORDER BY LABEL, WEIGHT"); }

    std::string itsParentId;
};

TEST_F(PendingOperationsTest, APostedGenericObjectIsInsertedOnceAtTheCommit)
{
    DBTransaction theScope(Session());
    MCEnvelope<TestLink> theLinkE = NewLink("C", 3);
    ASSERT_TRUE(theLinkE->Post());
    // Posting the same object again must not record a second insert; C|3 appears once after the
    // commit.
    ASSERT_TRUE(theLinkE->Post());
    EXPECT_EQ(Links(), "A|1\nB|2\n") << "nothing before the commit";
    EXPECT_FALSE(Manager().FindEqualObject(MCEnvelope<BRAPIObj>(NewLink("", 0))).IsNull())
        << "found by its foreign key before its row exists";
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Links(), "A|1\nB|2\nC|3\n");
}

TEST_F(PendingOperationsTest, ASetBasedUpdateChangesTheRowsItsConditionSelectsAtTheCommit)
{
    DBTransaction theScope(Session());
    // Only carries the new values and is never posted as a row of its own, so the commit turns A|1
    // into A|10 and adds nothing.
    MCEnvelope<TestLink> theValuesE = NewLink("A", 10);
    ASSERT_TRUE(theValuesE->PostUpdate(LabelIs("A")));
    EXPECT_EQ(Links(), "A|1\nB|2\n");
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Links(), "A|10\nB|2\n");
}

TEST_F(PendingOperationsTest, ASetBasedDeleteForgetsUnwrittenObjectsAndDeletesRowsAtTheCommit)
{
    DBTransaction theScope(Session());
    // Has the label of a stored row, so the delete hits both. Were the object not forgotten, its
    // insert would follow the delete pass and leave A|5 in the table.
    MCEnvelope<TestLink> theUnwrittenE = NewLink("A", 5);
    ASSERT_TRUE(theUnwrittenE->Post());
    ASSERT_TRUE(Manager().DeleteObjects(BRObjectType(TestLink::OBJECT_NAME), LabelIs("A"), BRObjectMgr_NORMAL));
    EXPECT_EQ(Links(), "A|1\nB|2\n");
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Links(), "B|2\n");
}

TEST_F(PendingOperationsTest, ADeleteIteratorOverAGenericTypeDeletesItsSelectionAtTheCommit)
{
    DBTransaction theScope(Session());
    BRDeleteIterator<TestLink> theDeleter(Session());
    // The condition must be set before DeleteAll, which records the delete for this selection and
    // leaves the rows alone until the commit.
    theDeleter.itsCondition = LabelIs("B");
    ASSERT_TRUE(theDeleter.DeleteAll());
    EXPECT_EQ(Links(), "A|1\nB|2\n");
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Links(), "A|1\n");
}

// A delete recorded before the post of a matching object: in the delete pass
// the new row is not there yet; after the inserts it is.
struct DeleteOrderCase {
    const char* itsName;
    int itsFlags;
    const char* itsRowsAfter;
};

// GoogleTest finds this function through the type's namespace and uses it to show the case in a
// failure.
void PrintTo(const DeleteOrderCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

class DeleteOrderTest : public PendingOperationsTest, public ::testing::WithParamInterface<DeleteOrderCase> {};

TEST_P(DeleteOrderTest, TheFlagsChooseWhetherTheDeleteRunsBeforeOrAfterTheInserts)
{
    DBTransaction theScope(Session());
    // Must stay ahead of the post. A delete recorded after it would forget the unwritten object,
    // and both flags would give the same rows.
    ASSERT_TRUE(Manager().DeleteObjects(BRObjectType(TestLink::OBJECT_NAME), LabelIs("Z"), GetParam().itsFlags));
    MCEnvelope<TestLink> theLinkE = NewLink("Z", 9);
    ASSERT_TRUE(theLinkE->Post());
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Links(), GetParam().itsRowsAfter);
}

// Normal deletes first, finds no Z and then inserts Z|9. AfterInsert inserts Z|9 first and then
// deletes it, which leaves the two stored rows.
INSTANTIATE_TEST_SUITE_P(Flags, DeleteOrderTest,
                         ::testing::Values(DeleteOrderCase{"Normal", BRObjectMgr_NORMAL, "A|1\nB|2\nZ|9\n"},
                                           DeleteOrderCase{"AfterInsert", BRObjectMgr_DELETE_AFTER_INSERT,
                                                           "A|1\nB|2\n"}),
                         [](const ::testing::TestParamInfo<DeleteOrderCase>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

TEST_F(PendingOperationsTest, ANestedRollBackDropsTheOperationsAndPostsItRecorded)
{
    DBTransaction theOuter(Session());
    theOuter.MarkAsClientTransaction();
    MCEnvelope<TestLink> theKeptE = NewLink("K", 7);
    ASSERT_TRUE(theKeptE->Post());
    {
        DBTransaction theInner(Session());
        ASSERT_TRUE(NewLink("B", 20)->PostUpdate(LabelIs("B")));
        ASSERT_TRUE(Manager().DeleteObjects(BRObjectType(TestLink::OBJECT_NAME), LabelIs("A"), BRObjectMgr_NORMAL));
        MCEnvelope<TestLink> theDroppedE = NewLink("D", 4);
        ASSERT_TRUE(theDroppedE->Post());
        // Drops the update of B, the delete of A and the post of D together, while K, recorded in
        // the outer scope, stays pending.
        theInner.Rollback();
        // The object itself returns to the state it had before its post, so nothing marks it for
        // writing any more.
        EXPECT_EQ(theDroppedE->GetObjectModificationState(), BRDBBaseObj::UNCHANGED);
    }
    ASSERT_TRUE(theOuter.Commit());
    EXPECT_EQ(Links(), "A|1\nB|2\nK|7\n");
}

TEST_F(PendingOperationsTest, ADeleteByConditionOfABusinessTypeDeletesTheMatchingObjectsInMemory)
{
    MCEnvelope<TestParent> theStoredE = NewParent("STORED");
    ASSERT_TRUE(theStoredE->Post(0)) << ErrorText(*theStoredE.GetPtr());
    DBTransaction theScope(Session());
    theScope.MarkAsClientTransaction();
    // Brings the stored object into the scope's cache, so that the delete has an object in memory
    // to mark. It is this one that changes state, before any row is deleted.
    MCEnvelope<TestParent> theCachedE = Load<TestParent>(theStoredE->GetID());
    DBCondition theCondition{MCString("T_TESTPARENT.CODE")};
    theCondition.EqualString(MCString("STORED"));
    ASSERT_TRUE(Manager().DeleteObjects(BRObjectType(TestParent::OBJECT_NAME), theCondition, BRObjectMgr_NORMAL));
    EXPECT_EQ(theCachedE->GetObjectModificationState(), BRDBBaseObj::DELETED);
    ASSERT_TRUE(theScope.Commit());
    // OWNER, stored by SetUp, does not match the condition and stays.
    EXPECT_EQ(Rows("SELECT CODE FROM T_TESTPARENT ORDER BY CODE"), "OWNER\n");
}

} // namespace
