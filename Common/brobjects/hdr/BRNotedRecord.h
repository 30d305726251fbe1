// What the business classes whose row names a row of M_NOTE share: the memo
// of their Note field, kept beside the record. A read hands the NOTEID of the
// row read to the memo, and the class's delete has the note row deleted with
// it. When the memo is reset or gives an emptied note's row up after a post is
// each class's own rule, which it writes with the steps below where its other
// steps leave room for them. A whole clone, vectors aside, is the record
// copied at once with the memo as it stands (note ID and text not yet saved
// included), and what the class holds beyond them where it says so in
// CarryBeyondRecordInto:
//   class BRTransaction : public BRNotedRecord<BRTransaction, BRTypedObject<...>> { ... };
#ifndef BRNOTEDRECORD_H
#define BRNOTEDRECORD_H

#include "BRAPIObj.h"
#include "BRMemo.h"
#include "MCOREdebug.h"
#include "SQLNote.h"
#include "SQLSelectStatement.h"

#include <string>

template <class T, class Base>
class BRNotedRecord : public Base {
public:
    BRMemo& Note() { return itsNote; }

    void AfterDelete() override { itsNote.DeleteNote(this->GetDBConnect(), true); }

    void GenericClone(MCEnvelope<BRAPIObj>& prmOutE, bool prmCopyAll, const MCEnvelope<BRAPIObj>& prmExistingE,
                      bool prmNoVectors) override
    {
        if (!this->CloneWholeRecord(prmOutE, prmCopyAll, prmExistingE, prmNoVectors)) {
            Base::GenericClone(prmOutE, prmCopyAll, prmExistingE, prmNoVectors);
            return;
        }
        if (prmOutE.IsNull())
            return;
        T& theClone = static_cast<T&>(*prmOutE.GetPtr());
        theClone.Note() = itsNote;
        CarryBeyondRecordInto(theClone);
    }

protected:
    // The NOTEID column is read with the record, into a place of the class's
    // own: the memo, not the record, holds the note ID.
    void PrepareForLoad(SQLSelectStatement* prmStatementP) override
    {
        MCASSERT(prmStatementP != nullptr);
        Base::PrepareForLoad(prmStatementP);
        prmStatementP->BindNullableLong((std::string(T::TABLE_NAME) + ".NOTEID").c_str(), &loadNoteID);
    }
    void AfterReload() override { itsNote.SetNoteID(loadNoteID); }

    // A memo of no note row.
    void ResetNote() { itsNote = BRMemo(); }
    // What a whole clone takes besides the record and the memo: nothing,
    // unless the class holds state of its own that the clone must repeat.
    virtual void CarryBeyondRecordInto(T& /*prmClone*/) const {}
    // The row of a note emptied since the last post is deleted with the
    // transaction's save.
    void DeleteEmptiedNote() { itsNote.DeleteNote(this->GetDBConnect(), false); }

private:
    BRMemo itsNote;

    static inline SQLNullableLong loadNoteID{INV_ID};
};

#endif
