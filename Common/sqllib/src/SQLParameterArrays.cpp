/*
 * Gathers rows of parameter values into one array per column, for sending in batches. Make creates
 * the arrays, AddRow fills them and TakeRows starts the next batch.
 */
#include "SQLParameterArrays.h"

#include <utility>

// Arrays are appended, so a second Make needs Clear first.
void SQLParameterArrays::Make(const std::vector<SQLBindVariable>& prmParameters, std::int32_t prmRowsPerBatch)
{
    itsRowsPerBatch = prmRowsPerBatch;
    for (const SQLBindVariable& theParameter : prmParameters)
        itsColumnArrays.push_back(SQLColumnArray::ForParameter(theParameter, prmRowsPerBatch));
}

void SQLParameterArrays::Clear() { *this = SQLParameterArrays(); }

bool SQLParameterArrays::AddRow(const std::vector<SQLBindVariable>& prmParameters, std::size_t prmCount)
{
    for (std::size_t i = 0; i < prmCount; ++i)
        itsColumnArrays.at(i).StoreRow(itsRowsCollected, prmParameters.at(i));
    // True when this row fills the batch: with three rows per batch, at the third.
    return ++itsRowsCollected == itsRowsPerBatch;
}

std::int32_t SQLParameterArrays::TakeRows() { return std::exchange(itsRowsCollected, 0); }

MCString SQLParameterArrays::Dump(std::size_t prmIndex) const
{
    // Maps a running row count to its place in the batch: row 7 with batches of 3 is at 1.
    return itsColumnArrays.at(prmIndex).Dump(itsRowsProcessed % itsRowsPerBatch);
}
