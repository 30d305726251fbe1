// Links the test types as an OBJECT library and names them only by text: a
// type whose registration the linker dropped would not be found here.
#include "BRAPIObj.h"
#include "BRObjectTypeRegistry.h"
#include "TestTypeNames.h"

#include <gtest/gtest.h>

namespace {

TEST(RegisteredTypesTest, EveryTestTypeIsFoundByNameAndBuilt)
{
    for (const char* theNameP : kTestTypeNames) {
        const BRObjectType theType = GetObjectTypeIDByName(theNameP);
        ASSERT_FALSE(theType.IsNull()) << theNameP;
        const MCEnvelope<BRAPIObj> theObjectE = BRAPIObj::ConstructNewObject(theType, nullptr);
        ASSERT_FALSE(theObjectE.IsNull()) << theNameP;
        EXPECT_STREQ(theObjectE->GetObjectName().CStr(), theNameP);
        EXPECT_TRUE(theObjectE->GetObjectType() == theType) << theNameP;
    }
}

} // namespace
