// A scheduling analyst keeps a unique code, trimmed and upper-cased, and is
// deleted with its note only once no work centre names it.
#include "OrgTreeFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

namespace {

// One row of the table below. itsNameP becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct CodeCase {
    const char* itsNameP;
    const char* itsCodeP;
    int itsMessage; // 0: saved
};

void PrintTo(const CodeCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

} // namespace

class AnalystCodeTest : public OrgTreeTest, public ::testing::WithParamInterface<CodeCase> {};

// TOTAN is stored before each case.
TEST_P(AnalystCodeTest, IsSavedOrRefused)
{
    const CodeCase& theCase = GetParam();
    // This row is what the lower-case case collides with: "  totan " becomes TOTAN once trimmed
    // and upper-cased.
    StoredAnalyst("TOTAN");
    const MCEnvelope<BRSchAnalyst> theAnalystE = NewAnalyst(Session(), theCase.itsCodeP);
    // Post is called directly because Saved expects success and would fail each case that is meant
    // to be refused.
    const bool thePosted = theAnalystE->Post(0);
    // The commit follows a refusal too, so a row left behind by the refused post would show in the
    // count below.
    Session()->Commit();
    if (theCase.itsMessage == 0) {
        EXPECT_TRUE(thePosted) << ErrorText(*theAnalystE.GetPtr());
        return;
    }
    EXPECT_FALSE(thePosted);
    EXPECT_TRUE(HasMessage(*theAnalystE.GetPtr(), theCase.itsMessage)) << ErrorText(*theAnalystE.GetPtr());
    EXPECT_NE(ErrorText(*theAnalystE.GetPtr()).find("Scheduling analyst: "), std::string::npos)
        << ErrorText(*theAnalystE.GetPtr());
    // Only the TOTAN stored at the start may remain, hence 1. The accepted case has already
    // returned, since TOTAN2 also matches the pattern.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_SCHANALYST WHERE CODE LIKE 'TOT%'"), "1\n");
}

const CodeCase theCodeCases[] = {
    {"AnotherCode", "TOTAN2", 0},
    {"Empty", "", BRDBBaseObj::MSG_CODE_MANDATORY},
    {"OnlyBlanks", "   ", BRDBBaseObj::MSG_CODE_MANDATORY},
    {"WithADoubleQuote", "TOT\"AN", BRDBBaseObj::MSG_CODE_BAD_CHARACTER},
    {"WithAnApostrophe", "TOT'AN", BRDBBaseObj::MSG_CODE_BAD_CHARACTER},
    {"WithAComma", "TOT,AN", BRDBBaseObj::MSG_CODE_BAD_CHARACTER},
    {"TheSameInLowerCaseWithBlanks", "  totan ", BRDBBaseObj::MSG_CODE_NOT_UNIQUE},
};

INSTANTIATE_TEST_SUITE_P(Rules, AnalystCodeTest, ::testing::ValuesIn(theCodeCases),
                         [](const ::testing::TestParamInfo<CodeCase>& prmInfo) { return prmInfo.param.itsNameP; });

TEST_F(OrgTreeTest, AnAnalystIsStoredTrimmedInUpperCaseAndKeepsItsCodeWhenChanged)
{
    // The code is stored as TOTANALYST. Its upper-cased form begins with TOT, which is how the
    // fixture's clean-up finds the row.
    const MCEnvelope<BRSchAnalyst> theAnalystE = NewAnalyst(Session(), " totAnalyst ");
    std::strcpy(theAnalystE->Record().Name, "Ann");
    ASSERT_TRUE(Saved(*theAnalystE.GetPtr()));
    EXPECT_EQ(Rows("SELECT CODE || '/' || NAME FROM M_SCHANALYST WHERE SCHANALYSTID = " + Text(theAnalystE->GetID())),
              "TOTANALYST/Ann\n");
    // The second save goes through the same object, so the analyst's own row must not count as a
    // duplicate of its code.
    std::strcpy(theAnalystE->Record().Name, "Anne");
    theAnalystE->Note().SetText("planner", Session());
    ASSERT_TRUE(Saved(*theAnalystE.GetPtr()));
    // The inner join gives a row only if NOTEID points to a stored note, so this checks the link
    // as well as the text.
    EXPECT_EQ(Rows("SELECT A.NAME || '/' || N.NOTE FROM M_SCHANALYST A JOIN M_NOTE N ON N.NOTEID = A.NOTEID"
                   " WHERE A.SCHANALYSTID = " + Text(theAnalystE->GetID())),
              "Anne/planner\n");
}

TEST_F(OrgTreeTest, AnAnalystNamedByAWorkCenterIsNotDeleted)
{
    const MCEnvelope<BRSchAnalyst> theAnalystE = NewAnalyst(Session(), "TOTAN");
    theAnalystE->Note().SetText("planner", Session());
    ASSERT_TRUE(Saved(*theAnalystE.GetPtr()));
    const MCEnvelope<BRWorkCenter> theWorkCenterE = NewWorkCenter(Session(), "TOTWC", SQLNullableLong(INV_ID));
    theWorkCenterE->Record().SchAnalystID = theAnalystE->GetID();
    ASSERT_TRUE(Saved(*theWorkCenterE.GetPtr()));
    // Three counts are added into one number: analyst, note and naming work centre give 1 + 1 + 1
    // = 3 while all are there, and 0 once the analyst and note are deleted and the work centre is
    // released.
    const std::string theRows = "SELECT (SELECT COUNT(*) FROM M_SCHANALYST WHERE CODE = 'TOTAN')"
                                " + (SELECT COUNT(*) FROM M_NOTE WHERE NOTE = 'planner')"
                                " + (SELECT COUNT(*) FROM M_WORKCENTER WHERE SCHANALYSTID = "
                                + Text(theAnalystE->GetID()) + ")";

    // The refused delete must leave the note as well as the analyst; a note removed before the
    // check would bring the sum down to 2.
    EXPECT_FALSE(theAnalystE->Delete());
    Session()->Commit();
    EXPECT_TRUE(HasMessage(*theAnalystE.GetPtr(), BRSchAnalyst::MSG_NAMED_BY_WORK_CENTER))
        << ErrorText(*theAnalystE.GetPtr());
    EXPECT_NE(ErrorText(*theAnalystE.GetPtr()).find("Scheduling analyst: TOTAN"), std::string::npos);
    EXPECT_EQ(Rows(theRows), "3\n");

    // The reference has to be cleared and saved first, as the work centre's stored row is what
    // blocks the delete. The same analyst object is then deleted, so its earlier refusal must not
    // stick.
    theWorkCenterE->Record().SchAnalystID = SQLNullableLong(INV_ID);
    ASSERT_TRUE(Saved(*theWorkCenterE.GetPtr()));
    EXPECT_TRUE(theAnalystE->Delete()) << ErrorText(*theAnalystE.GetPtr());
    Session()->Commit();
    EXPECT_EQ(Rows(theRows), "0\n");
}
