// Indivisible groups: the rules a group checks of its members and of the chain
// they form, the members a stored group reads, and the release of its members.
#include "BlockLinkFixture.h"
#include "BRIndvisOprBlk.h"
#include "DBTransaction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using IndivisibleGroupTest = BlockLinkRoutingTest;

// The process is optional: with none given, the chain of A and B still validates. GetProcess then
// answers a null envelope, so a caller has to test it with IsNull before using it.
TEST_F(IndivisibleGroupTest, AGroupWithoutProcessValidates)
{
    const MCEnvelope<BRIndvisOprBlk> theGroupE = Group(nullptr, {A, B});
    EXPECT_TRUE(theGroupE->Validate()) << ErrorText(*theGroupE.GetPtr());
    EXPECT_TRUE(theGroupE->GetProcess().IsNull());
}

// A and P are linked in the process, so the pair is not refused for want of a link. What is left
// to refuse is P itself, and the group reports that as 207080 in its own error object.
TEST_F(IndivisibleGroupTest, TheParentOfAMicroRoutingCannotBeAMember)
{
    const MCEnvelope<BRProcess> theProcessE = NewProcess({A, P, K}, {{A, P}});
    const MCEnvelope<BRIndvisOprBlk> theGroupE = Group(theProcessE.GetPtr(), {P, A});
    EXPECT_FALSE(theGroupE->Validate());
    EXPECT_TRUE(HasMessage(*theGroupE.GetPtr(), 207080)) << ErrorText(*theGroupE.GetPtr());
}

// A process without links checks a group it adopts by the group's own rules.
TEST_F(IndivisibleGroupTest, TheProcessRefusesAGroupThatDoesNotValidate)
{
    const MCEnvelope<BRProcess> theProcessE = NewProcess({A, P, K}, {});
    const MCEnvelope<BRIndvisOprBlk> theGroupE = Group(nullptr, {P, A});
    // The process runs the group's check during the add and takes the message over: 207080 is
    // looked for in the process's error object, not in the group's.
    EXPECT_FALSE(theProcessE->BRVectorAddElement("IndivisibleList", MCEnvelope<BRAPIObj>(theGroupE)));
    EXPECT_TRUE(HasMessage(*theProcessE.GetPtr(), 207080)) << ErrorText(*theProcessE.GetPtr());
    // Starting at -1 shows that the 0 expected below was written by the call, so the refused group
    // was not left in the list.
    int theCount = -1;
    ASSERT_TRUE(theProcessE->BRVectorGetElementCount("IndivisibleList", theCount));
    EXPECT_EQ(theCount, 0);
}

TEST_F(IndivisibleGroupTest, AMemberOfAnotherGroupIsRefusedWithItsCode)
{
    // B's other group exists: a member names only a group that does.
    Rows("INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (741050, 741001)");
    const MCEnvelope<BRProcess> theProcessE = NewProcess({A, B}, {{A, B}});
    // The other group's ID is put straight into the loaded block's record, so the clash exists in
    // memory and not in the block's row. The group has to check the objects it was given.
    Block(B)->Record().IndvisOprBlkID = ID(741050);
    const MCEnvelope<BRIndvisOprBlk> theGroupE = Group(theProcessE.GetPtr(), {B, A});
    EXPECT_FALSE(theGroupE->Validate());
    const std::string theText = ErrorText(*theGroupE.GetPtr());
    EXPECT_TRUE(HasMessage(theText.c_str(), 207012)) << theText;
    // The blanks around B keep the search from matching a letter inside a word: the message has to
    // name the offending block by its code.
    EXPECT_NE(theText.find(" B "), std::string::npos) << theText;
}

// The empty list is met by the check made before a post, which reports it as 207013; an empty
// group is not passed over as trivially right.
TEST_F(IndivisibleGroupTest, AGroupWithoutMembersIsNoChain)
{
    const MCEnvelope<BRProcess> theProcessE = NewProcess({A, B}, {{A, B}});
    const MCEnvelope<BRIndvisOprBlk> theGroupE = Group(theProcessE.GetPtr(), {});
    const std::string theText = BeforePostError(*theGroupE.GetPtr());
    EXPECT_TRUE(HasMessage(theText.c_str(), 207013)) << theText;
}

TEST_F(IndivisibleGroupTest, TheProcessIsReadByItsIDWhenNotSet)
{
    // Both directions are stored: the group's row names process 741001, and the rows of blocks
    // 741002 and 741003 name the group. The group's own row holds no list of members.
    Rows("INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (741001, 741001);"
         "UPDATE M_OPERATIONBLOCK SET INDVISOPRBLKID = 741001 WHERE OPERATIONBLOCKID IN (741002, 741003)");
    const MCEnvelope<BRIndvisOprBlk> theGroupE(BRIndvisOprBlk::Create(Session()));
    ASSERT_TRUE(theGroupE->LoadByID(ID(741001)));
    // LoadByID was given no process object, so GetProcess has to find it through the PROCESSID of
    // the row just loaded.
    const MCEnvelope<BRProcess> theProcessE = theGroupE->GetProcess();
    ASSERT_FALSE(theProcessE.IsNull());
    EXPECT_STREQ(theProcessE->Record().Code, "ROUTING");
    int theCount = 0;
    ASSERT_TRUE(theGroupE->BRVectorGetElementCount(BRIndvisOprBlk::MEMBER_LIST, theCount));
    EXPECT_EQ(theCount, 2) << "the blocks that name the group are its members";
}

TEST_F(IndivisibleGroupTest, OnlyChangedMembersAreWrittenNamingTheGroup)
{
    Rows("INSERT INTO M_INDVISOPRBLK (INDVISOPRBLKID, PROCESSID) VALUES (741001, 741001);"
         "UPDATE M_OPERATIONBLOCK SET INDVISOPRBLKID = 741001 WHERE OPERATIONBLOCKID IN (741002, 741003)");
    const MCEnvelope<BRIndvisOprBlk> theGroupE(BRIndvisOprBlk::Create(Session()));
    ASSERT_TRUE(theGroupE->LoadByID(ID(741001)));
    // One of the two members is changed, through the field setter; the other stays as it was
    // loaded. That difference is what PostOperationBlocks goes by.
    for (const MCEnvelope<BROperationBlock>& theMemberE : theGroupE->Members()) {
        if (theMemberE->GetID() == ID(B)) {
            ASSERT_TRUE(theMemberE->SetFieldValueAsString("XPos", "7"));
        }
    }
    {
        // PostOperationBlocks is called inside a transaction that the caller opens and commits;
        // the rows are compared after the commit.
        DBTransaction theScope(Session());
        theGroupE->PostOperationBlocks();
        ASSERT_TRUE(theScope.Commit());
    }
    // The changed block comes back with XPOS 7 and the other with its XPOS still empty, while both
    // go on naming group 741001.
    EXPECT_EQ(Rows("SELECT OPERATIONBLOCKID, XPOS, INDVISOPRBLKID FROM M_OPERATIONBLOCK"
                   " WHERE OPERATIONBLOCKID IN (741002, 741003) ORDER BY OPERATIONBLOCKID"),
              "741002|7|741001\n741003||741001\n");
}

} // namespace
