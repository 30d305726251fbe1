// A transaction's note: written with the post and read back with the row on
// another session, carried by a whole clone as it stands, given up with the
// post once emptied, and taken along by the delete after the item's counters
// have moved back.
#include "TransactionFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each test posts an adjustment through the fixture's session and compares the object in memory
// with the M_NOTE and M_TRANSACTION rows, read by plain SQL or through a second connection. The
// second connection is opened on demand and has to end before the base fixture tears down.
class TransactionNoteTest : public TransactionTest {
protected:
    void TearDown() override
    {
        // Null when the test never asked for Reader(). Otherwise the second session ends here,
        // ahead of the base class, so that it holds no open transaction during the base class's
        // own teardown.
        if (itsReaderP != nullptr)
            itsReaderP->Rollback();
        itsReaderP.reset();
        TransactionTest::TearDown();
    }

    // An adjustment of 4 with a note of the text, posted.
    MCEnvelope<BRTransaction> Written(const char* prmNoteP)
    {
        // The note is set before the only post, so that one post has to write both the note row
        // and the transaction row naming it.
        MCEnvelope<BRTransaction> theTransactionE = NewTransaction(BRTransaction::TRN_ADJUSTMENT, 4.0);
        theTransactionE->Note().SetText(prmNoteP, Session());
        Post(theTransactionE);
        return theTransactionE;
    }

    DatabaseConnection* Reader()
    {
        // Opened at the first call and reused after that. The fixture keeps ownership, so callers
        // must not delete the pointer or use it after TearDown.
        if (itsReaderP == nullptr)
            itsReaderP = Database().Connect(false);
        return itsReaderP.get();
    }

    std::string NoteRows(const SQLNullableLong& prmNoteID)
    {
        // The client's answer is text with its line end, hence comparisons with "1\n" and "0\n".
        return Database().RunClient("SELECT COUNT(*) FROM M_NOTE WHERE NOTEID = " + std::to_string(prmNoteID.Value())
                                    + ";");
    }

    std::string StoredNoteID(const MCEnvelope<BRTransaction>& prmTransactionE)
    {
        // A NULL NOTEID comes back as an empty line, "\n", which is how a row without a note is
        // recognised.
        return Database().RunClient("SELECT NOTEID FROM M_TRANSACTION WHERE TRANSACTIONID = "
                                    + std::to_string(prmTransactionE->GetID().Value()) + ";");
    }

private:
    std::unique_ptr<DatabaseConnection> itsReaderP;
};

TEST_F(TransactionNoteTest, TheNoteIsReadBackWithTheRowOnAnotherSession)
{
    const MCEnvelope<BRTransaction> theWrittenE = Written("Counted twice");
    const SQLNullableLong theNoteID = theWrittenE->Note().GetNoteID();
    ASSERT_FALSE(theNoteID.IsNull());
    EXPECT_EQ(StoredNoteID(theWrittenE), std::to_string(theNoteID.Value()) + "\n");

    // Read through the other connection, so the checks see what the post stored and not what the
    // first session holds in memory.
    const MCEnvelope<BRTransaction> theReadE = BRTransaction::GetByID(theWrittenE->GetID(), Reader());
    ASSERT_FALSE(theReadE.IsNull());
    EXPECT_EQ(theReadE->Note().GetNoteID(), theNoteID);
    // The row brings only the note's ID here; the text is loaded by this separate call before it
    // is compared.
    theReadE->Note().Load(Reader());
    EXPECT_STREQ(theReadE->Note().GetText().CStr(), "Counted twice");
}

TEST_F(TransactionNoteTest, AWholeCloneCarriesTheMemoAsItStands)
{
    const MCEnvelope<BRTransaction> theWrittenE = Written("Counted twice");
    // Not posted on purpose: the stored note still says "Counted twice", so "Counted once" in the
    // clone can only come from the object in memory.
    theWrittenE->Note().SetText("Counted once", Session());

    MCEnvelope<BRAPIObj> theCopyE;
    theWrittenE->GenericClone(theCopyE, true, MCEnvelope<BRAPIObj>(), true);
    const MCEnvelope<BRTransaction> theCloneE(theCopyE);
    ASSERT_FALSE(theCloneE.IsNull());
    // Two distinct objects are required, or the checks below would compare the transaction with
    // itself.
    ASSERT_NE(theCloneE.GetPtr(), theWrittenE.GetPtr());
    EXPECT_EQ(theCloneE->Note().GetNoteID(), theWrittenE->Note().GetNoteID());
    EXPECT_TRUE(theCloneE->Note().IsModified()) << "the change not posted yet comes along";
    EXPECT_STREQ(theCloneE->Note().GetText().CStr(), "Counted once");
}

TEST_F(TransactionNoteTest, AnEmptiedNoteGivesItsRowUpWithThePost)
{
    const MCEnvelope<BRTransaction> theWrittenE = Written("Counted twice");
    // The ID is taken before the text is emptied, because after the post the transaction row no
    // longer names the note.
    const SQLNullableLong theNoteID = theWrittenE->Note().GetNoteID();
    ASSERT_EQ(NoteRows(theNoteID), "1\n");

    theWrittenE->Note().SetText("", Session());
    Post(theWrittenE);
    EXPECT_EQ(StoredNoteID(theWrittenE), "\n") << "the row names no note";
    EXPECT_EQ(NoteRows(theNoteID), "0\n");
}

TEST_F(TransactionNoteTest, TheDeleteTakesTheNoteRowAndTheQuantityBack)
{
    const MCEnvelope<BRTransaction> theWrittenE = Written("Counted twice");
    const SQLNullableLong theNoteID = theWrittenE->Note().GetNoteID();
    ASSERT_EQ(NoteRows(theNoteID), "1\n");
    // The item starts with 10 on hand and the adjustment adds 4; the delete has to bring the 14
    // back to 10.
    ASSERT_EQ(StoredItemQty("ONHANDQTY"), 14.0);

    Delete(theWrittenE);
    EXPECT_EQ(NoteRows(theNoteID), "0\n");
    EXPECT_EQ(StoredItemQty("ONHANDQTY"), 10.0);
}

} // namespace
