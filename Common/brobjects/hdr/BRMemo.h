// The value of a memo field: a free text of any length kept as one row of
// M_NOTE. The object holds the row's ID; the text is read only when somebody
// asks for it, and written by the owner's save before the owner's own row.
// An emptied memo gives its row up: the row waits in the saved note ID until
// DeleteNote has it deleted with the transaction's save.
#ifndef BRMEMO_H
#define BRMEMO_H

#include "MCOREstring.h"
#include "SQLNullableLong.h"

class DatabaseConnection;

class BRMemo {
public:
    BRMemo() = default;
    BRMemo(const BRMemo& prmOther) { *this = prmOther; }
    BRMemo& operator=(const BRMemo& prmOther);

    // Reads the text once; false when it was read already or there is no row.
    bool Load(DatabaseConnection* prmConnectionP);
    // Loads, then takes the text; an empty text gives the row up.
    void SetText(const char* prmTextP, DatabaseConnection* prmConnectionP);
    // Writes a changed text; true when a row was written. A database error
    // raises its SQLException, so that the owner is never written without it.
    bool Save(DatabaseConnection* prmConnectionP);
    // Has the given-up row, or with prmDeleteCurrent the current one, deleted
    // by the transaction's save, after its inserts and updates.
    bool DeleteNote(DatabaseConnection* prmConnectionP, bool prmDeleteCurrent);
    // The same text in prmResult, without a row of its own.
    BRMemo& Clone(BRMemo& prmResult, DatabaseConnection* prmConnectionP);

    const MCString& GetText() const { return itsText; }
    const SQLNullableLong& GetNoteID() const { return itsNoteID; }
    // The column value that the owner's row is read into and written from.
    SQLNullableLong& NoteIDColumn() { return itsNoteID; }
    // A memo of the row that the owner's record names, not loaded yet.
    void SetNoteID(const SQLNullableLong& prmNoteID);
    const SQLNullableLong& GetSavedNoteID() const { return itsSavedNoteID; }
    bool IsModified() const { return itsModified; }
    bool IsLoaded() const { return itsLoaded; }

private:
    SQLNullableLong itsNoteID;
    MCString itsText;
    bool itsModified = false;
    bool itsLoaded = false;
    SQLNullableLong itsSavedNoteID;
};

#endif
