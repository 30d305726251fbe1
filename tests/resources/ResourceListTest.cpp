// A resource's lists: read from their rows on first use, rewritten by a post
// only when in use, and removed by DeleteRelatedObjects.
#include "ResourceFixture.h"

#include "Allowed.h"
#include "DBTransaction.h"
#include "Denied.h"
#include "RscDownTime.h"
#include "RscSequence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

// Tests the pair, down-time and model lists through the generic BRVector calls. The helpers build
// one element each and leave out the owner's ID, because a new resource has none until it is
// posted.
class ResourceListTest : public ResourceTest {
protected:
    void SetUp() override
    {
        // The order matters: rows of M_RSCSEQUENCE name both a resource and the model, so their
        // removal is registered before that of the model and of the resources.
        RemoveListRowsAfterwards();
        RemoveAfterwards("M_RSCMODEL", "RSCMODELID", "RSCMODELID = " + std::to_string(MODEL_ID));
        ResourceTest::SetUp();
    }

    // Saves a partner resource and returns the ID that a pair needs. A failed post is reported by
    // Saved but does not stop the test here.
    SQLNullableLong Stored(const char* prmCodeP, std::int32_t prmType)
    {
        MCEnvelope<BRResource> theResourceE = NewResource(prmCodeP);
        theResourceE->Record().RscType = prmType;
        Saved(*theResourceE.GetPtr());
        return theResourceE->GetID();
    }

    // Adds a pair in which only the partner's side is filled; the post supplies the owner's. With
    // prmInverted the partner takes the from side: adding a tool to a machine's AllowedList
    // inverted ends as the row tool|machine, otherwise as machine|tool.
    static bool AddPair(BRResource& prmResource, const char* prmListP, const SQLNullableLong& prmPartner,
                        bool prmInverted)
    {
        // Any other list name is taken as the denied list, so a misspelt name would build a Denied
        // element.
        const bool theAllowed = std::string(prmListP) == "AllowedList";
        MCEnvelope<BRAPIObj> thePairE =
            theAllowed ? Allowed::Create(prmResource.GetDBConnect()) : Denied::Create(prmResource.GetDBConnect());
        const char* theFieldP = theAllowed ? (prmInverted ? "AllowedFromRscID" : "AllowedToRscID")
                                           : (prmInverted ? "DeniedFromRscID" : "DeniedToRscID");
        thePairE->SetBRFieldValue(theFieldP, &prmPartner);
        const std::int32_t theInverted = prmInverted ? 1 : 0;
        thePairE->SetBRFieldValue("InvertRelation", &theInverted);
        return prmResource.BRVectorAddElement(prmListP, thePairE);
    }

    // Adds a down time of one hour (3600 seconds) at half efficiency. The note is only set on the
    // element here; the post of the resource stores it along with the row.
    static bool AddDownTime(BRResource& prmResource, std::time_t prmStart, const char* prmNoteP)
    {
        const MCEnvelope<RscDownTime> theDownTimeE(RscDownTime::Create(prmResource.GetDBConnect()));
        theDownTimeE->SetEfficiency(0.5);
        theDownTimeE->SetSpan(prmStart, prmStart + 3600);
        theDownTimeE->Note().SetText(prmNoteP, prmResource.GetDBConnect());
        return prmResource.BRVectorAddElement("DownTimeList", MCEnvelope<BRAPIObj>(theDownTimeE));
    }

    // Sets the model only. The resource and the sequence number are settled when the resource is
    // posted.
    static bool AddModel(BRResource& prmResource)
    {
        const MCEnvelope<RscSequence> theSequenceE(RscSequence::Create(prmResource.GetDBConnect()));
        theSequenceE->SetRscModelID(SQLNullableLong(MODEL_ID));
        return prmResource.BRVectorAddElement("ModelList", MCEnvelope<BRAPIObj>(theSequenceE));
    }

    // A fixed ID lets SetUp register the removal before the row exists; the tests that need the
    // model insert it themselves.
    static constexpr std::int32_t MODEL_ID = 900393;

    // Returns the text of the result, not a number: one matching row gives "1\n", with the line
    // end that the expectations must include.
    std::string Count(const std::string& prmTable, const std::string& prmWhere)
    {
        return Rows("SELECT COUNT(*) FROM " + prmTable + " WHERE " + prmWhere);
    }
};

// The partners are saved first because a pair needs their IDs, while the machine still has no ID
// when its lists are filled. The rows found under theID therefore prove that the post put the new
// ID into each element.
TEST_F(ResourceListTest, ANewResourceWritesItsListsUnderItsNewIDOnBothSidesOfItsPairs)
{
    const SQLNullableLong theEmployee = Stored("TRSE", 1);
    const SQLNullableLong theTool = Stored("TRST", 2);
    MCEnvelope<BRResource> theMachineE = NewResource("TRSM");
    ASSERT_TRUE(AddPair(*theMachineE.GetPtr(), "AllowedList", theEmployee, false));
    ASSERT_TRUE(AddPair(*theMachineE.GetPtr(), "AllowedList", theTool, true));
    ASSERT_TRUE(AddPair(*theMachineE.GetPtr(), "DeniedList", theTool, true));
    ASSERT_TRUE(AddDownTime(*theMachineE.GetPtr(), 1780000000, "oil change"));
    ASSERT_TRUE(Saved(*theMachineE.GetPtr()));
    const std::string theID = Text(theMachineE->GetID());
    // Two rows are expected: machine|employee, then tool|machine. Sorting by the to side gives
    // this order only if the employee's ID is lower than the machine's, which is why the employee
    // is saved before it.
    EXPECT_EQ(Rows("SELECT ALLOWEDFROMRSCID, ALLOWEDTORSCID FROM M_ALLOWED WHERE ALLOWEDFROMRSCID = " + theID
                   + " OR ALLOWEDTORSCID = " + theID + " ORDER BY ALLOWEDTORSCID"),
              theID + "|" + Text(theEmployee) + "\n" + Text(theTool) + "|" + theID + "\n");
    EXPECT_EQ(Rows("SELECT DENIEDFROMRSCID, DENIEDTORSCID FROM M_DENIED WHERE DENIEDTORSCID = " + theID),
              Text(theTool) + "|" + theID + "\n");

    const MCEnvelope<BRResource> theReadE = Reread(theMachineE->GetID());
    MCEnvelope<BRAPIObj> theElementE;
    ASSERT_TRUE(theReadE->BRVectorGetElement(theElementE, "AllowedList", 1));
    EXPECT_TRUE(MCEnvelope<Allowed>(theElementE)->IsInverted()) << "the to side comes second, inverted";
    ASSERT_TRUE(theReadE->BRVectorGetElement(theElementE, "DownTimeList", 0));
    const MCEnvelope<RscDownTime> theDownTimeE(theElementE);
    EXPECT_TRUE(theDownTimeE->GetResourceID().IsNull()) << "a fresh copy until the post";
    // The text is fetched by an explicit Load before GetText is called.
    theDownTimeE->Note().Load(Session());
    EXPECT_STREQ(theDownTimeE->Note().GetText().CStr(), "oil change");
}

// Covers both halves of the rule: a list left alone keeps its rows when the resource is posted,
// and a list emptied in memory loses them.
TEST_F(ResourceListTest, APostRewritesOnlyTheListsInUseAndAClearedListLosesEveryRow)
{
    const SQLNullableLong theEmployee = Stored("TRSE", 1);
    MCEnvelope<BRResource> theMachineE = NewResource("TRSM");
    ASSERT_TRUE(AddPair(*theMachineE.GetPtr(), "AllowedList", theEmployee, false));
    ASSERT_TRUE(AddDownTime(*theMachineE.GetPtr(), 1780000000, "TRS first note"));
    ASSERT_TRUE(Saved(*theMachineE.GetPtr()));
    const std::string theID = Text(theMachineE->GetID());

    // The fresh object has read no list yet. Only the name changes before the post, so a post that
    // rewrote every list would write empty ones and bring the counts to 0.
    MCEnvelope<BRResource> theReadE = Reread(theMachineE->GetID());
    std::strcpy(theReadE->Record().Name, "renamed");
    ASSERT_TRUE(Saved(*theReadE.GetPtr()));
    EXPECT_EQ(Count("M_ALLOWED", "ALLOWEDFROMRSCID = " + theID), "1\n") << "a list never read keeps its rows";
    EXPECT_EQ(Count("M_RSCDOWNTIME", "RESOURCEID = " + theID), "1\n");

    theReadE = Reread(theMachineE->GetID());
    // Clearing and deleting also bring a list into use, so the next post replaces its rows with
    // what is left in memory, here nothing.
    ASSERT_TRUE(theReadE->BRVectorClearAll("AllowedList"));
    ASSERT_TRUE(theReadE->BRVectorDeleteElement("DownTimeList", 0));
    ASSERT_TRUE(Saved(*theReadE.GetPtr()));
    EXPECT_EQ(Count("M_ALLOWED", "ALLOWEDFROMRSCID = " + theID), "0\n");
    EXPECT_EQ(Count("M_RSCDOWNTIME", "RESOURCEID = " + theID), "0\n");
    // Looks for a note that no down time points to any more. The inner IS NOT NULL is essential:
    // with a NULL among the values, NOT IN is never true, and the count would be 0 even if the
    // note had stayed.
    EXPECT_EQ(Count("M_NOTE", "NOTEID NOT IN (SELECT NOTEID FROM M_RSCDOWNTIME WHERE NOTEID IS NOT NULL)"
                              " AND NOTE = 'TRS first note'"),
              "0\n")
        << "a removed down time takes its note along";
}

TEST_F(ResourceListTest, DeleteRelatedObjectsLeavesNoRowOfTheResourceEvenOfListsNeverRead)
{
    const SQLNullableLong theEmployee = Stored("TRSE", 1);
    MCEnvelope<BRResource> theMachineE = NewResource("TRSM");
    ASSERT_TRUE(AddPair(*theMachineE.GetPtr(), "AllowedList", theEmployee, false));
    ASSERT_TRUE(AddPair(*theMachineE.GetPtr(), "DeniedList", theEmployee, false));
    ASSERT_TRUE(AddDownTime(*theMachineE.GetPtr(), 1780000000, "TRS gone note"));
    ASSERT_TRUE(Saved(*theMachineE.GetPtr()));
    const std::string theID = Text(theMachineE->GetID());

    // Rereading and posting with only the name changed leaves an object whose lists were never
    // read. The deletion below must then find the rows by the resource's ID, not through elements
    // in memory.
    MCEnvelope<BRResource> theReadE = Reread(theMachineE->GetID());
    std::strcpy(theReadE->Record().Name, "again");
    ASSERT_TRUE(Saved(*theReadE.GetPtr()));
    {
        // The deletion runs in a transaction of its own, committed before the rows are counted.
        DBTransaction theScope(Session());
        theReadE->DeleteRelatedObjects(true);
        theScope.Commit();
    }
    // M_NOTE is searched by its text, as the note's ID is not kept here; the text must therefore
    // differ from that of the other tests.
    for (const auto& [theTable, theWhere] :
         {std::pair<std::string, std::string>{"M_ALLOWED", "ALLOWEDFROMRSCID = " + theID},
          {"M_DENIED", "DENIEDFROMRSCID = " + theID},
          {"M_RSCDOWNTIME", "RESOURCEID = " + theID},
          {"M_NOTE", "NOTE = 'TRS gone note'"}})
        EXPECT_EQ(Count(theTable, theWhere), "0\n") << theTable;
}

// A post replaces the rows of a list in use, so a membership is deleted and inserted again, and it
// takes a new number instead of its old one.
TEST_F(ResourceListTest, AMembershipWrittenAgainGoesToTheEndOfTheModelsSequence)
{
    Rows("INSERT INTO M_RSCMODEL (RSCMODELID, CODE, RSCMODELTYPE) VALUES (" + std::to_string(MODEL_ID)
         + ", 'TRSMODEL', 0)");
    MCEnvelope<BRResource> theFirstE = NewResource("TRS1");
    ASSERT_TRUE(AddModel(*theFirstE.GetPtr()));
    ASSERT_TRUE(Saved(*theFirstE.GetPtr()));
    MCEnvelope<BRResource> theSecondE = NewResource("TRS2");
    ASSERT_TRUE(AddModel(*theSecondE.GetPtr()));
    ASSERT_TRUE(Saved(*theSecondE.GetPtr()));
    const std::string theOrder = "SELECT R.CODE, S.SEQUENCENUMBER FROM M_RSCSEQUENCE S, M_RESOURCE R"
                                 " WHERE R.RESOURCEID = S.RESOURCEID AND S.RSCMODELID = "
                                 + std::to_string(MODEL_ID) + " ORDER BY S.SEQUENCENUMBER";
    EXPECT_EQ(Rows(theOrder), "TRS1|1\nTRS2|2\n");

    const MCEnvelope<BRResource> theReadE = Reread(theFirstE->GetID());
    int theCount = 0;
    // Asking for the count is enough to read the list and bring it into use; without this call the
    // post would leave the row alone and TRS1 would keep number 1.
    ASSERT_TRUE(theReadE->BRVectorGetElementCount("ModelList", theCount));
    EXPECT_EQ(theCount, 1);
    ASSERT_TRUE(Saved(*theReadE.GetPtr()));
    // TRS2 still holds 2, so TRS1 comes back with 2 + 1 = 3. Number 1 stays free, since the other
    // memberships are not renumbered.
    EXPECT_EQ(Rows(theOrder), "TRS2|2\nTRS1|3\n");
}

TEST_F(ResourceListTest, ResourcesJoiningAModelInOneTransactionTakeSuccessiveNumbers)
{
    Rows("INSERT INTO M_RSCMODEL (RSCMODELID, CODE, RSCMODELTYPE) VALUES (" + std::to_string(MODEL_ID)
         + ", 'TRSMODEL', 0)");
    {
        // Post is called directly because Saved would commit after each resource. Each new number
        // must take account of rows not yet committed, or all three resources would get number 1.
        DBTransaction theScope(Session());
        for (const char* theCodeP : {"TRS1", "TRS2", "TRS3"}) {
            MCEnvelope<BRResource> theResourceE = NewResource(theCodeP);
            ASSERT_TRUE(AddModel(*theResourceE.GetPtr()));
            ASSERT_TRUE(theResourceE->Post(0)) << ErrorText(*theResourceE.GetPtr());
        }
        theScope.Commit();
    }
    EXPECT_EQ(Rows("SELECT R.CODE, S.SEQUENCENUMBER FROM M_RSCSEQUENCE S, M_RESOURCE R"
                   " WHERE R.RESOURCEID = S.RESOURCEID AND S.RSCMODELID = "
                   + std::to_string(MODEL_ID) + " ORDER BY S.SEQUENCENUMBER"),
              "TRS1|1\nTRS2|2\nTRS3|3\n");
}

} // namespace
