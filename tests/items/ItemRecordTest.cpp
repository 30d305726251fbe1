// The item's record as clients and the other classes see it: its defaults,
// its field list, and a row read back whole.
#include "BRClientContext.h"
#include "BRItem.h"
#include "ClientContextScope.h"
#include "DatabaseFixture.h"
#include "MCOREdouble.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Works on a plain session with a single unit, the kilogram, which is enough for an item to be
// posted. The start flag of MCDouble is process-wide, so it is saved in SetUp and restored in
// TearDown.
class ItemRecordTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        itsWasStarted = MCDouble::IsStarted();
        MCDouble::SetStarted(true);
        Database().RunClient(
            "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (810001, 'WEIGHT');"
            "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (810001, 810001, 'METRIC', 1);"
            "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (810001, 810001, 'KG', 1000);");
        itsSessionP = Database().Connect();
    }

    void TearDown() override
    {
        // The session is rolled back and closed first, so that no transaction of the test is open
        // when the tables are emptied.
        itsSessionP->Rollback();
        itsSessionP.reset();
        MCDouble::SetStarted(itsWasStarted);
        // Items go before the units they name, and units before their system and class.
        Database().RunClient("DELETE FROM M_ITEM; DELETE FROM M_UOM; DELETE FROM M_UOMSYSTEM; DELETE FROM M_UOMCLASS;");
    }

    DatabaseConnection* Session() { return itsSessionP.get(); }

    // Reads any field as text, up to 63 characters and the end. An unknown field fails the
    // expectation with its name and does not stop the test.
    static std::string FieldText(BRAPIObj& prmObject, const char* prmFieldP)
    {
        char theText[64] = {};
        EXPECT_TRUE(prmObject.GetFieldValueAsString(prmFieldP, theText, sizeof(theText))) << prmFieldP;
        return theText;
    }

private:
    std::unique_ptr<DatabaseConnection> itsSessionP;
    bool itsWasStarted = false;
};

TEST_F(ItemRecordTest, ANewItemReadsTheDefaults)
{
    const MCEnvelope<BRItem> theItemE(BRItem::Create(Session()));
    struct Case {
        const char* itsFieldP;
        const char* itsValueP;
    };
    // An ID that is not set reads as the text -1. SchTransaction is the one flag here that starts
    // switched on.
    const Case theCases[] = {
        {"ItemID", "-1"},         {"UOMID", "-1"},          {"ItemClassID", "-1"},     {"AlternativeUOMID", "-1"},
        {"ProcessID", "-1"},      {"SchTransaction", "1"},  {"UseUp", "0"},            {"ItemType", "0"},
        {"RcmType", "0"},         {"LowLevelCode", "0"},    {"Code", ""},              {"LongDescription", ""},
    };
    for (const Case& theCase : theCases)
        EXPECT_EQ(FieldText(*theItemE.GetPtr(), theCase.itsFieldP), theCase.itsValueP) << theCase.itsFieldP;
    const BRItemStruct& theRecord = theItemE->Record();
    // The multiplier starts at 1 and the new on-hand quantity at -1, so neither belongs in the
    // loop below, which expects 0.
    EXPECT_EQ(theRecord.AltMulQtyUOM, 1.0);
    EXPECT_EQ(theItemE->GetNewOnHandQty(), -1.0);
    for (const double theQty : {theRecord.OnHandQty, theRecord.FirmAllocationQty, theRecord.TempAllocationQty,
                                theRecord.ToDeliverQty, theRecord.ToReceiveQty, theRecord.ToConsumeQty,
                                theRecord.ToProduceQty, theRecord.MinimumLevel, theRecord.MaximumLevel,
                                theRecord.StdCost})
        EXPECT_EQ(theQty, 0.0);
}

TEST_F(ItemRecordTest, TheFieldsAreTheFortyOfAnItemWithTheirKindsAndFlags)
{
    const MCEnvelope<BRItem> theItemE(BRItem::Create(Session()));
    std::vector<MCString> theNames;
    theItemE->GetFieldNames(theNames);
    // A field added to the item or taken from it changes this count.
    EXPECT_EQ(theNames.size(), 40U);

    struct Case {
        const char* itsFieldP;
        int itsType;
        bool itsReadOnly;
        // False for fields that exist in the object but not in the table: here NewOnHandQty and
        // UOMList.
        bool itsHasColumn;
    };
    const Case theCases[] = {
        {"OnHandQty", BRField::BR_QTY, true, true},       {"ToDeliverQty", BRField::BR_QTY, true, true},
        {"ToReceiveQty", BRField::BR_QTY, true, true},    {"ToConsumeQty", BRField::BR_QTY, true, true},
        {"ToProduceQty", BRField::BR_QTY, true, true},    {"CreationDate", BRField::BR_DATETIME, true, true},
        {"FirmAllocationQty", BRField::BR_QTY, false, true}, {"TempAllocationQty", BRField::BR_QTY, false, true},
        {"NewOnHandQty", BRField::BR_QTY, false, false},  {"UOMList", BRField::BR_VECTOR, false, false},
        {"SchTransaction", BRField::BR_BOOL, false, true}, {"Note", BRField::BR_MEMO, false, true},
        {"LongDescription", BRField::BR_STRING, false, true},
    };
    for (const Case& theCase : theCases) {
        const BRFieldEntry* theEntryP = theItemE->FindField(theCase.itsFieldP, false, true);
        // An assertion, because the lines below dereference the entry; a missing field ends the
        // test here.
        ASSERT_NE(theEntryP, nullptr) << theCase.itsFieldP;
        EXPECT_EQ(theEntryP->GetType(), theCase.itsType) << theCase.itsFieldP;
        EXPECT_EQ(theEntryP->HasFlag(BRFieldEntry::READ_ONLY), theCase.itsReadOnly) << theCase.itsFieldP;
        // A field without a column has an empty column name, so its first character is the end of
        // the string.
        EXPECT_EQ(theEntryP->GetField().GetColumn()[0] != '\0', theCase.itsHasColumn) << theCase.itsFieldP;
    }
    // 2000 characters and the terminating zero, the length that the test of the long description
    // fills completely.
    EXPECT_EQ(theItemE->FindField("LongDescription", false, true)->GetBufLen(), 2001);
    for (const char* theForeignP : {"UOMID", "ItemClassID", "AlternativeUOMID", "ProcessID"})
        EXPECT_TRUE(theItemE->FindField(theForeignP, false, true)->HasFlag(BRFieldEntry::FOREIGN_KEY)) << theForeignP;
}

TEST_F(ItemRecordTest, AnIDWithoutARowGivesNoItem)
{
    // An unknown ID gives an empty envelope, not an exception, so callers have to check IsNull
    // before they use the item.
    EXPECT_TRUE(BRItem::GetByID(SQLNullableLong(819999), Session()).IsNull());
}

TEST_F(ItemRecordTest, ALongDescriptionOfTwoThousandCharactersIsReadBackWhole)
{
    // The longest text that fits: with its terminating zero it takes up the whole buffer of 2001.
    const std::string theText(2000, 'x');
    MCEnvelope<BRItem> theItemE(BRItem::Create(Session()));
    theItemE->Record().UOMID = SQLNullableLong(810001);
    std::strcpy(theItemE->Record().Code, "FLOUR");
    std::strcpy(theItemE->Record().LongDescription, theText.c_str());
    ASSERT_TRUE(theItemE->Post(0)) << theItemE->GetErrObj()->GetText();
    const SQLNullableLong theID = theItemE->GetID();
    // Without the commit the second connection below would not see the new row.
    Session()->Commit();

    // Read through another connection than the one that posted, so the values come from the stored
    // row and not from the object just saved.
    const std::unique_ptr<DatabaseConnection> theReaderP = Database().Connect(false);
    const MCEnvelope<BRItem> theReadE = BRItem::GetByID(theID, theReaderP.get());
    ASSERT_FALSE(theReadE.IsNull());
    EXPECT_EQ(std::string(theReadE->Record().LongDescription), theText);
    EXPECT_STREQ(theReadE->Record().Code, "FLOUR");
    // Not set by this test: the default of a new item has to survive the way through the row.
    EXPECT_EQ(theReadE->Record().SchTransaction, 1);
    theReaderP->Rollback();
}

// A client in context 4 reads its errors without the hint that names the
// object; every other client reads it.
TEST_F(ItemRecordTest, ARefusedItemNamesItselfExceptToTheZQVClient)
{
    for (const int theContext : {0, BRClientContext::ZQV_CLIENT}) {
        // Holds the context for one pass of the loop, so it has to be in place before the item is
        // created and posted.
        const ClientContextScope theScope(theContext);
        MCEnvelope<BRItem> theItemE(BRItem::Create(Session()));
        theItemE->Record().UOMID = SQLNullableLong(810001);
        // The quote is the character that makes the post fail.
        std::strcpy(theItemE->Record().Code, "QUOTED'");
        ASSERT_FALSE(theItemE->Post(0));
        const std::string theError = theItemE->GetErrObj()->GetText();
        // The message code stands in square brackets in the text, and both clients get it.
        EXPECT_NE(theError.find("[" + std::to_string(BRDBBaseObj::MSG_CODE_BAD_CHARACTER) + "]"), std::string::npos)
            << theError;
        // Compares two truth values: the hint must be there for context 0 and must be missing for
        // ZQV_CLIENT. Checking only one side would miss a hint that is shown to both.
        EXPECT_EQ(theError.find("Item: ") != std::string::npos, theContext != BRClientContext::ZQV_CLIENT)
            << theContext << ": " << theError;
        // Clears the refused post from the session before the next context is tried.
        Session()->Rollback();
    }
}

} // namespace
