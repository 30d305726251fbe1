// Customers and their cross references: the refusals of their posts, in
// client context 4 too; a customer's code is stored trimmed and in capitals,
// a cross reference's code as given; a customer's delete takes its orders and
// cross references; the duplicates of both.
#include "BRCrossRefCust.h"
#include "BRCustomer.h"
#include "CustomerOrdersFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The last value of a case is the message expected, 0 meaning that the post passes. The cases in
// context 4 mark where it differs: a comma or a code in use passes there, while an apostrophe or a
// blank code is still refused. "shop" is refused because it is compared as SHOP, the fixture's
// customer.
const PostCase theCustomerRefusals[] = {
    {"EmptyCode", &BRCustomer::Create, {{"Code", ""}}, NORMAL_CONTEXT, 100019},
    {"BlankCode", &BRCustomer::Create, {{"Code", "   "}}, NORMAL_CONTEXT, 100019},
    {"CommaInCode", &BRCustomer::Create, {{"Code", "GARAGE,2"}}, NORMAL_CONTEXT, 100021},
    {"QuoteInCode", &BRCustomer::Create, {{"Code", "GARAGE\"2"}}, NORMAL_CONTEXT, 100021},
    {"ApostropheInCode", &BRCustomer::Create, {{"Code", "GARAGE'2"}}, NORMAL_CONTEXT, 100021},
    {"CodeOfAnotherInSmallLetters", &BRCustomer::Create, {{"Code", "shop"}}, NORMAL_CONTEXT, 100020},
    {"NewCode", &BRCustomer::Create, {{"Code", "GARAGE"}}, NORMAL_CONTEXT, 0},
    {"CommaInCodeInContext4", &BRCustomer::Create, {{"Code", "GARAGE,2"}}, ZQV_CONTEXT, 0},
    {"ApostropheInCodeInContext4", &BRCustomer::Create, {{"Code", "GARAGE'2"}}, ZQV_CONTEXT, 100021},
    {"CodeOfAnotherInContext4", &BRCustomer::Create, {{"Code", "SHOP"}}, ZQV_CONTEXT, 0},
    {"EmptyCodeInContext4", &BRCustomer::Create, {{"Code", " "}}, ZQV_CONTEXT, 100019},
    {"CrossRefWithoutItem", &BRCrossRefCust::Create, {{"CrossRefCode", "sh-7"}, {"CustomerID", "800001"}},
     NORMAL_CONTEXT, 100031},
    {"CrossRefOfMissingItem",
     &BRCrossRefCust::Create,
     {{"CrossRefCode", "sh-7"}, {"ItemID", "799999"}, {"CustomerID", "800001"}},
     NORMAL_CONTEXT,
     100031},
    {"CrossRefOfMissingCustomer",
     &BRCrossRefCust::Create,
     {{"CrossRefCode", "sh-7"}, {"ItemID", "800001"}, {"CustomerID", "799999"}},
     NORMAL_CONTEXT,
     234001},
    {"CrossRefWithoutCode", &BRCrossRefCust::Create, {{"ItemID", "800001"}, {"CustomerID", "800001"}},
     NORMAL_CONTEXT, 100019},
    {"CrossRefCodeWithComma",
     &BRCrossRefCust::Create,
     {{"CrossRefCode", "sh,7"}, {"ItemID", "800001"}, {"CustomerID", "800001"}},
     NORMAL_CONTEXT,
     100021},
    {"CrossRefCodeWithCommaInContext4",
     &BRCrossRefCust::Create,
     {{"CrossRefCode", "SH,7"}, {"ItemID", "800001"}, {"CustomerID", "800001"}},
     ZQV_CONTEXT,
     0},
    {"CrossRefCodeWithApostropheInContext4",
     &BRCrossRefCust::Create,
     {{"CrossRefCode", "sh'7"}, {"ItemID", "800001"}, {"CustomerID", "800001"}},
     ZQV_CONTEXT,
     100021},
};

// A case that passes leaves a row behind, so the codes in the table must stay within those that
// the fixture's SetUp removes: SHOP and codes beginning with GARAGE, or cross references of these
// customers.
class CustomerRefusalTest : public CustomerOrdersTest, public ::testing::WithParamInterface<PostCase> {};

// Outside client context 4 the refusal names the object's type behind its text.
TEST_P(CustomerRefusalTest, ThePostPassesOrIsRefusedWithItsMessage)
{
    const PostCase& theCase = GetParam();
    const MCEnvelope<BRAPIObj> theObjectE = theCase.itsCreateP(Session());
    // The cast is unchecked: a new case must create an object that derives from BRBaseObj, as
    // customers and cross references do. The reference is good only while the envelope lives.
    auto& theObject = static_cast<BRBaseObj&>(*theObjectE.GetPtr());
    const std::string theError = SaveCase(theCase, theObjectE);
    // A passing case ends here, because the row count at the end holds only for a refused post.
    if (theCase.itsMessage == 0) {
        EXPECT_EQ(theError, "");
        EXPECT_FALSE(theObject.GetID().IsNull());
        return;
    }
    EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theError;
    const bool theNamed = theError.find("Customer: ") != std::string::npos
                          || theError.find("Customer cross reference: ") != std::string::npos;
    // The comparison works both ways: the type must be named outside context 4 and must be absent
    // within it.
    EXPECT_EQ(theNamed, theCase.itsContext != ZQV_CONTEXT) << theError;
    // Nothing but the fixture's customer.
    const bool theIsCustomer = theObjectE->GetObjectName() == BRCustomer::OBJECT_NAME;
    // The count shows that a refused post left no row: SHOP alone makes "1" for customers, and no
    // cross reference exists beforehand.
    EXPECT_EQ(Rows(std::string("SELECT COUNT(*) FROM ") + theObject.GetTableName()), theIsCustomer ? "1\n" : "0\n");
}

// GoogleTest takes only letters, digits and underscores in the generated names and wants each name
// once, which binds the names in the table.
INSTANTIATE_TEST_SUITE_P(Cases, CustomerRefusalTest, ::testing::ValuesIn(theCustomerRefusals), PostCaseName);

class CustomerTest : public CustomerOrdersTest {
protected:
    // The code is copied into the record as given, so trimming and capitals are left to the post.
    // The limit of one less than the field's size spares its last byte for the terminator.
    MCEnvelope<BRCustomer> SavedCustomer(const char* prmCodeP)
    {
        MCEnvelope<BRCustomer> theCustomerE(BRCustomer::Create(Session()));
        MCStrNCopy(theCustomerE->Record().Code, prmCodeP, sizeof(theCustomerE->Record().Code) - 1);
        // EXPECT, since GoogleTest's ASSERT macros work only in functions that return void. After
        // a failed save the test therefore goes on with the unsaved object.
        EXPECT_EQ(Save(*theCustomerE.GetPtr()), "");
        return theCustomerE;
    }

    // The item and the customer must exist, or the post is refused and the calling test fails
    // here.
    MCEnvelope<BRCrossRefCust> SavedCrossRef(const char* prmCodeP, std::int32_t prmItemID,
                                             const SQLNullableLong& prmCustomerID)
    {
        MCEnvelope<BRCrossRefCust> theCrossRefE(BRCrossRefCust::Create(Session()));
        BRCrossRefCustStruct& theCrossRef = theCrossRefE->Record();
        MCStrNCopy(theCrossRef.CrossRefCode, prmCodeP, sizeof(theCrossRef.CrossRefCode) - 1);
        theCrossRef.ItemID = prmItemID;
        theCrossRef.CustomerID = prmCustomerID;
        EXPECT_EQ(Save(*theCrossRefE.GetPtr()), "");
        return theCrossRefE;
    }
};

TEST_F(CustomerTest, ACodeIsStoredWithoutBlanksInCapitals)
{
    const MCEnvelope<BRCustomer> theCustomerE = SavedCustomer("  garage ");
    // The row is read by SQL, so the check is on what was stored and not on what the object holds
    // in memory.
    EXPECT_EQ(Rows("SELECT CODE FROM M_CUSTOMER WHERE CUSTOMERID = " + Text(theCustomerE->GetID())), "GARAGE\n");
}

TEST_F(CustomerTest, AnAddressOf2000CharactersIsReadBackWhole)
{
    const std::string theAddress(2000, 'a');
    MCEnvelope<BRCustomer> theCustomerE(BRCustomer::Create(Session()));
    ASSERT_TRUE(theCustomerE->SetFieldValueAsString("Code", "GARAGE"));
    ASSERT_TRUE(theCustomerE->SetFieldValueAsString("Address", theAddress.c_str()));
    ASSERT_EQ(Save(*theCustomerE.GetPtr()), "");
    // A second object is loaded by ID, so the comparison cannot be met by the text still held in
    // the object that was saved.
    const MCEnvelope<BRCustomer> theReadE = BRCustomer::GetByID(theCustomerE->GetID(), Reader());
    ASSERT_FALSE(theReadE.IsNull());
    EXPECT_EQ(std::string(theReadE->Record().Address), theAddress);
}

TEST_F(CustomerTest, CrossRefCodesKeepTheirCaseAndMayRepeat)
{
    // The blanks around the first code are gone from the row, but the small letters stay, unlike
    // in a customer's code. The second post shows that one customer may have the same code for two
    // items.
    const MCEnvelope<BRCrossRefCust> theFirstE = SavedCrossRef(" sh-7 ", BOLT, SQLNullableLong(SHOP));
    const MCEnvelope<BRCrossRefCust> theSecondE = SavedCrossRef("sh-7", NUT, SQLNullableLong(SHOP));
    EXPECT_EQ(Rows("SELECT CROSSREFCODE FROM M_CROSSREFCUST WHERE CUSTOMERID = 800001 ORDER BY ITEMID"),
              "sh-7\nsh-7\n");
}

// Posted inside another object's post, which does not read the row again.
TEST_F(CustomerTest, AStoredObjectKeepsItsID)
{
    const MCEnvelope<BRCustomer> theCustomerE = SavedCustomer("GARAGE");
    const MCEnvelope<BRCrossRefCust> theCrossRefE = SavedCrossRef("sh-7", BOLT, SQLNullableLong(SHOP));
    for (BRBaseObj* theObjectP : std::vector<BRBaseObj*>{theCustomerE.GetPtr(), theCrossRefE.GetPtr()}) {
        // The object now carries an ID other than that of its stored row, which the post has to
        // notice and refuse with 100009.
        theObjectP->SetID(SQLNullableLong(theObjectP->GetID().Value() + 1000));
        DBTransaction theScope(Session());
        try {
            // InternalPost is called directly and reports its refusal by throwing, where Save
            // hands back a text. If nothing is thrown, ADD_FAILURE records it and the loop still
            // reaches the rollback.
            theObjectP->InternalPost(false, 0);
            ADD_FAILURE() << theObjectP->GetObjectName().CStr() << " posted";
        } catch (const BRErrObj& prmError) {
            EXPECT_TRUE(HasMessage(prmError.GetText(), 100009)) << prmError.GetText();
        }
        // Ends this object's transaction before the next turn opens its own, and drops whatever
        // the post may have written.
        theScope.Rollback();
    }
}

TEST_F(CustomerTest, TheCrossRefHintNamesTheItemAndTheCustomer)
{
    MCEnvelope<BRCrossRefCust> theCrossRefE(BRCrossRefCust::Create(Session()));
    BRCrossRefCustStruct& theCrossRef = theCrossRefE->Record();
    theCrossRef.ItemID = NUT;
    theCrossRef.CustomerID = SHOP;
    // The code was left empty to provoke a refusal. The hint must show the codes NUT and SHOP,
    // though the record holds only their IDs.
    const std::string theError = Save(*theCrossRefE.GetPtr());
    EXPECT_NE(theError.find("Customer cross reference: NUT,SHOP"), std::string::npos) << theError;
}

TEST_F(CustomerTest, TheDeleteTakesTheCustomersOrdersAndCrossRefsAlong)
{
    const MCEnvelope<BRCustomer> theCustomerE = SavedCustomer("GARAGE");
    const std::int32_t theGarage = theCustomerE->GetID().Value();
    for (const char* theCode : {"CO-1", "CO-2"}) {
        const SQLNullableLong theHeaderID =
            StoreHeader(theCode, 0, "2026/03/01 08:00:00", "2026/03/10 08:00:00", nullptr, theGarage);
        StoreLine(theHeaderID, {1, 0, "2026/03/01 08:00:00", "2026/03/10 08:00:00"});
    }
    // BOLT comes twice with the same code, so the delete has to take repeated cross references
    // too.
    for (const std::int32_t theItem : {BOLT, NUT, BOLT})
        SavedCrossRef("g-1", theItem, theCustomerE->GetID());
    // SHOP gets an order and a cross reference of its own, to show that the delete stays with one
    // customer.
    const SQLNullableLong theKeptID = StoreHeader("CO-3", 0, "2026/03/01 08:00:00", "2026/03/10 08:00:00");
    StoreLine(theKeptID, {1, 0, "2026/03/01 08:00:00", "2026/03/10 08:00:00"});
    SavedCrossRef("s-1", BOLT, SQLNullableLong(SHOP));

    ASSERT_TRUE(theCustomerE->Delete()) << ErrorText(*theCustomerE.GetPtr());

    EXPECT_EQ(Rows("SELECT CODE FROM M_CUSTOMER ORDER BY CODE"), "SHOP\n");
    EXPECT_EQ(Rows("SELECT CODE FROM M_COHEADER ORDER BY CODE"), "CO-3\n");
    // A line left without its header would show up here as a further row. The IDs run 800101 to
    // 800104 for the garage's two orders, so the one row expected is 800105, the header of CO-3.
    EXPECT_EQ(Rows("SELECT COHEADERID FROM M_COLINEITEM"), Text(theKeptID) + "\n");
    EXPECT_EQ(Rows("SELECT CROSSREFCODE FROM M_CROSSREFCUST"), "s-1\n");
}

TEST_F(CustomerTest, ADuplicateTakesTheCustomersDetailsButNoOrders)
{
    MCEnvelope<BRCustomer> theCustomerE(BRCustomer::Create(Session()));
    for (const FieldValue& theField : std::vector<FieldValue>{{"Code", "GARAGE"},
                                                              {"Name", "The garage"},
                                                              {"Contact", "Bob Jones"},
                                                              {"ContactTitle", "Buyer"},
                                                              {"Address", "2 Mill Lane, Leeds"}})
        ASSERT_TRUE(theCustomerE->SetFieldValueAsString(theField.itsNameP, theField.itsTextP));
    theCustomerE->Note().SetText("Call before noon", Session());
    ASSERT_EQ(Save(*theCustomerE.GetPtr()), "");
    // The source needs an order and a cross reference, or the zero counts for the copy at the end
    // would prove nothing.
    StoreHeader("CO-1", 0, "2026/03/01 08:00:00", "2026/03/10 08:00:00", nullptr, theCustomerE->GetID().Value());
    SavedCrossRef("g-1", BOLT, theCustomerE->GetID());

    SQLNullableLong theCopyID(INV_ID);
    ASSERT_TRUE(Duplicate(*theCustomerE.GetPtr(), "garage2", theCopyID)) << ErrorText(*theCustomerE.GetPtr());

    const std::string theCopy = Text(theCopyID);
    // The inner join gives no row if the copy has no note, so the one comparison covers the
    // details and the note. The code given as "garage2" is stored in capitals.
    EXPECT_EQ(Rows("SELECT C.CODE, C.NAME, C.CONTACT, C.CONTACTTITLE, C.ADDRESS, N.NOTE FROM M_CUSTOMER C"
                   " JOIN M_NOTE N ON N.NOTEID = C.NOTEID WHERE C.CUSTOMERID = "
                   + theCopy),
              "GARAGE2|The garage|Bob Jones|Buyer|2 Mill Lane, Leeds|Call before noon\n");
    // The pattern takes in GARAGE and GARAGE2; a note shared by both would count as 1.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTEID IN (SELECT NOTEID FROM M_CUSTOMER WHERE CODE LIKE "
                   "'GARAGE%')"),
              "2\n")
        << "each customer has a note of its own";
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_COHEADER WHERE CUSTOMERID = " + theCopy), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CROSSREFCUST WHERE CUSTOMERID = " + theCopy), "0\n");
}

TEST_F(CustomerTest, ADuplicateUnderACodeInUseMakesNoRow)
{
    const MCEnvelope<BRCustomer> theCustomerE = SavedCustomer("GARAGE");
    SQLNullableLong theCopyID(INV_ID);
    EXPECT_FALSE(Duplicate(*theCustomerE.GetPtr(), "SHOP", theCopyID));
    // The refusal is reported on the source object, not on a copy. The two customers left are SHOP
    // and GARAGE.
    EXPECT_TRUE(HasMessage(*theCustomerE.GetPtr(), 100020)) << ErrorText(*theCustomerE.GetPtr());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CUSTOMER"), "2\n");
}

TEST_F(CustomerTest, ADuplicatedCrossRefIsANewRowAndTheSourceStays)
{
    const MCEnvelope<BRCrossRefCust> theSourceE = SavedCrossRef("sh-7", NUT, SQLNullableLong(SHOP));
    SQLNullableLong theCopyID(INV_ID);
    ASSERT_TRUE(Duplicate(*theSourceE.GetPtr(), "sh-8", theCopyID)) << ErrorText(*theSourceE.GetPtr());
    EXPECT_FALSE(theCopyID.IsNull());
    EXPECT_NE(theCopyID.Value(), theSourceE->GetID().Value());
    // Ordering by ID expects the copy to have the higher one. Only the code differs: both rows
    // keep item 800002, the nut, and customer 800001.
    EXPECT_EQ(Rows("SELECT CROSSREFCUSTID, CROSSREFCODE, ITEMID, CUSTOMERID FROM M_CROSSREFCUST ORDER BY"
                   " CROSSREFCUSTID"),
              Text(theSourceE->GetID()) + "|sh-7|800002|800001\n" + Text(theCopyID) + "|sh-8|800002|800001\n");
}

TEST_F(CustomerTest, ADuplicatedCrossRefUnderABadCodeMakesNoRow)
{
    const MCEnvelope<BRCrossRefCust> theSourceE = SavedCrossRef("sh-7", NUT, SQLNullableLong(SHOP));
    SQLNullableLong theCopyID(INV_ID);
    // The new code meets the same check as in a plain post: the comma brings 100021, and the
    // source stays the only row.
    EXPECT_FALSE(Duplicate(*theSourceE.GetPtr(), "sh,8", theCopyID));
    EXPECT_TRUE(HasMessage(*theSourceE.GetPtr(), 100021)) << ErrorText(*theSourceE.GetPtr());
    EXPECT_EQ(Rows("SELECT CROSSREFCODE FROM M_CROSSREFCUST"), "sh-7\n");
}

} // namespace
