/*
 * Drives business objects through posts, commits, roll-backs, cache lookups and the reservation of
 * IDs, and checks each outcome in memory, in the database or in both. A post outside a
 * DBTransaction writes its row at once; inside one it is only recorded, and the outermost commit
 * writes it. Rows reads through the database's client and not through the session under test, so
 * it shows what has really been committed. The tests share the fixture's session and its object
 * manager, whose cache is emptied by the outermost roll-back. RowHolder plays a competing session
 * for the tests of the lock messages.
 */
#include "BRBaseObj.h"
#include "BRClientContext.h"
#include "BRObjectByName.h"
#include "BRObjectMgr.h"
#include "DBCondition.h"
#include "DBTransaction.h"
#include "ObjectMgrFixture.h"
#include "MessageLib.h"
#include "SQLException.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "SQLTypes.h"
#include "SQLUpdateStatement.h"
#include "TestChild.h"
#include "TestGrandchild.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class ObjectMgrTest : public ObjectMgrFixture {};

TEST_F(ObjectMgrTest, ThreeGenerationsPostedInOneScopeAreWrittenParentsFirstAtTheCommit)
{
    MCEnvelope<TestParent> theParentE = NewParent("P1");
    MCEnvelope<TestChild> theChildE = NewObject<TestChild>(Session());
    MCEnvelope<TestGrandchild> theGrandchildE = NewObject<TestGrandchild>(Session());
    {
        DBTransaction theScope(Session());
        // The IDs first, so that the children can be posted before their parents.
        Manager().AssignIdentity(MCEnvelope<BRAPIObj>(theParentE), false);
        // AssignIdentity gives an object its ID without posting it. Without this step GetID would
        // have nothing to offer for the foreign keys filled in below.
        Manager().AssignIdentity(MCEnvelope<BRAPIObj>(theChildE), false);
        theChildE->Record().ParentID = theParentE->GetID();
        std::strcpy(theChildE->Record().Code, "C1");
        theGrandchildE->Record().ChildID = theChildE->GetID();
        std::strcpy(theGrandchildE->Record().Code, "G1");
        // Posted youngest first, the reverse of the order in which the rows have to be written, so
        // a commit that merely followed the order of the posts would not do.
        ASSERT_TRUE(theGrandchildE->Post(0)) << ErrorText(*theGrandchildE.GetPtr());
        ASSERT_TRUE(theChildE->Post(0)) << ErrorText(*theChildE.GetPtr());
        ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM T_TESTPARENT"), "0\n") << "a post writes no row";
        ASSERT_TRUE(theScope.Commit());
    }
    const std::string theParentId = std::to_string(theParentE->GetID().Value());
    const std::string theChildId = std::to_string(theChildE->GetID().Value());
    EXPECT_EQ(Rows("SELECT CODE FROM T_TESTPARENT WHERE PARENTID = " + theParentId), "P1\n");
    EXPECT_EQ(Rows("SELECT CODE, PARENTID FROM T_TESTCHILD WHERE CHILDID = " + theChildId), "C1|" + theParentId + "\n");
    EXPECT_EQ(Rows("SELECT CODE, CHILDID FROM T_TESTGRANDCHILD"), "G1|" + theChildId + "\n");
    EXPECT_TRUE(theParentE->ExistsInDB());
}

TEST_F(ObjectMgrTest, AnObjectLoadedInANewSessionIsUpdatedByItsPost)
{
    MCEnvelope<TestParent> theParentE = NewParent("UPD");
    ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
    EXPECT_NE(theParentE->Record().CreationDate, 0) << "a new object takes the transaction's date";
    const SQLNullableLong theId = theParentE->GetID();

    // A second connection has an object manager of its own, so the load below has to read the row
    // and cannot return the object that the first session posted.
    std::unique_ptr<DatabaseConnection> theOtherP = Database().Connect(false);
    BRObjectMgr* theMgrP = BRBaseObj::GetCacheMgr(theOtherP.get());
    MCEnvelope<TestParent> theLoadedE(theMgrP->LoadObject(BRObjectType(TestParent::OBJECT_NAME), theId, true, true));
    ASSERT_FALSE(theLoadedE.IsNull());
    EXPECT_STREQ(theLoadedE->Record().Code, "UPD");
    std::strcpy(theLoadedE->Record().Description, "changed");
    ASSERT_TRUE(theLoadedE->Post(0)) << ErrorText(*theLoadedE.GetPtr());
    EXPECT_EQ(Rows("SELECT DESCRIPTION FROM T_TESTPARENT WHERE PARENTID = " + std::to_string(theId.Value())),
              "changed\n");
    EXPECT_STREQ(theLoadedE->Record().Description, "changed");
}

TEST_F(ObjectMgrTest, TheSameIDLoadedTwiceInOneTransactionIsTheSameObject)
{
    MCEnvelope<TestParent> theParentE = NewParent("CACHE");
    ASSERT_TRUE(theParentE->Post(0));
    // The scope keeps both loads in one transaction, which is the span over which the manager must
    // return the same object.
    DBTransaction theScope(Session());
    const BRObjectType theType(TestParent::OBJECT_NAME);
    const MCEnvelope<BRAPIObj> theFirstE = Manager().LoadObject(theType, theParentE->GetID(), true, true);
    const MCEnvelope<BRAPIObj> theSecondE = Manager().LoadObject(theType, theParentE->GetID(), true, true);
    ASSERT_FALSE(theFirstE.IsNull());
    EXPECT_EQ(theFirstE.GetPtr(), theSecondE.GetPtr());
    // The parent was posted in a transaction of its own that ended before this scope. The load
    // therefore builds a new object from the row, and theParentE is a separate copy with the same
    // ID.
    EXPECT_NE(theFirstE.GetPtr(), static_cast<BRAPIObj*>(theParentE.GetPtr()));
    // An ID without a row gives a null envelope, not an error.
    EXPECT_TRUE(Manager().LoadObject(theType, SQLNullableLong(987654), true, true).IsNull());
    theScope.Rollback();
}

// A class that holds objects of a type above its own reaches them by the
// type's registered name, and must get the very object the type's class would.
TEST_F(ObjectMgrTest, AnObjectReachedByItsTypeNameIsTheOneTheSessionHolds)
{
    MCEnvelope<TestParent> theParentE = NewParent("BYNAME");
    ASSERT_TRUE(theParentE->Post(0));
    DBTransaction theScope(Session());
    const MCEnvelope<BRAPIObj> theHeldE =
        Manager().LoadObject(BRObjectType(TestParent::OBJECT_NAME), theParentE->GetID(), false, true);
    ASSERT_FALSE(theHeldE.IsNull());
    EXPECT_EQ(GetObjectByID("TestParent", theParentE->GetID(), Session()).GetPtr(), theHeldE.GetPtr());
    // The registered name is matched without regard to case.
    EXPECT_EQ(GetObjectByID("TESTPARENT", theParentE->GetID(), Session()).GetPtr(), theHeldE.GetPtr());
    // Three ways to miss, namely an ID without a row, the invalid ID and a type name that is not
    // registered. Each gives a null envelope, so a caller has to test for it before using the
    // object.
    EXPECT_TRUE(GetObjectByID("TestParent", SQLNullableLong(987654), Session()).IsNull());
    EXPECT_TRUE(GetObjectByID("TestParent", SQLNullableLong(INV_ID), Session()).IsNull());
    EXPECT_TRUE(GetObjectByID("NoSuchType", theParentE->GetID(), Session()).IsNull());
    theScope.Rollback();
}

TEST_F(ObjectMgrTest, AChangeCommittedByAnotherSessionAfterTheLoadIsRefusedAtThePost)
{
    MCEnvelope<TestParent> theParentE = NewParent("RACE");
    ASSERT_TRUE(theParentE->Post(0));
    const std::string theId = std::to_string(theParentE->GetID().Value());
    // The client commits this behind the session's back, while theParentE still holds the record
    // of its own post. The modification date moves by a whole day, so it differs from the earlier
    // one even if both changes fall within the same second.
    Rows("UPDATE T_TESTPARENT SET DESCRIPTION = 'theirs', MODIFICATIONDATE = " + DaysLater("MODIFICATIONDATE", 1)
         + " WHERE PARENTID = " + theId);
    std::strcpy(theParentE->Record().Description, "mine");
    EXPECT_FALSE(theParentE->Post(0));
    EXPECT_NE(ErrorText(*theParentE.GetPtr()).find(Message(BRBaseObj::MSG_ROW_CHANGED)), std::string::npos)
        << ErrorText(*theParentE.GetPtr());
    // The refused post must leave the other session's text in place: "theirs" stays and "mine" is
    // not written.
    EXPECT_EQ(Rows("SELECT DESCRIPTION FROM T_TESTPARENT WHERE PARENTID = " + theId), "theirs\n");
}

// Another session holds the row (PostgreSQL: a row lock; SQLite: the write
// lock of the database) until the post gives up.
class RowHolder {
public:
    // The uncommitted update is what takes the lock, so the constructor must not commit. The value
    // 77 has no meaning of its own, as the destructor's roll-back takes it away again.
    RowHolder(const TestDatabase& prmDatabase, const std::string& prmId)
        : itsConnectionP(prmDatabase.Connect(false))
    {
        SQLUpdateStatement theUpdate(itsConnectionP.get());
        theUpdate.AddTable("T_TESTPARENT");
        theUpdate.SetInt("PRIORITY", 77);
        SQLAppendText(theUpdate.GetWhereText(), "PARENTID = ");
        SQLAppendText(theUpdate.GetWhereText(), prmId.c_str());
        theUpdate.Execute();
    }
    // Ends the lock and undoes the update, so the row is unchanged once the holder goes out of
    // scope.
    ~RowHolder() { itsConnectionP->Rollback(); }

private:
    std::unique_ptr<DatabaseConnection> itsConnectionP;
};

TEST_F(ObjectMgrTest, ALockTimeOutGivesTheLockMessageNeverRowChanged)
{
    MCEnvelope<TestParent> theParentE = NewParent("LOCKED");
    ASSERT_TRUE(theParentE->Post(0));
    const std::string theId = std::to_string(theParentE->GetID().Value());
    std::strcpy(theParentE->Record().Description, "blocked");
    {
        // The holder lives only in this block. The post has to fail while it exists, and the lock
        // is gone before the checks that follow.
        RowHolder theHolder(Database(), theId);
        EXPECT_FALSE(theParentE->Post(0));
    }
    EXPECT_NE(ErrorText(*theParentE.GetPtr()).find(Message(BRBaseObj::MSG_ROW_LOCKED)), std::string::npos)
        << ErrorText(*theParentE.GetPtr());
    // A time-out on the lock says nothing about the row's content, so the message about a changed
    // row must not appear, not even next to the right one.
    EXPECT_EQ(ErrorText(*theParentE.GetPtr()).find(Message(BRBaseObj::MSG_ROW_CHANGED)), std::string::npos);
    EXPECT_STREQ(theParentE->Record().Description, "") << "the record as it was before the post";
}

TEST_F(ObjectMgrTest, ALockHeldWhileTheEngineWorksNamesTheEngine)
{
    MCEnvelope<TestParent> theParentE = NewParent("ENGINE");
    ASSERT_TRUE(theParentE->Post(0));
    // The same lock as in the test before, but now M_LOCK has a row for a working engine. The
    // message must then carry the engine's name from that row. The fixture's TearDown removes it.
    Rows("INSERT INTO M_LOCK (LOCKID, ENGINE, TABLENAME) VALUES (1, 'SCH_SERVER', 'ALL')");
    std::strcpy(theParentE->Record().Description, "blocked");
    {
        RowHolder theHolder(Database(), std::to_string(theParentE->GetID().Value()));
        EXPECT_FALSE(theParentE->Post(0));
    }
    std::string theExpected = MessageLib::GetDefault()->FormatMessage(BRBaseObj::MSG_ENGINE_LOCK, "SCH_SERVER").CStr();
    // The error object shows its text without the final period, which FormatMessage still
    // delivers. The fixture's Message does the same for texts without arguments.
    theExpected.pop_back();
    EXPECT_NE(ErrorText(*theParentE.GetPtr()).find(theExpected), std::string::npos) << ErrorText(*theParentE.GetPtr());
}

TEST_F(ObjectMgrTest, ARowRefusedAtTheSaveRollsEverythingBackInTheDatabaseAndInMemory)
{
    MCEnvelope<TestParent> theExistingE = NewParent("KEEP");
    ASSERT_TRUE(theExistingE->Post(0));
    MCEnvelope<TestParent> theNewE = NewParent("NEWONE");
    // Has the same code as the stored object, so the unique key refuses its row, though not before
    // the commit, since the posts themselves write nothing.
    MCEnvelope<TestParent> theDuplicateE = NewParent("KEEP");
    DBTransaction theScope(Session());
    std::strcpy(theExistingE->Record().Description, "changed in the scope");
    theExistingE->InternalPost(false, 0);
    theNewE->InternalPost(false, 0);
    theDuplicateE->InternalPost(false, 0);
    // Set only in the catch block, so a commit that throws nothing at all fails the test as well.
    bool theRefused = false;
    try {
        theScope.Commit();
    } catch (const SQLException& prmError) {
        theRefused = prmError.IsUniqueViolation();
        // The failed commit leaves the roll-back to its caller. This call is what restores the
        // records and empties the cache, as checked below.
        theScope.Rollback();
    }
    EXPECT_TRUE(theRefused);
    // One row with the code KEEP and nothing after the separator: the changed description is gone,
    // and NEWONE is missing too, although its own row broke no rule.
    EXPECT_EQ(Rows("SELECT CODE, DESCRIPTION FROM T_TESTPARENT ORDER BY CODE"), "KEEP|\n");
    EXPECT_STREQ(theExistingE->Record().Description, "") << "the record as it was before the scope";
    const BRObjectType theType(TestParent::OBJECT_NAME);
    std::vector<BRObjectType> theTypes;
    EXPECT_EQ(Manager().GetObjectTypes(theTypes), 0) << "the outermost roll-back empties the cache";
}

TEST_F(ObjectMgrTest, APostRefusedByAUniqueKeyReturnsFalseWithTheMappedMessage)
{
    MCEnvelope<TestParent> theFirstE = NewParent("TWICE");
    ASSERT_TRUE(theFirstE->Post(0));
    MCEnvelope<TestParent> theSecondE = NewParent("TWICE");
    // Without a scope around it the post does its own commit, so the violation arises inside Post.
    // It comes back as false with a message, whereas Commit in the test before lets the
    // SQLException out.
    EXPECT_FALSE(theSecondE->Post(0));
    EXPECT_NE(ErrorText(*theSecondE.GetPtr()).find(Message(BRBaseObj::MSG_DUPLICATE_KEY)), std::string::npos)
        << ErrorText(*theSecondE.GetPtr());
    EXPECT_FALSE(theSecondE->ExistsInDB());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM T_TESTPARENT"), "1\n");
}

TEST_F(ObjectMgrTest, OnlyTheOutermostCommitWritesAndANestedRollBackRestoresWhatItRecorded)
{
    MCEnvelope<TestParent> theExistingE = NewParent("NEST");
    ASSERT_TRUE(theExistingE->Post(0));
    DBTransaction theOuter(Session());
    theOuter.MarkAsClientTransaction();
    MCEnvelope<TestParent> theKeptE = NewParent("KEPT");
    ASSERT_TRUE(theKeptE->Post(0));
    {
        DBTransaction theInner(Session());
        EXPECT_TRUE(theInner.IsNested());
        std::strcpy(theExistingE->Record().Description, "inner");
        // Records the change in the inner scope only. The object was stored before the outer one
        // began, so the roll-back has an earlier record to return to.
        theExistingE->InternalPost(false, 0);
        MCEnvelope<TestParent> theDroppedE = NewParent("DROPPED");
        theDroppedE->InternalPost(true, 0);
        theInner.Rollback();
        EXPECT_STREQ(theExistingE->Record().Description, "");
        // The dropped object still knows its ID, but the manager must no longer hold an object
        // under it; otherwise the outer commit could write it.
        EXPECT_TRUE(Manager().FindObject(BRObjectType(TestParent::OBJECT_NAME), theDroppedE->GetID().Value()).IsNull());
    }
    {
        DBTransaction theInner(Session());
        MCEnvelope<TestParent> theLateE = NewParent("LATE");
        theLateE->InternalPost(true, 0);
        EXPECT_TRUE(theInner.Commit());
        // The one row is NEST, posted before the outer scope. KEPT and LATE are still waiting for
        // the outermost commit.
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM T_TESTPARENT"), "1\n") << "a nested commit writes nothing";
    }
    ASSERT_TRUE(theOuter.Commit());
    // Sorted by code: KEPT from the outer scope, LATE from the committed inner one, and NEST from
    // before. DROPPED went with its roll-back.
    EXPECT_EQ(Rows("SELECT CODE FROM T_TESTPARENT ORDER BY CODE"), "KEPT\nLATE\nNEST\n");
}

TEST_F(ObjectMgrTest, TheIDsOfOneReservedBlockComeWithoutGaps)
{
    DBTransaction theScope(Session());
    std::vector<std::int32_t> theIds;
    for (const char* theCode : {"B1", "B2", "B3", "B4", "B5"}) {
        MCEnvelope<TestParent> theParentE = NewParent(theCode);
        ASSERT_TRUE(theParentE->Post(0));
        theIds.push_back(theParentE->GetID().Value());
    }
    // Five posts in one session draw on the same block, so the n-th ID is the first plus n. With a
    // first ID of 1 they are 1 to 5.
    for (std::size_t theIndex = 1; theIndex < theIds.size(); ++theIndex)
        EXPECT_EQ(theIds[theIndex], theIds[0] + static_cast<std::int32_t>(theIndex));
    ASSERT_TRUE(theScope.Commit());
    // CURVAL is the first ID not yet reserved, and a block has 50. If the first ID is 1, the block
    // is 1 to 50 and CURVAL is 51, however few of them are used.
    EXPECT_EQ(Rows("SELECT CURVAL FROM M_SEQUENCE WHERE TABLENAME = 'T_TESTPARENT'"),
              std::to_string(theIds[0] + 50) + "\n");
}

// A refused post rolls the session back; on SQLite, where the IDs are reserved
// inside that transaction, the reservation goes with it.
TEST_F(ObjectMgrTest, ARollBackNeverLetsAnIDBeHandedOutTwice)
{
    MCEnvelope<TestParent> theFirstE = NewParent("FIRST");
    MCEnvelope<TestParent> theRefusedE = NewParent("REFUSED");
    MCEnvelope<TestParent> theThirdE = NewParent("THIRD");
    {
        DBTransaction theScope(Session());
        theScope.MarkAsClientTransaction();
        ASSERT_TRUE(theFirstE->Post(0));
        // The rate is what the post refuses; with 1.0 the same object passes further down.
        theRefusedE->Record().Rate = 2e10;
        EXPECT_FALSE(theRefusedE->Post(0));
        // The post after the refusal is the critical one. If the reservation was rolled back and
        // the manager kept handing out from its old block, or started the sequence again, this ID
        // could collide with that of FIRST.
        ASSERT_TRUE(theThirdE->Post(0)) << ErrorText(*theThirdE.GetPtr());
        EXPECT_NE(theFirstE->GetID(), theThirdE->GetID());
        ASSERT_TRUE(theScope.Commit());
    }
    // FIRST and THIRD survive the refusal between them, so a refused post does not spoil the scope
    // for the others.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM T_TESTPARENT"), "2\n");
    theRefusedE->Record().Rate = 1.0;
    ASSERT_TRUE(theRefusedE->Post(0)) << ErrorText(*theRefusedE.GetPtr());
    // Three distinct IDs for three posted objects, so the second attempt of the refused one did
    // not take an ID already in use.
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT PARENTID) FROM T_TESTPARENT"), "3\n");
    const std::string theMaxId = Rows("SELECT MAX(PARENTID) FROM T_TESTPARENT");
    const std::string theCurVal = Rows("SELECT CURVAL FROM M_SEQUENCE WHERE TABLENAME = 'T_TESTPARENT'");
    // The next reservation starts at CURVAL, which therefore has to lie above every stored ID. The
    // client's output ends with a newline, at which stoi stops.
    EXPECT_GT(std::stoi(theCurVal), std::stoi(theMaxId));
}

TEST_F(ObjectMgrTest, TheObjectLogWritesTheRowsThatItsConfigurationAsksForAndNoOthers)
{
    // SetUp has removed the rows of the test tables, so this call creates them anew with action 0,
    // which logs nothing. T_TESTLINK gets none, as its type is not a business type.
    BRBaseObj::UpdateLogTableCFG(Session());
    EXPECT_EQ(Rows("SELECT TABLENAME, TABLEACTION FROM M_LOGTABLECFG WHERE TABLENAME LIKE 'T_TEST%' ORDER BY 1"),
              "T_TESTCHILD|0\nT_TESTGRANDCHILD|0\nT_TESTPARENT|0\n");
    // Action 2 asks for updates but not for inserts, and only for the parent table. The first post
    // below must therefore leave no log row, and the second one must.
    Rows("UPDATE M_LOGTABLECFG SET TABLEACTION = 2 WHERE TABLENAME = 'T_TESTPARENT'");
    BRClientContext::Set(BRClientContext::IMPORT_TOOL);
    MCEnvelope<TestParent> theParentE = NewParent("LOGGED");
    ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_OBJECTSLOG"), "0\n") << "inserts are not asked for";
    std::strcpy(theParentE->Record().Description, "again");
    ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
    MCEnvelope<TestChild> theChildE = NewObject<TestChild>(Session());
    theChildE->Record().ParentID = theParentE->GetID();
    std::strcpy(theChildE->Record().Code, "CHILD");
    ASSERT_TRUE(theChildE->Post(0));
    // Exactly one row from three posts: the parent's update, with its code as the object's info.
    // The child's insert is absent because its table still has action 0.
    EXPECT_EQ(Rows("SELECT TABLENAME, OBJECTID, OBJECTINFO, STATUS, TABLEACTION FROM M_OBJECTSLOG"),
              "T_TESTPARENT|" + std::to_string(theParentE->GetID().Value()) + "|LOGGED|2|2\n");
}

TEST_F(ObjectMgrTest, AnIDFoundByCodeComesFromTheCacheFirstAndNeverFromADeletedObject)
{
    MCEnvelope<TestParent> theStoredE = NewParent("ABC");
    ASSERT_TRUE(theStoredE->Post(0));
    MCEnvelope<TestParent> theWorkE = NewParent("");
    // The code is found without regard to case. theWorkE only asks the question and is never
    // posted itself.
    EXPECT_EQ(theWorkE->GetIDWithCode("T_TESTPARENT.CODE", "abc"), theStoredE->GetID());
    EXPECT_TRUE(theWorkE->GetIDWithCode("T_TESTPARENT.CODE", "nothing").IsNull());

    DBTransaction theScope(Session());
    theScope.MarkAsClientTransaction();
    MCEnvelope<TestParent> theUnwrittenE = NewParent("FRESH");
    ASSERT_TRUE(theUnwrittenE->Post(0));
    // FRESH has no row yet, so its ID can only come from the object held in the cache.
    EXPECT_EQ(theWorkE->GetIDWithCode("T_TESTPARENT.CODE", "fresh"), theUnwrittenE->GetID());
    const MCEnvelope<BRAPIObj> theCachedE =
        Manager().LoadObject(BRObjectType(TestParent::OBJECT_NAME), theStoredE->GetID(), true, true);
    // Marked as deleted in memory only; the row of ABC is still in the table. The lookup must stop
    // at the deleted object and not fall back on that row.
    static_cast<BRDBBaseObj*>(theCachedE.GetPtr())->SetObjectModificationState(BRDBBaseObj::DELETED, false);
    EXPECT_TRUE(theWorkE->GetIDWithCode("T_TESTPARENT.CODE", "abc").IsNull());
    theScope.Rollback();
}

// A held object is found by the code it holds now: after a store to its code
// field and after its record is restored, never by a code it no longer holds.
TEST_F(ObjectMgrTest, AHeldObjectIsFoundByTheCodeItHoldsNow)
{
    // Searches by a condition on the code, as a caller without the ID would. The bare pointer
    // serves for comparison only, since the envelope it comes from ends with the return.
    const auto theFoundBy = [this](const char* prmCodeP) {
        DBCondition theCondition{MCString("T_TESTPARENT.CODE")};
        theCondition.EqualString(prmCodeP);
        return Manager().FindObject(BRObjectType(TestParent::OBJECT_NAME), theCondition).GetPtr();
    };
    DBTransaction theScope(Session());
    theScope.MarkAsClientTransaction();
    MCEnvelope<TestParent> theParentE = NewParent("KEPT");
    ASSERT_TRUE(theParentE->Post(0));
    EXPECT_EQ(theFoundBy("KEPT"), theParentE.GetPtr());

    // The store goes through the field's name and is not followed by a post, so the manager has to
    // learn of the new code from the store itself.
    ASSERT_TRUE(theParentE->SetBRFieldValue("Code", "MOVED"));
    EXPECT_EQ(theFoundBy("MOVED"), theParentE.GetPtr());
    EXPECT_EQ(theFoundBy("KEPT"), nullptr);

    // Takes the record back to its state at the post, with the code KEPT. The lookup must follow
    // here as well, or MOVED would still lead to this object.
    theParentE->RestoreStruct(nullptr);
    EXPECT_EQ(theFoundBy("KEPT"), theParentE.GetPtr());
    EXPECT_EQ(theFoundBy("MOVED"), nullptr);
    theScope.Rollback();
    // The roll-back empties the cache and the row was never written, so even the code that the
    // object holds now leads nowhere.
    EXPECT_EQ(theFoundBy("KEPT"), nullptr);
}

// What the session's release gives back: the IDs of its blocks it never
// handed out, unless someone reserved behind them.
TEST_F(ObjectMgrTest, ReleasingTheReservedIDsGivesBackTheUnusedRestOfABlock)
{
    std::vector<std::int32_t> theIds;
    {
        DBTransaction theScope(Session());
        for (const char* theCode : {"R1", "R2", "R3"}) {
            MCEnvelope<TestParent> theParentE = NewParent(theCode);
            ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
            theIds.push_back(theParentE->GetID().Value());
        }
        ASSERT_TRUE(theScope.Commit());
    }
    Manager().ReleaseReservedIDs();
    // Three IDs of the block are used. With a first ID of 1, CURVAL falls from 51 to 4, the first
    // one never handed out.
    EXPECT_EQ(Rows("SELECT CURVAL FROM M_SEQUENCE WHERE TABLENAME = 'T_TESTPARENT'"), std::to_string(theIds[0] + 3) + "\n");
    MCEnvelope<TestParent> theNextE = NewParent("R4");
    ASSERT_TRUE(theNextE->Post(0)) << ErrorText(*theNextE.GetPtr());
    EXPECT_EQ(theNextE->GetID().Value(), theIds[0] + 3) << "the given-back IDs are handed out again";
}

TEST_F(ObjectMgrTest, ReleasingLeavesTheSequenceAloneWhenAnotherSessionReservedBehind)
{
    MCEnvelope<TestParent> theParentE = NewParent("MINE");
    ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
    std::unique_ptr<DatabaseConnection> theOtherP = Database().Connect(false);
    // Reserves the block behind that of the first session, and the commit below makes the
    // reservation final.
    BRBaseObj::GetCacheMgr(theOtherP.get())->GetNextID("T_TESTPARENT");
    theOtherP->Commit();
    const std::string theBefore = Rows("SELECT CURVAL FROM M_SEQUENCE WHERE TABLENAME = 'T_TESTPARENT'");
    Manager().ReleaseReservedIDs();
    EXPECT_EQ(Rows("SELECT CURVAL FROM M_SEQUENCE WHERE TABLENAME = 'T_TESTPARENT'"), theBefore);
    // Suppose MINE has ID 1: its block is 1 to 50, the other session's is 51 to 100, and CURVAL is
    // 101. Setting it back to 2 would sooner or later hand out the other session's IDs a second
    // time.
    EXPECT_EQ(theBefore, std::to_string(theParentE->GetID().Value() + 100) + "\n");
}

// The reconciliation every connect runs: stale rows out, every business
// table in with what it logged before, nothing for other types.
TEST_F(ObjectMgrTest, TheLogConfigurationIsBroughtInLineWithTheBusinessTypes)
{
    // One row for each way to go: a table that does not exist and the table of a generic type must
    // vanish, while the child's setting of 6 must survive.
    Rows("INSERT INTO M_LOGTABLECFG (TABLENAME, TABLEACTION) VALUES ('T_NOSUCHTABLE', 7), ('T_TESTLINK', 1), "
         "('T_TESTCHILD', 6)");
    BRBaseObj::UpdateLogTableCFG(Session());
    // The underscore in a LIKE pattern matches any single character, so this takes in every table
    // name of two or more characters that starts with T.
    EXPECT_EQ(Rows("SELECT TABLENAME, TABLEACTION FROM M_LOGTABLECFG WHERE TABLENAME LIKE 'T_%' ORDER BY 1"),
              "T_TESTCHILD|6\nT_TESTGRANDCHILD|0\nT_TESTPARENT|0\n");
    BRBaseObj::UpdateLogTableCFG(Session());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_LOGTABLECFG WHERE TABLENAME LIKE 'T_%'"), "3\n") << "run twice, no doubles";
}

} // namespace
