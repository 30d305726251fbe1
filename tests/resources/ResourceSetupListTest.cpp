// A resource's setup lists (durations, current, specific and default setups):
// read in another session as written, rewritten by a post only when in use,
// and, with the other lists, removed by DeleteRelatedObjects.
#include "ResourceFixture.h"

#include "DBTransaction.h"
#include "DefRscSetup.h"
#include "RscSetup.h"
#include "RscSpecificSetup.h"
#include "SetupDuration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// Tests the setup lists on a tool. SetUp registers the cleanup, then inserts one setup class with
// two setups, A and B; ToolWithSetups builds an unsaved tool that uses them, and Listed turns a
// list into text for comparison.
class ResourceSetupListTest : public ResourceTest {
protected:
    void SetUp() override
    {
        const std::string theOwn = "(SELECT RESOURCEID FROM M_RESOURCE WHERE CODE LIKE 'TRS%')";
        // The rows that name test resources are registered before ResourceTest::SetUp registers
        // the resources themselves, as the subselect finds them only while the resources exist.
        for (const char* theTableP : {"M_SETUPDURATION", "M_RSCSETUP", "M_RSCSPECIFICSETUP", "M_DEFRSCSETUP",
                                      "M_DEFRSCSETUPCLASS", "M_RSCSEQUENCE"})
            RemoveAfterwards(theTableP, "RESOURCEID", "RESOURCEID IN " + theOwn);
        RemoveAfterwards("M_RSCDOWNTIME", "RESOURCEID", "RESOURCEID IN " + theOwn, true);
        // The from side is enough for these tests: the only pairs they write have the TRSMACHINE
        // resource there.
        RemoveAfterwards("M_ALLOWED", "ALLOWEDFROMRSCID", "ALLOWEDFROMRSCID IN " + theOwn);
        RemoveAfterwards("M_DENIED", "DENIEDFROMRSCID", "DENIEDFROMRSCID IN " + theOwn);
        RemoveAfterwards("M_RSCMODEL", "RSCMODELID", "RSCMODELID = " + std::to_string(MODEL_ID));
        // Setups go after the list rows that name them and before their class, which they name in
        // turn.
        RemoveAfterwards("M_SETUP", "SETUPID", "SETUPID IN (" + std::to_string(SETUP_A) + ", " + std::to_string(SETUP_B) + ")");
        RemoveAfterwards("M_SETUPCLASS", "SETUPCLASSID", "SETUPCLASSID = " + std::to_string(CLASS_ID));
        // Everything to be removed is registered by now, so an insert that fails below still
        // leaves nothing behind.
        ResourceTest::SetUp();
        Rows("INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, STATECOUNT, MCHUSED, MCHSTATE, TOOLUSED,"
             " TOOLSTATE, EMPUSED, SCHSETUP, SEQUENCENUMBER) VALUES ("
             + std::to_string(CLASS_ID) + ", 'TRSCLASS', 0, 0, 1, 1, 1, 1, 0, 0, 0)");
        // Each setup's code ends with its ID, for example TRSSETUP900421, which keeps the two
        // codes apart.
        for (const std::int32_t theSetupID : {SETUP_A, SETUP_B})
            Rows("INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE, GRADATIONLEVEL) VALUES ("
                 + std::to_string(theSetupID) + ", " + std::to_string(CLASS_ID) + ", 'TRSSETUP"
                 + std::to_string(theSetupID) + "', 0)");
    }

    // A new tool with a duration from A to B, current setup A, its own setup
    // B, and default durations on A (from 10, to -5: none) and on B (neither).
    MCEnvelope<BRResource> ToolWithSetups()
    {
        MCEnvelope<BRResource> theToolE = NewResource("TRSTOOL");
        BRResource& theTool = *theToolE.GetPtr();
        // Replaces the type 0 that NewResource sets.
        theTool.Record().RscType = 2;
        // No element is given a resource ID in this method; the tool has none yet, and the post
        // fills it in.
        const MCEnvelope<SetupDuration> theDurationE(SetupDuration::Create(Session()));
        theDurationE->SetSetupFromID(SQLNullableLong(SETUP_A));
        theDurationE->SetSetupToID(SQLNullableLong(SETUP_B));
        theDurationE->SetDuration(1800);
        EXPECT_TRUE(theTool.BRVectorAddElement("SetupDurationList", MCEnvelope<BRAPIObj>(theDurationE)));
        const MCEnvelope<RscSetup> theCurrentE(RscSetup::Create(Session()));
        theCurrentE->SetSetupID(SQLNullableLong(SETUP_A));
        theCurrentE->SetFollowupDate(1780000000);
        EXPECT_TRUE(theTool.BRVectorAddElement("SetupList", MCEnvelope<BRAPIObj>(theCurrentE)));
        EXPECT_TRUE(theTool.BRVectorAddElement("SpecificSetupList", Element("RscSpecificSetup", SETUP_B)));
        EXPECT_TRUE(theTool.BRVectorAddElement("DefSetupList", Element("DefRscSetup", SETUP_A, "10", "-5")));
        // Both durations are negative, so this default says nothing: the list holds two elements
        // before the post, but only the one on A becomes a row.
        EXPECT_TRUE(theTool.BRVectorAddElement("DefSetupList", Element("DefRscSetup", SETUP_B, "-1", "-2")));
        return theToolE;
    }

    // Builds an element through its field names, with values given as text. A type name other than
    // "DefRscSetup" gives a specific setup. The two durations are set together, so a caller that
    // passes prmFromP must pass prmToP as well.
    MCEnvelope<BRAPIObj> Element(const char* prmTypeP, std::int32_t prmSetupID, const char* prmFromP = nullptr,
                                 const char* prmToP = nullptr)
    {
        const MCEnvelope<BRAPIObj> theElementE = std::string(prmTypeP) == "DefRscSetup"
                                                     ? DefRscSetup::Create(Session())
                                                     : RscSpecificSetup::Create(Session());
        EXPECT_TRUE(theElementE->SetFieldValueAsString("SetupID", std::to_string(prmSetupID).c_str()));
        if (prmFromP != nullptr) {
            EXPECT_TRUE(theElementE->SetFieldValueAsString("DefDurationFrom", prmFromP));
            EXPECT_TRUE(theElementE->SetFieldValueAsString("DefDurationTo", prmToP));
        }
        return theElementE;
    }

    // The fields of each element of the list, "field=value" joined by ",", one element a line.
    static std::string Listed(BRResource& prmResource, const char* prmListP,
                              std::initializer_list<const char*> prmFields)
    {
        std::string theText;
        int theCount = 0;
        // Asking for the count reads the list, so calling this method also brings the list into
        // use for a later post.
        EXPECT_TRUE(prmResource.BRVectorGetElementCount(prmListP, theCount));
        for (int theIndex = 0; theIndex < theCount; ++theIndex) {
            MCEnvelope<BRAPIObj> theElementE;
            EXPECT_TRUE(prmResource.BRVectorGetElement(theElementE, prmListP, theIndex));
            for (const char* theFieldP : prmFields) {
                // A cleared buffer for each field keeps one value from running into the next; with
                // the closing zero it has room for 39 characters.
                char theValue[40] = {};
                EXPECT_TRUE(theElementE->GetFieldValueAsString(theFieldP, theValue, sizeof(theValue))) << theFieldP;
                theText += std::string(theFieldP) + "=" + theValue + ",";
            }
            theText += "\n";
        }
        return theText;
    }

    // The result is text with a line end, such as "1\n".
    std::string Count(const std::string& prmTable, const std::string& prmWhere)
    {
        return Rows("SELECT COUNT(*) FROM " + prmTable + " WHERE " + prmWhere);
    }

    // Fixed IDs let the cleanup be registered before the rows are inserted.
    static constexpr std::int32_t CLASS_ID = 900411;
    static constexpr std::int32_t SETUP_A = 900421;
    static constexpr std::int32_t SETUP_B = 900422;
    static constexpr std::int32_t MODEL_ID = 900431;
};

// Checks the stored rows first and then what another session makes of them, so a fault in writing
// can be told from one in reading.
TEST_F(ResourceSetupListTest, EverySetupListIsReadInAnotherSessionAsWrittenWithoutADefaultThatSaysNothing)
{
    MCEnvelope<BRResource> theToolE = ToolWithSetups();
    ASSERT_TRUE(Saved(*theToolE.GetPtr()));
    const std::string theID = Text(theToolE->GetID());
    EXPECT_EQ(Rows("SELECT SETUPID, DEFDURATIONFROM, COALESCE(DEFDURATIONTO, -99) FROM M_DEFRSCSETUP"
                   " WHERE RESOURCEID = " + theID),
              std::to_string(SETUP_A) + "|10|-99\n")
        << "a negative duration is NULL; a default with neither is no row";

    // Reader() gives a session other than the one that wrote, so the lists must come from the
    // committed rows and not from objects held by the writing session.
    const MCEnvelope<BRResource> theReadE = BRResource::GetByID(theToolE->GetID(), Reader());
    ASSERT_FALSE(theReadE.IsNull());
    BRResource& theRead = *theReadE.GetPtr();
    const std::string theA = std::to_string(SETUP_A);
    const std::string theB = std::to_string(SETUP_B);
    EXPECT_EQ(Listed(theRead, "SetupDurationList", {"SetupFromID", "SetupToID", "ResourceID", "Duration"}),
              "SetupFromID=" + theA + ",SetupToID=" + theB + ",ResourceID=" + theID + ",Duration=1800,\n");
    EXPECT_EQ(Listed(theRead, "SetupList", {"SetupID", "ResourceID"}),
              "SetupID=" + theA + ",ResourceID=" + theID + ",\n");
    MCEnvelope<BRAPIObj> theCurrentE;
    ASSERT_TRUE(theRead.BRVectorGetElement(theCurrentE, "SetupList", 0));
    // The date is compared through the typed getter, as a number, which avoids depending on how a
    // date is written as text.
    EXPECT_EQ(MCEnvelope<RscSetup>(theCurrentE)->GetFollowupDate(), 1780000000);
    EXPECT_EQ(Listed(theRead, "SpecificSetupList", {"SetupID", "ResourceID"}),
              "SetupID=" + theB + ",ResourceID=" + theID + ",\n");
    // The -5 given for the second duration was stored as NULL and comes back as -1, so the
    // original negative number is lost. The default on B is missing altogether.
    EXPECT_EQ(Listed(theRead, "DefSetupList", {"SetupID", "ResourceID", "DefDurationFrom", "DefDurationTo"}),
              "SetupID=" + theA + ",ResourceID=" + theID + ",DefDurationFrom=10,DefDurationTo=-1,\n");
}

TEST_F(ResourceSetupListTest, APostRewritesOnlyTheSetupListsInUse)
{
    MCEnvelope<BRResource> theToolE = ToolWithSetups();
    ASSERT_TRUE(Saved(*theToolE.GetPtr()));
    const std::string theID = Text(theToolE->GetID());
    // One row with four counts, in the order durations, current, specific and default setups; the
    // expectations below read in that order.
    const std::string theRows = "SELECT (SELECT COUNT(*) FROM M_SETUPDURATION WHERE RESOURCEID = " + theID
                                + "), (SELECT COUNT(*) FROM M_RSCSETUP WHERE RESOURCEID = " + theID
                                + "), (SELECT COUNT(*) FROM M_RSCSPECIFICSETUP WHERE RESOURCEID = " + theID
                                + "), (SELECT COUNT(*) FROM M_DEFRSCSETUP WHERE RESOURCEID = " + theID + ")";
    ASSERT_EQ(Rows(theRows), "1|1|1|1\n");

    // A fresh object with no list read: posting the new name must not touch the four tables.
    MCEnvelope<BRResource> theReadE = Reread(theToolE->GetID());
    std::strcpy(theReadE->Record().Name, "renamed");
    ASSERT_TRUE(Saved(*theReadE.GetPtr()));
    EXPECT_EQ(Rows(theRows), "1|1|1|1\n") << "lists never read keep their rows";

    theReadE = Reread(theToolE->GetID());
    // Each list is treated differently: the specific setup is deleted by index, the current setups
    // are cleared, the defaults are only counted, and the durations are left alone. That gives
    // 1|0|0|1, where the first 1 was never rewritten and the last one was.
    ASSERT_TRUE(theReadE->BRVectorDeleteElement("SpecificSetupList", 0));
    ASSERT_TRUE(theReadE->BRVectorClearAll("SetupList"));
    int theCount = 0;
    ASSERT_TRUE(theReadE->BRVectorGetElementCount("DefSetupList", theCount));
    ASSERT_TRUE(Saved(*theReadE.GetPtr()));
    EXPECT_EQ(Rows(theRows), "1|0|0|1\n") << "a list read and kept is written back as it was";
    // The count alone would not show a changed value. The missing duration was read as -1 and must
    // be written back as NULL, not as -1.
    EXPECT_EQ(Count("M_DEFRSCSETUP", "RESOURCEID = " + theID + " AND DEFDURATIONFROM = 10 AND DEFDURATIONTO IS NULL"),
              "1\n");
}

TEST_F(ResourceSetupListTest, DeleteRelatedObjectsLeavesNoRowOfTheResourceInAnyListTable)
{
    // The lambda runs at once and keeps only the ID, so the machine's envelope is gone before the
    // tool is built.
    const SQLNullableLong theMachine = [this] {
        MCEnvelope<BRResource> theMachineE = NewResource("TRSMACHINE");
        Saved(*theMachineE.GetPtr());
        return theMachineE->GetID();
    }();
    MCEnvelope<BRResource> theToolE = ToolWithSetups();
    ASSERT_TRUE(Saved(*theToolE.GetPtr()));
    const std::string theID = Text(theToolE->GetID());
    const std::string theMachineID = Text(theMachine);
    // The model comes before the M_RSCSEQUENCE row that names it. These rows are written by SQL
    // after the tool was saved, so the tool's object knows nothing of them.
    Rows("INSERT INTO M_RSCMODEL (RSCMODELID, CODE, RSCMODELTYPE) VALUES (" + std::to_string(MODEL_ID)
         + ", 'TRSMODEL', 2)");
    // The tool stands on the to side here, so the deletion must look at both columns of a pair and
    // not just at the from side.
    Rows("INSERT INTO M_ALLOWED (ALLOWEDFROMRSCID, ALLOWEDTORSCID) VALUES (" + theMachineID + ", " + theID + ")");
    Rows("INSERT INTO M_DENIED (DENIEDFROMRSCID, DENIEDTORSCID) VALUES (" + theMachineID + ", " + theID + ")");
    Rows("INSERT INTO M_RSCDOWNTIME (RESOURCEID, EFFICIENCY, STARTDATE, ENDDATE) VALUES (" + theID
         + ", 0.5, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)");
    Rows("INSERT INTO M_DEFRSCSETUPCLASS (SETUPCLASSID, RESOURCEID, DEFDURATION) VALUES ("
         + std::to_string(CLASS_ID) + ", " + theID + ", 60)");
    Rows("INSERT INTO M_RSCSEQUENCE (RESOURCEID, RSCMODELID, SEQUENCENUMBER) VALUES (" + theID + ", "
         + std::to_string(MODEL_ID) + ", 1)");

    // Reading the tool again gives an object with no list in use, so the deletion has to reach
    // every table by the resource's ID.
    const MCEnvelope<BRResource> theReadE = Reread(theToolE->GetID());
    {
        DBTransaction theScope(Session());
        theReadE->DeleteRelatedObjects(true);
        theScope.Commit();
    }
    EXPECT_EQ(Count("M_ALLOWED", "ALLOWEDTORSCID = " + theID), "0\n");
    EXPECT_EQ(Count("M_DENIED", "DENIEDTORSCID = " + theID), "0\n");
    for (const char* theTableP : {"M_RSCDOWNTIME", "M_SETUPDURATION", "M_RSCSETUP", "M_RSCSPECIFICSETUP",
                                  "M_DEFRSCSETUP", "M_DEFRSCSETUPCLASS", "M_RSCSEQUENCE"})
        EXPECT_EQ(Count(theTableP, "RESOURCEID = " + theID), "0\n") << theTableP;
    // Only the pairs that join the machine to the tool may go; the machine's own row must survive.
    EXPECT_EQ(Count("M_RESOURCE", "RESOURCEID = " + theMachineID), "1\n") << "the partner stays";
}

} // namespace
