// Linked MOs: the step ASSEMBLE consumes FRAME, which a linked MO makes by
// FRAME's process. What stock on
// hand covers under parameter 119, the MO made, resized, emptied, its peg to
// the consumption, its code after the step's MO, and the refusals.
#include "BRFirmAllocation.h"
#include "MaterialFixture.h"
#include "SQLSystemParameters.h"

#include <exception>
#include <string>

namespace {

constexpr std::int32_t ONE_DAY = 86400;

// The rows of a query, numbers written alike on every database (7, 3.5).
std::string LinkedRows(const std::string& prmRows)
{
    std::string theOut;
    std::string theValue;
    const auto theFlush = [&theOut, &theValue] {
        std::size_t theEnd = 0;
        try {
            const double theNumber = std::stod(theValue, &theEnd);
            theOut += theEnd == theValue.size() && !theValue.empty() ? Number(theNumber) : theValue;
        } catch (const std::exception&) {
            theOut += theValue;
        }
        theValue.clear();
    };
    for (const char theChar : prmRows) {
        if (theChar == '|' || theChar == '\n') {
            theFlush();
            theOut += theChar;
        } else {
            theValue += theChar;
        }
    }
    return theOut;
}

class LinkedMOTest : public MaterialTest {
protected:
    void SetUp() override
    {
        MaterialTest::SetUp();
        std::string theValue = Rows("SELECT PARAMVALUE FROM M_SYSPARAM WHERE PARAMNUMBER = 119");
        theValue.erase(theValue.find_last_not_of('\n') + 1);
        RunAfterwards("UPDATE M_SYSPARAM SET PARAMVALUE = '" + theValue + "' WHERE PARAMNUMBER = 119");
        SetSysParam(SysParamNumber("MOD_StockCoverSpan"), 0);
    }

    // The step's consumption of FRAME made anew, with its linked MO.
    std::string Consume()
    {
        const MCEnvelope<BRMOStep> theStepE = Step(ASSEMBLE_STEP);
        return InScope([&] { theStepE->GenerateTransactionForBOMItem(Line(FRAME_LINE)); });
    }

    // The step's consumption of FRAME rescaled to a new quantity of the step,
    // from the step's stored 10.
    std::string Rescale(double prmQty)
    {
        const MCEnvelope<BRMOStep> theStepE = Step(ASSEMBLE_STEP);
        BRVectorMgr<BRTransaction> theRows;
        const std::string theID = Rows("SELECT TRANSACTIONID FROM M_TRANSACTION WHERE MOSTEPID = 830002 AND"
                                       " ITEMID = 830003 AND TRANSACTIONTYPE = 5");
        theRows.AppendLoadedElement(
            MCEnvelope<BRAPIObj>(BRTransaction::GetByID(SQLNullableLong(std::stoi(theID)), Session())));
        theStepE->Record().ToProcessQty = prmQty;
        return InScope([&] { theStepE->UpdateTrnQty(theRows); });
    }

    // "to process|total|status" of the MOs linked to the step, by code; their
    // codes, checked first, follow the step's MO's (the number they end in is
    // the next of the library's counter).
    std::string LinkedMOs()
    {
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_MO WHERE LINKEDTOMOSTEPID = 830002 AND CODE NOT LIKE 'MO-W.%'"),
                  "0\n");
        return LinkedRows(Rows("SELECT TOPROCESSQTY, TOTALQTY, MOSTATUS FROM M_MO WHERE LINKEDTOMOSTEPID = 830002"
                               " ORDER BY CODE"));
    }
    // "qty|covered from stock" of the step's consumption of FRAME.
    std::string Consumption()
    {
        return LinkedRows(Rows("SELECT QTY, INVFIRMALLOCQTY FROM M_TRANSACTION WHERE MOSTEPID = 830002 AND"
                               " ITEMID = 830003 AND TRANSACTIONTYPE = 5"));
    }
    // "type|qty" of the pegs of a linked MO's production to the consumption.
    std::string Pegs()
    {
        return LinkedRows(Rows("SELECT F.FIRMALLOCTYPE, F.QTY FROM M_FIRMALLOCATION F, M_TRANSACTION P, M_TRANSACTION C, M_MO M"
                    " WHERE C.MOSTEPID = 830002 AND C.ITEMID = 830003 AND F.CONSUMPTIONID = C.TRANSACTIONID AND"
                    " P.TRANSACTIONID = F.PRODUCTIONID AND P.MOID = M.MOID AND M.LINKEDTOMOSTEPID = 830002"));
    }
};

TEST_F(LinkedMOTest, WithoutStockCoverTheLinkedMOMakesTheWholeNeedAndIsPegged)
{
    Rows("UPDATE M_ITEM SET ONHANDQTY = 50 WHERE ITEMID = 830003");
    ASSERT_EQ(Consume(), "");
    EXPECT_EQ(Consumption(), "10|0\n");
    EXPECT_EQ(LinkedMOs(), "10|10|0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_MO M, M_MOSTEP S WHERE M.LINKEDTOMOSTEPID = 830002 AND"
                   " S.MOSTEPID = 830002 AND M.PLANNEDENDDATE = S.PLANNEDENDDATE AND M.PROCESSID = 830002"
                   " AND M.ITEMID = 830003"),
              "1\n");
    EXPECT_EQ(LinkedRows(Rows("SELECT T.QTY FROM M_TRANSACTION T, M_MO M WHERE M.LINKEDTOMOSTEPID = 830002 AND"
                              " T.MOID = M.MOID AND T.TRANSACTIONTYPE = 7")),
              "10\n");
    EXPECT_EQ(Pegs(), std::to_string(BRFirmAllocation::LINKED_MO) + "|10\n");
}

// Parameter 119 lets stock on hand, less what is firmly allocated, cover the
// need of a step due within the span; the rest is made.
TEST_F(LinkedMOTest, StockOnHandCoversWhatItCanWithinTheSpan)
{
    SetSysParam(SysParamNumber("MOD_StockCoverSpan"), ONE_DAY);
    Rows("UPDATE M_ITEM SET ONHANDQTY = 6, FIRMALLOCATIONQTY = 2 WHERE ITEMID = 830003");
    ASSERT_EQ(Consume(), "");
    EXPECT_EQ(Consumption(), "10|4\n");
    EXPECT_EQ(LinkedMOs(), "6|6|0\n");
}

TEST_F(LinkedMOTest, NoMOIsMadeWhenStockCoversTheNeed)
{
    SetSysParam(SysParamNumber("MOD_StockCoverSpan"), ONE_DAY);
    Rows("UPDATE M_ITEM SET ONHANDQTY = 30, FIRMALLOCATIONQTY = 10 WHERE ITEMID = 830003");
    ASSERT_EQ(Consume(), "");
    EXPECT_EQ(Consumption(), "10|10\n");
    EXPECT_EQ(LinkedMOs(), "");
}

// A step due after the span uses no stock.
TEST_F(LinkedMOTest, AStepDueAfterTheSpanUsesNoStock)
{
    SetSysParam(SysParamNumber("MOD_StockCoverSpan"), ONE_DAY);
    Rows("UPDATE M_ITEM SET ONHANDQTY = 30 WHERE ITEMID = 830003;"
         "UPDATE M_MOSTEP SET PLANNEDENDDATE = '2030-01-01 00:00:00' WHERE MOSTEPID = 830002");
    ASSERT_EQ(Consume(), "");
    EXPECT_EQ(Consumption(), "10|0\n");
    EXPECT_EQ(LinkedMOs(), "10|10|0\n");
}

// The step's quantity doubles: its linked MO makes twice as much and its peg
// follows; once stock covers the need, the MO that has produced is emptied.
TEST_F(LinkedMOTest, TheLinkedMOFollowsTheStepAndIsEmptiedWhenTheNeedIsGone)
{
    ASSERT_EQ(Consume(), "");
    ASSERT_EQ(Rescale(20.0), "");
    EXPECT_EQ(Consumption(), "20|0\n");
    EXPECT_EQ(LinkedMOs(), "20|20|0\n");
    EXPECT_EQ(Pegs(), std::to_string(BRFirmAllocation::LINKED_MO) + "|20\n");

    Rows("UPDATE M_MO SET PROCESSEDQTY = 5, TOTALQTY = 25, MOSTATUS = 4 WHERE LINKEDTOMOSTEPID = 830002;"
         "UPDATE M_ITEM SET ONHANDQTY = 100 WHERE ITEMID = 830003");
    SetSysParam(SysParamNumber("MOD_StockCoverSpan"), ONE_DAY);
    // Rescaled from the stored 10 again: 20 x 30 / 10, all of it from stock.
    ASSERT_EQ(Rescale(30.0), "");
    EXPECT_EQ(Consumption(), "60|60\n");
    EXPECT_EQ(LinkedRows(Rows("SELECT TOPROCESSQTY, PROCESSEDQTY FROM M_MO WHERE LINKEDTOMOSTEPID = 830002")),
              "0|5\n");
}

// Stock that comes to cover the whole need removes a linked MO that has
// produced nothing yet.
TEST_F(LinkedMOTest, ALinkedMOWithNothingMadeGoesWhenStockCoversTheNeed)
{
    ASSERT_EQ(Consume(), "");
    ASSERT_EQ(LinkedMOs(), "10|10|0\n");
    Rows("UPDATE M_ITEM SET ONHANDQTY = 100 WHERE ITEMID = 830003");
    SetSysParam(SysParamNumber("MOD_StockCoverSpan"), ONE_DAY);
    ASSERT_EQ(Rescale(20.0), "");
    EXPECT_EQ(Consumption(), "20|20\n");
    EXPECT_EQ(LinkedMOs(), "");
}

// Codes go on from the highest "<MO code>.<n>" in use, linked to the step or
// not; a second step of the same MO takes the next number.
TEST_F(LinkedMOTest, ANewLinkedMOTakesTheNextCodeNotInUse)
{
    Rows("INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, INPROCESSQTY, TOTALQTY,"
         " MULQTYUOM, MOSTATUS, STATUSDATE) VALUES"
         " (830005, 830002, 830003, 830001, 'MO-V', 1, 0, 0, 1, 1, 0, '2026-04-01 00:00:00'),"
         " (830006, 830002, 830003, 830001, 'MO-W.1', 1, 0, 0, 1, 1, 0, '2026-04-01 00:00:00'),"
         " (830007, 830002, 830003, 830001, 'MO-W.7', 1, 0, 0, 1, 1, 0, '2026-04-01 00:00:00');"
         "INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, MULTIPLIER, TOTALQTY, TOPROCESSQTY, PROCESSEDQTY,"
         " REJECTEDQTY, FORECASTEDREJECT, MOSTEPSTATUS, STEPNUMBER, MOCODE, PLANNEDENDDATE, STATUSDATE) VALUES"
         " (830005, 830005, 830002, 1, 1, 1, 0, 0, 0, 0, 10, 'MO-V', '2026-04-12 00:00:00', '2026-04-01 00:00:00'),"
         " (830003, 830001, 830002, 1, 5, 5, 0, 0, 0, 0, 30, 'MO-W', '2026-04-12 00:00:00', '2026-04-01 00:00:00');"
         "UPDATE M_MO SET LINKEDTOMOSTEPID = 830002 WHERE MOID = 830006");
    RunAfterwards("UPDATE M_MO SET LINKEDTOMOSTEPID = NULL WHERE ITEMID = 830003");
    // A step of another MO first, so that MO-W's numbers are counted afresh.
    const MCEnvelope<BRMOStep> theOtherE = Step(830005);
    ASSERT_EQ(InScope([&] { theOtherE->GenerateTransactionForBOMItem(Line(FRAME_LINE)); }), "");
    EXPECT_EQ(Rows("SELECT CODE FROM M_MO WHERE LINKEDTOMOSTEPID = 830005"), "MO-V.1\n");
    ASSERT_EQ(Consume(), "");
    EXPECT_EQ(Rows("SELECT CODE FROM M_MO WHERE LINKEDTOMOSTEPID = 830002 AND MOID <> 830006"), "MO-W.8\n");
    const MCEnvelope<BRMOStep> theThirdE = Step(830003);
    ASSERT_EQ(InScope([&] { theThirdE->GenerateTransactionForBOMItem(Line(FRAME_LINE)); }), "");
    EXPECT_EQ(Rows("SELECT CODE FROM M_MO WHERE LINKEDTOMOSTEPID = 830003"), "MO-W.9\n");
}

// With a code of 248 characters, ".9" still fits the 250 of the field and
// ".10" no longer does.
TEST_F(LinkedMOTest, ACodeThatWouldNotFitIsRefused)
{
    const std::string theLong(248, 'L');
    Rows("UPDATE M_MO SET CODE = '" + theLong + "' WHERE MOID = 830001;"
         "INSERT INTO M_MO (MOID, PROCESSID, ITEMID, UOMID, CODE, TOPROCESSQTY, PROCESSEDQTY, INPROCESSQTY, TOTALQTY,"
         " MULQTYUOM, MOSTATUS, STATUSDATE) VALUES"
         " (830006, 830002, 830003, 830001, '" + theLong + ".8', 1, 0, 0, 1, 1, 0, '2026-04-01 00:00:00'),"
         " (830007, 830001, 830001, 830001, 'MO-U', 1, 0, 0, 1, 1, 0, '2026-04-01 00:00:00');"
         "INSERT INTO M_MOSTEP (MOSTEPID, MOID, OPERATIONBLOCKID, MULTIPLIER, TOTALQTY, TOPROCESSQTY, PROCESSEDQTY,"
         " REJECTEDQTY, FORECASTEDREJECT, MOSTEPSTATUS, STEPNUMBER, MOCODE, PLANNEDENDDATE, STATUSDATE) VALUES"
         " (830007, 830007, 830002, 1, 1, 1, 0, 0, 0, 0, 10, 'MO-U', '2026-04-12 00:00:00', '2026-04-01 00:00:00'),"
         " (830003, 830001, 830002, 1, 5, 5, 0, 0, 0, 0, 30, '" + theLong + "', '2026-04-12 00:00:00',"
         " '2026-04-01 00:00:00')");
    RunAfterwards("UPDATE M_MO SET LINKEDTOMOSTEPID = NULL WHERE ITEMID = 830003");
    const MCEnvelope<BRMOStep> theOtherE = Step(830007);
    ASSERT_EQ(InScope([&] { theOtherE->GenerateTransactionForBOMItem(Line(FRAME_LINE)); }), "");
    ASSERT_EQ(Consume(), "");
    EXPECT_EQ(Rows("SELECT CODE FROM M_MO WHERE LINKEDTOMOSTEPID = 830002"), theLong + ".9\n");
    const MCEnvelope<BRMOStep> theThirdE = Step(830003);
    const std::string theError =
        InScope([&] { theThirdE->GenerateTransactionForBOMItem(Line(FRAME_LINE)); });
    EXPECT_TRUE(HasMessage(theError.c_str(), BRMOStep::MSG_LINKED_CODE_TOO_LONG)) << theError;
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_MO WHERE LINKEDTOMOSTEPID = 830003"), "0\n");
}

// A sub-assembly for which no process exists cannot be made: the message
// names the MO's process, the step's operation and the item.
TEST_F(LinkedMOTest, ASubAssemblyWithoutProcessIsRefused)
{
    Rows("UPDATE M_ITEM SET PROCESSID = NULL WHERE ITEMID = 830003;"
         "DELETE FROM M_OPRBLKOPR WHERE OPERATIONBLOCKID = 830003;"
         "DELETE FROM M_BOMITEM WHERE BOMITEMID = 830004;"
         "DELETE FROM M_OPERATIONBLOCK WHERE OPERATIONBLOCKID = 830003;"
         "DELETE FROM M_PROCESS WHERE PROCESSID = 830002;"
         "UPDATE M_MOSTEP SET OPERATIONID = 830002 WHERE MOSTEPID = 830002");
    const std::string theError = Consume();
    EXPECT_TRUE(HasMessage(theError.c_str(), BRMOStep::MSG_SUBASSEMBLY_WITHOUT_PROCESS)) << theError;
    EXPECT_NE(theError.find("WIDGETS"), std::string::npos) << theError;
    EXPECT_NE(theError.find("WELDING"), std::string::npos) << theError;
    EXPECT_NE(theError.find("FRAME"), std::string::npos) << theError;
    EXPECT_EQ(LinkedMOs(), "");
}

TEST_F(LinkedMOTest, AnMOMadeByARecommendationPassesStatus10On)
{
    Rows("UPDATE M_MO SET CREATEDBYRCM = 1, MOSTATUS = 10 WHERE MOID = 830001");
    ASSERT_EQ(Consume(), "");
    EXPECT_EQ(Rows("SELECT MOSTATUS, CREATEDBYRCM FROM M_MO WHERE LINKEDTOMOSTEPID = 830002"), "10|1\n");
}

} // namespace
