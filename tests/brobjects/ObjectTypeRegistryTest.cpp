/*
 * Checks the registry that ties an object type's name to its table, its factory and its numbers.
 * Registrar objects add entries, and the lookups then go from name to type handle, from type to
 * table and back, ignoring letter case. BRAPIObj::ConstructNewObject uses a handle to build an
 * object of that type. Types registered here take names of their own, so that they do not collide
 * with the test classes.
 */
#include "BRAPIObj.h"
#include "BRObjectTypeRegistrar.h"
#include "MCOREexception.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A factory for registrations that are only looked up; it builds nothing.
MCEnvelope<BRAPIObj> NoObject(DatabaseConnection*)
{
    return MCEnvelope<BRAPIObj>();
}

TEST(ObjectTypeRegistryTest, ANameIsFoundInAnyLetterCase)
{
    const BRObjectType theType = GetObjectTypeIDByName("TestParent");
    ASSERT_FALSE(theType.IsNull());
    for (const char* theNameP : {"testparent", "TESTPARENT", "tEsTpArEnT"}) {
        EXPECT_TRUE(GetObjectTypeIDByName(theNameP) == theType) << theNameP;
        EXPECT_STREQ(GetObjectNameByName(theNameP).CStr(), "TestParent") << theNameP;
        EXPECT_STREQ(GetTableNameByObjectName(theNameP).CStr(), "T_TESTPARENT") << theNameP;
    }
    // A name must match in full: one letter more than a registered name finds nothing, and the
    // answer is a null handle, not an exception.
    EXPECT_TRUE(GetObjectTypeIDByName("TestParents").IsNull());
    EXPECT_STREQ(GetObjectNameByName("NoSuchType").CStr(), "");
}

TEST(ObjectTypeRegistryTest, TheHandleIsTheTypesOwnAndMapsBackToItsName)
{
    const BRObjectType theType = GetObjectTypeIDByName("testchild");
    // The handle gives the spelling used at registration, not the one used in the search.
    EXPECT_STREQ(theType.GetRegisteredNameP(), "TestChild");
    const MCEnvelope<BRAPIObj> theObjectE = BRAPIObj::ConstructNewObject(theType, nullptr);
    ASSERT_FALSE(theObjectE.IsNull());
    EXPECT_TRUE(theObjectE->GetObjectType() == theType);
    EXPECT_FALSE(theObjectE->GetObjectType() == GetObjectTypeIDByName("TestParent"));
}

TEST(ObjectTypeRegistryTest, ATypeIsFoundByItsTableInAnyCaseAndTheTableByItsType)
{
    EXPECT_TRUE(GetTypeIDByTableName("t_testparent") == GetObjectTypeIDByName("TestParent"));
    EXPECT_TRUE(GetTypeIDByTableName("T_TESTGRANDCHILD") == GetObjectTypeIDByName("TestGrandchild"));
    EXPECT_TRUE(GetTypeIDByTableName("T_NOWHERE").IsNull());
    EXPECT_STREQ(GetTableNameFromObjectType(GetObjectTypeIDByName("TestChild")).CStr(), "T_TESTCHILD");
    EXPECT_STREQ(GetTableNameFromObjectType(BRObjectType()).CStr(), "");
}

TEST(ObjectTypeRegistryTest, NamesOfUpToTwentyFourCharactersRegisterAndTheFirstRegistrationWins)
{
    // 24 letters, the longest name accepted; the next one has 25. The third repeats the first in
    // lower case, so it has the same key.
    static constexpr char theLongest[] = "ABCDEFGHIJKLMNOPQRSTUVWX";
    static constexpr char theTooLong[] = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    static constexpr char theSecond[] = "abcdefghijklmnopqrstuvwx";
    const BRObjectTypeRegistrar theRegistrar(theLongest, &NoObject, "T_LONGEST", 0, 1);
    EXPECT_TRUE(GetObjectTypeIDByName(theLongest) == BRObjectType(theLongest));
    EXPECT_THROW(BRObjectTypeRegistrar(theTooLong, &NoObject, "", 0, 0), MCException);
    // The refused name must not have left an entry behind.
    EXPECT_TRUE(GetObjectTypeIDByName(theTooLong).IsNull());

    // Table, number and flag all differ from the first registration, so the checks below show that
    // none of them was overwritten.
    const BRObjectTypeRegistrar theLater(theSecond, &NoObject, "T_OTHER", 7, 0);
    const BRObjectTypeEntry* theEntryP = FindObjectTypeEntry(theSecond);
    ASSERT_NE(theEntryP, nullptr);
    EXPECT_STREQ(theEntryP->itsName, theLongest);
    EXPECT_STREQ(theEntryP->itsTableName, "T_LONGEST");
    EXPECT_EQ(theEntryP->itsFlag, 1);
    EXPECT_EQ(theEntryP->itsRegisteredNumber, 0);
}

TEST(ObjectTypeRegistryTest, TheEmptyTableNameGivesTheFirstTypeWithoutATableInKeyOrder)
{
    static constexpr char theLater[] = "AAANoTableB";
    static constexpr char theEarlier[] = "aaanotableA";
    const BRObjectTypeRegistrar theFirstRegistered(theLater, &NoObject, "", 0, 0);
    const BRObjectTypeRegistrar theSecondRegistered(theEarlier, &NoObject, "", 0, 0);
    // Without regard to case the two names differ only in their last letter, and A precedes B.
    // Registration order, or a comparison by byte values, would give the other type.
    EXPECT_TRUE(GetTypeIDByTableName("") == BRObjectType(theEarlier));
}

TEST(ObjectTypeRegistryTest, AnUnregisteredTypeCannotBeBuilt)
{
    static constexpr char theStranger[] = "NeverRegistered";
    // A handle can be made from any text, so building is where an unknown type is caught.
    EXPECT_THROW(BRAPIObj::ConstructNewObject(BRObjectType(theStranger), nullptr), MCException);
}

} // namespace
