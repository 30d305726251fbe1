// A resource duplicated in the database under a new code, with its record and
// its related lists but its current setups, and cloned in memory.
#include "ResourceFixture.h"

#include "Allowed.h"
#include "DBTransaction.h"
#include "DefRscSetup.h"
#include "DefRscSetupClass.h"
#include "OrgTreeDepth.h"
#include "Denied.h"
#include "RscDownTime.h"
#include "RscSequence.h"
#include "RscSetup.h"
#include "RscSpecificSetup.h"
#include "SQLSystemParameters.h"
#include "SetupDuration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Fixed IDs of the parent rows that SetUp inserts. The same numbers go into the cleanup
// conditions, the links of the tool and the expected rows, so a change here carries through all
// three. SETUP_A and SETUP_B both belong to SETUP_CLASS_ID.
constexpr std::int32_t MODEL_ID = 900471;
constexpr std::int32_t CALENDAR_ID = 900472;
constexpr std::int32_t WORK_CENTER_ID = 900473;
constexpr std::int32_t SETUP_CLASS_ID = 900474;
constexpr std::int32_t SETUP_A = 900475;
constexpr std::int32_t SETUP_B = 900476;

// SetUp inserts the parent rows, NewTool builds an unsaved tool that refers to them, and
// Duplicated copies a stored resource in a transaction of its own and reads the copy back.
// PartnersOf and DownTimeNotes then query the tables directly, so the checks compare stored rows
// and not what the objects hold in memory.
class ResourceDuplicateTest : public ResourceTest {
protected:
    void SetUp() override
    {
        // Registered ahead of the base class's own set-up, so that the order is list rows, then
        // resources, then the parents below. A list row names a resource and a resource names its
        // parents, so the referring rows have to go first.
        RemoveListRowsAfterwards();
        ResourceTest::SetUp();
        // The parents once the resources that name them are gone.
        RemoveAfterwards("M_RSCMODEL", "RSCMODELID", "RSCMODELID = " + std::to_string(MODEL_ID));
        RemoveAfterwards("M_CALENDAR", "CALENDARID", "CALENDARID = " + std::to_string(CALENDAR_ID));
        RemoveAfterwards("M_WORKCENTER", "WORKCENTERID", "WORKCENTERID = " + std::to_string(WORK_CENTER_ID));
        // Selected by class and not by ID, which takes both setups in one condition. It stands
        // before the class's own removal because the setups name the class.
        RemoveAfterwards("M_SETUP", "SETUPID", "SETUPCLASSID = " + std::to_string(SETUP_CLASS_ID));
        RemoveAfterwards("M_SETUPCLASS", "SETUPCLASSID", "SETUPCLASSID = " + std::to_string(SETUP_CLASS_ID));
        Rows("INSERT INTO M_RSCMODEL (RSCMODELID, CODE, RSCMODELTYPE) VALUES (" + std::to_string(MODEL_ID)
             + ", 'TRSDMODEL', 2)");
        Rows("INSERT INTO M_CALENDAR (CALENDARID, SECTION, CODE) VALUES (" + std::to_string(CALENDAR_ID)
             + ", 0, 'TRSDCAL')");
        Rows("INSERT INTO M_WORKCENTER (WORKCENTERID, CODE, CAPACITY) VALUES (" + std::to_string(WORK_CENTER_ID)
             + ", 'TRSDWC', 0)");
        Rows("INSERT INTO M_SETUPCLASS (SETUPCLASSID, CODE, GRADATIONTYPE, SCHSETUP, MCHSTATE, TOOLSTATE,"
             " SEQUENCENUMBER) VALUES ("
             + std::to_string(SETUP_CLASS_ID) + ", 'TRSDCLASS', 0, 0, 1, 0, 0)");
        // The class row has to exist before these two. The ID is part of the code to keep the
        // codes apart, as in TRSDSETUP900475 and TRSDSETUP900476.
        for (const std::int32_t theSetupID : {SETUP_A, SETUP_B})
            Rows("INSERT INTO M_SETUP (SETUPID, SETUPCLASSID, CODE, GRADATIONLEVEL) VALUES ("
                 + std::to_string(theSetupID) + ", " + std::to_string(SETUP_CLASS_ID) + ", 'TRSDSETUP"
                 + std::to_string(theSetupID) + "', 0)");
    }

    // Saves a bare resource of the given type and returns its ID, for tests that only need
    // something to point at. A failed save is recorded as a failure but does not stop the test,
    // and the ID is returned all the same.
    SQLNullableLong Stored(const char* prmCodeP, std::int32_t prmType)
    {
        MCEnvelope<BRResource> theResourceE = NewResource(prmCodeP);
        theResourceE->Record().RscType = prmType;
        EXPECT_TRUE(Saved(*theResourceE.GetPtr()));
        return theResourceE->GetID();
    }

    // Appends one pair to a list of the resource. The field name says on which end the partner
    // stands, and the callers pass prmInverted as true exactly when that is the from end, which
    // puts the resource itself on the to end. An ASSERT in here leaves only this helper, so the
    // calling test goes on after a failure.
    template <class T>
    static void AddPair(BRResource& prmResource, const char* prmListP, const char* prmPartnerFieldP,
                        const SQLNullableLong& prmPartner, bool prmInverted)
    {
        const MCEnvelope<T> thePairE(T::Create(prmResource.GetDBConnect()));
        thePairE->SetBRFieldValue(prmPartnerFieldP, &prmPartner);
        thePairE->SetInverted(prmInverted);
        ASSERT_TRUE(prmResource.BRVectorAddElement(prmListP, MCEnvelope<BRAPIObj>(thePairE)));
    }

    // Adds a down time of one hour at a quarter efficiency with a note. NewTool's two starts are
    // 10000 seconds apart, so the first span ends at 1780003600, well before the second begins at
    // 1780010000, and sorting by start date gives a definite order.
    static void AddDownTime(BRResource& prmResource, std::time_t prmStart, const char* prmNoteP)
    {
        const MCEnvelope<RscDownTime> theDownTimeE(RscDownTime::Create(prmResource.GetDBConnect()));
        theDownTimeE->SetEfficiency(0.25);
        theDownTimeE->SetSpan(prmStart, prmStart + 3600);
        theDownTimeE->Note().SetText(prmNoteP, prmResource.GetDBConnect());
        ASSERT_TRUE(prmResource.BRVectorAddElement("DownTimeList", MCEnvelope<BRAPIObj>(theDownTimeE)));
    }

    // Sets the one ID field that ties the link to its other parent and appends the link to the
    // list. Further fields, such as a duration, are set by the caller beforehand. The value is
    // passed by address as an SQLNullableLong, the form used here for ID fields.
    static void AddLink(BRResource& prmResource, const char* prmListP, const MCEnvelope<BRAPIObj>& prmLinkE,
                        const char* prmFieldP, std::int32_t prmID)
    {
        const SQLNullableLong theID(prmID);
        ASSERT_TRUE(prmLinkE->SetBRFieldValue(prmFieldP, &theID));
        ASSERT_TRUE(prmResource.BRVectorAddElement(prmListP, prmLinkE));
    }

    // A tool with every field set and every list: allowed pairs on both
    // sides, a denied pair on the to side, two noted down times, a duration
    // from setup A to B, current setup A, its own setup B, default durations
    // on A (from 10, to none), a default setup-class duration and a model
    // membership.
    MCEnvelope<BRResource> NewTool(const char* prmCodeP)
    {
        // The machines are saved first because the pairs below refer to them by ID.
        itsMachines[0] = Stored("TRSM1", 0);
        itsMachines[1] = Stored("TRSM2", 0);
        itsMachines[2] = Stored("TRSM3", 0);
        MCEnvelope<BRResource> theToolE = NewResource(prmCodeP);
        BRResourceStruct& theRecord = theToolE->Record();
        theRecord.RscType = 2;
        theRecord.CalendarID = SQLNullableLong(CALENDAR_ID);
        theRecord.RscModelID = SQLNullableLong(MODEL_ID);
        std::strcpy(theRecord.Name, "Die 4");
        std::strcpy(theRecord.Location, "Rack 2");
        SetEveryNumber(theRecord);
        theToolE->Note().SetText("TRS tool note", Session());
        BRResource& theTool = *theToolE.GetPtr();
        // These give the rows tool to machine 0, machine 1 to tool and, for the denied list,
        // machine 2 to tool. The two inverted ones are what shows how a duplicate treats a pair in
        // which the source stands on the to side.
        AddPair<Allowed>(theTool, "AllowedList", "AllowedToRscID", itsMachines[0], false);
        AddPair<Allowed>(theTool, "AllowedList", "AllowedFromRscID", itsMachines[1], true);
        AddPair<Denied>(theTool, "DeniedList", "DeniedFromRscID", itsMachines[2], true);
        AddDownTime(theTool, 1780000000, "TRS down 1");
        AddDownTime(theTool, 1780010000, "TRS down 2");
        const MCEnvelope<BRAPIObj> theClassDurationE(DefRscSetupClass::Create(Session()));
        // A plain integer passed by address, unlike the ID fields. It comes back as 600 in the row
        // expected of the copy.
        const std::int32_t theDuration = 600;
        theClassDurationE->SetBRFieldValue("DefDuration", &theDuration);
        AddLink(theTool, "DefSetupClassList", theClassDurationE, "SetupClassID", SETUP_CLASS_ID);
        const MCEnvelope<SetupDuration> theChangeE(SetupDuration::Create(Session()));
        // Only the to setup and the time are set here. AddLink fills in the from setup, which
        // makes the row A, B, 1800.
        theChangeE->SetSetupToID(SQLNullableLong(SETUP_B));
        theChangeE->SetDuration(1800);
        AddLink(theTool, "SetupDurationList", MCEnvelope<BRAPIObj>(theChangeE), "SetupFromID", SETUP_A);
        // The one list that a duplicate must leave out, so it needs an entry here for its absence
        // in the copy to mean anything.
        const MCEnvelope<RscSetup> theCurrentE(RscSetup::Create(Session()));
        theCurrentE->SetFollowupDate(1780000000);
        AddLink(theTool, "SetupList", MCEnvelope<BRAPIObj>(theCurrentE), "SetupID", SETUP_A);
        AddLink(theTool, "SpecificSetupList", MCEnvelope<BRAPIObj>(RscSpecificSetup::Create(Session())), "SetupID",
                SETUP_B);
        const MCEnvelope<BRAPIObj> theDefaultE(DefRscSetup::Create(Session()));
        EXPECT_TRUE(theDefaultE->SetFieldValueAsString("DefDurationFrom", "10"));
        // A negative duration stands for none: the row expected later is setup A, 10 and an empty
        // last column.
        EXPECT_TRUE(theDefaultE->SetFieldValueAsString("DefDurationTo", "-5"));
        AddLink(theTool, "DefSetupList", theDefaultE, "SetupID", SETUP_A);
        // No sequence number is given. The test expects saving to assign it, counting up within
        // the model.
        AddLink(theTool, "ModelList", MCEnvelope<BRAPIObj>(RscSequence::Create(Session())), "RscModelID", MODEL_ID);
        return theToolE;
    }

    // The tool's duplicate under the code, read afresh.
    MCEnvelope<BRResource> Duplicated(const SQLNullableLong& prmSourceID, const char* prmCodeP)
    {
        // Works from a fresh read, so the duplicate is made from the stored state and not from the
        // object a test has just built.
        const MCEnvelope<BRResource> theSourceE = Reread(prmSourceID);
        SQLNullableLong theCopyID;
        bool theDone = false;
        {
            // The inner block ends the transaction before the copy is read back below.
            DBTransaction theScope(Session());
            theDone = theSourceE->DatabaseDuplicate(prmCodeP, theCopyID);
            // EXPECT and not ASSERT, since GoogleTest's ASSERT macros can only be used in
            // functions that return void. The flag carries the failure on to the check after the
            // block.
            EXPECT_TRUE(theDone) << ErrorText(*theSourceE.GetPtr());
            theScope.Commit();
        }
        // An empty envelope tells the caller that there is no copy, so each test checks IsNull
        // before it uses the result.
        if (!theDone)
            return MCEnvelope<BRResource>();
        EXPECT_FALSE(theCopyID == prmSourceID);
        return Reread(theCopyID);
    }

    // Lists the pairs in which the resource stands on either side, one "from|to" line each. The
    // column names are built from the prefix, so ALLOWED gives ALLOWEDFROMRSCID and
    // ALLOWEDTORSCID. Sorting by the to side first fixes the order the expected strings rely on.
    std::string PartnersOf(const char* prmTableP, const char* prmPrefixP, const SQLNullableLong& prmID)
    {
        const std::string theTable(prmTableP);
        const std::string thePrefix(prmPrefixP);
        return Rows("SELECT " + thePrefix + "FROMRSCID, " + thePrefix + "TORSCID FROM " + theTable + " WHERE "
                    + thePrefix + "FROMRSCID = " + Text(prmID) + " OR " + thePrefix + "TORSCID = " + Text(prmID)
                    + " ORDER BY " + thePrefix + "TORSCID, " + thePrefix + "FROMRSCID");
    }

    // The inner join drops a down time that has no note row, so a lost note shows up as a missing
    // line. Lines come in order of start date.
    std::string DownTimeNotes(const SQLNullableLong& prmID)
    {
        return Rows("SELECT N.NOTE FROM M_RSCDOWNTIME D, M_NOTE N WHERE D.NOTEID = N.NOTEID AND D.RESOURCEID = "
                    + Text(prmID) + " ORDER BY D.STARTDATE");
    }

    // Filled by NewTool in this order: the allowed partner on the to side, the allowed partner on
    // the from side, the denied partner. Expected pair rows are built from them.
    SQLNullableLong itsMachines[3];
};

// Duplicates the full tool and checks in turn the record, the note, each related list and the
// sequence of the model, then deletes the copy's related rows to prove that the source does not
// depend on them.
TEST_F(ResourceDuplicateTest, TheDuplicateHasTheRecordAndOwnCopiesOfTheListsAndLeavesTheSourceAsItWas)
{
    MCEnvelope<BRResource> theToolE = NewTool("TRSTOOL");
    ASSERT_TRUE(Saved(*theToolE.GetPtr()));
    const SQLNullableLong theToolID = theToolE->GetID();
    // A second member of the same model, saved after the tool, takes sequence number 2. Without
    // it, a copy placed directly behind its source could not be told from one placed at the end.
    const MCEnvelope<BRResource> theOtherE = NewResource("TRSOTHER");
    theOtherE->Record().RscType = 2;
    AddLink(*theOtherE.GetPtr(), "ModelList", MCEnvelope<BRAPIObj>(RscSequence::Create(Session())), "RscModelID",
            MODEL_ID);
    ASSERT_TRUE(Saved(*theOtherE.GetPtr()));
    // Taken before the duplication and compared afterwards. A copied pair that still named the
    // source on one side would appear as an extra line.
    const std::string theSourcePairs = PartnersOf("M_ALLOWED", "ALLOWED", theToolID);

    const MCEnvelope<BRResource> theCopyE = Duplicated(theToolID, "TRSCOPY");
    ASSERT_FALSE(theCopyE.IsNull());
    const SQLNullableLong theCopyID = theCopyE->GetID();
    const BRResourceStruct& theCopy = theCopyE->Record();
    // Read again after the duplication, so that a change made to the source's stored row would be
    // seen.
    const MCEnvelope<BRResource> theSourceE = Reread(theToolID);
    const BRResourceStruct& theSource = theSourceE->Record();
    EXPECT_STREQ(theCopy.Code, "TRSCOPY");
    EXPECT_STREQ(theSource.Code, "TRSTOOL");
    EXPECT_STREQ(theCopy.Name, theSource.Name);
    EXPECT_STREQ(theCopy.Location, theSource.Location);
    // The fields are split over three loops because a braced list needs elements of one type:
    // nullable IDs here, then doubles, then integers.
    for (const auto& [theCopied, theOriginal] :
         {std::pair{theCopy.CalendarID, theSource.CalendarID}, std::pair{theCopy.RscModelID, theSource.RscModelID}})
        EXPECT_EQ(theCopied, theOriginal);
    for (const auto& [theCopied, theOriginal] : {std::pair{theCopy.HourlyStdCost, theSource.HourlyStdCost},
                                                 std::pair{theCopy.LossWeight, theSource.LossWeight},
                                                 std::pair{theCopy.SetupWeight, theSource.SetupWeight},
                                                 std::pair{theCopy.GradationWeight, theSource.GradationWeight},
                                                 std::pair{theCopy.SetupProdRatio, theSource.SetupProdRatio}})
        EXPECT_DOUBLE_EQ(theCopied, theOriginal);
    for (const auto& [theCopied, theOriginal] : {std::pair{theCopy.DynamicBuffer, theSource.DynamicBuffer},
                                                 std::pair{theCopy.Experience, theSource.Experience},
                                                 std::pair{theCopy.RscType, theSource.RscType},
                                                 std::pair{theCopy.BatchingMaxCap, theSource.BatchingMaxCap},
                                                 std::pair{theCopy.BatchingMinCap, theSource.BatchingMinCap},
                                                 std::pair{theCopy.LevelConstraint, theSource.LevelConstraint},
                                                 std::pair{theCopy.ToolUse, theSource.ToolUse},
                                                 std::pair{theCopy.ToolMaxUse, theSource.ToolMaxUse},
                                                 std::pair{theCopy.ToolRework, theSource.ToolRework},
                                                 std::pair{theCopy.ToolActive, theSource.ToolActive},
                                                 std::pair{theCopy.ToolSchConstraint, theSource.ToolSchConstraint}})
        EXPECT_EQ(theCopied, theOriginal);
    // These two are held against fixed values and not against the source, as the copy starts with
    // those of a new resource.
    EXPECT_TRUE(theCopy.TechnologyID.IsNull()) << "a new resource's technology";
    EXPECT_EQ(theCopy.InfiniteCapacity, 0) << "and finite capacity";
    EXPECT_FALSE(theCopyE->Note().GetNoteID() == theSourceE->Note().GetNoteID()) << "a note row of its own";
    // The note's text is loaded explicitly before it is read. The text must match although the
    // note row is a different one.
    theCopyE->Note().Load(Session());
    EXPECT_STREQ(theCopyE->Note().GetText().CStr(), "TRS tool note");

    const std::string theCopyText = Text(theCopyID);
    // The source has machine 1 to tool, but the copy is expected to have copy to machine 1. The
    // inverted pair is thus turned round, and the copy stands on the from side of both rows.
    EXPECT_EQ(PartnersOf("M_ALLOWED", "ALLOWED", theCopyID),
              theCopyText + "|" + Text(itsMachines[0]) + "\n" + theCopyText + "|" + Text(itsMachines[1]) + "\n")
        << "the pair on the to side runs from the copy";
    // The same turn for the denied list: machine 2 to tool becomes copy to machine 2.
    EXPECT_EQ(PartnersOf("M_DENIED", "DENIED", theCopyID), theCopyText + "|" + Text(itsMachines[2]) + "\n");
    EXPECT_EQ(PartnersOf("M_ALLOWED", "ALLOWED", theToolID), theSourcePairs);
    EXPECT_EQ(DownTimeNotes(theCopyID), "TRS down 1\nTRS down 2\n");
    EXPECT_EQ(Rows("SELECT D.STARTDATE, D.ENDDATE, D.EFFICIENCY FROM M_RSCDOWNTIME D WHERE D.RESOURCEID = "
                   + theCopyText + " ORDER BY D.STARTDATE"),
              Rows("SELECT D.STARTDATE, D.ENDDATE, D.EFFICIENCY FROM M_RSCDOWNTIME D WHERE D.RESOURCEID = "
                   + Text(theToolID) + " ORDER BY D.STARTDATE"));
    // Joins each down time of the source with each of the copy and counts the combinations that
    // have the same note ID. The texts compared above would be equal with shared rows too, so only
    // this count tells them apart.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_RSCDOWNTIME S, M_RSCDOWNTIME C WHERE S.RESOURCEID = " + Text(theToolID)
                   + " AND C.RESOURCEID = " + theCopyText + " AND S.NOTEID = C.NOTEID"),
              "0\n")
        << "no down time shares a note row";
    EXPECT_EQ(Rows("SELECT SETUPCLASSID, DEFDURATION FROM M_DEFRSCSETUPCLASS WHERE RESOURCEID = " + theCopyText),
              std::to_string(SETUP_CLASS_ID) + "|600\n");
    // Each select is completed with the same condition on the copy's ID. The last entry expects no
    // rows at all, as current setups are not duplicated.
    for (const auto& [theSelect, theRows] :
         {std::pair<std::string, std::string>{"SELECT SETUPFROMID, SETUPTOID, DURATION FROM M_SETUPDURATION",
                                              std::to_string(SETUP_A) + "|" + std::to_string(SETUP_B) + "|1800\n"},
          {"SELECT SETUPID FROM M_RSCSPECIFICSETUP", std::to_string(SETUP_B) + "\n"},
          {"SELECT SETUPID, DEFDURATIONFROM, DEFDURATIONTO FROM M_DEFRSCSETUP", std::to_string(SETUP_A) + "|10|\n"},
          {"SELECT SETUPID FROM M_RSCSETUP", ""}})
        EXPECT_EQ(Rows(theSelect + " WHERE RESOURCEID = " + theCopyText), theRows) << theSelect;
    EXPECT_EQ(Rows("SELECT SETUPID FROM M_RSCSETUP WHERE RESOURCEID = " + Text(theToolID)), std::to_string(SETUP_A) + "\n")
        << "the source keeps its current setup";
    // Tool, other and copy were saved in that order and hold 1, 2 and 3. The copy therefore gets a
    // new number and does not take over the source's 1.
    EXPECT_EQ(Rows("SELECT RESOURCEID, SEQUENCENUMBER FROM M_RSCSEQUENCE WHERE RSCMODELID = "
                   + std::to_string(MODEL_ID) + " ORDER BY SEQUENCENUMBER"),
              Text(theToolID) + "|1\n" + Text(theOtherE->GetID()) + "|2\n" + theCopyText + "|3\n")
        << "the copy joins the end of the model's sequence";

    // Removing the copy's rows leaves the source's notes.
    {
        // Committed before the notes are read again. Had the copy shared its note rows with the
        // source, deleting them here would empty the source's list in the last check as well.
        DBTransaction theScope(Session());
        theCopyE->DeleteRelatedObjects(true);
        theScope.Commit();
    }
    EXPECT_EQ(DownTimeNotes(theCopyID), "");
    EXPECT_EQ(DownTimeNotes(theToolID), "TRS down 1\nTRS down 2\n");
}

// A refused duplicate must leave three traces: a false result with the message in the source
// object, a copy ID that stays null, and an unchanged list of resources.
TEST_F(ResourceDuplicateTest, ACodeInUseGivesNoDuplicateAndTheReasonInTheSource)
{
    const SQLNullableLong theSourceID = Stored("TRSA", 0);
    Stored("TRSB", 0);
    const std::string theRows = Rows("SELECT CODE FROM M_RESOURCE WHERE CODE LIKE 'TRS%' ORDER BY CODE");
    const MCEnvelope<BRResource> theSourceE = Reread(theSourceID);
    SQLNullableLong theCopyID;
    {
        DBTransaction theScope(Session());
        // The blanks and the lower case matter: the code must be brought to its stored form before
        // it is compared, or " trsb " would not be found to clash with TRSB.
        EXPECT_FALSE(theSourceE->DatabaseDuplicate(" trsb ", theCopyID));
        theScope.Rollback();
    }
    EXPECT_TRUE(HasMessage(*theSourceE.GetPtr(), 100020)) << ErrorText(*theSourceE.GetPtr());
    EXPECT_TRUE(theCopyID.IsNull());
    EXPECT_EQ(Rows("SELECT CODE FROM M_RESOURCE WHERE CODE LIKE 'TRS%' ORDER BY CODE"), theRows);

    // The same normalising on the path that succeeds: " trsc " is stored as TRSC.
    const MCEnvelope<BRResource> theCopyE = Duplicated(theSourceID, " trsc ");
    ASSERT_FALSE(theCopyE.IsNull());
    EXPECT_STREQ(theCopyE->Record().Code, "TRSC") << "the post's own form of a code";
}

// Duplicates one source under three settings of the tree level. At 0 the copy has no work centre,
// while at 1 and 3 it keeps the source's.
TEST_F(ResourceDuplicateTest, TheWorkCentreIsCopiedOnlyWhileTheTreeReachesResources)
{
    const struct {
        int itsTreeLevel;
        bool itsCopied;
    } theCases[] = {{0, false}, {1, true}, {3, true}};
    // The source is saved at level 1, where the work centre applies. Level 0 is set only once the
    // source is stored.
    SetParameter(SysParamNumber("MOD_RscTreeLevel"), 1);
    MCEnvelope<BRResource> theSourceE = NewResource("TRSWC");
    theSourceE->Record().WorkCenterID = SQLNullableLong(WORK_CENTER_ID);
    ASSERT_TRUE(Saved(*theSourceE.GetPtr()));
    for (const auto& theCase : theCases) {
        SetParameter(SysParamNumber("MOD_RscTreeLevel"), theCase.itsTreeLevel);
        // The level is part of the code, giving TRSWC0, TRSWC1 and TRSWC3. A repeated code would
        // be refused as already in use.
        const std::string theCode = "TRSWC" + std::to_string(theCase.itsTreeLevel);
        const MCEnvelope<BRResource> theCopyE = Duplicated(theSourceE->GetID(), theCode.c_str());
        ASSERT_FALSE(theCopyE.IsNull()) << theCase.itsTreeLevel;
        EXPECT_EQ(theCopyE->Record().WorkCenterID.IsNull(), !theCase.itsCopied) << theCase.itsTreeLevel;
    }
}

// Contrasts two ways of cloning in memory. The whole clone is the same resource again, with its
// ID, dates and note ID, while the field clone is a new resource that has only taken over the
// values a caller could write.
TEST_F(ResourceDuplicateTest, AWholeCloneCopiesTheRecordAndNoteAsTheyAreAndAFieldCloneOnlyTheWritableFields)
{
    MCEnvelope<BRResource> theSourceE = NewResource("TRSCLONE");
    // A database duplicate leaves this field null, so a value is needed here to show that the
    // whole clone does carry it.
    theSourceE->Record().TechnologyID = SQLNullableLong(17);
    theSourceE->Note().SetText("TRS clone note", Session());
    ASSERT_TRUE(Saved(*theSourceE.GetPtr()));
    // The clones are made from a fresh read, so the dates compared below are the stored ones.
    const MCEnvelope<BRResource> theStoredE = Reread(theSourceE->GetID());

    const MCEnvelope<BRAPIObj> theTargetE(BRResource::Create(Session()));
    ASSERT_TRUE(theStoredE->CloneInto(theTargetE, true));
    // The cast holds because the target was created as a BRResource just above. The envelope only
    // knows it as a BRAPIObj.
    const BRResource& theWhole = static_cast<BRResource&>(*theTargetE.GetPtr());
    EXPECT_EQ(theWhole.GetID(), theStoredE->GetID());
    EXPECT_EQ(theWhole.Record().CreationDate, theStoredE->Record().CreationDate);
    EXPECT_EQ(theWhole.Record().ModificationDate, theStoredE->Record().ModificationDate);
    EXPECT_EQ(theWhole.Record().TechnologyID, theStoredE->Record().TechnologyID);
    EXPECT_STREQ(theWhole.Record().Code, "TRSCLONE");
    // The whole clone refers to the same note row as its source, where a database duplicate gets a
    // row of its own.
    EXPECT_EQ(static_cast<BRResource&>(*theTargetE.GetPtr()).Note().GetNoteID(), theStoredE->Note().GetNoteID());

    MCEnvelope<BRAPIObj> theFieldsE;
    // No target is prepared this time: the envelope goes in empty and must come back holding the
    // new object.
    theStoredE->GenericClone(theFieldsE, false, MCEnvelope<BRAPIObj>(), true);
    ASSERT_FALSE(theFieldsE.IsNull());
    BRResource& theFields = static_cast<BRResource&>(*theFieldsE.GetPtr());
    EXPECT_TRUE(theFields.GetID().IsNull()) << "the identity is not copied field by field";
    EXPECT_EQ(theFields.Record().CreationDate, 0) << "nor is a read-only field";
    EXPECT_STREQ(theFields.Record().Code, "TRSCLONE");
    // The text has been copied but no note row belongs to it yet, so the ID is null while the text
    // below is already there.
    EXPECT_TRUE(theFields.Note().GetNoteID().IsNull()) << "the note is a text of its own";
    EXPECT_STREQ(theFields.Note().GetText().CStr(), "TRS clone note");
}

} // namespace
