/*
 * Checks the managers that hold an object's child elements, first alone and then as a vector field
 * of a parent read from the database. A manager tracks which elements were loaded, added, changed
 * or deleted, and the owner's modified state follows from that. VectorManagerTest appends its
 * loaded elements by hand and needs no database. VectorFieldTest inserts rows, loads the parent,
 * and reaches the children by field name, which reads them on first use.
 */
#include "BRVectorMgr.h"
#include "DatabaseFixture.h"
#include "SQLStatement.h"
#include "TestChild.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Setting the code goes through the field's text setter, so the new child counts as modified until
// its flag is cleared.
MCEnvelope<BRAPIObj> NewChild(const char* prmCode, DatabaseConnection* prmSessionP = nullptr)
{
    MCEnvelope<BRAPIObj> theChildE = BRAPIObj::ConstructNewObject("TestChild", prmSessionP);
    EXPECT_TRUE(theChildE->SetFieldValueAsString("Code", prmCode));
    return theChildE;
}

std::vector<std::int32_t> Added(const BRVectorMgrBase& prmVector)
{
    return prmVector.GetAddedIndexes();
}

// A manager without owner: its loaded elements are appended by the test.
class VectorManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* theCode : {"L0", "L1", "L2"}) {
            MCEnvelope<BRAPIObj> theChildE = NewChild(theCode);
            // Loaded elements must start unchanged; otherwise the code just set would make them
            // report MODIFIED.
            theChildE->SetModifiedFlag(false);
            itsVector.AppendLoadedElement(theChildE);
        }
    }

    BRVectorMgr<TestChild> itsVector;
};

TEST_F(VectorManagerTest, WithoutOwnerNothingIsLoaded)
{
    BRVectorMgr<TestChild> theEmpty;
    EXPECT_EQ(theEmpty.GetElementCount(), 0);
    EXPECT_FALSE(theEmpty.IsLoaded());
    // An index without an element gives a null envelope.
    EXPECT_TRUE(theEmpty.GetAt(0).IsNull());
}

TEST_F(VectorManagerTest, AnElementAddedAndDeletedAgainLeavesNoTrace)
{
    ASSERT_TRUE(itsVector.AddElement(NewChild("N")));
    // The three loaded elements have indexes 0 to 2, so the added one is at 3.
    EXPECT_EQ(itsVector.GetElementStatus(3), BRVectorMgrBase::ADDED);
    ASSERT_TRUE(itsVector.DeleteElement(3));
    EXPECT_TRUE(Added(itsVector).empty());
    // An added element has no stored row to remove, so it is dropped instead of being kept among
    // the deleted ones.
    EXPECT_FALSE(itsVector.HasDeletedElements());
    EXPECT_EQ(itsVector.GetElementCount(), 3);
}

TEST_F(VectorManagerTest, DeletingALoadedElementKeepsItAndShiftsTheAddedIndexes)
{
    ASSERT_TRUE(itsVector.AddElement(NewChild("N3")));
    ASSERT_TRUE(itsVector.AddElement(NewChild("N4")));
    EXPECT_EQ(Added(itsVector), (std::vector<std::int32_t>{3, 4}));
    const MCEnvelope<TestChild> theLoadedE = itsVector.GetAt(1);
    ASSERT_TRUE(itsVector.DeleteElement(1));
    // L0, L1, L2, N3, N4 becomes L0, L2, N3, N4, so the added indexes 3 and 4 move down to 2 and
    // 3. Without the shift they would point to the wrong elements.
    EXPECT_EQ(Added(itsVector), (std::vector<std::int32_t>{2, 3}));
    ASSERT_TRUE(itsVector.HasDeletedElements());
    // The very object is kept, not a copy of it.
    EXPECT_EQ(itsVector.GetDeletedElements().front().GetPtr(), theLoadedE.GetPtr());
    EXPECT_STREQ(itsVector.GetAt(2)->Record().Code, "N3");
    // Four elements are left, so 4 is one past the end; an index out of range is refused without
    // an exception.
    EXPECT_FALSE(itsVector.DeleteElement(4));
    EXPECT_FALSE(itsVector.DeleteElement(-1));
}

TEST_F(VectorManagerTest, ClearingMovesEveryElementToTheRemovedOnesAndKeepsTheAddedIndexes)
{
    ASSERT_TRUE(itsVector.AddElement(NewChild("N")));
    ASSERT_TRUE(itsVector.ClearAll());
    EXPECT_EQ(itsVector.GetElementCount(), 0);
    // Three loaded and one added: unlike DeleteElement, ClearAll moves the added element to the
    // removed ones as well.
    EXPECT_EQ(itsVector.GetDeletedElements().size(), 4u);
    // The index outlives its element, so after a clear it must not be used to reach into the
    // vector, which is empty.
    EXPECT_EQ(Added(itsVector), (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(itsVector.IsCleared());
}

TEST_F(VectorManagerTest, OnlyElementsOfItsTypeAreAdded)
{
    // A null envelope and an object of another type are both turned down with false, and neither
    // leaves an added index.
    EXPECT_FALSE(itsVector.AddElement(MCEnvelope<BRAPIObj>()));
    EXPECT_FALSE(itsVector.AddElement(BRAPIObj::ConstructNewObject("TestParent", nullptr)));
    EXPECT_EQ(itsVector.GetElementCount(), 3);
    EXPECT_TRUE(Added(itsVector).empty());
}

TEST_F(VectorManagerTest, AChangedElementReportsItsStatus)
{
    EXPECT_EQ(itsVector.GetElementStatus(0), BRVectorMgrBase::UNCHANGED);
    // The change is made on the element itself; the manager is not told and finds it when asked
    // for the status.
    ASSERT_TRUE(itsVector.GetAt(0)->SetFieldValueAsString("Amount", "2"));
    EXPECT_EQ(itsVector.GetElementStatus(0), BRVectorMgrBase::MODIFIED);
}

// A parent with two child rows, read through its vector field.
class VectorFieldTest : public DatabaseTest {
protected:
    // The rows are inserted and read through the same connection, so the parent sees them without
    // a commit.
    void SetUp() override
    {
        itsConnectionP = Database().Connect();
        Insert("INSERT INTO T_TESTPARENT (PARENTID, CODE) VALUES (801, 'V801')");
        Insert("INSERT INTO T_TESTCHILD (CHILDID, PARENTID, CODE) VALUES (811, 801, 'First')");
        Insert("INSERT INTO T_TESTCHILD (CHILDID, PARENTID, CODE) VALUES (812, 801, 'Second')");
        itsParentE = BRAPIObj::ConstructNewObject("TestParent", itsConnectionP.get());
        ASSERT_TRUE(static_cast<TestParent&>(*itsParentE.GetPtr()).LoadByID(SQLNullableLong(801)));
    }

    // The rows were not committed, so the rollback removes them and each test can insert the same
    // IDs again.
    void TearDown() override { itsConnectionP->Rollback(); }

    void Insert(const char* prmSQL)
    {
        SQLStatement theInsert(itsConnectionP.get());
        theInsert.SetText(prmSQL);
        theInsert.Execute();
    }

    // The cast holds because SetUp builds the object by the name "TestParent".
    TestParent& Parent() { return static_cast<TestParent&>(*itsParentE.GetPtr()); }

    // Reads the children as a client does, by field name. The two spellings, "Children" and
    // "children", show that the name's letter case does not matter.
    std::vector<std::string> Codes(BRAPIObj& prmOwner)
    {
        std::vector<std::string> theCodes;
        int theCount = 0;
        EXPECT_TRUE(prmOwner.BRVectorGetElementCount("Children", theCount));
        for (int theIndex = 0; theIndex < theCount; ++theIndex) {
            MCEnvelope<BRAPIObj> theChildE;
            EXPECT_TRUE(prmOwner.BRVectorGetElement(theChildE, "children", theIndex));
            theCodes.emplace_back(static_cast<TestChild&>(*theChildE.GetPtr()).Record().Code);
        }
        return theCodes;
    }

    // Declared before the parent, so it is destroyed after it: the parent was built with this
    // session's pointer.
    std::unique_ptr<DatabaseConnection> itsConnectionP;
    MCEnvelope<BRAPIObj> itsParentE;
};

TEST_F(VectorFieldTest, TheVectorIsReadOnceOnFirstUse)
{
    // Loading the parent does not read its children; the first call of Codes does, and the second
    // uses what is already there.
    EXPECT_EQ(Parent().ReadVectorCount(), 0);
    EXPECT_EQ(Codes(Parent()), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Codes(Parent()), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Parent().ReadVectorCount(), 1);
    EXPECT_FALSE(Parent().IsModified());
    int theCount = 0;
    // A field that is not a vector, or no field at all, gives false instead of an exception.
    EXPECT_FALSE(Parent().BRVectorGetElementCount("Code", theCount));
    EXPECT_FALSE(Parent().BRVectorAddElement("NoSuchField", NewChild("X")));
}

TEST_F(VectorFieldTest, ElementsAreFoundAndDeletedByTheExactTextOfAKeyField)
{
    MCEnvelope<BRAPIObj> theFoundE;
    // Field names ignore letter case, but the values of the key field do not: "second" does not
    // find "Second".
    EXPECT_FALSE(Parent().BRVectorFindElement(theFoundE, "Children", "Code", "second"));
    ASSERT_TRUE(Parent().BRVectorFindElement(theFoundE, "Children", "Code", "Second"));
    EXPECT_EQ(theFoundE->GetID().Value(), 812);
    ASSERT_TRUE(Parent().BRVectorDeleteElement("Children", "Code", "First"));
    EXPECT_EQ(Codes(Parent()), (std::vector<std::string>{"Second"}));
    // Deleting a child changes only the vector, yet the parent counts as changed.
    EXPECT_TRUE(Parent().IsChanged());
    EXPECT_TRUE(Parent().IsVectorModified());
    EXPECT_FALSE(Parent().BRVectorDeleteElement("Children", "Code", "First"));
}

TEST_F(VectorFieldTest, ChangesAreForgottenOnResetAndAnUnloadReadsTheRowsAgain)
{
    const MCEnvelope<BRAPIObj> theThirdE = NewChild("Third", itsConnectionP.get());
    ASSERT_TRUE(Parent().BRVectorAddElement("Children", theThirdE));
    // With the child's own flag cleared, only its being added can make the parent modified.
    theThirdE->SetModifiedFlag(false);
    EXPECT_TRUE(Parent().IsModified());
    // With false the changes are forgotten but the elements stay, so the third child is still
    // listed.
    Parent().ResetVectorChanges(false);
    EXPECT_FALSE(Parent().IsVectorModified());
    EXPECT_EQ(Codes(Parent()).size(), 3u);
    // With true the elements are dropped too. The next use reads the rows again, and the third
    // child, which was not stored, is gone; the read count rises to 2.
    Parent().ResetVectorChanges(true);
    EXPECT_EQ(Codes(Parent()), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Parent().ReadVectorCount(), 2);
}

TEST_F(VectorFieldTest, AChangedElementMakesTheOwnerModified)
{
    MCEnvelope<BRAPIObj> theChildE;
    ASSERT_TRUE(Parent().BRVectorGetElement(theChildE, "Children", 1));
    EXPECT_FALSE(Parent().IsModified());
    ASSERT_TRUE(theChildE->SetFieldValueAsString("Amount", "3.5"));
    EXPECT_TRUE(Parent().IsModified());
    // IsModified also looks at the children, while the parent's own flag stays unset.
    EXPECT_FALSE(Parent().IsModifiedFlagSet());
}

TEST_F(VectorFieldTest, AnExactCloneCopiesTheElementsAndTheirChangeState)
{
    ASSERT_TRUE(Parent().BRVectorAddElement("Children", NewChild("Third", itsConnectionP.get())));
    // The third child is not in the database, so it can reach the clone only by being copied from
    // the parent's vector.
    const MCEnvelope<BRAPIObj> theCloneE = Parent().Clone();
    ASSERT_FALSE(theCloneE.IsNull());
    EXPECT_EQ(Codes(*theCloneE.GetPtr()), (std::vector<std::string>{"First", "Second", "Third"}));
    MCEnvelope<BRAPIObj> theOriginalE;
    MCEnvelope<BRAPIObj> theCopyE;
    ASSERT_TRUE(Parent().BRVectorGetElement(theOriginalE, "Children", 0));
    ASSERT_TRUE(theCloneE->BRVectorGetElement(theCopyE, "Children", 0));
    // The elements are copied too: other objects with the same ID, so a change to one does not
    // show in the other.
    EXPECT_NE(theOriginalE.GetPtr(), theCopyE.GetPtr());
    EXPECT_EQ(theCopyE->GetID().Value(), 811);
    EXPECT_TRUE(theCloneE->IsVectorModified());
    // The clone received its elements from the parent and did not read them itself.
    EXPECT_EQ(static_cast<TestParent&>(*theCloneE.GetPtr()).ReadVectorCount(), 0);
}

TEST_F(VectorFieldTest, ACopyWithoutVectorsLeavesTheTargetsVectorAlone)
{
    ASSERT_TRUE(Parent().BRVectorAddElement("Children", NewChild("Third", itsConnectionP.get())));
    const MCEnvelope<BRAPIObj> theTargetE = BRAPIObj::ConstructNewObject("TestParent", itsConnectionP.get());
    // With true the fields are copied, here the ID 801, but the added child does not reach the
    // target, whose vector is not even read.
    ASSERT_TRUE(Parent().CloneInto(theTargetE, true));
    EXPECT_EQ(theTargetE->GetID().Value(), 801);
    EXPECT_FALSE(theTargetE->IsVectorModified());
    EXPECT_EQ(static_cast<TestParent&>(*theTargetE.GetPtr()).ReadVectorCount(), 0);
}

} // namespace
