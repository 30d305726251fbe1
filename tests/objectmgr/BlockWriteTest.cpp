// The commit writes a type's rows through statements kept with the session, a
// block of rows at a time: a commit of more rows than a block, then one of
// fewer rows on the same session, each write exactly their own rows and
// values, and a refused commit leaves nothing to the next one.
#include "BRTypeArrayWriter.h"
#include "DBTransaction.h"
#include "ObjectMgrFixture.h"
#include "SQLException.h"
#include "SQLNullIndicator.h"
#include "TestParent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t MORE_THAN_A_BLOCK = BRTypeArrayWriter::ROWS_PER_BLOCK + 7;

class BlockWriteTest : public ObjectMgrFixture {
protected:
    // A text whose length changes from row to row, so that a shorter one
    // written over a longer one would show what was left of it; a NULL batch
    // on every other row, the other rows each time.
    static void Fill(TestParent& prmParent, const std::string& prmTag, std::int32_t prmIndex, bool prmOddNull)
    {
        TestParentRecord& theRecord = prmParent.Record();
        const std::string theText = prmTag + std::string(static_cast<std::size_t>((prmIndex * 37) % 240), 'x');
        std::snprintf(theRecord.Description, sizeof theRecord.Description, "%s", theText.c_str());
        theRecord.Priority = prmIndex % 7;
        theRecord.Batch = (prmIndex % 2 == 1) == prmOddNull ? SQLIntWithIndicator{} : SQLIntWithIndicator{prmIndex, 0};
    }

    // New parents coded prmPrefix and their index, posted and committed in one transaction.
    std::vector<MCEnvelope<TestParent>> CommitNew(const char* prmPrefix, std::int32_t prmCount)
    {
        std::vector<MCEnvelope<TestParent>> theParents;
        DBTransaction theScope(Session());
        theScope.MarkAsClientTransaction();
        for (std::int32_t i = 0; i < prmCount; ++i) {
            char theCode[sizeof(TestParentRecord::Code)];
            std::snprintf(theCode, sizeof theCode, "%s%05d", prmPrefix, i);
            theParents.push_back(NewParent(theCode));
            Fill(*theParents.back().GetPtr(), prmPrefix, i, false);
            EXPECT_TRUE(theParents.back()->Post(0)) << ErrorText(*theParents.back().GetPtr());
        }
        EXPECT_TRUE(theScope.Commit());
        return theParents;
    }

    // The first prmCount parents changed and committed in one transaction.
    void CommitChanges(std::vector<MCEnvelope<TestParent>>& prmParents, std::size_t prmCount, const std::string& prmTag,
                       bool prmOddNull)
    {
        DBTransaction theScope(Session());
        theScope.MarkAsClientTransaction();
        for (std::size_t i = 0; i < prmCount; ++i) {
            Fill(*prmParents[i].GetPtr(), prmTag, static_cast<std::int32_t>(i) + 3, prmOddNull);
            EXPECT_TRUE(prmParents[i]->Post(0)) << ErrorText(*prmParents[i].GetPtr());
        }
        EXPECT_TRUE(theScope.Commit());
    }

    static std::string Line(const TestParentRecord& prmRecord)
    {
        const bool theNull = SQLIsNullIndicator(prmRecord.Batch.itsIndicator);
        return std::string(prmRecord.Code) + "|" + prmRecord.Description + "|" + std::to_string(prmRecord.Priority)
               + "|" + std::to_string(theNull ? -1 : prmRecord.Batch.itsValue) + "\n";
    }

    // The rows as the objects hold them, by code.
    static std::string Expected(const std::vector<std::vector<MCEnvelope<TestParent>>*>& prmGroups)
    {
        std::map<std::string, std::string> theLines;
        for (const std::vector<MCEnvelope<TestParent>>* theGroupP : prmGroups)
            for (const MCEnvelope<TestParent>& theParentE : *theGroupP)
                theLines[theParentE->Record().Code] = Line(theParentE->Record());
        std::string theRows;
        for (const auto& [theCode, theLine] : theLines)
            theRows += theLine;
        return theRows;
    }

    std::string Stored()
    {
        return Rows("SELECT CODE, DESCRIPTION, PRIORITY, COALESCE(BATCH, -1) FROM T_TESTPARENT ORDER BY CODE");
    }
};

TEST_F(BlockWriteTest, InsertsOfMoreThanABlockThenFewerWriteExactlyTheirRows)
{
    std::vector<MCEnvelope<TestParent>> theFirst = CommitNew("A", MORE_THAN_A_BLOCK);
    ASSERT_EQ(Stored(), Expected({&theFirst}));
    std::vector<MCEnvelope<TestParent>> theSecond = CommitNew("B", 3);
    EXPECT_EQ(Stored(), Expected({&theFirst, &theSecond}));
}

TEST_F(BlockWriteTest, UpdatesOfMoreThanABlockThenFewerWriteExactlyTheirValues)
{
    std::vector<MCEnvelope<TestParent>> theParents = CommitNew("U", MORE_THAN_A_BLOCK);
    CommitChanges(theParents, theParents.size(), "changed", true);
    ASSERT_EQ(Stored(), Expected({&theParents}));
    CommitChanges(theParents, 2, "y", false);
    EXPECT_EQ(Stored(), Expected({&theParents}));
}

TEST_F(BlockWriteTest, ARefusedCommitLeavesNoRowToTheNextOne)
{
    BRBaseObj::UpdateLogTableCFG(Session());
    Rows("UPDATE M_LOGTABLECFG SET TABLEACTION = 1 WHERE TABLENAME = 'T_TESTPARENT'");
    std::vector<MCEnvelope<TestParent>> theKept = CommitNew("K", 1);
    {
        DBTransaction theScope(Session());
        for (std::int32_t i = 0; i < MORE_THAN_A_BLOCK; ++i) {
            char theCode[sizeof(TestParentRecord::Code)];
            std::snprintf(theCode, sizeof theCode, "R%05d", i);
            NewParent(theCode)->InternalPost(false, 0);
        }
        NewParent(theKept.front()->Record().Code)->InternalPost(false, 0);
        EXPECT_THROW(theScope.Commit(), SQLException);
        theScope.Rollback();
    }
    std::vector<MCEnvelope<TestParent>> theAfter = CommitNew("L", 1);
    EXPECT_EQ(Stored(), Expected({&theKept, &theAfter}));
    EXPECT_EQ(Rows("SELECT OBJECTINFO, TABLEACTION FROM M_OBJECTSLOG ORDER BY OBJECTINFO"), "K00000|1\nL00000|1\n");
}

} // namespace
