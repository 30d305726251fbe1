// Alternative transactions: the planned material of alternative MO steps,
// plain rows that a new object starts in the item's unit with no type and
// the login user's name, that are written as given and read back by their MO
// and type, and that move no quantity of their item.
#include "AltMORecordFixture.h"
#include "AltTransaction.h"
#include "BRBaseObj.h"
#include "BRIterator.h"

#include <set>
#include <string>

namespace {

// The helpers read fields by name as text, so that what a new object holds can be set against the
// default its field declares, and build a consumption ready to be posted.
class AltTransactionTest : public AltMOTest {
protected:
    static std::string Field(BRAPIObj& prmObject, const char* prmNameP)
    {
        // The buffer starts as zeros, so a failed read yields an empty text after the failure has
        // been noted with the field's name.
        char theText[300] = {};
        EXPECT_TRUE(prmObject.GetFieldValueAsString(prmNameP, theText, sizeof(theText))) << prmNameP;
        return theText;
    }
    static std::string FieldDefault(BRAPIObj& prmObject, const char* prmNameP)
    {
        char theText[64] = {};
        // One byte less than the buffer's size is passed, so the last zero stays and the text is
        // always terminated.
        prmObject.GetBRFieldDefaultValueAsString(prmNameP, theText, sizeof(theText) - 1);
        return theText;
    }

    // A planned consumption of ALT_B, not yet posted.
    MCEnvelope<AltTransaction> NewConsumption(std::int32_t prmItemID, double prmQty)
    {
        const MCEnvelope<AltTransaction> theRowE(AltTransaction::Create(Session()));
        theRowE->SetStep(ID(MO), ID(ALT_B));
        theRowE->SetItem(ID(prmItemID), ID(UNIT));
        theRowE->SetQty(prmQty);
        theRowE->SetConsumptionType(0);
        theRowE->SetPctRequired(100);
        theRowE->SetTransactionType(5);
        return theRowE;
    }
};

// A new object does not simply take over the defaults of its fields: the unit factor is 1 against
// a default of 0, and the type is -1 against a default of 0.
TEST_F(AltTransactionTest, ANewRowCountsInTheItemsUnitWithoutTypeAndCarriesTheUser)
{
    const MCEnvelope<AltTransaction> theRowE(AltTransaction::Create(Session()));
    ASSERT_FALSE(theRowE.IsNull());
    AltTransaction& theRow = *theRowE.GetPtr();
    EXPECT_EQ(Field(theRow, "MulQtyUOM"), "1");
    // Compared as a number, so the way the default is written, with or without decimals, does not
    // matter.
    EXPECT_EQ(std::stod(FieldDefault(theRow, "MulQtyUOM")), 0.0);
    EXPECT_EQ(Field(theRow, "TransactionType"), "-1");
    EXPECT_EQ(FieldDefault(theRow, "TransactionType"), "0");
    EXPECT_EQ(Field(theRow, "ConsumptionType"), "-1");
    EXPECT_EQ(Field(theRow, "UserInfo"), BRBaseObj::GetLoginUserName());
    // References that have not been set read as -1.
    for (const char* theIDP : {"AltTransactionID", "ItemID", "UOMID", "AltMOStepID", "MOID"})
        EXPECT_EQ(Field(theRow, theIDP), "-1") << theIDP;
}

TEST_F(AltTransactionTest, RowsAreWrittenAsGivenAndMoveNoQuantityOfTheirItem)
{
    StoreAlternatives();
    // The item of the consumption, STEEL, before the posting. COALESCE turns a missing quantity
    // into 0, so that the two readings can be compared as text.
    const std::string theItemBefore =
        Rows("SELECT COALESCE(TOCONSUMEQTY, 0), COALESCE(TOPRODUCEQTY, 0) FROM M_ITEM WHERE ITEMID = 760002");
    const MCEnvelope<AltTransaction> theConsumptionE = NewConsumption(STEEL, 24.0);
    theConsumptionE->SetTransactionDate(1780000000);
    // Posted without unit factor or type.
    const MCEnvelope<AltTransaction> theBareE(AltTransaction::Create(Session()));
    // Step, item and quantity are all that this row is given; the other columns show what Create
    // put there.
    theBareE->SetStep(ID(MO), ID(ALT_C));
    theBareE->SetItem(ID(PAINT), ID(UNIT));
    theBareE->SetQty(2.0);
    {
        DBTransaction theScope(Session());
        EXPECT_TRUE(theConsumptionE->Post());
        EXPECT_TRUE(theBareE->Post());
        EXPECT_TRUE(theScope.Commit());
    }
    // The object was created without an ID and has one after its Post.
    EXPECT_FALSE(theConsumptionE->GetID().IsNull());
    // Sorting by alternative step puts ALT_B's consumption before the bare row of ALT_C. In the
    // bare row the factor is the 1 from Create and the transaction type is stored as -1, while the
    // consumption type, which also reads as -1 in a new object, is stored as null and shows as an
    // empty column.
    EXPECT_EQ(Rows("SELECT ITEMID, UOMID, ALTMOSTEPID, MOID, CAST(QTY AS INTEGER), CAST(MULQTYUOM AS INTEGER),"
                   " CONSUMPTIONTYPE, PCTREQUIRED, TRANSACTIONTYPE, USERINFO FROM M_ALTTRANSACTION WHERE MOID = 760001"
                   " ORDER BY ALTMOSTEPID"),
              "760002|760001|760001|760001|24|1|0|100|5|" + std::string(BRBaseObj::GetLoginUserName())
                  + "\n760004|760001|760002|760001|2|1||0|-1|" + BRBaseObj::GetLoginUserName() + "\n");
    // The date was given to the consumption alone, and it is found on that row.
    EXPECT_EQ(Count("M_ALTTRANSACTION", "ALTMOSTEPID = 760001 AND TRANSACTIONDATE IS NOT NULL"), "1\n");
    EXPECT_EQ(Rows("SELECT COALESCE(TOCONSUMEQTY, 0), COALESCE(TOPRODUCEQTY, 0) FROM M_ITEM WHERE ITEMID = 760002"),
              theItemBefore);
    // Planned material leaves the table of real transactions empty for this MO.
    EXPECT_EQ(Count("M_TRANSACTION", "MOID = 760001"), "0\n");
}

// What the generation of alternative routes reads again: an MO's planned
// consumptions and productions.
TEST_F(AltTransactionTest, AnMOsRowsAreReadBackByTheirType)
{
    StoreAlternatives();
    // Types 5 and 7 are the ones to be found again; the row of type 3 belongs to the same MO and
    // must be left out.
    Rows("INSERT INTO M_ALTTRANSACTION (ALTTRANSACTIONID, ITEMID, UOMID, ALTMOSTEPID, MOID, MULQTYUOM, QTY,"
         " CONSUMPTIONTYPE, PCTREQUIRED, TRANSACTIONTYPE) VALUES (760001, 760003, 760001, 760001, 760001, 1, 6, 1,"
         " 100, 5), (760002, 760001, 760001, 760002, 760001, 1, 100, 0, 0, 7),"
         " (760003, 760004, 760001, 760002, 760001, 1, 1, 0, 0, 3)");
    BRIterator<AltTransaction> theRows(Session());
    theRows.itsCondition = DBCondition("M_ALTTRANSACTION.MOID").EqualID(ID(MO));
    // The Or is built inside the argument of And, so the condition reads: this MO, and type 7 or
    // 5. Chained on the outside, it would let in rows of type 5 from other MOs.
    theRows.itsCondition.And(DBCondition("M_ALTTRANSACTION.TRANSACTIONTYPE")
                                 .EqualLong(7)
                                 .Or(DBCondition("M_ALTTRANSACTION.TRANSACTIONTYPE").EqualLong(5)));
    // A set, because the iterator is given no order to read in.
    std::set<std::string> theRead;
    while (theRows.Next()) {
        const MCEnvelope<AltTransaction> theRowE = *theRows;
        // The parts are ID, item, alternative step, transaction type, consumption type and
        // quantity: the first row gives 760001:760003:760001:5:1:6.
        theRead.insert(std::to_string(theRowE->GetID().Value()) + ":"
                       + std::to_string(theRowE->GetItemID().Value()) + ":"
                       + std::to_string(theRowE->GetAltMOStepID().Value()) + ":"
                       + std::to_string(theRowE->GetTransactionType()) + ":"
                       + std::to_string(theRowE->GetConsumptionType()) + ":"
                       + std::to_string(static_cast<int>(theRowE->GetQty())));
    }
    EXPECT_EQ(theRead, (std::set<std::string>{"760001:760003:760001:5:1:6", "760002:760001:760002:7:0:100"}));
}

} // namespace
