// A select that fetches its rows in blocks of N per database call and hands
// them out one at a time through the ordinary bound outputs.
#ifndef SQLARRAYCURSOR_H
#define SQLARRAYCURSOR_H

#include "SQLColumnArray.h"
#include "SQLSelectStatement.h"

class SQLArrayCursor : public SQLSelectStatement {
public:
    explicit SQLArrayCursor(DatabaseConnection* prmConnectionP = nullptr);

    // Execute with blocks of 1000 rows.
    void Execute() override;
    // Executes and fetches the first block. The block size stays until Clear:
    // another one raises SQLException.
    void Execute(std::int32_t prmRowsPerBlock);
    // The select's clear; the next execution makes new column arrays.
    void Clear() override;
    // The next row into the bound outputs; false when no row is left, the
    // outputs then left as they are.
    bool Fetch() override;
    // The next block; true when it was full, so that the database may hold more.
    bool FetchBlock(std::int32_t prmRowsPerBlock);
    // Binds the column arrays in place of the outputs.
    void BindColumns() override;

private:
    void ResetBlock();

    std::int32_t itsRowsPerBlock = 0;
    bool itsMoreRows = false;
    std::int32_t itsRowsLeft = 0;
    std::int32_t itsRowIndex = 0;
    std::int32_t itsRowsDelivered = 0;
    std::vector<SQLColumnArray> itsColumnArrays;
};

#endif
