/*
 * Checks deletes that are driven by a condition instead of by single objects. A test writes rows
 * through the database's own client, lets a delete iterator or DeleteChildren work on the session,
 * and then reads the table to see what is left. Inside an open DBTransaction a delete only marks
 * objects, so the table changes at Commit and a Rollback takes the marks back. Two refusing types,
 * one for the external validation and one for the internal, show which validation each way of
 * deleting runs and how its error reaches the caller.
 */
#include "BRBaseDeleteIterator.h"
#include "BRCascadeDelete.h"
#include "BRDeleteIterator.h"
#include "DBTransaction.h"
#include "IteratorFixture.h"
#include "MCOREexception.h"
#include "TestLink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A child whose delete is refused while its code begins with "KEEP"; made by
// the typed iterators through its own Create.
class RefusingChild : public TestChild {
public:
    // A static function cannot be overridden, so this one hides the inherited Create. It has to
    // construct a RefusingChild, or the objects the iterator makes would lack the refusing
    // validation.
    static MCEnvelope<RefusingChild> Create(DatabaseConnection* prmSessionP)
    {
        MCEnvelope<RefusingChild> theChildE(new RefusingChild);
        theChildE->SetDBConnect(prmSessionP);
        return theChildE;
    }

    // The base validation runs first, so its own refusal wins over this one. Only the first four
    // characters count: "KEEP1" and "KEEPTOO" are refused, "A" passes. The text becomes "kept
    // KEEP1", a prefix the failure test looks for.
    void ExternalDeleteValidation() override
    {
        TestChild::ExternalDeleteValidation();
        if (std::strncmp(Record().Code, "KEEP", 4) == 0) {
            BRErrObj theError;
            theError.SetText((std::string("kept ") + Record().Code).c_str());
            throw theError;
        }
    }
};

// The same condition is judged against rows and against objects in memory, so a child whose
// ParentID was changed in the session is selected by its new parent.
DBCondition ChildrenOf(std::int32_t prmParentId)
{
    DBCondition theCondition("T_TESTCHILD.PARENTID");
    theCondition.EqualID(SQLNullableLong(prmParentId));
    return theCondition;
}

class DeleteIteratorTest : public IteratorTest {
protected:
    // Parents take the offsets 1 and 2, children 11 and up, the grandchild 21, so an ID shows at
    // once which table it belongs to.
    static constexpr std::int32_t PARENT = FIRST_ROW_ID + 1;
    static constexpr std::int32_t OTHER_PARENT = FIRST_ROW_ID + 2;

    void SetUp() override
    {
        IteratorTest::SetUp();
        InsertParent(PARENT, "P", 1);
        InsertParent(OTHER_PARENT, "Q", 1);
    }

    // Reads through the database's client, not through the session, so uncommitted deletes do not
    // show. Each code ends with a newline and the order is fixed, which lets a test compare the
    // whole table with one string such as "B\nC\n".
    std::string ChildCodes() { return Rows("SELECT CODE FROM T_TESTCHILD ORDER BY CODE"); }
};

TEST_F(DeleteIteratorTest, DeletesExactlyTheSelectionWithTheObjectsInMemory)
{
    InsertChild(FIRST_ROW_ID + 11, PARENT, "A");
    InsertChild(FIRST_ROW_ID + 12, PARENT, "B");
    InsertChild(FIRST_ROW_ID + 13, OTHER_PARENT, "C");
    InsertChild(FIRST_ROW_ID + 14, OTHER_PARENT, "D");
    DBTransaction theScope(Session());
    // Held only in memory until the commit. As it is selected and deleted before that, no row NEW
    // may ever appear in the table.
    PostNewChild(PARENT, "NEW");
    // Moved to the other parent in memory: no longer selected.
    Load<TestChild>(FIRST_ROW_ID + 12)->Record().ParentID = SQLNullableLong(OTHER_PARENT);
    // Moved to the parent in memory: now selected.
    Load<TestChild>(FIRST_ROW_ID + 14)->Record().ParentID = SQLNullableLong(PARENT);

    // The selection is now A by its row, and D and NEW by their objects. The row of B still names
    // the parent, but its object in memory overrules the row, so B and C are what remains.
    BRDeleteIterator<TestChild> theDeleter(Session());
    theDeleter.itsCondition = ChildrenOf(PARENT);
    EXPECT_TRUE(theDeleter.DeleteAll());
    EXPECT_TRUE(theDeleter.GetErrors().empty());
    EXPECT_EQ(ChildCodes(), "A\nB\nC\nD\n") << "a delete writes nothing before the commit";
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(ChildCodes(), "B\nC\n");
}

// The type is given at run time as a BRObjectType, not as a template argument. No DBTransaction is
// opened here, so the row is gone as soon as DeleteAll returns.
TEST_F(DeleteIteratorTest, TheUntypedFormDeletesThroughEachObjectsOwnDelete)
{
    InsertChild(FIRST_ROW_ID + 11, PARENT, "A");
    InsertChild(FIRST_ROW_ID + 13, OTHER_PARENT, "C");
    BRBaseDeleteIterator theDeleter(BRObjectType(TestChild::OBJECT_NAME), Session());
    theDeleter.itsCondition = ChildrenOf(PARENT);
    EXPECT_TRUE(theDeleter.DeleteAll());
    EXPECT_EQ(ChildCodes(), "C\n") << "outside a scope each delete commits at once";
}

TEST_F(DeleteIteratorTest, FailuresAreCollectedOrStopTheWalkWhenAsked)
{
    InsertChild(FIRST_ROW_ID + 11, PARENT, "A");
    InsertChild(FIRST_ROW_ID + 12, PARENT, "KEEP1");
    InsertChild(FIRST_ROW_ID + 13, PARENT, "KEEP2");
    struct Case {
        bool itsStop;
        std::size_t itsErrors;
    };
    // The stopping case must come first: it is rolled back, so the second case finds all three
    // rows again. In the other order the commit would already have removed A.
    for (const Case theCase : {Case{true, 1}, Case{false, 2}}) {
        DBTransaction theScope(Session());
        BRDeleteIterator<RefusingChild> theDeleter(Session());
        theDeleter.itsCondition = ChildrenOf(PARENT);
        theDeleter.SetStopOnFirstError(theCase.itsStop);
        EXPECT_FALSE(theDeleter.DeleteAll());
        ASSERT_EQ(theDeleter.GetErrors().size(), theCase.itsErrors) << "stop " << theCase.itsStop;
        // A search from the end limited to position 0 is a test for a prefix. It accepts KEEP1 as
        // well as KEEP2, as the test does not rely on which one the walk meets first.
        EXPECT_EQ(std::string(theDeleter.GetErrors().front().CStr()).rfind("kept KEEP", 0), 0u);
        if (!theCase.itsStop) {
            // Refused deletes do not spoil the scope: it still commits, and A goes although
            // DeleteAll returned false.
            ASSERT_TRUE(theScope.Commit());
            EXPECT_EQ(ChildCodes(), "KEEP1\nKEEP2\n") << "every delete that passed is written";
        } else {
            theScope.Rollback();
        }
    }
}

TEST_F(DeleteIteratorTest, InternalDeleteAllRunsInTheCallersScopeAndTheFirstRefusalPropagates)
{
    InsertChild(FIRST_ROW_ID + 11, PARENT, "A");
    InsertChild(FIRST_ROW_ID + 12, PARENT, "B");
    InsertChild(FIRST_ROW_ID + 13, OTHER_PARENT, "KEEP");
    {
        // The block ends this scope before the second DBTransaction of the test opens, so the two
        // do not nest.
        DBTransaction theScope(Session());
        BRDeleteIterator<RefusingChild> theDeleter(Session());
        theDeleter.itsCondition = ChildrenOf(PARENT);
        EXPECT_TRUE(theDeleter.InternalDeleteAll());
        ASSERT_TRUE(theScope.Commit());
    }
    EXPECT_EQ(ChildCodes(), "KEEP\n");

    InsertChild(FIRST_ROW_ID + 14, OTHER_PARENT, "KEEPTOO");
    DBTransaction theScope(Session());
    BRDeleteIterator<RefusingChild> theDeleter(Session());
    theDeleter.itsCondition = ChildrenOf(OTHER_PARENT);
    // The external validation, which refuses, does not run in a cascade.
    EXPECT_TRUE(theDeleter.InternalDeleteAll());
    // The delete of both rows had passed, so it is this rollback alone that keeps them in the
    // table.
    theScope.Rollback();
    EXPECT_EQ(ChildCodes(), "KEEP\nKEEPTOO\n");
}

// A validation that refuses inside the cascade stops it with its error.
class RefusingGrandchild : public TestGrandchild {
public:
    static MCEnvelope<RefusingGrandchild> Create(DatabaseConnection* prmSessionP)
    {
        MCEnvelope<RefusingGrandchild> theObjE(new RefusingGrandchild);
        theObjE->SetDBConnect(prmSessionP);
        return theObjE;
    }

    // Refuses every object, whatever its code. It overrides the internal validation because that
    // is the one InternalDeleteAll runs.
    void InternalDeleteValidation() override
    {
        TestGrandchild::InternalDeleteValidation();
        BRErrObj theError;
        theError.SetText("refused");
        throw theError;
    }
};

TEST_F(DeleteIteratorTest, ARefusalInsideInternalDeleteAllReachesTheCallerAndTheRollBackUndoesTheMarks)
{
    InsertChild(FIRST_ROW_ID + 11, PARENT, "A");
    // Under a child that stays: the children's delete does not take it along.
    InsertChild(FIRST_ROW_ID + 13, OTHER_PARENT, "C");
    InsertGrandchild(FIRST_ROW_ID + 21, FIRST_ROW_ID + 13, "G");
    DBTransaction theScope(Session());
    // Loading caches the object, so the iterator marks this very object and its state can be
    // followed from here: DELETED after the children's delete, UNCHANGED again after the rollback.
    const MCEnvelope<TestChild> theChildE = Load<TestChild>(FIRST_ROW_ID + 11);
    // A second scope inside theScope. Rolling it back undoes the cascade's marks while the outer
    // scope stays open.
    DBTransaction theCascade(Session());
    BRDeleteIterator<RefusingChild> theChildren(Session());
    theChildren.itsCondition = ChildrenOf(PARENT);
    ASSERT_TRUE(theChildren.InternalDeleteAll());
    EXPECT_EQ(theChildE->GetObjectModificationState(), BRDBBaseObj::DELETED);
    // No condition is set, so every grandchild is selected; G is the only one, and its refusal is
    // thrown to the caller instead of being collected.
    BRDeleteIterator<RefusingGrandchild> theGrandchildren(Session());
    EXPECT_THROW(theGrandchildren.InternalDeleteAll(), BRErrObj);
    theCascade.Rollback();
    EXPECT_EQ(theChildE->GetObjectModificationState(), BRDBBaseObj::UNCHANGED);
    theScope.Rollback();
    EXPECT_EQ(ChildCodes(), "A\nC\n");
}

// A parent's cascade through its children's own deletes: a refused child
// stays, the others go, and the parent learns of it only from the result.
TEST_F(DeleteIteratorTest, AnExternalCascadeReportsARefusedChildAndDeletesTheOthers)
{
    InsertChild(FIRST_ROW_ID + 11, PARENT, "A");
    InsertChild(FIRST_ROW_ID + 12, PARENT, "KEEP");
    InsertChild(FIRST_ROW_ID + 13, OTHER_PARENT, "C");
    DBTransaction theScope(Session());
    const MCEnvelope<TestParent> theParentE = Load<TestParent>(PARENT);
    ASSERT_FALSE(theParentE.IsNull());
    // This overload gets the parent and the child's column instead of a finished condition.
    // EXTERNAL runs each child's external validation, so KEEP refuses and the result is false, yet
    // nothing is thrown and A is still deleted.
    EXPECT_FALSE(DeleteChildren<RefusingChild>(*theParentE.GetPtr(), "T_TESTCHILD.PARENTID", BRCascade::EXTERNAL));
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(ChildCodes(), "C\nKEEP\n");
}

// Rows of a generic table have no delete of their own to run inside the
// caller's scope: they go by their condition, and a cascade that asks for
// their internal delete fails instead of deleting nothing in silence.
TEST_F(DeleteIteratorTest, AGenericTableGoesByItsConditionAndRefusesAnInternalCascade)
{
    Database().RunClient("INSERT INTO T_TESTLINK (PARENTID, LABEL, WEIGHT) VALUES (" + std::to_string(PARENT)
                         + ", 'L1', 1); INSERT INTO T_TESTLINK (PARENTID, LABEL, WEIGHT) VALUES ("
                         + std::to_string(OTHER_PARENT) + ", 'L2', 2);");
    // Held by value, since EqualID is called on a temporary that ends with this statement.
    const DBCondition theLinks = DBCondition("T_TESTLINK.PARENTID").EqualID(SQLNullableLong(PARENT));
    DBTransaction theScope(Session());
    // The exception leaves the scope usable: the external call and the commit below succeed in the
    // same one.
    EXPECT_THROW(DeleteChildren<TestLink>(Session(), theLinks, BRCascade::INTERNAL), MCException);
    EXPECT_TRUE(DeleteChildren<TestLink>(Session(), theLinks, BRCascade::EXTERNAL));
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Rows("SELECT LABEL FROM T_TESTLINK ORDER BY LABEL"), "L2\n");
}

} // namespace
