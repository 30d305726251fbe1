// The units an item is counted in: which are valid, the factor of each, and
// quantities converted through the main unit. An item in kilograms with a
// further unit of pieces, four to the kilogram.
#include "BRUOM.h"
#include "ClientContextScope.h"
#include "ItemFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Flour gives the tests an item read on a second connection, itsReaderP. The item works on that
// connection, so it has to stay open as long as the test uses the item.
class ItemUnitTest : public ItemTest {
protected:
    // Kilograms, with pieces (4 a kilogram) as further unit, read again.
    MCEnvelope<BRItem> Flour()
    {
        MCEnvelope<BRItem> theItemE = NewItem("FLOUR", KG);
        AddUnit(*theItemE.GetPtr(), PC, 4.0);
        const SQLNullableLong theID = SavedItem(theItemE)->GetID();
        // Opened after SavedItem has committed, so the item and its further unit are visible to
        // it.
        itsReaderP = Database().Connect(false);
        return BRItem::GetByID(theID, itsReaderP.get());
    }

    void TearDown() override
    {
        // Null in the tests that do not call Flour. The reader lets go before the base class
        // removes the rows it has read.
        if (itsReaderP != nullptr)
            itsReaderP->Rollback();
        itsReaderP.reset();
        ItemTest::TearDown();
    }

    std::unique_ptr<DatabaseConnection> itsReaderP;
};

struct Conversion {
    const char* itsNameP;
    double itsQty;
    std::int32_t itsFrom;
    std::int32_t itsTo;
    double itsExpected;
};

TEST_F(ItemUnitTest, QuantitiesConvertThroughTheMainUnit)
{
    const MCEnvelope<BRItem> theItemE = Flour();
    ASSERT_FALSE(theItemE.IsNull());
    // Each quantity goes to kilograms first and from there to the target. 24 pieces at 4 a
    // kilogram are 6 kilograms; a dozen has the factor 4/12, so they make 2 dozens. One dozen is 3
    // kilograms or 3000 grams, and 250 grams are 0.25 kilograms, one piece.
    const Conversion theCases[] = {
        {"kilograms to pieces", 2.0, KG, PC, 8.0},       {"pieces to kilograms", 8.0, PC, KG, 2.0},
        {"kilograms to grams", 2.0, KG, G, 2000.0},      {"grams to kilograms", 500.0, G, KG, 0.5},
        {"pieces to dozens", 24.0, PC, DOZEN, 2.0},      {"dozens to grams", 1.0, DOZEN, G, 3000.0},
        {"grams to pieces", 250.0, G, PC, 1.0},          {"kilograms to kilograms", 3.0, KG, KG, 3.0},
    };
    for (const Conversion& theCase : theCases) {
        // No case expects -1, so a result that was not written shows up.
        double theResult = -1.0;
        EXPECT_TRUE(theItemE->ConvertUOM(theCase.itsQty, SQLNullableLong(theCase.itsFrom),
                                         SQLNullableLong(theCase.itsTo), theResult))
            << theCase.itsNameP << ": " << ErrorText(*theItemE.GetPtr());
        // Compared with a margin because factors such as 4/12 have no exact double.
        EXPECT_NEAR(theResult, theCase.itsExpected, 1e-9) << theCase.itsNameP;
    }
}

TEST_F(ItemUnitTest, TheFactorIsHowManyOfTheUnitMakeOneMainUnit)
{
    const MCEnvelope<BRItem> theItemE = Flour();
    ASSERT_FALSE(theItemE.IsNull());
    EXPECT_DOUBLE_EQ(theItemE->ConvertUOM(SQLNullableLong(KG)), 1.0);
    EXPECT_DOUBLE_EQ(theItemE->ConvertUOM(SQLNullableLong(PC)), 4.0);
    // Grams are not in the item's list. Their factor comes from the main unit of the same class:
    // 1000 for the kilogram over 1 for the gram.
    EXPECT_DOUBLE_EQ(theItemE->ConvertUOM(SQLNullableLong(G)), 1000.0);
    // Dozens are reached through the listed pieces: 4 pieces to the kilogram over 12 pieces to the
    // dozen, a third of a dozen.
    EXPECT_DOUBLE_EQ(theItemE->ConvertUOM(SQLNullableLong(DOZEN)), 4.0 / 12.0);
    EXPECT_DOUBLE_EQ(theItemE->ConvertFromMainUOM(2.0, SQLNullableLong(PC)), 8.0);
    EXPECT_DOUBLE_EQ(theItemE->ConvertToMainUOM(8.0, SQLNullableLong(PC)), 2.0);
}

TEST_F(ItemUnitTest, AUnitOfNoClassOfTheItemIsRefused)
{
    const MCEnvelope<BRItem> theItemE = Flour();
    ASSERT_FALSE(theItemE.IsNull());
    // Grams and dozens are valid without being listed, because they share a class with kilograms
    // and pieces. Litres share one with neither.
    for (const std::int32_t theUnit : {KG, G, PC, DOZEN})
        EXPECT_TRUE(theItemE->IsValidUOM(SQLNullableLong(theUnit))) << theUnit;
    EXPECT_FALSE(theItemE->IsValidUOM(SQLNullableLong(LITRE)));

    try {
        // The form that returns the factor has no other way to report an error and throws. The
        // form with a result parameter, further down, returns false and leaves the message on the
        // item.
        theItemE->ConvertUOM(SQLNullableLong(LITRE));
        ADD_FAILURE() << "no error for a unit of no class of the item";
    } catch (const BRErrObj& prmError) {
        EXPECT_TRUE(HasMessage(prmError.GetText(), BRItem::MSG_UOM_OF_NO_CLASS)) << prmError.GetText();
    }

    double theResult = -1.0;
    EXPECT_FALSE(theItemE->ConvertUOM(1.0, SQLNullableLong(KG), SQLNullableLong(LITRE), theResult));
    EXPECT_TRUE(HasMessage(*theItemE.GetPtr(), BRItem::MSG_UOM_OF_NO_CLASS)) << ErrorText(*theItemE.GetPtr());
}

TEST_F(ItemUnitTest, AUnitThatDoesNotExistIsRefusedByEachOperation)
{
    const MCEnvelope<BRItem> theItemE = Flour();
    ASSERT_FALSE(theItemE.IsNull());
    const SQLNullableLong theMissing(829999);
    // Runs one operation and gives its error text. If nothing is thrown the text is "no error",
    // which holds none of the expected messages, so the check fails.
    auto theTextOf = [](auto prmOperation) {
        try {
            prmOperation();
        } catch (const BRErrObj& prmError) {
            return std::string(prmError.GetText());
        }
        return std::string("no error");
    };
    const std::string theTexts[] = {
        theTextOf([&] { theItemE->IsValidUOM(theMissing); }),
        theTextOf([&] { theItemE->ConvertUOM(theMissing); }),
        theTextOf([&] { theItemE->ConvertFromMainUOM(1.0, theMissing); }),
        theTextOf([&] { theItemE->ConvertToMainUOM(1.0, theMissing); }),
    };
    // The first two operations pass on the general message for a missing object; the two that
    // convert a quantity answer with the item's own message.
    EXPECT_TRUE(HasMessage(theTexts[0].c_str(), BRDBBaseObj::MSG_OBJECT_NOT_FOUND)) << theTexts[0];
    EXPECT_TRUE(HasMessage(theTexts[1].c_str(), BRDBBaseObj::MSG_OBJECT_NOT_FOUND)) << theTexts[1];
    EXPECT_TRUE(HasMessage(theTexts[2].c_str(), BRItem::MSG_UOM_NOT_FOUND)) << theTexts[2];
    EXPECT_TRUE(HasMessage(theTexts[3].c_str(), BRItem::MSG_UOM_NOT_FOUND)) << theTexts[3];
}

TEST_F(ItemUnitTest, AZeroMultiplierIsRefusedInsteadOfDividing)
{
    // Kept unsaved on purpose: the post refuses such a multiplier, as the next test shows, but a
    // conversion can meet it in memory.
    MCEnvelope<BRItem> theItemE = NewItem("AIR", KG);
    AddUnit(*theItemE.GetPtr(), PC, 0.0);
    double theResult = -1.0;
    // From pieces to kilograms the quantity would be divided by 0. The other way it is multiplied
    // by 0, which is allowed and gives 0.
    EXPECT_FALSE(theItemE->ConvertUOM(1.0, SQLNullableLong(PC), SQLNullableLong(KG), theResult));
    EXPECT_TRUE(HasMessage(*theItemE.GetPtr(), BRUOM::MSG_DIVISOR_BELOW_TOLERANCE)) << ErrorText(*theItemE.GetPtr());
    EXPECT_TRUE(theItemE->ConvertUOM(1.0, SQLNullableLong(KG), SQLNullableLong(PC), theResult));
    EXPECT_EQ(theResult, 0.0);
}

// Quantities in a further unit are divided by its multiplier: one that the
// tolerance makes zero is refused by the item's post, in the interface
// context too, and nothing of the item is written.
TEST_F(ItemUnitTest, AFurtherUnitBelowTheToleranceIsRefusedByThePost)
{
    // The current context is read once, before the loop changes it, so the first pass runs in the
    // test's usual context.
    for (const int theContext : {BRClientContext::Get(), BRClientContext::ZQV_CLIENT}) {
        const ClientContextScope theScope(theContext);
        // Zero itself, a positive value so small that the tolerance makes it zero, and a negative
        // one.
        for (const double theMultiplier : {0.0, 1e-9, -4.0}) {
            MCEnvelope<BRItem> theItemE = NewItem("NO-SIZE", KG);
            AddUnit(*theItemE.GetPtr(), PC, theMultiplier);
            EXPECT_FALSE(theItemE->Post(0)) << "context " << theContext << ", multiplier " << theMultiplier;
            EXPECT_TRUE(HasMessage(*theItemE.GetPtr(), BRUOM::MSG_MULTIPLIER_TOO_SMALL)) << ErrorText(*theItemE.GetPtr());
            // Ends the refused post's transaction, so that the next item starts on a clean
            // session.
            Session()->Rollback();
        }
    }
    // Counted by a client beside the session, after the six refused posts. The output is text,
    // hence the line end after the 0.
    EXPECT_EQ(Database().RunClient("SELECT COUNT(*) FROM M_ITEM WHERE CODE = 'NO-SIZE';"), "0\n");
}

} // namespace
