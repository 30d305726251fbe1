// The stored rows of a type that name one ID in a column, each read into a
// fresh object: what the session holds in memory for them, changed or
// deleted, is left out. For the readers that need the rows as the last
// commit left them.
#ifndef BRSTOREDROWS_H
#define BRSTOREDROWS_H

#include "BRDBIterator.h"
#include "SQLBindingBuilders.h"
#include "SQLTextBuilders.h"

#include <vector>

template <BRIterableType T>
std::vector<MCEnvelope<T>> ReadStoredRows(DatabaseConnection* prmSessionP, const char* prmColumnP,
                                          const SQLNullableLong& prmID)
{
    SQLNullableLong theID = prmID;
    BRDBIterator<T> theRows(prmSessionP);
    theRows.SetIgnoreRAM(true);
    SQLWhereText& theWhere = theRows.GetQuery().GetWhereText();
    SQLAppendText(theWhere, prmColumnP);
    SQLAppendText(theWhere, " = ");
    SQLAppendBoundNullableLong(theWhere, &theID);
    std::vector<MCEnvelope<T>> theObjects;
    while (theRows.Next())
        theObjects.push_back(*theRows);
    return theObjects;
}

#endif
