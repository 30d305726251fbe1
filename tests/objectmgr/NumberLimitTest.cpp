// The post refuses an object whose double or quantity field lies beyond the
// number limit on either side; the limit itself passes.
#include "BRBaseObj.h"
#include "ObjectMgrFixture.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One row of the table below: what goes into the two fields of a new object and whether its post
// must pass.
struct NumberCase {
    const char* itsName;
    double itsRate;
    double itsQty;
    bool itsAccepted;
};

// GoogleTest prints a parameter through this operator, so a failure names the case instead of
// dumping the struct's bytes.
std::ostream& operator<<(std::ostream& prmStream, const NumberCase& prmCase) { return prmStream << prmCase.itsName; }

class NumberLimitTest : public ObjectMgrFixture, public testing::WithParamInterface<NumberCase> {};

TEST_P(NumberLimitTest, APostPassesOnlyNumbersWithinTheLimit)
{
    const NumberCase& theCase = GetParam();
    MCEnvelope<TestParent> theParentE = NewParent("LIMIT");
    theParentE->Record().Rate = theCase.itsRate;
    theParentE->Record().Qty = theCase.itsQty;
    EXPECT_EQ(theParentE->Post(0), theCase.itsAccepted);
    const std::string theError = ErrorText(*theParentE.GetPtr());
    if (theCase.itsAccepted) {
        EXPECT_EQ(Rows("SELECT CODE FROM T_TESTPARENT"), "LIMIT\n");
    } else {
        // The raw message text carries a %g that the error text shows filled in, so only the part
        // before it can be compared. Were there no %g, find would give npos and substr the whole
        // text.
        const std::string theMessage = Message(BRBaseObj::MSG_NUMBER_OUT_OF_RANGE);
        EXPECT_NE(theError.find(theMessage.substr(0, theMessage.find("%g"))), std::string::npos) << theError;
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM T_TESTPARENT"), "0\n");
    }
}

constexpr double LIMIT = BRBaseObj::NUMBER_LIMIT;

// Each refused case breaks one field on one side and leaves the other at 1.0, so a lost check
// fails under its own name. These names become parts of test names, hence only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, NumberLimitTest,
                         testing::Values(NumberCase{"both_at_the_limit", LIMIT, -LIMIT, true},
                                         NumberCase{"double_above", LIMIT * 1.5, 1.0, false},
                                         NumberCase{"double_below", -LIMIT * 1.5, 1.0, false},
                                         NumberCase{"quantity_above", 1.0, LIMIT * 1.5, false},
                                         NumberCase{"quantity_below", 1.0, -LIMIT * 1.5, false}),
                         [](const testing::TestParamInfo<NumberCase>& prmInfo) { return prmInfo.param.itsName; });

} // namespace
