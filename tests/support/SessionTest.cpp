/*
 * Gives each test a connected session and, on request, a second one for reading, and clears up
 * behind them. Tests register the rows they will leave as table, ID column and condition; nothing
 * is looked up until TearDown, when the client finds the IDs and deletes the rows with their log
 * entries and notes.
 */
#include "SessionTest.h"

#include <sstream>

namespace {

// IDs 4 and 9 give "4, 9". They go into IN lists without quotes, so they must be numeric.
std::string Joined(const std::vector<std::string>& prmIDs)
{
    std::string theList;
    for (const auto& theID : prmIDs)
        theList += (theList.empty() ? "" : ", ") + theID;
    return theList;
}

} // namespace

void SessionTest::SetUp()
{
    itsSessionP = Database().Connect();
}

void SessionTest::TearDown()
{
    // Both sessions give up their open work and close before the client deletes anything, so that
    // their locks cannot hold it up.
    if (itsReaderP != nullptr)
        itsReaderP->Rollback();
    if (itsSessionP != nullptr)
        itsSessionP->Rollback();
    itsReaderP.reset();
    itsSessionP.reset();
    if (!itsAfterwards.empty())
        Database().RunClient(itsAfterwards);
    itsAfterwards.clear();
    RemoveOwnedRows();
}

DatabaseConnection* SessionTest::Reader()
{
    // Connected at first use, and not as the default connection, which stays the test's main
    // session.
    if (itsReaderP == nullptr)
        itsReaderP = Database().Connect(false);
    return itsReaderP.get();
}

void SessionTest::RemoveAfterwards(const std::string& prmTable, const std::string& prmIDColumn,
                                   const std::string& prmWhere, bool prmWithNotes)
{
    itsOwnedRows.push_back({prmTable, prmIDColumn, prmWhere, prmWithNotes});
}

void SessionTest::RemoveOwnedRows()
{
    // One read of every ID first: a later table's rows may be picked through
    // rows that an earlier delete removes.
    std::string theSelect;
    for (std::size_t theIndex = 0; theIndex < itsOwnedRows.size(); ++theIndex) {
        const OwnedRows& theRows = itsOwnedRows[theIndex];
        // The leading number is the entry's index, which tells the rows of the combined output
        // apart.
        theSelect += "SELECT " + std::to_string(theIndex) + ", " + theRows.itsIDColumn + ", "
                     + (theRows.itsWithNotes ? "NOTEID" : "NULL") + " FROM " + theRows.itsTable + " WHERE "
                     + theRows.itsWhere + ";\n";
    }
    std::vector<std::vector<std::string>> theIDs(itsOwnedRows.size());
    std::vector<std::string> theNoteIDs;
    std::istringstream theLines(Database().RunClient(theSelect));
    for (std::string theLine; std::getline(theLines, theLine);) {
        std::istringstream theFields(theLine);
        std::string theIndex, theID, theNoteID;
        std::getline(theFields, theIndex, '|');
        std::getline(theFields, theID, '|');
        std::getline(theFields, theNoteID, '|');
        theIDs.at(std::stoul(theIndex)).push_back(theID);
        if (!theNoteID.empty())
            theNoteIDs.push_back(theNoteID);
    }
    std::string theDelete;
    for (std::size_t theIndex = 0; theIndex < itsOwnedRows.size(); ++theIndex) {
        if (theIDs[theIndex].empty())
            continue;
        const OwnedRows& theRows = itsOwnedRows[theIndex];
        const std::string theList = Joined(theIDs[theIndex]);
        // Tables are emptied in the order of registration, so dependent rows must be registered
        // before the rows they refer to.
        theDelete += "DELETE FROM " + theRows.itsTable + " WHERE " + theRows.itsIDColumn + " IN (" + theList + ");\n"
                     + "DELETE FROM M_OBJECTSLOG WHERE TABLENAME = '" + theRows.itsTable + "' AND OBJECTID IN ("
                     + theList + ");\n";
    }
    // Notes go last, after the rows that hold their NOTEID.
    if (!theNoteIDs.empty())
        theDelete += "DELETE FROM M_NOTE WHERE NOTEID IN (" + Joined(theNoteIDs) + ");\n";
    itsOwnedRows.clear();
    if (!theDelete.empty())
        Database().RunClient(theDelete);
}

bool SessionTest::HasMessage(const char* prmTextP, int prmNumber)
{
    // The brackets keep number 12 from matching "[112]".
    return prmTextP != nullptr && std::string(prmTextP).find("[" + std::to_string(prmNumber) + "]") != std::string::npos;
}
