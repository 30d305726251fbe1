// The quantity range of a process: its rules, its overlap with the other
// default ranges of its item (BAKING of BREAD serves 10 to 500 as a default
// range; SHAPING 1 without maximum, not as one), and whether a change held in
// memory reaches the MOs; the process's name in error hints and the log.
#include "BRBOMItem.h"
#include "BRDBBaseObj.h"
#include "BRFieldEntry.h"
#include "BRProcess.h"
#include "BRVectorMgrBase.h"
#include "MCOREdouble.h"
#include "ProcessFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

// One row of the table: the two bounds handed to ValidateQtyRange and the outcome expected. A
// maximum of 0 stands for no maximum, so a row such as 1000 with 0 is an open range and not an
// inverted one.
struct QtyRuleCase {
    const char* itsName;
    double itsMinimum;
    double itsMaximum;
    // The number of the message the error text must carry; 0 means the range is valid and no error
    // may be thrown.
    int itsMessage;
};

// googletest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const QtyRuleCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsMinimum << ".." << prmCase.itsMaximum;
}

// A session, for the message texts.
class QtyRangeRuleTest : public SessionTest, public ::testing::WithParamInterface<QtyRuleCase> { };

TEST_P(QtyRangeRuleTest, TheFirstBrokenRuleIsRaised)
{
    const QtyRuleCase& theCase = GetParam();
    // Several rows lie 0.0000005 off a bound and count as equal to it only under this tolerance.
    // It is set through a static call, so the test sets the value it relies on itself.
    MCDouble::SetTolerance(1e-06);
    // The process is a bare new one: the rule takes its bounds as arguments, so nothing has to be
    // filled into the record first.
    const MCEnvelope<BRProcess> theProcessE(BRProcess::Create(Session()));
    std::string theError;
    // A BRErrObj is turned into its text, so one string covers both outcomes: empty for a pass,
    // the message otherwise. An exception of another type is not caught here and fails the test.
    try {
        theProcessE->ValidateQtyRange(theCase.itsMinimum, theCase.itsMaximum);
    } catch (const BRErrObj& prmError) {
        theError = prmError.GetText();
    }
    if (theCase.itsMessage == 0)
        EXPECT_EQ(theError, "");
    else
        EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theError;
}

// The lower bound is 1: 0.9999995 is short of it by 0.0000005, within the tolerance, while 0.5 is
// refused. With 0.5 and -0.5 both bounds are bad and 207045 is expected, which pins the minimum as
// the first rule checked. Against a maximum of 5, a minimum of 5.0000005 counts as equal and
// passes, while 10 is refused with the same 207045.
INSTANTIATE_TEST_SUITE_P(Ranges, QtyRangeRuleTest,
                         ::testing::Values(QtyRuleCase{"MinimumWithinTheToleranceOfOne", 0.9999995, 0.0, 0},
                                           QtyRuleCase{"MinimumBelowOne", 0.5, 0.0, 207045},
                                           QtyRuleCase{"LargeMinimumWithoutMaximum", 1000.0, 0.0, 0},
                                           QtyRuleCase{"MaximumWithinTheToleranceOfZeroIsNone", 1000.0, -0.0000005, 0},
                                           QtyRuleCase{"NegativeMaximum", 1.0, -0.5, 207044},
                                           QtyRuleCase{"MinimumBelowOneComesFirst", 0.5, -0.5, 207045},
                                           QtyRuleCase{"MinimumAboveTheMaximum", 10.0, 5.0, 207045},
                                           QtyRuleCase{"MinimumEqualToTheMaximum", 5.0, 5.0, 0},
                                           QtyRuleCase{"MinimumAboveTheMaximumWithinTheTolerance", 5.0000005, 5.0, 0}),
                         [](const ::testing::TestParamInfo<QtyRuleCase>& prmInfo) {
                             // googletest builds the test's name from this, so the names must be
                             // unique within the suite and free of spaces and punctuation.
                             return std::string(prmInfo.param.itsName);
                         });

// Two ranges and whether they meet. As in the rule above, a maximum of 0 leaves the range open at
// the top.
struct OverlapCase {
    const char* itsName;
    double itsMinimum1;
    double itsMaximum1;
    double itsMinimum2;
    double itsMaximum2;
    bool itsOverlapping;
};

void PrintTo(const OverlapCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsMinimum1 << ".." << prmCase.itsMaximum1 << " and " << prmCase.itsMinimum2 << ".."
                << prmCase.itsMaximum2;
}

class QtyOverlapRuleTest : public ::testing::TestWithParam<OverlapCase> { };

// Two ranges are apart when the minimum of one exceeds the maximum of the other by more than the
// tolerance. Bounds that touch count as an overlap.
TEST_P(QtyOverlapRuleTest, RangesOverlapUnlessOneLiesAboveTheOther)
{
    const OverlapCase& theCase = GetParam();
    // Needed for the row with 10 against 10.0000005, whose gap of 0.0000005 must count as
    // touching.
    MCDouble::SetTolerance(1e-06);
    EXPECT_EQ(
        BRProcess::IsOverlapping(theCase.itsMinimum1, theCase.itsMaximum1, theCase.itsMinimum2, theCase.itsMaximum2),
        theCase.itsOverlapping);
    // The same pair with the ranges swapped: the answer may not depend on which range comes first,
    // so each row also covers its mirror image.
    EXPECT_EQ(
        BRProcess::IsOverlapping(theCase.itsMinimum2, theCase.itsMaximum2, theCase.itsMinimum1, theCase.itsMaximum1),
        theCase.itsOverlapping)
        << "either way round";
}

// 1 to 10 and 10 to 20 share the value 10 and overlap; from 10.5 on they are apart. An open range
// from 1 reaches 50 to 60, but one from 70 starts above 60 and misses it. Two open ranges meet in
// any case, here from 500 upwards.
INSTANTIATE_TEST_SUITE_P(Ranges, QtyOverlapRuleTest,
                         ::testing::Values(OverlapCase{"Touching", 1.0, 10.0, 10.0, 20.0, true},
                                           OverlapCase{"Apart", 1.0, 10.0, 10.5, 20.0, false},
                                           OverlapCase{"TouchingWithinTheTolerance", 1.0, 10.0, 10.0000005, 20.0, true},
                                           OverlapCase{"NoMaximumAndAHigherRange", 1.0, 0.0, 50.0, 60.0, true},
                                           OverlapCase{"NoMaximumAboveABoundedRange", 70.0, 0.0, 50.0, 60.0, false},
                                           OverlapCase{"NeitherBounded", 1.0, 0.0, 500.0, 0.0, true},
                                           OverlapCase{"Inside", 1.0, 100.0, 20.0, 30.0, true}),
                         [](const ::testing::TestParamInfo<OverlapCase>& prmInfo) {
                             return std::string(prmInfo.param.itsName);
                         });

class QtyOverlapTest : public ProcessTest {
protected:
    // Builds a process of BREAD in memory and does not save it here. The range to be checked is
    // therefore the one in its record, to be compared with the other processes of the item.
    MCEnvelope<BRProcess> NewBreadProcess(double prmMinimum, double prmMaximum, bool prmDefaultRange)
    {
        const MCEnvelope<BRProcess> theProcessE(BRProcess::Create(Session()));
        std::strcpy(theProcessE->Record().Code, "RANGE");
        theProcessE->Record().ItemID = ID(BREAD);
        theProcessE->Record().MinimumQty = prmMinimum;
        theProcessE->Record().MaximumQty = prmMaximum;
        // The record keeps the flag as a number, 1 for a default range and 0 for none.
        theProcessE->Record().DefaultRange = prmDefaultRange ? 1 : 0;
        return theProcessE;
    }

    // Runs the overlap check on the range held in the process's record and returns the error text,
    // or "" when the range is accepted.
    static std::string OverlapError(BRProcess& prmProcess)
    {
        try {
            prmProcess.ValidateQtyOverlap();
        } catch (const BRErrObj& prmError) {
            return prmError.GetText();
        }
        return "";
    }
};

// The new range ends at 10, exactly where BAKING begins, so touching is enough for a refusal.
TEST_F(QtyOverlapTest, ADefaultRangeMeetingAStoredOneIsRefusedNamingIt)
{
    // The temporary envelope lives until the end of the full expression, so the object behind
    // GetPtr stays valid while the check runs.
    const std::string theError = OverlapError(*NewBreadProcess(1.0, 10.0, true).GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRProcess::MSG_RANGE_OVERLAP)) << theError;
    // The message has to tell the user which process is in the way, not merely that there is one.
    EXPECT_NE(theError.find("BAKING"), std::string::npos) << theError;
}

TEST_F(QtyOverlapTest, ARangeApartPassesAndAProcessOfNoDefaultRangeIsNotCompared)
{
    // 9.5 ends below BAKING's 10. SHAPING, open from 1, would meet this range if its missing
    // default flag did not exclude it.
    EXPECT_EQ(OverlapError(*NewBreadProcess(1.0, 9.5, true).GetPtr()), "") << "SHAPING is no default range";
    // From 1 without maximum would run straight through 10 to 500; it passes because the process
    // being checked is itself no default range.
    EXPECT_EQ(OverlapError(*NewBreadProcess(1.0, 0.0, false).GetPtr()), "");
}

TEST_F(QtyOverlapTest, AnUnsavedChangeOfAnotherProcessTakesPart)
{
    const MCEnvelope<BRProcess> theShapingE = BRProcess::GetByID(ID(SHAPING), Session());
    ASSERT_FALSE(theShapingE.IsNull());
    // The flag is changed in memory and not saved here, so SHAPING can turn up in the error below
    // only if the check looks at loaded objects and not just at the stored rows.
    theShapingE->Record().DefaultRange = 1;
    const MCEnvelope<BRProcess> theBakingE = BRProcess::GetByID(ID(BAKING), Session());
    ASSERT_FALSE(theBakingE.IsNull());
    const std::string theError = OverlapError(*theBakingE.GetPtr());
    EXPECT_NE(theError.find("SHAPING"), std::string::npos) << "1 without maximum meets 10 to 500: " << theError;
    // Moves BAKING to 600 to 700 in memory. SHAPING is still open at the top and reaches that
    // range too, so the refusal stays.
    theBakingE->Record().MinimumQty = 600.0;
    theBakingE->Record().MaximumQty = 700.0;
    EXPECT_NE(OverlapError(*theBakingE.GetPtr()).find("SHAPING"), std::string::npos) << "with its unsaved range";
    // SHAPING now ends at 599, below 600, so nothing is left to meet. Were BAKING compared with
    // its own object in memory, 600 to 700 would overlap itself and this would fail.
    theShapingE->Record().MaximumQty = 599.0;
    EXPECT_EQ(OverlapError(*theBakingE.GetPtr()), "") << "the process is never compared with itself";
}

class EvalMOTest : public ProcessTest {
protected:
    // Uses EXPECT and not ASSERT because a fatal assertion returns without a value, which a
    // function returning an envelope cannot do.
    MCEnvelope<BRProcess> Baking()
    {
        const MCEnvelope<BRProcess> theProcessE = BRProcess::GetByID(ID(BAKING), Session());
        EXPECT_FALSE(theProcessE.IsNull());
        return theProcessE;
    }
};

// An untouched process reports no change, although looking for one has to visit the blocks and
// their lists. SetValidateMO then turns the answer to true without a field being changed.
TEST_F(EvalMOTest, AProcessAsReadHoldsNoChangeForTheMOs)
{
    const MCEnvelope<BRProcess> theProcessE = Baking();
    EXPECT_FALSE(theProcessE->GetEvalMO());
    const MCEnvelope<BROperationBlock> theMixE = theProcessE->FindOpBlock(ID(MIX));
    ASSERT_FALSE(theMixE.IsNull());
    for (const char* theListP : {BROperationBlock::BOM_ITEM_LIST, BROperationBlock::OB_OPERATION_LIST}) {
        const BRFieldEntry* theEntryP = theMixE->FindField(theListP, false, false);
        ASSERT_NE(theEntryP, nullptr) << theListP;
        // The value buffer of a list field holds the vector manager itself. The cast is unchecked,
        // so it suits list fields alone, which is why the null check of the entry comes first.
        EXPECT_TRUE(static_cast<const BRVectorMgrBase*>(theEntryP->GetLocalValueBufP())->IsLoaded())
            << theListP << " read on the way";
    }
    theProcessE->SetValidateMO();
    EXPECT_TRUE(theProcessE->GetEvalMO());
}

// The change sits two levels below the process, in a line of a block, and has to be found from the
// top.
TEST_F(EvalMOTest, AChangedLineOfABlockReachesTheMOs)
{
    const MCEnvelope<BRProcess> theProcessE = Baking();
    const MCEnvelope<BROperationBlock> theMixE = theProcessE->FindOpBlock(ID(MIX));
    ASSERT_FALSE(theMixE.IsNull());
    MCEnvelope<BRAPIObj> theLineE;
    // Index 0 is enough; the test relies on MIX having at least one stored line.
    ASSERT_TRUE(theMixE->BRVectorGetElement(theLineE, BROperationBlock::BOM_ITEM_LIST, 0));
    const double theQty = 7.0;
    // The setter takes the address of the value, so the variable must have the type the field
    // stores, here a double.
    ASSERT_TRUE(theLineE->SetBRFieldValue("Qty", &theQty));
    EXPECT_TRUE(theProcessE->GetEvalMO());
}

// The same question one level higher: a field of the block itself changes and its lines stay as
// they were.
TEST_F(EvalMOTest, AChangedBlockReachesTheMOs)
{
    const MCEnvelope<BRProcess> theProcessE = Baking();
    const MCEnvelope<BROperationBlock> theBakeE = theProcessE->FindOpBlock(ID(BAKE));
    ASSERT_FALSE(theBakeE.IsNull());
    const double theMultiplier = 3.0;
    ASSERT_TRUE(theBakeE->SetBRFieldValue("Multiplier", &theMultiplier));
    EXPECT_TRUE(theProcessE->GetEvalMO());
}

TEST_F(ProcessTest, AProcessIsNamedByItsCodeAndDescription)
{
    const MCEnvelope<BRProcess> theBakingE = BRProcess::GetByID(ID(BAKING), Session());
    const MCEnvelope<BRProcess> theShapingE = BRProcess::GetByID(ID(SHAPING), Session());
    ASSERT_FALSE(theBakingE.IsNull());
    ASSERT_FALSE(theShapingE.IsNull());
    MCString theText;
    // Code and description are joined with a bar. SHAPING below yields its code alone, without a
    // dangling separator.
    theBakingE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "BAKING | Loaves");
    // The string still holds BAKING's text here; the exact comparison shows that the call replaces
    // the content and does not append to it.
    theShapingE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "SHAPING");
    theBakingE->SetErrorHint();
    EXPECT_STREQ(BRDBBaseObj::GetPendingErrorHint().CStr(), "\nProcess: BAKING");
    // The pending hint belongs to the class and not to an object, so it is cleared here to keep it
    // out of the errors of later tests.
    BRDBBaseObj::ClearPendingErrorHint();
}

} // namespace
