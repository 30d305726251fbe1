/*
 * Follows chains of join iterators from parents through children to grandchildren. SetUp ties the
 * three links together once; a test then sets at most the condition of the first link and asks a
 * link for its result, which draws on the links before it. The last test hangs a BRIterator on the
 * chain in place of the third link. Results of GetResultSet are compared sorted, as their order is
 * not part of what is checked.
 */
#include "BRIterator.h"
#include "BRJoinIterator.h"
#include "DBTransaction.h"
#include "IteratorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The objects come as their base type, so the code is read by its field name and not through a
// typed record. The buffer starts zeroed for every object, so no code can carry over from the one
// before.
std::vector<std::string> SortedCodes(const std::vector<MCEnvelope<BRBaseObj>>& prmObjects)
{
    std::vector<std::string> theCodes;
    for (const MCEnvelope<BRBaseObj>& theObjE : prmObjects) {
        char theCode[21] = {};
        theObjE->GetBRFieldValue("Code", theCode, sizeof theCode);
        theCodes.emplace_back(theCode);
    }
    std::sort(theCodes.begin(), theCodes.end());
    return theCodes;
}

// Two parents, each with children, each child with grandchildren; the chain
// from one parent's code reaches its grandchildren only.
class JoinIteratorTest : public IteratorTest {
protected:
    static constexpr std::int32_t PARENT = FIRST_ROW_ID + 1;
    static constexpr std::int32_t OTHER_PARENT = FIRST_ROW_ID + 2;
    static constexpr std::int32_t CHILD = FIRST_ROW_ID + 11;
    static constexpr std::int32_t CHILD_WITHOUT_GRANDCHILDREN = FIRST_ROW_ID + 12;
    static constexpr std::int32_t OTHER_CHILD = FIRST_ROW_ID + 13;

    JoinIteratorTest()
        : itsParents(BRObjectType(TestParent::OBJECT_NAME)), itsChildren(BRObjectType(TestChild::OBJECT_NAME)),
          itsGrandchildren(BRObjectType(TestGrandchild::OBJECT_NAME))
    {
    }

    void SetUp() override
    {
        IteratorTest::SetUp();
        InsertParent(PARENT, "P", 1);
        InsertParent(OTHER_PARENT, "Q", 1);
        InsertChild(CHILD, PARENT, "C1");
        InsertChild(CHILD_WITHOUT_GRANDCHILDREN, PARENT, "C2");
        InsertChild(OTHER_CHILD, OTHER_PARENT, "D1");
        InsertGrandchild(FIRST_ROW_ID + 21, CHILD, "G1");
        InsertGrandchild(FIRST_ROW_ID + 22, CHILD, "G2");
        InsertGrandchild(FIRST_ROW_ID + 23, OTHER_CHILD, "H1");
        // Each link is given the address of its source, so a condition set later on itsParents
        // still reaches the whole chain. A column may be named by its field, as "ChildID" below,
        // or by table and column.
        itsChildren.SetJoinField(&itsParents, "T_TESTPARENT.PARENTID", "T_TESTCHILD.PARENTID");
        itsGrandchildren.SetJoinField(&itsChildren, "ChildID", "T_TESTGRANDCHILD.CHILDID");
    }

    // Assigns the condition to the link already joined in SetUp instead of making a new link,
    // which the chain would not know.
    void SelectParentCode(const char* prmCodeP)
    {
        DBCondition theCondition("T_TESTPARENT.CODE");
        theCondition.EqualString(prmCodeP);
        itsParents = theCondition;
    }

    BRJoinIterator itsParents;
    BRJoinIterator itsChildren;
    BRJoinIterator itsGrandchildren;
};

// P leads to the children C1 and C2, and C1 to G1 and G2. H1 hangs under D1, a child of Q, and
// must stay out.
TEST_F(JoinIteratorTest, TheChainFromAParentReachesItsGrandchildrenOnly)
{
    SelectParentCode("P");
    std::vector<MCEnvelope<BRBaseObj>> theGrandchildren;
    EXPECT_TRUE(itsGrandchildren.GetResultSet(theGrandchildren, Session()));
    EXPECT_EQ(SortedCodes(theGrandchildren), (std::vector<std::string>{"G1", "G2"}));

    std::vector<MCEnvelope<BRBaseObj>> theAgain;
    EXPECT_TRUE(itsGrandchildren.GetResultSet(theAgain, Session()));
    EXPECT_EQ(SortedCodes(theAgain), (std::vector<std::string>{"G1", "G2"}))
        << "a second walk is restricted by both lists of IDs";
}

TEST_F(JoinIteratorTest, TheChainSeesTheSessionsObjectsInMemory)
{
    SelectParentCode("P");
    DBTransaction theScope(Session());
    MCEnvelope<TestGrandchild> theNewE(TestGrandchild::Create(Session()));
    // C2 has no grandchild in the table, so NEW can be found only if the last link also looks at
    // objects in memory.
    theNewE->Record().ChildID = SQLNullableLong(CHILD_WITHOUT_GRANDCHILDREN);
    std::strcpy(theNewE->Record().Code, "NEW");
    ASSERT_TRUE(theNewE->Post(0)) << ErrorText(*theNewE.GetPtr());
    const MCEnvelope<TestGrandchild> theDeletedE = Load<TestGrandchild>(FIRST_ROW_ID + 22);
    ASSERT_TRUE(theDeletedE->Delete()) << ErrorText(*theDeletedE.GetPtr());

    std::vector<MCEnvelope<BRBaseObj>> theGrandchildren;
    EXPECT_TRUE(itsGrandchildren.GetResultSet(theGrandchildren, Session()));
    EXPECT_EQ(SortedCodes(theGrandchildren), (std::vector<std::string>{"G1", "NEW"}));
    theScope.Rollback();
}

// An empty list of parents must select nothing; taken as no restriction, it would bring in all
// three grandchildren. Finding nothing is still a success, so the result stays true.
TEST_F(JoinIteratorTest, ALinkWhoseSourceFindsNothingYieldsNothing)
{
    SelectParentCode("NOSUCHPARENT");
    std::vector<MCEnvelope<BRBaseObj>> theGrandchildren;
    EXPECT_TRUE(itsGrandchildren.GetResultSet(theGrandchildren, Session()));
    EXPECT_TRUE(theGrandchildren.empty());
}

TEST_F(JoinIteratorTest, AFirstLinkWithoutConditionYieldsEveryObjectOfItsType)
{
    std::vector<MCEnvelope<BRBaseObj>> theParents;
    EXPECT_TRUE(itsParents.GetResultSet(theParents, Session()));
    EXPECT_EQ(SortedCodes(theParents), (std::vector<std::string>{"P", "Q"}));
}

// The columns are set directly on the iterator, which takes the children as its previous result: Q
// gives D1, and D1 gives H1. The link itsGrandchildren plays no part.
TEST_F(JoinIteratorTest, AMemoryIteratorRestrictedByAPreviousResultSetWalksTheJoin)
{
    SelectParentCode("Q");
    BRIterator<TestGrandchild> theIterator(Session());
    theIterator.previousResultSetP = &itsChildren;
    theIterator.joinColumn = "T_TESTGRANDCHILD.CHILDID";
    theIterator.previousJoinColumn = "T_TESTCHILD.CHILDID";
    EXPECT_EQ(Codes(theIterator), std::vector<std::string>{"H1"});
}

} // namespace
