// A setup's save: its rules, its default durations, the duration rows it
// writes from its list, and the count of setups that its class keeps.
#include "SetupFixture.h"

#include "ClientContextScope.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One new setup and the message its save must give. Where a case breaks two rules, the message
// tells which rule is checked first.
struct RuleCase {
    const char* itsNameP;
    const char* itsCodeP;
    std::int32_t itsClassID;
    std::int32_t itsGradationLevel;
    int itsMessage; // 0: saved
};

// GoogleTest finds this by its name and argument types and prints the case's name with it; without
// it the struct would be shown as raw bytes.
void PrintTo(const RuleCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class SetupRuleTest : public SetupTest, public ::testing::WithParamInterface<RuleCase> {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        // This setup holds the code that the duplicate case collides with, and it is the one row
        // that M_SETUP must still have after a refusal.
        WriteSetup(910601, CLASS_ID, "TSUPUSED");
    }
};

TEST_P(SetupRuleTest, ANewSetupIsSavedOrRefused)
{
    const RuleCase& theCase = GetParam();
    MCEnvelope<BRSetup> theSetupE = NewSetup(theCase.itsCodeP, theCase.itsClassID);
    theSetupE->Record().GradationLevel = theCase.itsGradationLevel;
    const bool thePosted = theSetupE->Post(0);
    Session()->Commit();
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(*theSetupE.GetPtr());
        // The expected code is "TSUPNEW" for each saved case. The case given as " tsupnew "
        // thereby shows that a save trims the code and puts it in capitals.
        EXPECT_EQ(Rows("SELECT CODE || '|' || GRADATIONLEVEL FROM M_SETUP WHERE SETUPID = " + Text(theSetupE->GetID())),
                  "TSUPNEW|" + std::to_string(theCase.itsGradationLevel) + "\n");
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(*theSetupE.GetPtr(), theCase.itsMessage)) << ErrorText(*theSetupE.GetPtr());
    EXPECT_NE(ErrorText(*theSetupE.GetPtr()).find("Setup: "), std::string::npos) << "the hint names the setup";
    // The whole table is counted, so this holds only if no other setups are in the database.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SETUP"), "1\n") << "only the setup written beside the library";
}

// TheZQVClientKeepsTheSetupsRules picks cases from this table by position, so a new case belongs
// at the end or the positions there must be changed.
const RuleCase theRuleCases[] = {
    {"Saved", " tsupnew ", SetupTest::CLASS_ID, 0, 0},
    {"SavedWithALevel", "TSUPNEW", SetupTest::CLASS_ID, 3, 0},
    {"NoClass", "TSUPNEW", INV_ID, 0, BRSetup::MSG_NO_SETUP_CLASS},
    {"ClassThatDoesNotExist", "TSUPNEW", 910099, 0, BRSetup::MSG_NO_SETUP_CLASS},
    {"NoClassBeforeANegativeLevel", "TSUPNEW", INV_ID, -1, BRSetup::MSG_NO_SETUP_CLASS},
    {"NegativeLevel", "TSUPNEW", SetupTest::CLASS_ID, -1, BRSetup::MSG_NEGATIVE_GRADATION_LEVEL},
    {"NegativeLevelBeforeAnEmptyCode", " ", SetupTest::CLASS_ID, -1, BRSetup::MSG_NEGATIVE_GRADATION_LEVEL},
    {"EmptyCode", "  ", SetupTest::CLASS_ID, 0, BRDBBaseObj::MSG_CODE_MANDATORY},
    {"CodeWithAComma", "TSUP,NEW", SetupTest::CLASS_ID, 0, BRDBBaseObj::MSG_CODE_BAD_CHARACTER},
    {"CodeOfAnotherSetup", "tsupused", SetupTest::CLASS_ID, 0, BRDBBaseObj::MSG_CODE_NOT_UNIQUE},
};

// The names become part of the test names, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rules, SetupRuleTest, ::testing::ValuesIn(theRuleCases),
                         [](const ::testing::TestParamInfo<RuleCase>& prmInfo) { return prmInfo.param.itsNameP; });

// The ZQV client is held to the setup's own rules as any client is.
TEST_F(SetupRuleTest, TheZQVClientKeepsTheSetupsRules)
{
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    // The cases are NoClass, ClassThatDoesNotExist and NegativeLevel.
    for (const RuleCase& theCase : {theRuleCases[2], theRuleCases[3], theRuleCases[5]}) {
        MCEnvelope<BRSetup> theSetupE = NewSetup(theCase.itsCodeP, theCase.itsClassID);
        theSetupE->Record().GradationLevel = theCase.itsGradationLevel;
        EXPECT_FALSE(theSetupE->Post(0)) << theCase.itsNameP;
        EXPECT_TRUE(HasMessage(*theSetupE.GetPtr(), theCase.itsMessage)) << ErrorText(*theSetupE.GetPtr());
        Session()->Commit();
    }
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SETUP"), "1\n");
}

// New setups are saved on Session() by Saved, while stored ones are read, posted and committed on
// Reader(). A test that posts an object from Stored must therefore commit Reader() itself, as
// Saved commits only Session().
class SetupSaveTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        WriteSetup(TARGET_ID, CLASS_ID, "TSUPTARGET");
        WriteResource();
    }

    MCEnvelope<BRSetup> Stored(const SQLNullableLong& prmID) { return BRSetup::GetByID(prmID, Reader()); }

    static SQLNullableLong Target() { return SQLNullableLong(TARGET_ID); }
    static SQLNullableLong Resource() { return SQLNullableLong(RESOURCE_ID); }
    static constexpr std::int32_t TARGET_ID = 910602;
};

// Only values below zero become NULL: -5 is stored as NULL, while 0 stays 0 as a real duration.
TEST_F(SetupSaveTest, ANegativeDefaultDurationIsStoredAsNone)
{
    MCEnvelope<BRSetup> theSetupE = NewSetup("TSUPDEF");
    ASSERT_TRUE(theSetupE->SetFieldValueAsString("DefDurationFrom", "-5"));
    ASSERT_TRUE(theSetupE->SetFieldValueAsString("DefDurationTo", "0"));
    ASSERT_TRUE(Saved(*theSetupE.GetPtr()));
    const std::string theID = Text(theSetupE->GetID());
    // The NULL is spelled out as text, which keeps it apart from a stored 0 and keeps the
    // concatenation from becoming NULL.
    EXPECT_EQ(Rows("SELECT COALESCE(CAST(DEFDURATIONFROM AS VARCHAR(12)), 'NULL') || '|' || DEFDURATIONTO FROM M_SETUP"
                   " WHERE SETUPID = " + theID),
              "NULL|0\n");
    MCEnvelope<BRSetup> theStoredE = Stored(theSetupE->GetID());
    // Only the other default is changed, so this also shows that the NULL survives being read and
    // saved again.
    ASSERT_TRUE(theStoredE->SetFieldValueAsString("DefDurationTo", "25"));
    EXPECT_TRUE(theStoredE->Post(0)) << ErrorText(*theStoredE.GetPtr());
    Reader()->Commit();
    EXPECT_EQ(Rows("SELECT COALESCE(CAST(DEFDURATIONFROM AS VARCHAR(12)), 'NULL') || '|' || DEFDURATIONTO FROM M_SETUP"
                   " WHERE SETUPID = " + theID),
              "NULL|25\n");
}

TEST_F(SetupSaveTest, ASaveWritesItsListAsDurationsFromItself)
{
    MCEnvelope<BRSetup> theSetupE = NewSetup("TSUPLIST");
    AddDuration(*theSetupE.GetPtr(), Target(), SQLNullableLong(INV_ID), 30);
    AddDuration(*theSetupE.GetPtr(), Target(), Resource(), 45);
    // An element that names another setup as its start is still written from this one.
    MCEnvelope<BRAPIObj> theLastE;
    // Index 1 is the element added second, the one for the resource with duration 45.
    ASSERT_TRUE(theSetupE->BRVectorGetElement(theLastE, "SetupDurationList", 1));
    static_cast<SetupDuration&>(*theLastE.GetPtr()).SetSetupFromID(Target());
    ASSERT_TRUE(Saved(*theSetupE.GetPtr()));
    const std::string theID = Text(theSetupE->GetID());
    // Had the start set on the element been used, the second row would run from 910602 to itself
    // and be missing here.
    EXPECT_EQ(Durations(theSetupE->GetID()), theID + ">910602@=30\n" + theID + ">910602@910101=45\n");
}

TEST_F(SetupSaveTest, AListNeverReadIsWrittenBackWithTheRowsOfResources)
{
    MCEnvelope<BRSetup> theSetupE = NewSetup("TSUPKEEP");
    AddDuration(*theSetupE.GetPtr(), Target(), SQLNullableLong(INV_ID), 30);
    ASSERT_TRUE(Saved(*theSetupE.GetPtr()));
    const std::string theID = Text(theSetupE->GetID());
    // A resource's own row from the setup, written beside the library.
    Rows("INSERT INTO M_SETUPDURATION (SETUPFROMID, SETUPTOID, RESOURCEID, DURATION) VALUES (" + theID
         + ", 910602, 910101, 50)");
    // The list is not asked for between this read and the post. The save must still keep both the
    // row from the first save and the one added by SQL.
    MCEnvelope<BRSetup> theStoredE = Stored(theSetupE->GetID());
    theStoredE->Record().GradationLevel = 4;
    EXPECT_TRUE(theStoredE->Post(0)) << ErrorText(*theStoredE.GetPtr());
    Reader()->Commit();
    EXPECT_EQ(Durations(theSetupE->GetID()), theID + ">910602@=30\n" + theID + ">910602@910101=50\n");
}

TEST_F(SetupSaveTest, RemovedAndClearedElementsLeaveNoRows)
{
    MCEnvelope<BRSetup> theSetupE = NewSetup("TSUPGONE");
    AddDuration(*theSetupE.GetPtr(), Target(), SQLNullableLong(INV_ID), 30);
    AddDuration(*theSetupE.GetPtr(), Target(), Resource(), 45);
    ASSERT_TRUE(Saved(*theSetupE.GetPtr()));
    const std::string theID = Text(theSetupE->GetID());
    MCEnvelope<BRSetup> theStoredE = Stored(theSetupE->GetID());
    MCEnvelope<BRAPIObj> theElementE;
    int theIndex = 0;
    // The element is looked for by its duration, so the test does not depend on the order in which
    // the stored rows are read into the list.
    while (theStoredE->BRVectorGetElement(theElementE, "SetupDurationList", theIndex)
           && static_cast<SetupDuration&>(*theElementE.GetPtr()).GetDuration() != 45)
        ++theIndex;
    ASSERT_TRUE(theStoredE->BRVectorDeleteElement("SetupDurationList", theIndex));
    EXPECT_TRUE(theStoredE->Post(0)) << ErrorText(*theStoredE.GetPtr());
    Reader()->Commit();
    EXPECT_EQ(Durations(theSetupE->GetID()), theID + ">910602@=30\n");

    // An emptied list is not the same as one never read: here the post removes the remaining row,
    // where an untouched list keeps its rows. The same object is posted a second time, so its list
    // must still be in step with the table after the first save.
    ASSERT_TRUE(theStoredE->BRVectorClearAll("SetupDurationList"));
    EXPECT_TRUE(theStoredE->Post(0)) << ErrorText(*theStoredE.GetPtr());
    Reader()->Commit();
    EXPECT_EQ(Durations(theSetupE->GetID()), "");
}

TEST_F(SetupSaveTest, TheClassesCountTheirSetupsAsSetupsJoinLeaveAndGo)
{
    // The counts come in order of class ID: CLASS_ID first, then OTHER_CLASS_ID.
    const auto theCounts = [this]() {
        return Rows("SELECT STATECOUNT FROM M_SETUPCLASS WHERE SETUPCLASSID IN (910001, 910002) ORDER BY SETUPCLASSID");
    };
    MCEnvelope<BRSetup> theFirstE = NewSetup("TSUPCOUNT1");
    ASSERT_TRUE(Saved(*theFirstE.GetPtr()));
    // The class started at 0 and one setup was saved through the library, yet the count is 2. The
    // save counts the rows afresh instead of adding one.
    EXPECT_EQ(theCounts(), "2\n0\n") << "with the setup written beside the library";
    MCEnvelope<BRSetup> theSecondE = NewSetup("TSUPCOUNT2");
    ASSERT_TRUE(Saved(*theSecondE.GetPtr()));
    EXPECT_EQ(theCounts(), "3\n0\n");

    // Moving a saved setup must update both classes, the one it leaves (3 to 2) and the one it
    // joins (0 to 1).
    theSecondE->Record().SetupClassID = SQLNullableLong(OTHER_CLASS_ID);
    ASSERT_TRUE(Saved(*theSecondE.GetPtr()));
    EXPECT_EQ(theCounts(), "2\n1\n");

    EXPECT_TRUE(theFirstE->Delete()) << ErrorText(*theFirstE.GetPtr());
    Session()->Commit();
    // The first class falls from 2 to 1, the one left being TSUPTARGET. A count taken before the
    // row was deleted would still give 2.
    EXPECT_EQ(theCounts(), "1\n1\n") << "counted after the setup's row is gone";
}

} // namespace
