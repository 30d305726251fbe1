/*
 * Checks the lookup of objects a client already holds, which goes through one installable finder
 * function. The tests' finder, FindHeld, compares a single static object by type and ID and notes
 * the session it was given. The finder is shared by the whole process, so the test that installs
 * it also removes it.
 */
#include "BRAPIObj.h"
#include "BRHandledObjects.h"
#include "BRObjectTypeRegistry.h"
#include "MCOREexception.h"

#include <gtest/gtest.h>

namespace {

// The one object a client holds in these tests.
MCEnvelope<BRAPIObj>& HeldObject()
{
    static MCEnvelope<BRAPIObj> theObjectE;
    return theObjectE;
}

// The session that the last search asked for.
const DatabaseConnection* theAskingSessionP = nullptr;

// The session is noted before the comparison, so it is recorded for a failed search too. No match
// gives a null envelope.
MCEnvelope<BRAPIObj> FindHeld(const BRObjectType& prmType, std::int32_t prmId, const DatabaseConnection* prmSessionP)
{
    theAskingSessionP = prmSessionP;
    const MCEnvelope<BRAPIObj>& theHeldE = HeldObject();
    if (!theHeldE.IsNull() && theHeldE->GetObjectType() == prmType && theHeldE->GetID().Value() == prmId)
        return theHeldE;
    return MCEnvelope<BRAPIObj>();
}

TEST(HandledObjectsTest, WithoutAFinderNothingIsHeld)
{
    EXPECT_TRUE(BRHandledObjects::FindHandledObject(GetObjectTypeIDByName("TestParent"), 4).IsNull());
}

TEST(HandledObjectsTest, TheInstalledFinderAnswersByTypeAndID)
{
    HeldObject() = BRAPIObj::ConstructNewObject("TestParent", nullptr);
    HeldObject()->SetMaySetReadOnly(true);
    ASSERT_TRUE(HeldObject()->SetFieldValueAsString("ParentID", "4"));
    // SetFinder returns the finder it replaces, here null because none was installed.
    EXPECT_EQ(BRHandledObjects::SetFinder(&FindHeld), nullptr);
    const BRObjectType theParent = HeldObject()->GetObjectType();
    EXPECT_EQ(BRHandledObjects::FindHandledObject(theParent, 4).GetPtr(), HeldObject().GetPtr());
    EXPECT_TRUE(BRHandledObjects::FindHandledObject(theParent, 5).IsNull());
    EXPECT_TRUE(BRHandledObjects::FindHandledObject(GetObjectTypeIDByName("TestChild"), 4).IsNull());
    EXPECT_THROW(BRHandledObjects::FindHandledObject(theParent, -1), MCException);
    // Any distinct address will do: FindHeld stores the pointer and does not look behind it.
    const auto* const theSessionP = reinterpret_cast<const DatabaseConnection*>(&theParent);
    BRHandledObjects::FindHandledObject(theParent, 4, theSessionP);
    EXPECT_EQ(theAskingSessionP, theSessionP);
    // Removing the finder and emptying the held object restores the state that
    // WithoutAFinderNothingIsHeld relies on, whichever test runs first.
    EXPECT_EQ(BRHandledObjects::SetFinder(nullptr), &FindHeld);
    HeldObject() = MCEnvelope<BRAPIObj>();
}

} // namespace
