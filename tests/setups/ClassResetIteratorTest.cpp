// The typed iterator over a table type builds each object a row fills with
// that type's own Create.
#include "SetupClassFixture.h"

#include "BRIterator.h"
#include "ClassReset.h"

#include <gtest/gtest.h>

namespace {

TEST_F(SetupClassTest, ARowReadThroughTheTypedIteratorIsAClassResetWithBothIDs)
{
    const SQLNullableLong theAffectsID = StoredClass("TSCRESETS");
    const SQLNullableLong theAffectedByID = StoredClass("TSCRESET");
    WriteReset(theAffectsID, theAffectedByID);

    BRIterator<ClassReset> theResets(Session());
    theResets.itsCondition = DBCondition("M_CLASSRESET.AFFECTSID").EqualID(theAffectsID);
    ASSERT_TRUE(theResets.Next());
    const MCEnvelope<ClassReset> theResetE = *theResets;
    EXPECT_EQ(theResetE->GetObjectName(), MCString(ClassReset::OBJECT_NAME));
    EXPECT_EQ(theResetE->GetAffectsID().Value(), theAffectsID.Value());
    EXPECT_EQ(theResetE->GetAffectedByID().Value(), theAffectedByID.Value());
    EXPECT_FALSE(theResets.Next());
}

} // namespace
