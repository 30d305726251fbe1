/*
 * Checks that an error object carries its text, number, code, hint and details through a copy,
 * that assignment replaces what was there, and that the details come from a dump of the thread
 * stacks.
 */
#include "BRErrObj.h"
#include "MCOREdebug.h"
#include "MCOREexception.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(ErrObjTest, ACopyTakesTextNumberCodeHintAndDetails)
{
    BRErrObj theError;
    theError.SetText("ZENT broken");
    theError.SetCode(BRErrObj::ROW_GONE);
    theError.SetHint("look at %s", "line 3");
    theError.SetDetails("stacks");
    const BRErrObj theCopy(theError);
    EXPECT_STREQ(theCopy.GetText(), "ZENT broken");
    // No number was set, so -1 is what a new error reports, and the copy must report it too.
    EXPECT_EQ(theCopy.GetNumber(), -1);
    EXPECT_EQ(theCopy.GetCode(), BRErrObj::ROW_GONE);
    EXPECT_STREQ(theCopy.GetHint(), "look at line 3");
    EXPECT_STREQ(theCopy.GetDetails().CStr(), "stacks");

    BRErrObj theAssigned;
    theAssigned.SetHint("old");
    // Assigning a new error has to remove the old hint; it reads back as null, not as an empty
    // text.
    theAssigned = BRErrObj();
    EXPECT_EQ(theAssigned.GetHint(), nullptr);
    EXPECT_EQ(theAssigned.GetText(), nullptr);
}

TEST(ErrObjTest, AssigningAnErrorToItselfChangesNothing)
{
    BRErrObj theError;
    theError.SetText("kept");
    theError.SetHint("hint");
    BRErrObj& theSame = theError;
    // Both sides are one object here, so an assignment that dropped its texts before copying them
    // would lose them.
    theError = theSame;
    EXPECT_STREQ(theError.GetText(), "kept");
    EXPECT_STREQ(theError.GetHint(), "hint");
}

TEST(ErrObjTest, AHintMustStayUnderThreeThousandCharacters)
{
    BRErrObj theError;
    const std::string theLongest(2999, 'h');
    theError.SetHint("%s", theLongest.c_str());
    EXPECT_EQ(std::string(theError.GetHint()), theLongest);
    const std::string theTooLong(3000, 'h');
    EXPECT_THROW(theError.SetHint("%s", theTooLong.c_str()), MCException);
}

TEST(ErrObjTest, TheDetailsAreTheThreadStacksWithoutTheFinalLineEnd)
{
    BRErrObj theError;
    theError.BuildDetails();
    const std::string theDetails = theError.GetDetails().CStr();
    std::ostringstream theDump;
    MCDumpThreadStacks(theDump);
    ASSERT_FALSE(theDump.str().empty());
    // The dump without its last character is cut to the length of the details, so the details may
    // be shorter than the dump but must match it from the start.
    EXPECT_EQ(theDetails, theDump.str().substr(0, std::min<std::size_t>(theDump.str().size() - 1, theDetails.size())));
    EXPECT_TRUE(theDetails.empty() || theDetails.back() != '\n');
    EXPECT_STREQ(BRErrObjContextText().CStr(), theDetails.c_str());
}

} // namespace
