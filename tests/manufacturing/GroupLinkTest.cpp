// Links between MO step groups: two distinct groups that exist, and no second
// link of the same ordered pair; a stored link saved again keeps its pair.
#include "BRMOStepGroupSP.h"
#include "DBTransaction.h"
#include "SessionTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ids of the three groups that SetUp inserts. The SQL texts below repeat these numbers as
// literals, so a change here has to be made there too.
constexpr std::int32_t FIRST = 768001;
constexpr std::int32_t SECOND = 768002;
constexpr std::int32_t THIRD = 768003;
// The link FIRST -> SECOND, stored before each test.
constexpr std::int32_t STORED_LINK = 768001;
// Matches a link by either end, so one with a single end among the test groups, such as FIRST to
// 768999, is counted as well. The text has a bare OR: put it in parentheses before joining it to
// another condition with AND.
const std::string theLinks = "MOSTEPGROUPPREDID BETWEEN 768001 AND 768003 OR MOSTEPGROUPSUCCID BETWEEN 768001 AND 768003";

class GroupLinkTest : public SessionTest {
protected:
    void SetUp() override
    {
        // Selects by range of group ids rather than by link id, because the links that tests save
        // get ids not known here.
        RemoveAfterwards("M_MOSTEPGROUPSP", "MOSTEPGROUPSPID", theLinks);
        RemoveAfterwards("M_MOSTEPGROUP", "MOSTEPGROUPID", "MOSTEPGROUPID BETWEEN 768001 AND 768003");
        SessionTest::SetUp();
        // THIRD starts without a link, which leaves FIRST to THIRD and SECOND to THIRD free for
        // the tests.
        Rows("INSERT INTO M_MOSTEPGROUP (MOSTEPGROUPID, CODE) VALUES (768001, 'LINK-1'), (768002, 'LINK-2'),"
             " (768003, 'LINK-3');"
             "INSERT INTO M_MOSTEPGROUPSP (MOSTEPGROUPSPID, MOSTEPGROUPPREDID, MOSTEPGROUPSUCCID) VALUES"
             " (768001, 768001, 768002)");
    }

    // The text of the refusal; "" when the link was saved.
    std::string Save(BRMOStepGroupSP& prmLink)
    {
        // A refused Post returns before Commit, and the error text is read while the transaction
        // scope is still open.
        DBTransaction theScope(Session());
        if (!prmLink.Post(0))
            return ErrorText(prmLink);
        // EXPECT, since the ASSERT macros can't be used in a function that returns a value.
        EXPECT_TRUE(theScope.Commit());
        return "";
    }
    std::string Count(const std::string& prmWhere)
    {
        return Rows("SELECT COUNT(*) FROM M_MOSTEPGROUPSP WHERE " + prmWhere);
    }
    // Fills a link in memory only; no row is written until Save posts it, so pairs that break the
    // rules can be built here.
    MCEnvelope<BRMOStepGroupSP> NewLink(std::int32_t prmPredID, std::int32_t prmSuccID)
    {
        const MCEnvelope<BRMOStepGroupSP> theLinkE(BRMOStepGroupSP::Create(Session()));
        theLinkE->Record().MOStepGroupPredID = SQLNullableLong(prmPredID);
        theLinkE->Record().MOStepGroupSuccID = SQLNullableLong(prmSuccID);
        return theLinkE;
    }
};

struct LinkCase {
    const char* itsNameP;
    std::int32_t itsPredID;
    std::int32_t itsSuccID;
    // 0: the link is saved.
    int itsMessage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LinkCase.
void PrintTo(const LinkCase& prmCase, std::ostream* prmOutP)
{
    *prmOutP << prmCase.itsNameP;
}

// WithParamInterface rather than TestWithParam, which would bring in a second testing::Test base
// beside that of the fixture.
class GroupLinkRuleTest : public GroupLinkTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(GroupLinkRuleTest, SavesOnlyALinkOfTwoGroupsNotYetLinked)
{
    const LinkCase& theCase = GetParam();
    const MCEnvelope<BRMOStepGroupSP> theLinkE = NewLink(theCase.itsPredID, theCase.itsSuccID);
    const std::string theError = Save(*theLinkE.GetPtr());
    if (theCase.itsMessage == 0) {
        EXPECT_EQ(theError, "");
        // Counted by the new link's own id, as theLinks would also match the stored link.
        EXPECT_EQ(Count("MOSTEPGROUPSPID = " + std::to_string(theLinkE->GetID().Value())), "1\n");
    } else {
        EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theError;
        EXPECT_EQ(Count(theLinks), "1\n");
    }
}

// Equal ends are reported ahead of missing groups: -1 to -1 expects MSG_SAME_GROUP, not
// MSG_NO_GROUP. SetUp runs anew for each case, so ReversedPair and NewPair each start from the one
// stored link.
INSTANTIATE_TEST_SUITE_P(
    Rules, GroupLinkRuleTest,
    testing::Values(LinkCase{"NeitherGroup", -1, -1, BRMOStepGroupSP::MSG_SAME_GROUP},
                    LinkCase{"OneGroupTwice", FIRST, FIRST, BRMOStepGroupSP::MSG_SAME_GROUP},
                    LinkCase{"NoSuccessor", FIRST, -1, BRMOStepGroupSP::MSG_NO_GROUP},
                    LinkCase{"NoPredecessor", -1, SECOND, BRMOStepGroupSP::MSG_NO_GROUP},
                    LinkCase{"MissingGroup", FIRST, 768999, BRMOStepGroupSP::MSG_NO_GROUP},
                    LinkCase{"PairAlreadyLinked", FIRST, SECOND, BRMOStepGroupSP::MSG_PAIR_LINKED},
                    LinkCase{"ReversedPair", SECOND, FIRST, 0},
                    LinkCase{"NewPair", FIRST, THIRD, 0}),
    [](const testing::TestParamInfo<LinkCase>& prmInfo) { return std::string(prmInfo.param.itsNameP); });

TEST_F(GroupLinkTest, AStoredLinkSavedAgainUnchangedKeepsItsPair)
{
    const MCEnvelope<BRMOStepGroupSP> theLinkE = BRMOStepGroupSP::GetByID(SQLNullableLong(STORED_LINK), Session());
    ASSERT_FALSE(theLinkE.IsNull());
    // The row already holds this very pair, so the save passes only if a link is not taken for its
    // own duplicate.
    EXPECT_EQ(Save(*theLinkE.GetPtr()), "");
    EXPECT_EQ(Count(theLinks), "1\n");
}

TEST_F(GroupLinkTest, AStoredLinkMayNotTakeThePairOfAnother)
{
    ASSERT_EQ(Save(*NewLink(FIRST, THIRD).GetPtr()), "");
    const MCEnvelope<BRMOStepGroupSP> theLinkE = BRMOStepGroupSP::GetByID(SQLNullableLong(STORED_LINK), Session());
    ASSERT_FALSE(theLinkE.IsNull());
    // Turns FIRST to SECOND into FIRST to THIRD, the pair saved just above.
    theLinkE->Record().MOStepGroupSuccID = SQLNullableLong(THIRD);
    const std::string theError = Save(*theLinkE.GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRMOStepGroupSP::MSG_PAIR_LINKED)) << theError;
    // The refused save put the link back as it was.
    EXPECT_EQ(theLinkE->Record().MOStepGroupSuccID, SQLNullableLong(SECOND));
    // The same object is used again after its refusal, now with the free pair SECOND to THIRD; the
    // count by id 768001 shows that the stored row itself was changed.
    theLinkE->Record().MOStepGroupPredID = SQLNullableLong(SECOND);
    theLinkE->Record().MOStepGroupSuccID = SQLNullableLong(THIRD);
    EXPECT_EQ(Save(*theLinkE.GetPtr()), "");
    EXPECT_EQ(Count("MOSTEPGROUPSPID = 768001 AND MOSTEPGROUPPREDID = 768002 AND MOSTEPGROUPSUCCID = 768003"), "1\n");
}

TEST_F(GroupLinkTest, TheHintIsTheBareNameOfTheType)
{
    // Repeats the stored pair without harm, as this link is never saved.
    const MCEnvelope<BRMOStepGroupSP> theLinkE = NewLink(FIRST, SECOND);
    theLinkE->SetErrorHint();
    EXPECT_EQ(std::string(BRDBBaseObj::GetPendingErrorHint().CStr()), "\nMO step group link");
    // The pending hint is held statically, outside the link, so it is cleared here to keep it from
    // later tests.
    BRDBBaseObj::ClearPendingErrorHint();
}

} // namespace
