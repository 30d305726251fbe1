// A setup class's save checks its record and its class resets and writes the
// resets as a whole; its delete takes every row that names it.
#include "SetupClassFixture.h"

#include "BRClientContext.h"
#include "ClientContextScope.h"
#include "ClassReset.h"
#include "DBTransaction.h"
#include "MCOREdouble.h"
#include "SQLNullIndicator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Rules of the record.

struct RecordCase {
    const char* itsNameP;
    // Applied to a record that NewClass has already made valid, so a case states just its
    // departure from that.
    std::function<void(BRSetupClassStruct&)> itsChange;
    int itsMessage; // 0: saved
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const RecordCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class SetupClassRecordTest : public SetupClassTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(SetupClassRecordTest, ANewClassIsSavedOrRefused)
{
    const RecordCase& theCase = GetParam();
    const MCEnvelope<BRSetupClass> theClassE = NewClass("TSCRULE");
    theCase.itsChange(theClassE->Record());
    const bool thePosted = theClassE->Post(0);
    // Committed whether or not the post succeeded: a row left behind by a refused post would then
    // be stored and show up in the count below.
    Session()->Commit();
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(*theClassE.GetPtr());
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SETUPCLASS WHERE CODE = 'TSCRULE'"), "1\n");
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(*theClassE.GetPtr(), theCase.itsMessage)) << ErrorText(*theClassE.GetPtr());
    EXPECT_NE(ErrorText(*theClassE.GetPtr()).find("Setup class: "), std::string::npos) << "the hint names the type";
    // The pattern is wider than TSCRULE because some cases replace the code, for instance by
    // "TSC,1".
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SETUPCLASS WHERE CODE LIKE 'TSC%'"), "0\n");
}

// The gradation types mark out the range: 3 is saved, 4 and -2 are out of range, and -1 has a
// message of its own for a type not set. The weights are compared with zero by tolerance: exactly
// minus the tolerance is saved, -0.001 is refused. Where a case breaks several rules, the message
// given is the one that must be reported, which ties down which check wins.
const RecordCase theRecordCases[] = {
    {"AsCreatedButTheGradationType", [](BRSetupClassStruct& prmRecord) { prmRecord.GradationType = -1; },
     BRSetupClass::MSG_GRADATION_TYPE_UNSET},
    {"GradationTypeThree", [](BRSetupClassStruct& prmRecord) { prmRecord.GradationType = 3; }, 0},
    {"GradationTypeFour", [](BRSetupClassStruct& prmRecord) { prmRecord.GradationType = 4; },
     BRSetupClass::MSG_GRADATION_TYPE_RANGE},
    {"GradationTypeMinusTwo", [](BRSetupClassStruct& prmRecord) { prmRecord.GradationType = -2; },
     BRSetupClass::MSG_GRADATION_TYPE_RANGE},
    {"SetupWeightAtMinusTheTolerance",
     [](BRSetupClassStruct& prmRecord) { prmRecord.SetupWeight = -MCDouble::GetTolerance(); }, 0},
    {"SetupWeightBelowZero", [](BRSetupClassStruct& prmRecord) { prmRecord.SetupWeight = -0.001; },
     BRSetupClass::MSG_NEGATIVE_SETUP_WEIGHT},
    {"GradationWeightBelowZero", [](BRSetupClassStruct& prmRecord) { prmRecord.GradationWeight = -0.001; },
     BRSetupClass::MSG_NEGATIVE_GRADATION_WEIGHT},
    {"BothWeightsBelowZeroAndNoGradationType",
     [](BRSetupClassStruct& prmRecord) {
         // Three faults in one record: the setup weight's message is expected, not the gradation
         // weight's or the gradation type's.
         prmRecord.SetupWeight = -1.0;
         prmRecord.GradationWeight = -1.0;
         prmRecord.GradationType = -1;
     },
     BRSetupClass::MSG_NEGATIVE_SETUP_WEIGHT},
    {"SequenceNumberBelowZero", [](BRSetupClassStruct& prmRecord) { prmRecord.SequenceNumber = -1; },
     BRSetupClass::MSG_NEGATIVE_SEQUENCE},
    {"OnlyToolsCarryTheState",
     [](BRSetupClassStruct& prmRecord) {
         // The next case clears MchState alone and is refused, so it is ToolState that lets this
         // record pass.
         prmRecord.MchState = 0;
         prmRecord.ToolState = 1;
     },
     0},
    {"NeitherMachinesNorToolsCarryTheState", [](BRSetupClassStruct& prmRecord) { prmRecord.MchState = 0; },
     BRSetupClass::MSG_NO_STATE},
    {"SchSetupTwo", [](BRSetupClassStruct& prmRecord) { prmRecord.SchSetup = 2; },
     BRSetupClass::MSG_SCH_SETUP_NOT_BOOLEAN},
    {"SchSetupTwoAndNoState",
     [](BRSetupClassStruct& prmRecord) {
         // Each of the two changes is refused when made alone, with different messages; together
         // the missing state is the one reported.
         prmRecord.SchSetup = 2;
         prmRecord.MchState = 0;
     },
     BRSetupClass::MSG_NO_STATE},
    {"CodeOfBlanks", [](BRSetupClassStruct& prmRecord) { std::strcpy(prmRecord.Code, "   "); },
     BRDBBaseObj::MSG_CODE_MANDATORY},
    {"CodeWithAComma", [](BRSetupClassStruct& prmRecord) { std::strcpy(prmRecord.Code, "TSC,1"); },
     BRDBBaseObj::MSG_CODE_BAD_CHARACTER},
    {"CodeWithAQuoteAndABadSequence",
     [](BRSetupClassStruct& prmRecord) {
         // The expected message is the sequence number's although the code holds a quote, so the
         // check of the sequence number has to come through ahead of the code's.
         std::strcpy(prmRecord.Code, "TSC\"1");
         prmRecord.SequenceNumber = -1;
     },
     BRSetupClass::MSG_NEGATIVE_SEQUENCE},
};

// The case's name becomes part of the test's name, so itsNameP must be unique within the table and
// made of letters, digits or underscores; GoogleTest rejects others.
INSTANTIATE_TEST_SUITE_P(Rules, SetupClassRecordTest, ::testing::ValuesIn(theRecordCases),
                         [](const ::testing::TestParamInfo<RecordCase>& prmInfo) { return prmInfo.param.itsNameP; });

TEST_F(SetupClassTest, ACodeIsStoredTrimmedInUpperCaseAndOnlyOnce)
{
    // Blanks on both sides and mixed case: "  tscCode " must be stored as "TSCCODE". The second
    // class gives that stored form directly, so its clash shows that uniqueness is judged on the
    // converted code.
    const MCEnvelope<BRSetupClass> theClassE = NewClass("  tscCode ");
    ASSERT_TRUE(Saved(*theClassE.GetPtr()));
    EXPECT_EQ(Rows("SELECT CODE FROM M_SETUPCLASS WHERE SETUPCLASSID = " + Text(theClassE->GetID())), "TSCCODE\n");
    const MCEnvelope<BRSetupClass> theSecondE = NewClass("TSCCODE");
    EXPECT_FALSE(theSecondE->Post(0));
    EXPECT_TRUE(HasMessage(*theSecondE.GetPtr(), BRDBBaseObj::MSG_CODE_NOT_UNIQUE)) << ErrorText(*theSecondE.GetPtr());
}

TEST_F(SetupClassTest, AStoredClassKeepsItsIDAndANonNegativeStateCount)
{
    // Saved in one transaction, the rows carry one date: what refuses is the
    // changed ID, not the other row's later date.
    DBTransaction theScope(Session());
    const MCEnvelope<BRSetupClass> theClassE = NewClass("TSCSTORED");
    const MCEnvelope<BRSetupClass> theOtherE = NewClass("TSCOTHER");
    ASSERT_TRUE(theClassE->Post(0)) << ErrorText(*theClassE.GetPtr());
    ASSERT_TRUE(theOtherE->Post(0)) << ErrorText(*theOtherE.GetPtr());
    ASSERT_TRUE(theScope.Commit());

    theClassE->Record().StateCount = -1;
    EXPECT_FALSE(theClassE->Post(0));
    EXPECT_TRUE(HasMessage(*theClassE.GetPtr(), BRSetupClass::MSG_NEGATIVE_STATE_COUNT))
        << ErrorText(*theClassE.GetPtr());
    // Not reachable through the exports, where the identity field is read-only.
    theClassE->SetID(theOtherE->GetID());
    // StateCount has not been set back from -1, so this post breaks two rules, and the changed ID
    // is the one that must be reported.
    EXPECT_FALSE(theClassE->Post(0));
    EXPECT_TRUE(HasMessage(*theClassE.GetPtr(), BRSetupClass::MSG_ID_CHANGED)) << ErrorText(*theClassE.GetPtr());
}

TEST_F(SetupClassTest, NullAndNegativeDurationsAreStoredAsZero)
{
    const MCEnvelope<BRSetupClass> theClassE = NewClass("TSCDURATION");
    theClassE->Record().ResetDuration.itsValue = -5;
    // A value counts only while its indicator says not null. Without this call -5 could pass for a
    // null, and the negative case would go untested. DefDuration is left as created to cover the
    // null.
    SQLSetNotNullIndicator(theClassE->Record().ResetDuration.itsIndicator);
    ASSERT_TRUE(Saved(*theClassE.GetPtr()));
    EXPECT_EQ(Rows("SELECT DEFDURATION, RESETDURATION FROM M_SETUPCLASS WHERE SETUPCLASSID = "
                   + Text(theClassE->GetID())),
              "0|0\n");
    // Read back through the second session, so the zeros come from the stored row and not from the
    // object that was posted.
    const MCEnvelope<BRSetupClass> theStoredE = BRSetupClass::GetByID(theClassE->GetID(), Reader());
    ASSERT_FALSE(theStoredE.IsNull());
    EXPECT_EQ(theStoredE->Record().DefDuration.itsValue, 0);
    EXPECT_EQ(theStoredE->Record().ResetDuration.itsValue, 0);

    // A positive duration on the stored class must survive: only the null and the negative were
    // turned into 0, so the row goes from 0|0 to 90|0.
    theStoredE->Record().DefDuration.itsValue = 90;
    SQLSetNotNullIndicator(theStoredE->Record().DefDuration.itsIndicator);
    EXPECT_TRUE(theStoredE->Post(0)) << ErrorText(*theStoredE.GetPtr());
    // The class was read through Reader, so its post belongs to that session's transaction, and a
    // commit on Session() would not store it.
    Reader()->Commit();
    EXPECT_EQ(Rows("SELECT DEFDURATION, RESETDURATION FROM M_SETUPCLASS WHERE SETUPCLASSID = "
                   + Text(theClassE->GetID())),
              "90|0\n");
}

// Rules of the class resets: the list of class A, with classes B and C stored.

enum ClassName { A, B, C, NONE, MISSING };

// The pairs hold names instead of IDs because the table is built before any class is stored; IDOf
// turns them into IDs while the test runs.
struct ResetCase {
    const char* itsNameP;
    std::vector<std::pair<ClassName, ClassName>> itsResets; // affects, affected by
    int itsMessage; // 0: saved
};

void PrintTo(const ResetCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class ClassResetRuleTest : public SetupClassTest, public ::testing::WithParamInterface<ResetCase> {
protected:
    // Valid only once the test body has stored B and C and assigned itsClassE, as the members are
    // empty until then.
    SQLNullableLong IDOf(ClassName prmName)
    {
        switch (prmName) {
        case A:
            return itsClassE->GetID();
        case B:
            return itsB;
        case C:
            return itsC;
        case NONE:
            return SQLNullableLong(INV_ID);
        // Leaves the switch instead of returning, so the statement after it serves this case and
        // also gives the function a value on every path.
        case MISSING:
            break;
        }
        // An ID 1000 beyond that of C. The few classes a test stores do not come near it, so it
        // stands for a class that does not exist.
        return SQLNullableLong(itsC.Value() + 1000);
    }

    MCEnvelope<BRSetupClass> itsClassE;
    SQLNullableLong itsB;
    SQLNullableLong itsC;
};

TEST_P(ClassResetRuleTest, TheListIsSavedOrRefused)
{
    const ResetCase& theCase = GetParam();
    itsB = StoredClass("TSCB");
    itsC = StoredClass("TSCC");
    itsClassE = NewClass("TSCA");
    // A is saved with an empty list first, because a reset names its classes by ID and a class has
    // none until it is posted. The post further down is the one that checks and writes the resets.
    ASSERT_TRUE(Saved(*itsClassE.GetPtr()));
    for (const auto& [theAffects, theAffectedBy] : theCase.itsResets)
        ASSERT_TRUE(AddReset(*itsClassE.GetPtr(), IDOf(theAffects), IDOf(theAffectedBy)));
    const bool thePosted = itsClassE->Post(0);
    Session()->Commit();
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(*itsClassE.GetPtr());
        const std::string theStored = StoredResets();
        // StoredResets ends each row with a line break, so counting the breaks counts the rows.
        // OneEachWay gives "TSCA>TSCC\nTSCB>TSCA\n", which is 2 for its two pairs.
        EXPECT_EQ(std::count(theStored.begin(), theStored.end(), '\n'), theCase.itsResets.size()) << theStored;
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(*itsClassE.GetPtr(), theCase.itsMessage)) << ErrorText(*itsClassE.GetPtr());
    EXPECT_NE(ErrorText(*itsClassE.GetPtr()).find("Setup class: TSCA"), std::string::npos);
    // The list is refused as a whole. In SamePairTwice the first two resets are valid on their
    // own, yet neither may be stored.
    EXPECT_EQ(StoredResets(), "");
}

// BetweenTwoOtherClasses shows that a reset in A's list need not name A. Several cases fix which
// rule wins: A>A given twice is reported as a duplicate and not as a class resetting itself, and a
// swapped pair is reported even though a later reset names a missing class.
const ResetCase theResetCases[] = {
    {"OneEachWay", {{B, A}, {A, C}}, 0},
    {"TwoResettingTheClass", {{B, A}, {C, A}}, 0},
    {"BetweenTwoOtherClasses", {{B, C}}, 0},
    {"MissingClassAffecting", {{MISSING, A}}, BRSetupClass::MSG_RESET_CLASS_MISSING},
    {"MissingClassAffected", {{B, MISSING}}, BRSetupClass::MSG_RESET_CLASS_MISSING},
    {"NoClassAffecting", {{NONE, A}}, BRSetupClass::MSG_RESET_CLASS_MISSING},
    {"SamePairTwice", {{B, A}, {C, A}, {B, A}}, BRSetupClass::MSG_DUPLICATE_RESET},
    {"SamePairSwapped", {{B, A}, {A, B}}, BRSetupClass::MSG_RESETS_EACH_OTHER},
    {"ClassResettingItself", {{A, A}}, BRSetupClass::MSG_RESETS_ITSELF},
    {"ClassResettingItselfTwice", {{A, A}, {A, A}}, BRSetupClass::MSG_DUPLICATE_RESET},
    {"SwappedBeforeALaterMissingClass", {{B, A}, {A, B}, {MISSING, A}}, BRSetupClass::MSG_RESETS_EACH_OTHER},
};

INSTANTIATE_TEST_SUITE_P(Rules, ClassResetRuleTest, ::testing::ValuesIn(theResetCases),
                         [](const ::testing::TestParamInfo<ResetCase>& prmInfo) { return prmInfo.param.itsNameP; });

// The list holds A>B and then B>A. The message must contain "TSCB -> TSCA", which is the second of
// them, the one that closes the pair.
TEST_F(SetupClassTest, TwoClassesThatResetEachOtherAreNamedInTheMessage)
{
    const SQLNullableLong theA = StoredClass("TSCA");
    const SQLNullableLong theB = StoredClass("TSCB");
    const MCEnvelope<BRSetupClass> theClassE = BRSetupClass::GetByID(theA, Session());
    ASSERT_TRUE(AddReset(*theClassE.GetPtr(), theA, theB));
    ASSERT_TRUE(AddReset(*theClassE.GetPtr(), theB, theA));
    EXPECT_FALSE(theClassE->Post(0));
    EXPECT_NE(ErrorText(*theClassE.GetPtr()).find("TSCB -> TSCA"), std::string::npos) << ErrorText(*theClassE.GetPtr());
}

TEST_F(SetupClassTest, AResetAddedToANewClassNamesNoClassAndIsRefused)
{
    const SQLNullableLong theB = StoredClass("TSCB");
    const MCEnvelope<BRSetupClass> theClassE = NewClass("TSCA");
    // The affected-by side is left out for the class to fill in, but a class not yet posted has no
    // ID to put there. The reset thus names no class and is refused, while the same call on a
    // stored class succeeds and gives B>A.
    ASSERT_TRUE(AddReset(*theClassE.GetPtr(), theB));
    EXPECT_FALSE(theClassE->Post(0));
    EXPECT_TRUE(HasMessage(*theClassE.GetPtr(), BRSetupClass::MSG_RESET_CLASS_MISSING))
        << ErrorText(*theClassE.GetPtr());
}

// The ZQV client relaxes no rule of a setup class; its errors name no class.
using ZQVSetupClassTest = SetupClassTest;

TEST_F(ZQVSetupClassTest, TheRulesHoldAsForAnyClientWithoutTheHint)
{
    const SQLNullableLong theA = StoredClass("TSCA");
    const SQLNullableLong theB = StoredClass("TSCB");
    // Set after A and B are stored, so they are saved under the usual client and just the posts
    // below run as the ZQV client.
    const ClientContextScope theContext(BRClientContext::ZQV_CLIENT);
    const MCEnvelope<BRSetupClass> theNewE = NewClass("TSCNEW");
    theNewE->Record().GradationType = -1;
    EXPECT_FALSE(theNewE->Post(0));
    EXPECT_TRUE(HasMessage(*theNewE.GetPtr(), BRSetupClass::MSG_GRADATION_TYPE_UNSET)) << ErrorText(*theNewE.GetPtr());
    // The record test requires this same text for the usual client; here the message stays but the
    // hint must be gone.
    EXPECT_EQ(ErrorText(*theNewE.GetPtr()).find("Setup class: "), std::string::npos) << ErrorText(*theNewE.GetPtr());

    const MCEnvelope<BRSetupClass> theClassE = BRSetupClass::GetByID(theA, Session());
    ASSERT_TRUE(AddReset(*theClassE.GetPtr(), theA, theB));
    ASSERT_TRUE(AddReset(*theClassE.GetPtr(), theB, theA));
    EXPECT_FALSE(theClassE->Post(0));
    // Dropping the hint does not drop the message's own details: the pair of codes is still named.
    EXPECT_NE(ErrorText(*theClassE.GetPtr()).find("TSCB -> TSCA"), std::string::npos) << ErrorText(*theClassE.GetPtr());
}

// Writing the list.

TEST_F(SetupClassTest, AResetGivenOnlyWhatItIsResetByIsResetByTheClass)
{
    const SQLNullableLong theA = StoredClass("TSCA");
    const SQLNullableLong theB = StoredClass("TSCB");
    const MCEnvelope<BRSetupClass> theClassE = BRSetupClass::GetByID(theA, Session());
    // Only B is given, as the affecting side. A has an ID by now, so the class fills itself in on
    // the other side and the row reads B>A.
    ASSERT_TRUE(AddReset(*theClassE.GetPtr(), theB));
    ASSERT_TRUE(Saved(*theClassE.GetPtr()));
    EXPECT_EQ(StoredResets(), "TSCB>TSCA\n");
}

TEST_F(SetupClassTest, AListNeverReadLeavesTheRowsAlone)
{
    const SQLNullableLong theA = StoredClass("TSCA");
    // A reset the list's rules would refuse: a post that read the list would fail.
    WriteReset(theA, theA);
    const MCEnvelope<BRSetupClass> theClassE = BRSetupClass::GetByID(theA, Reader());
    ASSERT_FALSE(theClassE.IsNull());
    // Changes the record alone and never asks for ClassResetList, so the post has something to
    // write without the list having been read.
    theClassE->Record().SequenceNumber = 7;
    EXPECT_TRUE(theClassE->Post(0)) << ErrorText(*theClassE.GetPtr());
    Reader()->Commit();
    EXPECT_EQ(StoredResets(), "TSCA>TSCA\n");
}

// Classes A, B and C stored, and the resets B>A, A>C and B>C written beside the library.
class StoredResetsTest : public SetupClassTest {
protected:
    void SetUp() override
    {
        // Must come first: it starts the session through which the classes and resets below are
        // written.
        SetupClassTest::SetUp();
        itsA = StoredClass("TSCA");
        itsB = StoredClass("TSCB");
        itsC = StoredClass("TSCC");
        WriteReset(itsB, itsA);
        WriteReset(itsA, itsC);
        // The one reset that does not name A. It acts as a control: the tests built on this
        // fixture change or delete A and expect this row to be left.
        WriteReset(itsB, itsC);
    }

    // Class A as the second session reads it.
    MCEnvelope<BRSetupClass> ReadA()
    {
        MCEnvelope<BRSetupClass> theClassE = BRSetupClass::GetByID(itsA, Reader());
        // An ASSERT cannot be used in a function that returns a value, so this check reports and
        // goes on. The callers assert on the result again before they use it.
        EXPECT_FALSE(theClassE.IsNull());
        return theClassE;
    }

    SQLNullableLong itsA;
    SQLNullableLong itsB;
    SQLNullableLong itsC;
};

TEST_F(StoredResetsTest, AListReadAndUnchangedIsWrittenAgainAsItWasRead)
{
    const MCEnvelope<BRSetupClass> theClassE = ReadA();
    ASSERT_FALSE(theClassE.IsNull());
    int theCount = 0;
    // Asking for the count reads the list, and a list that was read is written again by the post.
    // It holds B>A and A>C; B>C is stored too but does not name the class, hence 2 and not 3.
    ASSERT_TRUE(theClassE->BRVectorGetElementCount("ClassResetList", theCount));
    EXPECT_EQ(theCount, 2) << "the resets that name the class on either side";
    // Written after the list was read: the list's post replaces it.
    WriteReset(itsC, itsA);
    EXPECT_TRUE(theClassE->Post(0)) << ErrorText(*theClassE.GetPtr());
    Reader()->Commit();
    EXPECT_EQ(StoredResets(), "TSCA>TSCC\nTSCB>TSCA\nTSCB>TSCC\n");
}

TEST_F(StoredResetsTest, ARemovedResetGoesAndTheOthersStay)
{
    const MCEnvelope<BRSetupClass> theClassE = ReadA();
    ASSERT_FALSE(theClassE.IsNull());
    MCEnvelope<BRAPIObj> theResetE;
    int theIndex = 0;
    // Searches by content, so the test does not depend on the order of the list. Affecting class B
    // is enough to identify B>A, since the other element is A>C. The loop also ends when there is
    // no element at theIndex.
    while (theClassE->BRVectorGetElement(theResetE, "ClassResetList", theIndex)
           && !(static_cast<ClassReset&>(*theResetE.GetPtr()).GetAffectsID() == itsB))
        ++theIndex;
    ASSERT_TRUE(theClassE->BRVectorDeleteElement("ClassResetList", theIndex));
    EXPECT_TRUE(theClassE->Post(0)) << ErrorText(*theClassE.GetPtr());
    Reader()->Commit();
    EXPECT_EQ(StoredResets(), "TSCA>TSCC\nTSCB>TSCC\n");
}

TEST_F(StoredResetsTest, AClearedListLeavesNoRowThatNamesTheClass)
{
    const MCEnvelope<BRSetupClass> theClassE = ReadA();
    ASSERT_FALSE(theClassE.IsNull());
    // Cleared without reading an element first. The empty list still replaces the stored one on
    // both sides: A>C and B>A go, and B>C stays.
    ASSERT_TRUE(theClassE->BRVectorClearAll("ClassResetList"));
    EXPECT_TRUE(theClassE->Post(0)) << ErrorText(*theClassE.GetPtr());
    Reader()->Commit();
    EXPECT_EQ(StoredResets(), "TSCB>TSCC\n");
}

// Delete and clone.

TEST_F(StoredResetsTest, ADeleteTakesEveryRowThatNamesTheClassAndItsNote)
{
    Rows("INSERT INTO M_RESOURCE (RESOURCEID, CODE) VALUES (" + std::to_string(RESOURCE_ID) + ", 'TSCLATHE')");
    Rows("INSERT INTO M_RSCMODELLIST (RSCMODELLISTID, RESOURCEID) VALUES (" + std::to_string(MODEL_LIST_ID) + ", "
         + std::to_string(RESOURCE_ID) + ")");
    // B gets the same rows as A, so the checks after the delete can tell a delete limited to A
    // from one that empties the tables.
    for (const SQLNullableLong& theClass : {itsA, itsB}) {
        Rows("INSERT INTO M_DEFRSCSETUPCLASS (SETUPCLASSID, RESOURCEID, DEFDURATION) VALUES (" + Text(theClass) + ", "
             + std::to_string(RESOURCE_ID) + ", 60)");
        Rows("INSERT INTO M_RSCMODELSETUPRSP (SETUPCLASSID, RSCMODELLISTID, STATE, USED) VALUES (" + Text(theClass)
             + ", " + std::to_string(MODEL_LIST_ID) + ", 0, 1)");
    }
    const MCEnvelope<BRSetupClass> theClassE = ReadA();
    ASSERT_FALSE(theClassE.IsNull());
    theClassE->Note().SetText("Paint colours", Reader());
    ASSERT_TRUE(theClassE->Post(0)) << ErrorText(*theClassE.GetPtr());
    Reader()->Commit();
    // Taken while the class still exists, because the note's row has to be looked up by ID after
    // the delete.
    const std::string theNoteID = Text(theClassE->Note().GetNoteID());
    ASSERT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTEID = " + theNoteID), "1\n");

    EXPECT_TRUE(theClassE->Delete()) << ErrorText(*theClassE.GetPtr());
    Reader()->Commit();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SETUPCLASS WHERE SETUPCLASSID = " + Text(itsA)), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTEID = " + theNoteID), "0\n");
    EXPECT_EQ(StoredResets(), "TSCB>TSCC\n");
    // Comparing the whole result checks two things at once: A's row is gone, and exactly one row,
    // B's, remains.
    EXPECT_EQ(Rows("SELECT SETUPCLASSID FROM M_DEFRSCSETUPCLASS WHERE RESOURCEID = " + std::to_string(RESOURCE_ID)),
              Text(itsB) + "\n");
    EXPECT_EQ(Rows("SELECT SETUPCLASSID FROM M_RSCMODELSETUPRSP WHERE SETUPCLASSID IN (" + Text(itsA) + ", "
                   + Text(itsB) + ")"),
              Text(itsB) + "\n");
}

TEST_F(SetupClassTest, AWholeCloneCopiesTheRecordWithItsIDAndCountAndTheNote)
{
    const MCEnvelope<BRSetupClass> theClassE = NewClass("TSCA");
    theClassE->Note().SetText("Colours", Session());
    theClassE->Record().SequenceNumber = 4;
    ASSERT_TRUE(Saved(*theClassE.GetPtr()));
    // Set after the save, so the value 3 exists only in the object. A clone that read the stored
    // row again would not show it.
    theClassE->Record().StateCount = 3;

    MCEnvelope<BRAPIObj> theWholeE;
    // The second argument chooses the kind of clone: true copies the record whole, with ID and
    // state count, while false, used further down, copies field by field and leaves those two out.
    theClassE->GenericClone(theWholeE, true, MCEnvelope<BRAPIObj>(), true);
    ASSERT_FALSE(theWholeE.IsNull());
    auto& theWhole = static_cast<BRSetupClass&>(*theWholeE.GetPtr());
    EXPECT_EQ(theWhole.GetID().Value(), theClassE->GetID().Value());
    EXPECT_EQ(theWhole.Record().StateCount, 3);
    EXPECT_EQ(theWhole.Record().CreationDate, theClassE->Record().CreationDate);
    // Checked before the values are compared, since two missing note IDs could otherwise look
    // equal.
    EXPECT_FALSE(theWhole.Note().GetNoteID().IsNull());
    EXPECT_EQ(theWhole.Note().GetNoteID().Value(), theClassE->Note().GetNoteID().Value());

    MCEnvelope<BRAPIObj> theFieldsE;
    theClassE->GenericClone(theFieldsE, false, MCEnvelope<BRAPIObj>(), true);
    ASSERT_FALSE(theFieldsE.IsNull());
    auto& theFields = static_cast<BRSetupClass&>(*theFieldsE.GetPtr());
    EXPECT_TRUE(theFields.GetID().IsNull()) << "the identity is not copied field by field";
    EXPECT_EQ(theFields.Record().StateCount, 0) << "nor is a read-only field";
    // An ordinary field does come across, so the empty ID and the count of 0 above are exclusions
    // and not a clone that copied nothing.
    EXPECT_EQ(theFields.Record().SequenceNumber, 4);
    EXPECT_STREQ(theFields.Record().Code, "TSCA");
}

} // namespace
