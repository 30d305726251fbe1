/*
 * Checks which notifications posts and deletes leave for clients, in which order and from what
 * moment. The fixture switches on the queue that BRBaseObj shares among all objects; a test then
 * works on parents, empties the queue with Drain and compares the texts with those Entry builds.
 * Inside the client's transaction entries stay out of the queue until the commit, and a roll-back
 * discards them. The last test drives a list of its own.
 */
#include "BRClientNotificationList.h"
#include "DBTransaction.h"
#include "ObjectMgrFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives ID, table name and action number separated by blanks, for example "2 M_ITEM 2", so a
// failed comparison prints readable text.
std::string Describe(const BRClientNotificationEntry& prmEntry)
{
    return std::to_string(prmEntry.GetObjectId().Value()) + " " + prmEntry.GetTableName().CStr() + " "
           + std::to_string(prmEntry.GetAction());
}

class NotificationTest : public ObjectMgrFixture {
protected:
    void SetUp() override
    {
        ObjectMgrFixture::SetUp();
        // The queue outlives the single test, and one test here switches it off, so each test
        // switches it on for itself.
        BRBaseObj::GetNotificationList().SetActive(true);
    }

    // Everything queued, in order.
    static std::vector<std::string> Drain()
    {
        // Takes entries out until the invalid one appears, so a second call finds nothing. An
        // inactive queue answers the invalid entry at once and would look empty, whatever it
        // holds.
        std::vector<std::string> theEntries;
        for (BRClientNotificationEntry theEntry = BRBaseObj::GetNextNotification();
             !(theEntry == INVALIDNOTIFICATIONENTRY); theEntry = BRBaseObj::GetNextNotification())
            theEntries.push_back(Describe(theEntry));
        return theEntries;
    }

    // Must keep the same format as Describe, since the tests compare the two texts directly.
    static std::string Entry(const MCEnvelope<TestParent>& prmParentE, int prmAction)
    {
        return std::to_string(prmParentE->GetID().Value()) + " T_TESTPARENT " + std::to_string(prmAction);
    }
};

TEST_F(NotificationTest, InsertUpdateAndDeleteAreQueuedInTheirOrder)
{
    MCEnvelope<TestParent> theParentE = NewParent("N1");
    // No scope is open, so each of the three calls is a transaction of its own and queues its
    // entry when it is done.
    ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
    std::strcpy(theParentE->Record().Description, "again");
    ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
    ASSERT_TRUE(theParentE->Delete()) << ErrorText(*theParentE.GetPtr());
    // The expected texts are built after the delete, which works because the object keeps its ID.
    EXPECT_EQ(Drain(), (std::vector<std::string>{Entry(theParentE, INSERTNOTIFICATION),
                                                  Entry(theParentE, UPDATENOTIFICATION),
                                                  Entry(theParentE, DELETENOTIFICATION)}));
}

TEST_F(NotificationTest, TheClientsTransactionPublishesAtItsCommit)
{
    MCEnvelope<TestParent> theFirstE = NewParent("N1");
    MCEnvelope<TestParent> theSecondE = NewParent("N2");
    DBTransaction theScope(Session());
    theScope.MarkAsClientTransaction();
    ASSERT_TRUE(theFirstE->Post(0)) << ErrorText(*theFirstE.GetPtr());
    ASSERT_TRUE(theSecondE->Post(0)) << ErrorText(*theSecondE.GetPtr());
    // The first parent is posted and deleted within one transaction, yet both its entries are
    // expected. They follow the order of the calls, with the second parent's insert in between,
    // and are not grouped by object.
    ASSERT_TRUE(theFirstE->Delete()) << ErrorText(*theFirstE.GetPtr());
    EXPECT_TRUE(BRBaseObj::GetNotificationList().IsEmpty()) << "nothing before the commit";
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Drain(), (std::vector<std::string>{Entry(theFirstE, INSERTNOTIFICATION),
                                                  Entry(theSecondE, INSERTNOTIFICATION),
                                                  Entry(theFirstE, DELETENOTIFICATION)}));
}

TEST_F(NotificationTest, TheClientsRollBackDropsWhatItsTransactionQueued)
{
    MCEnvelope<TestParent> theParentE = NewParent("N1");
    {
        DBTransaction theScope(Session());
        theScope.MarkAsClientTransaction();
        ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
        theScope.Rollback();
    }
    // A later post shows that the rolled-back entry is really gone: had it only been held back, it
    // would come out ahead of this one.
    MCEnvelope<TestParent> theLaterE = NewParent("N2");
    ASSERT_TRUE(theLaterE->Post(0)) << ErrorText(*theLaterE.GetPtr());
    EXPECT_EQ(Drain(), (std::vector<std::string>{Entry(theLaterE, INSERTNOTIFICATION)}));
}

// A post refused inside the client's transaction takes back its own cascade's
// notifications, and only those.
TEST_F(NotificationTest, ARefusedPostInsideTheTransactionKeepsTheEarlierOnes)
{
    MCEnvelope<TestParent> theKeptE = NewParent("N1");
    MCEnvelope<TestParent> theRefusedE = NewParent("N2");
    DBTransaction theScope(Session());
    theScope.MarkAsClientTransaction();
    ASSERT_TRUE(theKeptE->Post(0)) << ErrorText(*theKeptE.GetPtr());
    // A rate this large makes the post fail, while the transaction around it stays usable and can
    // still commit.
    theRefusedE->Record().Rate = 2e10;
    EXPECT_FALSE(theRefusedE->Post(0));
    ASSERT_TRUE(theScope.Commit());
    EXPECT_EQ(Drain(), (std::vector<std::string>{Entry(theKeptE, INSERTNOTIFICATION)}));
}

TEST_F(NotificationTest, AnInactiveQueueRecordsNothing)
{
    BRBaseObj::GetNotificationList().SetActive(false);
    MCEnvelope<TestParent> theParentE = NewParent("N1");
    ASSERT_TRUE(theParentE->Post(0)) << ErrorText(*theParentE.GetPtr());
    // Switched on again before Drain, because an inactive queue gives nothing out and the test
    // would pass even if the entry had been recorded.
    BRBaseObj::GetNotificationList().SetActive(true);
    EXPECT_TRUE(Drain().empty());
}

// The queue itself, without a database.
TEST(NotificationListTest, PopsInOrderDropsByTableAndAnswersTheInvalidEntryWhenEmptyOrOff)
{
    BRClientNotificationList theList;
    theList.SetActive(true);
    theList.Add(BRClientNotificationEntry(SQLNullableLong(1), "M_MO", INSERTNOTIFICATION));
    theList.Add(BRClientNotificationEntry(SQLNullableLong(2), "M_ITEM", UPDATENOTIFICATION));
    theList.Add(BRClientNotificationEntry(SQLNullableLong(3), "M_MO", DELETENOTIFICATION));
    // Lower case matches neither of the M_MO entries, so all three remain.
    theList.DeleteForTable("m_mo");
    EXPECT_EQ(theList.GetCount(), 3) << "table names compare with their case";
    // Being switched off hides the entries without removing them: once the list is active again,
    // the entry for M_ITEM still comes out.
    theList.SetActive(false);
    EXPECT_TRUE(theList.GetNext() == INVALIDNOTIFICATIONENTRY) << "an inactive queue hands nothing out";
    theList.SetActive(true);
    // Drops the entries with the IDs 1 and 3 and leaves the one between them in place.
    theList.DeleteForTable("M_MO");
    EXPECT_EQ(Describe(theList.GetNext()), "2 M_ITEM 2");
    EXPECT_TRUE(theList.GetNext() == INVALIDNOTIFICATIONENTRY);
    // An empty list goes on giving the invalid entry. Its ID is -1, its table name is empty, hence
    // the two blanks in a row, and its action is 0.
    EXPECT_EQ(Describe(theList.GetNext()), "-1  0");
}

} // namespace
