// What the business classes whose row names a row of M_NOTE share: the memo
// of their Note field, kept beside the record. A read hands the NOTEID of the
// row read to the memo, and the class's delete has the note row deleted with
// it. When the memo is reset, carried into a clone or gives an emptied note's
// row up after a post is each class's own rule, which it writes with the steps
// below where its other steps leave room for them:
//   class BRTransaction : public BRNotedRecord<BRTransaction, BRTypedObject<...>> { ... };
#ifndef BRNOTEDRECORD_H
#define BRNOTEDRECORD_H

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
    // The memo as it stands, note ID and text not yet saved included.
    void CarryNoteInto(T& prmClone) const { prmClone.Note() = itsNote; }
    // The row of a note emptied since the last post is deleted with the
    // transaction's save.
    void DeleteEmptiedNote() { itsNote.DeleteNote(this->GetDBConnect(), false); }

private:
    BRMemo itsNote;

    static inline SQLNullableLong loadNoteID{INV_ID};
};

#endif
