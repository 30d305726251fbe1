// The note of suppliers, customers and purchase-order headers and lines: its
// row is written with the record's post and read back with the record on
// another session, a whole clone carries the memo as it stands, the record's
// delete takes the row along, and (but for a line) an emptied note gives its
// row up with the post.
#include "BRCustomer.h"
#include "BRPOHeader.h"
#include "BRPOLineItem.h"
#include "BRSupplier.h"
#include "OrdersFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One type as the tests see it. The function pointers give every type the same signatures, so a
// single test body serves them all and works on plain BRAPIObj envelopes.
struct NotedCase {
    const char* itsTypeP;
    const char* itsTableP;
    const char* itsIdentityColumnP;
    MCEnvelope<BRAPIObj> (*itsCreateP)(DatabaseConnection*);
    MCEnvelope<BRAPIObj> (*itsGetByIDP)(const SQLNullableLong&, DatabaseConnection*);
    // Returns a reference into the object itself, so a text set through it is what the object's
    // next post writes.
    BRMemo& (*itsNoteP)(BRAPIObj&);
    // What the type's post requires besides the note.
    std::vector<FieldValue> itsFields;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const NotedCase& prmCase, std::ostream* prmStreamP)
{
    *prmStreamP << prmCase.itsTypeP;
}

// The cast is unchecked, so T has to be the class the object was created as. Case keeps to this by
// taking the create function and this accessor from the same T.
template <class T>
BRMemo& NoteOf(BRAPIObj& prmObject)
{
    return static_cast<T&>(prmObject).Note();
}

// Takes table name, create, read and note access from one T, so they cannot belong to different
// types. Only the type name, the identity column and the fields are given by hand.
template <class T>
NotedCase Case(const char* prmTypeP, const char* prmIdentityColumnP, std::vector<FieldValue> prmFields)
{
    return {prmTypeP, T::TABLE_NAME, prmIdentityColumnP, &T::Create, &ByID<T>, &NoteOf<T>, std::move(prmFields)};
}

// The codes of this supplier and of the customer below are among those OrdersTest::SetUp removes
// by. A row posted under another code would outlive the test, since its ID is not known
// beforehand.
const NotedCase theSupplier =
    Case<BRSupplier>("Supplier", "SUPPLIERID", {{"Code", "BOLTS4U"}, {"Name", "Bolts for you"}});
const NotedCase theCustomer = Case<BRCustomer>("Customer", "CUSTOMERID", {{"Code", "GARAGE"}, {"Name", "The garage"}});
// Cleaned up through its supplier 800001, not through its code.
const NotedCase theHeader = Case<BRPOHeader>("POHeader", "POHEADERID", {{"SupplierID", "800001"}, {"Code", "PO-2"}});
// Belongs to the header 800001 that SetUp below inserts, and is removed by its item or by that
// header.
const NotedCase theLine = Case<BRPOLineItem>(
    "POLineItem", "POLINEITEMID",
    {{"POHeaderID", "800001"}, {"ItemID", "800001"}, {"UOMID", "800001"}, {"LineNumber", "1"}, {"TotalQty", "40"}});

class OrderNoteTest : public OrdersTest, public ::testing::WithParamInterface<NotedCase> {
protected:
    // The base goes first because the header names supplier 800001, which the base inserts.
    void SetUp() override
    {
        OrdersTest::SetUp();
        Database().RunClient("INSERT INTO M_POHEADER (POHEADERID, SUPPLIERID, CODE, REQUESTEDDATE) VALUES (800001, 800001, 'PO-1',"
                             " '2026-03-01 08:00:00');");
    }

    BRMemo& Note(const MCEnvelope<BRAPIObj>& prmObjectE) { return GetParam().itsNoteP(*prmObjectE.GetPtr()); }

    // Posted with its own rules, with a note of the text.
    MCEnvelope<BRAPIObj> Written(const char* prmNoteP)
    {
        MCEnvelope<BRAPIObj> theObjectE = GetParam().itsCreateP(Session());
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns an envelope. A field that fails is named and the rest are still
        // set.
        for (const FieldValue& theField : GetParam().itsFields)
            EXPECT_TRUE(theObjectE->SetFieldValueAsString(theField.itsNameP, theField.itsTextP)) << theField.itsNameP;
        Note(theObjectE).SetText(prmNoteP, Session());
        Post(theObjectE);
        return theObjectE;
    }

    // A failed ASSERT leaves only this function; the calling test is marked as failed but runs on.
    static void Post(const MCEnvelope<BRAPIObj>& prmObjectE)
    {
        auto& theObject = static_cast<BRBaseObj&>(*prmObjectE.GetPtr());
        ASSERT_TRUE(theObject.Post(0)) << ErrorText(theObject);
    }

    // Gives "1\n" or "0\n". The ID must not be null, since its value goes straight into the SQL.
    std::string NoteRows(const SQLNullableLong& prmNoteID)
    {
        return Rows("SELECT COUNT(*) FROM M_NOTE WHERE NOTEID = " + std::to_string(prmNoteID.Value()));
    }

    // The NOTEID column of the object's row, as committed.
    std::string StoredNoteID(const MCEnvelope<BRAPIObj>& prmObjectE)
    {
        // A null NOTEID reads as empty text, so a row without a note gives just "\n".
        return Rows(std::string("SELECT NOTEID FROM ") + GetParam().itsTableP + " WHERE " + GetParam().itsIdentityColumnP
                    + " = " + std::to_string(prmObjectE->GetID().Value()));
    }
};

// A suite of its own, so that it can be instantiated for fewer types than OrderNoteTest.
class EmptiedNoteTest : public OrderNoteTest {};

std::string CaseName(const ::testing::TestParamInfo<NotedCase>& prmInfo)
{
    return prmInfo.param.itsTypeP;
}

TEST_P(OrderNoteTest, TheNoteIsReadBackWithTheRecordOnAnotherSession)
{
    const MCEnvelope<BRAPIObj> theWrittenE = Written("Deliver before noon");
    const SQLNullableLong theNoteID = Note(theWrittenE).GetNoteID();
    ASSERT_FALSE(theNoteID.IsNull());
    EXPECT_EQ(StoredNoteID(theWrittenE), std::to_string(theNoteID.Value()) + "\n");

    const MCEnvelope<BRAPIObj> theReadE = GetParam().itsGetByIDP(theWrittenE->GetID(), Reader());
    ASSERT_FALSE(theReadE.IsNull());
    BRMemo& theNote = Note(theReadE);
    EXPECT_EQ(theNote.GetNoteID(), theNoteID);
    EXPECT_FALSE(theNote.IsLoaded()) << "the text waits until somebody asks for it";
    // Loaded on the reading session, so the text compared next comes from the stored row and not
    // from the object that wrote it.
    theNote.Load(Reader());
    EXPECT_STREQ(theNote.GetText().CStr(), "Deliver before noon");
}

TEST_P(OrderNoteTest, AWholeCloneCarriesTheMemoAsItStands)
{
    const MCEnvelope<BRAPIObj> theWrittenE = Written("Deliver before noon");
    // Not posted: the stored row still says "Deliver before noon", so a clone that took its text
    // from the database would fail the last check.
    Note(theWrittenE).SetText("Deliver after noon", Session());

    MCEnvelope<BRAPIObj> theCloneE;
    theWrittenE->GenericClone(theCloneE, true, MCEnvelope<BRAPIObj>(), true);
    ASSERT_FALSE(theCloneE.IsNull());
    // Were both envelopes to hold one object, the checks below would compare the note with itself.
    ASSERT_NE(theCloneE.GetPtr(), theWrittenE.GetPtr());
    const BRMemo& theNote = Note(theCloneE);
    EXPECT_EQ(theNote.GetNoteID(), Note(theWrittenE).GetNoteID());
    EXPECT_TRUE(theNote.IsModified()) << "the change not posted yet comes along";
    EXPECT_STREQ(theNote.GetText().CStr(), "Deliver after noon");
}

TEST_P(OrderNoteTest, TheDeleteTakesTheNoteRowAlong)
{
    const MCEnvelope<BRAPIObj> theWrittenE = Written("Deliver before noon");
    const SQLNullableLong theNoteID = Note(theWrittenE).GetNoteID();
    // Makes sure there is a row to lose; otherwise the zero after the delete would prove nothing.
    ASSERT_EQ(NoteRows(theNoteID), "1\n");

    auto& theObject = static_cast<BRBaseObj&>(*theWrittenE.GetPtr());
    ASSERT_TRUE(theObject.Delete()) << ErrorText(theObject);
    EXPECT_EQ(NoteRows(theNoteID), "0\n");
}

TEST_P(EmptiedNoteTest, AnEmptiedNoteGivesItsRowUpWithThePost)
{
    const MCEnvelope<BRAPIObj> theWrittenE = Written("Deliver before noon");
    const SQLNullableLong theNoteID = Note(theWrittenE).GetNoteID();
    ASSERT_EQ(NoteRows(theNoteID), "1\n");

    // The ID was copied above because the object has no note ID to ask for once this text is
    // posted.
    Note(theWrittenE).SetText("", Session());
    Post(theWrittenE);
    EXPECT_EQ(StoredNoteID(theWrittenE), "\n") << "the row names no note";
    EXPECT_EQ(NoteRows(theNoteID), "0\n");
    EXPECT_TRUE(Note(theWrittenE).GetSavedNoteID().IsNull()) << "the row is given up once";
}

INSTANTIATE_TEST_SUITE_P(Types, OrderNoteTest, ::testing::Values(theSupplier, theCustomer, theHeader, theLine),
                         CaseName);
// A line's post keeps the row of its emptied note.
INSTANTIATE_TEST_SUITE_P(Types, EmptiedNoteTest, ::testing::Values(theSupplier, theCustomer, theHeader), CaseName);

} // namespace
