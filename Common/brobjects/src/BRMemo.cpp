/*
 * Holds a text stored as a note row and reads it on demand. itsNoteID names the current note,
 * itsSavedNoteID one that waits for deletion. Setting an empty text moves the ID from the first to
 * the second, and Save then does nothing until DeleteNote has run.
 */
#include "BRMemo.h"

#include "BRBaseObj.h"
#include "BRObjectMgr.h"
#include "DBCondition.h"
#include "NoteObject.h"
#include "SQLNote.h"

BRMemo& BRMemo::operator=(const BRMemo& prmOther)
{
    itsText = prmOther.itsText;
    itsModified = prmOther.itsModified;
    itsNoteID = prmOther.itsNoteID;
    itsLoaded = prmOther.itsLoaded;
    itsSavedNoteID = prmOther.itsSavedNoteID;
    return *this;
}

void BRMemo::SetNoteID(const SQLNullableLong& prmNoteID)
{
    *this = BRMemo();
    itsNoteID = prmNoteID;
}

bool BRMemo::Load(DatabaseConnection* prmConnectionP)
{
    if (itsLoaded || itsNoteID.IsNull())
        return false;
    // Set first: a read that fails is not repeated.
    itsLoaded = true;
    return ReadNote(itsText, itsNoteID, prmConnectionP);
}

void BRMemo::SetText(const char* prmTextP, DatabaseConnection* prmConnectionP)
{
    // Loaded first, so the comparison below is with the stored text and setting an equal text
    // marks no change.
    Load(prmConnectionP);
    const MCString theText(prmTextP != nullptr ? prmTextP : "");
    if (!theText.IsEqual(itsText, false)) {
        itsModified = true;
        itsText = theText;
    }
    if (theText.Length() == 0 && itsSavedNoteID.IsNull()) {
        itsSavedNoteID = itsNoteID;
        itsNoteID = SQLNullableLong(INV_ID);
    }
}

bool BRMemo::Save(DatabaseConnection* prmConnectionP)
{
    if (!itsModified || !itsSavedNoteID.IsNull())
        return false;
    SQLNullableLong theWrittenID;
    WriteNote(theWrittenID, itsText, itsNoteID, prmConnectionP);
    itsNoteID = theWrittenID;
    itsModified = false;
    // Makes the next Load read the text back from the note just written.
    itsLoaded = false;
    return !itsNoteID.IsNull();
}

bool BRMemo::DeleteNote(DatabaseConnection* prmConnectionP, bool prmDeleteCurrent)
{
    if (itsSavedNoteID.IsNull()) {
        if (!prmDeleteCurrent || itsNoteID.IsNull())
            return false;
        itsSavedNoteID = itsNoteID;
    }
    DBCondition theCondition("M_NOTE.NOTEID");
    theCondition.EqualID(itsSavedNoteID);
    const bool theResult = BRBaseObj::GetCacheMgr(prmConnectionP)
                               ->DeleteObjects(NoteObject::Type(), theCondition, BRObjectMgr_DELETE_AFTER_INSERT);
    itsSavedNoteID = SQLNullableLong(INV_ID);
    itsModified = false;
    itsLoaded = false;
    return theResult;
}

BRMemo& BRMemo::Clone(BRMemo& prmResult, DatabaseConnection* prmConnectionP)
{
    Load(prmConnectionP);
    BRMemo theFresh;
    // The fresh memo has no note ID, so nothing is loaded and a non-empty text counts as modified;
    // a later Save then writes it without reusing this memo's note.
    theFresh.SetText(itsText.CStr(), prmConnectionP);
    prmResult = theFresh;
    return prmResult;
}
