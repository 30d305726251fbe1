// Suppliers and their cross references: the refusals of their posts, in
// client context 4 too; one default supplier per item, kept by a client's
// posts and by deletes; the duplicates of both.
#include "BRCrossRefSup.h"
#include "BRItem.h"
#include "BRSupplier.h"
#include "OrdersFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A cross reference of BOLT from ACME with the further fields given.
PostCase RefOfBolt(const char* prmNameP, std::vector<FieldValue> prmFields, int prmMessage,
                   int prmContext = NORMAL_CONTEXT)
{
    // The two references go in front of the case's fields, and both exist, so a refusal can only
    // come from the fields the case adds. The vector is taken by value, so the caller's list stays
    // as it was.
    prmFields.insert(prmFields.begin(), {{"ItemID", "800001"}, {"SupplierID", "800001"}});
    return {prmNameP, &BRCrossRefSup::Create, prmFields, prmContext, prmMessage};
}

// Message 0 means that the post passes. Codes are compared without regard to case, so "acme" meets
// ACME. Context 4 drops the check for a code in use and allows a comma in a reference's code, but
// still refuses an empty supplier code and an apostrophe. A lot size needs a lead time (211002);
// NegativeLotSize therefore sets lead time 2, so that only the sign can be at fault. Cost 0 is
// allowed.
const PostCase theSupplierRefusals[] = {
    {"EmptyCode", &BRSupplier::Create, {{"Code", ""}}, NORMAL_CONTEXT, 100019},
    {"BlankCode", &BRSupplier::Create, {{"Code", "   "}}, NORMAL_CONTEXT, 100019},
    {"CommaInCode", &BRSupplier::Create, {{"Code", "NUTS,4U"}}, NORMAL_CONTEXT, 100021},
    {"CodeOfAnotherInSmallLetters", &BRSupplier::Create, {{"Code", "acme"}}, NORMAL_CONTEXT, 100020},
    {"NewCode", &BRSupplier::Create, {{"Code", "NUTS4U"}}, NORMAL_CONTEXT, 0},
    {"CodeOfAnotherInContext4", &BRSupplier::Create, {{"Code", "ACME"}}, ZQV_CONTEXT, 0},
    {"EmptyCodeInContext4", &BRSupplier::Create, {{"Code", " "}}, ZQV_CONTEXT, 100019},
    {"RefWithoutItem", &BRCrossRefSup::Create, {{"SupplierID", "800001"}}, NORMAL_CONTEXT, 100031},
    {"RefOfMissingItem", &BRCrossRefSup::Create, {{"ItemID", "799999"}, {"SupplierID", "800001"}}, NORMAL_CONTEXT,
     100031},
    {"RefOfMissingSupplier", &BRCrossRefSup::Create, {{"ItemID", "800001"}, {"SupplierID", "799999"}},
     NORMAL_CONTEXT, 233001},
    RefOfBolt("NegativeCost", {{"Cost", "-0.01"}}, 211040),
    RefOfBolt("NoCost", {{"Cost", "0"}}, 0),
    RefOfBolt("NegativeLeadTime", {{"LeadTime", "-1"}}, 211039),
    RefOfBolt("NegativeLotSize", {{"LeadTime", "2"}, {"LeadTimeLotSize", "-1"}}, 211038),
    RefOfBolt("LotSizeWithoutLeadTime", {{"LeadTimeLotSize", "10"}}, 211002),
    RefOfBolt("LotSizeWithLeadTime", {{"LeadTime", "2"}, {"LeadTimeLotSize", "10"}}, 0),
    RefOfBolt("NeitherLotSizeNorLeadTime", {{"LeadTime", "0"}, {"LeadTimeLotSize", "0"}}, 0),
    RefOfBolt("DefaultNeither0Nor1", {{"DefaultSupplier", "2"}}, 235001),
    RefOfBolt("CodeWithComma", {{"CrossRefCode", "ac,100"}}, 100021),
    RefOfBolt("CodeWithQuote", {{"CrossRefCode", "ac\"100"}}, 100021),
    RefOfBolt("CodeWithCommaInContext4", {{"CrossRefCode", "ac,100"}}, 0, ZQV_CONTEXT),
    RefOfBolt("CodeWithApostropheInContext4", {{"CrossRefCode", "ac'100"}}, 100021, ZQV_CONTEXT),
    RefOfBolt("NoCode", {}, 0),
};

// Suppliers and cross references run through the same test, which tells them apart by the created
// object's name.
class SupplierRefusalTest : public OrdersTest, public ::testing::WithParamInterface<PostCase> {};

// A supplier's hint names its type in client context 4 too; a cross
// reference's only outside it.
TEST_P(SupplierRefusalTest, ThePostPassesOrIsRefusedWithItsMessage)
{
    const PostCase& theCase = GetParam();
    const MCEnvelope<BRAPIObj> theObjectE = theCase.itsCreateP(Session());
    // The creator returns the general API type, while the table name is asked of BRBaseObj. The
    // cast relies on both creators in the table making objects of that base, and a new kind of
    // case must do so too.
    auto& theObject = static_cast<BRBaseObj&>(*theObjectE.GetPtr());
    const std::string theError = SaveCase(theCase, theObjectE);
    const bool theIsSupplier = theObjectE->GetObjectName() == BRSupplier::OBJECT_NAME;
    // Counted after the post and in the case's own table, so one expression serves both types.
    const std::string theRows = Rows(std::string("SELECT COUNT(*) FROM ") + theObject.GetTableName());
    if (theCase.itsMessage == 0) {
        EXPECT_EQ(theError, "");
        // The fixture already holds the supplier ACME, so a saved supplier is the second row;
        // cross references start from none.
        EXPECT_EQ(theRows, theIsSupplier ? "2\n" : "1\n");
        return;
    }
    EXPECT_TRUE(HasMessage(theError.c_str(), theCase.itsMessage)) << theError;
    const bool theNamed = theError.find("Supplier: ") != std::string::npos
                          || theError.find("Supplier cross reference: ") != std::string::npos;
    // Both hints are searched for, and the result must be true for a supplier in either context
    // and for a reference only in the normal one. CodeWithApostropheInContext4 is the case that
    // expects no hint.
    EXPECT_EQ(theNamed, theIsSupplier || theCase.itsContext != ZQV_CONTEXT) << theError;
    // The counts before the post: ACME alone, or no reference.
    EXPECT_EQ(theRows, theIsSupplier ? "1\n" : "0\n");
}


INSTANTIATE_TEST_SUITE_P(Cases, SupplierRefusalTest, ::testing::ValuesIn(theSupplierRefusals), PostCaseName);

class SupplierTest : public OrdersTest {
protected:
    // Posts through Save as a client does. A failed save is reported without stopping the test, as
    // ASSERT does not work in a function that returns a value.
    MCEnvelope<BRSupplier> SavedSupplier(const char* prmCodeP)
    {
        MCEnvelope<BRSupplier> theSupplierE(BRSupplier::Create(Session()));
        // One byte less than the field's size is offered to the copy, which leaves room for the
        // closing zero.
        MCStrNCopy(theSupplierE->Record().Code, prmCodeP, sizeof(theSupplierE->Record().Code) - 1);
        EXPECT_EQ(Save(*theSupplierE.GetPtr()), "");
        return theSupplierE;
    }

    // Saves as a client does, so the default rule runs and the stored flag can differ from
    // prmDefault. The other values are fixed and differ from each other, so that the duplicate
    // test can tell which field was copied.
    MCEnvelope<BRCrossRefSup> SavedRef(const char* prmCodeP, std::int32_t prmItemID,
                                       const SQLNullableLong& prmSupplierID, std::int32_t prmDefault)
    {
        MCEnvelope<BRCrossRefSup> theRefE(BRCrossRefSup::Create(Session()));
        BRCrossRefSupStruct& theRef = theRefE->Record();
        MCStrNCopy(theRef.CrossRefCode, prmCodeP, sizeof(theRef.CrossRefCode) - 1);
        theRef.ItemID = prmItemID;
        theRef.SupplierID = prmSupplierID;
        theRef.DefaultSupplier = prmDefault;
        // Needed for the lot size on the next line, which would be refused with 211002 without a
        // lead time.
        theRef.LeadTime = 4;
        theRef.LeadTimeLotSize = 20.0;
        theRef.Cost = 1.5;
        EXPECT_EQ(Save(*theRefE.GetPtr()), "");
        return theRefE;
    }

    // The cross references of an item: code and default flag, by ID.
    std::string Defaults(std::int32_t prmItemID)
    {
        // The order by ID follows the order in which the test saved the references, and each row
        // reads like "a-1|1".
        return Rows("SELECT CROSSREFCODE, DEFAULTSUPPLIER FROM M_CROSSREFSUP WHERE ITEMID = "
                    + std::to_string(prmItemID) + " ORDER BY CROSSREFSUPID");
    }

    // A client's delete, committed when it passes: "" then, else the error text.
    template <class T> std::string Remove(T& prmObject)
    {
        // The delete runs inside a transaction of its own. When it is refused the function returns
        // before Commit, so the deletion is not committed.
        DBTransaction theScope(Session());
        if (!prmObject.Delete())
            return ErrorText(prmObject);
        EXPECT_TRUE(theScope.Commit());
        return "";
    }
};

TEST_F(SupplierTest, TheFirstRefOfAnItemBecomesItsDefault)
{
    // Posted with flag 0 and stored with 1: an item's only reference cannot stay without the
    // default.
    SavedRef("a-1", BOLT, SQLNullableLong(ACME), 0);
    EXPECT_EQ(Defaults(BOLT), "a-1|1\n");
}

TEST_F(SupplierTest, ARefPostedAsDefaultTakesTheDefaultFromTheOthers)
{
    const MCEnvelope<BRSupplier> theOtherE = SavedSupplier("NUTS4U");
    SavedRef("a-1", BOLT, SQLNullableLong(ACME), 0);
    SavedRef("n-1", BOLT, theOtherE->GetID(), 0);
    // The second reference keeps its 0, because the item has a default by now.
    EXPECT_EQ(Defaults(BOLT), "a-1|1\nn-1|0\n");
    // The new default clears the flag in the other rows of the item, whichever supplier they name.
    // ACME appears twice here, so one supplier may have several references to one item.
    SavedRef("a-2", BOLT, SQLNullableLong(ACME), 1);
    EXPECT_EQ(Defaults(BOLT), "a-1|0\nn-1|0\na-2|1\n");
    // Another item's default is its own.
    SavedRef("a-3", NUT, SQLNullableLong(ACME), 0);
    // NUT had no reference yet, so its first one becomes the default although BOLT has one
    // already.
    EXPECT_EQ(Defaults(NUT), "a-3|1\n");
}

// Outside a client's post, as a cascade posts it, the rule does not run.
TEST_F(SupplierTest, ARefPostedInternallyLeavesTheDefaultsAlone)
{
    SavedRef("a-1", BOLT, SQLNullableLong(ACME), 1);
    MCEnvelope<BRCrossRefSup> theRefE(BRCrossRefSup::Create(Session()));
    theRefE->Record().ItemID = BOLT;
    theRefE->Record().SupplierID = ACME;
    theRefE->Record().DefaultSupplier = 1;
    // Save is bypassed here, so the test opens and commits the transaction itself.
    DBTransaction theScope(Session());
    theRefE->InternalPost(false, 0);
    ASSERT_TRUE(theScope.Commit());
    // Both rows keep the flag they were given. A client's post of the second would have cleared
    // the first, giving 0 and 1.
    EXPECT_EQ(Rows("SELECT DEFAULTSUPPLIER FROM M_CROSSREFSUP WHERE ITEMID = 800001 ORDER BY CROSSREFSUPID"),
              "1\n1\n");
}

TEST_F(SupplierTest, TheDefaultGoesLast)
{
    const MCEnvelope<BRSupplier> theOtherE = SavedSupplier("NUTS4U");
    const MCEnvelope<BRCrossRefSup> theDefaultE = SavedRef("a-1", BOLT, SQLNullableLong(ACME), 1);
    const MCEnvelope<BRCrossRefSup> theOtherRefE = SavedRef("n-1", BOLT, theOtherE->GetID(), 0);

    // Refused because n-1 still exists; deleting the default now would leave the item with a
    // reference but no default.
    const std::string theError = Remove(*theDefaultE.GetPtr());
    EXPECT_TRUE(HasMessage(theError.c_str(), BRCrossRefSup::MSG_DEFAULT_WITH_OTHERS)) << theError;
    EXPECT_NE(theError.find("Supplier cross reference: BOLT,ACME"), std::string::npos) << theError;
    // Both rows are still there, and the refused delete did not move the flag to n-1.
    EXPECT_EQ(Defaults(BOLT), "a-1|1\nn-1|0\n");

    // The order matters: once the other reference is gone, the default is the last one and may go
    // as well.
    EXPECT_EQ(Remove(*theOtherRefE.GetPtr()), "");
    EXPECT_EQ(Remove(*theDefaultE.GetPtr()), "");
    EXPECT_EQ(Defaults(BOLT), "");
}

// The item's delete takes its cross references, the default among others.
TEST_F(SupplierTest, AnItemsDeleteTakesItsDefaultRefWithTheOthers)
{
    const MCEnvelope<BRSupplier> theOtherE = SavedSupplier("NUTS4U");
    // The default is saved first and has another reference beside it, the very state in which a
    // client's own delete of it is refused. The item's delete must not be stopped by that rule.
    SavedRef("a-1", NUT, SQLNullableLong(ACME), 1);
    SavedRef("n-1", NUT, theOtherE->GetID(), 0);
    const MCEnvelope<BRItem> theNutE = BRItem::GetByID(SQLNullableLong(NUT), Session());
    ASSERT_FALSE(theNutE.IsNull());
    EXPECT_EQ(Remove(*theNutE.GetPtr()), "");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CROSSREFSUP"), "0\n");
    // Only NUT is gone from the two items; BOLT stays.
    EXPECT_EQ(Rows("SELECT CODE FROM M_ITEM WHERE ITEMID BETWEEN 800001 AND 800002"), "BOLT\n");
}

TEST_F(SupplierTest, ARefCodeIsStoredWithoutBlanksInItsOwnCase)
{
    // Blanks are cut at both ends, while small letters stay small. A supplier's code behaves
    // differently: the duplicate test further down passes "nuts4u" and reads NUTS4U.
    SavedRef("  ac-100 ", BOLT, SQLNullableLong(ACME), 0);
    EXPECT_EQ(Defaults(BOLT), "ac-100|1\n");
}

TEST_F(SupplierTest, TheLogTextsNameTheSupplierAndTheItem)
{
    const MCEnvelope<BRSupplier> theSupplierE(BRSupplier::GetByID(SQLNullableLong(ACME), Session()));
    // Set in memory and not saved, so the log text must come from the record itself.
    MCStrNCopy(theSupplierE->Record().Name, "Acme metals", sizeof(theSupplierE->Record().Name) - 1);
    MCString theText;
    theSupplierE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "ACME | Acme metals");
    const MCEnvelope<BRCrossRefSup> theRefE = SavedRef("a-1", BOLT, SQLNullableLong(ACME), 0);
    // The same string is used again, and the result holds only the second text: the call replaces
    // what was there.
    theRefE->GetObjectInfoToLog(theText);
    EXPECT_STREQ(theText.CStr(), "BOLT | ACME");
}

TEST_F(SupplierTest, ADuplicateTakesTheSuppliersDetailsButNoOrdersNorRefs)
{
    MCEnvelope<BRSupplier> theSupplierE(BRSupplier::Create(Session()));
    // The fields are set by name through the text interface, and each call must accept its value
    // before the supplier is saved.
    for (const FieldValue& theField : std::vector<FieldValue>{{"Code", "BOLTS4U"},
                                                              {"Name", "Bolts for you"},
                                                              {"Contact", "Ann Smith"},
                                                              {"ContactTitle", "Sales"},
                                                              {"Address", "1 Quay Street, Portsmouth"}})
        ASSERT_TRUE(theSupplierE->SetFieldValueAsString(theField.itsNameP, theField.itsTextP));
    theSupplierE->Note().SetText("Closed in August", Session());
    ASSERT_EQ(Save(*theSupplierE.GetPtr()), "");
    // An order and, below, a cross reference are tied to the source, so that the zero counts at
    // the end show they were left out and not merely absent.
    Rows("INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE) VALUES (800001, " + Text(theSupplierE->GetID())
         + ", 'PO-1')");
    SavedRef("b-1", BOLT, theSupplierE->GetID(), 0);

    SQLNullableLong theCopyID(INV_ID);
    // The new code is given in small letters and stored in capitals, as the next query shows.
    ASSERT_TRUE(Duplicate(*theSupplierE.GetPtr(), "nuts4u", theCopyID)) << ErrorText(*theSupplierE.GetPtr());

    const std::string theCopy = Text(theCopyID);
    // The join drops a supplier without a note, so a missing copy of the note would give no row at
    // all.
    EXPECT_EQ(Rows("SELECT S.CODE, S.NAME, S.CONTACT, S.CONTACTTITLE, S.ADDRESS, N.NOTE FROM M_SUPPLIER S"
                   " JOIN M_NOTE N ON N.NOTEID = S.NOTEID WHERE S.SUPPLIERID = "
                   + theCopy),
              "NUTS4U|Bolts for you|Ann Smith|Sales|1 Quay Street, Portsmouth|Closed in August\n");
    // Equal note texts could still be one shared row, which a change to either supplier's note
    // would alter for both. Two distinct IDs rule that out.
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT NOTEID) FROM M_SUPPLIER WHERE CODE IN ('BOLTS4U', 'NUTS4U')"), "2\n")
        << "each supplier has a note of its own";
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_POHEADER WHERE SUPPLIERID = " + theCopy), "0\n");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM M_CROSSREFSUP WHERE SUPPLIERID = " + theCopy), "0\n");
}

TEST_F(SupplierTest, ADuplicateUnderACodeInUseMakesNoRow)
{
    const MCEnvelope<BRSupplier> theSupplierE = SavedSupplier("NUTS4U");
    SQLNullableLong theCopyID(INV_ID);
    // "acme" matches the fixture's ACME despite the case, so the copy fails the same check as a
    // supplier posted under a used code.
    EXPECT_FALSE(Duplicate(*theSupplierE.GetPtr(), "acme", theCopyID));
    // The error is reported in the source object, since the caller gets no copy to ask.
    EXPECT_TRUE(HasMessage(*theSupplierE.GetPtr(), 100020)) << ErrorText(*theSupplierE.GetPtr());
    EXPECT_EQ(Rows("SELECT CODE FROM M_SUPPLIER ORDER BY CODE"), "ACME\nNUTS4U\n");
}

// The copy is a row of its own; the item's default stays with the source.
TEST_F(SupplierTest, ADuplicatedRefIsANewRowThatLeavesTheDefaultAlone)
{
    const MCEnvelope<BRCrossRefSup> theSourceE = SavedRef("a-1", BOLT, SQLNullableLong(ACME), 1);
    SQLNullableLong theCopyID(INV_ID);
    // The source is the default, but the copy is stored with 0. Carrying the flag over would give
    // BOLT two defaults or take it from the source.
    ASSERT_TRUE(Duplicate(*theSourceE.GetPtr(), "a-2", theCopyID)) << ErrorText(*theSourceE.GetPtr());
    EXPECT_FALSE(theCopyID.IsNull());
    EXPECT_NE(theCopyID.Value(), theSourceE->GetID().Value());
    // Cost is multiplied by ten before the cast, so that 1.5 shows as 15 and does not lose its
    // fraction. The two rows must agree except in ID, code and flag.
    EXPECT_EQ(Rows("SELECT CROSSREFSUPID, CROSSREFCODE, ITEMID, SUPPLIERID, LEADTIME,"
                   " CAST(LEADTIMELOTSIZE AS INTEGER), CAST(COST * 10 AS INTEGER), DEFAULTSUPPLIER"
                   " FROM M_CROSSREFSUP ORDER BY CROSSREFSUPID"),
              Text(theSourceE->GetID()) + "|a-1|800001|800001|4|20|15|1\n" + Text(theCopyID)
                  + "|a-2|800001|800001|4|20|15|0\n");
}

TEST_F(SupplierTest, ADuplicatedRefUnderABadCodeMakesNoRow)
{
    const MCEnvelope<BRCrossRefSup> theSourceE = SavedRef("a-1", BOLT, SQLNullableLong(ACME), 1);
    SQLNullableLong theCopyID(INV_ID);
    EXPECT_FALSE(Duplicate(*theSourceE.GetPtr(), "a,2", theCopyID));
    EXPECT_TRUE(HasMessage(*theSourceE.GetPtr(), 100021)) << ErrorText(*theSourceE.GetPtr());
    // The comma is refused as in a plain post, and the source keeps both its row and its default.
    EXPECT_EQ(Defaults(BOLT), "a-1|1\n");
}

} // namespace
