// What a duplicate repeats, as a column table copies it: a plain double
// exactly, however small; a quantity snapped to the tolerance, as a field's
// setter stores one.
#include "BRObjectTypeRegistry.h"
#include "MCOREdouble.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

MCEnvelope<TestParent> NewParent()
{
    const BRObjectTypeEntry* theEntryP = FindObjectTypeEntry(TestParent::OBJECT_NAME);
    EXPECT_NE(theEntryP, nullptr);
    return MCEnvelope<TestParent>(theEntryP->itsFactoryP(nullptr));
}

// One value given to a double and to a quantity, and the quantity's copy.
struct CopiedNumber {
    const char* itsNameP;
    double itsValue;
    double itsCopiedQty;
};

void PrintTo(const CopiedNumber& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsValue;
}

// Quantities snap as they do once the library has started.
class DuplicateColumnsTest : public ::testing::TestWithParam<CopiedNumber> {
protected:
    void SetUp() override
    {
        itsWasStarted = MCDouble::IsStarted();
        MCDouble::SetStarted(true);
    }
    void TearDown() override { MCDouble::SetStarted(itsWasStarted); }

private:
    bool itsWasStarted = false;
};

TEST_P(DuplicateColumnsTest, ADoubleIsCopiedExactlyAndAQuantityAsStored)
{
    const MCEnvelope<TestParent> theSourceE = NewParent();
    const MCEnvelope<TestParent> theCopyE = NewParent();
    theSourceE->Record().Rate = GetParam().itsValue;
    theSourceE->Record().Qty = GetParam().itsValue;
    TestParent::COLUMNS.CopyForDuplicate(*theSourceE.GetPtr(), *theCopyE.GetPtr(), {}, [](BRMemo&, BRMemo&) {});
    EXPECT_EQ(theCopyE->Record().Rate, GetParam().itsValue);
    EXPECT_EQ(theCopyE->Record().Qty, GetParam().itsCopiedQty);
}

// Values within the tolerance (1e-6) of 0 and beyond it.
const CopiedNumber theCopiedNumbers[] = {
    {"WithinTheTolerance", 1e-7, 0.0},
    {"NegativeWithinTheTolerance", -4e-7, 0.0},
    {"JustBeyondTheTolerance", 2.5e-6, 2.5e-6},
    {"AnOrdinaryValue", 1234.5678, 1234.5678},
};

INSTANTIATE_TEST_SUITE_P(Values, DuplicateColumnsTest, ::testing::ValuesIn(theCopiedNumbers),
                         [](const ::testing::TestParamInfo<CopiedNumber>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

} // namespace
