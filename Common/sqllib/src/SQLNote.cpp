/*
 * Stores, reads and deletes note texts as rows of M_NOTE, found by NOTEID. Each write stores the
 * text together with its length. Reading takes two selects: the first gets the length, which sizes
 * the buffer of the second and lets trailing blanks be restored.
 */
#include "SQLNote.h"

#include "SQLDeleteStatement.h"
#include "SQLInsertStatement.h"
#include "SQLSelectStatement.h"
#include "SQLTextBuilders.h"
#include "SQLUpdateStatement.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives select, update and delete the same table and condition, so that all three address the same
// row. The insert adds its table itself, as it has no condition.
void AddNoteTableAndID(SQLStatement& prmStatement, const SQLNullableLong& prmNoteID)
{
    prmStatement.AddTable("M_NOTE");
    SQLAppendNullableLong(SQLAppendText(prmStatement.GetWhereText(), "M_NOTE.NOTEID="), prmNoteID);
}

// The text travels as a bound parameter, whatever it holds; prmBuffer must live
// until the statement has executed.
void AssignNote(SQLModifyStatement& prmStatement, std::string& prmBuffer)
{
    const auto theLength = static_cast<std::int32_t>(prmBuffer.size());
    // The bound length counts the terminating null that std::string keeps after its characters,
    // while NOTELENGTH does not: for "abc" 4 is bound and 3 is stored.
    prmStatement.BindString("M_NOTE.NOTE", prmBuffer.data(), theLength + 1);
    prmStatement.SetInt("M_NOTE.NOTELENGTH", theLength);
}

std::uint32_t ReadNoteLength(const SQLNullableLong& prmNoteID, DatabaseConnection* prmConnectionP)
{
    constexpr std::uint32_t theNoLength = 0;
    // Zero is both the starting value and the default for a NULL length, and ReadNote takes it to
    // mean that there is no note.
    std::uint32_t theLength = theNoLength;
    SQLSelectStatement theSelect(prmConnectionP);
    theSelect.BindULong("M_NOTE.NOTELENGTH", &theLength, &theNoLength);
    AddNoteTableAndID(theSelect, prmNoteID);
    theSelect.Execute();
    theSelect.Fetch();
    return theLength;
}

} // namespace

bool ReadNote(MCString& prmText, const SQLNullableLong& prmNoteID, DatabaseConnection* prmConnectionP)
{
    const std::uint32_t theLength = ReadNoteLength(prmNoteID, prmConnectionP);
    if (theLength == 0)
        return false;
    // One character more than the length leaves room for the terminator: a note of 12 needs 13.
    std::vector<char> theBuffer(theLength + 1, '\0');
    SQLSelectStatement theSelect(prmConnectionP);
    theSelect.BindString("M_NOTE.NOTE", theBuffer.data(), static_cast<std::int32_t>(theBuffer.size()));
    AddNoteTableAndID(theSelect, prmNoteID);
    theSelect.Execute();
    theSelect.Fetch();
    // The fetch of a text drops its trailing blanks; the stored length tells how
    // many the note ends with.
    const std::size_t theFetchedLength = std::strlen(theBuffer.data());
    // With a stored length of 5 and "abc" fetched, two blanks go to positions 3 and 4, and the
    // terminator at position 5 stays.
    std::memset(theBuffer.data() + theFetchedLength, ' ', theLength - theFetchedLength);
    prmText = theBuffer.data();
    return true;
}

SQLNullableLong WriteNote(SQLNullableLong& prmResultID, const MCString& prmText, const SQLNullableLong& prmNoteID,
                          DatabaseConnection* prmConnectionP)
{
    // Declared ahead of both branches so that it outlives the statement that binds it.
    std::string theBuffer(prmText.CStr(), prmText.Len());
    // A null ID means a new note, whose ID comes from the identity column; otherwise the row is
    // updated and the given ID is handed back.
    if (prmNoteID.IsNull()) {
        SQLInsertStatement theInsert(prmConnectionP);
        theInsert.AddTable("M_NOTE");
        theInsert.SetIdentityColumn("M_NOTE.NOTEID");
        AssignNote(theInsert, theBuffer);
        theInsert.ExecuteAndGetID(prmResultID);
    } else {
        SQLUpdateStatement theUpdate(prmConnectionP);
        AssignNote(theUpdate, theBuffer);
        AddNoteTableAndID(theUpdate, prmNoteID);
        theUpdate.Execute();
        prmResultID = prmNoteID;
    }
    return prmResultID;
}

// False means only that the ID was null. True says that the delete was executed, not that it found
// a row.
bool DeleteNote(const SQLNullableLong& prmNoteID, DatabaseConnection* prmConnectionP)
{
    if (prmNoteID.IsNull())
        return false;
    SQLDeleteStatement theDelete(prmConnectionP);
    AddNoteTableAndID(theDelete, prmNoteID);
    theDelete.Execute();
    return true;
}
