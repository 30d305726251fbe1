/*
 * Compares the two ways of walking objects by a condition. BRIterator merges the table with the
 * session: rows come first, judged as their objects stand in memory, then the objects that match
 * only in memory, and Max and MaxDate merge in the same way. BRDBIterator hands out rows only, and
 * its fetch mode decides whether the session's object cache is used and filled. Most tests
 * therefore insert rows first, then change, delete or post objects in an open scope, and roll it
 * back at the end.
 */
#include "BRDBIterator.h"
#include "BRIterator.h"
#include "DBTransaction.h"
#include "IteratorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

DBCondition PriorityIs(int prmPriority)
{
    DBCondition theCondition("T_TESTPARENT.PRIORITY");
    theCondition.EqualLong(prmPriority);
    return theCondition;
}

// Takes prmCount codes from position prmFirst: 2 and 2 give the third and fourth code. The end is
// cut off at the size of the list, but prmFirst itself must not lie beyond it.
std::set<std::string> AsSet(const std::vector<std::string>& prmCodes, std::size_t prmFirst, std::size_t prmCount)
{
    return {prmCodes.begin() + static_cast<std::ptrdiff_t>(prmFirst),
            prmCodes.begin() + static_cast<std::ptrdiff_t>(std::min(prmFirst + prmCount, prmCodes.size()))};
}

// Six rows and two new objects, with priority 1 wanted. ROW and CACHED match as rows; CHANGEDAWAY
// and DELETED have matching rows but are ruled out by their objects. CHANGEDIN and NEW match in
// memory only, and OTHER and NEWOTHER match nowhere, which leaves four.
TEST_F(IteratorTest, RowsAsTheyAreInMemoryComeFirstThenTheObjectsThatMatchOnlyInMemory)
{
    InsertParent(FIRST_ROW_ID + 1, "ROW", 1);
    InsertParent(FIRST_ROW_ID + 2, "CACHED", 1);
    InsertParent(FIRST_ROW_ID + 3, "CHANGEDAWAY", 1);
    InsertParent(FIRST_ROW_ID + 4, "DELETED", 1);
    InsertParent(FIRST_ROW_ID + 5, "CHANGEDIN", 2);
    InsertParent(FIRST_ROW_ID + 6, "OTHER", 2);
    DBTransaction theScope(Session());
    const MCEnvelope<TestParent> theCachedE = Load<TestParent>(FIRST_ROW_ID + 2);
    // The record is changed without a post, and the walk must still go by the new value.
    Load<TestParent>(FIRST_ROW_ID + 3)->Record().Priority = 7;
    const MCEnvelope<TestParent> theDeletedE = Load<TestParent>(FIRST_ROW_ID + 4);
    ASSERT_TRUE(theDeletedE->Delete()) << ErrorText(*theDeletedE.GetPtr());
    Load<TestParent>(FIRST_ROW_ID + 5)->Record().Priority = 1;
    PostNewParent("NEW", 1);
    PostNewParent("NEWOTHER", 3);

    BRIterator<TestParent> theIterator(Session());
    theIterator.itsCondition = PriorityIs(1);
    std::vector<std::string> theCodes;
    bool theCachedHandedOutLive = false;
    while (theIterator.Next()) {
        const MCEnvelope<TestParent> theParentE = *theIterator;
        theCodes.emplace_back(theParentE->Record().Code);
        if (theParentE.GetPtr() == theCachedE.GetPtr())
            theCachedHandedOutLive = true;
    }
    // Has to stop the test on a wrong count, because the slices below start at position 2 and need
    // that many codes.
    ASSERT_EQ(theCodes.size(), 4u) << ::testing::PrintToString(theCodes);
    // The database has no order of its own: each pass is compared as a set.
    EXPECT_EQ(AsSet(theCodes, 0, 2), (std::set<std::string>{"ROW", "CACHED"}));
    EXPECT_EQ(AsSet(theCodes, 2, 2), (std::set<std::string>{"CHANGEDIN", "NEW"}));
    EXPECT_TRUE(theCachedHandedOutLive) << "a cached row comes as the live object";
    theScope.Rollback();
}

TEST_F(IteratorTest, NothingToWalkEndsAtTheFirstNext)
{
    InsertParent(FIRST_ROW_ID + 1, "ROW", 1);
    BRIterator<TestParent> theIterator(Session());
    theIterator.itsCondition = PriorityIs(4);
    EXPECT_FALSE(theIterator.Next());
    EXPECT_FALSE(theIterator.Next()) << "an exhausted iterator stays exhausted";
}

// Once the walk has cached the row's object, that object matches in memory as well. The second
// pass must leave it out, or the one row would come twice.
TEST_F(IteratorTest, ARowBroughtIntoMemoryByTheWalkIsHandedOutOnceAndCached)
{
    InsertParent(FIRST_ROW_ID + 1, "ROW", 1);
    DBTransaction theScope(Session());
    BRIterator<TestParent> theIterator(Session());
    theIterator.itsCondition = PriorityIs(1);
    ASSERT_TRUE(theIterator.Next());
    const MCEnvelope<TestParent> theFirstE = *theIterator;
    EXPECT_EQ((*theIterator).GetPtr(), theFirstE.GetPtr()) << "one row, one object";
    EXPECT_FALSE(theIterator.Next()) << "the object the walk cached is not handed out again from memory";
    // Both sides are compared as BRAPIObj pointers, the type in which the manager hands out its
    // objects.
    EXPECT_EQ(Manager().FindObject(BRObjectType(TestParent::OBJECT_NAME), FIRST_ROW_ID + 1).GetPtr(),
              static_cast<BRAPIObj*>(theFirstE.GetPtr()));
    theScope.Rollback();
}

// A client's text is a value, never SQL: a quote in it cannot widen the selection.
TEST_F(IteratorTest, AValueFromOutsideSelectsByItsTextOnly)
{
    InsertParent(FIRST_ROW_ID + 1, "O'BRIEN", 1);
    InsertParent(FIRST_ROW_ID + 2, "SMITH", 1);
    struct Case {
        const char* itsText;
        std::vector<std::string> itsCodes;
    };
    // The doubled quotes of the second case belong to the value, which reads X' OR 'A'='A and
    // equals no code. If they ended the literal, the OR would be true for each row and both codes
    // would come back.
    const Case theCases[] = {
        {"CODE = 'SMITH'", {"SMITH"}},
        {"CODE = 'X'' OR ''A''=''A'", {}},
    };
    for (const Case& theCase : theCases) {
        BRIterator<TestParent> theIterator(Session());
        bool theOk = false;
        theIterator.itsCondition.ParseCondition(TestParent::Create(Session()), theCase.itsText, theOk);
        ASSERT_TRUE(theOk) << theCase.itsText;
        EXPECT_EQ(Codes(theIterator), theCase.itsCodes) << theCase.itsText;
    }
    BRIterator<TestParent> theIterator(Session());
    theIterator.itsCondition = DBCondition("T_TESTPARENT.CODE");
    // EqualString takes the plain text with its single quote; the caller doubles nothing.
    theIterator.itsCondition.EqualString("O'BRIEN");
    EXPECT_EQ(Codes(theIterator), std::vector<std::string>{"O'BRIEN"});
}

TEST_F(IteratorTest, MaxTakesTheGreaterOfTheRowsAndTheObjectsInMemory)
{
    // Runs before anything is inserted, and shows that a maximum over nothing is 0 and not an
    // error.
    BRIterator<TestParent> theEmpty(Session());
    theEmpty.itsCondition = PriorityIs(1);
    EXPECT_EQ(theEmpty.Max("T_TESTPARENT.CAPACITY"), 0) << "no row and no object";

    InsertParent(FIRST_ROW_ID + 1, "ROW", 1);
    // Needs no WHERE, as ROW is the only parent in the table at this point.
    Database().RunClient("UPDATE T_TESTPARENT SET CAPACITY = 40;");
    DBTransaction theScope(Session());
    BRIterator<TestParent> theRowsOnly(Session());
    theRowsOnly.itsCondition = PriorityIs(1);
    EXPECT_EQ(theRowsOnly.Max("T_TESTPARENT.CAPACITY"), 40);

    // The capacity is set after the post, on the live object. For priority 1 the row offers 40 and
    // BIG offers 90, so 90 wins; BIGGER has 500 but priority 2 and must not count.
    PostNewParent("BIG", 1)->Record().Capacity = 90;
    PostNewParent("BIGGER", 2)->Record().Capacity = 500;
    BRIterator<TestParent> theMerged(Session());
    theMerged.itsCondition = PriorityIs(1);
    EXPECT_EQ(theMerged.Max("T_TESTPARENT.CAPACITY"), 90) << "an object in memory that does not match is left out";
    // ROW and BIG: taking the maximum first neither uses up the walk nor changes its condition.
    EXPECT_EQ(Codes(theMerged).size(), 2u) << "the walk after Max sees the same selection";
    theScope.Rollback();
}

TEST_F(IteratorTest, MaxDateTakesTheLaterOfTheRowsAndTheObjectsInMemory)
{
    InsertParent(FIRST_ROW_ID + 1, "ROW", 1);
    Database().RunClient("UPDATE T_TESTPARENT SET STARTDATE = '2020-03-01 10:00:00';");
    DBTransaction theScope(Session());
    BRIterator<TestParent> theRowsOnly(Session());
    theRowsOnly.itsCondition = PriorityIs(1);
    const std::time_t theRowDate = theRowsOnly.MaxDate("T_TESTPARENT.STARTDATE");
    // The date read from the row must give the same time value as the same text parsed by
    // MCDateTime, so both sides have to agree on the time zone.
    EXPECT_EQ(theRowDate, MCDateTime("2020/03/01 10:00:00", "%Y/%m/%d %H:%M:%S", true).Value());

    // One hour after the row's date, and present in memory only, so the merged maximum must come
    // from the object.
    PostNewParent("LATER", 1)->Record().StartDate = theRowDate + 3600;
    BRIterator<TestParent> theMerged(Session());
    theMerged.itsCondition = PriorityIs(1);
    EXPECT_EQ(theMerged.MaxDate("T_TESTPARENT.STARTDATE"), theRowDate + 3600);
    theScope.Rollback();
}

// TWO is a row whose object is deleted in the session, NEW an object without a row. A walk that
// respects the session yields ONE alone; the iterators below differ only in their fetch mode or in
// ignoring memory.
TEST_F(IteratorTest, TheDatabaseIteratorHandsOutRowsOnlyAsTheFetchModeSays)
{
    InsertParent(FIRST_ROW_ID + 1, "ONE", 1);
    InsertParent(FIRST_ROW_ID + 2, "TWO", 1);
    DBTransaction theScope(Session());
    const MCEnvelope<TestParent> theDeletedE = Load<TestParent>(FIRST_ROW_ID + 2);
    ASSERT_TRUE(theDeletedE->Delete()) << ErrorText(*theDeletedE.GetPtr());
    PostNewParent("NEW", 1);
    const BRObjectType theType(TestParent::OBJECT_NAME);

    BRDBIterator<TestParent> theNewObjects(Session());
    EXPECT_EQ(Codes(theNewObjects), std::vector<std::string>{"ONE"})
        << "rows only, and none of an object deleted in the session";
    EXPECT_FALSE(Manager().FindObject(theType, FIRST_ROW_ID + 1).IsNull()) << "fetch mode 1 caches what it makes";
    // The first walk has cached ONE. It is removed here, or the check after the next walk would
    // find that old object and could not tell whether fetch mode 0 had made one.
    Manager().RemoveObject(theType, FIRST_ROW_ID + 1);

    BRDBIterator<TestParent> theWorking(Session());
    theWorking.SetFetchMode(BRIteratorAccess::FETCH_WORKING_OBJECT);
    ASSERT_TRUE(theWorking.Next());
    EXPECT_STREQ((*theWorking)->Record().Code, "ONE");
    EXPECT_TRUE(Manager().FindObject(theType, FIRST_ROW_ID + 1).IsNull()) << "fetch mode 0 makes no object";

    BRDBIterator<TestParent> theLoaded(Session());
    theLoaded.SetFetchMode(BRIteratorAccess::FETCH_LOADED_OBJECT);
    ASSERT_TRUE(theLoaded.Next());
    const MCEnvelope<TestParent> theLoadedE = *theLoaded;
    EXPECT_EQ(static_cast<BRAPIObj*>(theLoadedE.GetPtr()), Manager().FindObject(theType, FIRST_ROW_ID + 1).GetPtr())
        << "fetch mode 2 hands out the object the manager loaded";

    // Reads the table as it stands: TWO is still there because its delete is not committed, and
    // NEW is missing because it was never written. That makes two rows, though not the two the
    // session would show.
    BRDBIterator<TestParent> theIgnoring(Session());
    theIgnoring.SetIgnoreRAM(true);
    EXPECT_EQ(Codes(theIgnoring).size(), 2u) << "without the object manager the deleted row comes too";
    EXPECT_EQ(static_cast<BRAPIObj*>(theLoadedE.GetPtr()), Manager().FindObject(theType, FIRST_ROW_ID + 1).GetPtr())
        << "rows read past the object manager leave its objects in place";
    theScope.Rollback();
}

// Here the selection is text written straight into the query, without a DBCondition. The column
// goes in as plain SQL, while the value goes through SQLAppendQuotedString, which makes it a
// quoted literal.
TEST_F(IteratorTest, ACallerWrittenWhereTextSelectsTheDatabaseRows)
{
    InsertParent(FIRST_ROW_ID + 1, "ONE", 1);
    InsertParent(FIRST_ROW_ID + 2, "TWO", 2);
    BRDBIterator<TestParent> theIterator(Session());
    SQLAppendText(theIterator.GetQuery().GetWhereText(), "T_TESTPARENT.CODE = ");
    SQLAppendQuotedString(theIterator.GetQuery().GetWhereText(), "TWO");
    EXPECT_EQ(Codes(theIterator), std::vector<std::string>{"TWO"});
}

} // namespace
