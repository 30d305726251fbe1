// Besides its columns, the commit writes each object's memo and stamps its
// modification date. One commit holds a type with both (the parent) and a type
// with neither (the child), new and changed objects, and a stored object left
// as it was: the date goes to exactly the rows written, the notes to exactly
// the objects that hold one.
#include "BRMemo.h"
#include "DBTransaction.h"
#include "ObjectMgrFixture.h"
#include "TestChild.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

class CommitStampTest : public ObjectMgrFixture {
protected:
    // Stored parents whose rows carry a date far from any transaction's.
    void StoreParents()
    {
        DBTransaction theScope(Session());
        theScope.MarkAsClientTransaction();
        for (const char* theCode : {"KEPT", "CHANGED"}) {
            MCEnvelope<TestParent> theParentE = NewParent(theCode);
            ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
        }
        ASSERT_TRUE(theScope.Commit());
        Rows("UPDATE T_TESTPARENT SET MODIFICATIONDATE = " + DaysLater("CREATIONDATE", -3));
    }

    void TearDown() override
    {
        ObjectMgrFixture::TearDown();
        Database().RunClient("DELETE FROM M_NOTE;");
    }

    SQLNullableLong IDOf(const char* prmCode)
    {
        return SQLNullableLong(
            std::stoi(Rows("SELECT PARENTID FROM T_TESTPARENT WHERE CODE = '" + std::string(prmCode) + "'")));
    }

    // As a later client reads it from the row.
    std::time_t StoredDate(const char* prmCode)
    {
        MCEnvelope<TestParent> theReadE = NewObject<TestParent>(Session());
        EXPECT_TRUE(theReadE->LoadByID(IDOf(prmCode)));
        return theReadE->Record().ModificationDate;
    }

    std::string NoteOf(const char* prmCode)
    {
        return Rows("SELECT N.NOTE FROM M_NOTE N, T_TESTPARENT P WHERE N.NOTEID = P.NOTEID AND P.CODE = '"
                    + std::string(prmCode) + "'");
    }
};

TEST_F(CommitStampTest, TheDateAndTheNotesGoToExactlyTheObjectsWrittenThatHoldThem)
{
    StoreParents();
    const std::time_t theOldDate = StoredDate("KEPT");
    ASSERT_EQ(StoredDate("CHANGED"), theOldDate);
    std::time_t theTransactionDate = 0;
    {
        DBTransaction theScope(Session());
        theScope.MarkAsClientTransaction();
        theTransactionDate = DBTransaction::TransactionDate(Session()).Value();
        ASSERT_NE(theTransactionDate, theOldDate);
        MCEnvelope<TestParent> theKeptE = Load<TestParent>(IDOf("KEPT"));
        MCEnvelope<TestParent> theChangedE = Load<TestParent>(IDOf("CHANGED"));
        std::strcpy(theChangedE->Record().Description, "changed");
        theChangedE->Note().SetText("changed's note", Session());
        ASSERT_TRUE(theChangedE->Post(0)) << ErrorText(*theChangedE.GetPtr());
        MCEnvelope<TestParent> theNewE = NewParent("NEW");
        theNewE->Note().SetText("new's note", Session());
        ASSERT_TRUE(theNewE->Post(0)) << ErrorText(*theNewE.GetPtr());
        MCEnvelope<TestChild> theChildE = NewObject<TestChild>(Session());
        theChildE->Record().ParentID = theNewE->GetID();
        std::strcpy(theChildE->Record().Code, "CHILD");
        ASSERT_TRUE(theChildE->Post(0)) << ErrorText(*theChildE.GetPtr());
        ASSERT_TRUE(theScope.Commit());
        EXPECT_EQ(theChangedE->Record().ModificationDate, theTransactionDate) << "the object as its row";
        EXPECT_EQ(theNewE->Record().ModificationDate, theTransactionDate);
        EXPECT_EQ(theKeptE->Record().ModificationDate, theOldDate);
    }
    EXPECT_EQ(StoredDate("CHANGED"), theTransactionDate);
    EXPECT_EQ(StoredDate("NEW"), theTransactionDate);
    EXPECT_EQ(StoredDate("KEPT"), theOldDate);
    EXPECT_EQ(NoteOf("CHANGED"), "changed's note\n");
    EXPECT_EQ(NoteOf("NEW"), "new's note\n");
    EXPECT_EQ(NoteOf("KEPT"), "");
    EXPECT_EQ(Rows("SELECT C.CODE FROM T_TESTCHILD C, T_TESTPARENT P WHERE C.PARENTID = P.PARENTID AND P.CODE = 'NEW'"),
              "CHILD\n");
}

} // namespace
