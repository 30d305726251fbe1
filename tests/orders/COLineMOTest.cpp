// A line made to order owns an MO made for it: created with the line (coded
// after the order and the line under parameter 96), renamed with the line,
// resized with the line's total, let go when the line stops being made to
// order, and deleted, kept or refused with the line's delete by its status.
#include "BRCOLineItem.h"
#include "BRMO.h"
#include "COLineFixture.h"
#include "SQLSystemParameters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Posts a made-to-order line for GEAR and follows the MO that belongs to it through each later
// change of the line. PostedLine gives every test its starting point, a stored line with its MO; a
// test then changes the record in memory and posts it again, or alters rows directly and reads the
// line afresh. Results are read back with SQL as text rows, so the link between line and MO, the
// planned delivery and its peg can be compared exactly. Two tables of cases at the end cover the
// changes and deletes that depend on the status of the line or its MO.
class COLineMOTest : public COLineTest {
protected:
    void SetUp() override
    {
        COLineTest::SetUp();
        // The parameter is written after the base set-up, which prepares the session and the rows.
        // The tests here expect codes such as A17-3, which depend on it being 1.
        SetSysParam(SysParamNumber("MOD_MOCodeFromCOLine"), "1");
    }

    // Gives back a stored made-to-order line with a fixed number and confirmed date, so that the
    // MO code and its planned end are known in advance. GEAR is used because it has a process;
    // SPRING without one would be refused.
    MCEnvelope<BRCOLineItem> PostedLine(double prmQty, std::int32_t prmNumber)
    {
        MCEnvelope<BRCOLineItem> theLineE = NewLine(prmQty, GEAR, true);
        theLineE->Record().LineNumber = prmNumber;
        theLineE->Record().ConfirmedDate = Date("2026/03/12 08:00:00");
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot stand in a function that returns one. After a failed post the caller goes on with
        // the unposted line.
        EXPECT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
        return theLineE;
    }

    static std::string ID(const SQLNullableLong& prmID) { return std::to_string(prmID.Value()); }

    // The pegs of the line's demand as "type|thousandths" rows.
    std::string Pegs(const BRCOLineItem& prmLine)
    {
        // The pegs are found from the consumption side, through the line's type 3 transactions, so
        // a peg is listed whichever supply it names. Rounding to whole thousandths turns the
        // stored quantity into exact text: 10.0 becomes 10000.
        return Rows("SELECT FIRMALLOCTYPE, CAST(ROUND(QTY * 1000) AS INTEGER) FROM M_FIRMALLOCATION WHERE"
                    " CONSUMPTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION WHERE TRANSACTIONTYPE = 3 AND"
                    " COLINEITEMID = "
                    + ID(prmLine.GetID()) + ") ORDER BY FIRMALLOCID");
    }
};

// Checks the link from both ends: the MO row names the line, and the line row names the MO. The
// confirmed date becomes the MO's planned end, and the single peg of type 2 covers the full 10
// pieces.
TEST_F(COLineMOTest, ANewLineMakesItsMOCodedAfterOrderAndLine)
{
    const MCEnvelope<BRCOLineItem> theLineE = PostedLine(10.0, 3);
    const BRCOLineItemStruct& theLine = theLineE->Record();
    ASSERT_FALSE(theLine.MOID.IsNull());
    // The code is the order's code, a dash and the line number; 10 pieces read as 10000
    // thousandths.
    EXPECT_EQ(MOs(), "A17-3|10000|" + ID(theLineE->GetID()) + "\n");
    EXPECT_EQ(Rows("SELECT CODE, MOSTATUS FROM M_MO WHERE MOID = " + ID(theLine.MOID)), "A17-3|0\n");
    EXPECT_EQ(Rows("SELECT MOID FROM M_COLINEITEM WHERE COLINEITEMID = " + ID(theLineE->GetID())),
              ID(theLine.MOID) + "\n");
    // Read through the Reader session, so the planned end comes from the stored MO and not from
    // what the line's own session holds.
    const MCEnvelope<BRMO> theMOE = BRMO::GetByID(theLine.MOID, Reader());
    ASSERT_FALSE(theMOE.IsNull());
    EXPECT_EQ(theMOE->Record().PlannedEndDate, Date("2026/03/12 08:00:00"));
    EXPECT_EQ(Pegs(*theLineE.GetPtr()), "2|10000\n") << "the MO's production is pegged to the line's demand";
}

TEST_F(COLineMOTest, ACodeInUseLeavesTheMOItsOwnCodeWithAWarning)
{
    const MCEnvelope<BRCOLineItem> theFirstE = PostedLine(10.0, 3);
    // The number is changed behind the library, so no post renames the first MO. Number 3 becomes
    // free for a second line while the code A17-3 stays taken; without this step the second line
    // would be refused for its number before the code mattered.
    Rows("UPDATE M_COLINEITEM SET LINENUMBER = 30 WHERE COLINEITEMID = " + ID(theFirstE->GetID()));

    const MCEnvelope<BRCOLineItem> theLineE = PostedLine(4.0, 3);
    std::string theWarnings;
    for (DBMessage* theWarningP : theLineE->GetWarnings())
        theWarnings += theWarningP->GetText();
    // The post succeeds, so the clash has to show as a warning, which names the code that could
    // not be given.
    EXPECT_NE(theWarnings.find("[200018]"), std::string::npos) << theWarnings;
    EXPECT_NE(theWarnings.find("A17-3"), std::string::npos) << theWarnings;
    const std::string theCode = Rows("SELECT CODE FROM M_MO WHERE MOID = " + ID(theLineE->Record().MOID));
    EXPECT_NE(theCode, "A17-3\n");
    // Rows ends each row with a line break, so a lone break would mean an empty code. The MO must
    // have a code, just not the one in use.
    EXPECT_NE(theCode, "\n");
}

// Posting the same record with number 5 keeps the one MO and changes only its code; a second MO
// would show as another row.
TEST_F(COLineMOTest, ARenumberedLineRenamesItsMO)
{
    const MCEnvelope<BRCOLineItem> theLineE = PostedLine(10.0, 3);
    theLineE->Record().LineNumber = 5;
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    EXPECT_EQ(MOs(), "A17-5|10000|" + ID(theLineE->GetID()) + "\n");
}

// Going from 10 to 12 pieces has to move three quantities together: the MO's, the peg's and the
// planned delivery's. If one lagged behind, the demand would no longer be covered exactly by its
// own MO.
TEST_F(COLineMOTest, ARaisedTotalRaisesTheMOAndItsPeg)
{
    const MCEnvelope<BRCOLineItem> theLineE = PostedLine(10.0, 3);
    theLineE->Record().TotalQty = 12.0;
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    EXPECT_EQ(MOs(), "A17-3|12000|" + ID(theLineE->GetID()) + "\n");
    EXPECT_EQ(Pegs(*theLineE.GetPtr()), "2|12000\n");
    EXPECT_EQ(Demands(*theLineE.GetPtr()), "3|12000\n");
}

// The way down needs its own case, since the peg has to shrink with both ends: at 6 pieces none of
// the three may still hold 10000.
TEST_F(COLineMOTest, ALoweredTotalLowersTheMOAndItsPeg)
{
    const MCEnvelope<BRCOLineItem> theLineE = PostedLine(10.0, 3);
    theLineE->Record().TotalQty = 6.0;
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    EXPECT_EQ(MOs(), "A17-3|6000|" + ID(theLineE->GetID()) + "\n");
    EXPECT_EQ(Pegs(*theLineE.GetPtr()), "2|6000\n");
    EXPECT_EQ(Demands(*theLineE.GetPtr()), "3|6000\n");
}

TEST_F(COLineMOTest, ALineNoLongerMadeToOrderLetsItsMOGoWithAnOrdinaryPeg)
{
    const MCEnvelope<BRCOLineItem> theLineE = PostedLine(10.0, 3);
    // Copied before the post, because the post empties the record's MOID and the MO could not be
    // found afterwards.
    const SQLNullableLong theMOID = theLineE->Record().MOID;
    theLineE->Record().MTO = 0;
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());

    EXPECT_TRUE(theLineE->Record().MOID.IsNull());
    // The MO survives with its code but names no line; the empty second column is a null
    // COLINEITEMID.
    EXPECT_EQ(Rows("SELECT CODE, COLINEITEMID FROM M_MO WHERE MOID = " + ID(theMOID)), "A17-3|\n");
    EXPECT_EQ(Rows("SELECT MOID FROM M_COLINEITEM WHERE COLINEITEMID = " + ID(theLineE->GetID())), "\n");
    // The quantity stays pegged, but the peg's type goes from 2 to 0, so the MO still supplies the
    // line as an ordinary one.
    EXPECT_EQ(Pegs(*theLineE.GetPtr()), "0|10000\n");

    // Made to order again: a new MO of its own, the old peg given up first.
    theLineE->Record().MTO = 1;
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    ASSERT_FALSE(theLineE->Record().MOID.IsNull());
    // The MO let go earlier is not taken back, even though it still covers the demand and has the
    // matching code.
    EXPECT_FALSE(theLineE->Record().MOID == theMOID);
    // A single row shows that the type 0 peg is gone; left in place, it would cover the demand
    // twice with 20 pieces in all.
    EXPECT_EQ(Pegs(*theLineE.GetPtr()), "2|10000\n");
}

// A copy of a line is a new line of the same order: the next number, the
// whole quantity to deliver and, made to order, an MO of its own.
TEST_F(COLineMOTest, ADuplicateIsANewLineWithItsOwnNumberAndMO)
{
    const MCEnvelope<BRCOLineItem> theLineE = PostedLine(10.0, 3);
    // A price is stored on the source so that the copy's row can show that ordinary fields are
    // carried over: 4.5 reads as 4500.
    theLineE->Record().SalesPrice = 4.5;
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());
    // Starts as an invalid ID and is filled by the duplicate call.
    SQLNullableLong theCopyID(INV_ID);

    ASSERT_TRUE(theLineE->DatabaseDuplicate(nullptr, theCopyID)) << ErrorText(*theLineE.GetPtr());

    ASSERT_FALSE(theCopyID.IsNull());
    EXPECT_EQ(Rows("SELECT LINENUMBER, CAST(ROUND(TOTALQTY * 1000) AS INTEGER), CAST(ROUND(TODELIVERQTY * 1000) AS"
                   " INTEGER), CAST(ROUND(SALESPRICE * 1000) AS INTEGER), MTO FROM M_COLINEITEM WHERE COLINEITEMID = "
                   + ID(theCopyID)),
              "4|10000|10000|4500|1\n");
    // The rows come by code, so the source's A17-3 stands before the copy's A17-4. Each MO names
    // its own line.
    EXPECT_EQ(MOs(), "A17-3|10000|" + ID(theLineE->GetID()) + "\nA17-4|10000|" + ID(theCopyID) + "\n");
}

TEST_F(COLineMOTest, ARefusedDuplicateLeavesNoRowAndTheErrorWithTheSource)
{
    const MCEnvelope<BRCOLineItem> theLineE = PostedLine(10.0, 3);
    // The zero total is only in memory; the stored row still has 10. The copy is made from the
    // record as it stands, so the refusal comes from this value.
    theLineE->Record().TotalQty = 0.0;
    SQLNullableLong theCopyID(INV_ID);

    EXPECT_FALSE(theLineE->DatabaseDuplicate(nullptr, theCopyID));

    // The caller holds only the source line, so the copy's error has to be found there.
    EXPECT_TRUE(HasMessage(*theLineE.GetPtr(), BRCOLineItem::MSG_TOTAL_NOT_POSITIVE)) << ErrorText(*theLineE.GetPtr());
    // The one row left is the source's; a half-made copy would count as a second.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_COLINEITEM WHERE COHEADERID = 851001"), "1\n");
}

// Posting a new confirmed date and priority reaches the MO without any call on the MO itself. The
// planned delivery moves to the same day, so supply and demand stay aligned.
TEST_F(COLineMOTest, TheMOFollowsTheLinesConfirmedDateAndPriority)
{
    const MCEnvelope<BRCOLineItem> theLineE = PostedLine(10.0, 3);
    theLineE->Record().ConfirmedDate = Date("2026/03/14 08:00:00");
    theLineE->Record().Priority = 7;
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());

    const MCEnvelope<BRMO> theMOE = BRMO::GetByID(theLineE->Record().MOID, Reader());
    ASSERT_FALSE(theMOE.IsNull());
    EXPECT_EQ(theMOE->Record().PlannedEndDate, Date("2026/03/14 08:00:00"));
    EXPECT_EQ(theMOE->Record().Priority, 7);
    EXPECT_EQ(DemandDate(*theLineE.GetPtr()), Date("2026/03/14 08:00:00"));
}

// A new item: a new demand of the new item, and the MO made anew for it.
TEST_F(COLineMOTest, ANewItemMakesTheMOAnewForIt)
{
    const MCEnvelope<BRCOLineItem> theLineE = PostedLine(10.0, 3);
    const SQLNullableLong theMOID = theLineE->Record().MOID;
    theLineE->Record().ItemID = PINION;
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());

    // The MO is made anew in place: its ID stays, so the line's link needs no change.
    EXPECT_TRUE(theLineE->Record().MOID == theMOID);
    // Item and process are now those of PINION. The planned end date is empty, although the line
    // still has its confirmed date.
    EXPECT_EQ(Rows("SELECT ITEMID, PROCESSID, PLANNEDENDDATE FROM M_MO WHERE MOID = " + ID(theMOID)), "851004|851002|\n");
    // One row only: the demand for GEAR is gone and has not been left beside the new one.
    EXPECT_EQ(Rows("SELECT ITEMID, TRANSACTIONTYPE FROM M_TRANSACTION WHERE COLINEITEMID = " + ID(theLineE->GetID())),
              "851004|3\n");
    // The 10 pieces leave the old item's counter and arrive at the new item's.
    EXPECT_EQ(ItemCounter("TODELIVERQTY", GEAR), "0\n");
    EXPECT_EQ(ItemCounter("TODELIVERQTY", PINION), "10000\n");
}

// A line with no demand left to plan moves its MO to the new item all the same.
TEST_F(COLineMOTest, ANewItemMakesTheMOAnewForItWithoutADemandLeft)
{
    const MCEnvelope<BRCOLineItem> theLineE = PostedLine(10.0, 3);
    const std::string theLineID = ID(theLineE->GetID());
    // The pegs go first, because they are found through the line's transactions; with those
    // deleted, the subquery would match nothing and the pegs would remain.
    Rows("DELETE FROM M_FIRMALLOCATION WHERE CONSUMPTIONID IN (SELECT TRANSACTIONID FROM M_TRANSACTION"
         " WHERE COLINEITEMID = " + theLineID + ");"
         "DELETE FROM M_TRANSACTION WHERE COLINEITEMID = " + theLineID);
    theLineE->Record().ItemID = PINION;
    ASSERT_TRUE(Posted(*theLineE.GetPtr())) << ErrorText(*theLineE.GetPtr());

    EXPECT_EQ(Rows("SELECT ITEMID, PROCESSID FROM M_MO WHERE MOID = " + ID(theLineE->Record().MOID)), "851004|851002\n");
    // The change of item does not bring back the demand that was removed.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_TRANSACTION WHERE COLINEITEMID = " + theLineID), "0\n");
}

// What a stored made-to-order line may no longer change once it or its MO
// has moved on: the item once something was delivered or the MO was
// released, the total once the MO is completed.
struct StoredMTORefusal {
    const char* itsNameP;
    // The start of an UPDATE that ends just before the line's ID. The test adds the ID and, where
    // the text opened a subquery, its closing bracket.
    const char* itsUpdateP;
    // True changes the item to SPRING, false raises the total from 10 to 12.
    bool itsItemChanged;
    int itsMessageNumber;
};

// GoogleTest finds this by the argument's type, so it has to stay in the type's namespace;
// failures then show the case's name and not its raw bytes.
void PrintTo(const StoredMTORefusal& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class COLineMORefusalTest : public COLineMOTest, public ::testing::WithParamInterface<StoredMTORefusal> {};

// In the first case 2 delivered and 8 left still add up to the total of 10, so only the change of
// item can be at fault. The other two leave the line's row alone and change its MO's status.
const StoredMTORefusal theStoredMTORefusals[] = {
    {"ItemOfAPartlyDeliveredLine",
     "UPDATE M_COLINEITEM SET COLINEITEMSTATUS = 1, DELIVEREDQTY = 2, TODELIVERQTY = 8 WHERE COLINEITEMID = ", true,
     BRCOLineItem::MSG_ITEM_CHANGED},
    {"ItemOfALineWhoseMOIsReleased",
     "UPDATE M_MO SET MOSTATUS = 1 WHERE MOID IN (SELECT MOID FROM M_COLINEITEM WHERE COLINEITEMID = ", true,
     BRCOLineItem::MSG_ITEM_CHANGED},
    {"TotalOfALineWhoseMOIsCompleted",
     "UPDATE M_MO SET MOSTATUS = 9 WHERE MOID IN (SELECT MOID FROM M_COLINEITEM WHERE COLINEITEMID = ", false,
     BRCOLineItem::MSG_MO_COMPLETED},
};

TEST_P(COLineMORefusalTest, RefusesTheChange)
{
    const StoredMTORefusal& theCase = GetParam();
    const MCEnvelope<BRCOLineItem> thePostedE = PostedLine(10.0, 3);
    const std::string theUpdate = theCase.itsUpdateP;
    // The first statement compares the ID directly and takes no bracket; the other two end inside
    // "IN (" and would not be valid SQL without it.
    Rows(theUpdate + ID(thePostedE->GetID()) + (theUpdate.find("IN (") != std::string::npos ? ")" : ""));
    // Read afresh on another session, with the rows as they now stand.
    const MCEnvelope<BRCOLineItem> theLineE = BRCOLineItem::GetByID(thePostedE->GetID(), Reader());
    ASSERT_FALSE(theLineE.IsNull());
    if (theCase.itsItemChanged)
        theLineE->Record().ItemID = SPRING;
    else
        theLineE->Record().TotalQty = 12.0;

    EXPECT_FALSE(Posted(*theLineE.GetPtr()));
    EXPECT_TRUE(HasMessage(*theLineE.GetPtr(), theCase.itsMessageNumber)) << ErrorText(*theLineE.GetPtr());
}

// The names from the table become part of the test names, so they must be unique and hold no
// spaces or dashes.
INSTANTIATE_TEST_SUITE_P(StoredMadeToOrder, COLineMORefusalTest, ::testing::ValuesIn(theStoredMTORefusals),
                         [](const ::testing::TestParamInfo<StoredMTORefusal>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

// The line's delete by the status of its MO: not started, the MO goes; in
// process, the line stays (200007); completed, the MO stays, made for no line.
struct MODeleteCase {
    const char* itsNameP;
    // Written straight into the MO's row, without going through the MO's own rules.
    std::int32_t itsMOStatus;
    bool itsDeleted;
    // The MO's row after the delete, empty when it is gone. The word "line" stands for the line's
    // ID, which is known only once the line is posted.
    const char* itsMOLeftP;
};

void PrintTo(const MODeleteCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsNameP;
}

class COLineMODeleteTest : public COLineMOTest, public ::testing::WithParamInterface<MODeleteCase> {};

// Status 1, which blocks a change of item in the table above, still counts as not started here, so
// the MO goes with its line.
const MODeleteCase theMODeleteCases[] = {
    {"NotStarted", 1, true, ""},
    {"InProcess", 5, false, "A17-3|line\n"},
    {"Completed", 9, true, "A17-3|\n"},
};

TEST_P(COLineMODeleteTest, TheMOFollowsTheLinesDelete)
{
    const MODeleteCase& theCase = GetParam();
    const MCEnvelope<BRCOLineItem> thePostedE = PostedLine(10.0, 3);
    // Kept apart from the line, since the MO must still be looked up after the line is gone.
    const SQLNullableLong theMOID = thePostedE->Record().MOID;
    Rows("UPDATE M_MO SET MOSTATUS = " + std::to_string(theCase.itsMOStatus) + " WHERE MOID = " + ID(theMOID));
    // Read afresh on another session, with the MO as it now stands.
    const MCEnvelope<BRCOLineItem> theLineE = BRCOLineItem::GetByID(thePostedE->GetID(), Reader());
    ASSERT_FALSE(theLineE.IsNull());

    EXPECT_EQ(theLineE->Delete(), theCase.itsDeleted) << ErrorText(*theLineE.GetPtr());
    if (!theCase.itsDeleted) {
        EXPECT_TRUE(HasMessage(*theLineE.GetPtr(), BRCOLineItem::MSG_MO_IN_PROCESS)) << ErrorText(*theLineE.GetPtr());
    }
    std::string theExpected = theCase.itsMOLeftP;
    const std::size_t theLinePlace = theExpected.find("line");
    // With line ID 57, "A17-3|line" has the word at place 6 and becomes "A17-3|57". The other rows
    // hold no such word, and replacing at npos would throw.
    if (theLinePlace != std::string::npos)
        theExpected.replace(theLinePlace, 4, ID(thePostedE->GetID()));
    EXPECT_EQ(Rows("SELECT CODE, COLINEITEMID FROM M_MO WHERE MOID = " + ID(theMOID)), theExpected);
    // A refused delete must leave the line's row in place, not only return false.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_COLINEITEM WHERE COLINEITEMID = " + ID(thePostedE->GetID())),
              theCase.itsDeleted ? "0\n" : "1\n");
}

INSTANTIATE_TEST_SUITE_P(ByMOStatus, COLineMODeleteTest, ::testing::ValuesIn(theMODeleteCases),
                         [](const ::testing::TestParamInfo<MODeleteCase>& prmInfo) {
                             return std::string(prmInfo.param.itsNameP);
                         });

} // namespace
