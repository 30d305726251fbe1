// The structure generation of a new MO of the MO fixture's routing: its steps,
// lot splits, step links, indivisible set and planned material, row by row;
// what the ZQV client and parameters 125 and 135 change; a generation that
// fails leaves no row.
#include "ClientContextScope.h"
#include "GenerationFixture.h"
#include "SQLSystemParameters.h"

namespace {

// "predecessor block|successor block|links" of the MO's step links.
const std::string theGeneratedLinks =
    "SELECT P.OPERATIONBLOCKID, S.OPERATIONBLOCKID, COUNT(*) FROM M_MOSTEPSUCCPRED L, M_MOSTEP P, M_MOSTEP S"
    " WHERE L.MOID = 760001 AND P.MOSTEPID = L.MOSTEPPREDID AND S.MOSTEPID = L.MOSTEPSUCCID AND P.MOID = 760001"
    " AND S.MOID = 760001 GROUP BY P.OPERATIONBLOCKID, S.OPERATIONBLOCKID ORDER BY 1, 2";
// "block|item|type|quantity|rows" of the MO's planned material.
const std::string theGeneratedMaterial =
    "SELECT S.OPERATIONBLOCKID, T.ITEMID, T.TRANSACTIONTYPE, SUM(T.QTY), COUNT(*) FROM M_TRANSACTION T, M_MOSTEP S"
    " WHERE T.MOID = 760001 AND S.MOSTEPID = T.MOSTEPID GROUP BY S.OPERATIONBLOCKID, T.ITEMID, T.TRANSACTIONTYPE"
    " ORDER BY 1, 2";

TEST_F(GenerationTest, ANewMOGetsOneStepABlockItsLotsLinksSetAndMaterial)
{
    ASSERT_EQ(Generate(), "");
    // B runs in three lots; C, four times the MO's quantity, in lots of 40.
    std::vector<std::string> theSteps = {"760001|10|100|100|0|-"};
    for (const int theNumber : {20, 30, 40})
        theSteps.push_back("760002|" + std::to_string(theNumber) + "|33.33333333|33.33333333|0|-");
    for (int theNumber = 50; theNumber <= 140; theNumber += 10)
        theSteps.push_back("760003|" + std::to_string(theNumber) + "|40|40|0|-");
    theSteps.insert(theSteps.end(), {"760004|150|100|100|1|-", "760005|160|100|100|1|-"});
    EXPECT_EQ(Steps(), theSteps);
    EXPECT_EQ(Table(theGeneratedLinks), (std::vector<std::string>{"760001|760002|3", "760001|760003|10",
                                                                  "760002|760004|3", "760003|760004|10",
                                                                  "760004|760005|1"}));
    EXPECT_EQ(Count("M_INDVISMOSTEP"), "1\n");
    // Oil once a lot, shared by B's lots; paint 0.5 a batch of 4 on each of
    // C's lots; the hub from a linked MO.
    EXPECT_EQ(Table(theGeneratedMaterial), (std::vector<std::string>{"760001|760002|5|200|1", "760002|760003|5|6|3",
                                                                     "760003|760004|5|50|10", "760004|760005|5|100|1",
                                                                     "760005|760001|7|100|1"}));
    EXPECT_EQ(Count("M_ALTMOSTEPGROUP"), "0\n");
    EXPECT_EQ(Count("M_ALTMOSTEP"), "0\n");
}

TEST_F(GenerationTest, TheZQVClientGetsOneStepABlockWithoutLots)
{
    {
        const ClientContextScope theZQV(BRClientContext::ZQV_CLIENT);
        ASSERT_EQ(Generate(), "");
    }
    EXPECT_EQ(Steps(), (std::vector<std::string>{"760001|10|100|100|0|-", "760002|20|100|100|0|-",
                                                 "760003|30|400|400|0|-", "760004|40|100|100|1|-",
                                                 "760005|50|100|100|1|-"}));
    EXPECT_EQ(Table(theGeneratedLinks), (std::vector<std::string>{"760001|760002|1", "760001|760003|1",
                                                                  "760002|760004|1", "760003|760004|1",
                                                                  "760004|760005|1"}));
}

// B and C have codes of the same number: with the numbers taken from the
// codes (parameter 125 or 135) the generation is refused and writes nothing;
// numbered by the increment, the codes do not matter.
TEST_F(GenerationTest, StepNumbersFromTheBlocksCodesMustBeUnique)
{
    Rows("UPDATE M_OPERATIONBLOCK SET CODE = '20-' || CODE WHERE OPERATIONBLOCKID IN (760002, 760003)");
    struct Case {
        int itsParam125;
        int itsParam135;
        bool itsRefused;
    };
    for (const Case& theCase : {Case{1, 0, true}, Case{0, 1, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(std::to_string(theCase.itsParam125) + "/" + std::to_string(theCase.itsParam135));
        SetSysParam(SysParamNumber("MOD_ZQVInterface"), theCase.itsParam125);
        SetSysParam(SysParamNumber("MOD_StepNumberFromCode"), theCase.itsParam135);
        const std::string theError = Generate();
        EXPECT_EQ(HasMessage(theError.c_str(), BRMO::MSG_STEP_NUMBERS_NOT_UNIQUE), theCase.itsRefused) << theError;
        if (theCase.itsRefused) {
            EXPECT_EQ(Count("M_MOSTEP") + Count("M_MOSTEPSUCCPRED") + Count("M_INDVISMOSTEP") + Count("M_TRANSACTION"),
                      "0\n0\n0\n0\n");
        }
    }
    EXPECT_EQ(Count("M_MOSTEP"), "16\n");
}

// The BOM lines in effect at the MO's planned end, else at its status date;
// with neither date every line.
TEST_F(GenerationTest, TheBOMLinesAreThoseInEffectAtThePlannedEndElseAtTheStatusDate)
{
    // Without D's sub-assembly: an MO without any date gives its linked MO
    // nothing to date the peg by.
    Rows("UPDATE M_BOMITEM SET EFFECENDDATE = '2026-03-01 00:00:00' WHERE BOMITEMID = 760001;"
         "DELETE FROM M_BOMITEM WHERE BOMITEMID = 760004");
    struct Case {
        const char* itsPlannedEnd;
        const char* itsStatusDate;
        const char* itsSteelRows;
    };
    for (const Case& theCase : {Case{"'2026-04-01 00:00:00'", "'2026-02-01 00:00:00'", "0\n"},
                                Case{"NULL", "'2026-04-01 00:00:00'", "0\n"},
                                Case{"NULL", "'2026-02-01 00:00:00'", "1\n"}, Case{"NULL", "NULL", "1\n"}}) {
        SCOPED_TRACE(std::string(theCase.itsPlannedEnd) + " " + theCase.itsStatusDate);
        Rows("DELETE FROM M_TRANSACTION WHERE MOID = 760001; DELETE FROM M_MOSTEPSUCCPRED WHERE MOID = 760001;"
             " UPDATE M_MOSTEP SET INDVISMOSTEPID = NULL WHERE MOID = 760001; DELETE FROM M_MOSTEP WHERE MOID ="
             " 760001; DELETE FROM M_INDVISMOSTEP WHERE MOID = 760001; UPDATE M_MO SET PLANNEDENDDATE = "
             + std::string(theCase.itsPlannedEnd) + ", STATUSDATE = " + theCase.itsStatusDate
             + " WHERE MOID = 760001");
        Session()->Commit();
        ASSERT_EQ(Generate(), "");
        EXPECT_EQ(MOTest::Count("M_TRANSACTION", "MOID = 760001 AND ITEMID = 760002"), theCase.itsSteelRows);
    }
}

// A link that names a block of the process that no list holds (a member of a
// group that does not exist) fails the generation after the steps and their
// material were posted: nothing stays.
TEST_F(GenerationTest, AFailedGenerationLeavesNoRow)
{
    StoreLostLink();
    EXPECT_NE(Generate(), "");
    EXPECT_EQ(Count("M_MOSTEP") + Count("M_MOSTEPSUCCPRED") + Count("M_INDVISMOSTEP") + Count("M_TRANSACTION")
                  + MOTest::Count("M_MO", "LINKEDTOMOSTEPID IS NOT NULL AND ITEMID = 760005"),
              "0\n0\n0\n0\n0\n");
}

} // namespace
