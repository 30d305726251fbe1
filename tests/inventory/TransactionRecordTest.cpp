// The transaction record as clients and the other business classes see it:
// the values of a new object, a row read back field by field, the object-log
// text of each type, and the forecasts among the types.
#include "BRTransaction.h"
#include "DatabaseFixture.h"
#include "MCOREdouble.h"
#include "MessageLib.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each test gets a connection of its own, opened in SetUp and lent out through Session(), while
// rows to be read are written beside it through RunClient. Nothing is posted here: the tests work
// on objects in memory or on rows inserted by SQL.
class TransactionRecordTest : public DatabaseTest {
protected:
    void SetUp() override { itsSessionP = Database().Connect(); }

    void TearDown() override
    {
        // The rollback ends what the test left open on its connection, and the connection is given
        // up, before RunClient deletes from the same tables.
        itsSessionP->Rollback();
        itsSessionP.reset();
        // Children go before the rows they name: transaction, item, unit, unit system, unit class.
        // There is no WHERE, so these tables are emptied whole.
        Database().RunClient("DELETE FROM M_TRANSACTION; DELETE FROM M_ITEM; DELETE FROM M_UOM;"
                             " DELETE FROM M_UOMSYSTEM; DELETE FROM M_UOMCLASS;");
    }

    DatabaseConnection* Session() { return itsSessionP.get(); }

    // An item and its unit, 800001 each, for the rows to name.
    void InsertItem()
    {
        // Parents go first, the reverse of the deletes in TearDown, since each row names the one
        // before it.
        Database().RunClient(
            "INSERT INTO M_UOMCLASS (UOMCLASSID, CODE) VALUES (800001, 'COUNT');"
            "INSERT INTO M_UOMSYSTEM (UOMSYSTEMID, UOMCLASSID, CODE, MULTIPLIER) VALUES (800001, 800001, 'UNITS', 1);"
            "INSERT INTO M_UOM (UOMID, UOMSYSTEMID, CODE, MULTIPLIER) VALUES (800001, 800001, 'PC', 1);"
            "INSERT INTO M_ITEM (ITEMID, UOMID, CODE) VALUES (800001, 800001, 'BOLT');");
    }

    template <class T>
    static std::string Field(const MCEnvelope<T>& prmObjectE, const char* prmNameP)
    {
        // Zeroed, so that a read that writes nothing yields an empty string. The EXPECT below then
        // reports the field by name and the test goes on.
        char theText[300] = {};
        EXPECT_TRUE(prmObjectE->GetFieldValueAsString(prmNameP, theText, sizeof(theText))) << prmNameP;
        return theText;
    }

    std::unique_ptr<DatabaseConnection> itsSessionP;
};

TEST_F(TransactionRecordTest, ANewTransactionHasNoTypeAndNoRemainingQuantity)
{
    const MCEnvelope<BRTransaction> theTrnE(BRTransaction::Create(Session()));
    ASSERT_FALSE(theTrnE.IsNull());
    EXPECT_TRUE(theTrnE->IsNew());
    // No type is -1 and not 0, because 0 is itself a type, the adjustment.
    EXPECT_EQ(theTrnE->GetTransactionType(), -1);
    EXPECT_EQ(theTrnE->Record().MulQtyUOM, 1.0);
    EXPECT_EQ(Field(theTrnE, "RemainingQty"), "-1");
    EXPECT_EQ(Field(theTrnE, "ConvertUOM"), "-1");
    EXPECT_EQ(Field(theTrnE, "ConsumptionType"), "-1");
    EXPECT_STREQ(theTrnE->Record().UserInfo, BRBaseObj::GetLoginUserName());
    EXPECT_TRUE(theTrnE->GetItemID().IsNull());
    EXPECT_TRUE(theTrnE->Record().MOStepID.IsNull());
    EXPECT_TRUE(theTrnE->Note().GetNoteID().IsNull());
    EXPECT_FALSE(theTrnE->IsRealizationUpdate());
}

TEST_F(TransactionRecordTest, AStoredRowIsReadBackFieldByField)
{
    InsertItem();
    // The first row fills the columns with values that tell neighbours apart, such as 4, 3, 2 and
    // 1 for the last four allocation quantities. The second leaves the reference, source code,
    // consumption type and user as NULL.
    Database().RunClient(
        "INSERT INTO M_TRANSACTION (TRANSACTIONID, ITEMID, UOMID, REFERENCE, SOURCEREFCODE, QTY, ORGFIRMALLOCQTY,"
        " INVFIRMALLOCQTY, INVTEMPALLOCQTY, FIRMALLOCATIONQTY, TEMPALLOCATIONQTY, CONSUMPTIONTYPE, TRANSACTIONDATE,"
        " PCTREQUIRED, TRANSACTIONTYPE, USERINFO, MULQTYUOM, ALTERNATEITEM, LINKEDSUBASSEMBLY) VALUES"
        " (800001, 800001, 800001, 'PO 17', 'SRC', 12.5, 1, 4, 3, 2, 1, 2, '2026-03-04 05:06:07', 80, 5,"
        " 'planner', 2.5, 1, 0),"
        " (800002, 800001, 800001, NULL, NULL, 3, 0, 0, 0, 0, 0, NULL, '2026-03-04 05:06:07', 0, 0, NULL, 1, 0, 0);");
    const MCEnvelope<BRTransaction> theTrnE = BRTransaction::GetByID(SQLNullableLong(800001), Session());
    ASSERT_FALSE(theTrnE.IsNull());
    EXPECT_FALSE(theTrnE->IsNew());
    struct Case {
        const char* itsFieldP;
        const char* itsValueP;
    };
    // Links that the INSERT does not name read as -1, and so do RemainingQty and ConvertUOM, which
    // keep the value of a new object. The date comes back with slashes though it was written with
    // dashes, and 12.5 has no trailing zeros here, unlike in the log text.
    const Case theCases[] = {
        {"TransactionID", "800001"},  {"ItemID", "800001"},          {"UOMID", "800001"},
        {"MOStepID", "-1"},           {"POLineItemID", "-1"},         {"COLineItemID", "-1"},
        {"PurchaseRcmID", "-1"},      {"MOID", "-1"},                 {"Reference", "PO 17"},
        {"SourceRefCode", "SRC"},     {"Qty", "12.5"},                {"OrgFirmAllocQty", "1"},
        {"InvFirmAllocQty", "4"},     {"InvTempAllocQty", "3"},       {"FirmAllocationQty", "2"},
        {"TempAllocationQty", "1"},   {"ConsumptionType", "2"},       {"TransactionDate", "2026/03/04 05:06:07"},
        {"PctRequired", "80"},        {"TransactionType", "5"},       {"UserInfo", "planner"},
        {"MulQtyUOM", "2.5"},         {"AlternateItem", "1"},         {"LinkedSubAssembly", "0"},
        {"RemainingQty", "-1"},       {"ConvertUOM", "-1"},
    };
    for (const Case& theCase : theCases)
        EXPECT_EQ(Field(theTrnE, theCase.itsFieldP), theCase.itsValueP) << theCase.itsFieldP;

    const MCEnvelope<BRTransaction> theNullsE = BRTransaction::GetByID(SQLNullableLong(800002), Session());
    ASSERT_FALSE(theNullsE.IsNull());
    // A NULL consumption type reads as -1, which keeps it apart from a stored 0, while a NULL
    // reference reads as empty text.
    EXPECT_EQ(Field(theNullsE, "ConsumptionType"), "-1");
    EXPECT_EQ(Field(theNullsE, "Reference"), "");
    EXPECT_EQ(theNullsE->GetTransactionType(), BRTransaction::TRN_ADJUSTMENT);
}

TEST_F(TransactionRecordTest, AMissingIDFindsNothing)
{
    EXPECT_TRUE(BRTransaction::GetByID(SQLNullableLong(899999), Session()).IsNull());
}

TEST_F(TransactionRecordTest, OnlyTheOddTypesAreForecasts)
{
    const MCEnvelope<BRTransaction> theTrnE(BRTransaction::Create(Session()));
    // The range runs one past the types 0 to 8 on either side, so that neither the unset type -1
    // nor the odd value 9 is taken for a forecast.
    for (std::int32_t theType = -1; theType <= 9; ++theType) {
        theTrnE->Record().TransactionType = theType;
        const bool theForecast = theType == 1 || theType == 3 || theType == 5 || theType == 7;
        EXPECT_EQ(theTrnE->IsForecastedType(), theForecast) << theType;
    }
}

TEST_F(TransactionRecordTest, TheLogNamesTheQuantityAndTheTypeByItsText)
{
    const MCEnvelope<BRTransaction> theTrnE(BRTransaction::Create(Session()));
    theTrnE->Record().Qty = 12.5;
    // Indexed by type, 0 to 8. The numbers do not run in step with the types: type 5 has 205063,
    // between 205056 and 205058, so they cannot be computed from the first one.
    const int theMessages[] = {205052, 205053, 205054, 205055, 205056, 205063, 205058, 205059, 205060};
    for (std::int32_t theType = 0; theType <= 8; ++theType) {
        theTrnE->Record().TransactionType = theType;
        MCString theText;
        theTrnE->GetObjectInfoToLog(theText);
        // The expected text comes from the message library itself, so the test does not depend on
        // its wording. The check for an empty text keeps a missing message from matching on both
        // sides.
        const std::string theTypeText = MessageLib::GetDefault()->GetMessageText(theMessages[theType]).CStr();
        EXPECT_FALSE(theTypeText.empty()) << theType;
        EXPECT_EQ(std::string(theText.CStr()), "12.500000 | " + theTypeText) << theType;
    }
}

TEST_F(TransactionRecordTest, TheInventoryAllocationIsStoredThroughTheTolerance)
{
    // The switch is static and outlives the test, so its old state is kept and put back at the
    // end. The checks in between are EXPECTs, which let a failing test still reach that line.
    const bool theWasStarted = MCDouble::IsStarted();
    MCDouble::SetStarted(true);
    const MCEnvelope<BRTransaction> theTrnE(BRTransaction::Create(Session()));
    // With the tolerance on, 4e-7 comes back as exactly 0, while 2.5 comes back unchanged.
    theTrnE->SetInvFirmAllocQty(4e-7);
    EXPECT_EQ(theTrnE->GetInvFirmAllocQty(), 0.0);
    theTrnE->SetInvFirmAllocQty(2.5);
    EXPECT_EQ(theTrnE->GetInvFirmAllocQty(), 2.5);
    MCDouble::SetStarted(theWasStarted);
}

TEST_F(TransactionRecordTest, AWholeCloneCarriesTheTransientMembers)
{
    const MCEnvelope<BRTransaction> theTrnE(BRTransaction::Create(Session()));
    theTrnE->Record().Qty = 7.0;
    theTrnE->Record().TransactionType = BRTransaction::TRN_RECEIPT;
    // These two members are set by name, as Field reads them, and must reach the clone along with
    // the ordinary quantity and type.
    ASSERT_TRUE(theTrnE->SetFieldValueAsString("RemainingQty", "3"));
    ASSERT_TRUE(theTrnE->SetFieldValueAsString("ConvertUOM", "1"));
    MCEnvelope<BRAPIObj> theCopyE;
    theTrnE->GenericClone(theCopyE, true, MCEnvelope<BRAPIObj>(), true);
    // The clone arrives in an envelope of the base class; a null envelope after this conversion
    // would mean that it is no transaction, hence the ASSERT before it is used.
    const MCEnvelope<BRTransaction> theCloneE(theCopyE);
    ASSERT_FALSE(theCloneE.IsNull());
    // Different pointers show a second object and not another envelope around the first.
    EXPECT_NE(theCloneE.GetPtr(), theTrnE.GetPtr());
    EXPECT_EQ(theCloneE->GetQty(), 7.0);
    EXPECT_EQ(theCloneE->GetTransactionType(), BRTransaction::TRN_RECEIPT);
    EXPECT_EQ(Field(theCloneE, "RemainingQty"), "3");
    EXPECT_EQ(Field(theCloneE, "ConvertUOM"), "1");
}

} // namespace
