/*
 * Deletes the rows whose IDs are listed, with a separate delete statement for each group of IDs.
 * An empty list executes nothing.
 */
#include "SQLDeleteStatement.h"
#include "SQLTextBuilders.h"

#include <algorithm>

void SQLDeleteWhereIdIn(const MCString& prmTable, const char* prmColumnP, const std::vector<std::int32_t>& prmIDs,
                        DatabaseConnection* prmConnectionP)
{
    for (std::size_t theStart = 0; theStart < prmIDs.size(); theStart += SQL_IN_LIST_GROUP_SIZE) {
        // The last group takes what remains: with groups of 1000, 2500 IDs would give 1000, 1000
        // and 500.
        const std::size_t theCount = std::min(SQL_IN_LIST_GROUP_SIZE, prmIDs.size() - theStart);
        const auto theGroupStart = prmIDs.begin() + static_cast<std::ptrdiff_t>(theStart);
        const std::vector<std::int32_t> theGroup(theGroupStart, theGroupStart + static_cast<std::ptrdiff_t>(theCount));
        SQLDeleteStatement theDelete(prmConnectionP);
        theDelete.AddTable(prmTable);
        // The list never exceeds one group, so no OR is added to the condition.
        SQLAppendIdInList(SQLAppendText(theDelete.GetWhereText(), prmColumnP), theGroup, true, prmColumnP);
        theDelete.Execute();
    }
}
