// Free texts of any length, one row of M_NOTE per text: the text in one piece
// and its length in bytes. Business objects keep only the ID of their note's
// row. The connection is the default one when null. A database error raises
// its SQLException, so that no caller goes on as if the note were stored.
#ifndef SQLNOTE_H
#define SQLNOTE_H

#include "MCOREstring.h"
#include "SQLNullableLong.h"

class DatabaseConnection;

// True with the note's text in prmText; false, leaving prmText as it was, for
// a note without a row or with an empty text.
bool ReadNote(MCString& prmText, const SQLNullableLong& prmNoteID, DatabaseConnection* prmConnectionP);
// Writes the text as a new note (prmNoteID INV_ID, the row taking the next ID of
// M_NOTE) or over the given one; prmResultID and the result become the ID of the
// row written.
SQLNullableLong WriteNote(SQLNullableLong& prmResultID, const MCString& prmText, const SQLNullableLong& prmNoteID,
                          DatabaseConnection* prmConnectionP);
// False without a call for INV_ID.
bool DeleteNote(const SQLNullableLong& prmNoteID, DatabaseConnection* prmConnectionP);

#endif
