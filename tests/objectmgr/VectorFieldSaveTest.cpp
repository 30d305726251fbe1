/*
 * Checks that changes to the children in a parent's "Children" vector reach T_TESTCHILD with the
 * parent's post and not before. Most tests store a parent with two children, load it again as a
 * new object, change the vector in memory and call Post(0) on the parent. The result is then read
 * as text through the database client, not through the objects under test. ReadVectorCount and
 * IsVectorModified show when the vector was read and whether it still holds unsaved changes.
 */
#include "DBTransaction.h"
#include "SessionObjectTest.h"
#include "TestChild.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Record() needs the typed envelope, while the vector calls take the general one, so the child is
// filled as a TestChild and converted on return.
MCEnvelope<BRAPIObj> NewChild(DatabaseConnection* prmConnectionP, const char* prmCode, double prmAmount)
{
    MCEnvelope<TestChild> theChildE = NewSessionObject<TestChild>(prmConnectionP);
    std::strcpy(theChildE->Record().Code, prmCode);
    theChildE->Record().Amount = prmAmount;
    return MCEnvelope<BRAPIObj>(theChildE);
}

class VectorFieldSaveTest : public SessionObjectTest {
protected:
    // A stored parent with the children C1 and C2, each with its amount.
    MCEnvelope<TestParent> StoredParentWithTwoChildren()
    {
        MCEnvelope<TestParent> theParentE = NewParent("VP");
        EXPECT_TRUE(theParentE->BRVectorAddElement("Children", NewChild(Session(), "C1", 1.0)));
        EXPECT_TRUE(theParentE->BRVectorAddElement("Children", NewChild(Session(), "C2", 2.0)));
        EXPECT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
        return theParentE;
    }

    std::string ChildrenOf(const MCEnvelope<TestParent>& prmParentE)
    {
        // The amount is scaled by ten and cast so that the comparison depends on no decimal
        // format: 7.5 reads as 75. Sorting by CODE keeps the expected text independent of the
        // order of the inserts.
        return Rows("SELECT CODE, CAST(AMOUNT * 10 AS INTEGER) FROM T_TESTCHILD WHERE PARENTID = "
                    + std::to_string(prmParentE->GetID().Value()) + " ORDER BY CODE");
    }
};

TEST_F(VectorFieldSaveTest, ChildrenAddedToANewParentAreInsertedWithIt)
{
    MCEnvelope<TestParent> theParentE = StoredParentWithTwoChildren();
    EXPECT_EQ(ChildrenOf(theParentE), "C1|10\nC2|20\n");
    EXPECT_FALSE(theParentE->IsVectorModified()) << "the post forgets what it wrote";
}

TEST_F(VectorFieldSaveTest, AStoredVectorLoadsOnFirstUseAndOnlyOnce)
{
    const MCEnvelope<TestParent> theStoredE = StoredParentWithTwoChildren();
    MCEnvelope<TestParent> theParentE = Reloaded(theStoredE);
    EXPECT_EQ(theParentE->ReadVectorCount(), 0) << "loading the parent reads no child";
    int theCount = 0;
    ASSERT_TRUE(theParentE->BRVectorGetElementCount("Children", theCount));
    EXPECT_EQ(theCount, 2);
    MCEnvelope<BRAPIObj> theFirstE;
    ASSERT_TRUE(theParentE->BRVectorGetElement(theFirstE, "Children", 0));
    char theCode[21] = {};
    ASSERT_TRUE(theFirstE->GetBRFieldValue("Code", theCode, sizeof theCode));
    EXPECT_STREQ(theCode, "C1");
    // Asking for the count and then for an element shares a single read of the vector.
    EXPECT_EQ(theParentE->ReadVectorCount(), 1);
}

TEST_F(VectorFieldSaveTest, AddedRemovedAndChangedChildrenAreWrittenWithTheParentsPost)
{
    MCEnvelope<TestParent> theParentE = Reloaded(StoredParentWithTwoChildren());
    MCEnvelope<BRAPIObj> theSecondE;
    ASSERT_TRUE(theParentE->BRVectorGetElement(theSecondE, "Children", 1));
    const double theAmount = 7.5;
    ASSERT_TRUE(theSecondE->SetBRFieldValue("Amount", &theAmount));
    // Index 0 is C1. theSecondE still holds C2, whose new amount must survive the removal in front
    // of it.
    ASSERT_TRUE(theParentE->BRVectorDeleteElement("Children", 0));
    ASSERT_TRUE(theParentE->BRVectorAddElement("Children", NewChild(Session(), "C3", 3.0)));
    EXPECT_EQ(ChildrenOf(theParentE), "C1|10\nC2|20\n") << "nothing is written before the post";

    ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
    EXPECT_EQ(ChildrenOf(theParentE), "C2|75\nC3|30\n");

    int theCount = 0;
    ASSERT_TRUE(theParentE->BRVectorGetElementCount("Children", theCount));
    EXPECT_EQ(theCount, 2);
    // The first read came with the access before the changes, the second with the count after the
    // post.
    EXPECT_EQ(theParentE->ReadVectorCount(), 2) << "after the post the vector is read again";
    EXPECT_FALSE(theParentE->IsVectorModified());
}

TEST_F(VectorFieldSaveTest, AClearedVectorDeletesEveryStoredChild)
{
    MCEnvelope<TestParent> theParentE = Reloaded(StoredParentWithTwoChildren());
    ASSERT_TRUE(theParentE->BRVectorClearAll("Children"));
    ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
    EXPECT_EQ(ChildrenOf(theParentE), "");
}

TEST_F(VectorFieldSaveTest, AChildAddedAndRemovedBeforeThePostLeavesNoRow)
{
    MCEnvelope<TestParent> theParentE = NewParent("VN");
    ASSERT_TRUE(theParentE->BRVectorAddElement("Children", NewChild(Session(), "GONE", 1.0)));
    ASSERT_TRUE(theParentE->BRVectorAddElement("Children", NewChild(Session(), "KEPT", 2.0)));
    // Index 0 is GONE, which has no row yet, so the post has nothing to delete for it and must not
    // insert it either.
    ASSERT_TRUE(theParentE->BRVectorDeleteElement("Children", 0));
    ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
    EXPECT_EQ(ChildrenOf(theParentE), "KEPT|20\n");
}

TEST_F(VectorFieldSaveTest, ARolledBackScopeWritesNoneOfTheVectorsChanges)
{
    MCEnvelope<TestParent> theParentE = Reloaded(StoredParentWithTwoChildren());
    {
        // The post itself succeeds; the scope's Rollback is what undoes it. The rows are read
        // after the scope has closed and must still show C1 and no C3.
        DBTransaction theScope(Session());
        ASSERT_TRUE(theParentE->BRVectorDeleteElement("Children", 0));
        ASSERT_TRUE(theParentE->BRVectorAddElement("Children", NewChild(Session(), "C3", 3.0)));
        ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
        theScope.Rollback();
    }
    EXPECT_EQ(ChildrenOf(theParentE), "C1|10\nC2|20\n");
}

} // namespace
