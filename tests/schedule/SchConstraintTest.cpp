// Scheduled constraints: the checks of a first post by type, the refusal of a
// second post and of a client's delete, the library's own delete, and the
// item's delete that takes the item's constraints along.
#include "BRClientContext.h"
#include "BRDeleteIterator.h"
#include "BRItem.h"
#include "BRSchConstraint.h"
#include "ClientContextScope.h"
#include "ScheduleFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Starts from a constraint that would be posted, or from the one the fixture stored, changes one
// thing and watches how the record and its table answer. The table of cases drives the first post:
// each entry alters the valid constraint and gives the message expected, and the rows of the step
// are counted afterwards. The other tests set the client's calls against the internal ones, which
// get past the client's refusals and report by raising instead of returning false. The last test
// comes from the item's side and deletes BOLT while constraints still name it.
class SchConstraintTest : public ScheduleTest {
protected:
    // A constraint of step 10 caused by the mill (type 2) that passes every check.
    MCEnvelope<BRSchConstraint> NewConstraint()
    {
        MCEnvelope<BRSchConstraint> theConstraintE(BRSchConstraint::Create(Session()));
        BRSchConstraintStruct& theConstraint = theConstraintE->Record();
        theConstraint.MOStepID = SQLNullableLong(STEP_10);
        theConstraint.ConstraintType = 2;
        theConstraint.ResourceID = SQLNullableLong(MILL);
        theConstraint.StartDate = Date("2027/01/05 06:00:00");
        // The refusal text ends with this number, as in "SC-MO-10:4", so a change here must be
        // made in that expectation as well.
        theConstraint.SequenceNumber = 4;
        return theConstraintE;
    }

    MCEnvelope<BRSchConstraint> StoredConstraint()
    {
        return BRSchConstraint::GetByID(SQLNullableLong(CONSTRAINT), Session());
    }
};

// One row of the table: itsChange is applied to a valid constraint just before its post, and
// itsName becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
struct ConstraintCase {
    const char* itsName;
    std::function<void(BRSchConstraintStruct&)> itsChange;
    // The message number that must refuse the post; 0 means that the post must pass and leave one
    // new row.
    int itsMessage;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ConstraintCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ConstraintCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsName;
}

// Sets the type and what causes the constraint, every other cause NULL.
std::function<void(BRSchConstraintStruct&)> Caused(int prmType, std::int32_t prmResource, std::int32_t prmItem,
                                                    std::int32_t prmStep)
{
    // Captured by value, because the returned function is called long after the parameters of
    // Caused are gone.
    return [=](BRSchConstraintStruct& prmConstraint) {
        prmConstraint.ConstraintType = prmType;
        // An argument of -1 leaves the cause NULL: Caused(2, 877002, -1, -1) names the lathe and
        // neither item nor step.
        prmConstraint.ResourceID = SQLNullableLong(prmResource);
        prmConstraint.ItemID = SQLNullableLong(prmItem);
        prmConstraint.ConsOfMOStepID = SQLNullableLong(prmStep);
    };
}

// The type decides which cause is required: in these cases 1 to 3 need a resource, 4 and 12 a
// step, and 5, 7, 9 and 11 an item. A cause the type does not need neither harms nor helps: type 3
// passes with an item and a step added, while type 12 with a resource and an item but no step is
// refused with 215002. An ID that no row has, 877999, gets the same message as NULL. Types 0, 13
// and -1 fail although all three causes are filled in.
const ConstraintCase theConstraintCases[] = {
    {"ResourceType1", Caused(1, 877001, -1, -1), 0},
    {"ResourceType2WithoutItem", Caused(2, 877002, -1, -1), 0},
    {"ResourceType3WithAnItemAndAStep", Caused(3, 877001, 877001, 877002), 0},
    {"ResourceType2WithoutResource", Caused(2, -1, 877001, -1), 100052},
    {"ResourceType3MissingResource", Caused(3, 877999, -1, -1), 100052},
    {"StepType4", Caused(4, -1, -1, 877002), 0},
    {"StepType12", Caused(12, -1, -1, 877002), 0},
    {"StepType12WithoutStep", Caused(12, 877001, 877001, -1), 215002},
    {"StepType4MissingStep", Caused(4, -1, -1, 877999), 215002},
    {"ItemType5", Caused(5, -1, 877001, -1), 0},
    {"ItemType7WithoutResource", Caused(7, -1, 877001, -1), 0},
    {"ItemType11", Caused(11, -1, 877001, -1), 0},
    {"ItemType7WithoutItem", Caused(7, 877001, -1, -1), 100031},
    {"ItemType9MissingItem", Caused(9, -1, 877999, -1), 100031},
    {"Type0", Caused(0, 877001, 877001, 877002), 215001},
    {"Type13", Caused(13, 877001, 877001, 877002), 215001},
    {"TypeNeverSet", Caused(-1, 877001, 877001, 877002), 215001},
    {"NoStep", [](BRSchConstraintStruct& prmConstraint) { prmConstraint.MOStepID = SQLNullableLong(INV_ID); }, 100040},
    {"MissingStep", [](BRSchConstraintStruct& prmConstraint) { prmConstraint.MOStepID = SQLNullableLong(877999); },
     100040},
    {"NoStartDate", [](BRSchConstraintStruct& prmConstraint) { prmConstraint.StartDate = 0; }, 100053},
    {"NoDelay", [](BRSchConstraintStruct& prmConstraint) { prmConstraint.AdditionalDelay = 0; }, 0},
    {"NegativeDelay", [](BRSchConstraintStruct& prmConstraint) { prmConstraint.AdditionalDelay = -1; }, 215003},
};

class ConstraintValidationTest : public SchConstraintTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintValidationTest, AFirstPostAnswersAsTheRulesOfItsTypeSay)
{
    const ConstraintCase& theCase = GetParam();
    MCEnvelope<BRSchConstraint> theConstraintE = NewConstraint();
    theCase.itsChange(theConstraintE->Record());
    const bool thePosted = theConstraintE->Post(0);
    // The fixture's own constraint 877001 sits on the same step and is left out, so the count
    // covers just what this post wrote.
    const std::string theNew = Count("M_SCHCONSTRAINT", "MOSTEPID = 877001 AND SCHCONSTRAINTID <> 877001");
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(*theConstraintE.GetPtr());
        EXPECT_EQ(theNew, "1\n");
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(*theConstraintE.GetPtr(), theCase.itsMessage)) << ErrorText(*theConstraintE.GetPtr());
    EXPECT_EQ(theNew, "0\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, ConstraintValidationTest, ::testing::ValuesIn(theConstraintCases),
                         [](const ::testing::TestParamInfo<ConstraintCase>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

TEST_F(SchConstraintTest, ARefusalNamesTheStepAndTheSequenceNumber)
{
    MCEnvelope<BRSchConstraint> theConstraintE = NewConstraint();
    // The delay is the one rule broken here, so the post gets as far as a refusal that can name a
    // valid step.
    theConstraintE->Record().AdditionalDelay = -1;
    EXPECT_FALSE(theConstraintE->Post(0));
    // The name is built from the MO code SC-MO, the step number 10 and the sequence number 4.
    EXPECT_NE(ErrorText(*theConstraintE.GetPtr()).find("Scheduled constraint: SC-MO-10:4"), std::string::npos)
        << ErrorText(*theConstraintE.GetPtr());
}

// Without the validation, a stored constraint's change is written: its
// before-post checks nothing.
TEST_F(SchConstraintTest, AStoredConstraintIsNotPostedAgainByAClient)
{
    MCEnvelope<BRSchConstraint> theConstraintE = StoredConstraint();
    ASSERT_FALSE(theConstraintE.IsNull());
    theConstraintE->Record().AdditionalDelay = 5;
    EXPECT_FALSE(theConstraintE->Post(0));
    EXPECT_TRUE(HasMessage(*theConstraintE.GetPtr(), 100009)) << ErrorText(*theConstraintE.GetPtr());
    // Read from the table and not from the object, which would not show whether the 5 had been
    // written.
    EXPECT_EQ(Rows("SELECT ADDITIONALDELAY FROM M_SCHCONSTRAINT WHERE SCHCONSTRAINTID = 877001"), "0\n");

    // The failed post gave the record back as it was loaded.
    theConstraintE->Record().AdditionalDelay = 5;
    EXPECT_EQ(ErrorInScope([&] { theConstraintE->InternalPost(false, 3); }), "");
    EXPECT_EQ(Rows("SELECT ADDITIONALDELAY FROM M_SCHCONSTRAINT WHERE SCHCONSTRAINTID = 877001"), "5\n");
}

TEST_F(SchConstraintTest, AClientsDeleteIsRefusedTheLibrarysGoesThrough)
{
    MCEnvelope<BRSchConstraint> theConstraintE = StoredConstraint();
    ASSERT_FALSE(theConstraintE.IsNull());
    EXPECT_FALSE(theConstraintE->Delete());
    EXPECT_TRUE(HasMessage(*theConstraintE.GetPtr(), 101003)) << ErrorText(*theConstraintE.GetPtr());
    EXPECT_EQ(Count("M_SCHCONSTRAINT", "SCHCONSTRAINTID = 877001"), "1\n");

    // A delete over a condition deletes each through the client's delete.
    BRDeleteIterator<BRSchConstraint> theAll(Session());
    // The fixture's constraint names BOLT, so the condition finds that one row.
    theAll.itsCondition = DBCondition("M_SCHCONSTRAINT.ITEMID").EqualID(SQLNullableLong(BOLT));
    EXPECT_FALSE(theAll.DeleteAll());
    // Must be an ASSERT: front() on an empty vector is undefined, so the test has to stop here if
    // no error was collected.
    ASSERT_EQ(theAll.GetErrors().size(), 1U);
    EXPECT_TRUE(HasMessage(theAll.GetErrors().front().CStr(), 101003));
    EXPECT_EQ(Count("M_SCHCONSTRAINT", "SCHCONSTRAINTID = 877001"), "1\n");

    // The constraint is loaded afresh inside the call, so the object that was refused above plays
    // no part. ErrorInScope commits when nothing is raised, and the next count sees the result.
    EXPECT_EQ(ErrorInScope([&] { StoredConstraint()->InternalDelete(false); }), "");
    EXPECT_EQ(Count("M_SCHCONSTRAINT", "SCHCONSTRAINTID = 877001"), "0\n");
}

TEST_F(SchConstraintTest, TheLogTextIsTheStepTheItemAndTheResource)
{
    MCString theText;
    StoredConstraint()->GetObjectInfoToLog(theText);
    // The log joins MO and step with a dot where the refusal text uses a hyphen. A part that is
    // NULL drops out together with its separator, so this constraint without a resource ends at
    // the item.
    EXPECT_EQ(std::string(theText.CStr()), "SC-MO.10 | BOLT");
    MCEnvelope<BRSchConstraint> theNewE = NewConstraint();
    theNewE->Record().ItemID = SQLNullableLong(BOLT);
    theNewE->GetObjectInfoToLog(theText);
    EXPECT_EQ(std::string(theText.CStr()), "SC-MO.10 | BOLT | MILL");
    // With the step gone the text starts at the item, without a leading bar.
    theNewE->Record().MOStepID = SQLNullableLong(INV_ID);
    theNewE->GetObjectInfoToLog(theText);
    EXPECT_EQ(std::string(theText.CStr()), "BOLT | MILL");
}

// The item's delete removes its scheduled constraints past their refusal of a
// client's delete, in every client context; in context 4 its levelled
// constraints go too.
class ItemDeleteTest : public SchConstraintTest, public ::testing::WithParamInterface<int> {};

TEST_P(ItemDeleteTest, TheItemsDeleteLeavesNoConstraintNamingIt)
{
    const ClientContextScope theContext(GetParam());
    // A second constraint on the other step names the item as well, so the delete has to clear
    // more than one row and more than one step.
    Rows("INSERT INTO M_SCHCONSTRAINT (SCHCONSTRAINTID, MOSTEPID, ITEMID, SCHCONSTRAINTTYPE, STARTDATE)"
         " VALUES (877002, 877002, 877001, 5, '2027-01-04 06:00:00')");
    // Outside context 4 the levelled constraint is removed by hand before the item's delete. The
    // last count of M_LVLCONSTRAINT therefore tests the item's delete in context 4 alone.
    if (GetParam() != BRClientContext::ZQV_CLIENT)
        Rows("DELETE FROM M_LVLCONSTRAINT WHERE LVLCONSTRAINTID = 877001");
    MCEnvelope<BRItem> theItemE = BRItem::GetByID(SQLNullableLong(BOLT), Session());
    ASSERT_FALSE(theItemE.IsNull());
    EXPECT_TRUE(theItemE->Delete()) << ErrorText(*theItemE.GetPtr());
    EXPECT_EQ(Count("M_ITEM", "ITEMID = 877001"), "0\n");
    EXPECT_EQ(Count("M_SCHCONSTRAINT", "ITEMID = 877001"), "0\n");
    EXPECT_EQ(Count("M_LVLCONSTRAINT", "ITEMID = 877001"), "0\n");
    // The steps whose constraints went must remain: the delete follows the item and does not
    // spread to the MO.
    EXPECT_EQ(Count("M_MOSTEP", "MOSTEPID IN (877001, 877002)"), "2\n");
}

INSTANTIATE_TEST_SUITE_P(Contexts, ItemDeleteTest, ::testing::Values(0, BRClientContext::ZQV_CLIENT),
                         [](const ::testing::TestParamInfo<int>& prmInfo) {
                             return "Context" + std::to_string(prmInfo.param);
                         });

} // namespace
