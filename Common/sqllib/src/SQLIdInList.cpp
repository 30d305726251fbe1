/*
 * Writes a list of IDs as an SQL IN condition, split into groups of at most SQL_IN_LIST_GROUP_SIZE
 * that are joined by OR. The caller has already written the column name, and also the IN when
 * prmWriteIn is false. Both public functions share one template.
 */
#include "SQLTextBuilders.h"

#include <algorithm>

namespace {

template <typename ID>
void AppendGroups(MCString& prmText, const std::vector<ID>& prmIDs, bool prmWriteIn, const char* prmColumnP)
{
    // No database accepts an empty list; NULL equals no value, so the
    // condition is valid everywhere and matches nothing.
    if (prmIDs.empty()) {
        prmText.Append(prmWriteIn ? " IN (NULL)" : " (NULL)");
        return;
    }
    std::size_t theStart = 0;
    do {
        const std::size_t theEnd = std::min(prmIDs.size(), theStart + SQL_IN_LIST_GROUP_SIZE);
        prmText.Append(prmWriteIn ? " IN (" : " (");
        for (std::size_t theIndex = theStart; theIndex < theEnd; ++theIndex) {
            if (theIndex != theStart)
                prmText.Append(',');
            SQLAppendLong(prmText, static_cast<std::int32_t>(prmIDs[theIndex]));
        }
        prmText.Append(')');
        theStart = theEnd;
        // With groups of 2, the IDs 1, 2, 3 and the column ID give " IN (1,2) OR ID IN (3)". No
        // parentheses enclose the whole, so a caller that joins it to other conditions with AND
        // must add them. The column name is read only when a second group follows.
        if (theStart < prmIDs.size()) {
            prmText.Append(" OR ");
            prmText.Append(prmColumnP);
            if (!prmWriteIn)
                prmText.Append(" IN ");
        }
    } while (theStart < prmIDs.size());
}

} // namespace

void SQLAppendIdInList(MCString& prmText, const std::vector<std::int32_t>& prmIDs, bool prmWriteIn,
                       const char* prmColumnP)
{
    AppendGroups(prmText, prmIDs, prmWriteIn, prmColumnP);
}

void SQLAppendNullableIdInList(MCString& prmText, const std::vector<SQLNullableLong>& prmIDs, bool prmWriteIn,
                               const char* prmColumnP)
{
    AppendGroups(prmText, prmIDs, prmWriteIn, prmColumnP);
}
