// The rows that an array insert or update collects: one column array per
// parameter, N rows each, the rows collected and the rows processed so far.
#ifndef SQLPARAMETERARRAYS_H
#define SQLPARAMETERARRAYS_H

#include "SQLColumnArray.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class SQLParameterArrays {
public:
    // N is fixed by the first row, until Clear.
    bool IsMade() const { return itsRowsPerBatch > 0; }
    void Make(const std::vector<SQLBindVariable>& prmParameters, std::int32_t prmRowsPerBatch);
    void Clear();

    // The current values of the first prmCount parameters as the next row; true
    // when the batch is full.
    bool AddRow(const std::vector<SQLBindVariable>& prmParameters, std::size_t prmCount);
    // The rows collected, which the next batch starts without.
    std::int32_t TakeRows();
    void CountProcessed(std::int32_t prmRows) { itsRowsProcessed += prmRows; }

    // The parameter's value in the row last written, for the debug texts.
    MCString Dump(std::size_t prmIndex) const;

    std::vector<SQLColumnArray>& ColumnArrays() { return itsColumnArrays; }
    std::int32_t RowsCollected() const { return itsRowsCollected; }
    std::int32_t RowsProcessed() const { return itsRowsProcessed; }

private:
    std::int32_t itsRowsPerBatch = 0;
    std::int32_t itsRowsCollected = 0;
    std::int32_t itsRowsProcessed = 0;
    std::vector<SQLColumnArray> itsColumnArrays;
};

#endif
