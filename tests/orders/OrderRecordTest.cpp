// Every order and constraint type writes its whole record and reads it back:
// through its class's GetByID and through the iterator of its registered type
// name, on another session, field by field as a client sees the fields.
#include "BRBaseMemIterator.h"
#include "BRCrossRefCust.h"
#include "BRCrossRefSup.h"
#include "BRCustomer.h"
#include "BRObjectTypeRegistry.h"
#include "BRPOHeader.h"
#include "BRPOLineItem.h"
#include "BRPurchaseRcm.h"
#include "BRSchConstraint.h"
#include "BRSupplier.h"
#include "DBTransaction.h"
#include "LvlConstraint.h"
#include "OrdersFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

namespace {

using CreateFunction = MCEnvelope<BRAPIObj> (*)(DatabaseConnection*);
using GetByIDFunction = MCEnvelope<BRAPIObj> (*)(const SQLNullableLong&, DatabaseConnection*);

// One type with the fields to write. The same texts are what the read must give back, so each is
// spelled the way the object prints it, such as "2.5" for a quantity.
struct RecordCase {
    // Serves as the name looked up in the type registry and as the name of the test, so it has to
    // match the registration exactly.
    const char* itsTypeP;
    // Qualified with its table, as the iterator's condition takes it.
    const char* itsIdentityColumnP;
    CreateFunction itsCreateP;
    // Null for a generic table object, which is read by the iterator alone.
    GetByIDFunction itsGetByIDP;
    std::vector<FieldValue> itsFields;
};

void PrintTo(const RecordCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsTypeP;
}

// Both dates are in the form in which a date field reads back as text, so input and result can be
// compared directly. They differ in day, hour and minute, so two date fields mixed up would show.
const char* const MARCH_10 = "2026/03/10 08:00:00";
const char* const MARCH_12 = "2026/03/12 17:30:00";

// Nine types, each run through both tests below. The values also tie the rows to the cleanup of
// OrdersTest: they name item 800001 or 800002 or supplier 800001, or use a code the fixture knows.
// The constraints name different steps in their two step fields, 900001 and 900003, so that
// swapped columns are noticed. LvlConstraint has no GetByID here, which leaves it to the iterator
// test.
const RecordCase theRecordCases[] = {
    {"Supplier", "M_SUPPLIER.SUPPLIERID", &BRSupplier::Create, &ByID<BRSupplier>,
     {{"Code", "BOLTS4U"}, {"Name", "Bolts for you"}, {"Contact", "Ann Smith"}, {"ContactTitle", "Sales"},
      {"Address", "1 Quay Street, Portsmouth"}}},
    {"Customer", "M_CUSTOMER.CUSTOMERID", &BRCustomer::Create, &ByID<BRCustomer>,
     {{"Code", "GARAGE"}, {"Name", "The garage"}, {"Contact", "Bob Jones"}, {"ContactTitle", "Buyer"},
      {"Address", "2 Mill Lane, Leeds"}}},
    {"CrossRefSup", "M_CROSSREFSUP.CROSSREFSUPID", &BRCrossRefSup::Create, &ByID<BRCrossRefSup>,
     {{"CrossRefCode", "AC-100"}, {"ItemID", "800001"}, {"LeadTime", "3"}, {"LeadTimeLotSize", "2.5"},
      {"Cost", "7.25"}, {"SupplierID", "800001"}, {"DefaultSupplier", "1"}}},
    {"CrossRefCust", "M_CROSSREFCUST.CROSSREFCUSTID", &BRCrossRefCust::Create, &ByID<BRCrossRefCust>,
     {{"CrossRefCode", "sh-7"}, {"ItemID", "800002"}, {"CustomerID", "800001"}}},
    {"POHeader", "M_POHEADER.POHEADERID", &BRPOHeader::Create, &ByID<BRPOHeader>,
     {{"SupplierID", "800001"}, {"Code", "PO-2"}, {"RequestedDate", MARCH_10}, {"ConfirmedDate", MARCH_12},
      {"StatusDate", MARCH_10}, {"POHeaderStatus", "1"}}},
    {"POLineItem", "M_POLINEITEM.POLINEITEMID", &BRPOLineItem::Create, &ByID<BRPOLineItem>,
     {{"POHeaderID", "800001"}, {"ItemID", "800001"}, {"UOMID", "800001"}, {"LineNumber", "3"},
      {"Description", "Bolts M8"}, {"MulQtyUOM", "2"}, {"TotalQty", "40"}, {"ReceivedQty", "5"},
      {"ToReceiveQty", "35"}, {"PurchasePrice", "1.5"}, {"RequestedDate", MARCH_10}, {"ConfirmedDate", MARCH_12},
      {"POLineItemStatus", "0"}}},
    {"PurchaseRcm", "M_PURCHASERCM.PURCHASERCMID", &BRPurchaseRcm::Create, &ByID<BRPurchaseRcm>,
     {{"ItemID", "800002"}, {"Qty", "12.5"}, {"RequestedDate", MARCH_12}, {"OrderReleaseDate", MARCH_10},
      {"Applied", "1"}}},
    {"SchConstraint", "M_SCHCONSTRAINT.SCHCONSTRAINTID", &BRSchConstraint::Create, &ByID<BRSchConstraint>,
     {{"MOStepID", "900001"}, {"ResourceID", "900002"}, {"ItemID", "800001"}, {"ConsOfMOStepID", "900003"},
      {"ConstraintType", "7"}, {"StartDate", MARCH_10}, {"AdditionalDelay", "2"}, {"SequenceNumber", "4"}}},
    {"LvlConstraint", "M_LVLCONSTRAINT.LVLCONSTRAINTID", &LvlConstraint::Create, nullptr,
     {{"MOStepID", "900001"}, {"ResourceID", "900002"}, {"ConsOfMOStepID", "900003"}, {"ItemID", "800002"},
      {"LvlConstraintType", "5"}, {"StartDate", MARCH_12}, {"AdditionalDelay", "6"}, {"SequenceNumber", "8"}}},
};

class OrderRecordTest : public OrdersTest, public ::testing::WithParamInterface<RecordCase> {
protected:
    // Adds the header PO-1 that the POLineItem case names as its parent. It needs the base's
    // supplier 800001, so the base runs first. The POHeader case writes a header of its own, PO-2.
    void SetUp() override
    {
        OrdersTest::SetUp();
        Database().RunClient("INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE) VALUES (800001, 800001, 'PO-1',"
                             " '2026-03-01 08:00:00');");
    }

    // Written by its own post; a generic table object with the commit of a transaction.
    MCEnvelope<BRAPIObj> Written(const RecordCase& prmCase)
    {
        MCEnvelope<BRAPIObj> theObjectE = prmCase.itsCreateP(Session());
        // A field that cannot be set is reported by name and the rest go on, as ASSERT cannot be
        // used in a function that returns a value.
        for (const FieldValue& theField : prmCase.itsFields)
            EXPECT_TRUE(SetField(theObjectE, theField)) << theField.itsNameP;
        // The kind is asked before the cast, since static_cast checks nothing and the two branches
        // cast to different classes. They also post differently: Post(0) here, Post() inside a
        // transaction below.
        if (theObjectE->IsKindOfBRBaseObj()) {
            auto& theObject = static_cast<BRBaseObj&>(*theObjectE.GetPtr());
            EXPECT_TRUE(theObject.Post(0)) << ErrorText(theObject);
        } else {
            // The commit is what makes the row visible to the other session that the tests read
            // on.
            DBTransaction theScope(Session());
            EXPECT_TRUE(static_cast<BRDBBaseObj&>(*theObjectE.GetPtr()).Post());
            EXPECT_TRUE(theScope.Commit());
        }
        return theObjectE;
    }

    // A client gives dates as values; the other kinds as text.
    static bool SetField(const MCEnvelope<BRAPIObj>& prmObjectE, const FieldValue& prmField)
    {
        // The object itself tells the type of the field, so the case table can give dates as text
        // like everything else.
        if (prmObjectE->GetBRFieldType(prmField.itsNameP) != BRField::BR_DATETIME)
            return prmObjectE->SetFieldValueAsString(prmField.itsNameP, prmField.itsTextP);
        // Read as UTC whatever the machine's time zone: "2026/03/10 08:00:00" becomes 1773129600.
        // The field is then given the address of this time_t and not a text.
        const std::time_t theDate = MCDateTime(prmField.itsTextP, "%Y/%m/%d %H:%M:%S", true).Value();
        return prmObjectE->SetBRFieldValue(prmField.itsNameP, &theDate);
    }

    static std::string FieldText(const MCEnvelope<BRAPIObj>& prmObjectE, const char* prmNameP)
    {
        // Zero-filled, so a read that fails yields an empty text instead of whatever was in
        // memory. The size passed on includes the terminator, which leaves room for 2000
        // characters.
        char theText[2001] = {};
        EXPECT_TRUE(prmObjectE->GetFieldValueAsString(prmNameP, theText, sizeof(theText))) << prmNameP;
        return theText;
    }

    static void ExpectFields(const RecordCase& prmCase, const MCEnvelope<BRAPIObj>& prmReadE)
    {
        // Stops here when nothing was read, before the loop would use a null envelope. The
        // function returns void so that ASSERT is allowed.
        ASSERT_FALSE(prmReadE.IsNull());
        // Compares the fields the case has set; a column the case does not name is not checked.
        for (const FieldValue& theField : prmCase.itsFields)
            EXPECT_EQ(FieldText(prmReadE, theField.itsNameP), theField.itsTextP) << theField.itsNameP;
    }
};

TEST_P(OrderRecordTest, TheRecordReadsBackThroughGetByID)
{
    const RecordCase& theCase = GetParam();
    // Skipped before anything is written, so the skipped case leaves no row and the null function
    // pointer is not called.
    if (theCase.itsGetByIDP == nullptr)
        GTEST_SKIP() << theCase.itsTypeP << " is a generic table object: its rows are read by the iterator";
    const MCEnvelope<BRAPIObj> theWrittenE = Written(theCase);
    // The object was created without an ID being given, so this shows that the post assigned one;
    // the read below depends on it.
    ASSERT_FALSE(theWrittenE->GetID().IsNull());
    ExpectFields(theCase, theCase.itsGetByIDP(theWrittenE->GetID(), Reader()));
}

TEST_P(OrderRecordTest, TheRecordReadsBackThroughTheIteratorOfItsTypeName)
{
    const RecordCase& theCase = GetParam();
    const MCEnvelope<BRAPIObj> theWrittenE = Written(theCase);
    ASSERT_FALSE(theWrittenE->GetID().IsNull());
    // Resolves the type by name alone, so this path goes through the registry and not through the
    // C++ class.
    const BRObjectType theType = GetObjectTypeIDByName(theCase.itsTypeP);
    ASSERT_FALSE(theType.IsNull()) << theCase.itsTypeP << " is registered";
    BRBaseMemIterator theIterator(theType, Reader());
    // Narrows the iterator to the one row just written. Without this, rows of the same table from
    // elsewhere, such as supplier ACME or header PO-1, could come first and fail the comparison.
    theIterator.itsCondition = DBCondition(theCase.itsIdentityColumnP);
    theIterator.itsCondition.EqualID(theWrittenE->GetID());
    ASSERT_TRUE(theIterator.Next());
    ExpectFields(theCase, *theIterator);
    // An ID names one row, so a second hit would mean that the condition was not applied or that a
    // join doubled the row.
    EXPECT_FALSE(theIterator.Next());
}

// GoogleTest wants names that are unique and made of letters, digits and underscores, which the
// type names are.
INSTANTIATE_TEST_SUITE_P(Types, OrderRecordTest, ::testing::ValuesIn(theRecordCases),
                         [](const ::testing::TestParamInfo<RecordCase>& prmInfo) {
                             return std::string(prmInfo.param.itsTypeP);
                         });

} // namespace
