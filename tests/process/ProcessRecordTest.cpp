// What items read of a process: its row by ID, the values a new process
// starts with, and whether a quantity lies in its range.
#include "BRBaseObj.h"
#include "BRMemo.h"
#include "BRProcess.h"
#include "MCOREdouble.h"
#include "ProcessFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The buffer starts zeroed, so a read that fails without writing anything returns an empty string.
// The expectation then reports the field by name and the calling test goes on with its next field.
std::string FieldText(BRAPIObj& prmObject, const char* prmFieldP)
{
    char theText[256] = {};
    EXPECT_TRUE(prmObject.GetFieldValueAsString(prmFieldP, theText, sizeof(theText))) << prmFieldP;
    return theText;
}

TEST_F(ProcessTest, GetByIDReadsTheRowWithItsNote)
{
    // The row is changed before the first load, because a later GetByID in the same session hands
    // back the same object.
    Rows("UPDATE M_PROCESS SET VALIDATED = 1 WHERE PROCESSID = 700001");
    const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(BAKING), Session());
    ASSERT_FALSE(theProcessE.IsNull());
    const BRProcessStruct& theRecord = theProcessE->Record();
    EXPECT_STREQ(theRecord.Code, "BAKING");
    EXPECT_STREQ(theRecord.Description, "Loaves");
    EXPECT_EQ(theRecord.ItemID.Value(), BREAD);
    EXPECT_EQ(theRecord.Validated, 1);
    EXPECT_EQ(theRecord.DefaultRange, 1);
    EXPECT_DOUBLE_EQ(theRecord.MinimumQty, 10.0);
    EXPECT_DOUBLE_EQ(theRecord.MaximumQty, 500.0);
    EXPECT_EQ(theRecord.OprCount, 2);
    EXPECT_EQ(theRecord.AspectRatio, 80);
    // The field yields a memo whose text is fetched separately, so Load with the session has to
    // come before GetText.
    BRMemo theNote;
    ASSERT_TRUE(theProcessE->GetBRFieldValue("Note", &theNote, 0));
    theNote.Load(Session());
    EXPECT_STREQ(theNote.GetText().CStr(), "Daily");
    EXPECT_EQ(BRProcess::GetByID(ID(BAKING), Session()).GetPtr(), theProcessE.GetPtr())
        << "the session's object manager holds the process";
}

TEST_F(ProcessTest, GetByIDOfAMissingProcessIsEmpty)
{
    EXPECT_TRUE(BRProcess::GetByID(ID(799999), Session()).IsNull());
    // A null ID gives an empty envelope just as an unknown one does, so callers need only the one
    // IsNull check.
    EXPECT_TRUE(BRProcess::GetByID(SQLNullableLong(), Session()).IsNull());
}

// ValidateOnLine and ApplyToDo start FALSE although clients read TRUE as
// their defaults.
TEST_F(ProcessTest, ANewProcessStartsWithItsInitialValues)
{
    const MCEnvelope<BRProcess> theProcessE(BRProcess::Create(Session()));
    BRProcess& theProcess = *theProcessE.GetPtr();
    // One field with two texts: what it reads right after Create, and the default it reports.
    // Flags read as 0 or 1 but report FALSE or TRUE, so ValidateRouting pairs "1" with "TRUE".
    struct Case {
        const char* itsFieldP;
        const char* itsValueP;
        const char* itsDefaultP;
    };
    const Case theCases[] = {
        {"ProcessID", "-1", "-1"},       {"ItemID", "-1", "-1"},         {"AspectRatio", "100", "100"},
        {"Validated", "0", "FALSE"},     {"DefaultRange", "0", "FALSE"}, {"ValidateOnLine", "0", "TRUE"},
        {"ApplyToDo", "0", "TRUE"},      {"ValidateRouting", "1", "TRUE"}, {"KeepOldProcess", "1", "TRUE"},
        {"ValidateMO", "0", "FALSE"},
    };
    for (const Case& theCase : theCases) {
        EXPECT_EQ(FieldText(theProcess, theCase.itsFieldP), theCase.itsValueP) << theCase.itsFieldP;
        char theDefault[64] = {};
        // One byte less than the buffer is offered, so the last zero stays in place as terminator
        // even if the text fills all the space given.
        theProcess.GetBRFieldDefaultValueAsString(theCase.itsFieldP, theDefault, sizeof(theDefault) - 1);
        EXPECT_STREQ(theDefault, theCase.itsDefaultP) << theCase.itsFieldP;
    }
    // A maximum of 0 sets no upper bound, as the range cases below show, so a new process takes
    // any quantity from 1 upwards.
    EXPECT_DOUBLE_EQ(theProcess.Record().MinimumQty, 1.0);
    EXPECT_DOUBLE_EQ(theProcess.Record().MaximumQty, 0.0);
    EXPECT_STREQ(theProcess.Record().UserInfo, BRBaseObj::GetLoginUserName());
    std::vector<MCString> theNames;
    // The count is fixed on purpose: a field added to or taken from the process changes it, and
    // this number has to follow.
    EXPECT_EQ(theProcess.GetFieldNames(theNames), 30);
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
struct RangeCase {
    const char* itsName;
    double itsMinimum;
    double itsMaximum;
    double itsQty;
    bool itsInRange;
};

// GoogleTest finds this overload by the argument's type and prints a failing case as, for example,
// "10.5 in 1..10" instead of its raw bytes.
void PrintTo(const RangeCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsQty << " in " << prmCase.itsMinimum << ".." << prmCase.itsMaximum;
}

// With a tolerance of 0.000001 the range 1 to 10 reaches from 0.999999 to 10.000001: 10.0000005 is
// in and 10.000002 is out. A maximum within the tolerance of zero, such as -0.0000005, means no
// maximum, while -0.5 is a real bound below the minimum and leaves no quantity in range.
const RangeCase theRangeCases[] = {
    {"TheMaximumItself", 1.0, 10.0, 10.0, true},
    {"AboveTheMaximum", 1.0, 10.0, 10.5, false},
    {"TheMinimumItself", 1.0, 10.0, 1.0, true},
    {"BelowTheMinimum", 1.0, 10.0, 0.5, false},
    {"WithinTheToleranceAboveTheMaximum", 1.0, 10.0, 10.0000005, true},
    {"WithinTheToleranceBelowTheMinimum", 1.0, 10.0, 0.9999995, true},
    {"BeyondTheToleranceAboveTheMaximum", 1.0, 10.0, 10.000002, false},
    {"BeyondTheToleranceBelowTheMinimum", 1.0, 10.0, 0.999998, false},
    {"AnyLargeQuantityWithoutMaximum", 1.0, 0.0, 1000000.0, true},
    {"BelowTheMinimumWithoutMaximum", 1.0, 0.0, 0.5, false},
    {"AMaximumBelowTheToleranceIsNone", 1.0, -0.0000005, 1000.0, true},
    {"ANegativeMaximumBoundsEverything", 1.0, -0.5, 1.0, false},
    {"OneQuantityRange", 5.0, 5.0, 5.0, true},
};

class RangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, IsInRangeWithinTheTolerance)
{
    const RangeCase& theCase = GetParam();
    // The tolerance is static and outlives a test, so each case sets it and does not depend on
    // which test ran before.
    MCDouble::SetTolerance(1e-06);
    // No session is needed, since the check works on the two record fields set below.
    const MCEnvelope<BRProcess> theProcessE(BRProcess::Create(nullptr));
    theProcessE->Record().MinimumQty = theCase.itsMinimum;
    theProcessE->Record().MaximumQty = theCase.itsMaximum;
    EXPECT_EQ(theProcessE->IsInRange(theCase.itsQty), theCase.itsInRange);
}

INSTANTIATE_TEST_SUITE_P(Quantities, RangeTest, ::testing::ValuesIn(theRangeCases),
                         [](const ::testing::TestParamInfo<RangeCase>& prmInfo) { return prmInfo.param.itsName; });

TEST(RangeToleranceTest, ACoarserToleranceWidensTheBounds)
{
    const MCEnvelope<BRProcess> theProcessE(BRProcess::Create(nullptr));
    theProcessE->Record().MinimumQty = 1.0;
    theProcessE->Record().MaximumQty = 10.0;
    // The bounds now reach from 0.99 to 10.01, which takes in both 10.005 and 0.995.
    MCDouble::SetTolerance(0.01);
    EXPECT_TRUE(theProcessE->IsInRange(10.005));
    EXPECT_TRUE(theProcessE->IsInRange(0.995));
    // The same process now refuses 10.005, so the tolerance is read at each check and not kept
    // with the process. This also leaves the finer value in place for later tests.
    MCDouble::SetTolerance(1e-06);
    EXPECT_FALSE(theProcessE->IsInRange(10.005));
}

} // namespace
